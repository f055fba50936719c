/*
 * Turns a plain press and release over a cell's text into editing that cell. Initiate stores the
 * cell and its edit rectangle, DoMMove leaves for idle once the pointer is outside them or moves
 * while pressed, and DoMLUp opens the editor on the cell DoMLDown recorded.
 */
#include "CQKGridControlStateOverText.h"

#include "CQKGridControlCustom.h"

bool CQKGridControlStateOverText::Initiate()
{
    m_pressed = 0;
    CQKGridControlCustom* grid = GetGrid();
    CQKGridCellID const cell = CellUnder(Memory().lastMousePoint);
    int const row = static_cast<int>(cell.row);
    int const column = static_cast<int>(cell.column);
    TQKRect<double> rect;
    // The order matters: AdjustEditRect works on the rectangle GetCellRect has just filled, and a
    // failure leaves m_rect and m_cell unchanged.
    if (!IsValidCell(cell) || !grid->GetCellRect(row, column, rect, false) || !grid->AdjustEditRect(row, column, rect))
        return false;
    m_rect = rect;
    m_cell = cell;
    return true;
}

bool CQKGridControlStateOverText::DoMMove(unsigned flags, TQKPoint<double> point)
{
    SQKGridStateMemory& memory = Memory();
    memory.lastMousePoint = point;
    if (m_pressed != 0) {
        HandPressToIdle(flags, point);
        return true;
    }
    // Edges count as inside: with left 10 and right 50, x = 50 stays and x = 51 leaves.
    bool const stay = GetCellsByPos(point, kNarrowZones) == kInside && memory.cell1 == m_cell &&
                      point.x >= m_rect.left && point.x <= m_rect.right && point.y >= m_rect.top &&
                      point.y <= m_rect.bottom;
    if (!stay)
        HandMoveToIdle(flags, point);
    return true;
}

bool CQKGridControlStateOverText::DoMLDown(unsigned flags, TQKPoint<double> point)
{
    if (flags != 0)
        return HandPressToIdle(flags, point), true;
    m_pressed = 1;
    Memory().leftClickDownPoint = point;
    Memory().leftClickDownCell = CellUnder(point);
    return true;
}

bool CQKGridControlStateOverText::DoMLUp(unsigned /*flags*/, TQKPoint<double> point)
{
    // Idle comes back even without a press. Only Initiate clears m_pressed, so the test below
    // still sees it.
    SetState(kGridStateNothing);
    if (m_pressed != 0) {
        CQKGridControlCustom* grid = GetGrid();
        CQKGridCellID const press = Memory().leftClickDownCell;
        int const row = static_cast<int>(press.row);
        int const column = static_cast<int>(press.column);
        grid->SetFocus(row, column, true);
        grid->DoEditCell(row, column, 0, point, true);
    }
    return true;
}

bool CQKGridControlStateOverText::DoMDblClick(unsigned /*flags*/, TQKPoint<double> /*point*/)
{
    // The double click's own point is ignored; the cell is that of the last recorded press.
    CQKGridCellID const press = Memory().leftClickDownCell;
    GetGrid()->DoEditCell(static_cast<int>(press.row), static_cast<int>(press.column), 0xFFFFFFFFu,
                          TQKPoint<double>(-1.0, -1.0), true);
    return true;
}
