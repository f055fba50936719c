/*
 * Decides whether a left press becomes a drag or a click. Idle stores the pressed cell and point
 * before it switches here, and both handlers work from that stored press. A move past the
 * threshold asks the owner for a drag kind and hands over to the matching state; a release before
 * that sorts, selects, reports the click and goes back to idle.
 */
#include "CQKGridControlStateMouseDown.h"

#include "CQKGridControlCell.h"
#include "CQKGridControlCustom.h"
#include "CQKRowsComparator.h"
#include "SQKGridMessageDragInit.h"

bool CQKGridControlStateMouseDown::Initiate()
{
    // Without a cell under the press the switch is refused, and the manager keeps the state it
    // had.
    return CellAt(Memory().leftClickDownCell) != nullptr;
}

void CQKGridControlStateMouseDown::ShrinkToFocus(unsigned flags)
{
    if ((flags & (kShift | kControl)) != 0)
        return;
    CQKGridControlCustom* grid = GetGrid();
    // The focus is read before DeselectAll so that the cell can be selected again afterwards.
    CQKGridCellID const focus = grid->GetFocusCellID();
    if (!IsValidCell(focus))
        return;
    grid->DeselectAll();
    grid->SetFocus(static_cast<int>(focus.row), static_cast<int>(focus.column), false);
}

bool CQKGridControlStateMouseDown::StartDrag(QKParam kind, unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    CQKGridCellID const press = Memory().leftClickDownCell;
    bool const header = IsHeaderRow(static_cast<int>(press.row));
    bool const fixedColumn = press.column < grid->GetFixedColumnCount();
    if (kind == kDragOwner)
        return SetState(kGridStateDragUser);
    if (kind == kDragRows) {
        if (header)
            return HandMoveToIdle(flags, point);
        return SetState(kGridStateDragRow);
    }
    // For a cell drag the pressed cell decides: a movable header drags its column, a body cell in
    // a fixed column drags rows, and another body cell starts a cell selection. With 1 fixed
    // column, body column 0 drags rows and column 1 selects cells. Everything else goes to idle.
    if (kind != kDragCells)
        return HandMoveToIdle(flags, point);
    CQKGridControlCell* cell = CellAt(press);
    if (cell != nullptr && header && !fixedColumn && grid->m_bColumnsDraggable)
        return SetState(kGridStateDragColumn);
    if (cell != nullptr && !header && fixedColumn)
        return SetState(kGridStateDragRow);
    if (cell != nullptr && !header)
        SetState(kGridStateSelectCell);
    else
        HandMoveToIdle(flags, point);
    ShrinkToFocus(flags);
    return true;
}

bool CQKGridControlStateMouseDown::DoMMove(unsigned flags, TQKPoint<double> point)
{
    SQKGridStateMemory const& memory = Memory();
    double const dx = point.x - memory.leftClickDownPoint.x;
    double const dy = point.y - memory.leftClickDownPoint.y;
    // Squares are compared, which saves the root: an offset of 3 and 3 gives 18 and waits, while 3
    // and 4 gives 25 and starts the drag.
    if (dx * dx + dy * dy < kDragThreshold2)
        return true;
    CQKGridCellID const press = memory.leftClickDownCell;
    SQKGridMessageDragInit init(static_cast<int>(press.row), static_cast<int>(press.column), point);
    QKParam const kind = Send(kQKGridDragInit, reinterpret_cast<QKParam>(&init), kDragCells);
    StartDrag(kind, flags, point);
    return true;
}

bool CQKGridControlStateMouseDown::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    memory.lastMousePoint = point;
    CQKGridCellID const press = memory.leftClickDownCell;
    int const row = static_cast<int>(press.row);
    int const column = static_cast<int>(press.column);
    if (IsHeaderRow(row)) {
        int const index = grid->GetColumnHeaderIndexByViewPos(column);
        CQKRowsComparator* comparator = grid->m_pRowsComparator;
        // With no comparator every column can be sorted; a column the comparator refuses is passed
        // as -1.
        grid->SetColumnForSort(comparator == nullptr || comparator->IsCanSortForColumn(index) ? index : -1);
    }
    // Idle leaves a selection standing when the press hits a selected row, so that the rows can be
    // dragged. As no drag followed, a plain click now reduces it to the pressed cell.
    if ((flags & (kShift | kControl)) == 0) {
        grid->DeselectAll();
        grid->SetFocus(row, column, false);
    } else {
        grid->SetRowSelectMode(!grid->IsSelectRow(row));
    }
    SendClick(kQKGridClickEnd, press, flags, point);
    return HandMoveToIdle(flags, point);
}
