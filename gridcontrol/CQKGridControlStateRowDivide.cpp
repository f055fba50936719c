/*
 * Follows the pointer along a row border and turns a press into a row resize. DoMLDown must settle
 * the row in the shared memory before it switches state, because the sizing state reads it from
 * there.
 */
#include "CQKGridControlStateRowDivide.h"

#include "CQKGridControlCustom.h"

bool CQKGridControlStateRowDivide::DoMMove(unsigned flags, TQKPoint<double> point)
{
    SQKGridStateMemory& memory = Memory();
    memory.cellSide = GetCellsByPos(point, kNarrowZones);
    if (memory.cellSide != kHorizontalBorder || Cell1() == nullptr || IsHeaderRow(static_cast<int>(memory.cell1.row)))
        HandMoveToIdle(flags, point);
    memory.lastMousePoint = point;
    return true;
}

bool CQKGridControlStateRowDivide::DoMLDown(unsigned /*flags*/, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    memory.leftClickDownPoint = point;
    memory.leftClickDownCell = CellUnder(point);
    CQKGridCellID& press = memory.leftClickDownCell;
    if (!IsValidCell(press))
        return false;
    TQKPoint<double> origin;
    // A press just below a border belongs to the row above: with row 5 starting at y = 100, a
    // press at 100 picks the visible row before 5.
    if (grid->GetCellOrigin(static_cast<int>(press.row), static_cast<int>(press.column), origin, false) &&
        point.y - origin.y <= kBorderZone)
        press.row = grid->GetSafeVisibleRowPrev(static_cast<int>(press.row), true, true);
    memory.lastMousePoint = point;
    SetState(kGridStateRowSizing);
    return true;
}
