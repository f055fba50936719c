/*
 * Carries a column resize from the press to the release. Initiate records the column and the
 * leftmost position allowed, moves shift the line through SetCurPos, and DoDraw paints the line
 * and shades the column. The column keeps its width until DoMLUp applies the new one and returns
 * to idle.
 */
#include "CQKGridControlStateColSizing.h"

#include <algorithm>

#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlCustom.h"

bool CQKGridControlStateColSizing::Initiate()
{
    // Without a cell or a column rectangle there is nothing to resize, so the state refuses to
    // become current.
    if (Cell1() == nullptr)
        return false;
    TQKRect<double> rect;
    CQKGridCellID const cell = Memory().cell1;
    if (!GetGrid()->GetColRect(static_cast<int>(cell.column), rect))
        return false;
    // Kept as a copy, because a later hit test overwrites cell1 in the shared memory.
    m_cell = cell;
    m_min = rect.left + kMinimumWidth;
    // With the column's left at 100.0 the minimum is 110.0: a pointer at 104.0 puts the line at
    // 110.0, one at 250.0 puts it at 250.0.
    m_current = std::max(m_min, Memory().lastMousePoint.x);
    GetGrid()->Invalidate();
    return true;
}

void CQKGridControlStateColSizing::InvalidateBand(double x) const
{
    TQKRect<double> const frame = ContentFrame();
    // The line is drawn from x to x + 2.0, so the band covers it with a margin of 1.0 on both
    // sides.
    GetGrid()->InvalidateContentRect(TQKRect<double>(x - 1.0, frame.top, x + 3.0, frame.bottom));
}

void CQKGridControlStateColSizing::SetCurPos(double x)
{
    double const next = std::max(m_min, x);
    if (next == m_current)
        return;
    // The old band must be invalidated before m_current is overwritten, or the old line would stay
    // on screen.
    InvalidateBand(m_current);
    m_current = next;
    InvalidateBand(m_current);
}

bool CQKGridControlStateColSizing::DoMMove(unsigned /*flags*/, TQKPoint<double> point)
{
    GetGrid()->PostEdit();
    SetCurPos(point.x);
    Memory().lastMousePoint = point;
    return true;
}

bool CQKGridControlStateColSizing::DoMLDown(unsigned /*flags*/, TQKPoint<double> point)
{
    Memory().lastMousePoint = point;
    return true;
}

void CQKGridControlStateColSizing::DoDraw(IGYGraphics* graphics)
{
    CQKGridControlCustom* grid = GetGrid();
    TQKRect<double> const frame = ContentFrame();
    FillFeedback(graphics, TQKRect<double>(m_current, frame.top, m_current + 2.0, frame.bottom));
    TQKRect<double> column;
    if (!grid->GetColRect(static_cast<int>(m_cell.column), column))
        return;
    // Keeps the shading off the fixed columns when the column is partly scrolled under them: left
    // 80.0, frame left 100.0 and fixed width 50.0 start it at 150.0.
    double const left = std::max(column.left, frame.left + grid->GetFixedColumnsWidth());
    FillFeedback(graphics, TQKRect<double>(left, frame.top, column.right, frame.bottom));
}

bool CQKGridControlStateColSizing::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    grid->Invalidate();
    int const column = static_cast<int>(m_cell.column);
    TQKPoint<double> origin;
    CQKGridControlColumnHeader* header = grid->GetVisibleHeader(column);
    if (header != nullptr && grid->GetCellOrigin(static_cast<int>(m_cell.row), column, origin, false)) {
        // The release point is clamped like the line: with origin 100.0 and minimum 110.0, a
        // release at 104.0 gives a width of 10.0.
        double const width = std::max(m_min, point.x) - origin.x;
        // A release that leaves the width as it was sends no message.
        if (width != header->GetColumnWidth()) {
            grid->BeginUpdate();
            header->SetColumnWidth(width);
            Send(kQKGridColumnSized, grid->GetColumnHeaderIndexByViewPos(column), 0);
            grid->EndUpdate();
        }
    }
    Memory().lastMousePoint = point;
    return HandMoveToIdle(flags, point);
}
