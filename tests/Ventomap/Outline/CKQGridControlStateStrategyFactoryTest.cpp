/*
 * Checks how the outline pane reacts to the user: the cursor of each grid state, the characters
 * that open the title editor, and the place of the editor box. The first test asks the strategy
 * factory directly, and the others work on a live pane built by the fixture. There the pane calls
 * a recording editor, whose stored character and caret are compared afterwards. Because the first
 * topic is collapsed, view rows and model rows differ, which the box test relies on.
 */
#include "CKQGridControlStateStrategyFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQKCustomInplaceEdit.h"
#include "CQKInplaceEditBaseData.h"
#include "OutlinePaneFixture.h"

namespace {

// Stands in for a real editor and only records how the pane opened it. The character overload is
// the typing path and the point overload the mouse path. The caret starts at -100, -100, so a
// point overload that never ran cannot pass for a real position.
class OutlineTypingEditor : public CQKCustomInplaceEdit {
public:
    void ShowEditor(TQKRect<double>& rect, unsigned character) override
    {
        shown = rect;
        typed.push_back(character);
    }
    void ShowEditor(TQKRect<double>& rect, TQKPoint<double> point) override
    {
        shown = rect;
        caret = point;
    }
    void HideEditor() override {}
    void DataToControl() override {}
    void ControlToData() override {}
    std::vector<unsigned> typed;
    TQKRect<double> shown;
    TQKPoint<double> caret{-100.0, -100.0};
};

// Two main topics under the central one, the first with a collapsed
// sub-topic; every title editable by the test editor.
class OutlineInteractionTest : public OutlinePaneFixture {
protected:
    void SetUp() override
    {
        OutlinePaneFixture::SetUp();
        central = Add(Root(), L"Central");
        first = Add(central, L"A");
        Add(first, L"A1");
        second = Add(central, L"B");
        Pane()->BeginUpdate();
        for (CQKGridControlNode* node : {central, first, first->GetSubItem(0), second}) {
            node->GetRow()->SetItemData(static_cast<CQKInplaceEditBaseData*>(&data));
            node->GetRow()->GetCell(0)->SetParam(CQKGridControlCell::kReadOnly, false);
        }
        Pane()->GetColumnHeader(0)->SetInplaceEdit(&editor);
        Pane()->EndUpdate();
        // Collapsing comes last, when A1 is already set up. A1 keeps model row 3 but loses its
        // view row, so B moves up to view row 3.
        Pane()->ShowSubItems(first, false);
    }
    void TearDown() override
    {
        // The active edit ends before the base fixture tears down, so the pane is not left editing
        // through an editor that this object owns.
        Pane()->CancelEdit();
        OutlinePaneFixture::TearDown();
    }

    OutlineTypingEditor editor;
    CQKInplaceEditBaseData data;
    CQKGridControlNode* central = nullptr;
    CQKGridControlNode* first = nullptr;
    CQKGridControlNode* second = nullptr;
};

}  // namespace

TEST(OutlineStrategyTest, TheApplicationsCursorsByState)
{
    CKQGridControlStateStrategyFactory* factory = CKQGridControlStateStrategyFactory::Get();
    // Indexed by state id, so the order of the entries must follow the enumeration.
    QKULong const expected[kGridStateCount] = {0x6D61696E, 0x72766572, 0x72766572, 0x72686F72, 0x72686F72, 0x6D61696E,
                                               0x6D61696E, 0x6D61696E, 0x6D61696E, 0x6D61696E, 6,          0x6C696E6B};
    for (int id = 0; id < kGridStateCount; ++id) {
        // The caller owns the returned strategy. It is made here without a state and must still
        // answer GetCursor.
        std::unique_ptr<IQKGridControlStateStrategy> strategy(
            factory->GetStateStrategy(static_cast<EGridControlState>(id), nullptr));
        ASSERT_NE(strategy, nullptr);
        EXPECT_EQ(strategy->GetCursor(), expected[id]) << id;
    }
    // Ids just outside the range 0 to 11 give null, so there is nothing to release.
    EXPECT_EQ(factory->GetStateStrategy(static_cast<EGridControlState>(12), nullptr), nullptr);
    EXPECT_EQ(factory->GetStateStrategy(static_cast<EGridControlState>(-1), nullptr), nullptr);
}

TEST_F(OutlineInteractionTest, RegisteredStrategiesGiveEveryNewStateItsCursor)
{
    CKQGridControlStateStrategyFactory::Register();
    CQKGridControlState* divide = Pane()->GetState(kGridStateRowDivide);
    CQKGridControlState* sizing = Pane()->GetState(kGridStateRowSizing);
    // The two states fetched above keep the strategies they were given, so clearing the global
    // factory here does not change their cursors. It also keeps the registration from leaking into
    // later tests.
    IQKGridControlStateStrategyFactory::Register(nullptr);
    EXPECT_EQ(divide->GetCursor(), 0x72766572u);
    EXPECT_EQ(sizing->GetCursor(), 0x72766572u);
    auto const* bound = dynamic_cast<CKQGridControlStateStrategyRowDivide const*>(divide->GetStrategy());
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->IsValid());
    EXPECT_EQ(bound->GetState(), divide);
    // Bound to a state of another class: no state, the cursor still answers.
    CKQGridControlStateStrategyColDivide wrong(divide);
    EXPECT_FALSE(wrong.IsValid());
    EXPECT_EQ(wrong.GetCursor(), 0x72686F72u);
    // Made before any registration: the framework's cursor.
    EXPECT_EQ(Pane()->GetState(kGridStateColDivide)->GetCursor(), 2u);
}

TEST_F(OutlineInteractionTest, TypingStartsTheTitleEditorWithTheCharacter)
{
    struct Case {
        QKLong character;
        unsigned modifiers;
        bool opens;
    };
    for (Case const c : {Case{0xE9, 0, true}, Case{' ', 0, true}, Case{'7', 0, true}, Case{'+', 0, false},
                         Case{'\r', 0, false}, Case{'a', CQKGridControlCustom::kModControl, false}}) {
        // Ends the edit a previous case may have opened; otherwise a refused character would still
        // find an active editor.
        Pane()->CancelEdit();
        editor.typed.clear();
        Pane()->SetFocus(2, 0, true);
        Pane()->OnChar(c.character, c.modifiers);
        EXPECT_EQ(Pane()->GetActiveInplaceEdit() != nullptr, c.opens) << c.character;
        if (c.opens) {
            // A one-element list shows that the character arrived exactly once and unchanged.
            EXPECT_EQ(editor.typed, (std::vector<unsigned>{static_cast<unsigned>(c.character)}));
        }
    }
}

TEST_F(OutlineInteractionTest, TheEditorBoxFollowsTheNodeAtTheViewRow)
{
    Pane()->SetNumbering(true);
    // View row 3 is B; model row 3 is the hidden A1.
    CQKGridControlNode* shown = Pane()->GetNode(3, true);
    ASSERT_EQ(shown, second);
    TQKRect<double> cell;
    ASSERT_TRUE(Pane()->GetCellRect(3, 0, cell, true));
    // AdjustEditRect changes the rectangle in place, so it gets a copy and the untouched cell
    // stays as the reference.
    TQKRect<double> rect = cell;
    ASSERT_TRUE(Pane()->AdjustEditRect(3, 0, rect));
    std::wstring number;
    double const numberWidth = Pane()->GetNumerationText(second, number);
    // The indent and number must be those of B. Looking up model row 3 instead would give the
    // deeper indent of A1.
    EXPECT_EQ(rect.left, cell.left + Pane()->GetTextOffsetByLevel(second->GetLevel()) + 2.0 + numberWidth);

    Pane()->DoEditCell(3, 0, 0, TQKPoint<double>(rect.left + 5.0, rect.top + 10.0), true);
    ASSERT_EQ(Pane()->GetActiveInplaceEdit(), &editor);
    // The point passed in was 5 right of and 10 below the box corner, so the caret arrives
    // relative to the editor box, not to the pane.
    EXPECT_EQ(editor.caret.x, 5.0);
    EXPECT_EQ(editor.caret.y, 10.0);
}
