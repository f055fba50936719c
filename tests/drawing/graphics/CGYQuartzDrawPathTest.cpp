/*
 * Checks the path that CGYQuartzDraw records, element by element and before anything is painted.
 * Drawing calls append moves, lines, curves and closes to a GYPathRecord; the tests reduce it to a
 * string of letters and compare chosen end points. What a call appends depends on state left by
 * earlier ones: whether a path is open, where the last segment ended, and whether a figure is
 * pending or open. BeginPath must come first, since segments added before it are dropped.
 */
#include "CGYQuartzDraw.h"

#include "DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace device_test;
using Op = GYPathRecord::Op;
using Point = TQKPoint<double>;

// The record as letters: M move, L line, Q quadratic, C cubic, Z close.
std::string Shape(GYPathRecord const& path)
{
    // The operation's number indexes the letters, so the enum must keep the order Move, Line,
    // Quad, Curve, Close; reordering it would mislabel shapes without a compile error.
    std::string letters;
    for (auto const& element : path.Elements())
        letters += "MLQCZ"[static_cast<int>(element.op)];
    return letters;
}

// Takes the last point of an element, as control points come before the end point: a quadratic
// ends at index 1, a cubic at index 2.
Point EndOf(GYPathRecord::Element const& element)
{
    switch (element.op) {
    case Op::Move:
    case Op::Line: return element.points[0];
    case Op::Quad: return element.points[1];
    case Op::Curve: return element.points[2];
    case Op::Close: break;
    }
    // A close carries no end point. NaN makes a later EXPECT_NEAR fail, so a case that names a
    // close by mistake cannot pass.
    return Point(NAN, NAN);
}

TEST(CGYQuartzDrawPath, SegmentsConnectFiguresCloseAndCurvesAreCounted)
{
    struct Case {
        const char* what;
        std::function<void(CGYQuartzDraw&)> draw;
        std::string shape;
        // End points of chosen elements.
        std::vector<std::pair<int, Point>> ends;
    };
    double const turn = 2 * std::numbers::pi;
    // Cases give the calls, the expected letters and some end points by element index. Two results
    // need working out. A start 5e-7 away from the last end counts as the same point, while 2e-6
    // away gets a joining line. The ellipse at 0.5 of size 10 has its centre at 5.5, cut to 5, so
    // with radius 5 it starts at (10, 5).
    Case const cases[] = {
        {"a line away from the last end is joined to it",
         [](CGYQuartzDraw& d) { d.AddLine(0, 0, 10, 0); d.AddLine(20, 0, 30, 0); },
         "MLLL", {{1, {10, 0}}, {2, {20, 0}}, {3, {30, 0}}}},
        {"a line starting within 1e-6 of the last end adds no joint",
         [](CGYQuartzDraw& d) { d.AddLine(0, 0, 10, 0); d.AddLine(10 + 5e-7, -5e-7, 30, 0); },
         "MLL", {{2, {30, 0}}}},
        {"a line starting 2e-6 away is joined",
         [](CGYQuartzDraw& d) { d.AddLine(0, 0, 10, 0); d.AddLine(10 + 2e-6, 0, 30, 0); },
         "MLLL", {{2, {10 + 2e-6, 0}}}},
        {"figures close back to their first point, each in its own subpath",
         [](CGYQuartzDraw& d) {
             // EndFigure(true) closes with a line back to the first point, not a close element:
             // each figure is a move, three lines and the closing line, MLLLL. Rectangles and
             // EndPath(true) record Z instead.
             for (double x : {0.0, 20.0}) {
                 d.BeginFigure();
                 d.AddLine(x, 0, x + 10, 0);
                 d.AddLine(x + 10, 0, x + 10, 10);
                 d.AddLine(x + 10, 10, x, 10);
                 d.EndFigure(true);
             }
         },
         "MLLLLMLLLL", {{4, {0, 0}}, {5, {20, 0}}, {9, {20, 0}}}},
        {"a segment after an ended figure starts a new subpath even where the figure ended",
         [](CGYQuartzDraw& d) {
             d.BeginFigure();
             d.AddLine(0, 0, 10, 0);
             // Ending the figure breaks the chain even without closing it. The next line starts
             // exactly at the last end, (10, 0), and still gets a move of its own.
             d.EndFigure(false);
             d.AddLine(10, 0, 10, 10);
         },
         "MLML", {{2, {10, 0}}}},
        {"EndFigure without an open figure only cancels a pending one",
         [](CGYQuartzDraw& d) {
             // No segment came between, so the figure was still pending and EndFigure just cancels
             // it. The two lines then form an ordinary subpath, and the final EndFigure(true)
             // finds no open figure to close.
             d.BeginFigure();
             d.EndFigure(true);
             d.AddLine(0, 0, 10, 0);
             d.AddLine(10, 0, 10, 10);
             d.EndFigure(true);
         },
         "MLL", {{2, {10, 10}}}},
        {"an ellipse is centred on the whole part of its centre, from eight curves",
         [](CGYQuartzDraw& d) { d.AddEllipse(0.5, 0.5, 10, 10); },
         "MQQQQQQQQ", {{0, {10, 5}}, {2, {5, 10}}, {4, {0, 5}}, {6, {5, 0}}, {8, {10, 5}}}},
        {"an arc of 0.9 is one curve", [](CGYQuartzDraw& d) { d.AddArc(0, 0, 20, 20, 0, 0.9); },
         "MQ", {{0, {20, 10}}, {1, {10 + 10 * std::cos(0.9), 10 + 10 * std::sin(0.9)}}}},
        {"an arc of 1.5 is one curve", [](CGYQuartzDraw& d) { d.AddArc(0, 0, 20, 20, 0, 1.5); }, "MQ", {}},
        {"a full turn is seven curves", [=](CGYQuartzDraw& d) { d.AddArc(0, 0, 20, 20, 0, turn); },
         "MQQQQQQQ", {{7, {20, 10}}}},
        {"a sweep beyond a turn counts as one turn",
         [](CGYQuartzDraw& d) { d.AddArc(0, 0, 20, 20, 0, 1e12); }, "MQQQQQQQ", {{7, {20, 10}}}},
        {"a negative sweep beyond a turn counts as one turn back",
         [](CGYQuartzDraw& d) { d.AddArc(0, 0, 20, 20, 0, -1e12); }, "MQQQQQQQ", {{7, {20, 10}}}},
        {"an arc joins the path at its first point",
         [](CGYQuartzDraw& d) { d.AddLine(0, 0, 5, 5); d.AddArc(0, 0, 20, 20, 0, 0.5); },
         "MLLQ", {{2, {20, 10}}}},
        {"a Bezier joins at its first point",
         [](CGYQuartzDraw& d) { d.AddLine(0, 0, 5, 5); d.AddBezier({6, 6}, {7, 7}, {8, 8}, {9, 9}); },
         "MLLC", {{2, {6, 6}}, {3, {9, 9}}}},
        {"rectangles are closed subpaths of their own",
         [](CGYQuartzDraw& d) { d.AddLine(0, 0, 5, 5); d.AddRectangle(10, 10, 5, 5); d.AddLine(5, 5, 6, 6); },
         "MLMLLLZLL", {{3, {15, 10}}, {4, {15, 15}}, {7, {5, 5}}}},
        {"a polyline is one new subpath, joined to nothing",
         [](CGYQuartzDraw& d) {
             d.AddLine(0, 0, 5, 5);
             // The first point equals the end of the line before, yet AddLines records a move
             // there and does not continue the subpath.
             Point const points[] = {{5, 5}, {10, 0}, {15, 5}};
             d.AddLines(points, 3);
         },
         "MLMLL", {{2, {5, 5}}, {4, {15, 5}}}},
        {"EndPath(true) closes the subpath", [](CGYQuartzDraw& d) { d.AddLine(0, 0, 5, 5); d.EndPath(true); },
         "MLZ", {}},
        {"coordinates that are not numbers add nothing",
         [](CGYQuartzDraw& d) {
             // One NaN or infinite argument drops the whole segment, including its move; otherwise
             // a stray M would appear in the shape.
             d.AddLine(NAN, 0, 1, 1);
             d.AddRectangle(0, 0, INFINITY, 1);
             d.AddEllipse(0, NAN, 1, 1);
             d.AddArc(0, 0, 10, 10, 0, NAN);
             d.AddArc(0, 0, 10, 10, INFINITY, 1);
             d.AddBezier({0, 0}, {NAN, 0}, {1, 1}, {2, 2});
         },
         "", {}},
        {"a polyline skips points that are not numbers",
         [](CGYQuartzDraw& d) {
             // Here bad points are dropped one at a time. The move goes to the first usable point,
             // (1, 1), and the line runs straight to (3, 3).
             Point const points[] = {{NAN, 0}, {1, 1}, {INFINITY, 2}, {3, 3}};
             d.AddLines(points, 4);
         },
         "ML", {{0, {1, 1}}, {1, {3, 3}}}},
    };
    for (Case const& c : cases) {
        // A fresh canvas for each case keeps figure state from leaking into the next. Its size
        // does not matter, because nothing is painted.
        Canvas canvas(4);
        canvas.device->BeginPath();
        c.draw(*canvas.device);
        GYPathRecord const& path = canvas.device->GetPathRecord();
        EXPECT_EQ(Shape(path), c.shape) << c.what;
        for (auto const& [index, expected] : c.ends) {
            // A wrong shape does not stop the test, so the record may be shorter than expected;
            // this assertion prevents reading past its end.
            ASSERT_LT(static_cast<std::size_t>(index), path.Elements().size()) << c.what;
            Point const end = EndOf(path.Elements()[static_cast<std::size_t>(index)]);
            EXPECT_NEAR(end.x, expected.x, 1e-9) << c.what << ", element " << index;
            EXPECT_NEAR(end.y, expected.y, 1e-9) << c.what << ", element " << index;
        }
    }
}

TEST(CGYQuartzDrawPath, ArcCurvesPassThroughTheEllipseAtTheirMiddleAngle)
{
    Canvas canvas(4);
    canvas.device->BeginPath();
    canvas.device->AddEllipse(0, 0, 40, 20);
    auto const& elements = canvas.device->GetPathRecord().Elements();
    ASSERT_EQ(elements.size(), 9u);
    // Elements store no start point. The move supplies the first one, and afterwards the end of
    // each curve becomes the start of the next.
    Point start = elements[0].points[0];
    for (std::size_t k = 1; k < elements.size(); ++k) {
        Point const control = elements[k].points[0];
        Point const end = elements[k].points[1];
        // The quadratic's middle: a quarter of each end and half the control.
        Point const middle = (start + end) * 0.25 + control * 0.5;
        // Eight curves span pi/4 each, so curve k has its middle at (k - 0.5) * pi/4, which is
        // 22.5 degrees for the first. The box 40 by 20 gives the centre (20, 10) and radii 20 and
        // 10 used below.
        double const angle = (static_cast<double>(k) - 0.5) * std::numbers::pi / 4;
        EXPECT_NEAR(middle.x, 20 + 20 * std::cos(angle), 1e-9) << k;
        EXPECT_NEAR(middle.y, 10 + 10 * std::sin(angle), 1e-9) << k;
        start = end;
    }
}

TEST(CGYQuartzDrawPath, NothingIsRecordedBeforeTheFirstBeginPathAndBeginPathStartsAfresh)
{
    Canvas canvas(4);
    CGYQuartzDraw& device = *canvas.device;
    EXPECT_FALSE(device.IsPathOpen());
    device.AddLine(0, 0, 10, 10);
    device.AddRectangle(0, 0, 10, 10);
    EXPECT_TRUE(device.GetPathRecord().IsEmpty());
    TQKRect<double> bound(1, 2, 3, 4);
    // The rectangle starts with other values to show that a failed GetPathBound resets it and does
    // not leave it untouched.
    EXPECT_FALSE(device.GetPathBound(&bound));
    EXPECT_EQ(bound, TQKRect<double>());

    device.BeginPath();
    EXPECT_TRUE(device.IsPathOpen());
    device.AddLine(0, 0, 10, 10);
    // A second BeginPath discards the line just added; no EndPath is needed in between.
    device.BeginPath();
    EXPECT_TRUE(device.GetPathRecord().IsEmpty());
    device.AddLine(1, 1, 2, 2);
    Point last;
    device.GetLastPoint(last);
    EXPECT_EQ(last, Point(2, 2));
}

TEST(CGYQuartzDrawPath, RectanglesAreNormalisedInTheCallersHands)
{
    Canvas canvas(4);
    canvas.device->BeginPath();
    // Left and right, and top and bottom, are given in reverse. AddRectangle takes the rectangle
    // by reference and swaps them in the caller's variable, so the caller sees (0, 5, 10, 20)
    // afterwards.
    TQKRect<double> rect(10, 20, 0, 5);
    canvas.device->AddRectangle(rect);
    EXPECT_EQ(rect, TQKRect<double>(0, 5, 10, 20));
    auto const& elements = canvas.device->GetPathRecord().Elements();
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].points[0], Point(0, 5));

    canvas.device->BeginPath();
    // The overload with two corners accepts them in either order and starts from the smallest x
    // and y.
    canvas.device->AddRectangle(Point(30, 40), Point(20, 10));
    EXPECT_EQ(canvas.device->GetPathRecord().Elements()[0].points[0], Point(20, 10));
}

TEST(CGYQuartzDrawPath, BoundsIncludeControlPoints)
{
    Canvas canvas(4);
    canvas.device->BeginPath();
    // The curve itself rises only to y = 75, at its middle. The expected height of 100 comes from
    // the control points, so the bound can be larger than the drawn shape.
    canvas.device->AddBezier({0, 0}, {0, 100}, {100, 100}, {100, 0});
    TQKRect<double> bound;
    ASSERT_TRUE(canvas.device->GetPathBound(&bound));
    EXPECT_EQ(bound, TQKRect<double>(0, 0, 100, 100));
}

}  // namespace
