/*
 * Moves a column by dragging it. The pressed cell in the state memory names the dragged column,
 * and cell1 names the column whose right edge is the drop position. Moves refresh cell1 through
 * the hit test, DoDraw marks that edge and shades the dragged column, and the release hands the
 * new position to the column header. An empty cell1 means there is no place to drop.
 */
#include "CQKGridControlStateDragColumn.h"

#include <algorithm>

#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlCustom.h"

bool CQKGridControlStateDragColumn::Initiate()
{
    CQKGridControlCustom* grid = GetGrid();
    // Dragging has to be enabled in the grid, and a fixed column cannot be picked up.
    if (!grid->m_bColumnsDraggable || Memory().leftClickDownCell.column < grid->GetFixedColumnCount())
        return false;
    grid->Invalidate();
    return true;
}

bool CQKGridControlStateDragColumn::TargetEdge(double& x) const
{
    if (Cell1() == nullptr)
        return false;
    double left = 0.0;
    CQKGridControlColumnHeader* column = GetGrid()->GetColForViewIndex(static_cast<int>(Memory().cell1.column), &left);
    if (column == nullptr)
        return false;
    // The marker sits on the right edge of the target column: left 100.0 and width 60.0 give
    // 160.0.
    x = left + column->GetColumnWidth();
    return true;
}

void CQKGridControlStateDragColumn::InvalidateMarker() const
{
    double x = 0.0;
    if (!TargetEdge(x))
        return;
    TQKRect<double> const frame = ContentFrame();
    GetGrid()->InvalidateContentRect(TQKRect<double>(x - kRepaintHalf, frame.top, x + kRepaintHalf, frame.bottom));
}

bool CQKGridControlStateDragColumn::DoMMove(unsigned /*flags*/, TQKPoint<double> point)
{
    SQKGridStateMemory& memory = Memory();
    // Called before and after the hit test, because the marker position comes from cell1: first to
    // erase the old marker, then to show the new one.
    InvalidateMarker();
    memory.cellSide = GetCellsByPos(point, kColumnBorders);
    QKLong const dragged = memory.leftClickDownCell.column;
    QKLong const target = memory.cell1.column;
    // Dropping at either of the column's own edges changes nothing. For dragged column 4 those are
    // targets 4, its right edge, and 3, its left edge; both are cleared, so no marker appears.
    if (memory.cellSide != kVerticalBorder || Cell1() == nullptr || target == dragged || target == dragged - 1) {
        memory.cell1 = CQKGridCellID{};
        memory.cell2 = CQKGridCellID{};
    }
    InvalidateMarker();
    return false;
}

void CQKGridControlStateDragColumn::DoDraw(IGYGraphics* graphics)
{
    CQKGridControlCustom* grid = GetGrid();
    TQKRect<double> const frame = ContentFrame();
    double x = 0.0;
    if (TargetEdge(x))
        FillFeedback(graphics, TQKRect<double>(x - kMarkerHalf, frame.top, x + kMarkerHalf, frame.bottom));
    TQKRect<double> column;
    if (grid->GetColRect(static_cast<int>(Memory().leftClickDownCell.column), column)) {
        // Shading starts no further left than the end of the fixed columns, so they stay
        // uncovered.
        double const left = std::max(column.left, frame.left + grid->GetFixedColumnsWidth());
        FillFeedback(graphics, TQKRect<double>(left, frame.top, column.right, frame.bottom));
    }
}

bool CQKGridControlStateDragColumn::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    grid->Invalidate();
    // With no target the order stays as it is, and the drag just ends in idle.
    if (Cell1() != nullptr) {
        if (CQKGridControlColumnHeader* header =
                grid->GetVisibleHeader(static_cast<int>(Memory().leftClickDownCell.column)))
            header->SetViewPos(static_cast<int>(Memory().cell1.column));
    }
    return HandMoveToIdle(flags, point);
}

bool CQKGridControlStateDragColumn::DoMExit(unsigned /*flags*/, TQKPoint<double> /*point*/)
{
    // Leaving the grid abandons the drag: the state returns to idle without setting a view
    // position, and the repaint removes the marker and the shading.
    SetState(kGridStateNothing);
    GetGrid()->Invalidate();
    return true;
}
