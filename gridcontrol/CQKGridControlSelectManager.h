#pragma once
// What is selected in one grid: an ordered list of cell or row ranges (the
// last one is the current range that a drag extends), the focus cell, an
// all-selected flag and the row-select mode. Every change sets a pending
// flag; while the hold is set the change is only noted, so a gesture sends
// one notification when the hold is released.

#include <vector>

#include "CQKGridCellID.h"
#include "CQKGridCellRange.h"

class CQKGridControlSelectManager {
public:
    CQKGridControlSelectManager() = default;
    CQKGridControlSelectManager(CQKGridControlSelectManager const&) = delete;
    CQKGridControlSelectManager& operator=(CQKGridControlSelectManager const&) = delete;

    virtual int GetFixedRowCount() const = 0;
    virtual bool IsVisibleValid(int row, int column) const = 0;
    // Before the focus moves: may change the target; false refuses the move.
    virtual bool DoSetFocus(int oldRow, int oldColumn, int& row, int& column, bool deselect);
    // A range becomes selected or stops being the current one (repaint it).
    virtual void DoSelectRange(CQKGridCellRange const& range);
    // Replaces the current range; answers the range it replaced.
    virtual CQKGridCellRange UpdateRange(CQKGridCellRange& range);
    virtual ~CQKGridControlSelectManager() = default;
    virtual CQKGridCellID GetFocusCellID() const;
    virtual int GetFocusRow() const;
    virtual bool SetFocus(int row, int column, bool deselect);
    virtual bool SetFocusRow(int row);
    virtual void SelectAll();
    virtual void DeselectAll();
    virtual int AppendCell(int row, int column);
    virtual int AppendRow(int row);
    virtual int AppendRange(CQKGridCellRange& range);
    virtual bool GetSelectedRows(std::vector<int>& rows);
    virtual bool GetSelectedCols(std::vector<int>& columns);
    virtual void SetRowSelectMode(bool on);
    virtual void SendChangeSelection() = 0;
    virtual void SendChangingSelection() = 0;

    void TrySendChangeSelection();
    bool IsSelectRow(int row) const;
    bool IsSelect(int row, int column) const;

    // The hold is a flag, set and cleared, never counted.
    void SetHold(bool hold) { m_hold = hold ? 1 : 0; }
    bool IsHeld() const { return m_hold != 0; }
    bool IsAllSelected() const { return m_allSelected != 0; }
    bool IsRowSelectMode() const { return m_rowSelectMode; }
    bool IsChangePending() const { return m_pending != 0; }
    std::vector<CQKGridCellRange> const& GetRanges() const { return m_ranges; }

protected:
    // Every change ends here.
    void NoteChange();

private:
    std::vector<CQKGridCellRange> m_ranges;
    QKLong m_focusRow = -1;
    QKLong m_focusColumn = -1;
    QKULong m_pending = 0;
    QKULong m_hold = 0;
    QKULong m_allSelected = 0;
    bool m_rowSelectMode = false;
};
