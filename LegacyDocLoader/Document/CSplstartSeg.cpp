/*
 * Keeps a zero-length segment on the end point of its predecessor and supplies the first handle of
 * the curve that follows. Its work leans on both neighbours: the position comes from the one
 * before, while drawing and arrow cuts are passed on to the piece after it. Cell values and
 * formulas must be settled before SetDrawPoint, and the points must be drawn before the arrow
 * methods are called.
 */
#include "CSplstartSeg.h"

#include "CPaint.h"
#include "CTool.h"
#include "CellPreparation.h"

CSheetItem* CSplstartSeg::GetSheetItem(SI_type which)
{
    if (which == SI_A || which == SI_B)
        return &m_cells[which - SI_A];
    return CParSegment::GetSheetItem(which);
}

void CSplstartSeg::CompileFormulas()
{
    if (m_shape == nullptr)
        return;
    CParSegment::CompileFormulas();
    CompileControl(0);
    CompileControl(1);
}

void CSplstartSeg::RefreshParam()
{
    // After loading the owner is idle: only the point follows the segment
    // before it.
    CParSegment const* previous = Neighbour(-1);
    // Values always follow the predecessor unless a formula drives them, but the default formulas
    // are set only once the tool has a current page.
    if (previous == nullptr || m_shape == nullptr)
        return;
    legacy_cells::SetUnlessDriven(m_x, previous->m_x.GetData());
    legacy_cells::SetUnlessDriven(m_y, previous->m_y.GetData());
    CTool* tool = m_shape->GetTool();
    if (tool == nullptr || tool->GetCurrentPage() == nullptr)
        return;
    double const width = m_shape->m_transform.width.GetData();
    double const height = m_shape->m_transform.height.GetData();
    // The coefficient is the point as a fraction of the size: x = 1 in a width of 4 gives 0.25. A
    // zero size would divide by zero, so the plain value is passed.
    m_x.SetDefaultFormula(&m_shape->m_transform.width, width != 0.0 ? m_x.GetData() / width : m_x.GetData());
    m_y.SetDefaultFormula(&m_shape->m_transform.height, height != 0.0 ? m_y.GetData() / height : m_y.GetData());
}

void CSplstartSeg::RebuildFormula()
{
    if (m_shape == nullptr)
        return;
    CParSegment::RebuildFormula();
    // Runs after the base call, so what it puts into X and Y comes last.
    RefreshParam();
    legacy_cells::RebuildCoefficient(m_cells[0], BaseOf(0));
    legacy_cells::RebuildCoefficient(m_cells[1], BaseOf(1));
}

void CSplstartSeg::SetDrawPoint()
{
    if (!HasNeighbours()) {
        m_points.clear();
        return;
    }
    CParSegment const* previous = Neighbour(-1);
    m_points.assign(1, Global({previous->m_x.GetData(), previous->m_y.GetData()}));
    // The first piece of the curve depends on this segment's handle.
    Neighbour(+1)->SetDrawPoint();
}

// SetArrows asks segment 1 for the beginning of the line, which is this one when the curve opens
// the section. The tip is then the section's start point, and a filled head's cut is searched
// forwards in the next piece.
void CSplstartSeg::GetBegCoor(double length, ArrowCut& answer, bool filled)
{
    answer.segment = 1;
    answer.point = -1;
    if (length == 0.0 || !HasNeighbours())
        return;
    CParSegment const* previous = Neighbour(-1);
    answer.tip = !previous->m_points.empty() ? previous->m_points.front() : Global(GetPrevDot());
    if (filled) {
        Neighbour(+1)->GetArrowAngle(answer.tip, length, +1, answer);
        return;
    }
    std::vector<CDPoint> const& next = Neighbour(+1)->m_points;
    // Indexes 0 and 1 of a piece are both its start point, so index 2 is the first that gives a
    // direction.
    answer.angle = next.size() > 2 ? Direction(answer.tip, next[2]) : 0.0;
}

bool CSplstartSeg::ArrowAngleHere(CDPoint tip, double, int direction, ArrowCut& answer)
{
    // Declines while another segment lies in that direction. Segment 0 counts as the end: index 1
    // going backwards gives 1 - 1 = 0, so the cut is settled here, at the tip itself.
    if (m_index + direction != 0 && Neighbour(direction) != nullptr)
        return false;
    CParSegment const* previous = Neighbour(-1);
    CDPoint const target = previous != nullptr ? previous->GetLastPoint() : tip;
    answer.angle = Direction(tip, target);
    answer.segment = m_index;
    answer.point = 0;
    answer.cut = tip;
    return true;
}

void CSplstartSeg::UpdateKnot()
{
    CParSegment const* previous = Neighbour(-1);
    CParSegment const* next = Neighbour(+1);
    if (previous == nullptr || next == nullptr)
        return;
    CDPoint const q{previous->m_x.GetData(), previous->m_y.GetData()};
    CDPoint const n{next->m_x.GetData(), next->m_y.GetData()};
    // Reads the next piece's A, B as they stand, so that piece has to be updated first. For q (0,
    // 0), n (10, 0) and a handle at (3, 3) the length is 5 at 45 degrees, giving about (3.54,
    // 3.54).
    double const angle = std::atan2(next->m_cells[1].GetData() - q.y, next->m_cells[0].GetData() - q.x);
    double const length = 0.5 * Distance(q, n);
    legacy_cells::SetUnlessDriven(m_cells[0], q.x + length * std::cos(angle));
    legacy_cells::SetUnlessDriven(m_cells[1], q.y + length * std::sin(angle));
}

void CSplstartSeg::MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform)
{
    // With the transform the piece after it accounts for the curve.
    if (transform || m_shape == nullptr)
        return;
    Widen(m_shape->Global(pos, {m_x.GetData(), m_y.GetData()}), min, max);
}

void CSplstartSeg::SetFormulasByControl(int n)
{
    CParSegment::SetFormulasByControl(n);
    // Only A and B belong to this segment, A horizontal and B vertical.
    for (int i = 0; i < 2; ++i)
        SetControlFormula(m_cells[i], n, i % 2 == 0);
}
