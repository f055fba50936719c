// What the old editor asked of segments: crossings of drawn paths,
// reversing an arc, bounds, smoothing spline knots, moving a segment into
// another shape and default formulas over a size of 0.

#include <cmath>

#include <gtest/gtest.h>

#include "CArcSegment.h"
#include "SegmentPath.h"

namespace {

using legacy_test::SegmentPath;

// Builds small paths in memory through SegmentPath, edits or measures a segment, and compares the
// result with numbers that can be worked out by hand. A segment keeps its end point in m_x and
// m_y, and its handles, or its control point, aspect and rotation, in m_cells. Tests that read
// sweeps, crossings or bounds call Draw first, because it refreshes the segments and computes
// their drawn points; some that deal with cells and formulas alone go without it. Several
// expectations build on state left by the ones before them, so their order matters.
TEST(SegmentEditingTest, CrossingsForwardAndBackward)
{
    SegmentPath path;
    path.Start({0, 0});
    CParSegment& base = path.Line({10, 0});
    path.Line({10, 10});
    path.Draw();
    CDPoint cut;
    // Starts at a value no expectation here accepts, so a call that leaves it untouched is
    // noticed.
    CPoint where(-1, -1);
    EXPECT_TRUE(base.CheckCrossedWithSegment({5, -5}, {5, 5}, cut, where));
    EXPECT_EQ(cut, (CDPoint{5, 0}));
    EXPECT_EQ(where.y, 0);
    // The line x = 20 would meet the extended base, but base ends at x = 10. The miss has to leave
    // cut at (5, 0), because the next check relies on it.
    EXPECT_FALSE(base.CheckCrossedWithSegment({20, -5}, {20, 5}, cut, where));
    // Backward, a crossing at the cut already held is passed over.
    EXPECT_FALSE(base.CheckCrossedWithSegmentReverse({5, -5}, {5, 5}, cut, where));
    // With the held crossing cleared, the same pair of lines counts as crossed again.
    cut = {};
    EXPECT_TRUE(base.CheckCrossedWithSegmentReverse({5, -5}, {5, 5}, cut, where));
    EXPECT_EQ(cut, (CDPoint{5, 0}));
    // A start point crosses nothing.
    EXPECT_FALSE(path.At(0).CheckCrossedWithSegment({-1, -1}, {1, 1}, cut, where));

    // Goes up along x = 5 through base, then right to (8, 5). Its piece with index 1 is the one
    // that meets base.
    SegmentPath other;
    other.Start({5, -5});
    other.Line({5, 5});
    other.Line({8, 5});
    other.Draw();
    where = CPoint(-1, -1);
    // The section form returns the index of the crossed segment in the other section, or -1 for
    // none.
    EXPECT_EQ(base.CheckCrossed(other.section, cut, where), 1);
    // The paths meet at (5, 0), yet (0, 0) is expected, so where can't be read as a rounded cut.
    EXPECT_EQ(where, CPoint(0, 0));
    // This piece stands at x = 10, while the other path gets no further than x = 8.
    EXPECT_EQ(path.At(2).CheckCrossed(other.section, cut, where), -1);
    // Cleared so that the first backward search finds segment 1. That search leaves its crossing
    // in cut, which is why the identical second call returns -1.
    cut = {};
    EXPECT_EQ(base.CheckCrossedReverse(other.section, cut, where), 1);
    EXPECT_EQ(base.CheckCrossedReverse(other.section, cut, where), -1);
}

TEST(SegmentEditingTest, ReversingAnArcWalksItBackwards)
{
    SegmentPath path;
    path.Start({0, 0});
    // Half a circle around (1, 0) with radius 1: from angle pi over the top at pi / 2 to angle 0,
    // a sweep of -pi.
    auto& arc = static_cast<CArcSegment&>(path.Add(CParSegment::kArc, {2, 0}, {1, 1}));
    // The cast holds because SegmentPath creates lines with the arc class too.
    auto& line = static_cast<CArcSegment&>(path.Line({3, 3}));
    path.Draw();
    double const lineSweep = line.m_sweep;
    arc.ReverseParam();
    line.ReverseParam();
    // Reversed, the arc starts where it used to end, at angle 0, and sweeps +pi. The control point
    // stays at the top, pi / 2.
    EXPECT_NEAR(arc.m_startAngle, 0.0, 1e-12);
    EXPECT_NEAR(arc.m_sweep, M_PI, 1e-12);
    EXPECT_NEAR(arc.m_controlAngle, M_PI / 2, 1e-12);
    // A straight line has no sweep to turn round, so its value must come through unchanged.
    EXPECT_EQ(line.m_sweep, lineSweep);
}

TEST(SegmentEditingTest, BoundsOfArcsAndSplineStarts)
{
    SegmentPath path;
    path.Start({0, 0});
    CParSegment& arc = path.Add(CParSegment::kArc, {2, 0}, {1, 1});
    path.Draw();
    CPos const identity;
    // MinMax widens the bounds it is given, so they start from a point inside the expected box
    // rather than from an empty range.
    CDPoint min{1, 0};
    CDPoint max{1, 0};
    arc.MinMax(&identity, &min, &max, true);
    // The top of the half circle, which neither end reaches.
    EXPECT_NEAR(max.y, 1.0, 1e-12);
    EXPECT_NEAR(min.x, 0.0, 1e-12);
    EXPECT_NEAR(max.x, 2.0, 1e-12);

    SegmentPath curve;
    curve.Start({4, 4});
    CParSegment& start = curve.Add(CParSegment::kSplineStart, {4, 4}, {5, 6});
    curve.Add(CParSegment::kSpline, {8, 4}, {7, 6});
    curve.Draw();
    min = max = {0, 0};
    // With true a spline start adds nothing; with false it adds its point, (4, 4).
    start.MinMax(&identity, &min, &max, true);
    EXPECT_EQ(max, (CDPoint{0, 0}));
    start.MinMax(&identity, &min, &max, false);
    EXPECT_EQ(max, (CDPoint{4, 4}));
    // Seeded with the piece's own end. A min.x of 4 must therefore come from its start, and a
    // max.y above 4 from the curve itself, as both ends lie at y = 4 and the handles at y = 6.
    min = max = {8, 4};
    curve.At(2).MinMax(&identity, &min, &max, true);
    EXPECT_EQ(min.x, 4.0);
    EXPECT_GT(max.y, 4.0);
}

TEST(SegmentEditingTest, AMiddleKnotGetsHandlesAlongTheChord)
{
    SegmentPath path;
    path.Start({0, 0});
    path.Add(CParSegment::kSplineStart, {0, 0}, {3, 3});
    // Added with all four cells at 0, so the handles read below are the work of UpdateKnot.
    CParSegment& knot = path.Add(CParSegment::kSpline, {10, 0});
    path.Add(CParSegment::kSpline, {30, 0});
    path.Draw();
    knot.UpdateKnot();
    CDPoint const a{knot.m_cells[0].GetData(), knot.m_cells[1].GetData()};
    CDPoint const c{knot.m_cells[2].GetData(), knot.m_cells[3].GetData()};
    // The neighbours are 10 and 20 away, yet both handles sit 4 from the knot: 10 - 4 and 10 + 4.
    // Cells 0 and 1 hold the incoming handle, 2 and 3 the outgoing one.
    EXPECT_NEAR(a.x, 6.0, 1e-5);
    EXPECT_NEAR(a.y, 0.0, 1e-5);
    EXPECT_NEAR(c.x, 14.0, 1e-5);
    EXPECT_NEAR(c.y, 0.0, 1e-5);

    // The spline start aims at the first piece's incoming handle, half the
    // chord away.
    CParSegment& start = path.At(1);
    knot.m_cells[0].SetData(0);
    knot.m_cells[1].SetData(10);
    start.UpdateKnot();
    // Halfway from (0, 0) to the handle at (0, 10) is (0, 5).
    EXPECT_NEAR(start.m_cells[0].GetData(), 0.0, 1e-12);
    EXPECT_NEAR(start.m_cells[1].GetData(), 5.0, 1e-12);
}

TEST(SegmentEditingTest, MovedIntoAnotherShapeASegmentKeepsItsPagePosition)
{
    SegmentPath from;
    from.shape.m_transform.originX.SetData(100);
    from.shape.m_transform.angle.SetData(0.5);
    from.Start({0, 0});
    CParSegment& arc = from.Add(CParSegment::kEllipticalArc, {10, 5}, {4, 8}, {2, 0.3});
    // Page positions are taken before the move, since Convert00 rewrites the cells they are
    // computed from.
    CDPoint const end = from.shape.Global(CDPoint{10, 5});
    CDPoint const control = from.shape.Global(CDPoint{4, 8});

    SegmentPath to(50, 20);
    to.shape.m_transform.originY.SetData(-30);
    to.shape.m_transform.flipX.SetData(1);
    // Re-expresses the end and control points in the target's coordinates, here mirrored and
    // shifted, and points m_shape at the target.
    arc.Convert00(&to.shape);
    EXPECT_EQ(arc.m_shape, &to.shape);
    CDPoint const movedEnd = to.shape.Global(CDPoint{arc.m_x.GetData(), arc.m_y.GetData()});
    CDPoint const movedControl = to.shape.Global(CDPoint{arc.m_cells[0].GetData(), arc.m_cells[1].GetData()});
    EXPECT_NEAR(movedEnd.x, end.x, 1e-9);
    EXPECT_NEAR(movedEnd.y, end.y, 1e-9);
    EXPECT_NEAR(movedControl.x, control.x, 1e-9);
    EXPECT_NEAR(movedControl.y, control.y, 1e-9);
    // Aspect and rotation are no points.
    EXPECT_EQ(arc.m_cells[2].GetData(), 2.0);
    EXPECT_EQ(arc.m_cells[3].GetData(), 0.3);
    EXPECT_NE(arc.m_x.GetFormulaFlags() & CSheetItem::kDefaultFormula, 0);
}

TEST(SegmentEditingTest, DefaultFormulasOverASizeOfZero)
{
    SegmentPath path(0, 40);
    path.Start({0, 0});
    CParSegment& line = path.Line({7, 20});
    line.m_x.SetDefaultFormula(&path.shape.m_transform.width, 0.5);
    line.m_y.SetDefaultFormula(&path.shape.m_transform.height, 0.25);
    line.CompileFormulas();
    // No factor times a width of 0 can give 7, so the cell drops its formula and keeps the value.
    EXPECT_NE(line.m_x.GetFormulaFlags() & CSheetItem::kNoFormula, 0);
    EXPECT_EQ(line.m_x.GetData(), 7.0);
    // The factor comes from value over size, 20 / 40, not from the 0.25 set above.
    EXPECT_EQ(line.m_y.GetDefaultFormula(""), CString("0.500000"));

    // Still a default formula while the width is 0: the value itself.
    line.m_x.SetDefaultFormula(&path.shape.m_transform.width, 0.5);
    line.RebuildFormula();
    EXPECT_EQ(line.m_x.GetDefaultFormula(""), CString("7.000000"));
}

TEST(SegmentEditingTest, ControlMarginFormulas)
{
    // aspectFollows tells whether the aspect and rotation cells get formulas as well. In these
    // rows that takes a rotation of 0 or a quarter turn together with an aspect above 1.
    struct {
        char const* name;
        double rotation;
        double aspect;
        bool aspectFollows;
    } const rows[] = {
        {"turned", 0.3, 2, false},
        {"wide", 0, 2, true},
        {"upright", M_PI / 2, 1.5, true},
        {"narrow", 0, 0.5, false},
    };
    for (auto const& row : rows) {
        SegmentPath path(100, 50);
        path.Start({0, 0});
        // Cell 2 is the aspect and cell 3 the rotation, the reverse of the field order in the
        // rows.
        CParSegment& arc = path.Add(CParSegment::kEllipticalArc, {50, 25}, {25, 0}, {row.aspect, row.rotation});
        arc.SetFormulasByControl(2);
        // The argument picks the control, 2 giving Controls.X2, which serves as margin for x and y
        // alike. The factor is the plain share of the size: 50 / 100 here, 25 / 100 for the
        // control point.
        EXPECT_EQ(arc.m_x.GetFormulaText(), CString("=(Width-2*Controls.X2)*0.500000+Controls.X2")) << row.name;
        EXPECT_EQ(arc.m_y.GetFormulaText(), CString("=(Height-2*Controls.X2)*0.500000+Controls.X2")) << row.name;
        EXPECT_EQ(arc.m_cells[0].GetFormulaText(), CString("=(Width-2*Controls.X2)*0.250000+Controls.X2")) << row.name;
        // A factor of 0 is still written out, which places the point on the margin itself.
        EXPECT_EQ(arc.m_cells[1].GetFormulaText(), CString("=(Height-2*Controls.X2)*0.000000+Controls.X2"))
            << row.name;
        EXPECT_EQ(arc.m_cells[2].GetFormulaText().Left(5) == CString("=_IF("), row.aspectFollows) << row.name;
        EXPECT_EQ(arc.m_cells[3].GetFormulaText().IsEmpty(), !row.aspectFollows) << row.name;
    }
    SegmentPath curve(100, 50);
    curve.Start({0, 0});
    CParSegment& start = curve.Add(CParSegment::kSplineStart, {0, 0}, {10, 10});
    start.SetFormulasByControl(1);
    // The handle's y of 10 over the height of 50 gives 0.2.
    EXPECT_EQ(start.m_cells[1].GetFormulaText(), CString("=(Height-2*Controls.X1)*0.200000+Controls.X1"));
}

TEST(SegmentEditingTest, ArcsRefittedAsEllipses)
{
    struct {
        char const* name;
        CDPoint control;
        CDPoint end;
        int kind;
        double aspect;
    } const rows[] = {
        {"on a circle", {1, 1}, {2, 0}, CParSegment::kArc, 0},
        {"no sweep", {1, 1}, {0, 0}, CParSegment::kArc, 0},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        path.Start({0, 0});
        auto& arc = static_cast<CArcSegment&>(path.Add(CParSegment::kArc, row.end, row.control));
        path.Draw();
        arc.RecalcParams();
        // Neither row may turn into an elliptical arc: a true circle needs no aspect, and an end
        // equal to the start leaves nothing to fit.
        EXPECT_EQ(arc.m_kind, row.kind) << row.name;
        EXPECT_NEAR(arc.m_cells[2].GetData(), row.aspect, 1e-9) << row.name;
        EXPECT_NEAR(arc.m_cells[3].GetData(), 0.0, 1e-9) << row.name;
    }
    // A wider ellipse keeps its aspect, found again from its points.
    SegmentPath path;
    path.Start({0, 0});
    auto& ellipse = static_cast<CArcSegment&>(path.Add(CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {2, 0}));
    path.Draw();
    // An ellipse of aspect 2 through (0, 0), (1, 1) and (2, 0) has its centre at (1, 0.375). From
    // the centre and the points the call returns the aspect in x and the rotation in y.
    CDPoint const te = ellipse.CalcEllipseTE(ellipse.m_relCentre.x, ellipse.m_relCentre.y);
    EXPECT_NEAR(te.x, 2.0, 1e-9);
    EXPECT_NEAR(te.y, 0.0, 1e-9);
}

TEST(SegmentEditingTest, EllipsesGetAutomaticAspectAndRotationFormulas)
{
    // A user formula is replaced if it also carries kSegmentControl; without that flag it stays,
    // as does a cell marked as having no formula.
    struct {
        char const* name;
        std::uint8_t flags;
        char const* formula;
        bool replaced;
    } const rows[] = {
        {"default", CSheetItem::kDefaultFormula, "", true},
        {"automatic", CSheetItem::kUserFormula | CSheetItem::kSegmentControl, "Width", true},
        {"the user's", CSheetItem::kUserFormula, "Width", false},
        {"no formula", CSheetItem::kNoFormula, "", false},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        path.Start({0, 0});
        CParSegment& arc = path.Add(CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {2, 0});
        path.Draw();
        for (CSheetItem_D* cell : {&arc.m_cells[2], &arc.m_cells[3]}) {
            cell->SetFormulaText(row.formula);
            // Set after the text, so the row's flags are the ones SetDefFormulaCD finds.
            cell->SetFormulaFlags(row.flags);
        }
        arc.SetDefFormulaCD();
        CString aspect;
        // The first two arguments are the centre (1, 0.375) divided by the shape's width and
        // height of 100.
        aspect.Format("_ELLIPSE_ASPECT(%f;%f;1;2)", 0.01, 0.00375);
        EXPECT_EQ(arc.m_cells[2].GetFormulaText() == aspect, row.replaced) << row.name;
        EXPECT_EQ(arc.m_cells[3].GetFormulaText().Left(15) == CString("_ELLIPSE_ANGLE("), row.replaced) << row.name;
        if (row.replaced) {
            // The new formula carries the flag that lets a later run replace it again.
            EXPECT_NE(arc.m_cells[2].GetFormulaFlags() & CSheetItem::kSegmentControl, 0) << row.name;
        }
    }
    // The shape's form takes every elliptical arc's cells over.
    SegmentPath path;
    path.Start({0, 0});
    CParSegment& arc = path.Add(CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {2, 0});
    path.Line({3, 3});
    path.Draw();
    arc.m_cells[2].SetFormula("Width");
    // The result matches the one elliptical arc, not its two cells; the start point and the line
    // don't count.
    EXPECT_EQ(path.shape.SetDefFormulaCD(), 1);
    EXPECT_EQ(arc.m_cells[2].GetFormulaText().Left(16), CString("_ELLIPSE_ASPECT("));
}

}  // namespace
