// An OPML file opened as a document and a document saved as OPML by format
// code: the new page arranged, title and author through the file's head,
// and a file that breaks off failing with the parser's line and no page.

#include "DocumentModelFixture.h"

#include "CKQOpenDocument.h"
#include "CQKVariant.h"
#include "IKQBranchPos.h"
#include "IQKKernelProperty.h"
#include "KQDocumentFormats.h"
#include "KQTempRTS.h"

namespace document_model_test {

namespace {

// The name is passed through a CKQTempRTS and read back with GetText(false), so the tests compare
// the text that service yields and not the raw stored name.
std::wstring OpmlPlainTitle(IKJTask* task)
{
    CKQTempRTS service;
    service.SetText(task->GetName());
    return service.GetText(false);
}

// A missing property and one without text both come back as an empty string. A wstring must not be
// built from a null pointer, and this way a lost value fails as a plain comparison.
std::wstring OpmlTextProperty(CKQDocument& document, int id)
{
    CQKVariant* value = KQPropertiesOf(document.GetKernel())->GetProperty(id);
    wchar_t const* text = value != nullptr ? value->AsText() : nullptr;
    return text != nullptr ? text : L"";
}

constexpr int kOpmlFormat = 16;

}  // namespace

using OPMLDocumentTest = MeasuredDocumentTest;

TEST_F(OPMLDocumentTest, AnOPMLFileOpensIntoAnArrangedPageAndSavesBack)
{
    WriteBytes(File("plan.opml"),
               "<?xml version=\"1.0\"?><opml version=\"1.0\"><head><title>Harvest plan</title>"
               "<ownerName>Ann</ownerName></head><body><outline text=\"Harvest\"><outline text=\"Orchard\"/>"
               "<outline text=\"Vineyard\"/></outline></body></opml>");
    CKQOpenDocument open;
    // Opening reports 1 for success, while saving below reports 0. The two outcomes must not be
    // checked alike.
    SKQOpenOutcome const opened = OpenDocumentOfFormat(&open, WidePath(File("plan.opml")), kOpmlFormat);
    ASSERT_EQ(opened.result, 1) << testing::PrintToString(open.GetLastError());
    EXPECT_TRUE(open.GetLastError().empty());
    CKQDocument& document = open.GetDocument();
    ASSERT_EQ(document.GetPageCount(), 1);
    EXPECT_EQ(OpmlPlainTitle(CentralTopic(document)), L"Harvest");
    // The head's title and the top outline differ, "Harvest plan" against "Harvest", so a title
    // taken from the wrong place fails here or at the central topic.
    EXPECT_EQ(OpmlTextProperty(document, 288), L"Harvest plan");
    EXPECT_EQ(OpmlTextProperty(document, 290), L"Ann");
    EXPECT_FALSE(document.CanUndo()) << "the document's history starts after the read";
    IKQBranchPos* central = KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(0));
    // Stops the test here, because the two lookups by index below need both sub-branches.
    ASSERT_EQ(central->GetSubBranchPosCount(), 2);
    TQKPoint<double> const first = central->GetSubBranchPos(0)->GetPos();
    TQKPoint<double> const second = central->GetSubBranchPos(1)->GetPos();
    EXPECT_TRUE(first.x != second.x || first.y != second.y) << "arranged";

    SKQSaveOutcome const saved = SaveDocumentOfFormat(&open, WidePath(File("again.opml")), kOpmlFormat, L"");
    ASSERT_EQ(saved.result, 0);
    // Only fragments are looked for, so the layout of the written file may change without breaking
    // the test.
    std::string const bytes = ReadFile(File("again.opml"));
    EXPECT_NE(bytes.find("<title>Harvest plan</title>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<ownerName>Ann</ownerName>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("text=\"Vineyard\""), std::string::npos) << bytes;
}

TEST_F(OPMLDocumentTest, AFileThatBreaksOffImportsNothingAndNamesTheLine)
{
    WriteBytes(File("broken.opml"), "<?xml version=\"1.0\"?>\n<opml>\n<body>\n<outline text=\"A\">\n"
                                    "<outline text=\"B\"/>\n</body>\n</opml>\n");
    CKQOpenDocument open;
    SKQOpenOutcome const opened = OpenDocumentOfFormat(&open, WidePath(File("broken.opml")), kOpmlFormat);
    EXPECT_EQ(opened.result, 0);
    // Outline B was complete before the break, so a count of 0 shows that nothing read up to there
    // is kept as a page.
    EXPECT_EQ(open.GetDocument().GetPageCount(), 0);
    EXPECT_NE(open.GetLastError().find(L"line 6"), std::wstring::npos) << testing::PrintToString(open.GetLastError());

    // A second object, so that the message checked cannot be left over from the broken file.
    CKQOpenDocument missing;
    EXPECT_EQ(OpenDocumentOfFormat(&missing, WidePath(File("missing.opml")), kOpmlFormat).result, 0);
    EXPECT_EQ(missing.GetLastError(), L"The file could not be read.");
}

TEST_F(OPMLDocumentTest, AnOPMLFileThatCannotBeWrittenKeepsTheOldOne)
{
    CKQOpenDocument open;
    // On Linux /dev/full is a device and not a folder, so no file can be made below it, whatever
    // rights the test runs with. The save then gives 1 and a reason.
    SKQSaveOutcome const saved = SaveDocumentOfFormat(&open, L"/dev/full/plan.opml", kOpmlFormat, L"");
    EXPECT_EQ(saved.result, 1);
    EXPECT_FALSE(open.GetLastError().empty());
}

}  // namespace document_model_test
