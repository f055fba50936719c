/*
 * Checks the grid view over a small grid: which row or column a position hits, how scrolling
 * treats the pinned header, when position caches are rebuilt, and what happens to focus, selection
 * and an open editor when the data changes. The fixture builds the rows anew for each test; the
 * tests act on the grid or its undo manager and then read back the grid's answers, the
 * notification codes it kept and the rectangles the host was asked to repaint. Setup and earlier
 * calls leave such records too, so a test that counts them clears them just before the call it
 * measures.
 */
#include "CQKGridControlCustom.h"

#include <gtest/gtest.h>

#include "CQKCustomInplaceEdit.h"
#include "TreeGridFixture.h"

namespace {

// Three columns (100, 50, 30) and five rows of height 20 under the header.
class GridViewTest : public TreeGridFixture {
protected:
    void SetUp() override
    {
        TreeGridFixture::SetUp();
        AddColumns();
        for (int n = 1; n <= 5; ++n)
            nodes.push_back(Add(Root(), std::to_wstring(n)));
    }
    // The header takes view index 0, so entry n is shown as row n + 1: nodes[2] is row 3 until a
    // test adds, hides or moves rows.
    std::vector<CQKGridControlNode*> nodes;
};

// Tells a commit from a cancel: posts grows when the grid has the editor write its value back and
// stays put when the editor is closed without that.
class CountingEditor : public CQKCustomInplaceEdit {
public:
    void ShowEditor(TQKRect<double>&, unsigned) override {}
    void ShowEditor(TQKRect<double>&, TQKPoint<double>) override {}
    void HideEditor() override {}
    void DataToControl() override {}
    void ControlToData() override { ++posts; }
    int posts = 0;
};

}  // namespace

TEST_F(GridViewTest, PositionLookups)
{
    struct Case {
        double y;
        int row;  // view index, -1 for nothing
    };
    // Rows meet at multiples of 20, and a boundary belongs to the row that starts there. The
    // lookup forgives a tiny shortfall, so 40.0 - 5e-7 is already row 2. At 120.0 no further row
    // starts, and the position still counts as row 5.
    for (Case const c : {Case{0.0, 0}, Case{40.0 - 5e-7, 2}, Case{40.0 + 5e-7, 2}, Case{55.0, 2}, Case{119.0, 5},
                         Case{120.0, 5}, Case{120.5, -1}, Case{-1.0, -1}}) {
        int viewRow = -1;
        CQKGridControlRow* row = Grid()->GetRowForPosition(c.y, &viewRow, true);
        EXPECT_EQ(row != nullptr ? viewRow : -1, c.row) << c.y;
    }
    int column = -1;
    // The columns span 0 to 100, 100 to 150 and 150 to 180: 120 falls in column 1, 180.5 in none,
    // and the point (160, 30) in column 2 of row 1.
    EXPECT_NE(Grid()->GetColForPosition(120.0, &column, true), nullptr);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(Grid()->GetColForPosition(180.5, &column, true), nullptr);
    EXPECT_EQ(Grid()->GetCellFromPt(TQKPoint<double>(160.0, 30.0), true), (CQKGridCellID{1, 2}));
}

TEST_F(GridViewTest, ThePinnedHeaderIsHitWhenScrolled)
{
    Grid()->SetShowHeader(true);
    host.scroll = TQKPoint<double>(0.0, 40.0);
    int viewRow = -1;
    // At a scroll of 40 the pinned header covers the positions 40 to 60. With false as the last
    // argument it wins there; with true the position is looked up as if nothing were pinned, and
    // 45 belongs to row 2, which is nodes[1].
    EXPECT_EQ(Grid()->GetRowForPosition(45.0, &viewRow, false), Grid()->GetHeaderRow());
    EXPECT_EQ(viewRow, 0);
    EXPECT_EQ(Grid()->GetRowForPosition(45.0, &viewRow, true), nodes[1]->GetRow());
    EXPECT_EQ(Grid()->GetCellFromPt(TQKPoint<double>(10.0, 45.0), false), CQKGridCellID{});
    TQKRect<double> header;
    ASSERT_TRUE(Grid()->GetCellRect(0, 0, header, false));
    EXPECT_EQ(header.top, 40.0);
}

TEST_F(GridViewTest, EnsureVisibleScrollsVerticallyOnly)
{
    Grid()->SetShowHeader(true);
    host.frame = TQKRect<double>(0, 0, 400, 70);
    host.scroll = TQKPoint<double>(5.0, 0.0);
    Grid()->EnsureVisible(5, 1, true);  // rows 100 to 120 below a bottom of 70
    EXPECT_EQ(host.scroll.y, 120.0 - 70.0 + 1.0);
    EXPECT_EQ(host.scroll.x, 5.0);
    host.scroll = TQKPoint<double>(0.0, 50.0);
    Grid()->EnsureVisible(2, 0, true);  // under the fixed header band
    // Row 2 starts at 40, but the header covers the first 20 of the view. Scrolling to 20 puts the
    // row just below the band; scrolling to 40 would leave it covered.
    EXPECT_EQ(host.scroll.y, 40.0 - 20.0);
    host.scroll = TQKPoint<double>(0.0, 50.0);
    Grid()->EnsureVisible(0, 0, true);  // a fixed row is never scrolled to
    EXPECT_EQ(host.scroll.y, 50.0);
    Grid()->ShowSubItems(nodes[0], false);
    EXPECT_EQ(Grid()->GetViewIndexOfRow(99), -1);
}

TEST_F(GridViewTest, EmptyGridsHaveNoExtent)
{
    // The new grid has neither columns nor nodes, and the pointers in nodes belong to the old one,
    // so they must not be used from here on. Hiding a column that does not exist has to be
    // harmless, and the row lookup accepts null for the view index.
    kernel = MakeKernel<CQKTreeGridKernel>();
    EXPECT_EQ(Grid()->GetVirtualWidth(), 0.0);
    Grid()->SetHeaderIndex(0, -1);
    EXPECT_EQ(Grid()->GetRowForPosition(5.0, nullptr, true), Grid()->GetHeaderRow());
}

TEST_F(GridViewTest, NestedBracketsRebuildOnceAndACancelRestoresAsUndo)
{
    Grid()->codes.clear();
    Grid()->BeginUpdate();
    Add(Root(), L"6");
    Grid()->BeginUpdate();
    Add(Root(), L"7");
    Grid()->EndUpdate();
    // The inner EndUpdate must not rebuild; the outer one does it once for both additions. The 8
    // shown rows are the header and seven nodes.
    EXPECT_EQ(Grid()->Count(kQKGridRowsCached), 0);
    Grid()->EndUpdate();
    EXPECT_EQ(Grid()->Count(kQKGridRowsCached), 1);
    EXPECT_EQ(Grid()->GetShownRowCount(), 8);

    // A failed change: the records go back and the caches follow them.
    Grid()->SetFocus(1, 0, true);
    Grid()->BeginUpdate();
    Add(Root(), L"8");
    Grid()->DelSubItem(Root(), 0);
    Grid()->CancelUpdate();  // closes the level as a cancellation
    // Seven is also what adding one node and deleting another would leave, so this count alone
    // proves little. The text at view index 1 and the cleared deletion mark show that the first
    // node is really back.
    EXPECT_EQ(Root()->GetSubItemCount(), 7);
    EXPECT_EQ(Grid()->GetShownRowCount(), 8);
    EXPECT_EQ(ShownTexts().at(1), L"1");
    EXPECT_FALSE(nodes[0]->IsDelete());
    EXPECT_EQ(Grid()->GetFocusCellID(), CQKGridCellID{});
}

TEST_F(GridViewTest, UndoRebuildsDeselectsAndClosesEditors)
{
    CountingEditor editor;
    Grid()->AddCustomInplaceEdit(&editor);
    TQKRect<double> rect(0, 0, 10, 10);
    // A change of the grid's objects that begins outside the grid's own
    // bracket commits an open editor first.
    Grid()->BeginEdit(&editor, nullptr, rect, 0u);
    Undo()->BeginGroup(nullptr);
    EXPECT_EQ(editor.posts, 1);
    EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr);
    Undo()->EndGroup();

    Grid()->DelSubItem(Root(), 4);
    // Neither the focus nor the opened editor adds an undo step, so the Undo below takes back the
    // deletion: six rows with the header, and five again after Redo.
    Grid()->SetFocus(2, 1, true);
    Grid()->BeginEdit(&editor, nullptr, rect, 0u);
    Grid()->codes.clear();
    Undo()->Undo();
    // The records the editor would write may be gone: it closes unposted.
    EXPECT_EQ(editor.posts, 1);
    EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr);
    EXPECT_EQ(Grid()->GetShownRowCount(), 6);
    EXPECT_EQ(Grid()->GetFocusCellID(), CQKGridCellID{});
    EXPECT_TRUE(Grid()->GetRanges().empty());
    EXPECT_EQ(Grid()->Count(kQKGridRowsCached), 1);
    Undo()->Redo();
    EXPECT_EQ(Grid()->GetShownRowCount(), 5);
}

TEST_F(GridViewTest, OnDrawWaitsForFreshCaches)
{
    viewtest::RecordingGraphics graphics;
    host.invalidated.clear();
    // Set by hand to imitate rows that changed since the last rebuild. OnDraw answers with one
    // request to repaint; with the flag clear it must request none, or each draw would bring on
    // the next.
    kernel->GetContext()->GetFlags().rowsStale = 1;
    Grid()->OnDraw(&graphics, TQKRect<double>(0, 0, 50, 50));
    EXPECT_EQ(host.invalidated.size(), 1u);
    kernel->GetContext()->GetFlags().rowsStale = 0;
    host.invalidated.clear();
    Grid()->OnDraw(&graphics, TQKRect<double>(0, 0, 50, 50));
    EXPECT_TRUE(host.invalidated.empty());
}

TEST_F(GridViewTest, FocusRulesAndSelection)
{
    Grid()->SetShowHeader(true);
    Grid()->codes.clear();
    EXPECT_FALSE(Grid()->SetFocus(0, 1, true));  // the header while shown
    EXPECT_TRUE(Grid()->SetFocus(3, 1, true));
    EXPECT_EQ(Grid()->Count(kQKGridFocusSet), 1);
    EXPECT_GE(Grid()->Count(kQKGridSelectionChanged), 1);
    EXPECT_EQ(Grid()->GetFocusCell(), nodes[2]->GetRow()->GetCell(1));

    // A model index whose row is hidden is not shown: no focus goes there.
    CQKGridControlNode* child = Add(nodes[0], L"c");
    Grid()->ShowSubItems(nodes[0], false);
    // False as the last argument passes the row as a model index, which must first be turned into
    // a view index. A child of a collapsed node has none.
    EXPECT_FALSE(Grid()->SetFocus(child->GetRow()->GetIndex(), 0, true, false));

    Grid()->SetFocusColumn(2);
    Grid()->SetHeaderIndex(2, 0);  // 0, 2, 1
    // The focus column is a model index, while a cell ID holds view positions. In the order 0, 2,
    // 1 column 2 stands at position 1, so the request for position 2 ends at 1.
    EXPECT_TRUE(Grid()->SetFocus(2, 2, true));
    EXPECT_EQ(Grid()->GetFocusCellID(), (CQKGridCellID{2, 1}));

    Grid()->SelectAll();
    std::vector<int> rows;
    EXPECT_TRUE(Grid()->GetSelectedRows(rows));
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5}));
    Grid()->DeselectAll();
    EXPECT_FALSE(Grid()->GetSelectedRows(rows));
    EXPECT_EQ(Grid()->SelectRow(4), 0);
    EXPECT_EQ(Grid()->SelectRow(40), -1);
    Grid()->SetRowSelectMode(true);
    // front() needs at least one range, which the selection of row 4 above provides.
    EXPECT_EQ(Grid()->GetRanges().front().cells, 0);
}

TEST_F(GridViewTest, HighlightedFocusRowsRepaintAcrossTheWidth)
{
    ASSERT_TRUE(Grid()->GetGridData().m_bHighlightFocusRow);
    Grid()->SetFocus(3, 0, true);
    host.invalidated.clear();
    Grid()->SetFocus(4, 0, false);
    TQKRect<double> row4;
    ASSERT_TRUE(Grid()->GetRowViewRect(4, row4));
    // More than one rectangle may arrive, for instance for the row that lost the focus, so a
    // single one covering row 4 is enough. It has to reach 400 although the columns end at 180.
    bool const wide = std::any_of(host.invalidated.begin(), host.invalidated.end(), [&](TQKRect<double> const& r) {
        return r.left <= 0.0 && r.right >= 400.0 && r.top <= row4.top && r.bottom >= row4.bottom;
    });
    EXPECT_TRUE(wide);
}

TEST_F(GridViewTest, RecordRoundTripsAndSettersOnlyChangeWhatDiffers)
{
    Grid()->SetDrawLineH(false);
    Grid()->SetDefRowHeight(17.5);
    Grid()->SetFocusColumn(-1);
    auto const stored = SaveKernel(*kernel);
    auto loaded = MakeKernel<CQKTreeGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, stored));
    CQKGridControlCustomProp read;
    // A copy is compared, so that its columns can be replaced without touching the loaded grid.
    read.assign(&loaded->Grid()->GetGridData());
    read.columns = Grid()->GetGridData().columns;  // renumbered by the load
    EXPECT_TRUE(read.equal(&Grid()->GetGridData()));
    EXPECT_EQ(loaded->Grid()->GetGridData().m_dDefRowHeight, 17.5);
    EXPECT_FALSE(loaded->Grid()->GetGridData().m_bDrawLineH);
    EXPECT_EQ(loaded->Grid()->GetGridData().m_nFocusColumn, -1);
    host.invalidated.clear();
    bool const undoBefore = Undo()->CanUndo();
    Grid()->SetDrawLineH(false);
    EXPECT_EQ(Undo()->CanUndo(), undoBefore);
}

TEST_F(GridViewTest, ScrollingKeepsThePositionClosesTheEditorAndRepaintsTheBand)
{
    Grid()->SetShowHeader(true);
    CountingEditor editor;
    Grid()->AddCustomInplaceEdit(&editor);
    TQKRect<double> rect(0, 0, 10, 10);
    Grid()->BeginEdit(&editor, nullptr, rect, 0u);
    host.scroll = TQKPoint<double>(0.0, 30.0);
    host.invalidated.clear();
    // Going from 30 up to 12.5 moves the content by 17.5, so the one rectangle ends at 20 + 1 +
    // 17.5 = 38.5.
    EXPECT_EQ(Grid()->OnAdjustVScroll(EQKScrollingCode{}, 12.5), 12.5);
    EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr);
    EXPECT_EQ(editor.posts, 0);
    ASSERT_EQ(host.invalidated.size(), 1u);
    // The header band, and the stretch the content moves into going up.
    EXPECT_EQ(host.invalidated[0].bottom, 20.0 + 1.0 + (30.0 - 12.5));
}
