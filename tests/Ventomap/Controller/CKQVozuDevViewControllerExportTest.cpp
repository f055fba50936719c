// Pictures of pages in files: sizes, names, what is drawn, the formats
// read back, and exports that cannot be written.

#include "CGYBrush.h"
#include "CKQImExportDlgController.h"
#include "CKQImExportDlgData.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "QKDContext.h"
#include "QKDDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "GYImage.h"
#include "IGYGraphics.h"
#include "KQBranchPos.h"
#include "PageDocumentFixture.h"
#include "SolidBoxDrawing.h"
#include "QKDSelectionManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace page_export_test {

using page_views_test::PageDocument;
using page_views_test::SolidBoxDrawing;
using Controller = CKQVozuDevViewController;
namespace fs = std::filesystem;

// Plain ints rather than bytes, so that the subtraction in Near can go below zero without
// wrapping.
struct Rgb {
    int red, green, blue;
};

// The same red, green and blue that NewColouredPage gives a page. Change the two together, or the
// margin checks fail.
Rgb const kPage{40, 160, 90};
Rgb const kBox{200, 0, 0};

// Within a few levels: JPEG's blocks blur colours a little.
bool Near(Rgb seen, Rgb want, int tolerance)
{
    // Each channel is judged by itself and the limit is included: with a tolerance of 12, a wanted
    // red of 200 accepts 188 to 212. A tolerance of 0 asks for the exact colour.
    return std::abs(seen.red - want.red) <= tolerance && std::abs(seen.green - want.green) <= tolerance &&
           std::abs(seen.blue - want.blue) <= tolerance;
}

// Reads the picture's memory directly and checks no bounds, so x and y must lie inside the
// picture. Alpha is ignored, which suits the opaque pictures compared here.
Rgb PixelOf(GYImage const& image, int x, int y)
{
    cairo_surface_t* surface = image.GetPicture();
    // Cairo may still hold drawing back; the flush must come before the bytes are read.
    cairo_surface_flush(surface);
    // Rows are stepped by the stride, since cairo may pad them beyond width * 4. A pixel is taken
    // as 32 bits, stored blue, green, red, alpha on a little-endian machine, hence p[2] for red.
    unsigned char const* p = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4;
    return {p[2], p[1], p[0]};
}

class PageExportTest : public ::testing::Test {
protected:
    PageExportTest()
    {
        // The process id keeps test processes that run side by side out of each other's folder. A
        // folder left under a reused id is removed first, because several tests count files or
        // expect an empty folder.
        folder = fs::path(::testing::TempDir()) / ("page_export_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        page = NewColouredPage();
        controller = doc.Views().GetController(page);
    }
    ~PageExportTest() override { fs::remove_all(folder); }

    // Adds a page to the document and returns its id. The members page and controller go on
    // pointing at the first page, so callers that want to draw on the new one must use the
    // returned id.
    int NewColouredPage()
    {
        int const id = doc.NewPage();
        doc.Undo().BeginGroup(nullptr);
        doc.Views().GetController(id)->Data()->m_backgroundColor.SetColorRGB(GY_ARGB{0, 40, 160, 90});
        doc.Undo().EndGroup();
        return id;
    }
    // Puts a box on the page in one undo group. The rectangle is left, top, right, bottom: {100,
    // 50, 900, 650} makes a box 800 by 600. The box is handed to the page's draw manager and tests
    // never delete the pointer they get back.
    SolidBoxDrawing* AddBox(int onPage, TQKRect<double> rect)
    {
        doc.Undo().BeginGroup(nullptr);
        auto* box = new SolidBoxDrawing(doc.Views().GetDrawKernel(onPage)->GetContext());
        doc.Views().GetController(onPage)->GetVozuDevDrawManager()->drAdd(box);
        box->SetSize(TQKSize<double>(rect.Width(), rect.Height()));
        box->SetOrigin(TQKPoint<double>(rect.left, rect.top));
        doc.Undo().EndGroup();
        return box;
    }
    // Sets only path and format; the rest keeps the struct's defaults, which the formats test
    // shows to mean the whole page at full size. The name goes without an extension, because the
    // export adds a dot and the format itself.
    Controller::SKQImageExportOptions Options(std::wstring const& name, std::wstring const& format = L"PNG") const
    {
        Controller::SKQImageExportOptions options;
        options.m_sPath = (folder / name).wstring();
        options.m_sFormat = format;
        return options;
    }
    // Unlike Options, this wants the full file name with its extension, in the same case as the
    // format that was asked for.
    std::unique_ptr<GYImage> Read(std::wstring const& name) const
    {
        return GYImage::FromFile((folder / name).wstring().c_str());
    }

    PageDocument doc;
    fs::path folder;
    int page = -1;
    Controller* controller = nullptr;
};

TEST_F(PageExportTest, PicturesAreSizedByZoomOrPixels)
{
    AddBox(page, {100.0, 50.0, 900.0, 650.0});
    // Size mode 1 scales the map by the zoom and ignores width and height; mode 0 takes width and
    // height as they are. The zoom does not touch the margins, which stay 10 pixels a side.
    struct Case {
        int sizeMode, zoom, width, height;
        int wantWidth, wantHeight;
    };
    Case const cases[] = {
        {1, 50, 0, 0, 420, 320},     // 400 + 10 + 10 by 300 + 10 + 10
        {1, 100, 0, 0, 820, 620},    // the map's own size plus the margins, never 20 x 20
        {0, 100, 1024, 768, 1024, 768},  // pixels exactly, margins included
    };
    // All cases write the same Sized.PNG, so each export also has to replace the picture before
    // it. The wanted sizes differ, so a stale file would be noticed.
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeMode << " " << c.zoom);
        Controller::SKQImageExportOptions options = Options(L"Sized");
        options.m_nSizeMode = c.sizeMode;
        options.m_nZoomPercent = c.zoom;
        options.m_nWidth = c.width;
        options.m_nHeight = c.height;
        // The export answers 0 when everything is written, 1 when something could not be, and 2
        // when the user cancelled.
        ASSERT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 0);
        std::unique_ptr<GYImage> image = Read(L"Sized.PNG");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), c.wantWidth);
        EXPECT_EQ(image->GetHeight(), c.wantHeight);
    }
    EXPECT_EQ(controller->GetVozuDevDrawManager()->GetBackgroundListener(), controller)
        << "the page's own listener is back";
}

TEST_F(PageExportTest, EveryWritableFormatReadsBackWithPageAndMap)
{
    AddBox(page, {0.0, 0.0, 200.0, 100.0});
    // The lower-case entry shows that the format is matched in either case, and that the file's
    // extension keeps the case it was given.
    for (wchar_t const* format : {L"PNG", L"png", L"JPG", L"BMP", L"TIFF", L"GIF"}) {
        SCOPED_TRACE(testing::Message() << fs::path(format).string());
        Controller::SKQImageExportOptions options = Options(std::wstring(L"Formats_") + format, format);
        ASSERT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 0);
        // Cuts the folder and the separator after it from the path, leaving for example
        // Formats_PNG, to which the extension is added as the export does.
        std::unique_ptr<GYImage> image = Read(options.m_sPath.substr(folder.wstring().size() + 1) + L"." + format);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->GetWidth(), 220);
        ASSERT_EQ(image->GetHeight(), 120);
        // Only JPG may deviate. GIF must match exactly too, so its palette has to hold both
        // colours unchanged.
        int const tolerance = std::wstring(format) == L"JPG" ? 12 : 0;
        // With a 200 by 100 map and margins of 10, the box covers x 10 to 209 and y 10 to 109.
        // These points lie outside it: near two opposite corners and halfway down the left side.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{217, 117}, std::pair{4, 60}})
            EXPECT_TRUE(Near(PixelOf(*image, x, y), kPage, tolerance)) << "margin at " << x << "," << y;
        // The centre, then two points four pixels inside opposite corners of the box. Together
        // with the margin points they catch a map that is shifted or scaled wrongly, even when the
        // picture's size is right.
        for (auto [x, y] : {std::pair{110, 60}, std::pair{14, 14}, std::pair{205, 105}})
            EXPECT_TRUE(Near(PixelOf(*image, x, y), kBox, tolerance)) << "map at " << x << "," << y;
    }
}

TEST_F(PageExportTest, TheDialogsRecordChoosesFormatAndSize)
{
    AddBox(page, {0.0, 0.0, 800.0, 600.0});
    CKQImExportDlgData data;
    // The choice of objects is 0 for the selection, 1 for the whole page and 2 for the page plus
    // its parts, as in m_nObjects.
    data.SetObjects(1, eValueStateKeep);
    data.SetImageSizeType(1, eValueStateKeep);
    data.SetZoom(50, eValueStateKeep);
    data.SetCurrentPageOnly(true, eValueStateKeep);
    // The record holds the format as an index; the file read below shows that 2 stands for GIF.
    data.SetImageExtension(2, eValueStateKeep);
    data.SetImagePath((folder / "Dialog").wstring(), eValueStateKeep);
    ASSERT_EQ(controller->DoExportGraphicFile(data, &doc.Views()), 0);
    std::unique_ptr<GYImage> image = Read(L"Dialog.GIF");
    ASSERT_NE(image, nullptr);
    // Half of 800 by 600 is 400 by 300, and two margins of 10 add 20 each way.
    EXPECT_EQ(image->GetWidth(), 420);
    EXPECT_EQ(image->GetHeight(), 320);
}

TEST_F(PageExportTest, AllPagesGoIntoAFolderNamedAfterThePath)
{
    AddBox(page, {0.0, 0.0, 50.0, 50.0});
    // Each page gets a box of another size, so the sizes read back tell which page went into which
    // file. 80 by 40 becomes 100 by 60, for example, and must be in the second file.
    AddBox(NewColouredPage(), {0.0, 0.0, 80.0, 40.0});
    AddBox(NewColouredPage(), {0.0, 0.0, 30.0, 60.0});
    Controller::SKQImageExportOptions options = Options(L"Map");
    options.m_bCurrentPageOnly = false;
    ASSERT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 0);
    ASSERT_TRUE(fs::is_directory(folder / "Map"));
    struct Expected {
        char const* name;
        int width, height;
    };
    for (Expected const& e : {Expected{"Map.PNG", 70, 70}, Expected{"Map (2).PNG", 100, 60},
                              Expected{"Map (3).PNG", 50, 80}}) {
        SCOPED_TRACE(e.name);
        std::unique_ptr<GYImage> image = GYImage::FromFile((folder / "Map" / e.name).wstring().c_str());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), e.width);
        EXPECT_EQ(image->GetHeight(), e.height);
    }
    // Exactly three entries: no page is written twice and no working file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Map"), fs::directory_iterator()), 3);
    EXPECT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 0) << "an existing folder is used";
}

TEST_F(PageExportTest, SelectionExportDrawsOnlyTheSelectedDrawings)
{
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    SolidBoxDrawing* first = AddBox(page, {0.0, 0.0, 100.0, 100.0});
    // It lies inside the bounds of the selected two, so it would show in the picture if the export
    // only cropped the page instead of choosing drawings.
    AddBox(page, {150.0, 150.0, 250.0, 250.0});  // between the selected two, unselected
    SolidBoxDrawing* last = AddBox(page, {300.0, 300.0, 400.0, 400.0});
    // Far outside the selection: were it counted in the bounds, the picture would be 1020 wide
    // instead of 420.
    AddBox(page, {900.0, 900.0, 1000.0, 1000.0});
    doc.Undo().BeginGroup(nullptr);
    drawManager->ClearSelection();
    drawManager->SelectDrawing(first);
    drawManager->SelectDrawing(last);
    doc.Undo().EndGroup();
    Controller::SKQImageExportOptions options = Options(L"Selected");
    options.m_nObjects = 0;
    ASSERT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 0);
    std::unique_ptr<GYImage> image = Read(L"Selected.PNG");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 420) << "the selection's bounds";
    // Picture points are map points plus the margin of 10, so 60 is map 50, the middle of the
    // first box. Likewise 360 is the middle of the last box and 210 that of the unselected one.
    EXPECT_TRUE(Near(PixelOf(*image, 60, 60), kBox, 0));
    EXPECT_TRUE(Near(PixelOf(*image, 360, 360), kBox, 0));
    EXPECT_TRUE(Near(PixelOf(*image, 210, 210), kPage, 0)) << "the unselected box is left out";
}

TEST_F(PageExportTest, PreparingTheOptionsTellsWhetherASelectionCanGoOut)
{
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    SolidBoxDrawing* first = AddBox(page, {0.0, 0.0, 100.0, 100.0});
    AddBox(page, {300.0, 300.0, 400.0, 400.0});
    doc.Undo().BeginGroup(nullptr);
    drawManager->ClearSelection();
    doc.Undo().EndGroup();
    CKQImExportDlgData data;
    data.SetObjects(0, eValueStateKeep);
    // Writes into the record whether a selection can be exported and returns the bounds of what
    // would go out. The same record is used for all three calls, so the flag has to be written
    // anew each time.
    controller->PrepareExportGraphicFileData(data);
    EXPECT_FALSE(data.m_EnableExportSelected.GetValue());
    doc.Undo().BeginGroup(nullptr);
    drawManager->SelectDrawing(first);
    doc.Undo().EndGroup();
    TQKRect<double> const selected = controller->PrepareExportGraphicFileData(data);
    EXPECT_TRUE(data.m_EnableExportSelected.GetValue());
    data.SetObjects(1, eValueStateKeep);
    TQKRect<double> const all = controller->PrepareExportGraphicFileData(data);
    // The selected box is 100 wide, while both boxes together span 400.
    EXPECT_LT(selected.Width(), all.Width());
}

TEST_F(PageExportTest, BranchLinesGoWithTheirTwoSelectedEnds)
{
    CKJTask* centralTask = doc.NewTopic(page);
    IKQBranchPos* central = doc.Branches()->GetBranchPos(centralTask->GetTreeItemMasterIn());
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    // Replaces the whole selection. The branch inserts below act on whatever is selected, so this
    // also decides where a new topic goes.
    auto select = [&](std::vector<IKQBranchPos*> const& positions) {
        doc.Undo().BeginGroup(nullptr);
        drawManager->ClearSelection();
        for (IKQBranchPos* position : positions)
            drawManager->SelectDrawing(dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position)));
        doc.Undo().EndGroup();
    };
    select({central});
    controller->OnInsertBranch(true, false);
    // Selected again before the second insert, so that both branches hang on the central topic
    // whatever the first insert left selected.
    select({central});
    controller->OnInsertBranch(true, false);
    ASSERT_EQ(central->GetSubBranchPosCount(), 2);
    IKQBranchPos* first = central->GetSubBranchPos(0);
    IKQBranchPos* second = central->GetSubBranchPos(1);
    // The tail is the line from a topic to its parent. It is a drawing of its own that the test
    // never selects, so the export has to add it by itself.
    auto tailOf = [&](IKQBranchPos* position) -> IQKDDrawing* {
        return dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(position))->GetTopicTail();
    };
    ASSERT_NE(tailOf(first), nullptr);

    select({central, first});
    std::vector<IQKDDrawing*> const drawn = controller->SelectedDrawingsForExport();
    auto has = [&](IQKDDrawing* drawing) { return std::find(drawn.begin(), drawn.end(), drawing) != drawn.end(); };
    EXPECT_TRUE(has(tailOf(first))) << "both ends selected";
    EXPECT_FALSE(has(tailOf(second))) << "its topic is not selected";
    // The central topic, the first branch and the line between them.
    EXPECT_EQ(drawn.size(), 3U);

    select({first, second});
    std::vector<IQKDDrawing*> const apart = controller->SelectedDrawingsForExport();
    // Just the two topics: the other end of both lines is the central topic, which is not
    // selected.
    EXPECT_EQ(apart.size(), 2U) << "no line up to an unselected parent";
}

TEST_F(PageExportTest, PartPicturesFollowTheParentTopicsInTreeOrder)
{
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    CKJTask* centralTask = doc.NewTopic(page);
    IKQBranchPos* central = doc.Branches()->GetBranchPos(centralTask->GetTreeItemMasterIn());
    auto select = [&](IKQBranchPos* position) {
        doc.Undo().BeginGroup(nullptr);
        drawManager->ClearSelection();
        drawManager->SelectDrawing(dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position)));
        doc.Undo().EndGroup();
    };
    Controller::SKQImageExportOptions options = Options(L"Parts");
    options.m_nObjects = 2;
    // Exports and counts the files. The folder is removed first so that only this run's pictures
    // count. EXPECT is used because a fatal ASSERT cannot stand in a function that returns a
    // value.
    auto pictures = [&] {
        fs::remove_all(folder / "Parts");
        EXPECT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 0);
        return std::distance(fs::directory_iterator(folder / "Parts"), fs::directory_iterator());
    };
    EXPECT_EQ(pictures(), 1) << "a lone central topic gets no picture of its own";

    select(central);
    controller->OnInsertBranch(true, false);
    ASSERT_EQ(central->GetSubBranchPosCount(), 1);
    EXPECT_EQ(pictures(), 1) << "nothing below the main topics";

    // The main topic now has a child, which makes both it and the central topic worth a picture: 1
    // for the page plus 2.
    select(central->GetSubBranchPos(0));
    controller->OnInsertBranch(true, false);
    EXPECT_EQ(pictures(), 3) << "the page, the central topic with its main topic, the main topic with its own";

    controller->OnInsertFloatingTopic(true, 900.0, 40.0);
    EXPECT_EQ(pictures(), 4) << "a lone floating topic gets one";
    // Numbers run on through the parts: Parts.PNG is the page, and the fourth picture is Parts
    // (4).PNG.
    EXPECT_TRUE(fs::is_regular_file(folder / "Parts" / "Parts (4).PNG"));
}

TEST_F(PageExportTest, CancelStopsAnExportOfSeveralPicturesAndLeavesNothingOfIt)
{
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    IKQBranchPos* central = doc.Branches()->GetBranchPos(doc.NewTopic(page)->GetTreeItemMasterIn());
    auto selectAndInsert = [&](IKQBranchPos* position) {
        doc.Undo().BeginGroup(nullptr);
        drawManager->ClearSelection();
        drawManager->SelectDrawing(dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position)));
        doc.Undo().EndGroup();
        controller->OnInsertBranch(true, false);
    };
    // Builds the tree that gave four pictures in the test above: a main topic, a topic below it
    // and a floating one.
    selectAndInsert(central);
    selectAndInsert(central->GetSubBranchPos(0));
    controller->OnInsertFloatingTopic(true, 900.0, 40.0);
    Controller::SKQImageExportOptions options = Options(L"Parts");
    options.m_nObjects = 2;
    ASSERT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 0);
    EXPECT_EQ(doc.m_progressSteps, 4) << "a step a picture";
    // Removed so that the cancelled run has to make the folder itself, and so has to take it away
    // again.
    fs::remove_all(folder / "Parts");

    // The counter adds up over runs, so it is set back before each run whose steps are checked.
    doc.m_progressSteps = 0;
    // Stays set for the rest of the test, so the last export is cancelled after two pictures as
    // well.
    doc.m_cancelAfterSteps = 2;
    EXPECT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 2) << "a cancelled export is no failure";
    EXPECT_EQ(doc.m_progressSteps, 2) << "no picture after Cancel";
    EXPECT_FALSE(fs::exists(folder / "Parts")) << "neither the pictures written nor the folder made stay";

    fs::create_directories(folder / "Parts");
    std::ofstream(folder / "Parts" / "Notes.txt") << "mine";
    doc.m_progressSteps = 0;
    EXPECT_EQ(controller->DoExportGraphicFile(options, &doc.Views()), 2);
    ASSERT_TRUE(fs::exists(folder / "Parts")) << "a folder with other files stays";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Parts"), fs::directory_iterator()), 1)
        << "only the user's file";
}

TEST_F(PageExportTest, ExportsThatCannotBeWrittenFail)
{
    AddBox(page, {0.0, 0.0, 100.0, 100.0});
    // For a single picture the folder must already exist; the export does not create it.
    Controller::SKQImageExportOptions missing = Options(L"no_such_folder/Map");
    EXPECT_EQ(controller->DoExportGraphicFile(missing, &doc.Views()), 1);

    Controller::SKQImageExportOptions tooLarge = Options(L"Huge");
    tooLarge.m_nSizeMode = 0;
    tooLarge.m_nWidth = 40000;
    tooLarge.m_nHeight = 10;
    EXPECT_EQ(controller->DoExportGraphicFile(tooLarge, &doc.Views()), 1) << "beyond 32,767 a side";
    // Both sides are within the limit now, but 20000 * 20000 is 400,000,000 pixels, above 2^28 =
    // 268,435,456. The area is checked apart from the sides.
    tooLarge.m_nWidth = 20000;
    tooLarge.m_nHeight = 20000;
    EXPECT_EQ(controller->DoExportGraphicFile(tooLarge, &doc.Views()), 1) << "beyond 2^28 pixels";
    EXPECT_FALSE(fs::exists(folder / "Huge.PNG"));

    Controller::SKQImageExportOptions unknown = Options(L"Odd", L"XYZ");
    EXPECT_EQ(controller->DoExportGraphicFile(unknown, &doc.Views()), 1) << "no writer for the format";

    // A device that takes no bytes is a failure, and is never replaced.
    GYBMContext bitmap;
    ASSERT_TRUE(bitmap.Create(10, 10, GYPF_ARGB_PREMULTIPLIED));
    // On Linux /dev/full opens normally and refuses each write as if the disk were full, so the
    // failure comes while writing, not while opening.
    EXPECT_FALSE(Controller::SaveGraphicFile(L"/dev/full", &bitmap, true));
    // Still a device afterwards, so saving has not put an ordinary file in its place.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_FALSE(Controller::SaveGraphicFile(L"", &bitmap, true));
    EXPECT_FALSE(Controller::SaveGraphicFile((folder / "x.png").wstring(), nullptr, true));

    // Pages written before a failure stay.
    fs::create_directories(folder / "Run");
    fs::create_directories(folder / "Run" / "Run (2).PNG");  // the second file cannot be made
    AddBox(NewColouredPage(), {0.0, 0.0, 10.0, 10.0});
    Controller::SKQImageExportOptions run = Options(L"Run");
    run.m_bCurrentPageOnly = false;
    EXPECT_EQ(controller->DoExportGraphicFile(run, &doc.Views()), 1);
    // Unlike a cancelled run, which removes its pictures, a failed one keeps those already
    // written.
    EXPECT_TRUE(fs::is_regular_file(folder / "Run" / "Run.PNG"));
}

// Dialog 4 as a test runs it: what the page told it when its window
// opened, and the answer the user gave.
class RecordingImExportDialog : public CKQImExportDlgController {
public:
    // Takes its snapshot before beforeAnswer runs, so seen holds what the page supplied and not
    // what the pretended user changed.
    int DoModal() override
    {
        CKQImExportDlgData const* data = GetImExportData();
        seen.push_back({GetPageCount(), GetCurrentSize(), GetRememberedSize(),
                        data->m_EnableExportSelected.GetValue()});
        if (beforeAnswer)
            beforeAnswer(*GetImExportData());
        return answer;
    }
    struct Seen {
        int pages;
        TQKSize<double> current, remembered;
        bool selectionOffered;
    };
    std::vector<Seen> seen;
    // Stands for the user's input: it may change the record just before the dialog closes. It
    // stays in place for later runs until a test replaces it.
    std::function<void(CKQImExportDlgData&)> beforeAnswer;
    // 1 accepts the dialog and 0 cancels it.
    int answer = 1;
};

class PageExportCommandTest : public PageExportTest {
protected:
    PageExportCommandTest()
    {
        dialog = new RecordingImExportDialog;
        doc.Dialogs().AddDlgController(CKQImExportDlgController::kDialogID, dialog);
        // Index 4 stands for PNG, which is why these tests read Command.PNG.
        dialog->GetImExportData()->SetImageExtension(4, eValueStateKeep);
        dialog->GetImExportData()->SetImagePath((folder / "Command").wstring(), eValueStateKeep);
        // Stands in for opening the result on the desktop: it notes the path and whether a folder
        // was meant, and reports success, so no viewer starts during the tests.
        controller->SetExportOpener([this](std::wstring const& path, bool inFolder) {
            opened.emplace_back(path, inFolder);
            return true;
        });
    }
    // An empty list leaves the page with no selection.
    void Select(std::vector<CQKDDrawing*> const& drawings)
    {
        doc.Undo().BeginGroup(nullptr);
        controller->GetVozuDevDrawManager()->ClearSelection();
        for (CQKDDrawing* drawing : drawings)
            controller->GetVozuDevDrawManager()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
    }
    RecordingImExportDialog* dialog = nullptr;
    std::vector<std::pair<std::wstring, bool>> opened;
};

TEST_F(PageExportCommandTest, ACancelledExportAnswersOneAndWritesNothing)
{
    AddBox(page, {0.0, 0.0, 300.0, 200.0});
    NewColouredPage();
    dialog->answer = 0;
    // The command answers 1 for a cancelled dialog, while DoExportGraphicFile answers 2 for a run
    // cancelled halfway.
    EXPECT_EQ(controller->DoExportMap2GraphicFile(), 1);
    ASSERT_EQ(dialog->seen.size(), 1U);
    EXPECT_EQ(dialog->seen[0].pages, 2);
    EXPECT_EQ(dialog->seen[0].current.Width(), 300.0);
    EXPECT_EQ(dialog->seen[0].current.Height(), 200.0);
    EXPECT_EQ(dialog->seen[0].remembered.Width(), 300.0) << "nothing remembered yet: the map's size";
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(opened.empty());

    doc.Dialogs().AddDlgController(CKQImExportDlgController::kDialogID, nullptr);
    EXPECT_EQ(controller->DoExportMap2GraphicFile(), 1) << "no export dialog: nothing to ask, nothing written";
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PageExportCommandTest, AnAnsweredExportWritesWhatTheDialogChoseAndOpensIt)
{
    AddBox(page, {0.0, 0.0, 300.0, 200.0});
    // The zoom changes only while the dialog is up, so the export must read the record after the
    // answer. 300 by 200 at 50 percent is 150 by 100, and the margins make it 170 by 120.
    dialog->beforeAnswer = [](CKQImExportDlgData& data) { data.SetZoom(50, eValueStateKeep); };
    ASSERT_EQ(controller->DoExportMap2GraphicFile(), 0);
    std::unique_ptr<GYImage> image = Read(L"Command.PNG");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 170);
    EXPECT_EQ(image->GetHeight(), 120);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], std::make_pair((folder / "Command.PNG").wstring(), false));

    // The remembered size stays once set; the current one follows the map.
    AddBox(page, {0.0, 0.0, 600.0, 400.0});
    // Turned off for this run only; the count of opened paths must therefore stay at one.
    dialog->GetImExportData()->SetShowAfterExport(false, eValueStateKeep);
    ASSERT_EQ(controller->DoExportMap2GraphicFile(), 0);
    EXPECT_EQ(dialog->seen.back().current.Width(), 600.0);
    EXPECT_EQ(dialog->seen.back().remembered.Width(), 300.0);
    EXPECT_EQ(opened.size(), 1U) << "not asked to open";

    // Several pictures open their folder.
    dialog->GetImExportData()->SetShowAfterExport(true, eValueStateKeep);
    dialog->GetImExportData()->SetCurrentPageOnly(false, eValueStateKeep);
    NewColouredPage();
    ASSERT_EQ(controller->DoExportMap2GraphicFile(), 0);
    ASSERT_EQ(opened.size(), 2U);
    // True marks a folder: with two pages there is no single file to show.
    EXPECT_EQ(opened[1], std::make_pair((folder / "Command").wstring(), true));
    EXPECT_TRUE(fs::is_regular_file(folder / "Command" / "Command (2).PNG"));
}

TEST_F(PageExportCommandTest, TheSelectionIsOfferedOnlyWhenThePageHasOne)
{
    SolidBoxDrawing* small = AddBox(page, {0.0, 0.0, 100.0, 50.0});
    AddBox(page, {400.0, 300.0, 500.0, 400.0});
    dialog->GetImExportData()->SetObjects(0, eValueStateKeep);
    Select({});
    ASSERT_EQ(controller->DoExportMap2GraphicFile(), 0);
    EXPECT_FALSE(dialog->seen.back().selectionOffered);
    // The boxes reach from 0 to 500, and the margins make the written picture 520 wide.
    EXPECT_EQ(dialog->seen.back().current.Width(), 500.0) << "without a selection the page's size";
    std::unique_ptr<GYImage> whole = Read(L"Command.PNG");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetWidth(), 520) << "a selection choice left from before exports the page";

    Select({small});
    // Chosen again so that the second run starts from the selection whatever the first left in the
    // record.
    dialog->GetImExportData()->SetObjects(0, eValueStateKeep);
    ASSERT_EQ(controller->DoExportMap2GraphicFile(), 0);
    EXPECT_TRUE(dialog->seen.back().selectionOffered);
    EXPECT_EQ(dialog->seen.back().current.Width(), 100.0);
    std::unique_ptr<GYImage> part = Read(L"Command.PNG");
    ASSERT_NE(part, nullptr);
    // The small box alone, 100 by 50 plus 20 each way.
    EXPECT_EQ(part->GetWidth(), 120);
    EXPECT_EQ(part->GetHeight(), 70);
}

// Needs no page or folder, since the name is worked out from the base path, the extension and a
// number counted from 1. The first picture carries no number, so a single export keeps the plain
// name.
TEST(PageExportNames, TheNthPictureOfARunIsNumbered)
{
    Controller::SKQImageExportParams params;
    params.m_sBasePath = L"/tmp/x/Map";
    params.m_sExtension = L"PNG";
    EXPECT_EQ(Controller::ExportFileName(params, 1), L"/tmp/x/Map.PNG");
    EXPECT_EQ(Controller::ExportFileName(params, 2), L"/tmp/x/Map (2).PNG");
    EXPECT_EQ(Controller::ExportFileName(params, 12), L"/tmp/x/Map (12).PNG");
}

}  // namespace page_export_test
