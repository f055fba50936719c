#include <gtest/gtest.h>

#include <numbers>

#include "../graphics/BitmapTestSupport.h"
#include "IGYGraphics.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "ShapeTestSupport.h"

using namespace shapetest;
using bitmap_test::Rgba;
using bitmap_test::StoredAt;

namespace {

class ShapePaintTest : public ShapeDrawingFixture {
protected:
    ShapePaintTest()
    {
        // Opaque red lines of width 2, an opaque blue solid fill.
        CQKDShapeFormatData format = manager->GetLastShapeFormat();
        format.SetColor(0xFF0000FF);
        format.SetFGColor(0xFFFF0000);
        format.SetBGColor(0xFFFF0000);
        format.SetPattern(1);
        format.SetLineStyle(1);
        format.SetLineWeight(2);
        manager->SetLastShapeFormat(format);
    }
    // The drawing painted at its origin into a white (or clear) 200 x 200.
    static std::unique_ptr<GYBMContext> Paint(CQKDShapeDrawing* drawing, bool clear = false)
    {
        std::unique_ptr<GYBMContext> bitmap = bitmap_test::NewBitmap(200, 200);
        bitmap_test::Paint(*bitmap, 0, 0, 200, 200, clear ? bitmap_test::kTransparent : bitmap_test::kWhite);
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        graphics->PushTransform();
        graphics->Translate(drawing->GetOrigin().x, drawing->GetOrigin().y);
        drawing->DrawSelf(graphics.get());
        graphics->PopTransform();
        graphics.reset();
        return bitmap;
    }
    void SetVariant(CQKDShapeDrawing* drawing, EQKDStyleAttribID id, double value)
    {
        Step([&] {
            auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(drawing->GetStyle(false)->GetAttribIn(id, true, true));
            attrib->SetValue(value);
        });
    }
    void SetShadowColour(CQKDShapeDrawing* drawing)
    {
        Step([&] {
            GY_COLOR green;
            green = static_cast<QKULong>(0xFF00FF00);
            for (EQKDStyleAttribID id : {kQKDAttrShadowForeColor, kQKDAttrShadowBackColor})
                dynamic_cast<CQKDStyleAttribColor*>(drawing->GetStyle(false)->GetAttribIn(id, true, true))->SetValue(green);
            dynamic_cast<CQKDStyleAttribVariant*>(drawing->GetStyle(false)->GetAttribIn(kQKDAttrShadowPattern, true, true))
                ->SetValue(1);
        });
    }
    static bool IsRed(Rgba c) { return c.red > 180 && c.green < 80 && c.blue < 80; }
    static bool IsBlue(Rgba c) { return c.blue > 180 && c.red < 80 && c.green < 80; }
    static bool IsGreen(Rgba c) { return c.green > 180 && c.red < 80 && c.blue < 80; }
    static bool IsWhite(Rgba c) { return c.red > 240 && c.green > 240 && c.blue > 240; }
    static int CountRed(GYBMContext const& bitmap, int left, int top, int right, int bottom)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += IsRed(StoredAt(bitmap, x, y));
        return count;
    }
};

TEST_F(ShapePaintTest, AClosedRectangleIsFilledAndStroked)
{
    CQKDShapeDrawing* box = RectangleTool({40, 40}, {140, 100});
    auto bitmap = Paint(box);
    EXPECT_TRUE(IsBlue(StoredAt(*bitmap, 90, 70))) << StoredAt(*bitmap, 90, 70);
    EXPECT_TRUE(IsRed(StoredAt(*bitmap, 40, 70))) << StoredAt(*bitmap, 40, 70);
    EXPECT_TRUE(IsRed(StoredAt(*bitmap, 90, 99))) << StoredAt(*bitmap, 90, 99);
    EXPECT_TRUE(IsWhite(StoredAt(*bitmap, 30, 70)));
    EXPECT_TRUE(IsWhite(StoredAt(*bitmap, 150, 70)));
}

TEST_F(ShapePaintTest, AnOpenLineCarriesArrowsAtBothEnds)
{
    CQKDShapeFormatData format = manager->GetLastShapeFormat();
    format.SetArrowBegin(1);
    format.SetArrowEnd(1);
    manager->SetLastShapeFormat(format);
    CQKDShapeDrawing* line = LineTool({30, 100}, {170, 100});
    auto bitmap = Paint(line);
    // A head is wider than the line: red above and below the line's band
    // near each end, none beside the middle.
    int const begin = CountRed(*bitmap, 25, 90, 50, 98) + CountRed(*bitmap, 25, 103, 50, 110);
    int const end = CountRed(*bitmap, 150, 90, 175, 98) + CountRed(*bitmap, 150, 103, 175, 110);
    int const middle = CountRed(*bitmap, 85, 90, 110, 98) + CountRed(*bitmap, 85, 103, 110, 110);
    EXPECT_GT(begin, 10);
    EXPECT_GT(end, 10);
    EXPECT_EQ(middle, 0);
    // Without arrows, nothing beside the line at its ends.
    format.SetArrowBegin(0);
    format.SetArrowEnd(0);
    manager->SetLastShapeFormat(format);
    auto plain = Paint(LineTool({30, 100}, {170, 100}));
    EXPECT_EQ(CountRed(*plain, 25, 90, 50, 98), 0);
}

// The shadow is the figures once more, shifted by its size along
// 0.785398163375 − (angles + attribute 12): down-right, then up-right.
TEST_F(ShapePaintTest, TheShadowFollowsTheDirectionAndSize)
{
    CQKDShapeDrawing* box = RectangleTool({50, 50}, {150, 150});
    SetShadowColour(box);
    SetVariant(box, kQKDAttrShadowAngle, 0.0);
    SetVariant(box, kQKDAttrShadowSize, 0.5);
    auto none = Paint(box);
    EXPECT_TRUE(IsWhite(StoredAt(*none, 152, 100)));  // read as an integer: 0

    SetVariant(box, kQKDAttrShadowSize, 3);
    auto downRight = Paint(box);
    EXPECT_TRUE(IsGreen(StoredAt(*downRight, 151, 100))) << StoredAt(*downRight, 151, 100);
    EXPECT_TRUE(IsGreen(StoredAt(*downRight, 100, 151))) << StoredAt(*downRight, 100, 151);
    EXPECT_TRUE(IsWhite(StoredAt(*downRight, 47, 100)));
    EXPECT_TRUE(IsWhite(StoredAt(*downRight, 100, 47))) << StoredAt(*downRight, 100, 47);

    SetVariant(box, kQKDAttrShadowAngle, std::numbers::pi / 2);
    auto upRight = Paint(box);
    EXPECT_TRUE(IsGreen(StoredAt(*upRight, 151, 49))) << StoredAt(*upRight, 151, 49);
    EXPECT_TRUE(IsWhite(StoredAt(*upRight, 100, 152))) << StoredAt(*upRight, 100, 152);
}

TEST_F(ShapePaintTest, InPlaceEditingPaintsAtHalfAlpha)
{
    CQKDShapeDrawing* box = RectangleTool({40, 40}, {140, 140});
    box->SetWYSIWYGMode(true);
    auto bitmap = Paint(box, true);
    Rgba const fill = StoredAt(*bitmap, 90, 90);
    EXPECT_NEAR(fill.alpha, 128, 2);
    EXPECT_GT(fill.blue, 100);
    Rgba const edge = StoredAt(*bitmap, 40, 90);
    EXPECT_GT(edge.alpha, 100);
    EXPECT_LT(edge.alpha, 250);
    box->SetWYSIWYGMode(false);
    EXPECT_EQ(StoredAt(*Paint(box, true), 90, 90).alpha, 255);
}

}  // namespace
