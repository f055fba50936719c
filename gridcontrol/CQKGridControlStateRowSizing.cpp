/*
 * Drags a line that shows a row's new bottom edge and applies the height on release. Initiate
 * derives the lowest allowed position from the pressed row, SetCurPos moves the line within that
 * limit, DoDraw paints it, and DoMLUp computes the height from the release point before returning
 * to idle.
 */
#include "CQKGridControlStateRowSizing.h"

#include <algorithm>

#include "CQKGridControlCustom.h"
#include "CQKGridControlRow.h"

bool CQKGridControlStateRowSizing::Initiate()
{
    TQKRect<double> rect;
    if (!GetGrid()->GetRowRect(static_cast<int>(Memory().leftClickDownCell.row), rect))
        return false;
    m_min = rect.top + kMinimumHeight;
    m_current = std::max(m_min, Memory().lastMousePoint.y);
    GetGrid()->Invalidate();
    return true;
}

void CQKGridControlStateRowSizing::InvalidateBand(double y) const
{
    TQKRect<double> const frame = ContentFrame();
    // The line is 2.0 high from y, so the band covers it with 1.0 to spare on both sides.
    GetGrid()->InvalidateContentRect(TQKRect<double>(frame.left, y - 1.0, frame.right, y + 3.0));
}

void CQKGridControlStateRowSizing::SetCurPos(double y)
{
    // Clamping comes before the comparison, so a pointer moving about above the minimum causes no
    // repaint.
    double const next = std::max(m_min, y);
    if (next == m_current)
        return;
    InvalidateBand(m_current);
    m_current = next;
    InvalidateBand(m_current);
}

bool CQKGridControlStateRowSizing::DoMMove(unsigned /*flags*/, TQKPoint<double> point)
{
    GetGrid()->PostEdit();
    SetCurPos(point.y);
    Memory().lastMousePoint = point;
    return true;
}

void CQKGridControlStateRowSizing::DoDraw(IGYGraphics* graphics)
{
    CQKGridControlCustom* grid = GetGrid();
    TQKRect<double> const frame = ContentFrame();
    FillFeedback(graphics, TQKRect<double>(frame.left, m_current, frame.right, m_current + 2.0));
    TQKRect<double> row;
    if (!grid->GetRowRect(static_cast<int>(Memory().leftClickDownCell.row), row))
        return;
    // Shades only the part below the fixed rows: with frame top 0, fixed height 40 and a row from
    // 20 to 60, the shade runs from 40 to 60.
    double const top = std::max(row.top, frame.top + grid->GetFixedRowsHeight());
    if (top < row.bottom)
        FillFeedback(graphics, TQKRect<double>(frame.left, top, frame.right, row.bottom));
}

bool CQKGridControlStateRowSizing::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    grid->Invalidate();
    CQKGridCellID const press = memory.leftClickDownCell;
    TQKPoint<double> origin;
    CQKGridControlRow* row = grid->GetViewRow(static_cast<int>(press.row));
    if (row != nullptr &&
        grid->GetCellOrigin(static_cast<int>(press.row), std::max<int>(0, static_cast<int>(press.column)), origin,
                            false)) {
        // With row top and origin at 100, m_min is 107: a release at 103 gives height 7, one at
        // 130 gives 30.
        double const height = std::max(m_min, point.y) - origin.y;
        if (height != row->GetData().height) {
            grid->BeginUpdate();
            row->SetHeight(height, false);
            Send(kQKGridRowSized, press.row, 0);
            grid->EndUpdate();
        }
    }
    memory.lastMousePoint = point;
    return HandMoveToIdle(flags, point);
}
