/*
 * Checks the selection manager of a grid: how ranges are ordered and tested, how focus moves
 * change the selection, and when listeners are told. A small subclass stands in for the grid; it
 * answers which cells exist, decides on focus moves and records the calls that come back. Each
 * test builds its own instance, and most follow the count of sent notifications from one change to
 * the next.
 */
#include "CQKGridControlSelectManager.h"

#include <gtest/gtest.h>

namespace {

// A grid of 10 rows (one fixed) and 4 columns; counts notifications and
// repaints, and lets a test refuse or redirect focus moves.
class Selection : public CQKGridControlSelectManager {
public:
    int GetFixedRowCount() const override { return 1; }
    bool IsVisibleValid(int row, int column) const override { return row >= 0 && row < 10 && column >= 0 && column < 4; }
    // A refusal comes in two forms. With redirect the target becomes -1, -1, meaning none; without
    // it row and column stay as passed and still name a target.
    bool DoSetFocus(int, int, int& row, int& column, bool) override
    {
        if (redirect) {
            row = -1;
            column = -1;
        }
        return accept;
    }
    void DoSelectRange(CQKGridCellRange const& range) override { repainted.push_back(range); }
    void SendChangeSelection() override { ++sent; }
    void SendChangingSelection() override {}

    bool accept = true;
    bool redirect = false;
    int sent = 0;
    std::vector<CQKGridCellRange> repainted;
};

}  // namespace

TEST(CQKGridCellRangeTest, NormaliseAndMembership)
{
    CQKGridCellRange cells{5, 3, 2, 1, 1};
    // The fields run first row, first column, last row, last column, then the cell flag. With the
    // flag at 1, rows and columns are ordered separately: 5,3 to 2,1 becomes 2,1 to 5,3, both ends
    // included.
    cells.Normilize();
    EXPECT_EQ(cells, (CQKGridCellRange{2, 1, 5, 3, 1}));
    EXPECT_TRUE(cells.InRange(2, 1));
    EXPECT_TRUE(cells.InRange(5, 3));
    EXPECT_FALSE(cells.InRange(5, 4));
    CQKGridCellRange rows{5, 3, 2, 1, 0};
    rows.Normilize();
    EXPECT_EQ(rows, (CQKGridCellRange{2, 3, 5, 1, 0}));  // whole rows keep their columns
    // With the flag at 0 only the row is compared, so column 99 is inside.
    EXPECT_TRUE(rows.InRange(3, 99));
}

TEST(CQKGridControlSelectManagerTest, FocusMovesAndRefusals)
{
    Selection s;
    EXPECT_TRUE(s.SetFocus(2, 1, true));
    EXPECT_EQ(s.GetFocusCellID(), (CQKGridCellID{2, 1}));
    EXPECT_EQ(s.sent, 1);
    EXPECT_TRUE(s.IsSelect(2, 1));
    // A cell that does not exist: empty selection, no focus, one change.
    EXPECT_FALSE(s.SetFocus(40, 1, true));
    EXPECT_EQ(s.GetFocusCellID(), CQKGridCellID{});
    EXPECT_TRUE(s.GetRanges().empty());
    EXPECT_EQ(s.sent, 2);
    // Refused with no target while a focus exists: everything is deselected.
    s.SetFocus(3, 0, true);
    s.accept = false;
    s.redirect = true;
    EXPECT_FALSE(s.SetFocus(4, 0, true));
    EXPECT_EQ(s.GetFocusRow(), -1);
    EXPECT_TRUE(s.GetRanges().empty());
    // Refused with a target: nothing changes.
    s.accept = true;
    s.redirect = false;
    s.SetFocus(3, 0, true);
    s.accept = false;
    EXPECT_FALSE(s.SetFocus(4, 0, true));
    EXPECT_EQ(s.GetFocusRow(), 3);
}

TEST(CQKGridControlSelectManagerTest, UpdateRangeReplacesTheCurrentRange)
{
    Selection s;
    CQKGridCellRange first{4, 2, 1, 0, 1};
    // The result is the range that was replaced; -1 in the four positions means there was none.
    EXPECT_EQ(s.UpdateRange(first), (CQKGridCellRange{-1, -1, -1, -1, 1}));
    ASSERT_EQ(s.GetRanges().size(), 1u);
    EXPECT_EQ(s.GetRanges()[0], (CQKGridCellRange{1, 0, 4, 2, 1}));
    int const sent = s.sent;
    CQKGridCellRange same{1, 0, 4, 2, 1};
    // The same area, already in order, changes nothing: no range is replaced and no notification
    // goes out.
    EXPECT_EQ(s.UpdateRange(same), (CQKGridCellRange{-1, -1, -1, -1, 1}));
    EXPECT_EQ(s.sent, sent);
    s.repainted.clear();
    CQKGridCellRange wider{1, 0, 6, 3, 1};
    EXPECT_EQ(s.UpdateRange(wider), (CQKGridCellRange{1, 0, 4, 2, 1}));
    EXPECT_EQ(s.repainted.size(), 2u);  // the old area and the new one
    EXPECT_EQ(s.GetRanges().back(), wider);
    // In row-select mode the columns are not compared.
    s.SetRowSelectMode(true);
    EXPECT_EQ(s.GetRanges().back().cells, 0);
    int const before = s.sent;
    // Rows 1 to 6 match the current range and only the columns differ, so this is no change.
    CQKGridCellRange otherColumns{1, 3, 6, 3, 1};
    s.UpdateRange(otherColumns);
    EXPECT_EQ(s.sent, before);
}

TEST(CQKGridControlSelectManagerTest, RowsAndColumnsOfTheSelection)
{
    Selection s;
    s.AppendRow(0);
    s.AppendCell(3, 2);
    CQKGridCellRange block{5, 1, 6, 3, 1};
    s.AppendRange(block);
    // Column 9 is outside the four columns, so nothing is added and -1 is returned.
    EXPECT_EQ(s.AppendCell(3, 9), -1);
    std::vector<int> rows;
    EXPECT_TRUE(s.GetSelectedRows(rows));
    EXPECT_EQ(rows, (std::vector<int>{3, 5, 6}));  // the fixed row 0 never appears
    std::vector<int> columns;
    EXPECT_TRUE(s.GetSelectedCols(columns));
    // Column 0 comes from the whole row 0 alone: a fixed row still counts for the columns, though
    // it is left out of the rows.
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(s.IsSelectRow(6));
    EXPECT_FALSE(s.IsSelectRow(4));
    EXPECT_FALSE(s.IsSelect(5, 0));
    int const sent = s.sent;
    s.SelectAll();
    EXPECT_EQ(s.sent, sent + 1);
    EXPECT_TRUE(s.IsSelect(9, 3));
    // True with an empty list means that everything is selected; with no selection the result is
    // false, as after DeselectAll.
    EXPECT_TRUE(s.GetSelectedRows(rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(s.GetSelectedCols(columns));
    EXPECT_TRUE(columns.empty());
    s.DeselectAll();
    EXPECT_FALSE(s.IsAllSelected());
    EXPECT_FALSE(s.GetSelectedRows(rows));
}

TEST(CQKGridControlSelectManagerTest, WhileHeldManyChangesSendOneNotification)
{
    Selection s;
    s.SetHold(true);
    s.SetFocus(2, 2, true);
    s.AppendCell(3, 3);
    CQKGridCellRange range{2, 2, 5, 3, 1};
    s.UpdateRange(range);
    // The selection ends empty, as it began, yet a change stays pending: the manager notes that
    // something happened and does not compare the end states.
    s.DeselectAll();
    EXPECT_EQ(s.sent, 0);
    EXPECT_TRUE(s.IsChangePending());
    s.SetHold(false);
    s.TrySendChangeSelection();
    EXPECT_EQ(s.sent, 1);
    // Sending clears the pending change, so a second try sends nothing.
    s.TrySendChangeSelection();
    EXPECT_EQ(s.sent, 1);
    // Without the hold each change is sent at once, which takes the count from 1 to 3.
    s.AppendCell(1, 1);
    s.AppendCell(1, 2);
    EXPECT_EQ(s.sent, 3);
}
