// Keys and in-place editing of the grid view.

#include <gtest/gtest.h>

#include "GridInteractionFixture.h"

using namespace gridinteraction;

namespace {

using KeyStrings = std::vector<std::string>;

class GridKeysTest : public GridInteractionTest {};

// Notes each command number in the order received, so a test sees both whether the hub was asked
// and for what.
class CountingHub : public CQKGridExtendedDataHub {
public:
    void DoExtendedCommand(int command) override { commands.push_back(command); }
    std::vector<int> commands;
};

}  // namespace

TEST_F(GridKeysTest, ArrowsWithoutAFocusStartAtTheirEdge)
{
    struct Case {
        void (CQKGridControlCustom::*key)(unsigned);
        CQKGridCellID focus;
    };
    for (Case const c : {Case{&CQKGridControlCustom::OnMoveDown, {1, 0}}, Case{&CQKGridControlCustom::OnMoveRight, {1, 0}},
                         Case{&CQKGridControlCustom::OnMoveLeft, {1, 2}},
                         Case{&CQKGridControlCustom::OnMoveUp, {5, 0}}}) {
        // Drops the focus left by the case before, or the key would move on from there. Down and
        // Right then enter at the first cell, Left at the last column of the first row, and Up at
        // the last row.
        Grid()->DeselectAll();
        (Grid()->*c.key)(0);
        EXPECT_EQ(Focus(), c.focus);
        EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(c.focus.row, c.focus.column, c.focus.row,
                                                                      c.focus.column)}));
    }
}

TEST_F(GridKeysTest, ShiftDownTwiceThenDown)
{
    Grid()->SetFocus(2, 2, true);
    // The cell that has the focus when Shift is first used, (2,2), becomes the anchor, and the
    // range grows from it: rows 2 to 3, then 2 to 4. The focused cell adds a range of its own. A
    // plain Down drops the anchor and both ranges and selects (5,2) alone.
    Grid()->OnMoveDown(CQKGridControlCustom::kModShift);
    Grid()->OnMoveDown(CQKGridControlCustom::kModShift);
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(2, 2, 4, 2), CellRange(4, 2, 4, 2)}));
    EXPECT_EQ(Focus(), (CQKGridCellID{4, 2}));
    EXPECT_EQ(Grid()->GetKeyAnchor(), (CQKGridCellID{2, 2}));
    Grid()->OnMoveDown(0);
    EXPECT_EQ(Ranges(), (std::vector<CQKGridCellRange>{CellRange(5, 2, 5, 2)}));
    EXPECT_EQ(Grid()->GetKeyAnchor(), CQKGridCellID{});
}

TEST_F(GridKeysTest, UpOntoTheHeaderClearsEverything)
{
    Grid()->SetFocus(1, 1, true);
    // The header cannot take the focus. The move does not stop at row 1 but takes away the focus
    // and the selection.
    Grid()->OnMoveUp(0);
    EXPECT_EQ(Focus(), CQKGridCellID{});
    EXPECT_TRUE(Ranges().empty());
}

TEST_F(GridKeysTest, ReturnMovesDownOrAsksTheHub)
{
    Grid()->SetFocus(4, 1, true);
    Grid()->OnKeyDown(CQKGridControlCustom::kKeyReturn, 0);
    EXPECT_EQ(Focus(), (CQKGridCellID{5, 1}));
    Grid()->OnKeyDown(CQKGridControlCustom::kKeyReturn, 0);  // the last row, no hub: nothing
    EXPECT_EQ(Focus(), (CQKGridCellID{5, 1}));
    CountingHub hub;
    Grid()->m_pDataHub = &hub;
    // Neither Return with Control nor another key reaches the hub. A plain Return does when there
    // is no row to move to: once on the last row and once without a focus, hence two commands,
    // both 0.
    Grid()->OnKeyDown(CQKGridControlCustom::kKeyReturn, CQKGridControlCustom::kModControl);
    Grid()->OnKeyDown(48, 0);
    EXPECT_TRUE(hub.commands.empty());
    Grid()->OnKeyDown(CQKGridControlCustom::kKeyReturn, 0);
    Grid()->DeselectAll();
    Grid()->OnKeyDown(CQKGridControlCustom::kKeyReturn, 0);
    EXPECT_EQ(hub.commands, (std::vector<int>{0, 0}));
    // The hub ends with this test while the grid lives on in the fixture, so the pointer must not
    // outlast it.
    Grid()->m_pDataHub = nullptr;
}

TEST_F(GridKeysTest, TypingOpensTheEditorWithTheCharacter)
{
    MakeEditable();
    struct Case {
        QKLong character;
        unsigned modifiers;
        char const* opened;  // null: no editor
    };
    // A typing character is handed over as its code, so 0x416 arrives as 1046. Space and Return
    // open the editor as well but pass 0, which keeps them from being taken as typed text. A plus
    // sign or a letter with Control opens nothing.
    for (Case const c : {Case{'a', 0, "char 97"}, Case{'+', 0, nullptr}, Case{' ', 0, "char 0"},
                         Case{'\r', 0, "char 0"}, Case{'a', CQKGridControlCustom::kModControl, nullptr},
                         Case{0xE9, 0, "char 233"}, Case{0x416, 0, "char 1046"}}) {
        // An editor still open from the case before would block the next one, since a second open
        // does nothing.
        Grid()->CancelEdit();
        editor.log.clear();
        Grid()->SetFocus(2, 1, true);
        Grid()->OnChar(c.character, c.modifiers);
        if (c.opened == nullptr) {
            EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr) << c.character;
            continue;
        }
        ASSERT_EQ(Grid()->GetActiveInplaceEdit(), &editor) << c.character;
        EXPECT_EQ(editor.log, (KeyStrings{c.opened}));
        EXPECT_EQ(editor.font, Grid()->GetFont());
    }
}

TEST_F(GridKeysTest, LatinLettersEditUnderAnyLocale)
{
    for (QKLong c : {0xE9, 0xC0, 0xFF, 0xDF, 0xB5})
        EXPECT_TRUE(CQKGridControlCustom::IsTypingCharacter(c)) << c;
    // 0xD7 and 0xF7 are the multiplication and division signs. They lie among the Latin-1 letters
    // from 0xC0 to 0xFF, so a simple range check would let them in. Space and Return are refused
    // here although OnChar opens the editor for them.
    for (QKLong c : {0x2B, 0x20, 0xD7, 0xF7, 0xA0, 0x0D, -1})
        EXPECT_FALSE(CQKGridControlCustom::IsTypingCharacter(c)) << c;
}

TEST_F(GridKeysTest, ReadOnlyHeaderAndUneditableCellsRefuseQuietly)
{
    MakeEditable();
    Grid()->BeginUpdate();
    nodes[2]->GetRow()->GetCell(1)->SetParam(CQKGridControlCell::kReadOnly, true);
    nodes[3]->GetRow()->SetItemData(nullptr);
    Grid()->EndUpdate();
    // Empties the log of what the setup sent, so that the last check shows that the refusals send
    // nothing.
    Grid()->TakeLog();
    // Each cell is refused for a different reason: it is read-only, its row has no item data, it
    // is in the header row, or its column takes no editor.
    for (CQKGridCellID cell : {CQKGridCellID{3, 1}, CQKGridCellID{4, 1}, CQKGridCellID{0, 1}, CQKGridCellID{2, 0}}) {
        Grid()->DoEditCell(static_cast<int>(cell.row), static_cast<int>(cell.column), 'x', TQKPoint<double>(-1, -1), true);
        EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr);
        EXPECT_EQ(Grid()->GetEditCell(), CQKGridCellID{});
    }
    EXPECT_TRUE(Grid()->TakeLog().empty());
}

TEST_F(GridKeysTest, AClickPointIsGivenRelativeToTheEditorBox)
{
    MakeEditable();
    // B2's box: (100, 40) moved by the adjustment to (102, 41).
    Grid()->DoEditCell(2, 1, 0, TQKPoint<double>(107.0, 51.0), true);
    ASSERT_EQ(Grid()->GetActiveInplaceEdit(), &editor);
    // The caret point is the click less the box's corner: 107 - 102 = 5 and 51 - 41 = 10. The
    // preferred width is the column's 50 less the 2 by which the left edge moved in.
    EXPECT_EQ(editor.log, (KeyStrings{"caret 5,10"}));
    EXPECT_EQ(editor.shown.left, 102.0);
    EXPECT_EQ(editor.shown.top, 41.0);
    EXPECT_EQ(editor.preferredWidth, 48.0);
    // A second open while editing does nothing.
    Grid()->DoEditCell(3, 1, 'x', TQKPoint<double>(-1, -1), true);
    EXPECT_EQ(Grid()->GetEditCell(), (CQKGridCellID{2, 1}));
}

TEST_F(GridKeysTest, AColumnWiderThanTheFrameGetsAnEditorAsWideAsTheFrame)
{
    MakeEditable();
    // At 30 the frame is narrower than the 48 the column would give, so the frame decides.
    host.frame = TQKRect<double>(0, 0, 30, 300);
    Grid()->DoEditCell(2, 1, 0, TQKPoint<double>(-1, -1), true);
    EXPECT_EQ(editor.preferredWidth, 30.0);
}

TEST_F(GridKeysTest, ScrollingCancelsAndPostingSendsOneThenTwoInOneBracket)
{
    MakeEditable();
    Grid()->DoEditCell(2, 1, 'a', TQKPoint<double>(-1, -1), true);
    // After a scroll the editor would no longer sit over its cell, so it is closed. The log holds
    // no write, which shows that the typed text was dropped.
    Grid()->OnAdjustVScroll(EQKScrollingCode{}, 10.0);
    EXPECT_EQ(Grid()->GetActiveInplaceEdit(), nullptr);
    EXPECT_EQ(Grid()->GetEditCell(), CQKGridCellID{});
    EXPECT_EQ(std::count(editor.log.begin(), editor.log.end(), "write"), 0);

    Grid()->DoEditCell(3, 1, 'a', TQKPoint<double>(-1, -1), true);
    Grid()->TakeLog();
    std::vector<int> depths;
    // Keeps the update depth at the moment messages 1 and 2 go out. A depth of 1 for both means
    // that a bracket is open each time, and the 0 afterwards that PostEdit closed it again.
    Grid()->onMessage = [&](int code, CQKGridNotificationMessage&) {
        if (code == 1 || code == 2)
            depths.push_back(Grid()->GetUpdateDepth());
    };
    Grid()->PostEdit();
    // The handler refers to the local depths, so it has to be removed before that goes out of
    // scope.
    Grid()->onMessage = nullptr;
    KeyStrings const log = Grid()->TakeLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "1 (3,1)");
    EXPECT_EQ(log[1], "2 (3,1)");
    EXPECT_EQ(depths, (std::vector<int>{1, 1}));
    EXPECT_EQ(Grid()->GetEditCell(), CQKGridCellID{});
    EXPECT_EQ(Grid()->GetUpdateDepth(), 0);
}

TEST_F(GridKeysTest, AFixedFocusColumnHoldsAndReturnMayStayPut)
{
    Grid()->SetFocusColumn(0);
    Grid()->SetFocus(2, 0, true);
    Grid()->OnMoveRight(0);
    EXPECT_EQ(Focus(), (CQKGridCellID{2, 0}));
    // Frees the focus column again, so that the next check depends on the Return setting alone.
    Grid()->SetFocusColumn(-1);
    Grid()->m_bEnterMovesDown = false;
    Grid()->OnKeyDown(CQKGridControlCustom::kKeyReturn, 0);
    EXPECT_EQ(Focus(), (CQKGridCellID{2, 0}));
}
