/*
 * Checks how the grid keeps its columns, their view order, their widths and the cells of its rows
 * in step. A column has a model index that is renumbered on insertion and deletion; the view order
 * lists these indexes from left to right and leaves hidden columns out. Most tests edit a live
 * grid, while the loading tests save it, in some cases alter the bytes, read them into a second
 * kernel and expect damaged, uneven or older data to be put right.
 */
#include "CQKGridControlHeaderManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CQKGridControlCell.h"
#include "CQKGridControlHeaderRow.h"
#include "CQKGridControlNode.h"
#include "GridStoreEdit.h"
#include "TreeGridFixture.h"

namespace {

using HeaderTest = TreeGridFixture;

// Gives the bytes the store writes for value, so that Patch can find a width in a saved kernel and
// replace it.
std::vector<unsigned char> Double(double value)
{
    GridStoreBytes bytes;
    bytes.F64(value);
    return bytes.Get();
}

}  // namespace

TEST_F(HeaderTest, ANewGridHasNoColumnsAndNoSort)
{
    EXPECT_EQ(Grid()->GetColumnHeaderCount(), 0);
    EXPECT_EQ(Grid()->GetFixedColumnCount(), 0);
    EXPECT_EQ(Grid()->GetFixedRowCount(), 0);
    EXPECT_FALSE(Grid()->IsShowHeader());
    EXPECT_EQ(Grid()->GetSortColumn(), -1);
    EXPECT_EQ(Grid()->GetSortType(), 0);
    // The header row exists even while it is not shown, and it is of its own class, not a plain
    // row.
    EXPECT_TRUE(Grid()->GetHeaderRow()->IsKindOf(&class_CQKGridControlHeaderRow));
}

TEST_F(HeaderTest, InsertingPlacesColumnsAndGivesEveryRowACell)
{
    // The node comes before the columns, so its three cells can only come from the insertions.
    CQKGridControlNode* node = Grid()->AddSubItem(Root(), -1);
    // Positions are brought into range: -5 becomes 0, and 7 becomes 1 because one column exists by
    // then. Inserting at 1 afterwards pushes the last column from index 1 to 2.
    EXPECT_EQ(Grid()->InsertColumn(-5, 10.0, L"first"), 0);
    EXPECT_EQ(Grid()->InsertColumn(7, 20.0, L"last"), 1);
    EXPECT_EQ(Grid()->InsertColumn(1, 30.0, L"middle"), 1);
    EXPECT_EQ(Grid()->GetColumnHeader(2)->GetCaption(), L"last");
    EXPECT_EQ(Grid()->GetColumnHeader(2)->GetIndex(), 2);
    EXPECT_EQ(ViewOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(node->GetRow()->GetCellCount(), 3);
    EXPECT_EQ(Grid()->GetHeaderRow()->GetCell(1)->GetText(), L"middle");
    EXPECT_EQ(Grid()->GetVirtualWidth(), 60.0);
    EXPECT_EQ(Grid()->GetColumnHeader(3), nullptr);
    EXPECT_EQ(Grid()->GetColumnHeader(-1), nullptr);
}

// A cell is asked for its text as GetText answers it: a header cell by its
// column's caption, whatever text it holds itself.
TEST_F(HeaderTest, ACellHasTheTextItShows)
{
    CQKGridControlNode* node = Grid()->AddSubItem(Root(), -1);
    Grid()->InsertColumn(0, 10.0, L"Title");
    CQKGridControlCell* body = node->GetRow()->GetCell(0);
    CQKGridControlCell* header = Grid()->GetHeaderRow()->GetCell(0);
    body->SetText(L"topic");
    // The cell keeps this text but goes on showing the caption, so HasText has to compare with the
    // caption.
    header->SetText(L"held");
    struct Case {
        char const* what;
        CQKGridControlCell* cell;
        std::wstring text;
        bool has;
    };
    std::vector<Case> const cases = {
        {"body, its text", body, L"topic", true},
        {"body, a longer text", body, L"topics", false},
        {"body, a shorter text", body, L"topi", false},
        {"body, no text", body, L"", false},
        {"header, its caption", header, L"Title", true},
        {"header, the text it holds", header, L"held", false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.cell->HasText(c.text), c.has) << c.what;
        // Ties HasText to GetText, so that a change to one of them alone is noticed.
        EXPECT_EQ(c.cell->HasText(c.text), c.cell->GetText() == c.text) << c.what;
    }
}

TEST_F(HeaderTest, ViewOrderMovesShowsAndHides)
{
    struct Case {
        int index;
        int position;
        std::vector<int> order;
    };
    Case const cases[] = {
        {2, 0, {0, 2, 1}},   // lands after the column that was at the target
        {0, 2, {1, 2, 0}},
        {1, -1, {0, 2}},     // hidden
        {0, 3, {1, 2, 0}},   // to the end, and past it, stays inside
        {1, 99, {0, 2, 1}},
        {5, 0, {0, 1, 2}},   // no such column
    };
    for (Case const& c : cases) {
        // Moves build on each other, so each case starts from a new grid in the order 0, 1, 2. In
        // the first case column 0 is at the target, and column 2 goes behind it: 0, 2, 1.
        kernel = MakeKernel<CQKTreeGridKernel>();
        AddColumns();
        Grid()->SetHeaderIndex(c.index, c.position);
        EXPECT_EQ(ViewOrder(), c.order) << c.index << " to " << c.position;
        Grid()->UpdatePosCacheCol(true);
        EXPECT_EQ(Grid()->GetColPosCache().size(), c.order.size());
    }
    // Goes on with the grid of the last case, whose order is still 0, 1, 2 because column 5 does
    // not exist; a case added at the end would change this start. Hiding column 1 leaves 0, 2, so
    // column 2 moves up to position 1 and keeps its index.
    Grid()->SetHeaderIndex(1, -1);
    EXPECT_EQ(Grid()->GetColumnHeader(1)->GetViewPos(), -1);
    EXPECT_EQ(Grid()->GetColumnHeader(1)->GetColumnWidth(), 0.0);
    EXPECT_EQ(Grid()->GetColumnHeaderViewPosByIndex(2), 1);
    EXPECT_EQ(Grid()->GetVisibleHeader(1), Grid()->GetColumnHeader(2));

    kernel = MakeKernel<CQKTreeGridKernel>();
    AddColumns();
    Grid()->SetFixedColumnCount(1);
    // A fixed column stays where it is, so the request changes nothing.
    Grid()->SetHeaderIndex(0, 2);
    EXPECT_EQ(ViewOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(HeaderTest, DeletingAColumnKeepsTheViewOrderConsistent)
{
    AddColumns();
    Grid()->SetHeaderIndex(0, 2);  // 1, 2, 0
    // Taking column 1 out of 1, 2, 0 leaves 2, 0, and indexes above the deleted one drop by one,
    // which gives 1, 0. Without that step the order would name a column 2 that no longer exists.
    Grid()->DeleteColumn(1);
    EXPECT_EQ(Grid()->GetColumnHeaderCount(), 2);
    EXPECT_EQ(ViewOrder(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Grid()->GetColumnHeader(1)->GetIndex(), 1);
    EXPECT_EQ(Grid()->GetHeaderRow()->GetCellCount(), 2);
}

TEST_F(HeaderTest, WidthsObeyTheLimitsAndAnnounceOnlyChanges)
{
    AddColumns();
    CQKGridControlColumnHeader* column = Grid()->GetColumnHeader(0);
    column->SetMinWidth(10.0);
    // A width below the minimum is raised to it, and so is a maximum below the minimum: 5 becomes
    // 10 both times, and the limits cannot cross.
    column->SetColumnWidth(5.0);
    EXPECT_EQ(column->GetData().width, 10.0);
    column->SetMaxWidth(5.0);
    EXPECT_EQ(column->GetData().maxWidth, 10.0);
    // A negative limit means none. Both are lifted here, because the maximum of 10 would cut down
    // the 70 set below.
    column->SetMinWidth(-1.0);
    column->SetMaxWidth(-1.0);

    // A change is announced to the grid, which rebuilds its column cache.
    host.invalidated.clear();
    column->SetColumnWidth(70.0);
    Grid()->UpdatePosCacheCol(false);
    // Column 1 starts where column 0 ends, so its cached position equals the new width.
    EXPECT_EQ(Grid()->GetColPosCache()[1].pos, 70.0);
    // Cleared by hand, so that a set flag could only come from the next call, which repeats the
    // current width.
    kernel->GetContext()->GetFlags().columnsStale = 0;
    column->SetColumnWidth(70.0);
    EXPECT_EQ(kernel->GetContext()->GetFlags().columnsStale, 0u);

    column->SetCheckBoxMode(true);
    EXPECT_FALSE(column->IsAllowResize());
    EXPECT_TRUE(column->IsCheckBoxMode());
}

TEST_F(HeaderTest, ShowHeaderFollowsTheFixedRowCount)
{
    Grid()->SetShowHeader(true);
    EXPECT_EQ(Grid()->GetFixedRowCount(), 1);
    Grid()->SetShowHeader(false);
    EXPECT_EQ(Grid()->GetFixedRowCount(), 0);
}

TEST_F(HeaderTest, ABadViewOrderAndWidthFromAFileAreMadeSound)
{
    AddColumns();
    // An unusual width, so that Patch finds this column's value and not another double.
    Grid()->GetColumnHeader(1)->SetColumnWidth(123.25);
    auto bytes = SaveKernel(*kernel);
    // The order is stored as a count and the indexes. Of 2, 7, 2, -1, 0 the load keeps 2 and 0: 7
    // and -1 name no column, and the second 2 is a repeat. Column 1 is no longer listed and so is
    // hidden, which leaves a width of 30 + 100 = 130.
    ASSERT_TRUE(Patch(bytes, Words({3, 0, 1, 2}), Words({5, 2, 7, 2, -1, 0})));
    ASSERT_TRUE(Patch(bytes, Double(123.25), Double(std::numeric_limits<double>::quiet_NaN())));
    auto loaded = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, bytes));
    EXPECT_EQ(loaded->Grid()->GetViewOrder(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(std::isfinite(loaded->Grid()->GetColumnHeader(1)->GetData().width));
    EXPECT_EQ(loaded->Grid()->GetVirtualWidth(), 130.0);
}

TEST_F(HeaderTest, AfterLoadingEveryRowHasACellPerColumn)
{
    AddColumns();
    CQKGridControlNode* node = Grid()->AddSubItem(Root(), -1);
    Grid()->BeginUpdate();
    // Leaves the node's row with two cells and gives the header row four, against three columns,
    // so the load has to both add and remove.
    node->GetRow()->DeleteCell(2);
    Grid()->GetHeaderRow()->InsertCell(3);
    Grid()->EndUpdate();
    auto loaded = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, SaveKernel(*kernel)));
    EXPECT_EQ(loaded->Grid()->GetRoot()->GetSubItem(0)->GetRow()->GetCellCount(), 3);
    EXPECT_EQ(loaded->Grid()->GetHeaderRow()->GetCellCount(), 3);
}

TEST_F(HeaderTest, AVersionOneStoreGetsAHeaderRowWithTheOldRowsCells)
{
    AddColumns();
    Grid()->GetColumnHeader(1)->SetCaption(L"Symbols");
    auto bytes = SaveKernel(*kernel);
    GridStoreBytes header;
    header.Record("CQKGridControlHeaderRow", 0);
    GridStoreBytes plain;
    plain.Record("CQKGridControlRow", 0);
    // The class name alone (the record's ID word follows it).
    std::vector<unsigned char> from(header.Get().begin(), header.Get().end() - 4);
    std::vector<unsigned char> to(plain.Get().begin(), plain.Get().end() - 4);
    // The header row's record now names the plain row class and keeps its ID and cells. The load
    // has to make a real header row from it and hand the cells over.
    ASSERT_TRUE(Patch(bytes, from, to));
    auto loaded = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, AsVersionOne(bytes)));
    CQKGridControlRow* row = loaded->Grid()->GetHeaderRow();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsKindOf(&class_CQKGridControlHeaderRow));
    ASSERT_EQ(row->GetCellCount(), 3);
    EXPECT_EQ(row->GetCell(1)->GetText(), L"Symbols");
    EXPECT_EQ(row->GetCell(2)->GetColumnIndex(), 2);
    EXPECT_EQ(row->GetCell(2)->GetRow(), row);
    // The position cache must point to the new header row, not to the plain row it replaced.
    EXPECT_EQ(loaded->Grid()->GetRowPosCache()[0].object, row);
}

// A cell's row is its owner when that is a row of any class, the header
// row's own class included; an owner of another kind is no row.
TEST_F(HeaderTest, ACellsRowIsItsOwnerOnlyWhenThatIsARow)
{
    CQKGridControlNode* node = Grid()->AddSubItem(Root(), -1);
    Grid()->InsertColumn(0, 10.0, L"first");
    CQKGridControlRow* header = Grid()->GetHeaderRow();
    CQKGridControlRow* row = node->GetRow();
    ASSERT_NE(header->GetCell(0), nullptr);
    ASSERT_NE(row->GetCell(0), nullptr);
    EXPECT_EQ(header->GetCell(0)->GetRow(), header);
    CQKGridControlCell* cell = row->GetCell(0);
    EXPECT_EQ(cell->GetRow(), row);
    // A node is a grid object as well, so GetRow has to look at the owner's class and not only at
    // whether there is an owner.
    cell->SetOwner(node);
    EXPECT_EQ(cell->GetRow(), nullptr);
    cell->SetOwner(nullptr);
    EXPECT_EQ(cell->GetRow(), nullptr);
    cell->SetOwner(row);
    EXPECT_EQ(cell->GetRow(), row);
}
