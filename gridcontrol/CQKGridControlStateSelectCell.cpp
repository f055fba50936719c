/*
 * Keeps one selected block between the pressed cell and the cell under the pointer. Each move to
 * another valid cell drops the selection and rebuilds it from the press cell in the shared memory,
 * so the block can shrink as well as grow. Release and exit both lead back to idle.
 */
#include "CQKGridControlStateSelectCell.h"

#include "CQKGridControlCustom.h"

bool CQKGridControlStateSelectCell::Initiate()
{
    m_last = CQKGridCellID{};
    return true;
}

bool CQKGridControlStateSelectCell::DoMMove(unsigned /*flags*/, TQKPoint<double> point)
{
    CQKGridCellID const cell = CellUnder(point);
    // Moves within the same cell change nothing but lastMousePoint.
    if (IsValidCell(cell) && !(cell == m_last)) {
        CQKGridControlCustom* grid = GetGrid();
        CQKGridCellID const press = Memory().leftClickDownCell;
        grid->DeselectAll();
        // Corners go in unsorted: a press at row 5 dragged to row 2 passes 5 first, then 2.
        CQKGridCellRange range{press.row, press.column, cell.row, cell.column, 1};
        grid->AppendRange(range);
        grid->SetFocus(static_cast<int>(cell.row), static_cast<int>(cell.column), false);
        grid->Invalidate();
        m_last = cell;
    }
    Memory().lastMousePoint = point;
    return true;
}

bool CQKGridControlStateSelectCell::DoMLDown(unsigned /*flags*/, TQKPoint<double> point)
{
    Memory().lastMousePoint = point;
    return true;
}

bool CQKGridControlStateSelectCell::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    Memory().lastMousePoint = point;
    return HandMoveToIdle(flags, point);
}

bool CQKGridControlStateSelectCell::DoMExit(unsigned /*flags*/, TQKPoint<double> point)
{
    Memory().lastMousePoint = point;
    SetState(kGridStateNothing);
    return true;
}
