#include <gtest/gtest.h>

#include <numbers>

#include "../graphics/BitmapTestSupport.h"
#include "DrawManagerTestSupport.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "IQKDStockImageProvider.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "ShapeTestSupport.h"

using namespace shapetest;
using bitmap_test::Rgba;
using bitmap_test::StoredAt;
using kerneltest::PaintedBox;

namespace {

class ShapePaintTest : public ShapeDrawingFixture {
protected:
    ShapePaintTest()
    {
        // Opaque red lines of width 2, an opaque blue solid fill.
        CQKDShapeFormatData format = manager->GetLastShapeFormat();
        // Colours are packed as alpha, blue, green, red from the high byte down, so 0xFF0000FF is
        // red and 0xFFFF0000 is blue. Foreground and background match, which leaves the fill blue
        // whichever of the two a pattern uses.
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
        // DrawSelf works in coordinates relative to the drawing's origin; this shift puts a box
        // made at (40, 40) back at pixel (40, 40), so tests can sample in page coordinates.
        graphics->Translate(drawing->GetOrigin().x, drawing->GetOrigin().y);
        drawing->DrawSelf(graphics.get());
        graphics->PopTransform();
        // The graphics was made on the bitmap's raw pointer, so it goes first, before the caller
        // owns the bitmap and reads its pixels.
        graphics.reset();
        return bitmap;
    }
    // The value is a double for integer attributes as well: a fill pattern of 41 arrives here as
    // 41.0.
    void SetVariant(CQKDShapeDrawing* drawing, EQKDStyleAttribID id, double value)
    {
        Step([&] {
            auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(drawing->GetStyle(false)->GetAttribIn(id, true, true));
            attrib->SetValue(value);
        });
    }
    // Both shadow colours become green, so the solid pattern set below shows green whichever one
    // it uses, and the shadow stands apart from the red line and the blue fill.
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
    // The limits tolerate slight blending but reject half-covered pixels: red blended half and
    // half with white is about (255, 128, 128) and fails the green and blue limits. No pixel can
    // pass two of the colour tests.
    static bool IsRed(Rgba c) { return c.red > 180 && c.green < 80 && c.blue < 80; }
    static bool IsBlue(Rgba c) { return c.blue > 180 && c.red < 80 && c.green < 80; }
    static bool IsGreen(Rgba c) { return c.green > 180 && c.red < 80 && c.blue < 80; }
    static bool IsWhite(Rgba c) { return c.red > 240 && c.green > 240 && c.blue > 240; }
    // Right and bottom are exclusive: (25, 90, 50, 98) scans columns 25 to 49 and rows 90 to 97.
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
    // A line of width 2 centred on x = 40 covers columns 39 and 40, and the bottom edge at y = 100
    // covers rows 99 and 100, so both samples lie wholly within the stroke.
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
    // The line at y = 100 covers rows 99 and 100. The strips scan rows 90 to 97 and 103 to 109,
    // leaving a gap on both sides so that a blurred line edge is not counted as an arrow head.
    int const end = CountRed(*bitmap, 150, 90, 175, 98) + CountRed(*bitmap, 150, 103, 175, 110);
    int const middle = CountRed(*bitmap, 85, 90, 110, 98) + CountRed(*bitmap, 85, 103, 110, 110);
    EXPECT_GT(begin, 10);
    EXPECT_GT(end, 10);
    EXPECT_EQ(middle, 0);
    // Without arrows, nothing beside the line at its ends.
    format.SetArrowBegin(0);
    format.SetArrowEnd(0);
    manager->SetLastShapeFormat(format);
    // A second line is needed because the changed format applies to shapes drawn afterwards. Paint
    // renders just the drawing it is given, so the first line at the same place does not show.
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

    // At angle 0 the direction is pi/4, and with y growing downwards a size of 3 shifts the shadow
    // by about (2.1, 2.1). The box's own stroke ends at 151, the shadow's at about 153.1, so pixel
    // 151 shows shadow alone.
    SetVariant(box, kQKDAttrShadowSize, 3);
    auto downRight = Paint(box);
    EXPECT_TRUE(IsGreen(StoredAt(*downRight, 151, 100))) << StoredAt(*downRight, 151, 100);
    EXPECT_TRUE(IsGreen(StoredAt(*downRight, 100, 151))) << StoredAt(*downRight, 100, 151);
    EXPECT_TRUE(IsWhite(StoredAt(*downRight, 47, 100)));
    EXPECT_TRUE(IsWhite(StoredAt(*downRight, 100, 47))) << StoredAt(*downRight, 100, 47);

    // The direction becomes pi/4 - pi/2 = -pi/4, a shift of about (2.1, -2.1). The shadow's lower
    // edge rises to about 148.9, which leaves (100, 152) white.
    SetVariant(box, kQKDAttrShadowAngle, std::numbers::pi / 2);
    auto upRight = Paint(box);
    EXPECT_TRUE(IsGreen(StoredAt(*upRight, 151, 49))) << StoredAt(*upRight, 151, 49);
    EXPECT_TRUE(IsWhite(StoredAt(*upRight, 100, 152))) << StoredAt(*upRight, 100, 152);
}

TEST_F(ShapePaintTest, InPlaceEditingPaintsAtHalfAlpha)
{
    CQKDShapeDrawing* box = RectangleTool({40, 40}, {140, 140});
    box->SetWYSIWYGMode(true);
    // The bitmap starts transparent so that the stored alpha is the drawing's own; over opaque
    // white it would read 255 in both modes.
    auto bitmap = Paint(box, true);
    Rgba const fill = StoredAt(*bitmap, 90, 90);
    EXPECT_NEAR(fill.alpha, 128, 2);
    EXPECT_GT(fill.blue, 100);
    // The stroke lies partly over the fill here. Two half-alpha layers give about 191 and a single
    // one about 128; the bounds accept either but reject an opaque edge.
    Rgba const edge = StoredAt(*bitmap, 40, 90);
    EXPECT_GT(edge.alpha, 100);
    EXPECT_LT(edge.alpha, 250);
    box->SetWYSIWYGMode(false);
    EXPECT_EQ(StoredAt(*Paint(box, true), 90, 90).alpha, 255);
}

// Drawings owned by zones turn with them: the shadow's direction takes in
// the angles of every owner up the chain.
TEST_F(ShapePaintTest, TheShadowTurnsWithTheOwnersAngles)
{
    PaintedBox* outer = Box({0, 0, 400, 400});
    PaintedBox* inner = Box({0, 0, 400, 400}, outer);
    CQKDShapeDrawing* box = RectangleTool({50, 50}, {150, 150});
    Step([&] {
        inner->drAdd(box);
        box->SetOrigin({50, 50});
        box->SetAngle(0.5);
        inner->SetAngle(0.25);
        // 0.5 + 0.25 + (pi/2 - 0.75) = pi/2, and each owner contributes a different part, so
        // leaving out any one of them changes the shadow's direction.
        outer->SetAngle(std::numbers::pi / 2 - 0.75);
    });
    ASSERT_EQ(box->GetOwner(), inner);
    SetShadowColour(box);
    SetVariant(box, kQKDAttrShadowSize, 3);
    // Angles sum to pi/2: with this offset the shadow rises straight up.
    SetVariant(box, kQKDAttrShadowAngle, 0.785398163375);
    // The direction is 0.785 - (pi/2 + 0.785) = -pi/2, a shift of (0, -3). The stroke's top moves
    // from 49 to 46, so rows 47 and 48 are shadow while the right and bottom sides stay white.
    // Paint applies just the origin's translation, so these pixels are those of an upright box.
    auto bitmap = Paint(box);
    EXPECT_TRUE(IsGreen(StoredAt(*bitmap, 100, 47))) << StoredAt(*bitmap, 100, 47);
    EXPECT_TRUE(IsGreen(StoredAt(*bitmap, 100, 48))) << StoredAt(*bitmap, 100, 48);
    EXPECT_TRUE(IsWhite(StoredAt(*bitmap, 152, 100))) << StoredAt(*bitmap, 152, 100);
    EXPECT_TRUE(IsWhite(StoredAt(*bitmap, 100, 152))) << StoredAt(*bitmap, 100, 152);
}

// A gradient spans the box of each closed figure's own path, not the
// drawing's rectangle, in the direction the fill pattern gives.
TEST_F(ShapePaintTest, AGradientSpansTheClosedFiguresOwnBox)
{
    CQKDShapeFormatData format = manager->GetLastShapeFormat();
    format.SetBGColor(0xFF0000FF);  // blue to red
    // The lines are red as well; a width of 0 keeps the stroke from adding red close to the
    // samples, which lie just inside the figure's edge.
    format.SetLineWeight(0);
    manager->SetLastShapeFormat(format);
    struct Case {
        int pattern;
        Pt blueEnd, redEnd;
    };
    // The drawing spans (40, 40) to (140, 140); the figure (90, 90) to (115, 115).
    Case const cases[] = {
        {41, {102, 91}, {102, 113}},  // top to bottom
        {42, {102, 113}, {102, 91}},  // bottom to top
        {39, {91, 102}, {113, 102}},  // left to right
        {40, {113, 102}, {91, 102}},  // right to left
    };
    for (Case const& c : cases) {
        // Each case gets a drawing of its own, so no pattern or figure carries over from the one
        // before.
        CQKDShapeDrawing* drawing = Started({40, 40}, {140, 140});
        Step([&] { drawing->AddRectangle(0.5, 0.5, 0.25, 0.25); });
        SetVariant(drawing, kQKDAttrFillPattern, c.pattern);
        auto bitmap = Paint(drawing);
        // Pixel 91 has its centre 1.5 into a figure 25 wide, about 6% along, giving blue near 240
        // and red near 15. Measured over the whole drawing it would be 51.5 of 100, an even mix
        // that fails both limits.
        Rgba const blue = StoredAt(*bitmap, static_cast<int>(c.blueEnd.x), static_cast<int>(c.blueEnd.y));
        Rgba const red = StoredAt(*bitmap, static_cast<int>(c.redEnd.x), static_cast<int>(c.redEnd.y));
        EXPECT_GT(blue.blue, 200) << c.pattern << ": " << blue;
        EXPECT_LT(blue.red, 55) << c.pattern << ": " << blue;
        EXPECT_GT(red.red, 200) << c.pattern << ": " << red;
        EXPECT_LT(red.blue, 55) << c.pattern << ": " << red;
        // This point is inside the drawing's rectangle but outside the figure, so it must stay
        // unpainted.
        EXPECT_TRUE(IsWhite(StoredAt(*bitmap, 80, 80)));
    }
}

// What the host's view service is asked to draw around selected drawings.
class ShapeFrameService : public IQKViewService {
public:
    // Plain values read from the pen and brush, so that a recorded frame does not depend on those
    // pointers outliving the call.
    struct Frame {
        Rc rect;
        GY_ARGB edge;
        double width;
        LinePatterns pattern;
        GY_ARGB fill;
    };
    void DrawSelectedRect(IGYGraphics* /*graphics*/, Rc const& rect, CGYPen const* pen, CGYBrush const* brush) override
    {
        // A failed ASSERT returns from this function, so a null pen or brush fails the test and
        // records no frame.
        ASSERT_NE(pen, nullptr);
        ASSERT_NE(brush, nullptr);
        frames.push_back({rect, pen->GetColor().GetConvertedARGB(), pen->GetWidth(), pen->GetPattern(),
                          brush->GetForeground().GetConvertedARGB()});
    }
    std::vector<Frame> frames;
};

// The edit marks a selected shape asks for: their centres and widths, and
// the widths of the control lines.
class ShapeMarkGraphics : public viewtest::RecordingGraphics {
public:
    using viewtest::RecordingGraphics::StretchImage;
    bool IsPrinting() const override { return printing; }
    void StretchImage(double x, double y, double width, double height, GYBMContext* /*image*/, Rc const* /*source*/,
                      float /*opacity*/) override
    {
        // Stores the centre, since the corner moves with the mark's size: a 10-wide mark at x = 35
        // and a 5-wide one at 37.5 both give 40.
        marks.push_back({x + width / 2, y + height / 2});
        markWidths.push_back(width);
    }
    void DrawPath(CGYPen const& pen) override { lineWidths.push_back(pen.GetWidth()); }
    bool printing = false;
    std::vector<Pt> marks;
    std::vector<double> markWidths;
    std::vector<double> lineWidths;
};

class ShapeMarkImages : public IQKDStockImageProvider {
public:
    // Every id gets the same image, owned by this object. The recording graphics ignores the
    // image, so its content has no effect.
    GYBMContext* GetSpecialImage(int /*id*/) override { return &image; }
    GYBMContext image;
};

class ShapeSelectionTest : public ShapeDrawingFixture {
protected:
    // The view takes the host's address, so host must stay declared before root, as members are
    // constructed in declaration order.
    ShapeSelectionTest() : root(&host)
    {
        root.AddListener(manager);
        host.service = &service;
        manager->SetSpecialImageProvider(&images);
    }
    // The manager belongs to the base fixture and outlives images, so its pointer is cleared
    // before that member is destroyed.
    ~ShapeSelectionTest() override { manager->SetSpecialImageProvider(nullptr); }

    dmtest::ServiceHost host;
    CQKView root;
    ShapeFrameService service;
    ShapeMarkImages images;
};

TEST_F(ShapeSelectionTest, TheFrameGoesThroughTheViewServiceAndTheMarksFollowTheZoom)
{
    CQKDShapeDrawing* line = LineTool({40, 40}, {140, 90});
    CQKDShapeDrawing* curve = SplineTool({{200, 100}, {260, 40}, {320, 100}}, 10);
    // Three points give two curve segments. Each has four edit points and two control lines, which
    // is where the 8 marks and 4 lines in the table come from.
    ASSERT_EQ(curve->GetFigure(curve->GetFiguresNumber() - 1)->GetShapesNumber(), 2u);
    struct Case {
        CQKDShapeDrawing* drawing;
        bool selected;
        int tool;
        double zoom;
        bool printing;
        bool wysiwyg;
        size_t frames;
        uint8_t fillAlpha;
        size_t marks;
        size_t controlLines;
    };
    using S = CQKDShapeDrawing;
    // An unselected drawing or a printing graphics gets nothing. With no tool, or one of another
    // kind, the frame is filled and has no marks. The tool that edits the shape's points gives an
    // unfilled frame with marks, and in-place editing drops those marks as well.
    Case const cases[] = {
        {line, false, S::kToolNone, 1, false, false, 0, 0, 0, 0},
        {line, true, S::kToolNone, 1, true, false, 0, 0, 0, 0},
        {line, true, S::kToolNone, 1, false, false, 1, 0x30, 0, 0},
        {line, true, S::kToolRectangle, 1, false, false, 1, 0x30, 0, 0},
        {line, true, S::kToolLine, 2, false, false, 1, 0, 2, 0},
        {line, true, S::kToolLine, 1, false, true, 1, 0, 0, 0},
        {curve, true, S::kToolSpline, 4, false, false, 1, 0, 8, 4},
        {curve, true, S::kToolEllipse, 4, false, false, 1, 0x30, 0, 0},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        Case const& c = cases[n];
        // The service is shared by all cases while the graphics is new each time, so the frames
        // have to be emptied here.
        service.frames.clear();
        ShapeMarkGraphics graphics;
        graphics.printing = c.printing;
        c.drawing->SetSelectedFlag(c.selected);
        c.drawing->SetWYSIWYGMode(c.wysiwyg);
        manager->SetDrawingTool(c.tool);
        manager->GetViewTool()->SetZoom(c.zoom, c.zoom);
        c.drawing->PreDrawSelf(&graphics);
        // The flags are reset before the checks, so a failing ASSERT, which leaves the test at
        // once, does not leave the drawing selected or in editing mode.
        c.drawing->SetSelectedFlag(false);
        c.drawing->SetWYSIWYGMode(false);

        ASSERT_EQ(service.frames.size(), c.frames) << n;
        EXPECT_EQ(graphics.marks.size(), c.marks) << n;
        EXPECT_EQ(graphics.lineWidths.size(), c.controlLines) << n;
        // Sizes are divided by the zoom so that marks look the same on screen: 10 wide at zoom 1
        // becomes 5 at zoom 2 and 2.5 at zoom 4.
        for (double width : graphics.markWidths)
            EXPECT_DOUBLE_EQ(width, 10.0 / c.zoom) << n;
        for (double width : graphics.lineWidths)
            EXPECT_DOUBLE_EQ(width, 1.0 / c.zoom) << n;
        // Cases without a frame stop here, because front() on an empty vector is undefined.
        if (c.frames == 0)
            continue;
        ShapeFrameService::Frame const& frame = service.frames.front();
        TQKSize<double> const size = c.drawing->GetSize();
        // The frame is in the drawing's own coordinates, 2 units outside its size: the 100 x 50
        // line gives (-2, -2, 102, 52).
        EXPECT_EQ(frame.rect, Rc(-2, -2, size.Width() + 2, size.Height() + 2)) << n;
        EXPECT_EQ(frame.edge, (GY_ARGB{0xFF, 0x00, 0xFF, 0x00})) << n;
        // Unlike the marks and control lines, the frame's pen width stays 1 at every zoom in the
        // table.
        EXPECT_EQ(frame.width, 1.0);
        EXPECT_EQ(frame.pattern, lpSolid);
        EXPECT_EQ(frame.fill.alpha, c.fillAlpha) << n;
        // The exact colour matters just when the fill is visible; at alpha 0 the other components
        // are left unchecked.
        if (c.fillAlpha != 0) {
            EXPECT_EQ(frame.fill, (GY_ARGB{0x30, 0x00, 0x80, 0x00})) << n;
        }
    }
    manager->SetDrawingTool(S::kToolNone);
}

// Without a host service the draw manager's own draws the frame, with the
// drawing's green edge and faint green fill.
TEST_F(ShapePaintTest, WithoutAHostServiceTheFrameIsStillGreen)
{
    CQKDShapeDrawing* box = RectangleTool({40, 40}, {140, 140});
    box->SetSelectedFlag(true);
    std::unique_ptr<GYBMContext> bitmap = bitmap_test::NewBitmap(200, 200);
    bitmap_test::Paint(*bitmap, 0, 0, 200, 200, bitmap_test::kWhite);
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
    graphics->PushTransform();
    graphics->Translate(40.5, 40.5);  // the 1-wide edge on whole pixels
    box->PreDrawSelf(graphics.get());
    graphics->PopTransform();
    graphics.reset();
    box->SetSelectedFlag(false);
    // The frame's top edge is 2 above the box, at 40.5 - 2 = 38.5, and being 1 wide it fills row
    // 38 exactly.
    Rgba const edge = StoredAt(*bitmap, 90, 38);
    EXPECT_TRUE(IsGreen(edge)) << edge;
    Rgba const inside = StoredAt(*bitmap, 90, 90);
    // PreDrawSelf does not paint the shape's blue fill, so this is white under the frame's fill of
    // alpha 0x30. Red falls to about 207 and green to about 231, which meets both checks.
    EXPECT_LT(inside.red, 240) << inside;
    EXPECT_GT(inside.green, inside.red) << inside;
}

}  // namespace
