// A text outline opened as a document: its pages styled and arranged, auto
// numbering as the outline's type says, and a file that cannot be read
// failing with its reason and no page. The import writes nothing.

#include <unistd.h>

#include "DocumentModelFixture.h"

#include "CKQOpenDocument.h"
#include "CQKVariant.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKKernelProperty.h"
#include "KQDocumentFormats.h"
#include "KQTempRTS.h"

namespace document_model_test {

namespace {

// FF FE marks little-endian UTF-16, and each character follows low byte first: 'H' (0x48) becomes
// 48 00. Only the low 16 bits are written, so the text must stay within U+FFFF, without characters
// that need a surrogate pair.
std::string Utf16Outline(std::wstring const& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t const unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

std::wstring Title(IKJTask* task)
{
    CKQTempRTS service;
    service.SetText(task->GetName());
    return service.GetText(false);
}

// A property that is not there counts as off. EXPECT_FALSE therefore accepts both unset and false,
// while EXPECT_TRUE needs the value to be stored.
bool AutoNumbering(CKQDocument& document)
{
    CQKVariant* value = KQPropertiesOf(document.GetKernel())->GetProperty(304);
    return value != nullptr && value->AsBoolean();
}

// The working folder of the process for one scope.
class WorkingFolder {
public:
    // The old folder is taken in the initialiser, before the body changes it; the other way round
    // the destructor would have nothing to go back to.
    explicit WorkingFolder(fs::path const& folder) : m_previous(fs::current_path()) { fs::current_path(folder); }
    // The working folder belongs to the whole process, so without this later tests in the same run
    // would start in the wrong one.
    ~WorkingFolder() { fs::current_path(m_previous); }

private:
    fs::path m_previous;
};

}  // namespace

using OutlineImportTest = MeasuredDocumentTest;

TEST_F(OutlineImportTest, AnOutlineOpensIntoArrangedPages)
{
    // Tabs give the depth: Harvest holds Orchard, with Apples below it, and Vineyard. The line
    // with >> ends the first page, and Granary becomes the central topic of the second.
    WriteBytes(File("plan.txt"), Utf16Outline(L"Harvest\n\tOrchard\n\t\tApples\n\tVineyard\n>>New Map\nGranary"));
    fs::create_directories(File("cwd"));
    CKQOpenDocument open;
    {
        // The folder is empty on entry and only the open runs inside it, so a file found there
        // afterwards came from the import.
        WorkingFolder const inEmptyFolder(File("cwd"));
        SKQOpenOutcome const opened = OpenDocumentOfFormat(&open, WidePath(File("plan.txt")), 10);
        EXPECT_EQ(opened.result, 1);
    }
    EXPECT_TRUE(fs::is_empty(File("cwd"))) << "the import writes nothing into the working folder";
    EXPECT_TRUE(open.GetLastError().empty());
    CKQDocument& document = open.GetDocument();
    ASSERT_EQ(document.GetPageCount(), 2);
    EXPECT_EQ(document.GetPage(0)->AsTask()->GetName(), L"Page1");
    // Pages are named by their position; the words after >> do not become the name.
    EXPECT_EQ(document.GetPage(1)->AsTask()->GetName(), L"Page2");
    EXPECT_EQ(Title(CentralTopic(document)), L"Harvest");
    EXPECT_EQ(Title(CentralTopic(document, 1)), L"Granary");
    EXPECT_FALSE(AutoNumbering(document));
    EXPECT_FALSE(document.CanUndo()) << "the document's history starts after the read";
    // Arranged: the two main topics do not stand on one another.
    IKQBranchPos* central = KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(0));
    ASSERT_EQ(central->GetSubBranchPosCount(), 2);
    TQKPoint<double> const first = central->GetSubBranchPos(0)->GetPos();
    TQKPoint<double> const second = central->GetSubBranchPos(1)->GetPos();
    EXPECT_TRUE(first.x != second.x || first.y != second.y);

    // Read as numbered, auto numbering comes on.
    WriteBytes(File("numbered.txt"), Utf16Outline(L"1 Harvest\n1.1 Orchard\n1.2 Vineyard"));
    auto numbered = NewDocument();
    // The import is called directly here, with 1 as the outline's type. The title checked below is
    // "Harvest" and not "1 Harvest", so the number is taken off the name.
    ASSERT_EQ(numbered->DoImportOutline(WidePath(File("numbered.txt")), 1), 1);
    EXPECT_TRUE(AutoNumbering(*numbered));
    EXPECT_EQ(Title(CentralTopic(*numbered)), L"Harvest");
}

TEST_F(OutlineImportTest, AnUnreadableSourceFailsAndAddsNoPage)
{
    // A folder with a file's name: the path exists, so a check for existence alone would let it
    // through, yet it has to fail with the same reason as the missing file.
    fs::create_directories(File("folder.txt"));
    for (fs::path const& path : {File("missing.txt"), File("folder.txt")}) {
        // A new object for each path, so neither the page count nor the message can come from the
        // path before.
        CKQOpenDocument open;
        SKQOpenOutcome const opened = OpenDocumentOfFormat(&open, WidePath(path), 10);
        EXPECT_EQ(opened.result, 0) << path;
        EXPECT_EQ(open.GetDocument().GetPageCount(), 0) << path;
        EXPECT_EQ(open.GetLastError(), L"The file could not be read.") << path;
    }
}

}  // namespace document_model_test
