// The Format Topic dialog's controller on a page of a 72 dpi display: what
// a selection shows, what each field stores, its undo steps and kernel
// updates, and that it keeps nothing of a page that went away.

#include "FormatPaletteFixture.h"
#include "KQFormatTopicChoices.h"

#include <cmath>

namespace format_palette_test {

using Data = CKQFormatTopicDlgData;
namespace values = kq_style_values;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. The
// document, page controller, central topic and palettes they use come from the base.
class FormatTopicControllerTest : public FormatPaletteTest {};

TEST_F(FormatTopicControllerTest, MillimetresConvertAtTheDisplaysResolution)
{
    // 25.4 mm is one inch, which is 72 units at 72 dpi. The later checks repeat this factor, 72 /
    // 25.4, by hand.
    EXPECT_DOUBLE_EQ(formatTopic->UnitsOfMillimetres(25.4), 72.0);
    EXPECT_DOUBLE_EQ(formatTopic->MillimetresOfUnits(72.0), 25.4);
}

TEST_F(FormatTopicControllerTest, PreferredWidthTakesAtLeastThirtyUnitsAndDropsTheFraction)
{
    CKJTask* topic = Sub(central);
    SelectTopics({topic});
    struct Case {
        double millimetres;
        double units;
    };
    // 5 mm is about 14.2 units and is raised to 30; 50 mm is about 141.7 and is cut, not rounded,
    // to 141.
    for (Case const c : {Case{5.0, 30.0}, Case{50.0, 141.0}}) {
        TopicData().SetWidth(c.millimetres, eValueStateKeep);
        EXPECT_EQ(Drawing(topic)->GetPreferredTextAZWidth(), c.units) << c.millimetres << " mm";
    }
}

TEST_F(FormatTopicControllerTest, SelectionShowsTheFirstTopicAndMarksDifferencesMixed)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    // The values are written straight to the drawings, not through the palette, so the palette
    // learns of them when the selection is made. Padding differs between the topics while the
    // margins agree, which lets one selection show both a mixed and an unmixed field.
    doc.Undo().BeginGroup(nullptr);
    values::SetOwnReal(Drawing(first), KQAttrib(kKQAttrTopicPadding), formatTopic->UnitsOfMillimetres(1.0));
    values::SetOwnReal(Drawing(second), KQAttrib(kKQAttrTopicPadding), formatTopic->UnitsOfMillimetres(2.0));
    values::SetOwnRect(Drawing(first), KQAttrib(kKQAttrTopicMargins), SKQRectValue{9.0, 9.0, 9.0, 9.0});
    values::SetOwnRect(Drawing(second), KQAttrib(kKQAttrTopicMargins), SKQRectValue{9.0, 9.0, 9.0, 9.0});
    doc.Undo().EndGroup();
    // Counted after the setup group has closed, so the last check measures the selection alone.
    std::size_t const steps = UndoSteps();

    SelectTopics({first, second});
    EXPECT_TRUE(TopicData().HasTarget());
    // Stored in units and shown in millimetres, so the value goes through the conversion twice and
    // is compared with a tolerance.
    EXPECT_NEAR(TopicData().m_Padding.GetValue(), 1.0, 1e-9);
    EXPECT_EQ(TopicData().m_Padding.GetState(), eValueStateMixed);
    EXPECT_NE(TopicData().m_Margins.GetState(), eValueStateMixed);
    EXPECT_TRUE(TopicData().m_UseLeftMargin.GetValue()) << "four equal margins";
    EXPECT_EQ(UndoSteps(), steps) << "showing a selection changes nothing";
}

TEST_F(FormatTopicControllerTest, UnequalMarginsTurnUseLeftMarginOff)
{
    CKJTask* topic = Sub(central);
    doc.Undo().BeginGroup(nullptr);
    // One side that differs from the other three is enough to turn the flag off.
    values::SetOwnRect(Drawing(topic), KQAttrib(kKQAttrTopicMargins), SKQRectValue{3.0, 4.0, 4.0, 4.0});
    doc.Undo().EndGroup();
    SelectTopics({topic});
    EXPECT_FALSE(TopicData().m_UseLeftMargin.GetValue());
}

TEST_F(FormatTopicControllerTest, LineStyleItemsFiveAndSixAreExchanged)
{
    namespace choices = kq_format_topic_choices;
    CKJTask* topic = Sub(central);
    SelectTopics({topic});
    // The exchange works both ways: item 5 is stored as style 6, and style 5 is shown as item 6.
    // Dropping it on one side would make the dialog show a different style from the one just
    // chosen.
    TopicData().SetLineStyle(choices::LineStyleOfItem(5), eValueStateKeep);
    EXPECT_EQ(values::Integer(Drawing(topic), KQAttrib(kKQAttrBranchLineStyle)), 6) << "Rounded Elbow";
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), KQAttrib(kKQAttrBranchLineStyle)));
    EXPECT_EQ(choices::ItemOfLineStyle(5), 6) << "Sheared Elbow shows item 6";
}

TEST_F(FormatTopicControllerTest, CalloutShowsItsShapeAndAutomaticStoresTheOvalBalloon)
{
    namespace choices = kq_format_topic_choices;
    CKJTask* callout = Sub(central);
    // Made a callout before it is selected, because the selection decides whether the palette
    // works with the callout shapes.
    MakeCallout(callout);
    doc.Undo().BeginGroup(nullptr);
    values::SetOwnInteger(Drawing(callout), KQAttrib(kKQAttrTopicShape), 13);
    doc.Undo().EndGroup();
    SelectTopics({callout});
    ASSERT_TRUE(formatTopic->IsCallouts());
    EXPECT_EQ(TopicData().m_Shape.GetValue(), 13);
    // The flag picks the callout list, where the stored shape 13 sits at item 6.
    EXPECT_EQ(choices::ItemOfShape(TopicData().m_Shape, true), 6);

    // Moves the callout away from 13 first; otherwise the check after choosing item 1 would pass
    // even if nothing had been stored.
    TopicData().SetShape(11, eValueStateKeep);
    ASSERT_EQ(values::Integer(Drawing(callout), KQAttrib(kKQAttrTopicShape)), 11);
    TopicData().SetShape(*choices::ShapeOfItem(1, true), eValueStateKeep);
    EXPECT_EQ(values::Integer(Drawing(callout), KQAttrib(kKQAttrTopicShape)), 13) << "a callout never holds -1";
    EXPECT_EQ(choices::ShapeOfItem(1, false), -1) << "a topic stores Automatic as it is";
}

TEST_F(FormatTopicControllerTest, BetweenIsOneKernelUpdateForAllTopicsFromParentNone)
{
    std::vector<CKJTask*> topics = {Sub(central), Sub(central), Sub(central)};
    for (CKJTask* topic : topics)
        Sub(topic);
    SelectTopics(topics);

    // Building the topics and selecting them may raise the counter, so it is zeroed just before
    // the change being measured.
    kernelBatches.batches = 0;
    std::size_t const steps = UndoSteps();
    TopicData().SetBetween(20.0, eValueStateKeep);
    EXPECT_EQ(kernelBatches.batches, 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    // 20 mm is 20 * 72 / 25.4, about 56.7 units. Unlike the preferred width, the spacing keeps its
    // fraction.
    for (CKJTask* topic : topics)
        EXPECT_NEAR(Pos(topic)->GetBranch()->GetSubtopicSpacingV(), 20.0 * 72.0 / 25.4, 1e-9);

    kernelBatches.batches = 0;
    TopicData().SetFromParent(12.0, eValueStateKeep);
    // No bracket of its own: each topic's change is a batch of its own.
    EXPECT_EQ(kernelBatches.batches, 3);
    for (CKJTask* topic : topics)
        EXPECT_NEAR(Pos(topic)->GetBranch()->GetSubtopicSpacingH(), 12.0 * 72.0 / 25.4, 1e-9);
}

TEST_F(FormatTopicControllerTest, MarginsOfThreeTopicsAreOneUndoStepAndEachSubTreeRemasteredOnce)
{
    // The selection overlaps on purpose: child lies inside parent's sub-tree and is selected as
    // well, so a walk per selected topic would visit child and grandChild twice.
    CKJTask* parent = Sub(central);
    CKJTask* child = Sub(parent);
    CKJTask* grandChild = Sub(child);
    CKJTask* other = Sub(central);
    SelectTopics({parent, child, other});

    std::size_t const steps = UndoSteps();
    doc.subSteps = 0;
    kernelBatches.batches = 0;
    TopicData().SetMargins(SKQTopicMargins{2.0, 2.0, 2.0, 2.0}, eValueStateKeep);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_LE(kernelBatches.batches, 1);
    // The parent's sub-tree (parent, child, grand-child) and the other topic
    // once each: two topics after the first of their walks.
    EXPECT_EQ(doc.subSteps, 2);
    for (CKJTask* topic : {parent, child, other}) {
        auto const margins = values::Rect(Drawing(topic), KQAttrib(kKQAttrTopicMargins));
        // Stops here if a topic has no margins, since the next line dereferences the optional.
        ASSERT_TRUE(margins.has_value());
        EXPECT_NEAR(margins->left, 2.0 * 72.0 / 25.4, 1e-9);
        EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), KQAttrib(kKQAttrTopicMargins)));
    }
    // The grand-child is reached by the re-master but was not selected, so the margins must not be
    // marked as its own.
    EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(Pos(grandChild), KQAttrib(kKQAttrTopicMargins)));

    // A single undo must take the own mark off all three topics, which shows that the one step
    // holds the whole change.
    doc.Undo().Undo();
    for (CKJTask* topic : {parent, child, other})
        EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), KQAttrib(kKQAttrTopicMargins)));
}

TEST_F(FormatTopicControllerTest, SetNoTargetForgetsThePageAndItsDrawings)
{
    CKJTask* topic = Sub(central);
    SelectTopics({topic});
    // Shows that the palette really held the page, without which the null checks after SetNoTarget
    // would prove nothing.
    ASSERT_EQ(formatTopic->GetPage(), controller);
    formatTopic->SetNoTarget();
    EXPECT_EQ(formatTopic->GetPage(), nullptr);
    EXPECT_TRUE(formatTopic->GetDrawings().empty());
    EXPECT_FALSE(TopicData().HasTarget());

    // A change now reaches no topic and opens no undo step.
    std::size_t const steps = UndoSteps();
    TopicData().SetShape(5, eValueStateKeep);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), KQAttrib(kKQAttrTopicShape)));
}

TEST_F(FormatTopicControllerTest, SelectionWithoutTopicsLeavesTheValuesAndDisables)
{
    CKJTask* topic = Sub(central);
    SelectTopics({topic});
    // Kept from the earlier selection to compare with after the empty one. The width stays as
    // shown, while the image ID goes back to -1.
    double const width = TopicData().m_Width;
    Select({});
    EXPECT_FALSE(TopicData().HasTarget());
    EXPECT_EQ(TopicData().m_ImageID.GetValue(), -1);
    EXPECT_EQ(TopicData().m_Width.GetValue(), width);
}

// The palettes live as long as the application; a page goes with its
// document, and nothing of it may stay behind.
TEST(FormatTopicPageGone, ClosingTheDocumentLeavesNoPageDrawingsOrPictures)
{
    // This test does without the fixture, so it registers the rich text factory itself, and at the
    // end clears the pool and then unregisters the factory.
    CQKRichTextService::RegisterFactory();
    // Declared outside the inner block so that it outlives the document, which is destroyed at the
    // closing brace while the palette still has its page, drawings and picture list.
    CKQFormatTopicDlgController palette;
    palette.Init();
    palette.SetDisplayResolution(72);
    {
        page_views_test::PageDocument doc;
        int const page = doc.NewPage();
        CKQVozuDevViewController* controller = doc.Views().GetController(page);
        CKJTask* central = doc.NewTopic(page);
        std::vector<CQKDDrawing*> drawings = {dynamic_cast<CQKDDrawing*>(
            controller->FindDrawingByBranchPos(doc.Branches()->GetBranchPos(central->GetTreeItemMasterIn())))};
        palette.SetPictureList(doc.GetBackgroundPictures(), &doc);
        palette.OnChangeTopicSelection(drawings, controller);
        // Makes sure there is something to forget before the document closes.
        ASSERT_EQ(palette.GetDrawings().size(), 1u);
    }
    EXPECT_EQ(palette.GetPage(), nullptr);
    EXPECT_TRUE(palette.GetDrawings().empty());
    EXPECT_EQ(palette.GetPictureList(), nullptr);
    // A change after the close touches nothing (ASan would see it).
    palette.GetFormatData()->SetShape(4, eValueStateKeep);
    CKQTempRTS::ClearPool();
    IQKRichTextService::SetFactory(nullptr);
}

}  // namespace format_palette_test
