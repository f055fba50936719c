// The Edit menu's selection commands on the map, the page background as an
// undo step per colour, and the drawing order acting on the first selected
// drawing alone.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IKQBranch.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"
#include "QKDDrawKernelEvent.h"
#include "QKDLayer.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace page_select_all_test {

using page_views_test::PageDocument;

// Counts the selection events of the draw manager it listens to; other events pass uncounted.
// Building a page may raise such events itself, so a test sets changes back to 0 right before the
// command it measures.
class SelectionEvents : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    QKLong OnEventHandler(Event* event) override
    {
        changes += event->GetClassID() == kDKChangeSelection ? 1 : 0;
        return 0;
    }
    int changes = 0;
};

// The listener is a member declared after doc, so it is destroyed first; the destructor takes it
// off the draw manager while both are still alive.
class PageSelectAllTest : public ::testing::Test {
protected:
    PageSelectAllTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        centralTask = doc.NewTopic(page);
        central = Pos(centralTask);
        Map()->AddListener(&events);
    }
    ~PageSelectAllTest() override { Map()->RemoveListener(&events); }

    IKQBranchPos* Pos(CKJTask* task) const { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    CQKDSelectionManager* Selection() const { return Map()->GetSelectionManager(); }
    CQKDDrawing* Drawing(IKQBranchPos* position) const
    {
        return dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position));
    }
    CQKDShapeDrawing* Shape()
    {
        // Creating, sizing and adding the shape share one undo group, so each shape is one group
        // on the undo stack before a test takes its counts.
        doc.Undo().BeginGroup(nullptr);
        auto* shape = dynamic_cast<CQKDShapeDrawing*>(Map()->CreateDrawing(&class_CQKDShapeDrawing));
        shape->SetSize(TQKSize<double>(40.0, 40.0));
        Map()->drAdd(shape);
        doc.Undo().EndGroup();
        return shape;
    }
    CKQRelationDrawing* Relation(IKQBranchPos* from, IKQBranchPos* to)
    {
        auto* relations = static_cast<IKQRelationManager*>(
            doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
        // The relation is made inside the edit, and its drawing is looked up only after the edit
        // has ended.
        IKQRelation* relation = nullptr;
        doc.Edit([&] { relation = relations->NewRelation(from->GetBranch(), to->GetBranch()); });
        return controller->GetRelationDrawing(relation->FindRelationPosByPage(doc.Page(page)));
    }
    // The order of the list becomes the order of the selection, which matters because the depth
    // commands go by the first selected drawing. Clearing first keeps an earlier selection from
    // staying in front.
    void SelectDrawings(std::vector<CQKDDrawing*> const& drawings)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (CQKDDrawing* drawing : drawings)
            Map()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
    }
    std::vector<CQKDDrawing*> Selected() const
    {
        std::vector<CQKDDrawing*> selected;
        for (unsigned n = 0; n < Selection()->drSize(); ++n)
            selected.push_back(Selection()->drGet(n));
        return selected;
    }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        doc.Views().GetGridKernel(page)->GetGrid()->GetSelectedRows(rows);
        return rows;
    }

    PageDocument doc;
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;
    CKJTask* centralTask = nullptr;
    IKQBranchPos* central = nullptr;
    SelectionEvents events;
};

TEST_F(PageSelectAllTest, SelectAllTakesEveryTopicShapeAndRelationButNoTopicPartsInOneEvent)
{
    // Three topics with two sub-topics each make nine, listed parent before children: made[0] is
    // the first topic and made[4] the first sub-topic of the second one, so the relation joins two
    // different branches.
    std::vector<CKJTask*> const made = doc.AddTree(centralTask, 3, 2);
    CQKDShapeDrawing* shape = Shape();
    CKQRelationDrawing* relation = Relation(Pos(made[0]), Pos(made[4]));
    ASSERT_NE(relation, nullptr);
    auto* topic = dynamic_cast<CKQTopicDrawing*>(Drawing(Pos(made[0])));
    ASSERT_NE(topic, nullptr);
    events.changes = 0;

    controller->SelectAllOnMap();

    EXPECT_EQ(events.changes, 1) << "one selection event for the whole page";
    std::vector<CQKDDrawing*> const selected = Selected();
    // The list from AddTree leaves out the central topic, so the sum is 9 + 3 = 12: nine topics,
    // the central one, the shape and the relation.
    EXPECT_EQ(selected.size(), made.size() + 3) << "every topic, the shape and the relation";
    auto has = [&selected](CQKDDrawing* drawing) {
        return std::find(selected.begin(), selected.end(), drawing) != selected.end();
    };
    EXPECT_TRUE(has(shape));
    EXPECT_TRUE(has(relation));
    EXPECT_TRUE(has(Drawing(central)));
    // The count alone would still pass if a topic part had taken a topic's place, so the kind of
    // each selected drawing is checked too.
    for (CQKDDrawing* drawing : selected) {
        EXPECT_FALSE(drawing->IsKindOf(&class_CKQTopicTail)) << "no topic lines";
        EXPECT_FALSE(drawing->IsKindOf(&class_CKQTopicImageDrawing)) << "no topic pictures";
    }
    // The shape and the relation have no row in the outline, which leaves the nine topics and the
    // central one: ten rows.
    EXPECT_EQ(SelectedRows().size(), made.size() + 1) << "the outline follows with every topic's row";
}

TEST_F(PageSelectAllTest, DeselectAllEmptiesTheSelectionAndTheOutlinesRowsInOneEvent)
{
    doc.AddTree(centralTask, 3, 0);
    controller->SelectAllOnMap();
    events.changes = 0;
    // Taken after everything is selected, so the comparison at the end measures the deselecting
    // alone.
    std::size_t const steps = doc.Undo().GetUndoCount();

    controller->DeselectAllOnMap();

    EXPECT_EQ(events.changes, 1);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps) << "selecting is no undo step";
}

TEST_F(PageSelectAllTest, EachBackgroundColourChosenIsOneUndoStepAndUndoingAnEarlierStepKeepsLaterOnes)
{
    GY_COLOR red;
    red.SetColorRGB(GY_ARGB{0, 200, 0, 0});
    GY_COLOR blue;
    blue.SetColorRGB(GY_ARGB{0, 0, 0, 200});
    std::size_t const steps = doc.Undo().GetUndoCount();

    int const marks = doc.m_modifiedMarks;
    controller->SetBackgroundColor(red);
    EXPECT_GT(doc.m_modifiedMarks, marks) << "the document is marked changed, so the colour is saved";
    controller->SetBackgroundColor(red);
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps + 1) << "the same colour again is no step";
    doc.Edit([&] { doc.Tasks()->NewTask(centralTask, -1); });
    controller->SetBackgroundColor(blue);
    // Red, the new topic and blue make three steps; choosing red a second time added none.
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps + 3);

    ASSERT_TRUE(doc.Undo().Undo());
    EXPECT_TRUE(controller->GetBackgroundColor() == red) << "undo takes the last colour back";
    // This undo removes the topic added between the two colours. The colour must not go back with
    // it, so a step may restore only what it changed and not the page's whole state.
    ASSERT_TRUE(doc.Undo().Undo());
    EXPECT_TRUE(controller->GetBackgroundColor() == red) << "undoing the topic keeps the colour chosen before";
    // The two redos bring back the topic and then blue, in the order they were first done.
    ASSERT_TRUE(doc.Undo().Redo());
    ASSERT_TRUE(doc.Undo().Redo());
    EXPECT_TRUE(controller->GetBackgroundColor() == blue);
}

// A colour chooser runs the main loop: the page it was opened for may be
// deleted before the colour comes back.
TEST_F(PageSelectAllTest, ADeletedPageHasNoBackgroundColourAndTakesNone)
{
    GY_COLOR red;
    red.SetColorRGB(GY_ARGB{0, 200, 0, 0});
    controller->SetBackgroundColor(red);
    // The deletion is an undoable edit, and the controller is still called afterwards: it has to
    // answer for a page that is gone.
    doc.Edit([&] { controller->Delete(); });
    std::size_t const steps = doc.Undo().GetUndoCount();

    EXPECT_FALSE(controller->HasBackgroundColor());
    controller->SetBackgroundColor(red);
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps) << "no step for a deleted page";

    // If the refused colour had left a step, this undo would take that step back and the page
    // would stay deleted.
    ASSERT_TRUE(doc.Undo().Undo());
    EXPECT_TRUE(controller->GetBackgroundColor() == red) << "the page brought back keeps its colour";
}

TEST_F(PageSelectAllTest, DrawingOrderMovesOnlyAFirstSelectedShapePictureOrRelation)
{
    std::vector<CKJTask*> const made = doc.AddTree(centralTask, 2, 0);
    CQKDShapeDrawing* back = Shape();
    CQKDShapeDrawing* front = Shape();
    CKQRelationDrawing* relation = Relation(Pos(made[0]), Pos(made[1]));
    CQKDLayer* layer = front->GetLayer();
    ASSERT_NE(layer, nullptr);
    // Gives the places of back, front and the relation, in that order. A higher index is nearer
    // the front. The two shapes are looked up in one layer, the relation in its own.
    auto order = [&] {
        return std::vector<int>{layer->drFind(back), layer->drFind(front), relation->GetLayer()->drFind(relation)};
    };

    // A topic first: nothing moves, though a shape follows it.
    SelectDrawings({Drawing(central), back});
    std::vector<int> const before = order();
    EXPECT_FALSE(controller->CanChangeDepthOrder());
    controller->OnBringToFront();
    EXPECT_EQ(order(), before);

    // A shape first: it alone moves, the second shape stays where it was.
    SelectDrawings({back, front});
    int const marks = doc.m_modifiedMarks;
    controller->OnBringToFront();
    EXPECT_GT(doc.m_modifiedMarks, marks) << "a new order is a change to save";
    // Moving back to the front closes the gap it leaves below front, so front's index drops
    // although front itself was not moved.
    std::vector<int> const after = order();
    EXPECT_GT(after[0], before[0]) << "the first selected shape came forward";
    EXPECT_LT(after[1], before[1]) << "the second one only gave way";

    // A relation first moves too.
    SelectDrawings({relation, back});
    ASSERT_TRUE(controller->CanChangeDepthOrder());
    controller->OnSendToBack();
    // Index 0 is the rearmost place of the relation's own layer, whatever else is drawn there.
    EXPECT_EQ(relation->GetLayer()->drFind(relation), 0);
}

}  // namespace page_select_all_test
