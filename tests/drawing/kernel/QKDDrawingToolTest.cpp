// Drawing with the line, rectangle, ellipse and freehand tools: scripted
// gestures on free space or on the open end of a selected shape, checked
// by the drawing made (its frame and normalised segment points), the
// selection, the announcement and the undo steps.

#include <gtest/gtest.h>

#include "CQKStateUndoManager.h"
#include "QKDSelectionManager.h"
#include "QKDStateSplineTo.h"
#include "ShapeGestureSupport.h"

namespace drawingtool {

using namespace interaction;
using namespace shapegesture;

constexpr unsigned kShiftKey = 1;

struct ToolCase {
    char const* name;
    int tool;
    std::vector<Input> script;
    // Empty when the gesture makes nothing.
    std::vector<std::string> segments;
    // Relative to the press.
    TQKRect<double> frame;
};

// Every gesture presses at (250, 150), on free space; paths and frames
// are given relative to it.
constexpr double kPressX = 250;
constexpr double kPressY = 150;

// Builds a whole gesture: move to the press point, press, one move per path point, and a release
// at the last of them. The flags go on the path and the release only. The path must hold at least
// one point, since its last one is read for the release.
std::vector<Input> Drag(std::vector<TQKPoint<double>> const& path, unsigned flags = 0)
{
    std::vector<Input> script{MoveTo(kPressX, kPressY), Press(kPressX, kPressY)};
    for (TQKPoint<double> const& p : path)
        script.push_back(MoveTo(kPressX + p.x, kPressY + p.y, flags));
    script.push_back(Release(kPressX + path.back().x, kPressY + path.back().y, flags));
    return script;
}

// Segment points run from 0 to 1 across the frame, so (1,1)-(0,0) is a line drawn up and left.
// With Shift, (10, 3) flattens to (10, 0) and (10, 9) becomes (10, 10); for a box the longer side
// counts, so (-5, 12) gives 12 by 12 to the left. A flat or upright line still gets a frame 1
// thick. A release less than 10 from the press makes nothing: (5, 5) is 7.07 away. A rectangle's
// outline begins at the pressed corner.
std::vector<ToolCase> const kToolCases = {
    {"a line with Shift lies flat", kQKDToolLine, Drag({{5, 1}, {10, 3}}, kShiftKey),
     {"L (0,0)-(1,0)"}, {0, 0, 10, 1}},
    {"a line with Shift turns diagonal", kQKDToolLine, Drag({{10, 9}}, kShiftKey),
     {"L (0,0)-(1,1)"}, {0, 0, 10, 10}},
    {"a line drawn backwards keeps its direction", kQKDToolLine, Drag({{-10, -5}, {-20, -10}}),
     {"L (1,1)-(0,0)"}, {-20, -10, 0, 0}},
    {"a vertical line is given a width of 1", kQKDToolLine, Drag({{0, 20}}),
     {"L (0,0)-(0,1)"}, {0, 0, 1, 20}},
    {"a release 9.9 away makes nothing", kQKDToolLine, Drag({{9.9, 0}}), {}, {}},
    {"a release 10.0 away makes a line", kQKDToolLine, Drag({{10, 0}}),
     {"L (0,0)-(1,0)"}, {0, 0, 10, 1}},
    {"a rectangle with Shift is a square on the pointer's side", kQKDToolRectangle,
     Drag({{-5, 12}}, kShiftKey),
     {"L (1,0)-(1,1)", "L (1,1)-(0,1)", "L (0,1)-(0,0)", "L (0,0)-(1,0)", "closed"}, {-12, 0, 0, 12}},
    {"a rectangle follows the pointer without Shift", kQKDToolRectangle, Drag({{40, 20}}),
     {"L (0,0)-(0,1)", "L (0,1)-(1,1)", "L (1,1)-(1,0)", "L (1,0)-(0,0)", "closed"}, {0, 0, 40, 20}},
    {"an ellipse with Shift is a circle", kQKDToolEllipse, Drag({{20, 5}}, kShiftKey),
     {"E (0,0) (1,1)", "closed"}, {0, 0, 20, 20}},
    {"a short ellipse makes nothing", kQKDToolEllipse, Drag({{5, 5}}), {}, {}},
};

// GoogleTest finds this beside the type and prints the name where it would otherwise print the
// bytes of the case.
void PrintTo(ToolCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ToolFixture : public InteractionFixture {
protected:
    // Relies on the tools selecting what they make: gives the one selected drawing, or null when
    // the selection is not exactly one drawing or that one is not a shape.
    CQKDShapeDrawing* Made() const
    {
        std::vector<CQKDDrawing*> const selected = Selected();
        return selected.size() == 1 ? dynamic_cast<CQKDShapeDrawing*>(selected[0]) : nullptr;
    }
    CQKStateUndoManager* Undo() { return kernel.GetUndoManager(); }
};

class ToolTest : public ToolFixture, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolTest, TheReleaseMakesTheShapeOrNothing)
{
    ToolCase const& c = GetParam();
    // Something has to be selected beforehand, or the cases that make nothing could not show that
    // the selection is kept.
    manager->SelectDrawing(a);
    manager->SetDrawingTool(c.tool);
    std::size_t const steps = Undo()->GetUndoCount();
    log.clear();
    Play(c.script);
    // The release went on to the idle states as a move.
    EXPECT_LE(State(), kQKDStateMouseOn) << c.name;
    EXPECT_EQ(manager->GetDrawingTool(), c.tool) << c.name;
    if (c.segments.empty()) {
        // The selection is left alone and nothing is announced.
        EXPECT_EQ(Selected(), std::vector<CQKDDrawing*>{a}) << c.name;
        EXPECT_EQ(kernel.CountLive<CQKDShapeDrawing>(), 0) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "ask 5 none"), 0) << c.name;
        EXPECT_EQ(Undo()->GetUndoCount(), steps) << c.name;
        return;
    }
    CQKDShapeDrawing* shape = Made();
    ASSERT_NE(shape, nullptr) << c.name;
    EXPECT_EQ(Segments(shape), c.segments) << c.name;
    // The case holds its frame relative to the press, so a copy is moved to the page before
    // comparing.
    TQKRect<double> frame = c.frame;
    frame.OffsetRect(kPressX, kPressY);
    EXPECT_EQ(Frame(shape), frame) << c.name << " " << At(shape->GetOrigin()) << " " << At(shape->GetSize());
    EXPECT_EQ(std::count(log.begin(), log.end(), "ask 5 none"), 1) << c.name;
    // One undo step takes the whole shape away.
    EXPECT_EQ(Undo()->GetUndoCount(), steps + 1) << c.name;
    Undo()->Undo();
    EXPECT_TRUE(shape->IsDelete()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Gestures, ToolTest, ::testing::ValuesIn(kToolCases));

// An open figure (200, 100) → (300, 100) → (300, 200), selected.
class ExtendTest : public ToolFixture {
protected:
    void SetUp() override
    {
        // The points are fractions of the frame: (1, 0) is the corner at (300, 100) and (1, 1) the
        // open end at (300, 200).
        shape = MakeShape(*this, {{200, 100, 300, 200}, {{{0, 0}, {1, 0}, {1, 1}}}});
        manager->SetDrawingTool(kQKDToolLine);
    }
    CQKDShapeDrawing* shape = nullptr;
};

TEST_F(ExtendTest, ALineFromTheOpenEndToNearTheStartClosesTheFigure)
{
    std::size_t const steps = Undo()->GetUndoCount();
    // The release at (203, 103) is 4.24 from the figure's start, near enough to be drawn onto it.
    // The new segment therefore ends at (0,0) and not at a point 0.03 further in, and the frame
    // stays as it was.
    Play({MoveTo(300, 200), Press(300, 200), MoveTo(250, 150), MoveTo(203, 103), Release(203, 103)});
    EXPECT_EQ(Segments(shape), (std::vector<std::string>{"L (0,0)-(1,0)", "L (1,0)-(1,1)", "L (1,1)-(0,0)", "closed"}));
    EXPECT_EQ(Frame(shape), TQKRect<double>(200, 100, 300, 200));
    EXPECT_EQ(kernel.CountLive<CQKDShapeDrawing>(), 1);
    EXPECT_EQ(Selected(), std::vector<CQKDDrawing*>{shape});
    EXPECT_EQ(Undo()->GetUndoCount(), steps + 1);
    Undo()->Undo();
    EXPECT_EQ(Segments(shape), (std::vector<std::string>{"L (0,0)-(1,0)", "L (1,0)-(1,1)"}));
}

TEST_F(ExtendTest, ALineFromTheStartGrowsTheDrawingAndLeadsIntoTheFigure)
{
    Play({MoveTo(200, 100), Press(200, 100), MoveTo(170, 100), MoveTo(150, 100), Release(150, 100)});
    // The frame reaches 50 further left and is now 150 wide, so the old fractions must be
    // recomputed for the page points to stay put. The line was drawn from 200 to 150 but is stored
    // from 150 to 200, so that it leads into the old start at 50 / 150, printed as 0.333333.
    EXPECT_EQ(Frame(shape), TQKRect<double>(150, 100, 300, 200));
    std::vector<std::string> const segments = Segments(shape);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0], "L (0,0)-(" + std::to_string(50.0 / 150).substr(0, 8) + ",0)");
    EXPECT_EQ(OnPage(shape, shape->GetFigure(0)->GetShape(1)->GetBeginPoint()), TQKPoint<double>(200, 100));
    EXPECT_EQ(OnPage(shape, shape->GetFigure(0)->GetShape(2)->GetEndPoint()), TQKPoint<double>(300, 200));
}

TEST_F(ExtendTest, ALineEndingJustOutOfReachLeavesTheFigureOpen)
{
    // (205, 103) is 5.83 from the start.
    Play({MoveTo(300, 200), Press(300, 200), MoveTo(205, 103), Release(205, 103)});
    std::vector<std::string> const segments = Segments(shape);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_FALSE(shape->GetFigure(0)->IsClosed());
    EXPECT_EQ(OnPage(shape, shape->GetFigure(0)->GetShape(2)->GetEndPoint()), TQKPoint<double>(205, 103));
}

// A freehand stroke from either open end joins the figure as one path:
// every segment starts where the one before it ends, and the figure's
// old start and end stay its ends or joints.
struct SplineExtendCase {
    char const* name;
    // The press and the path are page points here, unlike the paths given to Drag.
    TQKPoint<double> press;
    std::vector<TQKPoint<double>> path;
    TQKPoint<double> figureStart;
    TQKPoint<double> figureEnd;
};

class SplineExtendTest : public ExtendTest, public ::testing::WithParamInterface<SplineExtendCase> {};

TEST_P(SplineExtendTest, TheStrokeJoinsTheFigureAtTheEndItLeft)
{
    SplineExtendCase const& c = GetParam();
    manager->SetDrawingTool(kQKDToolSpline);
    std::vector<Input> script{MoveTo(c.press.x, c.press.y), Press(c.press.x, c.press.y)};
    for (TQKPoint<double> const& p : c.path)
        script.push_back(MoveTo(p.x, p.y));
    script.push_back(Release(c.path.back().x, c.path.back().y));
    Play(script);
    EXPECT_EQ(kernel.CountLive<CQKDShapeDrawing>(), 1) << c.name;
    CQKDShapeFigure const* figure = shape->GetFigure(0);
    size_t const count = figure->GetShapesNumber();
    // The figure had two segments, so more than three means that the stroke brought at least two.
    ASSERT_GT(count, 3u) << c.name;
    for (size_t i = 1; i < count; ++i) {
        // Joints are compared on the page and with a small tolerance, because the points are
        // stored as fractions of the frame and converting them back can round.
        TQKPoint<double> const joint = OnPage(shape, figure->GetShape(i)->GetBeginPoint());
        TQKPoint<double> const before = OnPage(shape, figure->GetShape(i - 1)->GetEndPoint());
        EXPECT_NEAR(joint.x, before.x, 1e-9) << c.name << " segment " << i;
        EXPECT_NEAR(joint.y, before.y, 1e-9) << c.name << " segment " << i;
    }
    TQKPoint<double> const start = OnPage(shape, figure->GetShape(0)->GetBeginPoint());
    TQKPoint<double> const end = OnPage(shape, figure->GetShape(count - 1)->GetEndPoint());
    EXPECT_NEAR(start.x, c.figureStart.x, 1e-9) << c.name;
    EXPECT_NEAR(start.y, c.figureStart.y, 1e-9) << c.name;
    EXPECT_NEAR(end.x, c.figureEnd.x, 1e-9) << c.name;
    EXPECT_NEAR(end.y, c.figureEnd.y, 1e-9) << c.name;
    EXPECT_FALSE(figure->IsClosed()) << c.name;
    EXPECT_TRUE(AllFinite(shape)) << c.name;
}

// A bowed path to a point (dx, dy) away, 30 off the straight line in y at its middle. From (300,
// 200) by (-120, 60), halfway is (240, 260) and the end (180, 260). The start is left out, as the
// press supplies it. The sine of M_PI is not quite 0, so the last y may carry a rounding error.
std::vector<TQKPoint<double>> Arc(TQKPoint<double> const& from, double dx, double dy, int steps)
{
    std::vector<TQKPoint<double>> path;
    for (int i = 1; i <= steps; ++i) {
        double const t = static_cast<double>(i) / steps;
        path.emplace_back(from.x + dx * t, from.y + dy * t + 30 * std::sin(M_PI * t));
    }
    return path;
}

// In the second case the stroke is drawn away from the old start, yet must come first in the
// figure, so its last point (80, 220) is the new start.
std::vector<SplineExtendCase> const kSplineExtendCases = {
    {"after the last segment", {300, 200}, Arc({300, 200}, -120, 60, 30), {200, 100}, {180, 260}},
    {"in front of the first segment", {200, 100}, Arc({200, 100}, -120, 120, 30), {80, 220}, {300, 200}},
};

void PrintTo(SplineExtendCase const& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ends, SplineExtendTest, ::testing::ValuesIn(kSplineExtendCases));

class SplineTest : public ToolFixture {
protected:
    void SetUp() override { manager->SetDrawingTool(kQKDToolSpline); }
    // Points on a circle through the press, with its centre one radius further along y. The turn
    // is the share of a full circle, so 0.5 would end at (0, 2 * radius). The first point is
    // already one step along.
    static std::vector<TQKPoint<double>> Circle(double radius, int steps, double turn)
    {
        std::vector<TQKPoint<double>> path;
        for (int i = 1; i <= steps; ++i) {
            double const angle = turn * 2 * M_PI * i / steps;
            path.emplace_back(radius * std::sin(angle), radius - radius * std::cos(angle));
        }
        return path;
    }
    // Made must not give null here, so the tests assert that first. The text of a curve begins
    // with C.
    int CountCubics() const
    {
        std::vector<std::string> const segments = Segments(Made());
        return static_cast<int>(std::count_if(segments.begin(), segments.end(),
                                              [](std::string const& s) { return s[0] == 'C'; }));
    }
};

TEST_F(SplineTest, AStrokeThatStaysNearItsStartGivesOneCurve)
{
    // The stroke turns back at 18 and ends 15 from the press, too far to be closed; a single entry
    // also means that there is no closed mark.
    Play(Drag({{3, 1}, {6, 2}, {9, 3}, {12, 2}, {15, 1}, {18, 0}, {15, 0}}));
    ASSERT_NE(Made(), nullptr);
    EXPECT_EQ(Segments(Made()).size(), 1u);
    EXPECT_EQ(CountCubics(), 1);
    CQKDShape const* curve = Made()->GetFigure(0)->GetShape(0);
    EXPECT_EQ(OnPage(Made(), curve->GetBeginPoint()), TQKPoint<double>(kPressX, kPressY));
    EXPECT_EQ(OnPage(Made(), curve->GetEndPoint()), TQKPoint<double>(kPressX + 15, kPressY));
}

TEST_F(SplineTest, AStrokeEndingNearItsStartIsAClosedFigure)
{
    std::vector<TQKPoint<double>> path = Circle(40, 40, 1.0);
    // The full turn would end on the press itself. This puts the end 3.6 away, so the closing has
    // to bring the last curve to the start.
    path.back() = TQKPoint<double>(3, 2);
    Play(Drag(path));
    ASSERT_NE(Made(), nullptr);
    EXPECT_GE(CountCubics(), 3);
    CQKDShapeFigure const* figure = Made()->GetFigure(0);
    EXPECT_TRUE(figure->IsClosed());
    EXPECT_EQ(figure->GetShape(figure->GetShapesNumber() - 1)->GetEndPoint(), figure->GetShape(0)->GetBeginPoint());
    // The frame holds the stroke's ends and joints.
    EXPECT_NEAR(Frame(Made()).Width(), 80, 2);
    EXPECT_TRUE(AllFinite(Made()));
}

TEST_F(SplineTest, AStrokeThatNeverLeavesItsStartMakesNothing)
{
    // The farthest point, (5, 5), is 7.07 from the press, short of the 10 a shape needs.
    Play(Drag({{5, 0}, {5, 5}, {0, 5}, {0, 0}}));
    EXPECT_EQ(kernel.CountLive<CQKDShapeDrawing>(), 0);
}

TEST_F(SplineTest, StrokesBackOverTheirOwnPointsGiveFiniteCurves)
{
    // Out and back along one line, again and again: segments whose ends
    // coincide with their neighbours'.
    std::vector<TQKPoint<double>> path;
    // Each round goes out to 40 and back to 0 in steps of 5; the extra point after the loop leaves
    // the end 40 from the press instead of on it.
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= 8; ++i)
            path.emplace_back(5 * i, 0);
        for (int i = 7; i >= 0; --i)
            path.emplace_back(5 * i, 0);
    }
    path.emplace_back(40, 0);
    Play(Drag(path));
    ASSERT_NE(Made(), nullptr);
    EXPECT_TRUE(AllFinite(Made()));
}

TEST(SplineFitting, CoincidentPointsGiveNoNaN)
{
    TQKPoint<double> const p(3, 4);
    EXPECT_EQ(CQKDStateSplineTo::DistInTrian(p, p, p), 0.0);
    // The first and third points are the same, so there is no side between them to give an angle.
    // The expected value is finite all the same: 7.07 times the sine of 45 degrees, about 5.
    EXPECT_EQ(CQKDStateSplineTo::DistInTrian({0, 0}, {5, 5}, {0, 0}), 5.0 * std::sqrt(2.0) * std::sin(M_PI / 4));
    TQKPoint<double> o1;
    TQKPoint<double> o2;
    CQKDStateSplineTo::GetTwoControlPoints(p, p, p, o1, o2);
    EXPECT_EQ(o1, p);
    EXPECT_EQ(o2, p);
    EXPECT_EQ(CQKDStateSplineTo::GetOneControlPoint(p, p, p), p);
    // The joint's tangent is parallel to the chord from c to a.
    CQKDStateSplineTo::GetTwoControlPoints({0, 0}, {10, 10}, {20, 0}, o1, o2);
    // The joint (10, 10) is 14.14 from both neighbours and the control points lie 0.4 of that
    // away, 5.66, along the level chord: at x 4.34 and 15.66 with y still 10.
    double const reach = 0.4 * std::sqrt(200.0);
    EXPECT_NEAR(o1.x, 10 - reach, 1e-9);
    EXPECT_NEAR(o1.y, 10.0, 1e-9);
    EXPECT_NEAR(o2.x, 10 + reach, 1e-9);
}

}  // namespace drawingtool

namespace drawingtool {

// The feedback each tool paints while the button is held, as path calls.
class FeedbackGraphics : public viewtest::RecordingGraphics {
public:
    void AddLine(TQKPoint<double> const& from, TQKPoint<double> const& to) override
    {
        calls.push_back("line " + At(from) + " " + At(to));
    }
    void AddRectangle(TQKPoint<double> const& a, TQKPoint<double> const& b) override
    {
        calls.push_back("rect " + At(a) + " " + At(b));
    }
    void AddEllipse(double x, double y, double w, double h) override
    {
        calls.push_back("ellipse " + At({x, y}) + " " + At({w, h}));
    }
    // The two control points are left out; the cases fix only where a curve begins and ends.
    void AddBezier(TQKPoint<double> p0, TQKPoint<double>, TQKPoint<double>, TQKPoint<double> p3) override
    {
        calls.push_back("curve " + At(p0) + " " + At(p3));
    }
    // Logged as its own entry, so a path built but not painted, or painted twice, changes the
    // list.
    void DrawPath(CGYPen const&) override { calls.push_back("stroke"); }
    std::vector<std::string> calls;
};

struct FeedbackCase {
    char const* name;
    int tool;
    std::vector<TQKPoint<double>> path;
    unsigned flags;
    std::vector<std::string> calls;
};

// Coordinates in calls are on the page, the press being (250, 150). The box to (-20, -10) is
// turned round to start at (230, 140) with size (20, 10). In the last case the curve has settled
// as far as (270, 150), and the tail runs on from there to the pointer at (276, 170).
std::vector<FeedbackCase> const kFeedbackCases = {
    {"a line to the snapped end", kQKDToolLine, {{5, 0}, {20, 4}}, kShiftKey,
     {"line (250,150) (270,150)", "stroke"}},
    {"a rectangle to the pointer", kQKDToolRectangle, {{5, 0}, {20, 10}}, 0,
     {"rect (250,150) (270,160)", "stroke"}},
    {"an ellipse over a box drawn up and left", kQKDToolEllipse, {{-5, 0}, {-20, -10}}, 0,
     {"ellipse (230,140) (20,10)", "stroke"}},
    {"a spline before its first segment is a line", kQKDToolSpline, {{5, 0}, {8, 0}}, 0,
     {"line (250,150) (258,150)", "stroke"}},
    {"a spline with a segment adds a tail to the pointer", kQKDToolSpline,
     {{1, 0}, {4, 0}, {8, 0}, {12, 0}, {16, 0}, {20, 0}, {24, 10}, {26, 20}}, 0,
     {"curve (250,150) (270,150)", "curve (270,150) (276,170)", "stroke"}},
};

void PrintTo(FeedbackCase const& c, std::ostream* os)
{
    *os << c.name;
}

class FeedbackTest : public InteractionFixture, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(FeedbackTest, TheHeldGestureIsPaintedOnce)
{
    FeedbackCase const& c = GetParam();
    manager->SetDrawingTool(c.tool);
    std::vector<Input> script = Drag(c.path, c.flags);
    // Drag ends with the release; without it the button is still down when the view is painted, so
    // the feedback is there to be logged.
    script.pop_back();
    Play(script);
    FeedbackGraphics graphics;
    manager->OnDraw(&graphics, manager->GetFrame());
    EXPECT_EQ(graphics.calls, c.calls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Tools, FeedbackTest, ::testing::ValuesIn(kFeedbackCases));

}  // namespace drawingtool
