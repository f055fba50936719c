// The slide export through the presentation library as the application
// loads it: every page's pictures become slides in page order, read back
// by unzip, libxml2 and LibreOffice; the progress moves a step per page
// and per picture; without the library nothing is rendered or written.

#include "MainTopicPages.h"

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CKQVozuDevViewControllerProp.h"
#include "CQKLibraryLoader.h"
#include "DeckformPackage.h"
#include "DeckformRecords.h"
#include "IQKKernelProperty.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "QKDDrawing.h"

namespace document_model_test {

namespace package = deckform_package;

// A progress display that records where it is moved and what it says.
class SlideProgress : public IKQDlgProgress {
public:
    // Does nothing, so a move made through the step call would leave no trace; only SetCurPos
    // feeds the record the tests compare.
    void NextStep() override {}
    // Hands back the last position set, so a caller that reads the position and adds to it builds
    // on its own earlier move.
    int GetCurPos() override { return m_pos; }
    void SetCurPos(int position) override
    {
        m_pos = position;
        m_positions.push_back(position);
    }
    // Fixed at 100, and SetRange is ignored, so the recorded positions read as percentages of the
    // whole export.
    int GetRangeMax() override { return 100; }
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetTitle(std::wstring const& title) override { m_title = title; }

    int m_pos = 0;
    std::vector<int> m_positions;
    std::wstring m_title;
};

// Keeps a loaded presentation library beside the page builders of its base, and renders reference
// pictures to hold against the slides read back.
class CKQDocumentSlidesTest : public MainTopicPagesTest {
protected:
    void SetUp() override
    {
        MainTopicPagesTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test exports with a
        // library that did not load.
        ASSERT_TRUE(m_library.LoadFromFolder(DECKFORM_FOLDER, kDeckformLibraryName));
    }

    // Renders the document's export pictures afresh, in the order the slides should have. The
    // slides are compared with these for equality, so the area, scale and flag here have to give
    // the same pictures as the export does; the 1040 by 720 area is also the slide size the first
    // test expects.
    static std::vector<std::unique_ptr<GYBMContext>> Pictures(CKQDocument& document)
    {
        std::vector<std::unique_ptr<GYBMContext>> pictures;
        document.GetPagesContextForExport({0.0, 0.0, 1040.0, 720.0}, pictures, 0.6, true);
        return pictures;
    }

    CQKLibraryLoader m_library;
};

TEST_F(CKQDocumentSlidesTest, PagesOfMainTopicsGiveASlideEachInPageOrder)
{
    auto document = PagesOfMainTopics(3);
    // The ampersand, angle brackets and quotes would break or change the XML if written raw;
    // reading them back unchanged from the core properties shows they were escaped.
    Edit(*document, [&] {
        KQPropertiesOf(document->GetKernel())->SetPropertyValue(288, std::wstring(L"R&D <plans>"));
        KQPropertiesOf(document->GetKernel())->SetPropertyValue(290, std::wstring(L"Ann & \"Bob\""));
    });
    SlideProgress progress;
    document->SetProgressDialog(&progress);
    ASSERT_EQ(document->DoExportMSPowerPoint(WidePath(File("pages.pptx")), &m_library), 0);
    // The display is a local that is destroyed before the document, so it is detached once the
    // export is over.
    document->SetProgressDialog(nullptr);
    EXPECT_FALSE(document->IsProgressShown());
    EXPECT_EQ(progress.m_title, L"Exporting...");
    // A step for each of the three pages rendered and the three pictures
    // written, across the whole range.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));

    package::Package const deck(File("pages.pptx"), File("parts"));
    ASSERT_EQ(deck.SlideCount(), 3);
    std::vector<std::unique_ptr<GYBMContext>> const pictures = Pictures(*document);
    ASSERT_EQ(pictures.size(), 3U);
    for (int n = 1; n <= 3; ++n) {
        // Slides count from 1 and pictures from 0, hence n - 1 below.
        std::unique_ptr<GYBMContext> const slide = deck.SlidePicture(n);
        ASSERT_NE(slide, nullptr);
        EXPECT_EQ(slide->GetWidth(), 1040);
        EXPECT_EQ(slide->GetHeight(), 720);
        EXPECT_TRUE(GYBMContext::AreEqual(slide.get(), pictures[n - 1].get())) << "slide " << n;
    }
    package::XmlDocument const core = deck.Xml("docProps/core.xml");
    EXPECT_EQ(package::ElementText(core.get(), "title"), "R&D <plans>");
    EXPECT_EQ(package::ElementText(core.get(), "creator"), "Ann & \"Bob\"");

    // LibreOffice shows a page a slide; the central topic of the second
    // page, in the picture's middle, keeps its fill.
    std::optional<fs::path> const pdf = package::ConvertToPdf(File("pages.pptx"), File("pdf"));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(package::PdfPageCount(*pdf, File("pdf")), 3);
    // Rendered 1040 pixels wide, like the export picture, so that the same coordinates name the
    // same spot in both; 520, 360 is the middle of 1040 by 720.
    std::unique_ptr<GYBMContext> const page = package::PdfPage(*pdf, 2, 1040, File("pdf"));
    ASSERT_NE(page, nullptr);
    package::Rgb const fill = package::PixelAt(*pictures[1], 520, 360);
    package::Rgb const paper = package::PixelAt(*pictures[1], 3, 3);
    // Without this guard a blank slide could pass: were the middle paper coloured, the comparison
    // below would hold with no topic drawn.
    ASSERT_FALSE(package::Near(fill, paper)) << "the middle lies inside the topic";
    package::Rgb const shown = package::PixelAt(*page, 520, 360);
    EXPECT_TRUE(package::Near(shown, fill)) << shown.red << "," << shown.green << "," << shown.blue;
}

TEST_F(CKQDocumentSlidesTest, APageWithDeeperBranchesAddsItsBranchPicturesBehindIt)
{
    auto document = PagesOfMainTopics(2);
    IKQBranchPos* main = Central(*document, 0)->GetSubBranchPos(0);
    // Two subtopics under the first main topic give it a branch of its own, which adds pictures
    // for page 1 while page 2 keeps its single one: 3 + 1 = 4.
    AddSubtopic(*document, 0, main);
    AddSubtopic(*document, 0, main);
    ASSERT_EQ(document->DoExportMSPowerPoint(WidePath(File("branches")), &m_library), 0);
    EXPECT_FALSE(fs::exists(File("branches"))) << "a name without an extension gets the presentation's";
    package::Package const deck(File("branches.pptx"), File("parts"));
    std::vector<std::unique_ptr<GYBMContext>> const pictures = Pictures(*document);
    ASSERT_EQ(pictures.size(), 4U) << "page 1, its central and main topics, the main topic's branch, page 2";
    ASSERT_EQ(deck.SlideCount(), 4);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(GYBMContext::AreEqual(deck.SlidePicture(n).get(), pictures[n - 1].get())) << "slide " << n;
}

TEST_F(CKQDocumentSlidesTest, WithoutTheLibraryNothingIsRenderedOrWrittenAndTheProgressIsClosed)
{
    auto document = PagesOfMainTopics(2);
    // Known content in the target lets the test see whether a failed export touched the file.
    WriteBytes(File("kept.pptx"), "previous");
    CQKLibraryLoader missing;
    EXPECT_FALSE(missing.LoadFromFolder(File("no-such-folder").string(), kDeckformLibraryName));
    // No loader at all and a loader whose load failed have to end alike: -1, no progress move and
    // the old file intact.
    for (IQKLibraryLoader* library : {static_cast<IQKLibraryLoader*>(nullptr), static_cast<IQKLibraryLoader*>(&missing)}) {
        SlideProgress progress;
        document->SetProgressDialog(&progress);
        EXPECT_EQ(document->DoExportMSPowerPoint(WidePath(File("kept.pptx")), library), -1);
        document->SetProgressDialog(nullptr);
        EXPECT_FALSE(document->IsProgressShown());
        EXPECT_TRUE(progress.m_positions.empty()) << "looked up before any picture is rendered";
        EXPECT_EQ(ReadFile(File("kept.pptx")), "previous");
    }
    // A presentation that cannot be written whole keeps the previous file.
    EXPECT_EQ(document->DoExportMSPowerPoint(WidePath(File("missing/deck.pptx")), &m_library), -1);
    // On Linux this device refuses every write for lack of space, and a presentation cannot be put
    // in its place.
    EXPECT_EQ(document->DoExportMSPowerPoint(L"/dev/full", &m_library), -1);
    EXPECT_FALSE(document->IsProgressShown());
}

}  // namespace document_model_test
