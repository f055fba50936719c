/*
 * Supplies what the interaction states share: access to the grid and to the state memory through
 * the manager, switching of states, feedback drawing, the default right-button handling and the
 * hit test. GetCellsByPos leaves its findings in cell1 and cell2 of the shared memory, where
 * derived states pick them up through Cell1() and Cell2(). Those slots hold view positions, not
 * pointers, and are looked up again on each use.
 */
#include "CQKGridControlState.h"

#include "CGYBrush.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlCustom.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlStateManager.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "SQKGridMessageCellClick.h"

namespace {

// The cursors of the framework, by state: 1 arrow, 2 and 3 the column and
// row resize cursors, 6 the text cursor, "link" packed big-endian.
constexpr QKULong kGridFrameworkCursors[kGridStateCount] = {1, 3, 3, 2, 2, 1, 1, 1, 1, 1, 6, 0x6C696E6Bu};

// The selection highlight that the resize and drag feedback is drawn in,
// at alpha 150 of 255.
constexpr GY_ARGB kGridFeedbackColour{150, 56, 117, 215};

}  // namespace

CQKGridControlState::CQKGridControlState(CQKGridControlStateManager* manager, EGridControlState id)
    : m_manager(manager), m_id(id)
{
}

CQKGridControlState::~CQKGridControlState() = default;

QKULong CQKGridControlState::GetFrameworkCursor(EGridControlState id)
{
    // An ID outside the table gets the arrow.
    return id >= 0 && id < kGridStateCount ? kGridFrameworkCursors[id] : 1;
}

QKULong CQKGridControlState::GetCursor() const
{
    return m_strategy != nullptr ? m_strategy->GetCursor() : GetFrameworkCursor(m_id);
}

CQKGridControlCustom* CQKGridControlState::GetGrid() const
{
    return m_manager->GetGrid();
}

SQKGridStateMemory& CQKGridControlState::Memory() const
{
    return m_manager->GetStateMemory();
}

CQKGridControlCell* CQKGridControlState::CellAt(CQKGridCellID cell) const
{
    if (cell.row < 0 || cell.column < 0)
        return nullptr;
    CQKGridControlCustom* grid = GetGrid();
    CQKGridControlRow* row = grid->GetViewRow(static_cast<int>(cell.row));
    // A row marked as deleted counts as having no cell, so a remembered position yields null once
    // its row is deleted.
    if (row == nullptr || row->IsDelete())
        return nullptr;
    // Cells are looked up by column header index, so the view position has to be translated first.
    return row->GetCell(grid->GetColumnHeaderIndexByViewPos(static_cast<int>(cell.column)));
}

CQKGridCellID CQKGridControlState::CellUnder(TQKPoint<double> point) const
{
    return GetGrid()->GetCellFromPt(point, true);
}

bool CQKGridControlState::IsValidCell(CQKGridCellID cell) const
{
    return GetGrid()->IsVisibleValid(static_cast<int>(cell.row), static_cast<int>(cell.column));
}

bool CQKGridControlState::IsHeaderRow(int viewRow) const
{
    CQKGridControlRow* row = GetGrid()->GetViewRow(viewRow);
    return row != nullptr && row->IsHeader();
}

bool CQKGridControlState::SetState(EGridControlState state)
{
    return m_manager->SetState(state);
}

bool CQKGridControlState::HandMoveToIdle(unsigned flags, TQKPoint<double> point)
{
    m_manager->SetState(kGridStateNothing);
    // The manager is asked for its state after the switch, so the event goes to the state that is
    // current then and not back to this one.
    return m_manager->GetState()->DoMMove(flags, point);
}

bool CQKGridControlState::HandPressToIdle(unsigned flags, TQKPoint<double> point)
{
    m_manager->SetState(kGridStateNothing);
    return m_manager->GetState()->DoMLDown(flags, point);
}

QKParam CQKGridControlState::Send(QKLong code, QKParam first, QKParam second) const
{
    return GetGrid()->SendGridMessage(code, first, second);
}

void CQKGridControlState::SendClick(QKLong code, CQKGridCellID cell, unsigned flags, TQKPoint<double> point) const
{
    // The record lives on this stack frame, and a receiver must not keep its address beyond the
    // call.
    SQKGridMessageCellClick click(static_cast<int>(cell.row), static_cast<int>(cell.column), flags, point);
    Send(code, reinterpret_cast<QKParam>(&click), 0);
}

TQKRect<double> CQKGridControlState::ContentFrame() const
{
    return GetGrid()->GetContentVisibleRect();
}

void CQKGridControlState::FillFeedback(IGYGraphics* graphics, TQKRect<double> rect) const
{
    if (graphics == nullptr)
        return;
    GY_COLOR colour;
    colour.SetColorARGB(kGridFeedbackColour);
    // Both colours are the same, so the pattern brush fills solid.
    CGYBrush const brush = CreatePatternGYBrush(1, colour, colour, nullptr);
    graphics->BeginPath();
    graphics->AddRectangle(rect);
    graphics->FillPath(brush);
}

// --- Right button ------------------------------------------------------------------

bool CQKGridControlState::DoMRDown(unsigned /*flags*/, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    grid->SetFocus();
    // The right press is stored in the same fields as a left press, replacing whatever press was
    // remembered there.
    memory.leftClickDownPoint = point;
    memory.leftClickDownCell = CellUnder(point);
    // An open edit is posted before the selection and the focus change below.
    grid->PostEdit();
    CQKGridCellID const cell = memory.leftClickDownCell;
    // A press on a selected cell leaves the whole selection alone. Elsewhere the old selection
    // goes, and the focus moves to the pressed cell or, off the cells, to none.
    if (!grid->IsSelect(static_cast<int>(cell.row), static_cast<int>(cell.column))) {
        grid->DeselectAll();
        if (!IsValidCell(cell))
            grid->SetFocus(-1, -1, false);
        else if (!(cell == grid->GetFocusCellID()))
            grid->SetFocus(static_cast<int>(cell.row), static_cast<int>(cell.column), false);
    }
    grid->Invalidate();
    memory.lastMousePoint = point;
    return true;
}

bool CQKGridControlState::DoMRUp(unsigned flags, TQKPoint<double> point)
{
    SendClick(kQKGridRightButtonUp, CellUnder(point), flags, point);
    return true;
}

// --- Hit test --------------------------------------------------------------------------

int CQKGridControlState::GetCellsByPos(TQKPoint<double> point, int param)
{
    CQKGridControlCustom* grid = GetGrid();
    SQKGridStateMemory& memory = Memory();
    // Cleared first, so that an early return leaves no cells from the previous hit test.
    memory.cell1 = CQKGridCellID{};
    memory.cell2 = CQKGridCellID{};
    if (grid->GetActiveInplaceEdit() != nullptr)
        return kNoCell;
    CQKGridCellID const cell = CellUnder(point);
    int const row = static_cast<int>(cell.row);
    int const column = static_cast<int>(cell.column);
    // Stores a position only if a cell object exists there. A border can therefore be reported
    // with an empty slot, which is why callers test Cell1() as well as the side.
    auto keep = [this](CQKGridCellID& slot, CQKGridCellID at) {
        if (at.row >= 0 && at.column >= 0 && CellAt(at) != nullptr)
            slot = at;
    };
    if (grid->IsVisibleValid(row, column)) {
        TQKRect<double> rect;
        if (!grid->GetCellRect(row, column, rect, false))
            return kNoCell;
        // In a cell 100.0 wide, kColumnBorders gives a zone of 50.0 on either side, so the two
        // cover the cell: 30.0 from the left edge means the left border, 70.0 means the right one.
        double const zoneX = param == kNarrowZones ? kBorderZone : rect.Width() / 2.0;
        double const zoneY = param == kNarrowZones ? kBorderZone : rect.Height() / 2.0;
        double const dl = point.x - rect.left;
        double const dr = rect.right - point.x;
        double const dt = point.y - rect.top;
        double const db = rect.bottom - point.y;
        int side = kInside;
        CQKGridCellID first{row, column};
        CQKGridCellID second;
        // With narrow zones the nearest edge wins near a corner: 2.0 from the left and 1.0 from
        // the top gives the horizontal border. An exact tie, such as 2.0 from both, matches no
        // branch and stays kInside.
        if (dl <= zoneX && ((dl < dt && dl < db) || param == kColumnBorders)) {
            side = kVerticalBorder;
            // At a vertical border cell1 is always the left-hand cell and cell2 the right-hand
            // one, whichever side the pointer is on. At a horizontal border they are the upper and
            // the lower cell.
            first = {row, grid->GetSafeVisibleColPrev(column, true, false)};
            second = {row, column};
        } else if (dr <= zoneX && ((dr < dt && dr < db) || param == kColumnBorders)) {
            side = kVerticalBorder;
            second = {row, grid->GetSafeVisibleColNext(column, true)};
        } else if (dt <= zoneY && ((dt < dl && dt < dr) || param == kRowBorders)) {
            side = kHorizontalBorder;
            first = {grid->GetSafeVisibleRowPrev(row, true, true), column};
            second = {row, column};
        } else if (db <= zoneY && ((db < dl && db < dr) || param == kRowBorders)) {
            side = kHorizontalBorder;
            second = {grid->GetSafeVisibleRowNext(row, true), column};
        }
        keep(memory.cell1, first);
        if (side != kInside)
            keep(memory.cell2, second);
        return side;
    }
    int const lastRow = grid->GetShownRowCount() - 1;
    int const lastColumn = grid->GetShownColumnCount() - 1;
    // No row but a valid column: the point is taken as lying at the bottom border of the last row.
    // With narrow zones this reaches 3.0 past the content, so at a height of 200.0 a point at
    // 203.0 still counts and one at 204.0 does not. cell2 stays empty.
    if (row < 0 && column >= 0 && column <= lastColumn) {
        if (param == kNarrowZones && point.y > grid->GetVirtualHeight() + kBorderZone)
            return kNoCell;
        keep(memory.cell1, CQKGridCellID{lastRow, column});
        return memory.cell1.row >= 0 ? kHorizontalBorder : kNoCell;
    }
    // The same for the right border of the last column, measured against the virtual width.
    if (column < 0 && row >= 0 && row <= lastRow) {
        if (param == kNarrowZones && point.x > grid->GetVirtualWidth() + kBorderZone)
            return kNoCell;
        keep(memory.cell1, CQKGridCellID{row, lastColumn});
        return memory.cell1.row >= 0 ? kVerticalBorder : kNoCell;
    }
    return kNoCell;
}
