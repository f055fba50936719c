/*
 * Computes a curve piece's control points, its drawn polyline, its extent and the places where
 * arrowheads cut it. The cells A, B hold the handle arriving at this piece's end point and C, D
 * the one leaving it, which the next piece uses. GetControlPoints therefore always looks back at
 * the segment before, and a change there makes this piece's points stale until SetDrawPoint runs
 * again. The arrow methods read those stored points, so they need SetDrawPoint first.
 */
#include "CSplineSeg.h"

#include <algorithm>
#include <cmath>

#include "CPaint.h"
#include "CellPreparation.h"

namespace {

// Tied to kDrawnPoints, which must be kSteps + 2: the loop in PolygonBezierDegree writes up to
// index kSteps + 1 = 33.
constexpr int kSteps = 32;

}  // namespace

CSheetItem* CSplineSeg::GetSheetItem(SI_type which)
{
    // Relies on SI_A to SI_D being consecutive, in the order of m_cells.
    if (which >= SI_A && which <= SI_D)
        return &m_cells[which - SI_A];
    return CParSegment::GetSheetItem(which);
}

// The caller must pass another CSplineSeg, as the cast is unchecked. Of this class's own fields
// only the knot is copied, not m_drawn.
void CSplineSeg::CopyDerived(CParSegment const& other)
{
    auto const& spline = static_cast<CSplineSeg const&>(other);
    m_knot = spline.m_knot;
}

void CSplineSeg::CompileFormulas()
{
    if (m_shape == nullptr)
        return;
    CParSegment::CompileFormulas();
    for (int i = 0; i < 4; ++i)
        CompileControl(i);
}

void CSplineSeg::RefreshParam()
{
    // After loading the owner is idle with no active dot: only the knot
    // is recorded.
    m_knot = {m_x.GetData(), m_y.GetData()};
}

void CSplineSeg::RebuildFormula()
{
    if (m_shape == nullptr)
        return;
    RefreshParam();
    CParSegment::RebuildFormula();
    for (int i = 0; i < 4; ++i)
        legacy_cells::RebuildCoefficient(m_cells[i], BaseOf(i));
}

// On false the array is left unwritten, so callers must not use it.
bool CSplineSeg::GetControlPoints(CDPoint (&points)[4]) const
{
    CParSegment const* previous = Neighbour(-1);
    if (previous == nullptr)
        return false;
    // A spline start has no length, so the curve's first point is taken from the segment before it
    // and only the handle from the start itself.
    if (previous->m_kind == kSplineStart) {
        CParSegment const* before = previous->Neighbour(-1);
        if (before == nullptr)
            return false;
        points[0] = {before->m_x.GetData(), before->m_y.GetData()};
        points[1] = {previous->m_cells[0].GetData(), previous->m_cells[1].GetData()};
    } else if (previous->m_kind == kSpline) {
        points[0] = {previous->m_x.GetData(), previous->m_y.GetData()};
        points[1] = {previous->m_cells[2].GetData(), previous->m_cells[3].GetData()};
    } else {
        return false;
    }
    points[2] = {m_cells[0].GetData(), m_cells[1].GetData()};
    points[3] = {m_x.GetData(), m_y.GetData()};
    return true;
}

// With x controls 0, 0, 32, 32 and i = 16 the rounds give 0, 16, 32, then 8, 24, then 16, stored
// at index 17. Blending in place works because k rises: work[k + 1] still holds the previous
// round's value when work[k] is replaced.
void CSplineSeg::PolygonBezierDegree(std::vector<CDPoint>& points, CDPoint const (&controls)[4])
{
    points.resize(kDrawnPoints);
    points[0] = controls[0];
    for (int i = 0; i <= kSteps; ++i) {
        CDPoint work[4] = {controls[0], controls[1], controls[2], controls[3]};
        // de Casteljau: three rounds of blending neighbours.
        for (int round = 3; round > 0; --round)
            for (int k = 0; k < round; ++k)
                work[k] = {((kSteps - i) * work[k].x + i * work[k + 1].x) * (1.0 / kSteps),
                           ((kSteps - i) * work[k].y + i * work[k + 1].y) * (1.0 / kSteps)};
        points[static_cast<std::size_t>(i + 1)] = work[0];
    }
}

void CSplineSeg::SetDrawPoint()
{
    CDPoint controls[4];
    if (!GetControlPoints(controls)) {
        m_points.clear();
        return;
    }
    CPaint::PageMap const page = m_shape != nullptr ? m_shape->GetPageMap() : CPaint::PageMap{};
    // The four controls are mapped to the page before subdivision, so the stored points are page
    // points, not local ones.
    for (CDPoint& p : controls)
        p = page(p);
    m_drawn = true;
    PolygonBezierDegree(m_points, controls);
}

void CSplineSeg::GetEndCoor(double length, ArrowCut& answer, bool filled)
{
    int const last = GetSectionSize() - 1;
    // Tip and angle stay as the caller initialised them; point -1 means the line is not shortened.
    if (length == 0.0 || m_points.empty()) {
        answer.segment = last;
        answer.point = -1;
        return;
    }
    answer.tip = m_points.back();
    // A filled head shortens the line, so the cut is searched backwards from the tip. An open head
    // leaves the line whole and needs only an angle, taken over the last two steps: index 31 of
    // 34.
    if (filled) {
        GetArrowAngle(answer.tip, length, -1, answer);
        return;
    }
    answer.segment = last;
    answer.point = -1;
    answer.angle = m_points.size() >= 3 ? Direction(answer.tip, m_points[m_points.size() - 3]) : 0.0;
}

// Walks away from the tip to the first point farther than length; the cut lies between it and the
// point one step nearer the tip. Backwards, if index 30 is the first beyond, the cut falls between
// 31 and 30. Index 0 is skipped on that walk because it repeats index 1. An empty or too short
// piece ends in NoCutHere.
bool CSplineSeg::ArrowAngleHere(CDPoint tip, double length, int direction, ArrowCut& answer)
{
    int const size = static_cast<int>(m_points.size());
    auto at = [this](int k) { return m_points[static_cast<std::size_t>(k)]; };
    int const first = direction < 0 ? size - 2 : 1;
    int const end = direction < 0 ? 0 : size;
    for (int k = first; k != end && k >= 0 && k < size; k += direction) {
        if (!(Distance(at(k), tip) > length))
            continue;
        int const towardsTip = k - direction;
        if (towardsTip < 0 || towardsTip >= size)
            break;
        answer.cut = CalcCross(at(towardsTip), at(k), tip, length);
        return CutAt(tip, k - direction, answer);
    }
    return NoCutHere(tip, direction, size, answer);
}

void CSplineSeg::UpdateKnot()
{
    CParSegment const* previous = Neighbour(-1);
    if (previous == nullptr)
        return;
    m_drawn = false;
    CDPoint const knot{m_x.GetData(), m_y.GetData()};
    CDPoint const q{previous->m_x.GetData(), previous->m_y.GetData()};
    double length = 0.0;
    double angle = 0.0;
    // The angle points from the next knot to the previous one, so A, B lie on the incoming side.
    // For previous (0, 0), knot (10, 0) and next (30, 0) the length is 0.4 * 10 = 4, giving A, B
    // near (6, 0) and C, D near (14, 0).
    if (CParSegment const* next = Neighbour(+1)) {
        CDPoint const n{next->m_x.GetData(), next->m_y.GetData()};
        angle = static_cast<float>(std::atan2(q.y - n.y, q.x - n.x));
        auto squared = [](CDPoint a, CDPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
        float const nearer = static_cast<float>(std::min(squared(knot, q), squared(knot, n)));
        length = 0.4f * std::sqrt(nearer);
    } else {
        // The last knot has no chord, so it aims at the handle the previous piece sends out, at
        // half the distance between the knots. That piece's C, D must be up to date first; a
        // handle lying on the knot gives no direction and the cells stay unchanged.
        CDPoint const handle{previous->m_cells[2].GetData(), previous->m_cells[3].GetData()};
        if (previous->m_kind != kSpline || handle == knot)
            return;
        length = 0.5 * Distance(knot, q);
        angle = static_cast<float>(std::atan2(handle.y - knot.y, handle.x - knot.x));
    }
    legacy_cells::SetUnlessDriven(m_cells[0], knot.x + length * std::cos(angle));
    legacy_cells::SetUnlessDriven(m_cells[1], knot.y + length * std::sin(angle));
    // Mirrors what the A cell now holds, not the computed value, so a formula-driven A still gets
    // its opposite in C.
    legacy_cells::SetUnlessDriven(m_cells[2], 2 * knot.x - m_cells[0].GetData());
    legacy_cells::SetUnlessDriven(m_cells[3], 2 * knot.y - m_cells[1].GetData());
}

// Without the transform it widens by the stored drawn points, and by nothing if there are none.
// With it the curve is rebuilt from the local controls and placed through pos, independent of the
// stored points.
void CSplineSeg::MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform)
{
    RefreshParam();
    if (!transform) {
        for (CDPoint const& p : m_points)
            Widen(p, min, max);
        return;
    }
    CDPoint controls[4];
    if (m_shape == nullptr || !GetControlPoints(controls))
        return;
    std::vector<CDPoint> local;
    PolygonBezierDegree(local, controls);
    m_drawn = true;
    for (CDPoint const& p : local)
        Widen(m_shape->Global(pos, p), min, max);
}

void CSplineSeg::SetFormulasByControl(int n)
{
    CParSegment::SetFormulasByControl(n);
    // Even cells (A, C) are horizontal and odd ones (B, D) vertical.
    for (int i = 0; i < 4; ++i)
        SetControlFormula(m_cells[i], n, i % 2 == 0);
}
