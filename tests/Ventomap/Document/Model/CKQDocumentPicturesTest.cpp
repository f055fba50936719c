// The document's page pictures: the image-map pages' picture and
// thumbnail files, and every page's pictures for other programs in page
// order.

#include "DocumentModelFixture.h"

#include <array>

#include "CKQViewManager.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CKQVozuDevViewControllerProp.h"
#include "GYImage.h"

namespace document_model_test {

class CKQDocumentPicturesTest : public DocumentModelTest {
protected:
    // Setting the colour inside an undo group is an ordinary change of the document, so a test
    // that checks the modified flag has to clear it after calling this.
    static void Colour(CKQDocument& document, int page, unsigned char red, unsigned char green, unsigned char blue)
    {
        document.GetStateUndoManager()->BeginGroup(nullptr);
        document.GetPageController(document.GetPage(page))->Data()->m_backgroundColor.SetColorRGB(
            GY_ARGB{0, red, green, blue});
        document.GetStateUndoManager()->EndGroup();
    }
    // The surface is flushed first because cairo may still hold drawing back from the pixel
    // memory. A pixel takes 4 bytes stored blue, green, red, so with rows of 1280 bytes the pixel
    // (3, 3) starts at 3 * 1280 + 12 = 3852, and the bytes are handed back in reverse as red,
    // green, blue.
    static std::array<int, 3> Pixel(GYBMContext const& bitmap, int x, int y)
    {
        cairo_surface_flush(bitmap.GetSurface());
        unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
        return {p[2], p[1], p[0]};
    }
};

TEST_F(CKQDocumentPicturesTest, EveryPageGivesItsPicturesInPageOrder)
{
    auto document = NewMap();
    document->AddPage({0.0, 0.0});
    Colour(*document, 0, 200, 10, 10);
    Colour(*document, 1, 10, 10, 200);
    // Colouring changed the document; the flag is cleared so that the check at the end sees only
    // what the export does.
    document->SetModified(false);

    DocumentModelProgress progress;
    progress.m_pos = 0;
    document->SetProgressDialog(&progress);
    // Two sub-steps, one for each page, share the range, so each is worth 50 and the position ends
    // at 100.
    document->BeginSubRangeProgress(2);
    std::vector<std::unique_ptr<GYBMContext>> pictures;
    ASSERT_TRUE(document->GetPagesContextForExport({0.0, 0.0, 320.0, 240.0}, pictures, -1.0, true));
    EXPECT_EQ(progress.m_pos, 100) << "a sub-step a page";
    // The dialog is a local declared after the document and so destroyed before it; the document
    // must let go of it. The second walk below also runs without progress.
    document->SetProgressDialog(nullptr);
    ASSERT_EQ(pictures.size(), 2U) << "central topics alone: one picture a page";
    EXPECT_EQ(pictures[0]->GetWidth(), 320);
    EXPECT_EQ(pictures[0]->GetHeight(), 240);
    // The point (3, 3) lies near the corner, clear of the central topic, and shows the page's
    // background. Each page has its own colour, so pictures in the wrong order fail.
    EXPECT_EQ(Pixel(*pictures[0], 3, 3), (std::array<int, 3>{200, 10, 10}));
    EXPECT_EQ(Pixel(*pictures[1], 3, 3), (std::array<int, 3>{10, 10, 200}));

    int handed = 0;
    // The consumer returns whether to go on. On the first picture handed becomes 1, 1 < 1 is
    // false, and the walk ends with false before the second page is handed over.
    EXPECT_FALSE(document->ForEachPageContextForExport({0.0, 0.0, 320.0, 240.0}, -1.0, true,
                                                       [&](std::unique_ptr<GYBMContext>) { return ++handed < 1; }));
    EXPECT_EQ(handed, 1) << "the consumer stops the walk";
    EXPECT_FALSE(document->IsModified()) << "pictures change nothing";
}

TEST_F(CKQDocumentPicturesTest, PictureAndThumbnailFilesAreWrittenBesideEachOther)
{
    auto document = NewMap();
    std::wstring const base = WidePath(File("Map (1)"));
    std::vector<IQKDDrawing*> drawn;
    ASSERT_EQ(document->ExportGraphicContent(base, true, 100, document->GetPage(0), drawn), 1);
    EXPECT_FALSE(drawn.empty()) << "the central topic at least";

    std::unique_ptr<GYImage> picture = GYImage::FromFile((base + L".png").c_str());
    ASSERT_NE(picture, nullptr);
    CKQVozuDevDrawManager* drawManager = document->GetPageController(document->GetPage(0))->GetVozuDevDrawManager();
    // The expected size comes from the page's drawings at the same zoom of 100, and the casts cut
    // it down to whole pixels.
    TQKRect<double> const size = CKQPagePictures::ZoomedPictureSize(drawManager->GetAllDrawingsBoundRect(false), 100);
    EXPECT_EQ(picture->GetWidth(), static_cast<int>(size.Width()));
    EXPECT_EQ(picture->GetHeight(), static_cast<int>(size.Height()));

    // The thumbnail's name drops the parentheses, so "Map (1)" gives "Map 1-thumb.png", while the
    // picture keeps the name as given.
    std::unique_ptr<GYImage> thumbnail = GYImage::FromFile(WidePath(File("Map 1-thumb.png")).c_str());
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 127);
    EXPECT_EQ(thumbnail->GetHeight(), 88);

    drawn.clear();
    EXPECT_EQ(document->ExportGraphicContent(WidePath(File("Alone")), false, 50, document->GetPage(0), drawn), 1);
    EXPECT_TRUE(fs::exists(File("Alone.png")));
    EXPECT_FALSE(fs::exists(File("Alone-thumb.png"))) << "no thumbnail asked for";
}

TEST_F(CKQDocumentPicturesTest, PicturesThatCannotBeWrittenFail)
{
    auto document = NewMap();
    std::vector<IQKDDrawing*> drawn;
    // The folder "missing" does not exist, and the export fails instead of creating it.
    EXPECT_EQ(document->ExportGraphicContent(WidePath(File("missing/Map")), false, 100, document->GetPage(0), drawn),
              0);
    EXPECT_EQ(document->ExportGraphicContent(WidePath(File("Map")), false, 100, nullptr, drawn), 0) << "no page";
    EXPECT_EQ(document->ExportGraphicContent(WidePath(File("Map")), false, 0, document->GetPage(0), drawn), 0)
        << "no zoom";

    // A folder already holds the thumbnail's name, so no file can be written there. The picture is
    // written first, which is why it exists although the call gives 0.
    fs::create_directories(File("Shut-thumb.png"));  // the thumbnail cannot be made
    EXPECT_EQ(document->ExportGraphicContent(WidePath(File("Shut")), true, 100, document->GetPage(0), drawn), 0);
    EXPECT_TRUE(fs::is_regular_file(File("Shut.png"))) << "the picture written before stays";

    std::vector<std::unique_ptr<GYBMContext>> pictures;
    // A cairo image surface cannot be wider than 32767 pixels, so 40000 gives no bitmap. The call
    // must then leave the list empty.
    EXPECT_FALSE(document->GetPagesContextForExport({0.0, 0.0, 40000.0, 10.0}, pictures, -1.0, true));
    EXPECT_TRUE(pictures.empty());
}

}  // namespace document_model_test
