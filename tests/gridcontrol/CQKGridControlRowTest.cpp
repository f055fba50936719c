/*
 * Checks how grid rows and their cells hold heights, parameters, text, decorations and styles, and
 * how changes to them reach the grid and the undo history. Rows come from nodes added under the
 * root of the fixture's kernel, so a test starts with a row whose cells are already in place. The
 * fixture's grid counts layouts and text measurements and collects repaints, and tests read those
 * records to see what a change set off. The deletion tests run changes as steps, so that owned
 * styles can be followed too. The item data test stands apart: it builds a new kernel for each run
 * and switches recording itself.
 */
#include "CQKGridControlRow.h"

#include "CQKGridControlCell.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleManager.h"
#include "GridInteractionFixture.h"
#include "GridTreeFixture.h"
#include "GYBMContext.h"

namespace {

class GridRowTest : public GridTreeFixture {
protected:
    // Tests that depend on the row's place in the grid set it afterwards with SetIndexes and the
    // grid's shownRows.
    CQKGridControlRow* NewRow()
    {
        CQKGridControlNode* node = Root()->AddSubItem(-1);
        return node->GetRow();
    }
};

}  // namespace

TEST_F(GridRowTest, ANewRowHasOneCellPerColumnOwnedAndNumbered)
{
    CQKGridControlRow* row = NewRow();
    ASSERT_EQ(row->GetCellCount(), 3);
    for (int column = 0; column < 3; ++column) {
        CQKGridControlCell* cell = row->GetCell(column);
        EXPECT_EQ(cell->GetRow(), row);
        EXPECT_EQ(cell->GetColumnIndex(), column);
        EXPECT_TRUE(cell->IsReadOnly());
        EXPECT_EQ(cell->GetHAlign(), 1);
        EXPECT_EQ(cell->GetVAlign(), 0);
        EXPECT_FALSE(cell->IsCheck());
        EXPECT_EQ(cell->GetText(), L"");
        // A style ID of -1 means that the cell names no style.
        EXPECT_EQ(cell->GetStyleID(), -1);
    }
    // An index outside 0 to 2 gives null instead of failing, on both sides.
    EXPECT_EQ(row->GetCell(3), nullptr);
    EXPECT_EQ(row->GetCell(-1), nullptr);
    EXPECT_DOUBLE_EQ(row->GetData().height, 17.0);
    EXPECT_EQ(row->GetStyle(), kernel->GetStyleManager()->GetDefaultStyle());
}

TEST_F(GridRowTest, HeightsObeyTheirLimits)
{
    CQKGridControlRow* row = NewRow();
    struct Case {
        char const* what;
        std::function<void()> change;
        double height, minHeight, maxHeight;
    };
    // The cases build on each other and must stay in this order. The row starts at 17 with a
    // minimum of 6 and no maximum (-1). Height 3 is raised to 6, a maximum of 20 leaves it alone,
    // and 50 is cut to 20. A minimum of 30 is itself cut to the maximum of 20, and it stays 20
    // once the maximum is lifted.
    std::vector<Case> const cases = {
        {"below the minimum", [&] { row->SetHeight(3.0); }, 6.0, 6.0, -1.0},
        {"maximum", [&] { row->SetMaxHeight(20.0); }, 6.0, 6.0, 20.0},
        {"above the maximum", [&] { row->SetHeight(50.0); }, 20.0, 6.0, 20.0},
        {"minimum above the maximum", [&] { row->SetMinHeight(30.0); }, 20.0, 20.0, 20.0},
        {"no maximum", [&] { row->SetMaxHeight(-1.0); }, 20.0, 20.0, -1.0},
    };
    for (Case const& c : cases) {
        c.change();
        EXPECT_DOUBLE_EQ(row->GetData().height, c.height) << c.what;
        EXPECT_DOUBLE_EQ(row->GetData().minHeight, c.minHeight) << c.what;
        EXPECT_DOUBLE_EQ(row->GetData().maxHeight, c.maxHeight) << c.what;
    }
    int const layouts = Grid()->layouts;
    // A difference of 5e-7 counts as no change: the old height is kept exactly and the grid does
    // not lay out again.
    row->SetHeight(20.0 + 5e-7);
    EXPECT_EQ(Grid()->layouts, layouts);  // no update level was opened
    EXPECT_DOUBLE_EQ(row->GetData().height, 20.0);
    // A change marks the row positions and the content frame for the grid.
    Grid()->BeginGridUpdate();
    // The flags are read while the update level is still open, before EndGridUpdate gets to act on
    // them.
    row->SetHeight(25.0);
    EXPECT_EQ(kernel->GetContext()->GetFlags().rowsStale, 1u);
    EXPECT_EQ(kernel->GetContext()->GetFlags().frameStale, 1u);
    Grid()->EndGridUpdate();
}

TEST_F(GridRowTest, CellsAreInsertedAtTheirPlaceAndDeleted)
{
    CQKGridControlRow* row = NewRow();
    auto* objects = kernel->GetObjectManager();
    auto* first = dynamic_cast<CQKGridControlCell*>(objects->CreateObjectByClassID(&class_CQKGridControlCell));
    auto* last = dynamic_cast<CQKGridControlCell*>(objects->CreateObjectByClassID(&class_CQKGridControlCell));
    // The index is clamped and the place really used is returned. With three cells, -5 becomes 0;
    // with four, 99 becomes 4, the end.
    EXPECT_EQ(row->InsertCell(-5, first), 0);
    EXPECT_EQ(row->InsertCell(99, last), 4);
    EXPECT_EQ(row->GetCell(0), first);
    EXPECT_EQ(row->GetCell(4), last);
    EXPECT_EQ(last->GetColumnIndex(), 4);
    CQKGridControlCell* second = row->GetCell(1);
    // Deleting closes the gap, so the cell at 1 moves to 0. The deleted cell is only marked, which
    // is why its pointer can still be asked for IsDelete.
    EXPECT_TRUE(row->DeleteCell(0));
    EXPECT_TRUE(first->IsDelete());
    EXPECT_EQ(second->GetColumnIndex(), 0);
    EXPECT_FALSE(row->DeleteCell(7));
}

TEST_F(GridRowTest, CellParametersTextAndMeasuring)
{
    CQKGridControlCell* cell = NewRow()->GetCell(0);
    // The arguments are mask, shift and value: 2 shifted left by 2 is 8, which lies within the
    // mask 0xC. Together with 0x40 (read-only) and 0x1, which were set before, this gives 0x49.
    cell->SetParamV(0xC, 2, 2);
    EXPECT_EQ(cell->GetData().params, 0x49u);
    EXPECT_EQ(cell->GetData().GetParamV(0xC, 2), 2);
    cell->SetParam(0x40, false);
    cell->SetParam(0x80, true);
    EXPECT_FALSE(cell->IsReadOnly());
    EXPECT_TRUE(cell->IsCheck());
    cell->SetText(L"Plan");
    cell->InitTextBuffer();
    // The second call finds the text already measured, so the count stays at 1. Only new text
    // makes the next call measure again.
    cell->InitTextBuffer();
    EXPECT_EQ(Grid()->measures, 1);
    EXPECT_DOUBLE_EQ(cell->GetTextSize().x, 28.0);
    cell->SetText(L"Plans");
    cell->InitTextBuffer();
    EXPECT_EQ(Grid()->measures, 2);
    // A cell of the header row shows its column's caption.
    CQKGridControlCell* caption = Grid()->CQKGridControlRowContainer::GetRow()->GetCell(2);
    ASSERT_NE(caption, nullptr);
    caption->SetText(L"ignored");
    EXPECT_EQ(caption->GetText(), L"Column 2");
}

TEST_F(GridRowTest, SymbolsAreFoundByPoint)
{
    CQKGridControlCell* cell = NewRow()->GetCell(0);
    GYBMContext first;
    GYBMContext second;
    first.Create(16, 16, GYPF_ARGB_PREMULTIPLIED);
    second.Create(16, 16, GYPF_ARGB_PREMULTIPLIED);
    cell->AddSymbol(&first);
    cell->AddSymbol(&second);
    struct Case {
        double right, x;
        int symbol;
    };
    // A hit needs the point to be on a symbol, not just in the cell: 0.5 lies before the first
    // symbol and 17.5 between the two. In the last case the point 26 is inside the cell, but the
    // second symbol begins after 17.5 and is 16 wide, so it would end beyond the right edge at 30
    // and is not found.
    Case const cases[] = {{100, 0.5, -1}, {100, 8, 0}, {100, 17.5, -1}, {100, 26, 1}, {100, 40, -1}, {30, 26, -1}};
    for (Case const& c : cases) {
        TQKRect<double> rect;
        rect.left = 0;
        rect.right = c.right;
        rect.bottom = 20;
        EXPECT_EQ(cell->GetSymbolByPoint(rect, TQKPoint<double>(c.x, 5)), c.symbol) << c.right << " " << c.x;
    }
}

TEST_F(GridRowTest, DecorationsOfACellAreKeptAndClearedEachOnItsOwn)
{
    CQKGridControlCell* cell = NewRow()->GetCell(1);
    GYBMContext symbol;
    GYBMContext indicator;
    gridinteraction::TestEditor testEditor;
    CQKCustomInplaceEdit* const editor = &testEditor;
    auto const expectBare = [cell](char const* when) {
        EXPECT_TRUE(cell->GetSymbols().empty()) << when;
        // The loop runs one slot past each end, so the getter must answer null for slots that do
        // not exist.
        for (int slot = -1; slot <= CQKGridControlCell::kIndicatorCount; ++slot)
            EXPECT_EQ(cell->GetIndicator(slot), nullptr) << when << " slot " << slot;
        EXPECT_EQ(cell->GetToolTip(), L"") << when;
        EXPECT_EQ(cell->GetInplaceEditor(), nullptr) << when;
    };
    expectBare("new");
    // Clearing what a cell never had, and a slot it has not, leave it bare.
    cell->ClearSymbols();
    cell->SetIndicator(0, nullptr);
    cell->SetIndicator(CQKGridControlCell::kIndicatorCount, &indicator);
    cell->SetToolTip(L"");
    cell->SetInplaceEditor(nullptr);
    expectBare("after clearing nothing");

    cell->AddSymbol(&symbol);
    cell->SetIndicator(2, &indicator);
    cell->SetToolTip(L"Due soon");
    cell->SetInplaceEditor(editor);
    // The cell hands back the very pointers it was given, so the caller's bitmaps and editor have
    // to outlive their use by the cell.
    EXPECT_EQ(cell->GetSymbols(), std::vector<GYBMContext*>{&symbol});
    EXPECT_EQ(cell->GetIndicator(2), &indicator);
    EXPECT_EQ(cell->GetIndicator(1), nullptr);
    EXPECT_EQ(cell->GetToolTip(), L"Due soon");
    EXPECT_EQ(cell->GetInplaceEditor(), editor);
    // One decoration goes without the others.
    cell->SetToolTip(L"");
    EXPECT_EQ(cell->GetIndicator(2), &indicator);
    EXPECT_EQ(cell->GetSymbols().size(), 1u);

    cell->ClearSymbols();
    cell->SetIndicator(2, nullptr);
    cell->SetInplaceEditor(nullptr);
    expectBare("cleared");
}

TEST_F(GridRowTest, StylesOfCellsFallBackToTheRowAndCustomStylesInherit)
{
    CQKGridControlRow* row = NewRow();
    CQKGridControlCell* cell = row->GetCell(1);
    CQKGridControlStyleManager* styles = kernel->GetStyleManager();
    // With true, the lookup stops at the cell's own style and may give null. Without it, the
    // search goes on to the row and then to the default style.
    EXPECT_EQ(cell->GetStyle(true), nullptr);
    EXPECT_EQ(cell->GetStyle(), styles->GetDefaultStyle());
    // GetCustomStyle changes the row: it makes a style whose master is the one used so far, and
    // the cell, having none of its own, picks it up at once.
    CQKGridControlStyle* rowStyle = row->GetCustomStyle();
    EXPECT_EQ(rowStyle->GetMaster(), styles->GetDefaultStyle());
    EXPECT_EQ(cell->GetStyle(), rowStyle);
    // The cell's new style inherits from the row's custom style, not from the default, because
    // that was in effect when it was made.
    CQKGridControlStyle* own = cell->GetCustomStyle();
    EXPECT_EQ(own->GetMaster(), rowStyle);
    EXPECT_EQ(cell->GetStyle(true), own);
    // A style ID that names no style leaves drawing with the default style.
    cell->SetStyle(nullptr);
    cell->SetStyleID(4000);
    // The row still has its custom style, yet an unknown ID does not fall back to it. GetStyle
    // gives null here, so code that draws needs GetDrawingStyle.
    EXPECT_EQ(cell->GetStyle(), nullptr);
    EXPECT_EQ(cell->GetDrawingStyle(), styles->GetDefaultStyle());
}

TEST_F(GridRowTest, StyleChangesRepaintTheRowsAndCellsThatUseTheStyle)
{
    CQKGridControlRow* row = NewRow();
    // The two indexes differ on purpose for the checks below: cells are repainted by the first
    // (4), the row by the second (2).
    row->SetIndexes(4, 2);
    Grid()->rowsByIndex[4] = row;
    Grid()->shownRows = 5;
    auto* border = dynamic_cast<CQKGridControlStyleAttribColor*>(
        kernel->GetStyleManager()->GetDefaultStyle()->GetAttribIn(static_cast<EQKDStyleAttribID>(1), false, false));
    GY_COLOR red;
    red.SetColorRGB(GY_ARGB{0, 255, 0, 0});
    // The row has no style of its own, so a change to the default style reaches it and its three
    // cells.
    border->SetValue(red);
    EXPECT_EQ(Grid()->invalidatedRows, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_EQ(Grid()->invalidatedCells, (std::vector<std::pair<int, int>>{{4, 0}, {4, 1}, {4, 2}}));
    // A row out of the shown rows repaints nothing.
    Grid()->invalidatedRows.clear();
    // Position 2 was inside five shown rows but lies outside two, which leave only 0 and 1.
    Grid()->shownRows = 2;
    border->SetValue(GY_COLOR());
    EXPECT_TRUE(Grid()->invalidatedRows.empty());
}

TEST_F(GridRowTest, HidingTheFocusRowClearsTheFocus)
{
    CQKGridControlRow* focused = NewRow();
    CQKGridControlRow* other = NewRow();
    focused->SetIndexes(1, 1);
    other->SetIndexes(2, 2);
    // Three shown rows cover positions 1 and 2, so both rows count as shown when the focus is set
    // and they are hidden.
    Grid()->shownRows = 3;
    ASSERT_TRUE(Grid()->SetFocus(1, 0, true));
    other->SetVisible(false);
    EXPECT_EQ(Grid()->GetFocusRow(), 1);
    focused->SetVisible(false);
    EXPECT_EQ(Grid()->GetFocusRow(), -1);
}

TEST_F(GridRowTest, DeletingARowWithACustomStyleAndUndoingRestoresAll)
{
    CQKGridControlNode* node = Root()->AddSubItem(-1);
    CQKGridControlRow* row = node->GetRow();
    CQKGridControlStyle* custom = nullptr;
    Step([&] {
        custom = row->GetCustomStyle();
        custom->AddAttribIn(static_cast<EQKDStyleAttribID>(18), &class_CQKGridControlStyleAttribColor);
        row->GetCell(0)->SetText(L"kept");
    });
    // The state is saved after the custom style and the text exist, so the comparison after undo
    // covers them as well as the node and row.
    auto const before = SaveKernel(*kernel);
    Step([&] { Root()->DelSubItem(0); });
    EXPECT_TRUE(node->IsDelete());
    EXPECT_TRUE(row->IsDelete());
    EXPECT_TRUE(custom->IsDelete());
    auto const deleted = SaveKernel(*kernel);
    EXPECT_LT(deleted.size(), before.size());
    ASSERT_TRUE(Undo()->Undo());
    // Undo revives the same objects instead of building new ones, so pointers taken before the
    // deletion are valid again.
    EXPECT_FALSE(node->IsDelete());
    EXPECT_FALSE(custom->IsDelete());
    // GetCustomStyle would make a style if the row had none; getting the old pointer shows that
    // the link itself came back.
    EXPECT_EQ(row->GetCustomStyle(), custom);
    EXPECT_EQ(row->GetCell(0)->GetText(), L"kept");
    EXPECT_EQ(Root()->GetSubItem(0), node);
    EXPECT_EQ(SaveKernel(*kernel), before);
    ASSERT_TRUE(Undo()->Redo());
    EXPECT_EQ(SaveKernel(*kernel), deleted);
}

TEST_F(GridRowTest, ACellsCustomStyleLeavesTheStyleListWithTheCell)
{
    CQKGridControlRow* row = NewRow();
    CQKGridControlStyle* own = nullptr;
    Step([&] { own = row->GetCell(2)->GetCustomStyle(); });
    // The list holds the cell's custom style alone; the default style is not counted in it.
    ASSERT_EQ(kernel->GetStyleManager()->GetStyles().size(), 1u);
    Step([&] { row->DeleteCell(2); });
    EXPECT_TRUE(own->IsDelete());
    EXPECT_TRUE(kernel->GetStyleManager()->GetStyles().empty());
}

// Setting a row's item data into its one record must end as SetItemData
// would, now and after undo and redo: the record is written in place only
// where no undo step names it nor will.
TEST(GridRowItemDataTest, SetUnrecordedEndsAsSetItemDataAndKeepsOneRecordWhereNothingIsRecorded)
{
    struct Case {
        char const* what;
        bool madeRecorded;    // the row's creation is a step of the history
        bool recording;       // the data is set while the manager records
        bool writtenBefore;   // the row was written earlier in the same step
        bool keepsOneRecord;  // with SetItemDataUnrecorded
    };
    // One record may be kept only when all three conditions are false; each later case turns on
    // one of them.
    Case const cases[] = {
        {"nothing recorded, nor was", false, false, false, true},
        {"recording", false, true, false, false},
        {"history names the row's record", true, false, false, false},
        {"written in the open step", false, false, true, false},
    };
    // Only the address matters. Both runs share it, so their outcomes can be compared although
    // each has its own kernel.
    int marker = 0;
    struct Outcome {
        void* now;
        bool canUndo;
        bool inside;
        void* undone;  // after undoing the last step, while the row lives
        void* redone;
    };
    auto const run = [&marker](Case const& c, bool unrecorded) {
        auto kernel = MakeKernel<CQKTestGridKernel>();
        CQKStateUndoManager* undo = kernel->GetUndoManager();
        // Recording is switched off before the group opens, so the row's creation does not become
        // a step.
        if (!c.madeRecorded)
            undo->Disable();
        undo->BeginGroup(L"make");
        CQKGridControlRow* row = kernel->Root()->AddSubItem(-1)->GetRow();
        undo->EndGroup();
        if (c.recording)
            undo->Enable();
        else
            undo->Disable();
        undo->BeginGroup(L"bind");
        if (c.writtenBefore)
            row->SetHeight(25.0);
        if (unrecorded)
            row->SetItemDataUnrecorded(&marker);
        else
            row->SetItemData(&marker);
        undo->EndGroup();
        // The state is taken before recording is enabled again. Both undo fields start as the
        // marker and keep it if there is nothing to undo.
        Outcome o{row->GetData().itemData, undo->CanUndo(), row->HoldsRecordsInside(), &marker, &marker};
        undo->Enable();
        // Undoing may take back the row's creation; a deleted row reports null instead of its
        // data.
        auto const data = [row]() -> void* { return row->IsDelete() ? nullptr : row->GetData().itemData; };
        if (undo->Undo()) {
            o.undone = data();
            EXPECT_TRUE(undo->Redo());
            o.redone = data();
        }
        return o;
    };
    for (Case const& c : cases) {
        Outcome const expected = run(c, false);
        Outcome const got = run(c, true);
        EXPECT_EQ(got.now, &marker) << c.what;
        EXPECT_EQ(got.canUndo, expected.canUndo) << c.what;
        EXPECT_EQ(got.undone, expected.undone) << c.what;
        EXPECT_EQ(got.redone, expected.redone) << c.what;
        // Where one record is not required, the row may still hold its records inside if
        // SetItemData leaves them so.
        EXPECT_EQ(got.inside, c.keepsOneRecord || expected.inside) << c.what;
    }
}
