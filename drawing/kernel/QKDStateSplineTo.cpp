/*
 * Turns a freehand pointer path into joined Bezier segments and adds them to a shape. Moves
 * collect points in m_points; once one lies too far from the chord to the newest point, the run
 * becomes a curve in m_curves and the next run starts at its end. DoDraw shows the curves and a
 * provisional tail to the pointer. The release forces a last segment, then drops a gesture that is
 * too short or inserts the curves.
 */
#include "QKDStateSplineTo.h"

#include <cmath>

#include "CGYPen.h"
#include "IGYGraphics.h"
#include "QKDDrawManager.h"
#include "QKDShapeDrawing.h"

namespace qkd_spline {

double DirectionOf(TQKPoint<double> const& from, TQKPoint<double> const& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

TQKPoint<double> Along(TQKPoint<double> const& from, double angle, double length)
{
    return from + TQKPoint<double>(std::cos(angle), std::sin(angle)) * length;
}

}  // namespace qkd_spline

double CQKDStateSplineTo::DistInTrian(TQKPoint<double> const& a, TQKPoint<double> const& b, TQKPoint<double> const& c)
{
    // The length of a to b times the sine of the angle at a. For a (0, 0), b (3, 4) and c (10, 0)
    // that is 5 * 0.8 = 4.
    double const angle = qkd_spline::DirectionOf(a, b) - qkd_spline::DirectionOf(a, c);
    return std::fabs(TQKPoint<double>::Distance(a, b) * std::sin(angle));
}

void CQKDStateSplineTo::GetTwoControlPoints(TQKPoint<double> const& a, TQKPoint<double> const& b,
                                            TQKPoint<double> const& c, TQKPoint<double>& o1, TQKPoint<double>& o2)
{
    double const theta = qkd_spline::DirectionOf(c, a);
    double const length = std::min(TQKPoint<double>::Distance(b, a), TQKPoint<double>::Distance(b, c));
    // For a (0, 0), b (10, 0) and c (30, 0) the length is 10, so o1 is (6, 0) and o2, its mirror
    // image through b, is (14, 0).
    o1 = qkd_spline::Along(b, theta, 0.4 * length);
    o2 = b * 2.0 - o1;
}

TQKPoint<double> CQKDStateSplineTo::GetOneControlPoint(TQKPoint<double> const& a, TQKPoint<double> const& b,
                                                       TQKPoint<double> const& c)
{
    // For a (0, 0), b (10, 0) and c (10, 20) this gives (10, 5).
    return qkd_spline::Along(b, qkd_spline::DirectionOf(b, c), 0.5 * TQKPoint<double>::Distance(a, b));
}

void CQKDStateSplineTo::OnInitialize()
{
    CQKDStateDrawingTool::OnInitialize();
    m_points.assign(1, PressPoint());
    m_curves.clear();
}

void CQKDStateSplineTo::OnFinalize()
{
    m_points.clear();
    m_curves.clear();
}

void CQKDStateSplineTo::ResetTool()
{
    CQKDStateDrawingTool::ResetTool();
    m_points.clear();
    m_curves.clear();
}

TQKRect<double> CQKDStateSplineTo::GetInvRect() const
{
    TQKRect<double> rect = m_invalid;
    rect.InflateRect(kSplineMargin, kSplineMargin, kSplineMargin, kSplineMargin);
    return rect;
}

void CQKDStateSplineTo::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (point == m_lastPoint)
        return;
    m_invalid.ExtendToPoint(point);
    m_lastPoint = point;
    ProcessPoint(point, false);
    GetDrawManager()->InvalidateContentRect(GetInvRect());
}

CTempBezier CQKDStateSplineTo::JoinTo(TQKPoint<double> const& r)
{
    // Needs at least one curve. The new p2 depends only on p0, p3 and r, so a later call with
    // another r replaces the bend instead of adding to it.
    CTempBezier& last = m_curves.back();
    TQKPoint<double> o1;
    TQKPoint<double> o2;
    GetTwoControlPoints(last.p0, last.p3, r, o1, o2);
    last.p2 = o1;
    return CTempBezier(last.p3, o2, GetOneControlPoint(last.p3, r, o2), r);
}

void CQKDStateSplineTo::MakeSegment()
{
    TQKPoint<double> const a = m_points.front();
    // The newest point revealed the stray and belongs to the next segment, so this one ends at the
    // point before it. At the release the point is stored twice, which makes this the release
    // point.
    TQKPoint<double> const b = m_points[m_points.size() - 2];
    // The first segment is straight, with control points at its thirds: (10, 0) and (20, 0)
    // between (0, 0) and (30, 0).
    if (m_curves.empty())
        m_curves.emplace_back(a, (a * 2.0 + b) / 3.0, (a + b * 2.0) / 3.0, b);
    else
        m_curves.push_back(JoinTo(b));
    TQKRect<double> const covered = m_curves.back().GetRect();
    m_invalid.ExtendToPoint(covered.LeftTop());
    m_invalid.ExtendToPoint(covered.RightBottom());
}

void CQKDStateSplineTo::ProcessPoint(TQKPoint<double> const& point, bool final)
{
    m_points.push_back(point);
    if (final)
        m_points.push_back(point);
    else if (m_points.size() < 6 || TQKPoint<double>::Distance(m_points.front(), m_points.back()) < kShortestSegment)
        return;
    bool strayed = false;
    // Measures the points between the run's start and the newest one. With the start at (0, 0) and
    // the newest at (30, 0), a point at (15, 7) is 7 away, more than 6, and ends the segment.
    for (std::size_t i = 1; i + 2 <= m_points.size() && !strayed; ++i)
        strayed = DistInTrian(m_points.front(), m_points[i], point) > kFitTolerance;
    if (!strayed && !final)
        return;
    MakeSegment();
    if (final) {
        CTempBezier& first = m_curves.front();
        // Done last, because a second segment turns the first curve's p2; p1 then leans towards
        // the settled p2, half the chord long.
        first.p1 = GetOneControlPoint(first.p3, first.p0, first.p2);
    }
    // The segment's end and the newest point open the next run, so at least four more points must
    // come before a move can end it.
    m_points.erase(m_points.begin(), m_points.end() - 2);
}

void CQKDStateSplineTo::InsertCurves(Target const& target, TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    CQKDShapeDrawing* shape = target.shape;
    TQKRect<double> const frame = FrameOf(shape);
    auto const normal = [&frame](TQKPoint<double> const& p) { return normalizePoint(p, frame); };
    std::size_t position = target.position;
    if (target.type == kQKDInsertNewDrawing) {
        CTempBezier& last = m_curves.back();
        TQKPoint<double> const start = m_curves.front().p0;
        if (TQKPoint<double>::Distance(last.p3, start) <= kClosingReach) {
            last.p3 = start;
            if (CQKDShapeFigure* figure = shape->GetFigure(target.figure))
                figure->CloseFigure(false);
        }
    }
    // The far end meets the point the figure snapped onto, if it did.
    if (target.type == kQKDInsertBeforeFirst)
        m_curves.back().p3 = a;
    else if (target.type == kQKDInsertAfterLast)
        m_curves.back().p3 = b;
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        CTempBezier curve = m_curves[i];
        if (target.type == kQKDInsertBeforeFirst) {
            // Each curve goes in front of the one before it, reversed, so
            // the new part runs into the figure's old start.
            if (i == 0)
                curve.p0 = b;
            // The position stays put here, so curves 0, 1 and 2 end up in the order 2, 1, 0. The
            // other branch advances it and keeps the drawn order.
            shape->InsertBezier(normal(curve.p3), normal(curve.p2), normal(curve.p1), normal(curve.p0), target.figure,
                                position);
        } else {
            if (i == 0 && target.type == kQKDInsertAfterLast)
                curve.p0 = a;
            shape->InsertBezier(normal(curve.p0), normal(curve.p1), normal(curve.p2), normal(curve.p3), target.figure,
                                position++);
        }
    }
}

void CQKDStateSplineTo::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    ProcessPoint(point, true);
    // The final ProcessPoint has made a segment, so front and back exist. Three or more segments
    // are kept even if the ends meet, as in a loop.
    if (m_curves.size() < 3 &&
        TQKPoint<double>::Distance(m_curves.front().p0, m_curves.back().p3) < kShortestGesture) {
        ResetTool();
        DropGesture(flags, point);
        return;
    }
    CQKDDrawManager* manager = GetDrawManager();
    manager->BeginUpdate();
    TQKPoint<double> a = PressPoint();
    TQKPoint<double> b = point;
    Target const target = prepareShapeDrawing(point, a, b, manager->GetLastShapeFormat());
    if (target.shape != nullptr) {
        InsertCurves(target, a, b);
        target.shape->RecalcNewRect();
    }
    FinishShape(target.shape, flags, point);
}

void CQKDStateSplineTo::DoDraw(IGYGraphics* graphics)
{
    graphics->BeginDrawing();
    graphics->BeginPath();
    if (m_curves.empty()) {
        graphics->AddLine(PressPoint(), m_lastPoint);
    } else {
        // Built before the loop, because JoinTo bends the last stored curve and the loop must draw
        // it bent. The tail itself is not stored.
        CTempBezier const tail = JoinTo(m_lastPoint);
        for (CTempBezier const& curve : m_curves)
            graphics->AddBezier(curve.p0, curve.p1, curve.p2, curve.p3);
        graphics->AddBezier(tail.p0, tail.p1, tail.p2, tail.p3);
    }
    graphics->EndPath(false);
    graphics->DrawPath(CGYPen());
    graphics->EndDrawing();
}
