// The Line & Fill palette's controller on a page: what a selection shows,
// the knock-on changes (a line turned on by its weight or colour, a fill
// made solid by its colour), transparencies kept, one undo step per
// change, and nothing kept of a page that went away.

#include "FormatPaletteFixture.h"
#include "KQRelationManager.h"
#include "CKQRelationDrawing.h"
#include "QKDShapeFormatData.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"

namespace format_palette_test {

namespace values = kq_style_values;


// Adds relations and directly written colours to the shared fixture, so that selections can mix
// topics with relations and start from known colours.
class LineFillControllerTest : public FormatPaletteTest {
protected:
    // Alpha is the top byte, then blue, green and red: 0xFF0000FF is opaque red and 0xFFFF0000
    // opaque blue.
    static constexpr QKULong kRed = 0xFF0000FFu;
    static constexpr QKULong kBlue = 0xFFFF0000u;

    // Makes the relation inside an edit of the document, then looks up its drawing through the
    // relation's position on the fixture's page. The lookup comes after the edit because the
    // drawing belongs to a relation that must exist first.
    CKQRelationDrawing* Relation(CKJTask* from, CKJTask* to)
    {
        auto* relations = static_cast<IKQRelationManager*>(
            doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
        IKQRelation* relation = nullptr;
        doc.Edit([&] { relation = relations->NewRelation(Pos(from)->GetBranch(), Pos(to)->GetBranch()); });
        return controller->GetRelationDrawing(relation->FindRelationPosByPage(doc.Page(page)));
    }
    // Writes past the palette and in an undo group of its own. Call it before selecting, so that
    // the palette reads the colour, and before counting undo steps.
    void OwnColour(CQKDDrawing* drawing, EQKDStyleAttribID id, QKULong colour)
    {
        doc.Undo().BeginGroup(nullptr);
        values::SetOwnColour(drawing, id, colour);
        doc.Undo().EndGroup();
    }
    static QKULong LineColour(CQKDDrawing* drawing)
    {
        // A drawing without a line colour reads as 0xDEAD, which equals none of the colours
        // compared here, so a missing value fails an equality check.
        return values::Colour(drawing, kQKDAttrLineColor).value_or(0xDEADu);
    }
};

TEST_F(LineFillControllerTest, NoLineKeepsTheHueAtAlphaZeroAndADashStyleMakesItOpaque)
{
    CKJTask* topic = Sub(central);
    OwnColour(Drawing(topic), kQKDAttrLineColor, kRed);
    SelectTopics({topic});

    // No line is stored as transparency: just the alpha byte is cleared, 0xFF0000FF to 0x000000FF.
    // The red left in the low byte is what lets style 3 bring the same colour back.
    LineData().SetLineStyle(0, eValueStateKeep);
    EXPECT_EQ(LineColour(Drawing(topic)), 0x000000FFu);

    LineData().SetLineStyle(3, eValueStateKeep);
    EXPECT_EQ(LineColour(Drawing(topic)), kRed);
    EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrLinePattern), 3);
}

TEST_F(LineFillControllerTest, WeightOrColourOnNoLineTurnsTheLineOnSolid)
{
    struct Case {
        char const* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(CKQLineDlgData&);
    };
    Case const cases[] = {
        {"weight", [](CKQLineDlgData& data) { data.SetLineWeight(7, eValueStateKeep); }},
        {"colour", [](CKQLineDlgData& data) { data.SetColor(0xFF00FF00u, eValueStateKeep); }},
    };
    for (Case const& c : cases) {
        // A new topic per case, so that the line turned on by the weight is not already there for
        // the colour.
        CKJTask* topic = Sub(central);
        SelectTopics({topic});
        LineData().SetLineStyle(0, eValueStateKeep);
        ASSERT_EQ(LineData().m_LineStyle.GetValue(), 0);
        c.change(LineData());
        // Checked in the palette's field and on the drawing, since the knock-on change has to
        // reach both.
        EXPECT_EQ(LineData().m_LineStyle.GetValue(), 1) << c.what;
        EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrLinePattern), 1) << c.what;
    }
}

TEST_F(LineFillControllerTest, FillColourOnNoFillMakesEverySelectedDrawingSolid)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    SelectTopics({first, second});
    // Sets up the no-fill state before the steps are counted, so that the count covers the colour
    // and the pattern it brings.
    LineData().SetPattern(0, eValueStateKeep);
    std::size_t const steps = UndoSteps();
    LineData().SetFGColor(0xFF00FFFFu, eValueStateKeep);
    EXPECT_EQ(UndoSteps(), steps + 1) << "the solid pattern comes in the same step";
    EXPECT_EQ(LineData().m_Pattern.GetValue(), 1);
    for (CKJTask* topic : {first, second}) {
        EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrFillPattern), 1);
        // The mask drops alpha, so this compares the hue alone: 0xFF00FFFF becomes 0x00FFFF.
        EXPECT_EQ(values::Colour(Drawing(topic), kQKDAttrFillForeColor).value_or(0) & 0xFFFFFFu, 0x00FFFFu);
    }
}

TEST_F(LineFillControllerTest, TransparencyFortyNineSurvivesAColourChange)
{
    CKJTask* topic = Sub(central);
    // Alpha 0x80 is 128, and (255 - 128) / 255 is 49.8 %, shown as 49 with the fraction dropped.
    OwnColour(Drawing(topic), kQKDAttrFillForeColor, 0x80FFFFFFu);
    SelectTopics({topic});
    EXPECT_EQ(LineData().m_Transparency.GetValue(), 49);
    // The alpha FF passed in is not used; the shown transparency decides. 51 % of 255 is 130.05,
    // stored as 130, or 0x82.
    LineData().SetFGColor(0xFF0000FFu, eValueStateKeep);
    EXPECT_EQ(values::Colour(Drawing(topic), kQKDAttrFillForeColor), 0x820000FFu) << "alpha 130, red";
}

TEST_F(LineFillControllerTest, RedLineAndBlueRelationShowRedMixed)
{
    CKJTask* topic = Sub(central);
    CKJTask* target = Sub(central);
    CKQRelationDrawing* relation = Relation(topic, target);
    ASSERT_NE(relation, nullptr);
    OwnColour(Drawing(topic), kQKDAttrLineColor, kRed);
    OwnColour(relation, kQKDAttrLineColor, kBlue);
    // The order matters: the field takes its value from the first drawing, here the topic, and the
    // relation's blue makes it mixed.
    Select({Drawing(topic), relation});
    EXPECT_EQ(LineData().m_Color.GetValue(), kRed);
    EXPECT_EQ(LineData().m_Color.GetState(), eValueStateMixed);
}

TEST_F(LineFillControllerTest, ArrowsAreMarkedOwnWithoutRemastering)
{
    CKJTask* topic = Sub(central);
    SelectTopics({topic});
    doc.subSteps = 0;
    LineData().SetArrowEnd(3, eValueStateKeep);
    EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrArrowEnd), 3);
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), kQKDAttrArrowEnd));
    // The palette also writes the choice to the page's style for new shapes, not just to the
    // selected topic.
    EXPECT_EQ(controller->GetLastShapeDrawingStyle()->m_arrowEnd, 3) << "the next shape drawn takes it";
}

TEST_F(LineFillControllerTest, AChangeOnThreeDrawingsWithKnockOnsIsOneUndoStep)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    CKQRelationDrawing* relation = Relation(first, second);
    // Two topics and a relation, so that the single step has to cover drawings of different kinds.
    Select({Drawing(first), Drawing(second), relation});
    // Starting from no line makes the colour set off the solid style too, which gives two changes
    // on each of the three drawings.
    LineData().SetLineStyle(0, eValueStateKeep);
    std::size_t const steps = UndoSteps();
    kernelBatches.batches = 0;
    LineData().SetColor(0xFF00FF00u, eValueStateKeep);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_LE(kernelBatches.batches, 1);
    for (CQKDDrawing* drawing : std::vector<CQKDDrawing*>{Drawing(first), Drawing(second), relation}) {
        EXPECT_EQ(LineColour(drawing), 0xFF00FF00u);
        EXPECT_EQ(values::Integer(drawing, kQKDAttrLinePattern), 1);
    }
    // One undo has to take back both the colour and the style it turned on, which returns the
    // lines to alpha zero.
    doc.Undo().Undo();
    for (CQKDDrawing* drawing : std::vector<CQKDDrawing*>{Drawing(first), Drawing(second), relation})
        EXPECT_EQ(kq_style_values::AlphaOf(LineColour(drawing)), 0) << "back to no line";
}

TEST_F(LineFillControllerTest, ColourOnTopicAndSubTopicRemastersTheSubTreeOnce)
{
    CKJTask* parent = Sub(central);
    CKJTask* child = Sub(parent);
    Sub(child);
    // The child is selected along with its parent, so its part of the tree would be walked again
    // if the topics were re-mastered one by one.
    SelectTopics({parent, child});
    LineData().SetLineStyle(0, eValueStateKeep);
    // Reset after the no-line change, which may have walked the sub-tree itself.
    doc.subSteps = 0;
    // Colour, then the solid style it sets off: four marks per topic before.
    LineData().SetColor(0xFF336699u, eValueStateKeep);
    EXPECT_EQ(doc.subSteps, 2) << "parent, child and grand-child walked once";
}

// The window writes every control at once between BeginApply and
// EndApply: one undo step, and the document learns of it when it ends.
TEST_F(LineFillControllerTest, TheWindowsWritesAreOneStepThatMarksTheDocumentChanged)
{
    CKJTask* topic = Sub(central);
    SelectTopics({topic});
    std::size_t const steps = UndoSteps();
    // Compared with the count after the writes rather than with zero, since building the page may
    // already have marked the document.
    int const marks = doc.m_modifiedMarks;
    lineFill->BeginApply();
    LineData().SetPattern(0, eValueStateKeep);
    LineData().SetArrowEnd(2, eValueStateKeep);
    EXPECT_EQ(doc.m_modifiedMarks, marks) << "not before the writes end";
    lineFill->EndApply();
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The exact number of marks is left open; what counts is that at least one comes with
    // EndApply.
    EXPECT_GT(doc.m_modifiedMarks, marks);
    EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrArrowEnd), 2);
    EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrFillPattern), 0);
}

// A topic made on the page shows the look it was drawn with until it is
// re-mastered: here no fill, while its slot's style has pattern 42. Choosing
// No Fill, the pattern the palette already shows, still makes it the
// topic's own, so a line weight's re-master (in the same write of the
// window or after it) keeps it.
TEST_F(LineFillControllerTest, NoFillChosenWhileShownStaysThroughALineWeightsRemaster)
{
    struct Case {
        char const* what;
        bool oneWrite;
    };
    for (Case const& c : {Case{"one write of the window", true}, Case{"two writes", false}}) {
        SCOPED_TRACE(c.what);
        CKJTask* topic = Sub(central);
        // The style the topic's preset slot takes its look from. Changing it does not redraw the
        // topic, so the palette and the slot now disagree, which is the state this test needs.
        CQKDStyle* slot = controller->GetPresetStyles().at(controller->GetPresetItemType(Pos(topic)));
        doc.Undo().BeginGroup(nullptr);
        // AddAttribIn hands back a more general attribute type, so the cast is needed to reach
        // SetValue.
        dynamic_cast<CQKDStyleAttribVariant*>(slot->AddAttribIn(kQKDAttrFillPattern, &class_CQKDStyleAttribVariant))
            ->SetValue(42);
        doc.Undo().EndGroup();
        SelectTopics({topic});
        ASSERT_EQ(LineData().m_Pattern.GetValue(), 0) << "the topic shows no fill";

        if (c.oneWrite)
            lineFill->BeginApply();
        // Goes through the field's Choose, the path of a user's choice, because the value equals
        // the one already shown and still has to be stored.
        LineData().m_Pattern.Choose(0);
        // Sets off the re-master that would bring in pattern 42 if the no fill were not the
        // topic's own. The 7 passed here is stored as line width 8.
        LineData().SetLineWeight(7, eValueStateKeep);
        if (c.oneWrite)
            lineFill->EndApply();
        EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrFillPattern), 0);
        EXPECT_EQ(values::Integer(Drawing(topic), kQKDAttrLineWidth), 8);
        EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), kQKDAttrFillPattern));
    }
}

// Two topics that disagree show the first one's pattern, mixed: choosing
// that pattern gives it to both.
TEST_F(LineFillControllerTest, ChoosingTheMixedFieldsShownValueReachesEveryTopic)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    // Gives pattern 9 to the second topic alone; the first is then put first in the selection, so
    // its different pattern is the one shown.
    SelectTopics({second});
    LineData().SetPattern(9, eValueStateKeep);
    SelectTopics({first, second});
    ASSERT_EQ(LineData().m_Pattern.GetState(), eValueStateMixed);
    int const shown = LineData().m_Pattern.GetValue();
    // If the shown value were 9, the second topic would already have it and the choice would not
    // be tested.
    ASSERT_NE(shown, 9);
    std::size_t const steps = UndoSteps();

    LineData().m_Pattern.Choose(shown);
    EXPECT_EQ(values::Integer(Drawing(second), kQKDAttrFillPattern), shown);
    EXPECT_EQ(values::Integer(Drawing(first), kQKDAttrFillPattern), shown);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(LineFillControllerTest, SetNoTargetAndAClosedPageLeaveNothingBehind)
{
    CKJTask* topic = Sub(central);
    SelectTopics({topic});
    ASSERT_EQ(lineFill->GetDrawings().size(), 1u);
    lineFill->SetNoTarget();
    EXPECT_TRUE(lineFill->GetDrawings().empty());
    EXPECT_EQ(lineFill->GetPage(), nullptr);
    std::size_t const steps = UndoSteps();
    // The field can still be written without a target, but the change must reach no drawing and
    // open no undo step.
    LineData().SetPattern(9, eValueStateKeep);
    EXPECT_EQ(UndoSteps(), steps);

    // Selected again so that the palette holds the page once more before the second way of losing
    // it.
    SelectTopics({topic});
    ASSERT_EQ(lineFill->GetPage(), controller);
    // Announces the page's end through the static call while the controller is still alive, so the
    // checks cover the palette's answer to the notice and not the destruction itself.
    IKQSelectionPalette::PageGone(controller);
    EXPECT_EQ(lineFill->GetPage(), nullptr);
    EXPECT_TRUE(lineFill->GetDrawings().empty());
}

}  // namespace format_palette_test
