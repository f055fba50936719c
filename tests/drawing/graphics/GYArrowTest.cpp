/*
 * Checks the shapes DrawArrow makes for each arrow kind, by what it asks of the device. A
 * RecordingDevice notes each fill or stroke with its path and pen, and the tests compare the
 * path's points with corners worked out by hand; it also paints its bitmap, so a few pixels can
 * confirm the colour. The arguments are the tip, the kind, the angle in degrees, the head's colour
 * and the line's pen.
 */
#include "GYArrow.h"

#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace device_test;
using Point = TQKPoint<double>;

// The size check returns from this helper on failure, which keeps the loop from indexing past the
// shorter list. The tolerance of 0.005 suits corners written to two decimals.
void ExpectNear(std::vector<Point> const& actual, std::vector<Point> const& expected, char const* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.005) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 0.005) << what << " point " << i;
    }
}

// The bitmap is declared before the device because members are built in that order and destroyed
// in reverse, so the device never outlives what it draws into.
struct ArrowCanvas {
    ArrowCanvas() : bitmap(bitmap_test::NewBitmap(200, 200)), device(bitmap.get()) {}
    std::unique_ptr<GYBMContext> bitmap;
    RecordingDevice device;
};

TEST(GYArrow, TrianglesTurnWithTheLine)
{
    struct Case {
        int angle;
        std::vector<Point> corners;
    };
    // The corners lie 30 * 96 / 318 = 9.06 from the tip on each axis. At angle 0 the body extends
    // to the right; a quarter turn maps an offset (x, y) to (-y, x), so (9.06, 9.06) becomes
    // (-9.06, 9.06), the point (90.94, 109.06).
    Case const cases[] = {
        {0, {{100, 100}, {109.06, 109.06}, {109.06, 90.94}}},
        // The body points down in the y-down space.
        {90, {{100, 100}, {90.94, 109.06}, {109.06, 109.06}}},
        {180, {{100, 100}, {90.94, 90.94}, {90.94, 109.06}}},
    };
    for (Case const& c : cases) {
        ArrowCanvas canvas;
        DrawArrow(&canvas.device, {100, 100}, 1, c.angle, kRedColour, CGYPen());
        ASSERT_EQ(canvas.device.calls.size(), 1u);
        PaintCall const& call = canvas.device.calls[0];
        EXPECT_EQ(call.kind, PaintCall::Kind::Fill);
        EXPECT_EQ(Letters(call.path), "MLL") << "one subpath, closed by the fill";
        ExpectNear(Ends(call.path), c.corners, "kind 1");
    }
    // Filled in the colour given: inside the triangle, red.
    ArrowCanvas canvas;
    DrawArrow(&canvas.device, {100, 100}, 1, 0, kRedColour, CGYPen());
    EXPECT_EQ(bitmap_test::StoredAt(*canvas.bitmap, 106, 100), bitmap_test::kRed);
    // Just left of the tip, outside the head at angle 0.
    EXPECT_EQ(bitmap_test::StoredAt(*canvas.bitmap, 98, 100).alpha, 0);
}

TEST(GYArrow, EveryKindHasItsShapeAndOnlyTheVUsesThePen)
{
    double const k = 96.0 / 318.0;
    // Colour, width and pattern all differ from the head's, so a filled kind that used the pen, or
    // a V that ignored it, would be noticed.
    CGYPen pen(kBlueColour, 3, lpDash);
    {
        ArrowCanvas canvas;
        DrawArrow(&canvas.device, {100, 100}, 3, 0, kRedColour, pen);
        ASSERT_EQ(canvas.device.calls.size(), 1u);
        EXPECT_EQ(canvas.device.calls[0].kind, PaintCall::Kind::Fill);
        ExpectNear(Ends(canvas.device.calls[0].path),
                   {{100, 100}, {100 + 22 * k, 100 + 22 * k}, {100 + 34 * k, 100 + 10 * k}, {100 + 22 * k, 100 - 22 * k}},
                   "kind 3");
    }
    {
        ArrowCanvas canvas;
        DrawArrow(&canvas.device, {100, 100}, 5, 0, kRedColour, pen);
        ASSERT_EQ(canvas.device.calls.size(), 1u);
        EXPECT_EQ(canvas.device.calls[0].kind, PaintCall::Kind::Fill);
        // The back is notched: its middle point lies 45 * k = 13.58 from the tip, nearer than the
        // outer corners at 15.09.
        ExpectNear(Ends(canvas.device.calls[0].path),
                   {{100, 100}, {100 + 50 * k, 100 + 30 * k}, {100 + 45 * k, 100}, {100 + 50 * k, 100 - 30 * k}},
                   "kind 5");
    }
    {
        ArrowCanvas canvas;
        DrawArrow(&canvas.device, {100, 100}, 4, 0, kRedColour, pen);
        ASSERT_EQ(canvas.device.calls.size(), 2u);
        // The V is two separate strokes, each starting at the tip. Width and dashes come from the
        // pen passed in, but its blue gives way to the head's colour.
        std::vector<Point> const ends[] = {{{100, 100}, {100 + 50 * k, 100 + 30 * k}},
                                           {{100, 100}, {100 + 50 * k, 100 - 30 * k}}};
        for (int i = 0; i < 2; ++i) {
            PaintCall const& call = canvas.device.calls[i];
            EXPECT_EQ(call.kind, PaintCall::Kind::Stroke);
            EXPECT_EQ(call.pen.GetWidth(), 3);
            EXPECT_EQ(call.pen.GetPattern(), lpDash);
            EXPECT_EQ(call.pen.GetColor(), kRedColour) << "the pen takes the head's colour";
            ExpectNear(Ends(call.path), ends[i], "kind 4");
        }
    }
}

TEST(GYArrow, TheDotTouchesTheTipAroundAWholeCentre)
{
    // About 7.55. The untruncated centre would be at x 108.25.
    double const r = 25 * 96.0 / 318.0;
    ArrowCanvas canvas;
    DrawArrow(&canvas.device, {100.7, 100.2}, 2, 0, kRedColour, CGYPen());
    ASSERT_EQ(canvas.device.calls.size(), 1u);
    EXPECT_EQ(canvas.device.calls[0].kind, PaintCall::Kind::Fill);
    TQKRect<double> bounds;
    ASSERT_TRUE(canvas.device.GetPathBound(&bounds));
    // The centre (100.7 + r, 100.2) is truncated to (108, 100).
    double const cx = std::trunc(100.7 + r);
    EXPECT_EQ(cx, 108);
    // The circle's path begins at its rightmost point, so that point less the radius gives the
    // centre actually used.
    EXPECT_NEAR(Ends(canvas.device.calls[0].path).front().x, cx + r, 1e-9);
    EXPECT_NEAR(Ends(canvas.device.calls[0].path).front().y, 100, 1e-9);
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, 100, 1e-9);
}

TEST(GYArrow, OtherKindsAndANullDeviceDrawNothing)
{
    // The values 0 and 6 lie just outside the kinds that draw. Besides painting nothing, they must
    // not leave an open path that later drawing could add to.
    for (int kind : {0, 6, -1, 100}) {
        ArrowCanvas canvas;
        DrawArrow(&canvas.device, {100, 100}, kind, 0, kRedColour, CGYPen());
        EXPECT_TRUE(canvas.device.calls.empty()) << kind;
        EXPECT_FALSE(canvas.device.IsPathOpen()) << kind;
    }
    // Nothing to assert: the call only has to return.
    DrawArrow(nullptr, {100, 100}, 1, 0, kRedColour, CGYPen());
}

}  // namespace
