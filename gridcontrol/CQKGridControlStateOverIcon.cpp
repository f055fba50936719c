/*
 * Turns a plain press and release on one cell into a click. Initiate fixes the cell, a move off it
 * or during a press hands control to idle, and DoMLDown leaves the pressed cell in the shared
 * memory, where DoMLUp finds it to select, focus and report.
 */
#include "CQKGridControlStateOverIcon.h"

#include "CQKGridControlCustom.h"

bool CQKGridControlStateOverIcon::Initiate()
{
    m_pressed = 0;
    CQKGridCellID const cell = CellUnder(Memory().lastMousePoint);
    TQKRect<double> rect;
    if (!IsValidCell(cell) ||
        !GetGrid()->GetCellRect(static_cast<int>(cell.row), static_cast<int>(cell.column), rect, false))
        return false;
    m_rect = rect;
    m_cell = cell;
    return true;
}

bool CQKGridControlStateOverIcon::DoMMove(unsigned flags, TQKPoint<double> point)
{
    if (m_pressed != 0)
        return HandPressToIdle(flags, point), true;
    if (GetCellsByPos(point, kNarrowZones) != kInside || !(Memory().cell1 == m_cell))
        HandMoveToIdle(flags, point);
    return true;
}

bool CQKGridControlStateOverIcon::DoMLDown(unsigned flags, TQKPoint<double> point)
{
    // With a flag set, idle takes the press and m_pressed stays 0, so the release cannot count as
    // a click.
    if (flags != 0)
        return HandPressToIdle(flags, point), true;
    m_pressed = 1;
    Memory().leftClickDownPoint = point;
    Memory().leftClickDownCell = CellUnder(point);
    return true;
}

bool CQKGridControlStateOverIcon::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    if (m_pressed == 0)
        return true;
    CQKGridControlCustom* grid = GetGrid();
    SetState(kGridStateNothing);
    grid->DeselectAll();
    // A copy, so the steps below keep one cell even if the shared memory changes.
    CQKGridCellID const press = Memory().leftClickDownCell;
    grid->SetFocus(static_cast<int>(press.row), static_cast<int>(press.column), true);
    grid->SetHold(false);
    grid->TrySendChangeSelection();
    SendClick(kQKGridClickEnd, press, flags, point);
    GetCellsByPos(point, kNarrowZones);
    return true;
}
