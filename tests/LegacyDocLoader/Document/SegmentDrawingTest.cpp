// Segments of a path: circular and elliptical arcs derived from their
// cells and drawn, spline pieces, straight lines, the arrows at a path's
// ends, and what a file's odd values must not do.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "CArcSegment.h"
#include "CArrow.h"
#include "CSplineSeg.h"
#include "SegmentPath.h"

namespace {

using legacy_test::SegmentPath;

// Builds short sections through SegmentPath, draws them and checks the points, derived arc values
// and arrow cuts left on the segments and on the section. The usual order is to set the arrows on
// the shape, call Start, add segments, call Draw and only then read results, because the arrow
// answers depend on the drawn points. Segment 0 is the start point, so the first real piece has
// index 1. These two constants stand for odd file values, which must still give bounded output.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The tolerance applies to each axis separately, and both axes are reported when both fail.
void ExpectNear(CDPoint actual, CDPoint expected, double tolerance, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST(SegmentDrawingTest, CircularArcsThroughThreePoints)
{
    double const r = 10;
    // Positive sweeps run counter-clockwise with y upwards, and the control angle is measured from
    // the start angle, not from the x axis. The point count follows the sweep at roughly one per
    // three degrees: one radian, about 57 degrees, gives 19. A tenth of a radian still gets 10, so
    // short arcs stay smooth.
    struct {
        char const* name;
        CDPoint start, control, end;
        bool bends;
        CDPoint centre;
        double startAngle, sweep, controlAngle;
        std::size_t points;
    } const rows[] = {
        {"clockwise half", {0, 0}, {1, 1}, {2, 0}, true, {1, 0}, M_PI, -M_PI, -M_PI / 2, 59},
        {"counter-clockwise half", {0, 0}, {1, -1}, {2, 0}, true, {1, 0}, M_PI, M_PI, M_PI / 2, 59},
        {"one radian", {r, 0}, {r * std::cos(0.5), r * std::sin(0.5)}, {r * std::cos(1.0), r * std::sin(1.0)}, true,
         {0, 0}, 0, 1, 0.5, 19},
        {"a tenth of a radian", {r, 0}, {r * std::cos(0.05), r * std::sin(0.05)}, {r * std::cos(0.1), r * std::sin(0.1)},
         true, {0, 0}, 0, 0.1, 0.05, 10},
        {"end on the start", {0, 0}, {1, 1}, {0, 0}, false, {}, 0, 0, 0, 1},
        {"control on the chord", {0, 0}, {1, 1}, {2, 2}, false, {}, 0, 0, 0, 1},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        path.Start(row.start);
        auto& arc = static_cast<CArcSegment&>(path.Add(CParSegment::kArc, row.end, row.control));
        path.Draw();
        ASSERT_EQ(arc.m_points.size(), row.points) << row.name;
        EXPECT_EQ(arc.m_points.back(), row.end) << row.name;
        if (!row.bends) {
            // A second radius of -1 marks an arc that has no circle, because its three points are
            // in line or its ends coincide. Such an arc is drawn as its end point alone, and the
            // centre and angles are not compared.
            EXPECT_EQ(arc.m_radius2, -1.0) << row.name;
            continue;
        }
        ExpectNear(arc.m_centre, row.centre, 1e-12, row.name);
        EXPECT_NEAR(arc.m_radius, std::hypot(row.start.x - row.centre.x, row.start.y - row.centre.y), 1e-12) << row.name;
        // The same direction: a start a hair below 0 is brought up to 2 pi.
        EXPECT_NEAR(std::remainder(arc.m_startAngle - row.startAngle, 2 * M_PI), 0.0, 1e-12) << row.name;
        EXPECT_NEAR(arc.m_sweep, row.sweep, 1e-12) << row.name;
        EXPECT_NEAR(arc.m_controlAngle, row.controlAngle, 1e-12) << row.name;
        EXPECT_EQ(arc.GetFiAngle(), arc.m_sweep) << row.name;
    }
}

TEST(SegmentDrawingTest, EllipticalArcsThroughThreePoints)
{
    // For aspect 2, halving x turns the ellipse into a circle through (0, 0), (0.5, 1) and (1, 0),
    // with centre (0.5, 0.375) and radius 0.625. Scaling x back gives centre (1, 0.375) and radii
    // 1.25 and 0.625. A point count of 0 means the count is not checked, and the zeros in the
    // turned row are fillers.
    struct {
        char const* name;
        double aspect;
        double rotation;
        CDPoint centre;
        double a, b;
        std::size_t points;
    } const rows[] = {
        {"a circle", 1, 0, {1, 0}, 1, 1, 90},
        {"twice as wide", 2, 0, {1, 0.375}, 1.25, 0.625, 0},
        {"no aspect collapses", 0, 0, {2, 0}, 0, 0, 1},
        {"turned", 2, 0.3, {}, 0, 0, 0},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        path.Start({0, 0});
        auto& arc = static_cast<CArcSegment&>(
            path.Add(CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {row.aspect, row.rotation}));
        path.Draw();
        if (row.points != 0) {
            EXPECT_EQ(arc.m_points.size(), row.points) << row.name;
        }
        // The last point comes from the parameters and still meets the end.
        ExpectNear(arc.m_points.back(), {2, 0}, 1e-9, row.name);
        // The turned row also has 0 for its radius, so the rotation has to tell it from the row
        // that really collapses.
        if (row.a == 0 && row.rotation == 0) {
            EXPECT_EQ(arc.m_radius, 0.0) << row.name;
            EXPECT_EQ(arc.m_radius2, 0.0) << row.name;
            continue;
        }
        if (row.rotation != 0) {
            // Every drawn point lies on the turned ellipse.
            double const c = std::cos(row.rotation);
            double const s = std::sin(row.rotation);
            for (CDPoint const& p : arc.m_points) {
                // Turns the offset from the centre back by the rotation, so u and v lie along the
                // ellipse's own axes and the plain ellipse equation applies.
                double const u = (p.x - arc.m_centre.x) * c + (p.y - arc.m_centre.y) * s;
                double const v = (p.y - arc.m_centre.y) * c - (p.x - arc.m_centre.x) * s;
                EXPECT_NEAR(u * u / (arc.m_radius * arc.m_radius) + v * v / (arc.m_radius2 * arc.m_radius2), 1.0, 1e-9)
                    << row.name;
            }
            continue;
        }
        ExpectNear(arc.m_centre, row.centre, 1e-12, row.name);
        EXPECT_NEAR(arc.m_radius, row.a, 1e-12) << row.name;
        EXPECT_NEAR(arc.m_radius2, row.b, 1e-12) << row.name;
    }
    SegmentPath circle;
    circle.Start({0, 0});
    auto& arc = static_cast<CArcSegment&>(circle.Add(CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {1, 0}));
    circle.Draw();
    // The same half circle as the first circular row, so both kinds of arc must agree on start
    // angle and direction.
    EXPECT_NEAR(arc.m_startAngle, M_PI, 1e-12);
    EXPECT_NEAR(arc.m_sweep, -M_PI, 1e-12);
}

TEST(SegmentDrawingTest, AStraightSplinePieceHas34PointsOnItsLine)
{
    SegmentPath path;
    path.Start({0, 0});
    path.Add(CParSegment::kSplineStart, {5, 5}, {1, 0});
    CParSegment& piece = path.Add(CParSegment::kSpline, {3, 0}, {2, 0}, {4, 0});
    path.Draw();
    // The spline start sits on the point before it.
    EXPECT_EQ(path.At(1).m_x.GetData(), 0.0);
    EXPECT_EQ(path.At(1).m_points.size(), 1u);
    ASSERT_EQ(piece.m_points.size(), 34u);
    // Points 0 and 1 both sit on the start, which leaves 32 steps from point 1 to point 33 at the
    // end. The loop below therefore allows equal neighbours.
    EXPECT_EQ(piece.m_points[0], (CDPoint{0, 0}));
    EXPECT_EQ(piece.m_points[1], (CDPoint{0, 0}));
    EXPECT_EQ(piece.m_points[33], (CDPoint{3, 0}));
    for (std::size_t i = 1; i < piece.m_points.size(); ++i) {
        EXPECT_EQ(piece.m_points[i].y, 0.0) << i;
        EXPECT_GE(piece.m_points[i].x, piece.m_points[i - 1].x) << i;
    }
}

TEST(SegmentDrawingTest, ALineCarriesItsMidpointAsControlPoint)
{
    SegmentPath path(100, 40);
    path.Start({0, 0});
    CParSegment& line = path.Line({100, 20});
    // The segment is prepared before RefreshParam, which then sets the control cells to the middle
    // of (0, 0) and (100, 20).
    line.PrepareAll();
    line.RefreshParam();
    EXPECT_EQ(line.m_cells[0].GetData(), 50.0);
    EXPECT_EQ(line.m_cells[1].GetData(), 10.0);
    // The formula is the cell's share of the shape's size: 50 of 100 across and 10 of 40 down.
    EXPECT_EQ(line.m_cells[0].GetDefaultFormula(""), CString("0.500000"));
    EXPECT_EQ(line.m_cells[1].GetDefaultFormula(""), CString("0.250000"));

    // A user formula keeps its control point.
    SegmentPath own(100, 40);
    own.Start({0, 0});
    CParSegment& fixed = own.Line({100, 20});
    // Without this formula RefreshParam would put the midpoint, 50, in the cell.
    fixed.m_cells[0].SetFormula("7");
    fixed.m_cells[0].SetData(7);
    fixed.RefreshParam();
    EXPECT_EQ(fixed.m_cells[0].GetData(), 7.0);
}

TEST(SegmentDrawingTest, UpdateAngleFoldsTheShapeRotationIntoTheEllipse)
{
    // Without a flip the two angles add up: a quarter and a quarter make pi. A single flip
    // reverses the sense of rotation, so they cancel to 0, and a second flip restores it. The sum
    // is brought into 0 up to 2 pi, which turns -1 into 2 pi - 1.
    struct {
        char const* name;
        double shapeAngle;
        double d;
        bool flipX;
        bool flipY;
        double expected;
    } const rows[] = {
        {"no flip", M_PI / 2, M_PI / 2, false, false, M_PI},
        {"one flip", M_PI / 2, M_PI / 2, true, false, 0},
        {"both flips", M_PI / 2, M_PI / 2, true, true, M_PI},
        {"a full turn over", 2 * M_PI + 1, 0, false, false, 1},
        {"negative", -1, 0, false, false, 2 * M_PI - 1},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        path.shape.m_transform.angle.SetData(row.shapeAngle);
        path.shape.m_transform.flipX.SetData(row.flipX ? 1 : 0);
        path.shape.m_transform.flipY.SetData(row.flipY ? 1 : 0);
        path.Start({0, 0});
        CParSegment& arc = path.Add(CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {1, row.d});
        arc.UpdateAngle(&path.shape);
        EXPECT_NEAR(arc.m_cells[3].GetData(), row.expected, 1e-9) << row.name;
    }
}

TEST(SegmentDrawingTest, UpdateAngleTakesOneStepForAnyAngle)
{
    // The old editor turned a huge angle back a turn at a time: it would
    // never finish. NaN leaves the rotation alone.
    struct {
        double angle;
        bool changes;
    } const rows[] = {{1e300, true}, {-1e300, true}, {kInfinity, false}, {kNaN, false}};
    for (auto const& row : rows) {
        SegmentPath path;
        path.shape.m_transform.angle.SetData(row.angle);
        path.Start({0, 0});
        CParSegment& arc = path.Add(CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {1, 0.25});
        arc.UpdateAngle(&path.shape);
        double const d = arc.m_cells[3].GetData();
        if (!row.changes) {
            EXPECT_EQ(d, 0.25) << row.angle;
            continue;
        }
        EXPECT_GE(d, 0.0) << row.angle;
        EXPECT_LT(d, 2 * M_PI) << row.angle;
    }
}

TEST(SegmentDrawingTest, ArrowLengthsBySizeAndType)
{
    // The length is the type's base length scaled by size: type 2 is 20 long at size 2 and 10 at
    // size 0. The size comes from a file, so values such as -1 or 1 << 30 must not index the
    // table. Types without a length still answer that they are filled.
    struct {
        int type;
        int size;
        double length;
        bool filled;
    } const rows[] = {
        {0, 2, 0, true},   {2, 0, 10, true},  {1, 2, 20, false}, {42, 4, 140, true}, {10, 1, 2.25, true},
        {60, 3, 67.5, true}, {44, 2, 30, false},
        // Sizes the table lacks count as the usual size.
        {2, 5, 20, true},  {2, -1, 20, true}, {2, 1 << 30, 20, true},
        // Types outside the table have no length.
        {61, 2, 0, true},  {-1, 2, 0, true},
    };
    for (auto const& row : rows) {
        EXPECT_DOUBLE_EQ(CArrow::GetLen(row.type, row.size), row.length) << row.type << " " << row.size;
        EXPECT_EQ(CArrow::IsFilled(row.type), row.filled) << row.type;
    }
}

TEST(SegmentDrawingTest, AFilledStartArrowCutsTheFirstLine)
{
    SegmentPath path;
    path.shape.m_line.beginArrow = 2;  // filled, 20 long
    path.shape.m_line.endArrow = 1;    // open
    path.shape.m_line.arrowSize = 0;   // half size
    path.Start({0, 0});
    path.Line({100, 0});
    path.Line({100, 50});
    path.Draw();
    GEOMETRY const& section = *path.section;
    EXPECT_EQ(section.beginArrow.tip, (CDPoint{0, 0}));
    // The arrow is 10 long after halving, so the line now begins at (10, 0), where the arrow's
    // base is.
    ExpectNear(section.beginCut, {10, 0}, 1e-12, "cut");
    EXPECT_NEAR(section.beginArrow.direction, 0.0, 1e-12);
    EXPECT_EQ(section.beginSegment, 1);
    EXPECT_EQ(section.beginPoint, 0);
    // The open end arrow points back along the path and cuts nothing.
    EXPECT_EQ(section.endArrow.tip, (CDPoint{100, 50}));
    EXPECT_NEAR(section.endArrow.direction, -M_PI / 2, 1e-12);
    EXPECT_EQ(section.endCut, CDPoint{});
    EXPECT_EQ(section.endSegment, 2);
    // A point index of -1 says that no cut was made, which is why the cut above keeps its default
    // value.
    EXPECT_EQ(section.endPoint, -1);
    EXPECT_EQ(section.endArrow.type, 1);
    EXPECT_EQ(section.beginArrow.size, 0);
}

TEST(SegmentDrawingTest, AFilledEndArrowOnAnArcCutsAtItsLength)
{
    SegmentPath path;
    path.shape.m_line.endArrow = 2;
    path.Start({0, 0});
    path.Add(CParSegment::kArc, {200, 0}, {100, 100});
    path.Draw();
    GEOMETRY const& section = *path.section;
    EXPECT_EQ(section.endSegment, 1);
    EXPECT_GT(section.endPoint, 0);
    // The length is measured straight from the tip to the cut, not along the curve.
    EXPECT_NEAR(std::hypot(section.endCut.x - 200, section.endCut.y), 20.0, 1e-9);
    // Clockwise from the left: the arc arrives at (200, 0) from above.
    EXPECT_GT(section.endCut.y, 0);
}

TEST(SegmentDrawingTest, AnOpenEndArrowOnAStraightArcAimsAtItsStart)
{
    SegmentPath path;
    path.shape.m_line.endArrow = 1;
    path.Start({0, 0});
    path.Add(CParSegment::kArc, {10, 0}, {5, 0});
    path.Draw();
    // The control point lies on the chord, so the arc has only its end point. The direction then
    // has to come from the segment before it: from (10, 0) back to (0, 0) is pi.
    ASSERT_EQ(path.At(1).m_points.size(), 1u);
    EXPECT_NEAR(path.section->endArrow.direction, M_PI, 1e-12);
}

TEST(SegmentDrawingTest, TheBackwardCutWalkExaminesTheFirstEdge)
{
    // A half circle of radius 1 ending at (2, 0): its first drawn point
    // lies farther from the end than the arrow's length, its second does
    // not, so the cut falls on the first edge of the arc.
    SegmentPath path;
    path.Start({0, 0});
    CParSegment& arc = path.Add(CParSegment::kArc, {2, 0}, {1, 1});
    path.Draw();
    double const length = 1.9985;
    CDPoint const tip{2, 0};
    // These two check the setup itself. If the spacing of drawn points changed, the cut could fall
    // on another edge and the answers below would no longer test the first one.
    ASSERT_GT(std::hypot(arc.m_points[0].x - 2, arc.m_points[0].y), length);
    ASSERT_LT(std::hypot(arc.m_points[1].x - 2, arc.m_points[1].y), length);
    CParSegment::ArrowCut answer;
    arc.GetEndCoor(length, answer, true);
    EXPECT_EQ(answer.tip, tip);
    EXPECT_EQ(answer.segment, 1);
    // The edge from point 0 to point 1 is named by its end nearer the tip.
    EXPECT_EQ(answer.point, 1);
    EXPECT_NEAR(std::hypot(answer.cut.x - 2, answer.cut.y), length, 1e-9);
}

TEST(SegmentDrawingTest, FileValuesThatAreNotFiniteDrawTheChord)
{
    // 1e308 is finite, but its square overflows to infinity, so checking only the input for
    // finiteness would miss it.
    double const odd[] = {kNaN, kInfinity, -kInfinity, 1e308};
    for (int kind : {CParSegment::kArc, CParSegment::kEllipticalArc}) {
        for (int cell = 0; cell < 4; ++cell) {
            for (double value : odd) {
                SegmentPath path;
                path.Start({0, 0});
                // The ellipse gets a valid aspect of 1, so the one cell overwritten next is the
                // only odd value in the arc.
                CParSegment& arc = path.Add(kind, {2, 0}, {1, 1}, {kind == CParSegment::kEllipticalArc ? 1.0 : 0, 0});
                arc.m_cells[cell].SetData(value);
                path.Draw();
                // This has to stop the test, since calling back on an empty vector below is
                // undefined.
                ASSERT_FALSE(arc.m_points.empty()) << kind << " " << cell << " " << value;
                EXPECT_LE(arc.m_points.size(), 180u) << kind << " " << cell << " " << value;
                ExpectNear(arc.m_points.back(), {2, 0}, 1e-6, "last point");
            }
        }
    }
    // An end point that is not a number: the arc is drawn as that point.
    SegmentPath path;
    path.Start({0, 0});
    CParSegment& arc = path.Add(CParSegment::kArc, {kNaN, 0}, {1, 1});
    path.Draw();
    // Only the count is checked, because NaN does not compare equal to itself.
    EXPECT_EQ(arc.m_points.size(), 1u);
}

TEST(SegmentDrawingTest, LongSectionsAreWalkedNotRecursed)
{
    // 100,000 segments of zero length: the last point and the arrow
    // questions walk back and forth along the whole section.
    SegmentPath path;
    path.shape.m_line.beginArrow = 2;
    path.shape.m_line.endArrow = 2;
    path.Start({5, 5});
    // With every length 0 the walk never covers the arrow's length, so it has to visit the whole
    // section. One recursive call per segment could exhaust the stack here.
    for (int i = 0; i < 100000; ++i)
        path.Line({5, 5});
    path.Draw();
    EXPECT_EQ(path.section->beginSegment, 1);
    EXPECT_EQ(path.section->beginPoint, -1);
    EXPECT_EQ(path.section->endSegment, 100000);

    // The last point of a long run of segments without points of their
    // own is the start's.
    for (int i = 1; i <= 100000; ++i)
        path.At(i).m_points.clear();
    EXPECT_EQ(path.At(100000).GetLastPoint(), (CDPoint{5, 5}));
}

TEST(SegmentDrawingTest, SplinePiecesWithoutTheirNeighboursDrawNothing)
{
    // A spline piece needs a spline start before it, and a spline start needs a piece after it.
    // Each row breaks one of these conditions and names the segment that must stay empty.
    struct {
        char const* name;
        int kinds[3];
        int count;
        int empty;  // the segment that draws nothing
    } const rows[] = {
        {"a piece after a start point", {CParSegment::kStart, CParSegment::kSpline}, 2, 1},
        {"a piece after a line", {CParSegment::kStart, CParSegment::kLine, CParSegment::kSpline}, 3, 2},
        {"a spline start first", {CParSegment::kSplineStart, CParSegment::kSpline}, 2, 0},
        {"a spline start last", {CParSegment::kStart, CParSegment::kLine, CParSegment::kSplineStart}, 3, 2},
        {"a piece first", {CParSegment::kSpline, CParSegment::kLine}, 2, 0},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        // Filled arrows at both ends make Draw look for cuts too, so that search also has to cope
        // with segments that have no points.
        path.shape.m_line.beginArrow = 2;
        path.shape.m_line.endArrow = 2;
        for (int i = 0; i < row.count; ++i)
            path.Add(row.kinds[i], {10.0 * i, 5}, {1, 1}, {2, 2});
        path.Draw();
        EXPECT_TRUE(path.At(row.empty).m_points.empty()) << row.name;
    }
}

TEST(SegmentDrawingTest, PolygonPointsAreClampedAndRepeatsDropped)
{
    SegmentPath path;
    path.Start({0, 0});
    CParSegment& line = path.Line({0, 0});
    // The four points cover the conversion to pixels: huge values clamp to 32000 either way, NaN
    // becomes 0, and fractions are cut off, not rounded. So (NaN, 3.2) and (0.4, 3.9) both become
    // (0, 3), and the second is dropped as a repeat.
    line.m_points = {{1e300, -1e300}, {kNaN, 3.2}, {0.4, 3.9}, {1e10, 5}};
    std::vector<CPoint> out;
    // The last point is carried from call to call, so repeats are also found across segments. It
    // starts at a value that none of these points produce, or the first one could be dropped.
    CPoint last(-1, -1);
    line.FormatPolygonCoords(out, last, {0, 0}, {1, 1});
    std::vector<CPoint> const expected = {CPoint(32000, -32000), CPoint(0, 3), CPoint(32000, 5)};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(last, CPoint(32000, 5));

    // A start point is appended even when it repeats the last one.
    CParSegment& start = path.At(0);
    start.m_points = {{32000, 5}};
    start.FormatPolygonCoords(out, last, {0, 0}, {1, 1});
    EXPECT_EQ(out.size(), 4u);
}

TEST(SegmentDrawingTest, NearestPointsAndCircleCrossings)
{
    // The nearest point is kept within the segment: beside x 20 the line has already ended, so the
    // answer is its end at 10. When both ends coincide, that point is returned and no division by
    // the zero length may take place.
    EXPECT_EQ(CParSegment::CalcPoint({0, 0}, {10, 0}, {20, 5}), (CDPoint{10, 0}));
    EXPECT_EQ(CParSegment::CalcPoint({0, 0}, {10, 0}, {4, 5}), (CDPoint{4, 0}));
    EXPECT_EQ(CParSegment::CalcPoint({0, 0}, {0, 10}, {3, 4}), (CDPoint{0, 4}));
    EXPECT_EQ(CParSegment::CalcPoint({1, 1}, {1, 1}, {5, 5}), (CDPoint{1, 1}));
    ExpectNear(CParSegment::CalcCross({0, 0}, {100, 0}, {0, 0}, 10), {10, 0}, 1e-12, "crossing");
    // A line that misses the circle: the point is taken on the line.
    CDPoint const miss = CParSegment::CalcCross({-10, 20}, {10, 20}, {0, 0}, 5);
    EXPECT_NEAR(miss.y, 20, 1e-9);
}

}  // namespace
