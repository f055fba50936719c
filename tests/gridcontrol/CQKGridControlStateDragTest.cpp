// Drags, hovering, cursors and the per-grid memory of the interaction
// states.

#include <gtest/gtest.h>

#include "CQKGridControlStateDragRow.h"
#include "CQKGridControlStateStrategies.h"
#include "GridCanvas.h"
#include "GridInteractionFixture.h"
#include "IQKGridControlStateStrategyFactory.h"

using namespace gridinteraction;

namespace {

using DragStrings = std::vector<std::string>;

bool DragLogHas(DragStrings const& log, std::string const& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Three more columns D (180-210), E (210-240), F (240-270).
class ColumnDragTest : public GridInteractionTest {
protected:
    void SetUp() override
    {
        GridInteractionTest::SetUp();
        Grid()->AppendColumn(30.0, L"D");
        Grid()->AppendColumn(30.0, L"E");
        Grid()->AppendColumn(30.0, L"F");
    }
    // Presses the header cell at x, starts the drag, then drags to x2.
    void DragHeader(double x, double x2)
    {
        // The caller has to release the button with Up. The 6.0 step is longer than the drag
        // radius of five, so a press at 165 starts the drag at 171; a negative x2 leaves out the
        // second move, and the gesture stops right there.
        Move(x, 10.0);
        Down(x, 10.0);
        Drag(x + 6.0, 10.0);
        if (x2 >= 0.0)
            Drag(x2, 10.0);
    }
};

class RowDragTest : public GridInteractionTest {
protected:
    std::vector<std::wstring> Order() const
    {
        std::vector<std::wstring> texts;
        for (int row = 1; row < Grid()->GetShownRowCount(); ++row)
            texts.push_back(Grid()->GetViewRow(row)->GetCell(0)->GetText());
        return texts;
    }
    std::string Node(CQKGridControlNode* node) const { return "node" + std::to_string(node->GetID()); }
};

class HoverTest : public GridInteractionTest {};

}  // namespace

// 235 lies in E (210-240), nearest to its right border. Taking position 2 out leaves 0 1 3 4 5,
// and putting it back behind 4 gives 0 1 3 4 2 5. The moved columns are all 30 wide, so the
// borders stay where they were for the second drag, where 145 is nearest to 150.
TEST_F(ColumnDragTest, AColumnLandsRightOfTheTargetBorder)
{
    DragHeader(165.0, 235.0);  // C (position 2) onto the border of E|F
    ASSERT_EQ(State(), kGridStateDragColumn);
    Up(235.0, 10.0);
    EXPECT_EQ(Grid()->GetViewOrder(), (std::vector<int>{0, 1, 3, 4, 2, 5}));
    EXPECT_EQ(State(), kGridStateNothing);

    DragHeader(255.0, 145.0);  // F (position 5) onto the border of B|C
    Up(145.0, 10.0);
    EXPECT_EQ(Grid()->GetViewOrder(), (std::vector<int>{0, 1, 5, 3, 4, 2}));
}

TEST_F(ColumnDragTest, ItsOwnBordersAndAnImmediateReleaseLeaveItInPlace)
{
    // 152 and 178 are two units inside C (150-180), so the nearest border is one of its own. With
    // -1.0 the release comes at 171, where the drag began, before any target was chosen.
    for (double x : {152.0, 178.0, -1.0}) {
        DragHeader(165.0, x);
        Up(x < 0.0 ? 171.0 : x, 10.0);
        EXPECT_EQ(Grid()->GetViewOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << x;
    }
}

TEST_F(ColumnDragTest, FixedColumnsAndUndraggableGridsDoNotMove)
{
    Grid()->SetFixedColumnCount(1);
    DragHeader(50.0, 235.0);
    EXPECT_EQ(State(), kGridStateNothing);
    Up(235.0, 10.0);
    // C at 165 is not a fixed column and can be dragged in the tests above, so here it is the flag
    // that stops it.
    Grid()->m_bColumnsDraggable = false;
    DragHeader(165.0, 235.0);
    EXPECT_EQ(State(), kGridStateNothing);
    Up(235.0, 10.0);
    EXPECT_EQ(Grid()->GetViewOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(RowDragTest, TheDropLevelFollowsThePointerAgainstTheIndentation)
{
    CQKGridControlNode* child = Add(nodes[1], L"2a");
    Grid()->TakeLog();
    ASSERT_EQ(Order(), (std::vector<std::wstring>{L"1", L"2", L"2a", L"3", L"4", L"5"}));
    // Code 17 asks the owner what a starting drag is to be: 3 gives a row drag, 2 a drag run by
    // the owner. The click before the press makes row 6 the selection, and so the one row that is
    // dragged.
    Grid()->answers[17] = 3;  // rows
    Click(120.0, 130.0);      // row 6 ("5")
    Down(120.0, 130.0);
    Drag(120.0, 137.0);
    ASSERT_EQ(State(), kGridStateDragRow);
    // The border below "2a" (level 2), above "3" (level 1).
    struct Case {
        double x;
        CQKGridControlNode* node;
        int index;
    };
    // y 78 is nearest to the border at 80, and x picks the parent. At 5 the row goes into the root
    // at index 2, behind "1" and "2"; at 20 into "2" at index 1, behind "2a"; at 35 into "2a" as
    // its first child. Going on to 60 changes nothing: one level below the row above is the
    // deepest place.
    for (Case const c : {Case{5.0, Grid()->GetRoot(), 2}, Case{20.0, nodes[1], 1}, Case{35.0, child, 0},
                         Case{60.0, child, 0}}) {
        Grid()->TakeLog();
        Drag(c.x, 78.0);
        EXPECT_EQ(Grid()->TakeLog(), (DragStrings{"21 " + Node(c.node) + " at " + std::to_string(c.index) + " rows 1"}))
            << c.x;
    }
    Drag(5.0, 78.0);
    Up(5.0, 78.0);
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"1", L"2", L"2a", L"5", L"3", L"4"}));
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(RowDragTest, ANodeIsNeverDroppedIntoItself)
{
    Add(nodes[1], L"2a");
    Grid()->answers[17] = 3;
    Click(120.0, 50.0);  // "2"
    Down(120.0, 50.0);
    Drag(120.0, 57.0);
    Grid()->TakeLog();
    Drag(60.0, 78.0);  // below "2a": inside the dragged subtree
    Drag(60.0, 58.0);  // below "2" as its own child
    DragStrings const log = Grid()->TakeLog();
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](std::string const& m) { return m.rfind("21", 0) == 0; }));
    // The target has to be read before the release, which ends the drag state, and the cast relies
    // on the row drag having started above. With a null target the release moves nothing.
    auto* drag = static_cast<CQKGridControlStateDragRow*>(Grid()->GetState());
    EXPECT_EQ(drag->GetTargetNode(), nullptr);
    Up(60.0, 58.0);
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"1", L"2", L"2a", L"3", L"4", L"5"}));
}

TEST_F(RowDragTest, RowsDroppedDownwardInTheirParentKeepTheirOrder)
{
    Grid()->answers[17] = 3;
    Grid()->SelectRow(1);
    Grid()->SelectRow(2);
    Down(120.0, 30.0);
    Drag(120.0, 37.0);
    ASSERT_EQ(State(), kGridStateDragRow);
    Drag(5.0, 98.0);  // before "5"
    Grid()->TakeLog();
    // Index 4 counts the root's children with the dragged rows still in place: 1, 2, 3 and 4 stand
    // before it. Once 1 and 2 are taken out, only 3 and 4 are left in front, so the pair lands at
    // index 2, with 1 still ahead of 2.
    Up(5.0, 98.0);
    EXPECT_TRUE(DragLogHas(Grid()->TakeLog(), "22 " + Node(Grid()->GetRoot()) + " at 4 rows 2"));
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"3", L"4", L"1", L"2", L"5"}));
}

TEST_F(RowDragTest, TheOwnerMayRefuseOrMoveTheRowsItself)
{
    Grid()->answers[17] = 3;
    Grid()->answers[21] = 0;
    Click(120.0, 30.0);
    Down(120.0, 30.0);
    Drag(120.0, 37.0);
    Drag(5.0, 98.0);
    Up(5.0, 98.0);
    EXPECT_FALSE(DragLogHas(Grid()->TakeLog(), "22 " + Node(Grid()->GetRoot()) + " at 4 rows 1"));
    // With no answer set for code 21 the target is accepted again. Answering 1 to code 22 tells
    // the grid that the owner has dealt with the rows, so it must not move them itself.
    Grid()->answers.erase(21);
    Grid()->answers[22] = 1;
    Down(120.0, 30.0);
    Drag(120.0, 37.0);
    Drag(5.0, 98.0);
    Up(5.0, 98.0);
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5"}));
}

TEST_F(RowDragTest, AnOwnerDragRelaysMovesAndEndsOnTheRelease)
{
    Grid()->answers[17] = 2;
    Move(120.0, 50.0);
    Down(120.0, 50.0);
    Drag(120.0, 57.0);
    ASSERT_EQ(State(), kGridStateDragUser);
    // Emptied so that entry 0 belongs to the move and entry 1 to the release. Both carry the cell
    // and point of the press, (2,1) at 120,50, although the pointer is at 130,70 by then.
    Grid()->TakeLog();
    Drag(130.0, 70.0);
    Up(130.0, 70.0);
    DragStrings const log = Grid()->TakeLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "18 (2,1) @120,50");
    EXPECT_EQ(log[1], "20 (2,1) @120,50");
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(HoverTest, AClickOnTheTextOfASelectedCellEditsThere)
{
    MakeEditable();
    Click(120.0, 50.0);
    EXPECT_EQ(State(), kGridStateOverText);  // the release lands on the text
    EXPECT_EQ(host.cursor, 6u);
    // A second selection makes the change visible: the click on the text must cut it down to B2
    // alone. The caret point 18,9 is 120,50 measured from 102,41, which is 2 right of and 1 below
    // the corner of B2 at 100,40.
    Grid()->SelectRow(4);
    Click(120.0, 50.0);
    ASSERT_EQ(Grid()->GetActiveInplaceEdit(), &editor);
    EXPECT_EQ(editor.log, (DragStrings{"caret 18,9"}));
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(2, 1, 2, 1)}));
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(HoverTest, DraggingOrModifiersOnTheTextArePressesOfIdle)
{
    MakeEditable();
    Click(120.0, 50.0);
    ASSERT_EQ(State(), kGridStateOverText);
    Down(120.0, 50.0);
    // One unit is far below the drag radius of five, yet it already turns the press on the text
    // into an ordinary one, whose release must not open the editor.
    Drag(121.0, 50.0);
    EXPECT_EQ(State(), kGridStateMouseDown);
    Up(121.0, 50.0);
    Move(120.0, 50.0);
    ASSERT_EQ(State(), kGridStateOverText);
    Down(120.0, 50.0, CQKGridControlState::kShift);
    EXPECT_EQ(State(), kGridStateMouseDown);
    Up(120.0, 50.0, CQKGridControlState::kShift);
    EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr);
    Move(120.0, 50.0);
    ASSERT_EQ(State(), kGridStateOverText);
    Grid()->OnMouseDblClick(TQKPoint<double>(120.0, 50.0), 0, 2);
    ASSERT_EQ(Grid()->GetActiveInplaceEdit(), &editor);
    EXPECT_EQ(editor.log.back(), "char 0");
}

TEST_F(HoverTest, AnIconClickReportsTheSelectionBeforeCode27)
{
    static int image = 0;  // never drawn here
    nodes[2]->GetRow()->GetCell(2)->SetIndicator(1, reinterpret_cast<GYBMContext*>(&image));
    Move(165.0, 70.0);
    ASSERT_EQ(State(), kGridStateOverIcon);
    EXPECT_EQ(host.cursor, 0x6C696E6Bu);
    Grid()->TakeLog();
    Click(165.0, 70.0);
    DragStrings const log = Grid()->TakeLog();
    auto const five = std::find(log.begin(), log.end(), "5");
    auto const click = std::find(log.begin(), log.end(), "27 (3,2) f0 @165,70");
    ASSERT_NE(click, log.end()) << ::testing::PrintToString(log);
    // A missing "5" fails here too: its iterator would be the end of the log, which does not come
    // before the click.
    EXPECT_LT(five, click);
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(3, 2, 3, 2)}));
    // The neighbouring cell is idle again.
    Move(120.0, 70.0);
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(HoverTest, TheFrameworkCursorsWhileHoveringAndDragging)
{
    Grid()->SetResizeFromHeaders(false);
    Move(120.0, 58.0);
    EXPECT_EQ(host.cursor, 3u);
    Down(120.0, 58.0);
    EXPECT_EQ(host.cursor, 3u);
    Up(120.0, 58.0);  // still on the border
    EXPECT_EQ(host.cursor, 3u);
    Move(120.0, 50.0);
    EXPECT_EQ(host.cursor, 1u);
    Grid()->BeginUpdate();
    Grid()->GetColumnHeader(1)->SetAllowResize(true);
    Grid()->EndUpdate();
    Move(148.0, 10.0);
    EXPECT_EQ(host.cursor, 2u);
    Down(148.0, 10.0);
    EXPECT_EQ(host.cursor, 2u);
    Up(148.0, 10.0);
}

TEST_F(HoverTest, MovesReportTheCellOrNoCellWithTheGrid)
{
    Move(120.0, 50.0);
    Move(300.0, 200.0);
    EXPECT_EQ(Grid()->TakeLog(), (DragStrings{"28 (2,1)", "29 grid"}));
}

TEST_F(HoverTest, ARightPressKeepsASelectedCellAndSelectsAnother)
{
    Grid()->SelectRow(2);
    Grid()->SelectRow(3);
    Grid()->OnMouseRBDown(TQKPoint<double>(120.0, 50.0), 0, 1);
    EXPECT_TRUE(Grid()->IsSelectRow(3));
    Grid()->OnMouseRBUp(TQKPoint<double>(120.0, 50.0), 0, 1);
    EXPECT_TRUE(DragLogHas(Grid()->TakeLog(), "26 (2,1) f0 @120,50"));
    Grid()->OnMouseRBDown(TQKPoint<double>(120.0, 90.0), 0, 1);
    EXPECT_TRUE(Grid()->IsSelect(4, 1));
    EXPECT_FALSE(Grid()->IsSelectRow(2));
    EXPECT_FALSE(Grid()->IsSelectRow(3));
    EXPECT_EQ(Focus(), (CQKGridCellID{4, 1}));
}

TEST_F(HoverTest, TwoGridsKeepTheirGesturesApart)
{
    viewtest::StandInHost otherHost;
    CQKView otherParent{&otherHost};
    auto other = MakeKernel<LoggingGridKernel>();
    LoggingGrid* second = other->Grid();
    otherParent.AddListener(second);
    second->InitDefValues();
    second->AppendColumn(100.0, L"A");
    second->AddSubItem(second->GetRoot(), -1);
    second->AddSubItem(second->GetRoot(), -1);

    Move(120.0, 50.0);
    Down(120.0, 50.0);  // B2 in the first grid
    // A whole click runs in the second grid while the button is down in the first. If the press
    // were remembered in one shared place, the release below would no longer report a click on
    // (2,1).
    second->OnMouseMove(TQKPoint<double>(50.0, 30.0), 0, 0);
    second->OnMouseLBDown(TQKPoint<double>(50.0, 30.0), 0, 1);
    second->OnMouseLBUp(TQKPoint<double>(50.0, 30.0), 0, 1);
    Grid()->TakeLog();
    Up(120.0, 50.0);
    EXPECT_TRUE(DragLogHas(Grid()->TakeLog(), "27 (2,1) f0 @120,50"));

    // The Shift anchor belongs to the grid too.
    Grid()->SetFocus(1, 1, true);
    Grid()->OnMoveDown(CQKGridControlCustom::kModShift);
    second->SetFocus(1, 0, true);
    second->OnMoveDown(CQKGridControlCustom::kModShift);
    EXPECT_EQ(Grid()->GetKeyAnchor(), (CQKGridCellID{1, 1}));
    EXPECT_EQ(second->GetKeyAnchor(), (CQKGridCellID{1, 0}));
    EXPECT_EQ(second->GetRanges().front(), CellRange(1, 0, 2, 0));
    otherParent.RemoveListener(second);
}

TEST_F(HoverTest, RowsRemovedBetweenEventsAreNotReached)
{
    MakeEditable();
    Click(120.0, 110.0);  // B5, then over its text
    ASSERT_EQ(State(), kGridStateOverText);
    // Index 4 counts from zero, so this removes row 5, whose cell the pointer was just over. The
    // next move has to find that the cell is gone instead of using it, and the press there selects
    // nothing.
    Grid()->DelSubItem(Grid()->GetRoot(), 4);
    Move(121.0, 110.0);
    EXPECT_EQ(State(), kGridStateNothing);
    Down(121.0, 110.0);
    Up(121.0, 110.0);
    EXPECT_TRUE(Ranges().empty());
}

TEST(GridStateStrategyTest, AStrategyKnowsWhetherItWasGivenItsOwnState)
{
    // The cursor can be asked for even when no state was given, so it must not be read from the
    // state.
    CQKGridControlStateStrategyRowDivide none(nullptr);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetCursor(), 3u);
    EXPECT_EQ(CQKGridControlStateStrategyOverIcon(nullptr).GetCursor(), 0x6C696E6Bu);
}

namespace gridbandtest {

class GridBandTest : public GridInteractionTest {
protected:
    void Paint(gridcanvas::Canvas& canvas) { Grid()->OnDraw(canvas.device.get(), TQKRect<double>(0, 0, 400, 300)); }
};

// While a row or column is resized or dragged, the pointer's line and the
// row or column it moves show as bands over the grid; the release takes
// them away.
TEST_F(GridBandTest, ResizedAndDraggedRowsAndColumnsShowTheirBands)
{
    struct Case {
        char const* gesture;
        std::function<void()> start;
        EGridControlState state;
        std::vector<std::pair<int, int>> banded;
        std::vector<std::pair<int, int>> clear;
        TQKPoint<double> release;
    };
    // The steps look up Grid() when they run, not when the table is built, so they work on the
    // grid the loop has just set up. Each one ends with the button down, and the release is kept
    // apart so that a painting can come in between.
    std::vector<Case> const cases{
        {"row sizing",
         [&] {
             Grid()->SetResizeFromHeaders(false);
             Move(120.0, 61.0);  // the border between rows 2 and 3
             Down(120.0, 61.0);
             Drag(120.0, 90.0);
         },
         kGridStateRowSizing,
         {{120, 50}, {300, 50}, {120, 91}},  // row 2 across the frame, the line at 90
         {{120, 70}, {120, 110}},
         {120.0, 90.0}},
        {"column sizing",
         [&] {
             Grid()->BeginUpdate();
             Grid()->GetColumnHeader(1)->SetAllowResize(true);
             Grid()->EndUpdate();
             Move(149.0, 10.0);
             Down(149.0, 10.0);
             Drag(170.0, 10.0);
         },
         kGridStateColSizing,
         {{125, 70}, {125, 250}, {171, 70}},  // column B down the frame, the line at 170
         {{160, 70}, {50, 70}},
         {149.0, 10.0}},
        {"row drag",
         [&] {
             Grid()->answers[17] = 3;
             Click(120.0, 110.0);  // row 5
             Down(120.0, 110.0);
             Drag(120.0, 117.0);
             Drag(5.0, 58.0);  // the border below row 2
         },
         kGridStateDragRow,
         {{120, 110}, {300, 110}, {150, 60}},
         {{150, 70}, {150, 45}},
         {120.0, 110.0}},
        {"column drag",
         [&] {
             Move(165.0, 10.0);
             Down(165.0, 10.0);
             Drag(171.0, 10.0);
             Drag(102.0, 10.0);  // the border of A|B
         },
         kGridStateDragColumn,
         {{165, 70}, {165, 250}, {100, 70}},
         {{125, 70}, {50, 70}},
         {165.0, 10.0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.gesture);
        // Each gesture on a fresh grid: a resize or drag changes the geometry.
        TearDown();
        // The old node pointers belong to the grid just torn down, so the list is emptied before
        // SetUp runs. Each pass leaves the fixture set up, which keeps the framework's own closing
        // TearDown paired.
        nodes.clear();
        SetUp();
        c.start();
        ASSERT_EQ(State(), c.state);
        gridcanvas::Canvas during(400, 300);
        Paint(during);
        for (auto [x, y] : c.banded)
            EXPECT_TRUE(during.IsBand(x, y)) << x << "," << y;
        for (auto [x, y] : c.clear)
            EXPECT_FALSE(during.IsBand(x, y)) << x << "," << y;
        Up(c.release.x, c.release.y);
        // It is enough that the gesture's state is gone: a release on a border may go straight
        // into hovering over it.
        ASSERT_NE(State(), c.state);
        gridcanvas::Canvas after(400, 300);
        Paint(after);
        for (auto [x, y] : c.banded)
            EXPECT_FALSE(after.IsBand(x, y)) << x << "," << y;
    }
}

}  // namespace gridbandtest
