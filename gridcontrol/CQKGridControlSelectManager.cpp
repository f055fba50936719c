/*
 * Tracks the selection of a grid as a list of ranges plus a focus cell and an all-selected flag.
 * Edits to the selection end in NoteChange, which marks a change as pending and sends it at once
 * unless the hold is set. Operations made of several steps save the hold, set it, do their steps,
 * put the old value back and then note one change. The grid supplies validity checks, repainting
 * and the sending through virtual methods.
 */
#include "CQKGridControlSelectManager.h"

#include <set>

namespace {

constexpr CQKGridCellRange kNoRange{-1, -1, -1, -1, 1};

}  // namespace

void CQKGridControlSelectManager::NoteChange()
{
    // While held, the change just stays pending. SetHold only sets the flag, so whoever releases
    // the hold must call TrySendChangeSelection to get the notification out.
    m_pending = 1;
    if (m_hold == 0)
        TrySendChangeSelection();
}

void CQKGridControlSelectManager::TrySendChangeSelection()
{
    if (m_pending == 0)
        return;
    SendChangeSelection();
    m_pending = 0;
}

bool CQKGridControlSelectManager::DoSetFocus(int /*oldRow*/, int /*oldColumn*/, int& /*row*/, int& /*column*/,
                                             bool /*deselect*/)
{
    return true;
}

void CQKGridControlSelectManager::DoSelectRange(CQKGridCellRange const& /*range*/) {}

CQKGridCellID CQKGridControlSelectManager::GetFocusCellID() const
{
    // The stored focus is checked on each read, so a cell that has become hidden or invalid is not
    // reported, although the stored position stays as it was.
    if (IsVisibleValid(m_focusRow, m_focusColumn))
        return {m_focusRow, m_focusColumn};
    return {};
}

int CQKGridControlSelectManager::GetFocusRow() const
{
    return GetFocusCellID().row;
}

bool CQKGridControlSelectManager::SetFocus(int row, int column, bool deselect)
{
    CQKGridCellID const old = GetFocusCellID();
    // DoSetFocus takes row and column by reference and may redirect the move, so the code below
    // works with the target it leaves behind.
    if (!DoSetFocus(old.row, old.column, row, column, deselect)) {
        // A refused move to no cell still clears the selection if there was a valid focus: with
        // the focus at (2, 3), SetFocus(-1, -1, false) deselects everything and returns false.
        if (row < 0 && column < 0 && old.row >= 0 && old.column >= 0)
            DeselectAll();
        return false;
    }
    // One move is one change, however many steps it takes.
    QKULong const hold = m_hold;
    m_hold = 1;
    // Deselecting has to come before the append and the focus assignment, since it empties the
    // ranges and resets the focus.
    if (deselect)
        DeselectAll();
    bool const added = AppendCell(row, column) >= 0;
    m_focusRow = added ? row : -1;
    m_focusColumn = added ? column : -1;
    // The old value is restored rather than cleared, so a call made inside a held gesture does not
    // end that hold.
    m_hold = hold;
    NoteChange();
    return added;
}

bool CQKGridControlSelectManager::SetFocusRow(int row)
{
    return SetFocus(row, 0, true);
}

void CQKGridControlSelectManager::SelectAll()
{
    QKULong const hold = m_hold;
    m_hold = 1;
    DeselectAll();
    // Set after DeselectAll, which would otherwise reset it to 0.
    m_allSelected = 1;
    m_hold = hold;
    NoteChange();
}

void CQKGridControlSelectManager::DeselectAll()
{
    m_focusRow = -1;
    m_focusColumn = -1;
    m_ranges.clear();
    m_allSelected = 0;
    NoteChange();
}

int CQKGridControlSelectManager::AppendCell(int row, int column)
{
    if (!IsVisibleValid(row, column))
        return -1;
    CQKGridCellRange range{row, column, row, column, 1};
    return AppendRange(range);
}

int CQKGridControlSelectManager::AppendRow(int row)
{
    if (!IsVisibleValid(row, 0))
        return -1;
    CQKGridCellRange range{row, 0, row, 0, 0};
    return AppendRange(range);
}

int CQKGridControlSelectManager::AppendRange(CQKGridCellRange& range)
{
    // The caller's range is normalized in place. The returned index is that of the new last range,
    // which UpdateRange then treats as the current one.
    range.Normilize();
    if (m_rowSelectMode)
        range.cells = 0;
    m_ranges.push_back(range);
    DoSelectRange(range);
    NoteChange();
    return static_cast<int>(m_ranges.size()) - 1;
}

CQKGridCellRange CQKGridControlSelectManager::UpdateRange(CQKGridCellRange& range)
{
    CQKGridCellRange const old = m_ranges.empty() ? kNoRange : m_ranges.back();
    range.Normilize();
    if (m_rowSelectMode)
        range.cells = 0;
    // Row ranges compare by rows alone: rows 2 to 5 with columns 0 to 0 equal rows 2 to 5 with
    // columns 0 to 3.
    bool const same = old.firstRow == range.firstRow && old.lastRow == range.lastRow && old.cells == range.cells &&
                      (old.cells == 0 || (old.firstColumn == range.firstColumn && old.lastColumn == range.lastColumn));
    if (same)
        return kNoRange;
    if (m_ranges.empty()) {
        AppendRange(range);
        return kNoRange;
    }
    // Both the old and the new range are reported, so that cells leaving the selection are
    // repainted as well as those entering it.
    DoSelectRange(old);
    DoSelectRange(range);
    m_ranges.back() = range;
    NoteChange();
    return old;
}

void CQKGridControlSelectManager::SetRowSelectMode(bool on)
{
    if (m_rowSelectMode == on)
        return;
    m_rowSelectMode = on;
    // Only the kind of range changes; the column bounds are kept and count again once the mode is
    // turned off.
    for (CQKGridCellRange& range : m_ranges)
        range.cells = on ? 0 : 1;
}

bool CQKGridControlSelectManager::IsSelect(int row, int column) const
{
    if (m_allSelected)
        return true;
    for (CQKGridCellRange const& range : m_ranges) {
        if (range.InRange(row, column))
            return true;
    }
    return false;
}

bool CQKGridControlSelectManager::IsSelectRow(int row) const
{
    if (m_allSelected)
        return true;
    if (!IsVisibleValid(row, 0))
        return false;
    for (CQKGridCellRange const& range : m_ranges) {
        // Touching the row is enough: a cell range over rows 2 to 4 in a single column makes row 3
        // count as selected.
        if (range.firstRow <= row && row <= range.lastRow)
            return true;
    }
    return false;
}

bool CQKGridControlSelectManager::GetSelectedRows(std::vector<int>& rows)
{
    rows.clear();
    // With everything selected the answer is true and the list stays empty, so callers must read
    // that pair as all rows, not as none.
    if (m_allSelected)
        return true;
    // The set sorts the rows and merges overlaps: ranges 4 to 6 and 2 to 5 give 2, 3, 4, 5, 6.
    // With one fixed row all of these pass the first test below.
    std::set<int> gathered;
    for (CQKGridCellRange const& range : m_ranges) {
        for (QKLong row = range.firstRow; row <= range.lastRow; ++row)
            gathered.insert(static_cast<int>(row));
    }
    int const fixed = GetFixedRowCount();
    for (int const row : gathered) {
        if (row >= fixed && IsVisibleValid(row, 0))
            rows.push_back(row);
    }
    return !rows.empty();
}

bool CQKGridControlSelectManager::GetSelectedCols(std::vector<int>& columns)
{
    columns.clear();
    // As with the rows, true with an empty list stands for all columns.
    if (m_allSelected)
        return true;
    std::set<int> gathered;
    for (CQKGridCellRange const& range : m_ranges) {
        for (QKLong column = range.firstColumn; column <= range.lastColumn; ++column)
            gathered.insert(static_cast<int>(column));
    }
    columns.assign(gathered.begin(), gathered.end());
    return !columns.empty();
}
