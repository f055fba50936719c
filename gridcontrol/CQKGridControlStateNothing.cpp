/*
 * Handles the grid while no drag or resize is going on, and is where those begin. Moves look at
 * what lies under the pointer and switch to the state for text, an icon or a column or row border.
 * A left press records the cell and point in the shared memory, updates check box and selection,
 * and passes on to the mouse-down state, which relies on that record. Right presses and double
 * clicks are dealt with entirely here. Owner messages can change the grid, so cells are looked up
 * again after a check box answer.
 */
#include "CQKGridControlStateNothing.h"

#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlCustom.h"
#include "CQKGridControlRow.h"
#include "SQKGridMessageCellClick.h"

namespace {

bool GridRectHolds(TQKRect<double> const& rect, TQKPoint<double> point)
{
    // All four edges count as inside, so a rectangle of zero size still holds its own corner.
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

bool GridCellHasIndicator(CQKGridControlCell const* cell)
{
    for (int slot = 0; slot < CQKGridControlCell::kIndicatorCount; ++slot) {
        if (cell->GetIndicator(slot) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

bool CQKGridControlStateNothing::Initiate()
{
    // The flag is 1 from a left press until the release or the next entry into idle; meanwhile
    // moves do not switch to the text state.
    m_pressed = 0;
    return true;
}

bool CQKGridControlStateNothing::IsOverSelectedText(TQKPoint<double> point) const
{
    CQKGridControlCell* cell = Cell1();
    if (cell == nullptr || !cell->IsSelected())
        return false;
    CQKGridControlCustom* grid = GetGrid();
    CQKGridCellID const at = Memory().cell1;
    TQKRect<double> rect;
    CQKGridControlCell* editable = nullptr;
    if (!grid->PrepareCellEditRect(static_cast<int>(at.row), static_cast<int>(at.column), rect, editable))
        return false;
    // The edit rectangle comes in view coordinates while the pointer is in content coordinates, so
    // it is converted before the comparison.
    grid->ViewRect2ContentRect(rect);
    return GridRectHolds(rect, point);
}

bool CQKGridControlStateNothing::DoMMove(unsigned /*flags*/, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    memory.cellSide = GetCellsByPos(point, kNarrowZones);
    CQKGridControlCell* cell = Cell1();
    if (memory.cellSide == kInside && cell != nullptr) {
        if (m_pressed == 0 && IsOverSelectedText(point))
            SetState(kGridStateOverText);
        CQKGridControlRow* row = cell->GetRow();
        // This runs after the text check, so a cell that meets both conditions ends in the icon
        // state.
        if (row != nullptr && row->GetIndex() != 0 && GridCellHasIndicator(cell))
            SetState(kGridStateOverIcon);
        CQKGridCellID under = CellUnder(point);
        Send(kQKGridMouseOverCell, reinterpret_cast<QKParam>(&under), 0);
    } else if ((memory.cellSide == kVerticalBorder || memory.cellSide == kHorizontalBorder) && cell != nullptr) {
        // When resizing is limited to the headers, borders in the scrolling body are ignored. With
        // fixed columns 40 wide and fixed rows 20 high, a view point of 100, 50 stops here, while
        // 100, 10 lies in the header and goes on.
        if (grid->GetGridData().m_bResizeFromHeaders) {
            TQKPoint<double> view = point;
            grid->ContentPoint2ViewPoint(view);
            if (view.x > grid->GetFixedColumnsWidth() && view.y > grid->GetFixedRowsHeight())
                return true;
        }
        CQKGridCellID const at = memory.cell1;
        if (memory.cellSide == kVerticalBorder) {
            CQKGridControlColumnHeader* header = grid->GetVisibleHeader(static_cast<int>(at.column));
            if (header != nullptr && header->IsAllowResize())
                SetState(kGridStateColDivide);
        } else {
            CQKGridControlRow* row = grid->GetViewRow(static_cast<int>(at.row));
            if (row != nullptr && row->GetData().allowResize != 0 && grid->GetGridData().m_bRowsResizable &&
                !row->IsHeader())
                SetState(kGridStateRowDivide);
        }
    }
    if (cell == nullptr)
        Send(kQKGridMouseOverNone, 0, 0);
    memory.lastMousePoint = point;
    return true;
}

bool CQKGridControlStateNothing::DoMLUp(unsigned /*flags*/, TQKPoint<double> point)
{
    SQKGridStateMemory& memory = Memory();
    memory.lastMousePoint = point;
    memory.cellSide = GetCellsByPos(point, kNarrowZones);
    if (memory.cellSide == kInside && IsOverSelectedText(point))
        SetState(kGridStateOverText);
    m_pressed = 0;
    return true;
}

void CQKGridControlStateNothing::ToggleCheckBox(CQKGridCellID press)
{
    CQKGridControlCustom* grid = GetGrid();
    CQKGridControlRow* row = grid->GetViewRow(static_cast<int>(press.row));
    CQKGridControlColumnHeader* header =
        grid->GetColumnHeader(grid->GetColumnHeaderIndexByViewPos(static_cast<int>(press.column)));
    if (row == nullptr || row->IsHeader() || header == nullptr || !header->IsCheckBoxMode())
        return;
    CQKGridControlCell* cell = CellAt(press);
    if (cell == nullptr)
        return;
    CQKGridCellID id = press;
    // The owner is sent the proposed new value, 0 for a checked cell and 1 for an unchecked one,
    // and its answer is what gets stored.
    QKParam const state = Send(kQKGridCheck, reinterpret_cast<QKParam>(&id), cell->IsCheck() ? 0 : 1);
    // The owner's answer may have changed the rows: look the cell up again.
    if (CQKGridControlCell* after = CellAt(press)) {
        grid->BeginUpdate();
        after->SetParam(CQKGridControlCell::kCheck, state != 0);
        grid->EndUpdate();
    }
}

// Works out the selection for a press from the keys and the former focus, which serves as the
// anchor for Shift. Shift on the focus cell itself counts as a press without Shift.
void CQKGridControlStateNothing::ExtendOrToggle(unsigned flags, CQKGridCellID press, CQKGridCellID focus)
{
    CQKGridControlCustom* grid = GetGrid();
    int const row = static_cast<int>(press.row);
    int const column = static_cast<int>(press.column);
    if (press == focus || (flags & kShift) == 0) {
        // Control on a selected row takes it out by rebuilding the selection from the others: with
        // rows 2, 3 and 5 selected, a press on 3 appends 2 and 5 again.
        if (grid->IsSelectRow(row) && (flags & kControl) != 0) {
            std::vector<int> rows;
            grid->GetSelectedRows(rows);
            grid->DeselectAll();
            for (int selected : rows) {
                if (selected == row)
                    continue;
                CQKGridCellRange range{selected, 0, selected, 0, 1};
                grid->AppendRange(range);
            }
        } else {
            grid->SetFocus(row, column, false);
        }
        return;
    }
    // With the focus in row 0 or nowhere there is no anchor for a range, so the press just sets
    // the focus.
    if (focus.row <= 0) {
        grid->SetFocus(row, column, false);
        return;
    }
    grid->DeselectAll();
    // The range runs from the old focus to the press, for example from row 4 to row 7, and then
    // the focus moves to the pressed cell.
    CQKGridCellRange range{focus.row, focus.column, press.row, press.column, 1};
    grid->AppendRange(range);
    grid->SetFocus(row, column, false);
}

// The manager lifts the hold on release; idle does so already at the end of the press, so the
// owner can learn of the new selection before the button comes up.
void CQKGridControlStateNothing::ReleaseHoldAndRepaint()
{
    CQKGridControlCustom* grid = GetGrid();
    grid->SetHold(false);
    grid->TrySendChangeSelection();
    grid->Invalidate();
}

bool CQKGridControlStateNothing::DoMLDown(unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    m_pressed = 1;
    grid->SetFocus();
    memory.leftClickDownPoint = point;
    // The cell is recorded before PostEdit, so the press refers to what was under the pointer when
    // the button went down.
    memory.leftClickDownCell = CellUnder(point);
    if (grid->GetActiveInplaceEdit() != nullptr)
        grid->PostEdit();
    memory.lastMousePoint = point;
    CQKGridCellID const press = memory.leftClickDownCell;
    // A press outside the cells clears the selection and ends here, without a switch to the
    // mouse-down state.
    if (!IsValidCell(press)) {
        grid->DeselectAll();
        ReleaseHoldAndRepaint();
        return true;
    }
    ToggleCheckBox(press);
    CQKGridCellID const focus = grid->GetFocusCellID();
    // A plain press on an unselected row starts afresh; on a selected row the others stay
    // selected, ready for a row drag.
    if (!grid->IsSelectRow(static_cast<int>(press.row)) && (flags & (kShift | kControl)) == 0)
        grid->DeselectAll();
    ExtendOrToggle(flags, press, focus);
    bool goOn = true;
    TQKRect<double> rect;
    // The click message goes out only if DoCellClick returns true. An answer of 0 then keeps the
    // grid in idle, so neither a drag nor a click follows from this press.
    if (grid->GetCellRect(static_cast<int>(press.row), static_cast<int>(press.column), rect, false) &&
        grid->DoCellClick(flags, point, rect)) {
        SQKGridMessageCellClick click(static_cast<int>(press.row), static_cast<int>(press.column), flags, point);
        goOn = Send(kQKGridCellClick, reinterpret_cast<QKParam>(&click), 0) != 0;
    }
    if (goOn)
        SetState(kGridStateMouseDown);
    ReleaseHoldAndRepaint();
    return true;
}

bool CQKGridControlStateNothing::DoMRDown(unsigned /*flags*/, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    grid->SetFocus();
    memory.leftClickDownPoint = point;
    memory.leftClickDownCell = CellUnder(point);
    grid->PostEdit();
    CQKGridCellID const press = memory.leftClickDownCell;
    int const row = static_cast<int>(press.row);
    int const column = static_cast<int>(press.column);
    // A right press on a selected row keeps the whole selection and just moves the focus;
    // elsewhere the selection becomes the pressed cell, or nothing, with the focus at -1, -1, when
    // no cell was hit.
    if (grid->IsSelectRow(row)) {
        grid->SetFocus(row, column, false);
    } else {
        grid->DeselectAll();
        if (!IsValidCell(press)) {
            grid->SetFocus(-1, -1, false);
        } else {
            ToggleCheckBox(press);
            CQKGridCellRange range{press.row, press.column, press.row, press.column, 1};
            grid->AppendRange(range);
            if (!(press == grid->GetFocusCellID()))
                grid->SetFocus(row, column, false);
        }
    }
    ReleaseHoldAndRepaint();
    memory.lastMousePoint = point;
    return true;
}

bool CQKGridControlStateNothing::DoMDblClick(unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    memory.lastMousePoint = point;
    memory.leftClickDownPoint = point;
    CQKGridCellID cell = CellUnder(point);
    memory.leftClickDownCell = cell;
    if (grid->GetActiveInplaceEdit() != nullptr) {
        // A double click in the cell being edited leaves the editor open; one elsewhere posts the
        // edit first.
        if (grid->GetEditCell() == cell)
            return true;
        grid->PostEdit();
    }
    if ((flags & kControl) == 0)
        grid->DeselectAll();
    bool const valid = IsValidCell(cell);
    if (!valid)
        memory.leftClickDownCell = CQKGridCellID{};
    int const row = static_cast<int>(cell.row);
    int const column = static_cast<int>(cell.column);
    if (flags == 0 && valid && !(cell == grid->GetFocusCellID()))
        grid->SetFocus(row, column, false);
    TQKRect<double> rect;
    // Unlike the single click, this path needs DoCellClick to return false and no flag to be set.
    // The editor opens if the owner then answers 0.
    if (valid && flags == 0 && grid->GetCellRect(row, column, rect, false) && !grid->DoCellClick(0, point, rect)) {
        SQKGridMessageCellClick click(row, column, 0, point);
        if (Send(kQKGridDoubleClick, reinterpret_cast<QKParam>(&click), 0) == 0)
            grid->DoEditCell(row, column, 0xFFFFFFFFu, TQKPoint<double>(-1.0, -1.0), true);
    }
    return true;
}
