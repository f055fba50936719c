#include "CQKGridControlStateManager.h"

#include <gtest/gtest.h>

#include "CQKGridControlStateStrategies.h"
#include "GridInteractionFixture.h"
#include "CQKRowsComparator.h"
#include "IQKGridControlStateStrategyFactory.h"

using namespace gridinteraction;

namespace {

using Strings = std::vector<std::string>;

class StateMachineTest : public GridInteractionTest {};

}  // namespace

TEST_F(StateMachineTest, TheFirstEventMakesIdleWithoutACursorAndSetStateRefreshesIt)
{
    EXPECT_EQ(State(), kGridStateNothing);
    EXPECT_TRUE(host.cursors.empty());
    EXPECT_TRUE(Grid()->SetState(kGridStateNothing));
    // No factory registered: the framework's arrow.
    EXPECT_EQ(host.cursors, (std::vector<QKULong>{1}));
    EXPECT_EQ(Grid()->GetState(static_cast<EGridControlState>(12)), nullptr);
    EXPECT_FALSE(Grid()->SetState(static_cast<EGridControlState>(12)));
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(StateMachineTest, HitTestsOfTheBordersAndBelowTheLastRow)
{
    struct Case {
        double x, y;
        int param;
        int side;
        CQKGridCellID cell1, cell2;
    };
    // Cell B2 spans x 100-150, y 40-60.
    for (Case const c : {
             Case{103.0, 50.0, 0, 2, {2, 0}, {2, 1}},
             Case{103.01, 50.0, 0, 1, {2, 1}, {}},
             Case{147.0, 50.0, 0, 2, {2, 1}, {2, 2}},
             Case{120.0, 43.0, 0, 3, {1, 1}, {2, 1}},
             Case{120.0, 57.0, 0, 3, {2, 1}, {3, 1}},
             Case{102.0, 42.0, 0, 1, {2, 1}, {}},  // equal corner distances: inside
             Case{102.0, 59.0, 2, 2, {2, 0}, {2, 1}},
             Case{102.0, 59.0, 3, 3, {2, 1}, {3, 1}},
             Case{120.0, 122.0, 0, 3, {5, 1}, {}},  // 2.0 below the last row
             Case{120.0, 124.0, 0, 0, {}, {}},
             Case{120.0, 124.0, 3, 3, {5, 1}, {}},
             Case{182.0, 50.0, 0, 2, {2, 2}, {}},  // right of the last column
             Case{190.0, 50.0, 0, 0, {}, {}},
         }) {
        CQKGridControlState* idle = Grid()->GetState(kGridStateNothing);
        EXPECT_EQ(idle->GetCellsByPos(TQKPoint<double>(c.x, c.y), c.param), c.side) << c.x << "," << c.y;
        EXPECT_EQ(Grid()->GetStateMemory().cell1, c.cell1) << c.x << "," << c.y;
        EXPECT_EQ(Grid()->GetStateMemory().cell2, c.cell2) << c.x << "," << c.y;
    }
}

TEST_F(StateMachineTest, NothingIsHitWhileACellIsEdited)
{
    MakeEditable();
    Grid()->SetFocus(2, 1, true);
    Grid()->DoEditCell(2, 1, 0, TQKPoint<double>(-1.0, -1.0), true);
    ASSERT_NE(Grid()->GetActiveInplaceEdit(), nullptr);
    CQKGridControlState* idle = Grid()->GetState(kGridStateNothing);
    EXPECT_EQ(idle->GetCellsByPos(TQKPoint<double>(103.0, 50.0), 0), 0);
    EXPECT_EQ(idle->GetCellsByPos(TQKPoint<double>(120.0, 50.0), 0), 0);
    EXPECT_EQ(Grid()->GetStateMemory().cell1, CQKGridCellID{});
}

TEST_F(StateMachineTest, PlainControlAndShiftPresses)
{
    Down(120.0, 50.0);  // B2: one selection change, at the end of the press
    EXPECT_EQ(Grid()->TakeLog(), (Strings{"4", "5"}));
    // The click settles the selection with the hold released, reports the
    // click and hovers at the release point.
    Up(120.0, 50.0);
    EXPECT_EQ(Grid()->TakeLog(), (Strings{"5", "5", "4", "27 (2,1) f0 @120,50", "28 (2,1)"}));
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(2, 1, 2, 1)}));
    EXPECT_EQ(Focus(), (CQKGridCellID{2, 1}));

    // Shift-press on C4 extends from the focus to the press cell.
    Click(160.0, 90.0, CQKGridControlState::kShift);
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(2, 1, 4, 2), CellRange(4, 2, 4, 2)}));
    EXPECT_EQ(Focus(), (CQKGridCellID{4, 2}));

    // Control-press on an unselected row adds the cell.
    Grid()->DeselectAll();
    Click(120.0, 30.0);
    Click(120.0, 70.0, CQKGridControlState::kControl);
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(1, 1, 1, 1), CellRange(3, 1, 3, 1)}));
    // Control-press on a selected row takes the row out and clears the focus.
    Down(120.0, 30.0, CQKGridControlState::kControl);
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(3, 0, 3, 0)}));
    EXPECT_EQ(Focus(), CQKGridCellID{});
    Up(120.0, 30.0, CQKGridControlState::kControl);
    EXPECT_TRUE(Grid()->IsRowSelectMode());  // the row was not selected at the release
}

TEST_F(StateMachineTest, APressOnARowAlreadySelectedKeepsTheOthersUntilADrag)
{
    Grid()->SelectRow(2);
    Grid()->SelectRow(3);
    Down(120.0, 50.0);
    EXPECT_TRUE(Grid()->IsSelectRow(3));
    EXPECT_EQ(Focus(), (CQKGridCellID{2, 1}));
    Drag(120.0, 56.0);  // 6.0 away: a cell selection drag shrinks to the focus
    EXPECT_EQ(State(), kGridStateSelectCell);
    EXPECT_FALSE(Grid()->IsSelectRow(3));
    Up(120.0, 56.0);
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(StateMachineTest, ACheckBoxColumnTogglesAndTheOwnerOverrides)
{
    Grid()->BeginUpdate();
    Grid()->GetColumnHeader(2)->SetCheckBoxMode(true);
    Grid()->EndUpdate();
    CQKGridControlCell* cell = nodes[1]->GetRow()->GetCell(2);
    Click(165.0, 50.0);
    EXPECT_TRUE(cell->IsCheck());
    Strings log = Grid()->TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "11 (2,2) =1");
    Grid()->answers[11] = 1;  // the owner keeps it checked
    Click(165.0, 50.0);
    EXPECT_TRUE(cell->IsCheck());
    EXPECT_EQ(Grid()->TakeLog().front(), "11 (2,2) =1");
}

TEST_F(StateMachineTest, TheExpandButtonConsumesThePressUnlessCode9GoesOn)
{
    Add(nodes[1], L"child");
    Grid()->TakeLog();
    ASSERT_TRUE(nodes[1]->IsSubItemsShown());
    Down(8.0, 50.0);  // the button of row 2
    EXPECT_FALSE(nodes[1]->IsSubItemsShown());
    EXPECT_EQ(State(), kGridStateNothing);
    Strings log = Grid()->TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "9 (2,0) f0 @8,50"), log.end()) << ::testing::PrintToString(log);
    Up(8.0, 50.0);
    Grid()->answers[9] = 1;
    Down(8.0, 50.0);
    EXPECT_TRUE(nodes[1]->IsSubItemsShown());
    EXPECT_EQ(State(), kGridStateMouseDown);
    Up(8.0, 50.0);
}

TEST_F(StateMachineTest, DoubleClickEditsUnlessCode10IsAnswered)
{
    MakeEditable();
    Grid()->answers[10] = 1;
    Grid()->OnMouseDblClick(TQKPoint<double>(120.0, 50.0), 0, 2);
    EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr);
    Strings log = Grid()->TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "10 (2,1) f0 @120,50"), log.end()) << ::testing::PrintToString(log);
    Grid()->answers.erase(10);
    Grid()->OnMouseDblClick(TQKPoint<double>(120.0, 50.0), 0, 2);
    EXPECT_EQ(Grid()->GetActiveInplaceEdit(), &editor);
    // All bits set is no character: the editor opens typing nothing.
    EXPECT_EQ(editor.log.back(), "char 0");
    EXPECT_EQ(Grid()->GetEditCell(), (CQKGridCellID{2, 1}));
}

TEST_F(StateMachineTest, TheDragThresholdIsARadiusOfFive)
{
    Down(120.0, 50.0);
    Drag(124.9, 50.0);
    EXPECT_EQ(State(), kGridStateMouseDown);
    Strings const early = Grid()->TakeLog();
    EXPECT_EQ(std::count_if(early.begin(), early.end(), [](std::string const& m) { return m.rfind("17", 0) == 0; }), 0);
    Drag(125.0, 50.0);
    EXPECT_EQ(State(), kGridStateSelectCell);
    Strings log = Grid()->TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "17 (2,1) @125,50"), log.end()) << ::testing::PrintToString(log);
    Up(125.0, 50.0);
}

TEST_F(StateMachineTest, DraggingABlockAndBack)
{
    Down(120.0, 50.0);  // B2
    Drag(130.0, 50.0);  // the first move past the threshold only starts the drag
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(2, 1, 2, 1)}));
    Drag(165.0, 90.0);  // C4
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(2, 1, 4, 2), CellRange(4, 2, 4, 2)}));
    EXPECT_EQ(Focus(), (CQKGridCellID{4, 2}));
    Drag(50.0, 30.0);  // A1
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(1, 0, 2, 1), CellRange(1, 0, 1, 0)}));
    EXPECT_EQ(Focus(), (CQKGridCellID{1, 0}));
    Up(50.0, 30.0);
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(StateMachineTest, AHeaderClickSortsOrClearsTheSort)
{
    Click(120.0, 10.0);
    EXPECT_EQ(Grid()->GetSortColumn(), 1);
    class Refusing : public CQKRowsComparator {
    public:
        bool IsCanSortForColumn(int) override { return false; }
    } refusing;
    Grid()->m_pRowsComparator = &refusing;
    Click(160.0, 10.0);
    EXPECT_EQ(Grid()->GetSortColumn(), -1);
    Grid()->m_pRowsComparator = nullptr;
}

TEST_F(StateMachineTest, RowBordersResizeTheRowAboveClampedAtSeven)
{
    // Borders are picked up only over the fixed rows and columns unless the
    // owner turns that off.
    Move(120.0, 61.0);  // 1.0 below the top of row 3
    EXPECT_EQ(State(), kGridStateNothing);
    Grid()->SetResizeFromHeaders(false);
    Move(120.0, 61.0);
    ASSERT_EQ(State(), kGridStateRowDivide);
    Down(120.0, 61.0);
    ASSERT_EQ(State(), kGridStateRowSizing);
    Drag(120.0, 30.0);  // above row 2's top + 7
    auto* sizing = static_cast<CQKGridControlStateRowSizing*>(Grid()->GetState());
    EXPECT_EQ(sizing->GetCurPos(), 47.0);
    Grid()->TakeLog();
    Up(120.0, 30.0);
    EXPECT_EQ(nodes[1]->GetRow()->GetData().height, 7.0);
    Strings log = Grid()->TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "12 2"), log.end()) << ::testing::PrintToString(log);
    EXPECT_EQ(State(), kGridStateNothing);
}

TEST_F(StateMachineTest, ReleasingAtThePresentSizeSendsNothing)
{
    Grid()->SetResizeFromHeaders(false);
    Move(120.0, 58.0);  // the bottom border of row 2
    ASSERT_EQ(State(), kGridStateRowDivide);
    Down(120.0, 58.0);
    Drag(120.0, 60.0);
    Grid()->TakeLog();
    Up(120.0, 60.0);
    Strings log = Grid()->TakeLog();
    EXPECT_EQ(std::find(log.begin(), log.end(), "12 2"), log.end());
    EXPECT_EQ(nodes[1]->GetRow()->GetData().height, 20.0);
}

TEST_F(StateMachineTest, ColumnBordersInTheHeaderResizeTheColumn)
{
    Move(149.0, 10.0);
    EXPECT_EQ(State(), kGridStateNothing);  // B does not allow resizing yet
    Grid()->BeginUpdate();
    Grid()->GetColumnHeader(1)->SetAllowResize(true);
    Grid()->EndUpdate();
    Move(120.0, 50.0);
    Move(149.0, 10.0);  // the right border of B in the header row
    ASSERT_EQ(State(), kGridStateColDivide);
    Down(149.0, 10.0);
    ASSERT_EQ(State(), kGridStateColSizing);
    Drag(105.0, 10.0);  // left of B's left + 10
    EXPECT_EQ(static_cast<CQKGridControlStateColSizing*>(Grid()->GetState())->GetCurPos(), 110.0);
    Grid()->TakeLog();
    Up(105.0, 10.0);
    EXPECT_EQ(Grid()->GetColumnHeader(1)->GetColumnWidth(), 10.0);
    Strings log = Grid()->TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "13 1"), log.end()) << ::testing::PrintToString(log);
    // The right button does nothing on a border.
    Move(109.0, 10.0);
    ASSERT_EQ(State(), kGridStateColDivide);
    EXPECT_EQ(Grid()->OnMouseRBDown(TQKPoint<double>(109.0, 10.0), 0, 1), 0);
}
