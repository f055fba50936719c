// An older document of our writer imported by the real loader library and
// made into pages through the application's road: its pages and titles,
// topics, notes, icons, task data, links, relations and pictures arrive.

#include "DocumentModelFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CKQVozuDevViewController.h"
#include "CQKLibraryLoader.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQRelationManager.h"
#include "KQSingleHyperLink.h"
#include "MindMapSamples.h"
#include "QKDVectorDrawing.h"

namespace document_model_test {

namespace {

// Loads the rich text into a temporary service and reads it back as plain text, so that topic
// titles and notes can be compared with simple literals.
std::wstring PlainText(std::wstring const& rtf)
{
    CKQTempRTS service;
    service->SetText(rtf);
    return service->GetText(false);
}

// Searches one level only and stops at the first child with the given plain title. Null goes in
// and comes out as null, so a failed search for a parent does not crash the search for its child.
IKQBranchPos* SubTopicNamed(IKQBranchPos* position, std::wstring const& title)
{
    for (int n = 0; position != nullptr && n < position->GetSubBranchPosCount(); ++n)
        if (PlainText(position->GetSubBranchPos(n)->GetBranch()->GetTask()->GetName()) == title)
            return position->GetSubBranchPos(n);
    return nullptr;
}

// Walks the drawing entries of one page, counted from 0, and keeps those that are vector drawings;
// other kinds fail the cast and are skipped. The pointers are borrowed from the page's draw
// manager, so they must not be deleted or used after the document is gone.
std::vector<CQKDVectorDrawing*> VectorPictures(CKQDocument& document, int page)
{
    std::vector<CQKDVectorDrawing*> pictures;
    for (CQKDDrawingRef const& entry :
         document.GetPageController(document.GetPage(page))->GetVozuDevDrawManager()->drEntries())
        if (auto* picture = dynamic_cast<CQKDVectorDrawing*>(entry.Get()))
            pictures.push_back(picture);
    return pictures;
}

}  // namespace

class LegacyDocLoaderRoad : public MeasuredDocumentTest {};

TEST_F(LegacyDocLoaderRoad, AWritersDocumentKeepsPagesTopicsNotesIconsTasksLinksRelationsAndPictures)
{
    legacy_writer::Bytes const bytes = legacy_writer::WriteDocument(legacy_writer::ImportSample());
    // Built from a pair of iterators and not from a C string, so zero bytes inside the document do
    // not cut it short.
    WriteBytes(File("harvest.wqd"), std::string(bytes.begin(), bytes.end()));
    CQKLibraryLoader loader;
    ASSERT_TRUE(loader.LoadLibrary(LEGACY_DOC_LOADER_FILE));
    auto document = NewDocument();
    // The loader is passed by address and declared before the document, so it is destroyed after
    // the document at the end of the test.
    ASSERT_EQ(document->DoImportVozuDevOld(WidePath(File("harvest.wqd")), &loader), 1);
    ASSERT_EQ(document->GetPageCount(), 3);
    // Page titles are compared as they are stored, while topic titles go through PlainText first:
    // the two are kept in different forms.
    EXPECT_EQ(document->GetPage(0)->AsTask()->GetName(), L"Plan");
    EXPECT_EQ(document->GetPage(1)->AsTask()->GetName(), L"Second");

    CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
    IKQBranchPos* root = branches->FindMainIdea(document->GetPage(0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(PlainText(root->GetBranch()->GetTask()->GetName()), L"Harvest");
    IKQBranchPos* orchard = SubTopicNamed(root, L"Orchard");
    IKQBranchPos* vineyard = SubTopicNamed(root, L"Vineyard");
    ASSERT_NE(orchard, nullptr);
    ASSERT_NE(vineyard, nullptr);
    EXPECT_NE(SubTopicNamed(vineyard, L"Rows"), nullptr);
    // A callout is found by the same search as an ordinary subtopic, so the import must make it a
    // child of Orchard and not a loose topic on the page.
    EXPECT_NE(SubTopicNamed(orchard, L"Ask Ann"), nullptr) << "the callout hangs on its branch";
    IKQBranchPos* second = branches->FindMainIdea(document->GetPage(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PlainText(second->GetBranch()->GetTask()->GetName()), L"Second idea");

    IKJTask* task = orchard->GetBranch()->GetTask();
    EXPECT_EQ(PlainText(task->GetNote()), L"Apples first");
    EXPECT_DOUBLE_EQ(task->GetComplete(), 0.5);
    CKQSingleHyperLink link;
    ASSERT_TRUE(link.LoadString(task->GetHyperlink()));
    EXPECT_EQ(link.GetByIdx(0)->GetLink(), L"http://example.org/Orchard");
    std::vector<int> symbols;
    for (int n = 0; n < orchard->GetBranch()->GetSymbolCount(); ++n)
        symbols.push_back(orchard->GetBranch()->GetSymbol(n));
    EXPECT_FALSE(symbols.empty()) << "the stock icons of symbols 41 and 153";
    auto* relations = document->GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
    // The relation is looked up from the main idea to Vineyard, in that order of ends.
    EXPECT_NE(relations->FindRelation(root->GetBranch(), vineyard->GetBranch()), nullptr);
    std::vector<CQKDVectorDrawing*> const pictures = VectorPictures(*document, 0);
    // A lower bound: further drawings on the first page do not fail the test, and the position
    // check below picks out the bitmap.
    EXPECT_GE(pictures.size(), 2u) << "the main idea's drawing, the free curve and bitmap";
    // The free bitmap lies at 80 mm by 60 mm: its picture is placed at the
    // display's resolution, the scale of the topics' offsets too.
    double const pixelsPerMillimetre = IKQAppFunctions::GetKQAppFunctions()->GetDisplayHorzRes() / 25.4;
    // Any picture at the right place will do, since the order of the drawings is not part of what
    // is tested.
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](CQKDVectorDrawing* picture) {
        // The tolerance absorbs rounding from the conversion; both coordinates must match on the
        // same picture.
        return std::abs(picture->GetOrigin().x - 80.0 * pixelsPerMillimetre) < 1e-6 &&
               std::abs(picture->GetOrigin().y - 60.0 * pixelsPerMillimetre) < 1e-6;
    }));
}

}  // namespace document_model_test
