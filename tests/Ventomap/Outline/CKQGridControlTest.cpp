/*
 * Exercises the outline pane as a whole: numbering, column and row fitting, the messages it passes
 * on, editing, keyboard focus and the kernel that sets it up. Tests usually build the same small
 * map, change the host's frame or call the pane, then read back widths, scroll position or the
 * messages caught by the fixture's recorder. The expected sizes rest on a fixed text metric, 7
 * wide per character, so they can be worked out by hand. The recorder also hears what the setup
 * causes, so it is cleared before the step under test.
 */
#include "CKQGridControl.h"

#include <gtest/gtest.h>

#include "CQKCustomInplaceEdit.h"
#include "CQKGridNotificationMessage.h"
#include "CQKNotificationKey.h"
#include "CQKRichTextNotificationMessage.h"
#include "GYBMContext.h"
#include "OutlinePaneFixture.h"
#include "SQKGridMessageCellClick.h"

namespace {

// A central topic with three main topics; the third has a sub-topic.
class OutlinePaneTest : public OutlinePaneFixture {
protected:
    // Gives view rows 1 Central, 2 A, 3 B, 4 C and 5 C1 while all is expanded. It appends to
    // mains, so call it once per test.
    void Map()
    {
        central = Add(Root(), L"Central");
        for (auto const* title : {L"A", L"B", L"C"})
            mains.push_back(Add(central, title));
        sub = Add(mains[2], L"C1");
    }
    CQKGridControlNode* central = nullptr;
    std::vector<CQKGridControlNode*> mains;
    CQKGridControlNode* sub = nullptr;
};

// Counts ControlToData calls, which is how a posted edit is told from a cancelled one.
class OutlineEditor : public CQKCustomInplaceEdit {
public:
    void ShowEditor(TQKRect<double>&, unsigned) override {}
    void ShowEditor(TQKRect<double>&, TQKPoint<double>) override {}
    void HideEditor() override {}
    void DataToControl() override {}
    void ControlToData() override { ++posts; }
    int posts = 0;
};

}  // namespace

TEST_F(OutlinePaneTest, OutlineNumbersAndTheirFixedMetricWidths)
{
    Map();
    struct Case {
        CQKGridControlNode* node;
        std::wstring text;
        int width;
    };
    // Digit, dot and gap are 7 wide each; the fixed metric has no inset.
    for (Case const& c : {Case{mains[2], L"3  ", 14}, Case{sub, L"3.1  ", 28}, Case{central, L"", 0},
                          Case{mains[0], L"1  ", 14}}) {
        std::wstring text;
        EXPECT_EQ(Pane()->GetNumerationText(c.node, text), c.width);
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(Pane()->GetDigitSize().Width(), 7.0);
    EXPECT_EQ(Pane()->GetMeasuringInset(), 0.0);

    // The editor of a numbered row starts after its number; an excluded row
    // and the central topic have none.
    Pane()->SetNumbering(true);
    Pane()->UpdateGridList();
    int const row = mains[2]->GetRow()->GetViewIndex();
    TQKRect<double> cell;
    ASSERT_TRUE(Pane()->GetCellRect(row, 0, cell, false));
    TQKRect<double> numbered = cell;
    ASSERT_TRUE(Pane()->AdjustEditRect(row, 0, numbered));
    // C is at level 2, indented 2 * 16 = 32; then come the margin of 2 and the 14 of its number "3
    // ".
    EXPECT_EQ(numbered.left, cell.left + 32.0 + 2.0 + 14.0);
    mains[2]->SetDisableAutonumeration(true);
    TQKRect<double> excluded = cell;
    ASSERT_TRUE(Pane()->AdjustEditRect(row, 0, excluded));
    EXPECT_EQ(excluded.left, cell.left + 32.0 + 2.0);
}

TEST_F(OutlinePaneTest, FittingFillsThePaneAndSizesTheRows)
{
    Map();
    Pane()->UpdateGridCellsWidth();
    // "Symbols" is 49 wide; columns 2 to 4 are 30 each, hidden 5 counts 0.
    EXPECT_EQ(Width(1), 49.0);
    // The title column takes what the others leave: 49 + 3 * 30 = 139, and 600 - 139 = 461.
    EXPECT_EQ(Width(0), 600.0 - 139.0);
    EXPECT_EQ(mains[0]->GetRow()->GetData().height, 14.0 + 6.0);
    EXPECT_EQ(Pane()->GetHeaderRow()->GetData().height, 25.0);

    // No width: the widths stay. The same width again: no work.
    Pane()->GetColumnHeader(0)->SetColumnWidth(100.0);
    host.frame = TQKRect<double>(0, 0, 0, 400);
    Pane()->UpdateGridCellsWidth();
    EXPECT_EQ(Width(0), 100.0);
    host.frame = TQKRect<double>(0, 0, 600, 400);
    Pane()->UpdateGridCellsWidth();
    Pane()->GetColumnHeader(0)->SetColumnWidth(100.0);
    Pane()->OnSize(TQKSize<double>(600.0, 400.0));
    EXPECT_EQ(Width(0), 100.0);
    // A changed size triggers the refit, but the width is read from the host's frame, which is
    // still 600. That is why the result is 461 and not 460.
    Pane()->OnSize(TQKSize<double>(599.0, 400.0));
    EXPECT_EQ(Width(0), 461.0);

    // Too narrow: the title column takes the widest row ("Central" at level
    // 1: 49 + 16, and four separators of the pen's width 1), and a pane
    // scrolled past the end comes back to it.
    host.frame = TQKRect<double>(0, 0, 150, 400);
    host.scroll = TQKPoint<double>(500.0, 3.0);
    Pane()->UpdateGridCellsWidth();
    EXPECT_EQ(Width(0), 65.0 + 4.0);
    // The columns now total 139 + 69 = 208 in a pane of 150, so 58 is the furthest scroll. The
    // vertical position is left alone.
    EXPECT_EQ(host.scroll.x, 139.0 + 69.0 - 150.0);
    EXPECT_EQ(host.scroll.y, 3.0);
    host.frame = TQKRect<double>(0, 0, 600, 400);
    Pane()->UpdateGridCellsWidth();
    // At 600 the columns fit exactly, so no horizontal scroll remains.
    EXPECT_EQ(host.scroll.x, 0.0);

    // Numbers widen the widest row.
    host.frame = TQKRect<double>(0, 0, 150, 400);
    Pane()->SetNumbering(true);
    Pane()->UpdateGridCellsWidth();
    // Numbering makes C1 the widest row, 14 + 48 + 28 = 90 against 65 for Central, which carries
    // no number.
    EXPECT_EQ(Width(0), 14.0 + 48.0 + 28.0 + 4.0);  // "C1" at level 3 with "3.1  "
}

TEST_F(OutlinePaneTest, RowsAreAtLeastSixteenHigh)
{
    Open(7.0, 8.0);
    Map();
    Pane()->UpdateGridCellsWidth();
    // Text 8 high plus the 6 of padding would give only 14, so the minimum applies.
    EXPECT_EQ(mains[0]->GetRow()->GetData().height, 16.0);
}

TEST_F(OutlinePaneTest, SymbolsWidenTheirPaneOnlyAndNeverShrinkIt)
{
    Map();
    std::vector<std::unique_ptr<GYBMContext>> pictures;
    for (int n = 0; n < 5; ++n) {
        pictures.push_back(std::make_unique<GYBMContext>());
        ASSERT_TRUE(pictures.back()->Create(16.0, 16.0, GYPF_ARGB_PREMULTIPLIED));
        // The vector keeps ownership of the pictures and outlives the ClearSymbols call below.
        mains[1]->GetRow()->GetCell(1)->AddSymbol(pictures.back().get());
    }
    Pane()->UpdateGridCellsWidth();
    // Five pictures of 16 and 5 more make 85, which exceeds the 49 of the heading.
    EXPECT_EQ(Width(1), 5.0 * 16.0 + 5.0);
    mains[1]->GetRow()->GetCell(1)->ClearSymbols();
    Pane()->UpdateGridCellsWidth();
    // The heading alone would need 49 again, but the column only grows, so 85 stays.
    EXPECT_EQ(Width(1), 85.0);

    // Another page's pane keeps its own width.
    auto other = MakeKernel<CKQGridKernel>();
    CQKView otherParent{&host};
    otherParent.AddListener(other->GetGrid());
    SetUpOutline(*other->GetGrid());
    other->GetGrid()->UpdateGridCellsWidth();
    EXPECT_EQ(other->GetGrid()->GetColumnHeader(1)->GetData().width, 49.0);
    // Unhooks the grid while both it and otherParent still exist; otherParent, declared later, is
    // destroyed first.
    otherParent.RemoveListener(other->GetGrid());
}

TEST_F(OutlinePaneTest, GridMessagesReachListenersOnlyAsSyncMessages)
{
    Map();
    recorder.heard.clear();
    SQKGridMessageCellClick click(2, 0, 1, TQKPoint<double>(3.0, 4.0));
    // The record travels as an address in an integer parameter. The same address must come out,
    // and click has to outlive the loop.
    auto const record = reinterpret_cast<QKParam>(&click);
    struct Case {
        QKLong grid;
        QKParam first;
        QKParam second;
        QKLong sync;
        QKParam syncFirst;
        QKParam syncSecond;
    };
    // Non-zero inputs reveal what is dropped: message 5 loses both parameters, 26 to 28 keep the
    // record but turn the 9 into 0, and 16 passes both on.
    for (Case const& c : {Case{5, 7, 8, 0, 0, 0}, Case{16, 3, 1, 3, 3, 1}, Case{26, record, 9, 1, record, 0},
                          Case{27, record, 9, 2, record, 0}, Case{28, record, 9, 4, record, 0},
                          Case{29, 0, 0, 5, 0, 0}}) {
        recorder.heard.clear();
        Pane()->SendGridMessage(c.grid, c.first, c.second);
        ASSERT_EQ(recorder.heard.size(), 1u) << c.grid;
        EXPECT_TRUE(recorder.heard[0].sync);
        EXPECT_EQ(recorder.heard[0].id, c.sync);
        EXPECT_EQ(recorder.heard[0].first, c.syncFirst);
        EXPECT_EQ(recorder.heard[0].second, c.syncSecond);
    }
    // Other grid messages stop at the pane.
    recorder.heard.clear();
    Pane()->SendGridMessage(kQKGridFocusSet, 0, 0);
    Pane()->SendGridMessage(kQKGridRowsCached, 0, 0);
    EXPECT_TRUE(recorder.heard.empty());

    // Collapsing a node reports its row as sync code 3.
    Pane()->ShowSubItems(mains[2], false);
    bool collapsed = false;
    // Collapsing may send other messages too, so the expected one is searched for rather than
    // counted. Its second parameter is 0 for a collapsed row.
    for (auto const& heard : recorder.heard)
        collapsed = collapsed || (heard.sync && heard.id == 3 && heard.first == mains[2]->GetRow()->GetIndex() &&
                                  heard.second == 0);
    EXPECT_TRUE(collapsed);
    for (auto const& heard : recorder.heard)
        EXPECT_TRUE(heard.sync);
}

TEST_F(OutlinePaneTest, AResizedColumnRefitsThePane)
{
    Map();
    Pane()->UpdateGridCellsWidth();
    Pane()->GetColumnHeader(0)->SetColumnWidth(10.0);
    // The message alone must cause the refit, which replaces the 10 with 600 - 139 = 461.
    Pane()->SendGridMessage(kQKGridColumnSized, 0, 0);
    EXPECT_EQ(Width(0), 461.0);
}

TEST_F(OutlinePaneTest, TheTopicEditorPostsAndCancelsThroughItsMessages)
{
    Map();
    OutlineEditor editor;
    Pane()->AddCustomInplaceEdit(&editor);
    TQKRect<double> rect(0, 0, 50, 20);
    CQKBroadcaster service;
    Pane()->BeginEdit(&editor, nullptr, rect, 0u);
    // Drops whatever opening the editor reported, so the list checked below holds only what
    // posting sends.
    recorder.heard.clear();
    CQKRichTextNotificationMessage post(0, 0, 0);
    EXPECT_EQ(Pane()->OnNotify(&service, &post), 1);
    EXPECT_EQ(editor.posts, 1);
    EXPECT_TRUE(Pane()->GetIsPostEdit());
    EXPECT_EQ(SyncCodes(), (std::vector<QKLong>{6}));

    Pane()->BeginEdit(&editor, nullptr, rect, 0u);
    // Code 1 closes the editor without ControlToData, so the count stays at 1 from the post
    // before.
    CQKRichTextNotificationMessage cancel(1, 0, 0);
    EXPECT_EQ(Pane()->OnNotify(&service, &cancel), 1);
    EXPECT_EQ(editor.posts, 1);
    EXPECT_EQ(Pane()->GetActiveInplaceEdit(), nullptr);
}

TEST_F(OutlinePaneTest, AnArrowReleasedWithNothingSelectedFocusesTheFirstTopic)
{
    Map();
    CQKBroadcaster host_view;
    CQKNotificationKey down(qkKeyDown, 125, 0);
    Pane()->OnNotify(&host_view, &down);
    // Pressing the key leaves the focus empty at row -1; the release is what moves it.
    EXPECT_EQ(Pane()->GetFocusCellID().row, -1);
    CQKNotificationKey up(qkKeyUp, 125, 0);
    EXPECT_EQ(Pane()->OnNotify(&host_view, &up), 1);
    EXPECT_EQ(Pane()->GetFocusCellID(), (CQKGridCellID{1, 0}));
    Pane()->SetFocus(3, 0, true);
    // With a row already focused, the same release must not jump back to the first topic.
    Pane()->OnNotify(&host_view, &up);
    EXPECT_EQ(Pane()->GetFocusCellID().row, 3);
}

TEST_F(OutlinePaneTest, TheKernelStylesTheGridAndKeepsNoHistory)
{
    EXPECT_FALSE(kernel->GetUndoManager()->IsWithinGroup());
    EXPECT_FALSE(kernel->GetUndoManager()->CanUndo());
    Map();
    // Adding the topics must leave nothing to undo.
    EXPECT_FALSE(kernel->GetUndoManager()->CanUndo());
    CKQGridControl* pane = Pane();
    // A second registration is refused and the existing grid stays in place, so pointers to the
    // pane remain valid.
    EXPECT_FALSE(kernel->RegisterGrid());
    EXPECT_EQ(kernel->GetGrid(), pane);
    CQKGridControlStyle* style = kernel->GetStyleManager()->GetDefaultStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetAttributes().size(), 20u);
    // The grid line pen the page sets, the default style's own otherwise.
    EXPECT_EQ(pane->GetGridPen().GetWidth(), 1.0);
}
