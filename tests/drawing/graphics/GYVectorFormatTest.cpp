/*
 * Checks how an outline, a list of commands whose points are fractions of a box or fixed distances
 * from its edges, is stretched over a rectangle and painted, and how that list is walked. Small
 * builders fill a GYVectorFormat; DrawVectorFormat then paints it on an OutlineCanvas, whose
 * device records the paint calls and whose bitmap holds the resulting pixels. The walking tests
 * depend on the format's current index, which SetCurrentIndex, NextCommand and PrevCommand share,
 * so their steps must stay in order. A last test covers the manager that keeps outlines by ID.
 */
#include "GYVectorFormat.h"

#include "GYVectorFormatManager.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

namespace {

using namespace device_test;
using Point = TQKPoint<double>;
using Kind = PaintCall::Kind;

// Coordinates are fractions of the target box. Only three sides are drawn as lines; the fourth,
// back to the start, exists only if FinishFigure closes the figure, so closed = false leaves a
// real gap on the left.
void AddRectangle(GYVectorFormat& format, double left, double top, double right, double bottom, bool closed = true)
{
    format.StartFigure();
    format.AddCommand_MoveTo({left, top}, vfProportional);
    format.AddCommand_LineTo({right, top}, vfProportional);
    format.AddCommand_LineTo({right, bottom}, vfProportional);
    format.AddCommand_LineTo({left, bottom}, vfProportional);
    format.FinishFigure(closed);
}

// The default ellipse outline: a move to the box's corner, then command 8.
void AddEllipse(GYVectorFormat& format)
{
    format.StartFigure();
    format.AddCommand_MoveTo({0, 0}, vfProportional);
    // The ellipse runs from the current point to this one, so after the move to (0, 0) the
    // opposite corner (1, 1) makes it fill the whole box.
    Point const corner(1, 1);
    TVFPointConstraints const constraint = vfProportional;
    format.AddCommand(vfEllipse, &corner, &constraint);
    format.FinishFigure(true);
}

// A 200 by 200 bitmap with a recording device drawing on it, so that a test can judge both the
// calls made and the pixels left behind.
struct OutlineCanvas {
    OutlineCanvas() : bitmap(bitmap_test::NewBitmap(200, 200)), device(bitmap.get()) {}
    bitmap_test::Rgba At(int x, int y) const { return bitmap_test::StoredAt(*bitmap, x, y); }
    // The box of the path the device currently holds, so it is asked for after the drawing call.
    TQKRect<double> Bounds()
    {
        TQKRect<double> bounds;
        device.GetPathBound(&bounds);
        return bounds;
    }
    // Must stay declared before device: members are built in this order and destroyed in reverse,
    // and the device is constructed from the bitmap's raw pointer.
    std::unique_ptr<GYBMContext> bitmap;
    RecordingDevice device;
};

TEST(GYVectorFormat, ARectangleOutlineFillsAndStrokesItsBox)
{
    GYVectorFormat format;
    AddRectangle(format, 0, 0, 1, 1);
    OutlineCanvas canvas;
    CGYPen pen(kBlueColour, 2, lpSolid);
    CGYBrush brush = Solid(kRedColour);
    canvas.device.DrawVectorFormat(&format, {10, 20}, {100, 50}, &pen, &brush);
    ASSERT_EQ(canvas.device.calls.size(), 1u);
    EXPECT_EQ(canvas.device.calls[0].kind, Kind::StrokeAndFill);
    // Origin plus size: 10 + 100 and 20 + 50. The pen's width does not count, or the left edge
    // would be 9.
    EXPECT_EQ(canvas.Bounds(), TQKRect<double>(10, 20, 110, 70));
    // The samples are the middle of the fill, a point on the left edge, one on the top edge, and
    // one five pixels below the bottom at 70, which neither pen nor brush may touch.
    EXPECT_EQ(canvas.At(60, 45), bitmap_test::kRed);
    EXPECT_EQ(canvas.At(10, 45), bitmap_test::kBlue);
    EXPECT_EQ(canvas.At(60, 20), bitmap_test::kBlue);
    EXPECT_EQ(canvas.At(60, 75).alpha, 0);
}

// A fixed coordinate is a signed distance from its edge, positive from left or top and negative
// from right or bottom: -5 from the right at width 100 is 110 - 5 = 105. An axis the constraint
// does not name stays a fraction, so 0.5 of height 50 from 20 is 45. The unknown constraint 42 is
// expected to act as vfProportional.
TEST(GYVectorFormat, FixedPointsKeepTheirDistanceFromTheirEdge)
{
    TVFPointConstraints const constraints[] = {vfFixedLeft, vfFixedRight, vfFixedTop, vfFixedBottom,
                                               vfFixedLeftTop, vfFixedLeftBottom, vfFixedRightTop,
                                               vfFixedRightBottom, vfProportional,
                                               static_cast<TVFPointConstraints>(42)};
    for (double width : {40.0, 100.0, 1000.0}) {
        // Rebuilt for each width because TranslateVFPoints overwrites the points in place.
        Point points[] = {{5, 0.5}, {-5, 0.5}, {0.5, 5}, {0.5, -5}, {5, 5}, {5, -5}, {-5, 5}, {-5, -5},
                          {0.25, 0.75}, {0.25, 0.75}};
        TranslateVFPoints(points, constraints, 10, {10, 20}, {width, 50});
        double const right = 10 + width;
        Point const expected[] = {{15, 45},
                                  {right - 5, 45},
                                  {10 + width / 2, 25},
                                  {10 + width / 2, 65},
                                  {15, 25},
                                  {15, 65},
                                  {right - 5, 25},
                                  {right - 5, 65},
                                  {10 + width / 4, 57.5},
                                  {10 + width / 4, 57.5}};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(points[i], expected[i]) << "point " << i << " in width " << width;
    }
}

// A brush needs a closed figure and a pen works on either kind, so an open figure with only a
// brush paints nothing at all. An outline that is empty or null must likewise lead to no paint
// call.
TEST(GYVectorFormat, OpenFiguresAreOnlyStrokedAndClosedOnesFilled)
{
    CGYPen pen(kBlueColour, 2, lpSolid);
    CGYBrush brush = Solid(kRedColour);
    GYVectorFormat open;
    AddRectangle(open, 0, 0, 1, 1, false);
    struct Case {
        char const* what;
        GYVectorFormat* format;
        CGYPen* pen;
        CGYBrush* brush;
        // The kinds of paint call expected, in order; an empty list means nothing may be painted.
        std::vector<Kind> calls;
    };
    GYVectorFormat closed;
    AddRectangle(closed, 0, 0, 1, 1);
    GYVectorFormat empty;
    Case const cases[] = {
        {"open, brush only", &open, nullptr, &brush, {}},
        {"open, pen and brush", &open, &pen, &brush, {Kind::Stroke}},
        {"closed, brush only", &closed, nullptr, &brush, {Kind::Fill}},
        {"closed, pen only", &closed, &pen, nullptr, {Kind::Stroke}},
        {"empty", &empty, &pen, &brush, {}},
        {"null outline", nullptr, &pen, &brush, {}},
    };
    for (Case const& c : cases) {
        // A new canvas for each case, since the device's list of calls would otherwise carry over
        // from the one before.
        OutlineCanvas canvas;
        canvas.device.DrawVectorFormat(c.format, {10, 20}, {100, 50}, c.pen, c.brush);
        std::vector<Kind> kinds;
        for (PaintCall const& call : canvas.device.calls)
            kinds.push_back(call.kind);
        EXPECT_EQ(kinds, c.calls) << c.what;
    }
}

// The rectangles cover x from 0 to 40 and from 60 to 100, so a sample at 50 lies in the gap. Both
// figures must reach the device in one paint call, the second not replacing the first.
TEST(GYVectorFormat, EveryFigureStaysInThePaintedPath)
{
    GYVectorFormat format;
    AddRectangle(format, 0, 0, 0.4, 1);
    AddRectangle(format, 0.6, 0, 1, 1);
    OutlineCanvas canvas;
    CGYBrush brush = Solid(kRedColour);
    canvas.device.DrawVectorFormat(&format, {0, 0}, {100, 50}, nullptr, &brush);
    ASSERT_EQ(canvas.device.calls.size(), 1u);
    // Two subpaths of their own, each closed: no line joins them.
    EXPECT_EQ(Letters(canvas.device.calls[0].path), "MLLLZMLLLZ");
    EXPECT_EQ(canvas.At(20, 25), bitmap_test::kRed);
    EXPECT_EQ(canvas.At(80, 25), bitmap_test::kRed);
    EXPECT_EQ(canvas.At(50, 25).alpha, 0);
}

TEST(GYVectorFormat, AnEllipseCommandSpansToItsPoint)
{
    GYVectorFormat format;
    AddEllipse(format);
    struct Case {
        Point origin;
        TQKSize<double> size;
        TQKRect<double> bounds;
    };
    // The curves' control points lie outside the ellipse, so its box is
    // judged by the ends of its curves.
    for (Case c : {Case{{10, 20}, {100, 50}, {10, 20, 110, 70}}, Case{{0, 0}, {100, 50}, {0, 0, 100, 50}}}) {
        OutlineCanvas canvas;
        CGYBrush brush = Solid(kRedColour);
        canvas.device.DrawVectorFormat(&format, c.origin, c.size, nullptr, &brush);
        ASSERT_EQ(canvas.device.calls.size(), 1u);
        // Starts inside out, so the first point replaces all four sides and the result does not
        // depend on a made-up starting box.
        TQKRect<double> ends(1e9, 1e9, -1e9, -1e9);
        for (Point const& p : Ends(canvas.device.calls[0].path)) {
            ends.left = std::min(ends.left, p.x);
            ends.top = std::min(ends.top, p.y);
            ends.right = std::max(ends.right, p.x);
            ends.bottom = std::max(ends.bottom, p.y);
        }
        EXPECT_NEAR(ends.left, c.bounds.left, 1e-9);
        EXPECT_NEAR(ends.top, c.bounds.top, 1e-9);
        EXPECT_NEAR(ends.right, c.bounds.right, 1e-9);
        EXPECT_NEAR(ends.bottom, c.bounds.bottom, 1e-9);
    }
}

// Follows one list through adding, forward and backward walking. Sizes are counted in points: none
// for the start and end of a figure, one for a move or an ellipse, three for a curve.
TEST(GYVectorFormat, CommandsAreAddedAndWalkedByType)
{
    GYVectorFormat format;
    Point const points[3] = {{0, 0}, {1, 0}, {1, 1}};
    TVFPointConstraints const constraints[3] = {vfProportional, vfFixedLeft, vfFixedRight};
    // AddCommand takes only types that begin a command with points. The second entry of a curve, a
    // figure start, an unknown type and missing points are each refused, and the list must stay
    // empty afterwards.
    EXPECT_FALSE(format.AddCommand(vfCurveControl2, points, constraints));
    EXPECT_FALSE(format.AddCommand(vfStartFigure, points, constraints));
    EXPECT_FALSE(format.AddCommand(static_cast<TVFCommandPointType>(99), points, constraints));
    EXPECT_FALSE(format.AddCommand(vfLineTo, nullptr, constraints));
    EXPECT_TRUE(format.Entries().empty());
    // -1 means that no command starts at the current index, which sets it apart from the 0 of a
    // command without points.
    EXPECT_EQ(format.GetCurrentCommandSize(), -1);

    format.StartFigure();                                      // 0
    format.AddCommand_MoveTo({0, 0}, vfProportional);          // 1
    EXPECT_TRUE(format.AddCommand(vfCurveControl1, points, constraints));  // 2, 3, 4
    EXPECT_TRUE(format.AddCommand(vfEllipse, points, constraints));        // 5
    format.FinishFigure(true);                                 // 6
    ASSERT_EQ(format.Entries().size(), 7u);

    std::vector<int> sizes;
    // The size is read before each step, so the first command is counted too. The index goes 0, 1,
    // 2, 5, 6, passing over the curve's inner entries 3 and 4.
    do
        sizes.push_back(format.GetCurrentCommandSize());
    while (format.NextCommand());
    EXPECT_EQ(sizes, (std::vector<int>{0, 1, 3, 1, 0}));
    // The last NextCommand returns false but still moves, leaving the index one past the final
    // entry.
    EXPECT_EQ(format.GetCurrentIndex(), 7);

    format.SetCurrentIndex(2);
    TVFCommandPointType type{};
    Point got[3];
    TVFPointConstraints gotConstraints[3];
    ASSERT_TRUE(format.GetCurrentCommand(type, got, gotConstraints));
    EXPECT_EQ(type, vfCurveControl1);
    EXPECT_EQ(got[2], points[2]);
    EXPECT_EQ(gotConstraints[1], vfFixedLeft);

    // Back from the end: the figure end, then (past the ellipse) the curve.
    format.SetCurrentIndex(7);
    ASSERT_TRUE(format.PrevCommand());
    EXPECT_EQ(format.GetCurrentIndex(), 6);
    ASSERT_TRUE(format.PrevCommand());
    EXPECT_EQ(format.GetCurrentIndex(), 2);
    format.SetCurrentIndex(0);
    // At the first entry there is nothing to step back to, so the call fails and the index stays
    // put.
    EXPECT_FALSE(format.PrevCommand());
    EXPECT_EQ(format.GetCurrentIndex(), 0);
}

// The curve fills entries 0 to 2. Indices 1 and 2 fall inside it, 3 is just past the end and -1
// before the start, and none of them may yield a command or a size.
TEST(GYVectorFormat, OnlyTheFirstEntryOfACurveStartsACommand)
{
    GYVectorFormat format;
    Point const points[3] = {{0, 0}, {1, 0}, {1, 1}};
    TVFPointConstraints const constraints[3] = {};
    format.AddCommand(vfCurveControl1, points, constraints);
    TVFCommandPointType type{};
    Point got[3];
    TVFPointConstraints gotConstraints[3];
    for (int index : {1, 2, 3, -1}) {
        format.SetCurrentIndex(index);
        EXPECT_FALSE(format.GetCurrentCommand(type, got, gotConstraints)) << index;
        EXPECT_EQ(format.GetCurrentCommandSize(), -1) << index;
    }
    format.SetCurrentIndex(0);
    EXPECT_TRUE(format.GetCurrentCommand(type, got, gotConstraints));
    // Without room for the points the command is refused, even at an index where one starts.
    EXPECT_FALSE(format.GetCurrentCommand(type, nullptr, gotConstraints));
    EXPECT_FALSE(format.NextCommand());
    EXPECT_EQ(format.GetCurrentIndex(), 3);
}

// Creating an ID twice gives back the first outline rather than a new one, so pointers already
// held keep their meaning. Deleting one ID leaves the others alone, and deleting an ID never
// created does nothing. After DeleteVectorFormat(3) the pointer in created must not be used again.
TEST(GYVectorFormatManager, KeepsOneOutlinePerID)
{
    GYVectorFormatManager manager;
    EXPECT_EQ(manager.GetVectorFormat(3), nullptr);
    GYVectorFormat* created = manager.CreateVectorFormat(3);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(manager.CreateVectorFormat(3), created);
    EXPECT_EQ(manager.GetVectorFormat(3), created);
    manager.CreateVectorFormat(4);
    manager.DeleteVectorFormat(3);
    EXPECT_EQ(manager.GetVectorFormat(3), nullptr);
    EXPECT_NE(manager.GetVectorFormat(4), nullptr);
    manager.DeleteVectorFormat(99);
    manager.DeleteAllVectorFormat();
    EXPECT_EQ(manager.GetVectorFormat(4), nullptr);
}

}  // namespace
