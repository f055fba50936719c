// The page background behind the map and the page bar's thumbnail: the
// area a thumbnail shows and the colours it paints where.

#include "CGYBrush.h"
#include "CGYQuartzDraw.h"
#include "QKDContext.h"
#include "QKDDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IGYGraphics.h"
#include "PageDocumentFixture.h"
#include "SolidBoxDrawing.h"
#include "QKKernelProperty.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace page_background_test {

using page_views_test::PageDocument;
using page_views_test::SolidBoxDrawing;
using Controller = CKQVozuDevViewController;

// The defaulted comparison covers the three channels, so EXPECT_EQ can compare whole pixels. Alpha
// is left out and is read from the raw bytes where it matters.
struct Pixel {
    int red, green, blue;
    bool operator==(Pixel const&) const = default;
};

// Rows are found by the bitmap's own stride, as they may be longer than width times 4. The bytes
// lie in the order blue, green, red, alpha, so they are turned round here. The values are
// premultiplied and equal the painted colour only where the pixel is opaque. x and y must lie
// inside the bitmap.
Pixel At(GYBMContext const& bitmap, int x, int y)
{
    unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    return {p[2], p[1], p[0]};
}

// The three channels differ, so a mix-up of red and blue would show. The fixture's constructor
// sets the same numbers on the page; change both together.
Pixel const kPageColour{40, 160, 90};
Pixel const kBoxColour{200, 0, 0};

// Draws into a bitmap like its base but says it is printing, so the paper case can be checked
// pixel by pixel.
class PrintingDevice : public CGYQuartzDraw {
public:
    using CGYQuartzDraw::CGYQuartzDraw;
    bool IsPrinting() const override { return true; }
};

class PageBackgroundTest : public ::testing::Test {
protected:
    PageBackgroundTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        doc.Undo().BeginGroup(nullptr);
        // The first field is alpha. It is 0 here, yet the tests expect the page to be painted in
        // the solid colour.
        controller->Data()->m_backgroundColor.SetColorRGB(GY_ARGB{0, 40, 160, 90});
        doc.Undo().EndGroup();
    }
    // V is deduced from the argument and decides the type that is stored. Text must therefore be
    // passed as a std::wstring; a bare literal would arrive as a pointer.
    template <class V>
    void SetProperty(int id, V value)
    {
        doc.Edit([&] {
            doc.GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>()->SetPropertyValue(id, value);
        });
    }

    PageDocument doc;
    int page = -1;
    Controller* controller = nullptr;
};

TEST(ThumbnailArea, SmallMapsAreWidenedAboutTheirCentre)
{
    struct Case {
        TQKRect<double> map, shown;
    };
    // The minimum is 264 x 170, and each direction is treated on its own. In the first case the
    // width lacks 164, so 82 go on either side, and the height lacks 120, so 60 go above and
    // below. In the second the width of 300 is kept and the height of 40 gets 65 twice. An empty
    // map gives the minimum about its point, and an exact fit stays as it is.
    Case const cases[] = {
        {{0, 0, 100, 50}, {-82, -60, 182, 110}},
        {{-500, 20, -200, 60}, {-500, -45, -200, 125}},
        {{10, 10, 100, 400}, {-77, 10, 187, 400}},
        {{0, 0, 0, 0}, {-132, -85, 132, 85}},
        {{0, 0, 264, 170}, {0, 0, 264, 170}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Controller::ThumbnailArea(c.map), c.shown);
}

TEST_F(PageBackgroundTest, ThumbnailShowsTheMinimumAreaCentredOnASmallMap)
{
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    doc.Undo().BeginGroup(nullptr);
    auto* box = new SolidBoxDrawing(doc.Views().GetDrawKernel(page)->GetContext());
    drawManager->drAdd(box);
    box->SetSize(TQKSize<double>(100.0, 50.0));
    box->SetOrigin(TQKPoint<double>(300.0, -120.0));
    doc.Undo().EndGroup();
    TQKRect<double> const map = drawManager->GetAllDrawingsBoundRect(false);
    ASSERT_EQ(map, TQKRect<double>(300.0, -120.0, 400.0, -70.0));
    // Must be asked before GetThumbnail, which paints the new picture and clears the mark.
    EXPECT_TRUE(controller->IsThumbnailStale()) << "the box's batch asked for a new picture";
    GYBMContext const* thumbnail = controller->GetThumbnail();
    EXPECT_FALSE(controller->IsThumbnailStale());
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 132);
    EXPECT_EQ(thumbnail->GetHeight(), 85);

    // 264 x 170 map units into 112 x 65 pixels (less the margins): the
    // height decides the scale, and the map sits in the middle.
    double const scale = 65.0 / 170.0;
    // The scale is about 0.382, as 65 / 170 is less than 112 / 264. The box of 100 x 50 becomes
    // about 38 x 19 pixels, so the halves round to 19 and 10.
    int const halfWidth = static_cast<int>(std::round(map.Width() * scale / 2.0));
    int const halfHeight = static_cast<int>(std::round(map.Height() * scale / 2.0));
    EXPECT_EQ(At(*thumbnail, 66, 42), kBoxColour) << "the map, in the middle";
    for (int d : {-1, 1}) {
        SCOPED_TRACE(d);
        // Samples lie two pixels inside and outside the computed edge, here at 66 ± 17 and 66 ±
        // 21, so that rounding and blended edge pixels do not matter.
        EXPECT_EQ(At(*thumbnail, 66 + d * (halfWidth - 2), 42), kBoxColour);
        EXPECT_EQ(At(*thumbnail, 66 + d * (halfWidth + 2), 42), kPageColour) << "beside the map, the page";
        EXPECT_EQ(At(*thumbnail, 66, 42 + d * (halfHeight - 2)), kBoxColour);
        EXPECT_EQ(At(*thumbnail, 66, 42 + d * (halfHeight + 2)), kPageColour);
    }
    // Both points lie in the margin of 10 pixels, at opposite corners.
    EXPECT_EQ(At(*thumbnail, 1, 1), kPageColour) << "margins are painted";
    EXPECT_EQ(At(*thumbnail, 130, 83), kPageColour);
    // A thumbnail must leave the draw manager as it found it, or the page itself would lose its
    // background afterwards.
    EXPECT_EQ(drawManager->GetBackgroundListener(), controller) << "the page's own listener is back";
}

TEST_F(PageBackgroundTest, BackgroundFollowsThePageColourAndTheDocumentSettings)
{
    GYBMContext bitmap;
    ASSERT_TRUE(bitmap.Create(40, 30, GYPF_ARGB_PREMULTIPLIED));
    controller->FillContextBackground(&bitmap);
    EXPECT_EQ(At(bitmap, 0, 0), kPageColour);
    // The last pixel of a 40 x 30 bitmap, so the fill reaches the far corner.
    EXPECT_EQ(At(bitmap, 39, 29), kPageColour);
    GY_ARGB const colour = controller->GetBackgroundColor().GetConvertedARGB();
    EXPECT_EQ((Pixel{colour.red, colour.green, colour.blue}), kPageColour);

    // A background picture is stretched over the area, in place of the colour.
    // Another picture file is read afresh.
    std::filesystem::path const folder(::testing::TempDir());
    struct Picture {
        char const* name;
        GY_ARGB colour;
    };
    for (Picture const& p : {Picture{"page_background_blue.png", {0, 0, 0, 255}},
                             Picture{"page_background_red.png", {0, 255, 0, 0}}}) {
        SCOPED_TRACE(p.name);
        std::filesystem::path const file = folder / p.name;
        GYBMContext picture;
        ASSERT_TRUE(picture.Create(4, 4, GYPF_ARGB_PREMULTIPLIED));
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(&picture);
        GY_COLOR colour;
        colour.SetColorRGB(p.colour);
        graphics->BeginPath();
        graphics->AddRectangle(0.0, 0.0, 4.0, 4.0);
        graphics->EndPath(true);
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, colour, colour));
        // The graphics goes before the bitmap is saved, so nothing is still drawing into it.
        graphics.reset();
        ASSERT_TRUE(picture.SaveToFile(file.wstring().c_str(), GYGFT_UNKNOWN, 1.0));
        SetProperty(306, 0);
        SetProperty(307, file.wstring());
        GYBMContext pictured;
        ASSERT_TRUE(pictured.Create(40, 30, GYPF_ARGB_PREMULTIPLIED));
        controller->FillContextBackground(&pictured);
        // The picture is 4 x 4 pixels, so a copy in its own size at the origin would not reach
        // this point.
        EXPECT_EQ(At(pictured, 35, 25), (Pixel{p.colour.red, p.colour.green, p.colour.blue}));
        std::filesystem::remove(file);
    }

    // A background picture that cannot be loaded paints nothing at all.
    SetProperty(306, 3);
    SetProperty(307, std::wstring(L"/nonexistent/background.png"));
    GYBMContext other;
    ASSERT_TRUE(other.Create(40, 30, GYPF_ARGB_PREMULTIPLIED));
    controller->FillContextBackground(&other);
    // Byte 3 is the alpha of the first pixel. It is read directly because At drops alpha, and 0
    // shows that the page colour did not step in for the picture.
    EXPECT_EQ(other.GetImagePixels()[3], 0) << "still transparent";
}

TEST_F(PageBackgroundTest, PaperShowsTheBackgroundOnlyWhenTheDocumentSaysSo)
{
    struct Case {
        bool printing, printBackground, painted;
    };
    // Property 309 counts on paper alone: the last case has it off and the screen is painted all
    // the same.
    Case const cases[] = {
        {true, false, false},
        {true, true, true},
        {false, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.printing << c.printBackground);
        SetProperty(309, c.printBackground);
        GYBMContext bitmap;
        ASSERT_TRUE(bitmap.Create(20, 20, GYPF_ARGB_PREMULTIPLIED));
        std::unique_ptr<CGYQuartzDraw> device =
            c.printing ? std::make_unique<PrintingDevice>(&bitmap) : std::make_unique<CGYQuartzDraw>(&bitmap);
        TQKRect<double> area(0.0, 0.0, 20.0, 20.0);
        controller->OnDKDrawBackground(device.get(), area, area);
        // The device is released before the pixels are read, so its drawing is finished by then.
        device.reset();
        if (c.painted)
            EXPECT_EQ(At(bitmap, 10, 10), kPageColour);
        else
            EXPECT_EQ(bitmap.GetImagePixels()[10 * bitmap.GetBytesPerRow() + 10 * 4 + 3], 0) << "white paper";
    }
}

}  // namespace page_background_test
