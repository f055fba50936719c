/*
 * Drives a tree grid through the shared fixture and checks what a user would see after adding,
 * moving, deleting, sorting, clicking and loading. Most tests build a small tree with Add, change
 * it through Grid(), then compare ShownTexts, where "#" stands for the header row. Recorded
 * notification codes show how often the row cache was rebuilt, and SaveKernel's bytes show whether
 * a refused or failed call left any trace. Calls between BeginUpdate and EndUpdate are treated as
 * one change.
 */
#include "CQKGridControl.h"

#include <gtest/gtest.h>

#include "CQKRowsComparator.h"
#include "GridStoreEdit.h"
#include "TreeGridFixture.h"

namespace {

// A test starts with its columns in place but no nodes. There are three columns, as the view order
// {0, 1, 2} checked further down shows.
class TreeGridTest : public TreeGridFixture {
protected:
    void SetUp() override
    {
        TreeGridFixture::SetUp();
        AddColumns();
    }
};

// Sorts column 0 by its text's first character only, so rows may tie.
class FirstLetterComparator : public CQKRowsComparator {
public:
    int CompareRows(CQKGridControlRow* a, CQKGridControlRow* b, int column) override
    {
        // at() throws on an empty string, so a row that gets compared needs some text in column 0.
        wchar_t const left = a->GetCell(column)->GetText().at(0);
        wchar_t const right = b->GetCell(column)->GetText().at(0);
        if (left == right)
            return 1;  // not first: ties keep their order only in a stable sort
        // 'a' against 'b' gives kFirstBeforeSecond and 'b' against 'a' gives 1, while b1 against
        // b2 gives 1 whichever comes first. A tie is therefore never reported as equal.
        return left < right ? kFirstBeforeSecond : 1;
    }
    bool IsCanSortForColumn(int column) override { return column == 0; }
    bool IsFilterEnabled() override { return filter; }
    bool IsRowVisibleByFilter(CQKGridControlRow* row, int /*column*/) override
    {
        // The column argument is ignored: with the filter on, an 'x' anywhere in column 0 hides
        // the row, so "cx" goes and "b1" stays.
        return !filter || row->GetCell(0)->GetText().find(L'x') == std::wstring::npos;
    }
    // Changing this does not notify the grid. The sorting test follows a change with
    // UpdateGridList or another SetColumnForSort to make it show.
    bool filter = false;
};

}  // namespace

TEST_F(TreeGridTest, EmptyTreeCachesTheHeaderRowAlone)
{
    auto const& cache = Grid()->GetRowPosCache();
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0].pos, 0.0);
    EXPECT_TRUE(static_cast<CQKGridControlRow*>(cache[0].object)->IsHeader());
    EXPECT_EQ(Grid()->GetHeaderRow()->GetViewIndex(), 0);
    // The header takes index 0 but has no node of its own; with true as the second argument the
    // root is returned in its place.
    EXPECT_EQ(Grid()->GetNode(0, false), nullptr);
    EXPECT_EQ(Grid()->GetNode(0, true), Root());
}

TEST_F(TreeGridTest, CachesFollowAddingCollapsingAndRowsOfHeightZero)
{
    CQKGridControlNode* a = Add(Root(), L"a");
    CQKGridControlNode* a1 = Add(a, L"a1");
    Add(a1, L"a11");
    CQKGridControlNode* b = Add(Root(), L"b");
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"a", L"a1", L"a11", L"b"}));
    EXPECT_TRUE(a->IsSubItemsShown());
    // Rows are 20 high here: header at 0, a at 20, a1 at 40, a11 at 60, b at 80.
    EXPECT_EQ(Grid()->GetRowPosCache()[4].pos, 80.0);
    EXPECT_EQ(b->GetRow()->GetIndex(), 4);

    Grid()->ShowSubItems(a, false);
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"a", L"b"}));
    EXPECT_FALSE(a1->GetRow()->IsVisible());
    // A hidden row's own view index goes stale: 2 is now b's place. To learn whether a row is
    // shown, use IsVisible or GetViewIndexOfRow, which gives -1.
    EXPECT_EQ(a1->GetRow()->GetViewIndex(), 2);  // kept from before
    EXPECT_EQ(Grid()->GetViewIndexOfRow(a1->GetRow()->GetIndex()), -1);
    EXPECT_EQ(Grid()->GetVirtualHeight(), 60.0);
    Grid()->ShowSubItems(a, true);

    Grid()->BeginUpdate();
    // The minimum is lowered first so that the zero height does not fall below it.
    a1->GetRow()->SetMinHeight(0.0);
    a1->GetRow()->SetHeight(0.0);
    Grid()->EndUpdate();
    // A row of height zero drops out of the cache without taking its children along, so a11 stays
    // although a1 is gone. Collapsing a1 would have hidden a11 instead.
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"a", L"a11", L"b"}));
}

TEST_F(TreeGridTest, CollapsingASubtreeRebuildsOnceAndReportsTheNode)
{
    CQKGridControlNode* top = Add(Root(), L"t");
    for (int n = 0; n < 5; ++n)
        Add(Add(top, L"c"), L"g");
    // Adding the eleven nodes left its own codes behind; they are cleared so that the counts cover
    // the collapse alone.
    Grid()->codes.clear();
    Grid()->ShowSubItems(top, false);
    EXPECT_EQ(Grid()->Count(kQKGridRowsCached), 1);
    EXPECT_EQ(Grid()->Count(kQKGridNodeShown), 1);
    EXPECT_EQ(ShownTexts().size(), 2u);
    // Collapsing everything in one bracket is one rebuild too.
    Grid()->ShowSubItems(top, true);
    Grid()->codes.clear();
    // Five child collapses and the one of top make six calls, yet the count below must be 1.
    Grid()->BeginUpdate();
    for (int n = 0; n < top->GetSubItemCount(); ++n)
        Grid()->ShowSubItems(top->GetSubItem(n), false);
    Grid()->ShowSubItems(top, false);
    Grid()->EndUpdate();
    EXPECT_EQ(Grid()->Count(kQKGridRowsCached), 1);
}

TEST_F(TreeGridTest, SetTreePosMovesWithinAndAcrossParentsAndRefusesLoops)
{
    CQKGridControlNode* p = Add(Root(), L"p");
    std::vector<CQKGridControlNode*> kids;
    for (wchar_t c : std::wstring(L"01234"))
        kids.push_back(Add(p, std::wstring(1, c)));
    // The target index counts the places before the move. Taking "2" from index 2 to position 4
    // puts it in front of "4", and once its old place closes up it stands at index 3.
    Grid()->SetTreePos(kids[2], p, 4);
    EXPECT_EQ(kids[2]->GetIndex(), 3);
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"p", L"0", L"1", L"3", L"2", L"4"}));

    CQKGridControlNode* deep = Add(kids[0], L"d");
    // Comparing the whole store catches a refused move that changed something ShownTexts would not
    // reveal.
    std::vector<unsigned char> const before = SaveKernel(*kernel);
    Grid()->SetTreePos(p, deep, 0);  // under its own grandchild
    Grid()->SetTreePos(p, p, 0);     // under itself
    kids[0]->SetTreePos(deep, 0);    // through the node's own forwarding
    // p has five children, so position 9 is out of range; the move is refused, not clamped to the
    // end.
    Grid()->SetTreePos(kids[1], p, 9);
    EXPECT_EQ(SaveKernel(*kernel), before);
    EXPECT_EQ(p->GetParent(), Root());

    Grid()->SetTreePos(deep, Root(), 0);
    EXPECT_EQ(deep->GetLevel(), 1);
    EXPECT_EQ(ShownTexts().at(1), L"d");
}

TEST_F(TreeGridTest, DelSubItemTakesTheWholeSubtreeAndItsNodesRefuseCalls)
{
    CQKGridControlNode* a = Add(Root(), L"a");
    CQKGridControlNode* a1 = Add(a, L"a1");
    CQKGridControlNode* a11 = Add(a1, L"a11");
    Add(Root(), L"b");
    auto const withTree = SaveKernel(*kernel);
    Grid()->DelSubItem(Root(), 0);
    // Deleting marks the nodes and does not free them, which is why these pointers can still be
    // asked and why undo can revive the same objects.
    for (CQKGridControlNode* node : {a, a1, a11}) {
        EXPECT_TRUE(node->IsDelete());
        EXPECT_TRUE(node->GetRow() == nullptr || node->GetRow()->IsDelete());
    }
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"b"}));
    // Nothing of the subtree is written.
    auto reloaded = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*reloaded, SaveKernel(*kernel)));
    // Sizes are compared, not bytes, because loading renumbers the objects.
    EXPECT_EQ(SaveKernel(*reloaded).size(), SaveKernel(*kernel).size());
    EXPECT_LT(SaveKernel(*kernel).size(), withTree.size());
    // A deleted node takes no calls.
    EXPECT_EQ(a1->AddSubItem(-1), nullptr);
    a1->ShowSubItems(false);
    a1->DelSubItem(0);
    EXPECT_TRUE(a11->IsDelete());
    Grid()->SetTreePos(a11, Root(), 0);
    EXPECT_EQ(Root()->GetSubItemCount(), 1);
    // Undo brings the whole subtree back.
    Undo()->Undo();
    // A single Undo has to reach the deletion, so the refused calls above must not have recorded
    // undo steps of their own.
    EXPECT_FALSE(a11->IsDelete());
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"a", L"a1", L"a11", L"b"}));
}

TEST_F(TreeGridTest, SortingIsStableCyclesAndFilters)
{
    for (auto const* text : {L"b1", L"a1", L"b2", L"a2", L"cx"})
        Add(Root(), text);
    FirstLetterComparator comparator;
    Grid()->m_pRowsComparator = &comparator;
    Grid()->codes.clear();
    // Repeated calls for the same column cycle through ascending, descending and unsorted.
    Grid()->SetColumnForSort(0);
    EXPECT_EQ(Grid()->GetSortType(), CQKGridControlHeaderManager::kAscending);
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"a1", L"a2", L"b1", L"b2", L"cx"}));
    EXPECT_EQ(Grid()->Count(kQKGridSorted), 1);
    EXPECT_FALSE(Grid()->IsTreeSupport());
    Grid()->SetColumnForSort(0);
    // Descending is not the ascending list reversed, which would put b2 before b1. Rows that tie
    // keep their tree order in both directions.
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"cx", L"b1", L"b2", L"a1", L"a2"}));
    comparator.filter = true;
    Grid()->UpdateGridList();
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"b1", L"b2", L"a1", L"a2"}));
    comparator.filter = false;
    Grid()->SetColumnForSort(0);
    EXPECT_EQ(Grid()->GetSortColumn(), -1);
    // Switching sorting off brings back the order of insertion, so sorting must not have reordered
    // the tree itself.
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"b1", L"a1", L"b2", L"a2", L"cx"}));
    EXPECT_TRUE(Grid()->IsTreeSupport());

    // The base comparator never sorts.
    CQKRowsComparator plain;
    Grid()->m_pRowsComparator = &plain;
    Grid()->SetColumnForSort(0);
    EXPECT_FALSE(Grid()->IsSorting());
    EXPECT_EQ(ShownTexts().at(1), L"b1");
}

TEST_F(TreeGridTest, ExpandButtonBandIncludesBothEdges)
{
    CQKGridControlNode* a = Add(Root(), L"a");
    Add(a, L"a1");
    TQKRect<double> cell;
    ASSERT_TRUE(Grid()->GetCellRect(1, 0, cell, false));
    // The band runs from cell.left to cell.left + 15 with both ends included. The misses lie one
    // unit outside it, at cell.left - 1 and cell.left + 16.
    double const right = cell.left + 15.0;  // level 1 times the indent
    struct Case {
        double x;
        bool toggles;
    };
    for (Case const c : {Case{right, true}, Case{right - 15.0, true}, Case{right - 16.0, false}, Case{right + 1.0, false}}) {
        bool const shown = a->IsSubItemsShown();
        // A fresh copy per case, so a call that alters its rectangle cannot affect the next one.
        TQKRect<double> rect = cell;
        EXPECT_EQ(Grid()->DoCellClick(0, TQKPoint<double>(c.x, cell.top + 5.0), rect), c.toggles) << c.x;
        // Compared with the state just before the click, since hits alternate: the first case
        // collapses a, the second opens it again.
        EXPECT_EQ(a->IsSubItemsShown() != shown, c.toggles) << c.x;
    }
    TQKRect<double> edit = cell;
    ASSERT_TRUE(Grid()->AdjustEditRect(1, 0, edit));
    // The editor starts after the indent of 15 plus a gap of 2, clear of the expand button.
    EXPECT_EQ(edit.left, cell.left + 15.0 + 2.0);
}

TEST_F(TreeGridTest, StoreRoundTripsTheTreeColumnsAndSettings)
{
    CQKGridControlNode* a = Add(Root(), L"a");
    Add(a, L"a1");
    Add(Root(), L"b");
    Grid()->ShowSubItems(a, false);
    Grid()->SetControlCol(1);
    Grid()->SetShowHeader(true);
    // A header index of -1 takes column 0 out of the view order, leaving {1, 2}.
    Grid()->SetHeaderIndex(0, -1);
    Grid()->SetFocusColumn(2);
    auto const stored = SaveKernel(*kernel);
    auto loaded = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, stored));
    CQKGridControl* grid = loaded->Grid();
    EXPECT_EQ(grid->GetControlCol(), 1);
    EXPECT_TRUE(grid->IsShowHeader());
    EXPECT_EQ(grid->GetViewOrder(), (std::vector<int>{1, 2}));
    EXPECT_EQ(grid->GetGridData().m_nFocusColumn, 2);
    EXPECT_EQ(grid->GetShownRowCount(), 3);  // the header, a and b
    EXPECT_FALSE(grid->GetRoot()->GetSubItem(0)->IsSubItemsShown());
    // Every row, the hidden a1 too, knows its place in tree order.
    ASSERT_EQ(grid->GetRowCount(), 4);
    for (int index = 0; index < grid->GetRowCount(); ++index)
        EXPECT_EQ(grid->GetRow(index)->GetIndex(), index);
    EXPECT_EQ(grid->GetRow(2)->GetCell(0)->GetText(), L"a1");
    // Loading renumbers; from then on the store is stable.
    auto again = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*again, SaveKernel(*loaded)));
    // Byte equality is asked between the first and second reload; against the original store only
    // the size can match.
    EXPECT_EQ(SaveKernel(*again), SaveKernel(*loaded));
    EXPECT_EQ(SaveKernel(*loaded).size(), stored.size());
}

TEST_F(TreeGridTest, AFailedLoadLeavesTheGridAsItWas)
{
    Add(Add(Root(), L"a"), L"a1");
    Add(Root(), L"b");
    auto const before = SaveKernel(*kernel);
    auto const shown = ShownTexts();
    auto fresh = MakeKernel<CQKTreeGridKernel>();
    auto const empty = SaveKernel(*fresh);
    // The cuts end the data at different depths. The same kernel goes through all four, so
    // leftovers of one failed load would also upset the next round.
    for (std::size_t cut : {std::size_t{20}, before.size() / 3, before.size() / 2, 2 * before.size() / 3}) {
        std::vector<unsigned char> truncated(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(LoadKernel(*kernel, truncated)) << cut;
        EXPECT_EQ(ShownTexts(), shown) << cut;
        EXPECT_EQ(Grid()->GetViewOrder(), (std::vector<int>{0, 1, 2})) << cut;
        EXPECT_EQ(SaveKernel(*kernel), before) << cut;
        EXPECT_FALSE(LoadKernel(*fresh, truncated)) << cut;
        EXPECT_EQ(fresh->Grid()->GetShownRowCount(), 1) << cut;
        EXPECT_EQ(SaveKernel(*fresh), empty) << cut;
        // Still a working grid.
        Grid()->BeginUpdate();
        Grid()->EndUpdate();
        // A failed load must not leave an update bracket open, or later changes would stay held
        // back.
        EXPECT_EQ(Grid()->GetUpdateDepth(), 0);
    }
}

// A node that a model step listed in two places is walked once, at its
// first place: in the row order, in the row cache and in what a collapse
// of its second place hides.
TEST_F(TreeGridTest, ANodeListedTwiceCountsAtItsFirstPlaceOnly)
{
    CQKGridControlNode* a = Add(Root(), L"a");
    CQKGridControlNode* a1 = Add(a, L"a1");
    CQKGridControlNode* a11 = Add(a1, L"a11");
    CQKGridControlNode* b = Add(Root(), L"b");
    // InsertSubItem lists a1 under b while a keeps it too, unlike SetTreePos, which moves a node.
    b->InsertSubItem(a1, -1);
    Grid()->UpdatePosCacheRow(true);
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"a", L"a1", L"a11", L"b"}));
    ASSERT_EQ(Grid()->GetRowCount(), 5);
    for (int index = 0; index < Grid()->GetRowCount(); ++index)
        EXPECT_EQ(Grid()->GetRow(index)->GetIndex(), index);

    Grid()->ShowSubItems(b, false);
    EXPECT_EQ(ShownTexts(), (std::vector<std::wstring>{L"#", L"a", L"a1", L"a11", L"b"}));
    EXPECT_TRUE(a1->GetRow()->IsVisible());
    EXPECT_TRUE(a11->GetRow()->IsVisible());
}

// A row's cell list as a damaged store may give it: an entry read as no
// object, and a cell that an earlier row holds. Those entries go, the
// cells kept stay in their order and are the row's, and the row is filled
// up to a cell per column again.
TEST_F(TreeGridTest, AfterLoadingARowKeepsOnlyTheCellsItMayHold)
{
    CQKGridControlNode* a = Add(Root(), L"a");
    CQKGridControlNode* b = Add(Root(), L"b");
    Grid()->BeginUpdate();
    b->GetRow()->GetCell(1)->SetText(L"b1");
    b->GetRow()->GetCell(2)->SetText(L"b2");
    Grid()->EndUpdate();
    auto const id = [](CQKGridControlNode* node, int column) {
        return static_cast<std::int32_t>(node->GetRow()->GetCell(column)->GetID());
    };
    auto bytes = SaveKernel(*kernel);
    // The row's cell list is stored as a count followed by ids. The replacement has the same
    // length, so the rest of the store stays readable: -1 is no object, id(a, 0) belongs to the
    // earlier row, and id(b, 2) alone is valid.
    ASSERT_TRUE(Patch(bytes, Words({3, id(b, 0), id(b, 1), id(b, 2)}), Words({3, -1, id(a, 0), id(b, 2)})));
    auto loaded = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, bytes));
    CQKGridControlRow* rowA = loaded->Grid()->GetRoot()->GetSubItem(0)->GetRow();
    CQKGridControlRow* rowB = loaded->Grid()->GetRoot()->GetSubItem(1)->GetRow();
    ASSERT_EQ(rowA->GetCellCount(), 3);
    ASSERT_EQ(rowB->GetCellCount(), 3);
    EXPECT_EQ(rowA->GetCell(0)->GetText(), L"a");
    // The surviving cell moves up from column 2 to column 0, and new empty cells fill columns 1
    // and 2.
    EXPECT_EQ(rowB->GetCell(0)->GetText(), L"b2");
    EXPECT_EQ(rowB->GetCell(1)->GetText(), L"");
    for (CQKGridControlRow* row : {rowA, rowB}) {
        for (int column = 0; column < row->GetCellCount(); ++column) {
            // Since cells can shift, their row and column links must match the new place, not the
            // stored one.
            EXPECT_EQ(row->GetCell(column)->GetRow(), row) << column;
            EXPECT_EQ(row->GetCell(column)->GetColumnIndex(), column) << column;
        }
    }
}
