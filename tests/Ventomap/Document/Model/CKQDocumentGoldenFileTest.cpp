// A fixed two-page map against the file checked in beside this test, so
// that the bytes of a native file change only on purpose. After a deliberate
// change of the format, run this test with VENTOMAP_WRITE_GOLDEN_FILES=1: it
// writes the file again (and fails, so that a run that rewrote it is never
// taken for a pass); check the new file in.

#include "DocumentModelFixture.h"

#include "CVJFormatManager.h"
#include "CVJImageList.h"
#include "FixedMetricRichTextService.h"
#include "IKQRelationManager.h"
#include "KQRelationManager.h"
#include "QKKernelProperty.h"

namespace document_model_test {

namespace golden_file {

// Not the folder the test runs in: the file records where it was saved.
constexpr wchar_t const* kSavedAs = L"/maps/Two pages.wqzv";
// 1 January 2024, so that the pages' plans do not start on the day the
// test runs.
constexpr double kPlanStart = 45292.0;

fs::path GoldenFile()
{
    return fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv";
}

bool Regenerating()
{
    char const* value = std::getenv("VENTOMAP_WRITE_GOLDEN_FILES");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

}  // namespace golden_file

class GoldenFileTest : public DocumentModelTest {
protected:
    // Page 1: "Trip" with "Costs" (a symbol and a picture) and "Dates" (a
    // note), and a relation from Costs to Dates; page 2: "Ideas".
    std::unique_ptr<CKQDocument> TwoPageMap()
    {
        auto document = NewDocument();
        auto* properties = document->GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>();
        properties->SetPropertyValue(KernelPropertyID::NewProjectDate, golden_file::kPlanStart);
        // No page preview: its pixels follow the graphics library's
        // rendering, not the format (the preview is tested on its own).
        properties->SetPropertyValue(297, 0);
        // Named here, not taken from the interface strings other tests may
        // have changed.
        document->GetFormatManager()->SetCurrencySymbol(L"$");
        document->AddPage({0.0, 0.0});
        document->AddPage({0.0, 0.0});
        CKQBranchManager* branches = KQBranchManagerOf(document->GetKernel());
        auto* relations = document->GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
        int const picture = document->GetTopicPictures()->AddNewImage(FourQuarterPicture());
        Edit(*document, [&] {
            CentralTopic(*document, 0)->SetName(L"Trip");
            CentralTopic(*document, 1)->SetName(L"Ideas");
            IKQBranchPos* central = branches->FindMainIdea(document->GetPage(0));
            IKQBranchPos* costs = branches->CreateBranchPos(central, 0.0, 0.0, true, nullptr);
            IKQBranchPos* dates = branches->CreateBranchPos(central, 0.0, 0.0, true, nullptr);
            costs->GetBranch()->GetTask()->SetName(L"Costs");
            costs->GetBranch()->InsertSymbol(3, 0);
            costs->GetBranch()->SetImageID(picture, true);
            costs->GetBranch()->SetImageSize(TQKSize<double>(24.0, 16.0), true);
            dates->GetBranch()->GetTask()->SetName(L"Dates");
            dates->GetBranch()->GetTask()->SetNote(L"Book the train");
            static_cast<IKQRelationManager*>(relations)->NewRelation(costs->GetBranch(), dates->GetBranch());
        });
        document->GetStateUndoManager()->ClearAll();
        document->SetModified(false);
        return document;
    }

    FixedMetricServiceFactory services{7.0, 14.0};
};

TEST_F(GoldenFileTest, TwoPageMapSavesToTheCheckedInFileAndLoadingGivesItBack)
{
    auto document = TwoPageMap();
    ASSERT_EQ(document->GetPageCount(), 2);
    std::string const written = SaveToFile(*document, "written.wqzv", golden_file::kSavedAs);
    ASSERT_FALSE(written.empty());
    // The same map made again writes the same bytes.
    EXPECT_TRUE(SameFile(SaveToFile(*TwoPageMap(), "again.wqzv", golden_file::kSavedAs), written));

    if (golden_file::Regenerating()) {
        WriteBytes(golden_file::GoldenFile(), written);
        FAIL() << "wrote " << golden_file::GoldenFile() << "; check it in and run again without VENTOMAP_WRITE_GOLDEN_FILES";
    }
    std::string const golden = ReadFile(golden_file::GoldenFile());
    ASSERT_FALSE(golden.empty()) << golden_file::GoldenFile();
    EXPECT_TRUE(SameFile(written, golden));

    // Loaded and saved again, the file comes back byte for byte, and the
    // map holds what was put in.
    fs::path const copy = File("Two pages.wqzv");
    WriteBytes(copy, golden);
    auto loaded = NewDocument();
    int newer = 0;
    ASSERT_EQ(loaded->DoLoadDocument(WidePath(copy), newer), 1);
    ASSERT_EQ(loaded->GetPageCount(), 2);
    EXPECT_EQ(CentralTopic(*loaded, 0)->GetName(), L"Trip");
    EXPECT_EQ(CentralTopic(*loaded, 1)->GetName(), L"Ideas");
    EXPECT_NE(loaded->GetTopicPictures()->GetImageByID(10000), nullptr);
    EXPECT_TRUE(SameFile(SaveToFile(*loaded, "resaved.wqzv", golden_file::kSavedAs), golden));
}

}  // namespace document_model_test
