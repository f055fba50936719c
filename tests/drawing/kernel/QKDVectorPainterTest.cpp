/*
 * Draws recorded vector pictures onto a white 200 by 200 bitmap and checks single pixels of the
 * result. The helpers record shapes into a picture and replay it through the painter; the tests
 * then read pixels chosen so that a wrong place, order or colour gives another value. The first
 * test sends its scene through a save and a load before drawing, the others draw straight from the
 * recording. Picture coordinates fall on the bitmap pixels one to one, so the recorded numbers
 * compare directly with the checked ones.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "GYBoxTextFlags.h"
#include "IGYGraphics.h"
#include "QKDVectorPainter.h"
#include "QKDVectorStyleDefaults.h"
#include "VectorTestSupport.h"

namespace {

using bitmap_test::Rgba;
using bitmap_test::StoredAt;

GY_COLOR PainterColour(QKULong colorref)
{
    GY_COLOR colour;
    colour = colorref;
    return colour;
}

// Red sits in the low byte and blue in the third, so 0xFF0000FF is red and 0xFFFF0000 is blue; the
// top byte is 0xFF in these three.
GY_COLOR const kPainterRed = PainterColour(0xFF0000FFu);
GY_COLOR const kPainterBlue = PainterColour(0xFFFF0000u);
GY_COLOR const kPainterGreen = PainterColour(0xFF00FF00u);

// Goes back to the first corner with a fourth line, so the outline has its left side even if
// nothing closes it. The geometry is left open: the caller decides on fill and stroke with
// EndGeometry.
void RecordRect(CQKDVectorFormat& picture, double left, double top, double right, double bottom)
{
    picture.MoveTo(left, top);
    picture.LineTo(right, top);
    picture.LineTo(right, bottom);
    picture.LineTo(left, bottom);
    picture.LineTo(left, top);
}

// A raster, a stroked and filled square with a shadow, a square filled
// with brush pattern 50 and a text, recorded with a store.
void RecordScene(CQKDVectorFormat& picture)
{
    picture.StartRecording();

    picture.StartObject();
    VF_RASTER raster;
    raster.m_target = TQKRect<double>(0, 0, 30, 30);
    raster.m_width = 10;
    raster.m_height = 10;
    // Without this the raster would keep its own 10 by 10 size, and the pixel checked at (15, 15)
    // would stay white.
    raster.m_stretched = true;
    raster.SetBMContext(vectortest::SolidBitmap(10, 10, bitmap_test::kBlue));
    picture.AddRaster(raster);
    picture.EndObject();

    picture.StartObject();
    picture.SetPenColor(kPainterBlue);
    picture.SetPenWidth(4);
    picture.SetBrushPattern(1);
    picture.SetBrushFgndColor(kPainterRed);
    VF_SHADOW shadow;
    shadow.m_brush.m_foreground = kPainterGreen;
    shadow.m_brush.m_background = kPainterGreen;
    shadow.m_angle = std::numbers::pi / 4;
    shadow.m_distance = 10;
    picture.AddShadow(shadow);
    RecordRect(picture, 50, 50, 100, 100);
    picture.EndGeometry(true, true);

    picture.StartObject();
    picture.SetBrushPattern(50);
    picture.SetBrushFgndColor(kPainterRed);
    picture.SetBrushBgndColor(kPainterBlue);
    picture.AddShadow(VF_SHADOW());
    RecordRect(picture, 120, 120, 180, 180);
    // Filled but not stroked, so that pixels two units from the edge show the gradient and not the
    // pen.
    picture.EndGeometry(true, false);

    picture.StartObject();
    VF_FONT font;
    font.m_faceName = L"DejaVu Sans";
    font.m_size = 20;
    picture.AddFont(font);
    picture.SetTextFgndColor(kPainterRed);
    VF_TEXT text;
    text.m_leftTop = TQKPoint<double>(10, 150);
    text.m_text = L"MMMM";
    picture.AddText(text);
    picture.EndObject();

    picture.EndRecording();
}

// The white ground lets a test tell an untouched pixel from a drawn one. The inner block destroys
// the graphics before the bitmap is returned, so no graphics refers to the bitmap while a test
// reads it.
std::unique_ptr<GYBMContext> DrawPicture(CQKDVectorFormat const& picture)
{
    std::unique_ptr<GYBMContext> bitmap = bitmap_test::NewBitmap(200, 200);
    bitmap_test::Paint(*bitmap, 0, 0, 200, 200, bitmap_test::kWhite);
    {
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        CQKDVectorStyleDefaults const defaults{};
        CQKDVectorPainter(picture, defaults).Draw(*graphics);
    }
    return bitmap;
}

// The right and bottom limits are excluded. The thresholds accept mostly covered edge pixels: 70%
// red over white gives about (255, 76, 76) and counts, while half coverage gives (255, 128, 128)
// and does not.
int CountRedPixels(GYBMContext const& bitmap, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            Rgba const c = StoredAt(bitmap, x, y);
            count += c.red > 150 && c.green < 100 && c.blue < 100;
        }
    }
    return count;
}

TEST(VectorPainter, ASavedAndReloadedSceneDrawsItsObjects)
{
    CQKDVFMemoryRasterImages store;
    CQKDVectorFormat recorded(1.0, true);
    recorded.setRasterImagesManager(&store);
    RecordScene(recorded);
    // The store prepares its images before the picture is written. One raster was recorded, so one
    // ID is reported as being saved.
    store.BeforeSerialize(nullptr);
    vectortest::Bytes const bytes = vectortest::SavePicture(recorded);
    std::set<int> saving;
    store.GetSavingImageIDs(saving);
    EXPECT_EQ(saving.size(), 1u);

    CQKDVectorFormat picture(1.0, true);
    // Both pictures share one store, which is how the loaded raster finds its image again.
    picture.setRasterImagesManager(&store);
    ASSERT_TRUE(vectortest::LoadPicture(picture, bytes));
    std::unique_ptr<GYBMContext> bitmap = DrawPicture(picture);

    // The raster, looked up by its ID, stretched into its target.
    EXPECT_EQ(StoredAt(*bitmap, 15, 15), bitmap_test::kBlue);
    EXPECT_EQ(StoredAt(*bitmap, 35, 15), bitmap_test::kWhite);
    // Fill under stroke.
    EXPECT_EQ(StoredAt(*bitmap, 75, 75), bitmap_test::kRed);
    // The pen is 4 wide and centred on x = 50, so it covers 48 to 52 and overlaps the fill. Red
    // here would mean the fill was drawn last.
    EXPECT_EQ(StoredAt(*bitmap, 50, 75), bitmap_test::kBlue);
    // The shadow at π/4 lies 10 to the right, nowhere below.
    Rgba const green{0, 255, 0, 255};
    // Moved by 10, the shadow of the 50 to 100 square ends at x = 110, and the pen covers up to
    // 102. Pixel 106 is therefore shadow alone.
    EXPECT_EQ(StoredAt(*bitmap, 106, 75), green);
    EXPECT_EQ(StoredAt(*bitmap, 75, 106), bitmap_test::kWhite);
    // Pattern 50 is the left-to-right gradient 39 across the path.
    Rgba const left = StoredAt(*bitmap, 122, 150);
    Rgba const right = StoredAt(*bitmap, 178, 150);
    EXPECT_GT(left.red, left.blue);
    EXPECT_GT(right.blue, right.red);
    // The text in its own colour.
    EXPECT_GT(CountRedPixels(*bitmap, 10, 150, 110, 180), 50);
}

TEST(VectorPainter, RastersDrawAtTheirOwnSizeUnlessStretched)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    VF_RASTER raster;
    raster.m_target = TQKRect<double>(20, 20, 180, 180);
    raster.m_width = 40;
    // Drawn from the corner (20, 20) the raster ends at 60, so 50 is inside and 70 outside
    // although the target reaches 180. The bitmap has only 10 pixels a side, so a hit at 50 also
    // shows that this size counts and not the bitmap's.
    raster.m_height = 40;
    raster.SetBMContext(vectortest::SolidBitmap(10, 10, bitmap_test::kBlue));
    picture.AddRaster(raster);
    picture.EndRecording();
    std::unique_ptr<GYBMContext> bitmap = DrawPicture(picture);
    EXPECT_EQ(StoredAt(*bitmap, 50, 50), bitmap_test::kBlue);
    EXPECT_EQ(StoredAt(*bitmap, 70, 70), bitmap_test::kWhite);
}

// A quarter turn in radians turns the raster about its target's corner.
TEST(VectorPainter, RasterAnglesAreRadians)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    VF_RASTER raster;
    raster.m_target = TQKRect<double>(100, 100, 160, 120);
    raster.m_stretched = true;
    // The 60 by 20 target turns about (100, 100) and lands on x 80 to 100, y 100 to 160. Taken as
    // degrees, the angle would hardly move it and (130, 110) would be blue.
    raster.m_angle = std::numbers::pi / 2;
    raster.SetBMContext(vectortest::SolidBitmap(6, 2, bitmap_test::kBlue));
    picture.AddRaster(raster);
    picture.EndRecording();
    std::unique_ptr<GYBMContext> bitmap = DrawPicture(picture);
    // Down and to the left of the corner, not to its right.
    EXPECT_EQ(StoredAt(*bitmap, 90, 150), bitmap_test::kBlue);
    EXPECT_EQ(StoredAt(*bitmap, 130, 110), bitmap_test::kWhite);
}

TEST(VectorPainter, ObjectsWithoutAttributesUseTheStyle)
{
    CQKDVectorFormat picture(1.0, true);
    picture.StartRecording();
    RecordRect(picture, 20, 20, 80, 80);
    // Stroked without a fill, so the middle of the square must stay white while its edge takes the
    // dark pen of the style.
    picture.EndGeometry(false, true);
    picture.EndRecording();
    std::unique_ptr<GYBMContext> bitmap = DrawPicture(picture);
    Rgba const edge = StoredAt(*bitmap, 50, 20);
    EXPECT_LT(edge.red, 128);
    EXPECT_EQ(StoredAt(*bitmap, 50, 50), bitmap_test::kWhite);

    // An empty picture draws nothing.
    CQKDVectorFormat empty(1.0, true);
    std::unique_ptr<GYBMContext> blank = DrawPicture(empty);
    EXPECT_EQ(StoredAt(*blank, 50, 20), bitmap_test::kWhite);
}

}  // namespace
