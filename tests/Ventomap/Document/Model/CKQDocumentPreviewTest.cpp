// The preview a saved map carries (property 297 at 1) holds its first
// page: a topic's fill colour shows at the topic's place. It is drawn once
// for saves and autosaves in a row with nothing changed, and anew after a
// change.

#include "DocumentModelFixture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <cairo.h>

#include "CKQViewManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKDocInfoPictureItem.h"
#include "CQKSerializeDocInfo.h"
#include "CVJImageList.h"
#include "GYImage.h"
#include "KQColorConversion.h"
#include "KQThumbnailer.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"

namespace document_model_test {

namespace {

using Colour = std::array<int, 3>;

GY_COLOR Rgb(Colour const& c)
{
    static constexpr unsigned char kOpaque = 0xFF;
    return COLORREF_To_ARGB(static_cast<QKULong>(c[0] | c[1] << 8 | c[2] << 16), &kOpaque);
}

class DocumentPreviewTest : public MeasuredDocumentTest {
protected:
    void SetUp() override
    {
        MeasuredDocumentTest::SetUp();
        document = NewMap();
        IKQBranchPos* central = KQBranchManagerOf(document->GetKernel())->FindMainIdea(document->GetPage(0));
        ASSERT_NE(central, nullptr);
        topic = dynamic_cast<CKQTopicDrawing*>(Controller()->GetTopicDrawing(central));
        ASSERT_NE(topic, nullptr);
        centralPos = central;
    }

    CKQVozuDevViewController* Controller() const { return document->GetViewManager()->GetController(-1); }

    // Both ends of the topic's fill in one colour.
    void Fill(Colour const& colour)
    {
        Edit(*document, [&] {
            for (EQKDStyleAttribID id : {kQKDAttrFillForeColor, kQKDAttrFillBackColor}) {
                if (auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(
                        topic->GetCustomStyle()->AddAttribIn(id, &class_CQKDStyleAttribColor)))
                    attrib->SetValue(Rgb(colour));
                Controller()->MapBranchPosOwnStyleAttrib(centralPos, id);
            }
        });
    }

    // The preview the saved file carries, read back; the test stops at none.
    std::unique_ptr<CKQDocument> SaveAndRead(GYBMContext const*& preview)
    {
        fs::path const path = File("preview.wqzv");
        EXPECT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
        auto loaded = std::make_unique<CKQDocument>();
        loaded->Initialize();
        int newer = 0;
        EXPECT_EQ(loaded->DoLoadDocument(WidePath(path), newer), 1);
        auto const* entry = dynamic_cast<CQKDocInfoPictureItem const*>(loaded->GetDocInfo().GetItem(L"PreviewImage"));
        preview = entry != nullptr ? entry->GetContext() : nullptr;
        return loaded;
    }

    // Where a point of the page lands in the preview: the page's drawings
    // fitted into 640 x 480 with margins of 50, centred.
    std::array<int, 2> InPreview(double x, double y) const
    {
        CKQVozuDevDrawManager* manager = document->GetViewManager()->GetDrawKernel(-1)->GetVozuDevDrawManager();
        TQKRect<double> const all = manager->GetAllDrawingsBoundRect(false);
        double const width = CKQViewManager::kPreviewWidth - 100.0;
        double const height = CKQViewManager::kPreviewHeight - 100.0;
        double const s = std::min(width / all.Width(), height / all.Height());
        double const dx = (width - s * all.Width()) / 2 + 50 - s * all.left;
        double const dy = (height - s * all.Height()) / 2 + 50 - s * all.top;
        return {static_cast<int>(std::lround(s * x + dx)), static_cast<int>(std::lround(s * y + dy))};
    }

    // Inside the topic's fill, clear of its border and of its centred name.
    std::array<int, 2> FillPoint() const
    {
        TQKRect<double> const bound = topic->GetBoundRect();
        return InPreview(bound.left + 0.1 * bound.Width(), bound.top + 0.5 * bound.Height());
    }

    static Colour PixelAt(GYBMContext const& picture, std::array<int, 2> const& at)
    {
        unsigned char const* p = picture.GetImagePixels() + at[1] * picture.GetBytesPerRow() + at[0] * 4;
        // Premultiplied ARGB32 in native order: B, G, R, A.
        return {p[2], p[1], p[0]};
    }

    std::unique_ptr<CKQDocument> document;
    CKQTopicDrawing* topic = nullptr;
    IKQBranchPos* centralPos = nullptr;
};

void ExpectColour(Colour const& seen, Colour const& expected)
{
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], expected[c], 2) << c;
}

}  // namespace

TEST_F(DocumentPreviewTest, TheSavedPreviewShowsTheTopicsFillAtItsPlace)
{
    Colour const salmon{250, 128, 114};
    Colour const sea{0, 105, 148};
    Fill(salmon);
    GYBMContext const* preview = nullptr;
    auto first = SaveAndRead(preview);
    ASSERT_NE(preview, nullptr);
    ExpectColour(PixelAt(*preview, FillPoint()), salmon);
    // Outside the topic: the page's background.
    ExpectColour(PixelAt(*preview, {320, 20}), {255, 255, 255});

    // A change after the save gives the next save a new preview.
    Fill(sea);
    auto second = SaveAndRead(preview);
    ASSERT_NE(preview, nullptr);
    ExpectColour(PixelAt(*preview, FillPoint()), sea);
}

TEST_F(DocumentPreviewTest, SavesInARowStoreOnePreviewAndAChangeDrawsItAgain)
{
    fs::path const path = File("kept.wqzv");
    CKQViewManager* views = document->GetViewManager();
    // A mark in a corner of the kept picture shows whether it is drawn again.
    auto const mark = [&] {
        GYBMContext* kept = views->GetPrivewImage();
        ASSERT_NE(kept, nullptr);
        cairo_surface_flush(kept->GetSurface());
        std::fill_n(kept->GetImagePixels(), 4, 0x7F);
        cairo_surface_mark_dirty(kept->GetSurface());
    };
    auto const marked = [&] { return PixelAt(*views->GetPrivewImage(), {0, 0}) == Colour{0x7F, 0x7F, 0x7F}; };

    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    mark();
    // An autosave, then two saves: the picture drawn for the first save.
    document->Autosave();
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    EXPECT_TRUE(marked());

    // A picture list changed (the lists are no undo objects; pages draw
    // their pictures by ID) draws it again.
    auto* picture = new GYBMContext;
    ASSERT_TRUE(picture->Create(8, 8, GYPF_ARGB_PREMULTIPLIED));
    ASSERT_NE(document->GetBackgroundPictures()->AddNewImage(picture), CVJImageList::kNoID);
    EXPECT_FALSE(marked());

    // So does any change of the page, undone or not.
    mark();
    Colour const sea{0, 105, 148};
    Fill(sea);
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    EXPECT_FALSE(marked());
    ExpectColour(PixelAt(*views->GetPrivewImage(), FillPoint()), sea);
    ASSERT_TRUE(document->GetStateUndoManager()->OnUndo());
    EXPECT_NE(PixelAt(*views->GetPrivewImage(), FillPoint()), sea);
}

}  // namespace document_model_test

namespace document_model_test {

// The file manager's thumbnail of a map the program saved is its stored
// preview, scaled to fit and in proportion.
TEST_F(DocumentModelTest, TheThumbnailOfASavedMapIsItsPreviewScaled)
{
    auto document = NewMap();
    Rename(*document, L"Harvest");
    std::string const bytes = SaveToFile(*document, "Harvest.wqzv", WidePath(File("Harvest.wqzv")));
    ASSERT_FALSE(bytes.empty());
    GYBMContext const* preview = document->GetViewManager()->GetPrivewImage();
    ASSERT_NE(preview, nullptr);
    std::unique_ptr<GYBMContext> const read = KQThumbnailer::ReadPreview(File("Harvest.wqzv").string());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetWidth(), preview->GetWidth());
    EXPECT_EQ(read->GetHeight(), preview->GetHeight());

    fs::path const output = File("thumb.png");
    std::string const input = "file://" + File("Harvest.wqzv").string();
    char const* argv[] = {"ventomap-thumbnailer", "-s", "256", input.c_str(), output.c_str()};
    ASSERT_EQ(KQThumbnailer::Run(5, argv), 0);
    std::unique_ptr<GYImage> const thumbnail = GYImage::FromFile(WidePath(output).c_str());
    ASSERT_NE(thumbnail, nullptr);
    double const scale = std::min({1.0, 256.0 / preview->GetWidth(), 256.0 / preview->GetHeight()});
    EXPECT_EQ(thumbnail->GetWidth(), static_cast<int>(std::round(preview->GetWidth() * scale)));
    EXPECT_EQ(thumbnail->GetHeight(), static_cast<int>(std::round(preview->GetHeight() * scale)));

    // Where the preview is one colour, the thumbnail shows it.
    std::unique_ptr<GYBMContext> const fitted = KQThumbnailer::Fit(*read, 256);
    ASSERT_NE(fitted, nullptr);
    cairo_surface_flush(fitted->GetSurface());
    cairo_surface_flush(read->GetSurface());
    unsigned char const* corner = read->GetImagePixels() + read->GetBytesPerRow() + 4;
    unsigned char const* scaled = fitted->GetImagePixels() + fitted->GetBytesPerRow() + 4;
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(scaled[channel], corner[channel], 8) << channel;
}

}  // namespace document_model_test
