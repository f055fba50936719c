// Editing a page's map: deleting topics, relations, pictures and symbols,
// detaching, moving topics among siblings and up and down the tree, depth
// order, levels shown, arranging and ordering, and the keyboard walk. Each
// command is one undo step, and one that changes nothing leaves none.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationMessage.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQRelation.h"
#include "IKQTopicDrawing.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"
#include "QKDLayer.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"
#include "SmallStack.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace map_edit_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

// Fixture for edits made through one page's view controller. A test builds its tree with Sub, Subs
// and Floating, selects drawings, notes the undo count, runs a controller command, and then
// compares the branch tree, the drawings, the outline grid and the undo count, since a command has
// to keep them in step. Model changes go through doc.Edit and selections through an undo group.
// The page and its controller must exist before the central topic, from which the other topics
// hang.
class MapEditTest : public ::testing::Test {
protected:
    MapEditTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        centralTask = doc.NewTopic(page);
        central = Pos(centralTask);
    }

    IKQBranchPos* Pos(CKJTask* task) const { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    // Adds a sub-topic under parent. Repeated calls give siblings in the order of the calls, which
    // the tests rely on when they compare Children.
    IKQBranchPos* Sub(IKQBranchPos* parent)
    {
        // Where the layout puts it, as an insertion does.
        IKQBranchPos* made = nullptr;
        doc.Edit([&] { made = doc.Branches()->CreateBranchPos(parent, 0.0, 0.0, true, nullptr); });
        return made;
    }
    std::vector<IKQBranchPos*> Subs(IKQBranchPos* parent, int count)
    {
        std::vector<IKQBranchPos*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(Sub(parent));
        return made;
    }
    // A floating topic is a sibling of the central one: it hangs from the central topic's parent,
    // the page's root. Unlike Sub it brings its own position, so the flag after the coordinates is
    // false here and true there.
    IKQBranchPos* Floating()
    {
        IKQBranchPos* made = nullptr;
        doc.Edit([&] { made = doc.Branches()->CreateBranchPos(central->GetParent(), 600.0, 40.0, false, nullptr); });
        return made;
    }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    // Null when the controller has no drawing for the position or the drawing is of another kind.
    CQKDDrawing* Drawing(IKQBranchPos* position) const
    {
        return dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position));
    }
    CKQTopicDrawing* TopicDrawing(IKQBranchPos* position) const
    {
        return dynamic_cast<CKQTopicDrawing*>(Drawing(position));
    }
    // Replaces the selection. It must leave no undo step of its own: the first delete test counts
    // its steps before selecting and still expects just one more after the command.
    void SelectDrawings(std::initializer_list<CQKDDrawing*> drawings)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (CQKDDrawing* drawing : drawings)
            Map()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
    }
    // Selects in the order given, which matters where a command looks at the first topic selected.
    // An empty list only clears the selection.
    void Select(std::initializer_list<IKQBranchPos*> topics)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (IKQBranchPos* topic : topics)
            Map()->SelectDrawing(Drawing(topic));
        doc.Undo().EndGroup();
    }
    std::vector<IKQBranchPos*> Children(IKQBranchPos* parent) const
    {
        std::vector<IKQBranchPos*> children;
        for (int i = 0; i < parent->GetSubBranchPosCount(); ++i)
            children.push_back(parent->GetSubBranchPos(i));
        return children;
    }
    // Joins the two branches rather than their places on the page; RelationDrawing then finds the
    // line for this page.
    IKQRelation* Relate(IKQBranchPos* from, IKQBranchPos* to)
    {
        IKQRelation* relation = nullptr;
        doc.Edit([&] { relation = Relations()->NewRelation(from->GetBranch(), to->GetBranch()); });
        return relation;
    }
    IKQRelationManager* Relations() const
    {
        return static_cast<IKQRelationManager*>(
            doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
    }
    // Null when the relation has no place on this page, so tests assert the result before using
    // it.
    CKQRelationDrawing* RelationDrawing(IKQRelation* relation) const
    {
        IKQRelationPos* position = relation->FindRelationPosByPage(doc.Page(page));
        return position != nullptr ? controller->GetRelationDrawing(position) : nullptr;
    }
    std::size_t TopicCount() const { return doc.Branches()->GetAllPageBranches(doc.Page(page)).size(); }
    std::size_t UndoSteps() { return doc.Undo().GetUndoCount(); }
    IKQBranchPos* Selected() const { return controller->GetSelectedBranchPos(true); }
    CKQGridControl* Grid() { return doc.Views().GetGridKernel(page)->GetGrid(); }
    // Gives -1 when the topic has no node or its node has no row, so that a missing row can't be
    // taken for row 0.
    int RowOf(IKQBranchPos* position) const
    {
        CQKGridControlNode* node = controller->FindTreeNodeByBranchPos(position);
        return node != nullptr && node->GetRow() != nullptr ? node->GetRow()->GetViewIndex() : -1;
    }
    // Makes an edit of its own, so count undo steps after calling it. A branch without a picture
    // reads -1.
    void SetPicture(IKQBranchPos* position, int id)
    {
        doc.Edit([&] { doc.Branches()->SetImageID(position->GetBranch(), id); });
    }

    // Declared before the pointers below, which the constructor fills from it; nothing in this
    // class deletes what they point to.
    PageDocument doc;
    // Stays -1 until the constructor makes the page; the controller, grid and topic lookups all go
    // by this index.
    int page = -1;
    Controller* controller = nullptr;
    CKJTask* centralTask = nullptr;
    IKQBranchPos* central = nullptr;
};

// --- Deleting ---------------------------------------------------------------------------

TEST_F(MapEditTest, DeletingATopicWithItsOwnSubTopicDeletesTheSubTreeOnceWithEveryRelationTouchingIt)
{
    // The tree is central with first, second and third, and two leaves under first. One relation
    // runs into the sub-tree that goes, the other joins two topics that stay.
    IKQBranchPos* first = Sub(central);
    std::vector<IKQBranchPos*> const leaves = Subs(first, 2);
    IKQBranchPos* second = Sub(central);
    IKQBranchPos* third = Sub(central);
    IKQRelation* intoSubTree = Relate(third, leaves[1]);
    IKQRelation* elsewhere = Relate(second, third);
    ASSERT_NE(RelationDrawing(intoSubTree), nullptr);
    // Fetched before the delete and asked IsDelete after it: once the relation is gone it can no
    // longer be looked up by its ends.
    CKQRelationDrawing* goneDrawing = RelationDrawing(intoSubTree);
    std::size_t const before = TopicCount();
    std::size_t const steps = UndoSteps();
    int const marks = doc.m_modifiedMarks;

    // A topic and its own child are both selected, so the child could be deleted twice: once by
    // itself and once with its parent.
    Select({first, leaves[0]});
    ASSERT_TRUE(controller->OnUpdateEditDelete());
    controller->OnDeleteObject(false);

    // Six topics become three. First and its two leaves go, and leaves[0] counts once although it
    // was selected as well.
    EXPECT_EQ(TopicCount(), before - 3);
    EXPECT_EQ(Children(central), (std::vector<IKQBranchPos*>{second, third}));
    EXPECT_TRUE(goneDrawing->IsDelete()) << "the relation into the sub-tree goes with it";
    // Third had two relations, one to leaves[1] and one to second; only the latter is left.
    EXPECT_EQ(TopicDrawing(third)->GetNumberOfRelations(), 1) << "its other end forgets it";
    EXPECT_EQ(Relations()->FindRelation(third->GetBranch(), leaves[1]->GetBranch()), nullptr);
    ASSERT_NE(RelationDrawing(elsewhere), nullptr);
    EXPECT_FALSE(RelationDrawing(elsewhere)->IsDelete());
    EXPECT_EQ(Selected(), second) << "the next topic is selected";
    EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
    // Only a rise is asked for, as the number of marks one delete makes is not part of the rule.
    EXPECT_GT(doc.m_modifiedMarks, marks);

    ASSERT_TRUE(doc.Undo().Undo());
    EXPECT_EQ(TopicCount(), before);
    // Looked up again by its two ends, so the check holds whether undo revives the old relation or
    // puts another in its place.
    IKQRelation* back = Relations()->FindRelation(third->GetBranch(), leaves[1]->GetBranch());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(RelationDrawing(back), nullptr);
    EXPECT_FALSE(RelationDrawing(back)->IsDelete());
}

// Select All and Delete on a big page: every topic but the central one and
// every relation go, the map's selection and the outline's rows keep the
// central topic alone, and one undo brings all of it back.
TEST_F(MapEditTest, SelectAllAndDeleteOnTenThousandTopicsWithRelationsLeavesTheCentralTopicAlone)
{
    std::vector<CKJTask*> const made = doc.AddTree(centralTask, 100, 99);
    std::vector<IKQRelation*> relations;
    doc.Edit([&] {
        // The two strides spread the ends over the list: n = 0 joins entries 0 and 13, n = 1 joins
        // 37 and 7932. The remainder keeps the index inside the list when n * 7919 runs past its
        // end.
        for (std::size_t n = 0; n < 300; ++n)
            relations.push_back(Relations()->NewRelation(Pos(made[(n * 37) % made.size()])->GetBranch(),
                                                         Pos(made[(n * 7919 + 13) % made.size()])->GetBranch()));
    });
    std::size_t const before = TopicCount();
    // The list from AddTree leaves out the central topic, hence one more on the page. If this
    // fails, the setup is wrong and the counts below mean nothing.
    ASSERT_EQ(before, made.size() + 1);
    doc.Undo().BeginGroup(nullptr);
    Map()->SelectAllDrawings();
    doc.Undo().EndGroup();

    controller->OnDeleteObject(false);

    EXPECT_EQ(TopicCount(), 1u);
    // The size of the table is compared, so entries of deleted topics have to leave it; marking
    // their drawings as deleted is not enough.
    EXPECT_EQ(controller->Data()->m_topicDrawings.size(), 1u);
    EXPECT_TRUE(controller->Data()->m_relationDrawings.empty());
    CQKDSelectionManager* selection = Map()->GetSelectionManager();
    ASSERT_EQ(selection->drSize(), 1u) << "the central topic stays, selected as it was";
    EXPECT_EQ(selection->drGet(0), Drawing(central));
    // The outline keeps its own row selection beside the map's, so it is checked separately: row
    // numbers of deleted topics must not linger in it.
    std::vector<int> rows;
    Grid()->GetSelectedRows(rows);
    EXPECT_EQ(rows, std::vector<int>{RowOf(central)}) << "the outline selects its row alone";

    ASSERT_TRUE(doc.Undo().Undo());
    EXPECT_EQ(TopicCount(), before);
    // Undo has to fill the controller's tables again as well as the model, or the topics would be
    // back without drawings.
    EXPECT_EQ(controller->Data()->m_topicDrawings.size(), before);
    EXPECT_EQ(controller->Data()->m_relationDrawings.size(), relations.size());
}

TEST_F(MapEditTest, DeletingNothingChangesNothingNotEvenTheUnsavedMark)
{
    // Not selected in either case. It gives a wrong delete something to take, which the last line
    // would show.
    IKQBranchPos* main = Sub(central);
    struct Case {
        char const* what;
        // A vector, which Select can't take since it wants an initializer list; the loop below
        // therefore selects by hand.
        std::vector<IKQBranchPos*> selected;
    };
    Case const cases[] = {
        {"nothing selected", {}},
        {"the central topic alone", {central}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (IKQBranchPos* topic : c.selected)
            Map()->SelectDrawing(Drawing(topic));
        doc.Undo().EndGroup();
        std::size_t const before = TopicCount();
        std::size_t const steps = UndoSteps();
        int const marks = doc.m_modifiedMarks;
        // The enabler says no, and the command is run all the same: it has to guard itself and not
        // count on a disabled menu item.
        EXPECT_FALSE(controller->OnUpdateEditDelete());
        controller->OnDeleteObject(false);
        EXPECT_EQ(TopicCount(), before);
        EXPECT_EQ(UndoSteps(), steps);
        EXPECT_EQ(doc.m_modifiedMarks, marks);
    }
    EXPECT_FALSE(main->IsDelete());
}

// A topic whose picture is the selected part loses the picture only, and
// the selection stays on it. Picture 0 is clipart like any other.
TEST_F(MapEditTest, ASelectedPictureGoesAloneAndTheSelectionStays)
{
    // Main is used by two cases. The first takes its picture away again, so the second starts from
    // a topic without one.
    IKQBranchPos* main = Sub(central);
    // The sibling that a delete of the whole topic would select next, so Selected tells the two
    // outcomes apart.
    IKQBranchPos* next = Sub(central);
    struct Case {
        char const* what;
        IKQBranchPos* topic;
        int picture;
    };
    // The central topic can't be deleted itself, yet its picture can, so the enabler must say yes
    // here though it says no for the same topic without a selected picture.
    Case const cases[] = {
        {"a main topic's clipart picture 0", main, 0},
        {"a main topic's user picture", main, 4999},
        {"the central topic's document picture", central, 10000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SetPicture(c.topic, c.picture);
        // The edit went to the branch; this makes sure the drawing has taken it over before the
        // delete is tried.
        ASSERT_EQ(TopicDrawing(c.topic)->iGetImageID(), c.picture);
        Select({c.topic});
        // Comes after Select, as it marks a part within the topic that is already selected.
        TopicDrawing(c.topic)->SetImageSelected(true);
        EXPECT_TRUE(controller->OnUpdateEditDelete());
        std::size_t const steps = UndoSteps();
        controller->OnDeleteObject(false);
        EXPECT_FALSE(c.topic->IsDelete());
        // No picture is -1, in the branch and in the drawing. A test for zero would take picture 0
        // for none.
        EXPECT_EQ(c.topic->GetBranch()->GetImageID(), -1);
        EXPECT_EQ(TopicDrawing(c.topic)->iGetImageID(), -1);
        EXPECT_FALSE(TopicDrawing(c.topic)->GetImageSelected());
        EXPECT_EQ(Selected(), c.topic);
        EXPECT_EQ(UndoSteps(), steps + 1);
    }
    EXPECT_FALSE(next->IsDelete());
}

TEST_F(MapEditTest, RemovePictureTakesPictureZeroAndLeavesATopicWithoutOne)
{
    // The picture number is 0, so a check that treats 0 as no picture would leave this topic out
    // of the command.
    IKQBranchPos* clipart = Sub(central);
    IKQBranchPos* none = Sub(central);
    SetPicture(clipart, 0);
    Select({none});
    EXPECT_FALSE(controller->IsTopicHasEmbImage());
    std::size_t const steps = UndoSteps();
    controller->DoRemoveEmbImage();
    EXPECT_EQ(UndoSteps(), steps) << "nothing to remove, no step";

    // One topic with a picture is enough to enable the command; the one without is passed over and
    // adds no step.
    Select({clipart, none});
    EXPECT_TRUE(controller->IsTopicHasEmbImage());
    controller->DoRemoveEmbImage();
    EXPECT_EQ(clipart->GetBranch()->GetImageID(), -1);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(MapEditTest, DeletingTheLastOutlineRowsFocusesTheNewLastRow)
{
    // Rows follow the tree, so the last two main topics are the last two rows. With both gone no
    // row is left below to take the focus, and it must step up to mains[1].
    std::vector<IKQBranchPos*> const mains = Subs(central, 4);
    Select({mains[2], mains[3]});
    // Set after the selection is made and before the delete, which then treats the outline as the
    // side that leads and the map as the one that follows.
    controller->SetSelectionSource(Controller::kSelectionFromOutline);
    controller->OnDeleteObject(false);
    ASSERT_TRUE(mains[2]->IsDelete());
    ASSERT_TRUE(mains[3]->IsDelete());
    int const lastRow = RowOf(mains[1]);
    ASSERT_NE(lastRow, -1);
    EXPECT_EQ(lastRow, Grid()->GetRowCount() - 1);
    // The old focus index would now lie past the end: two rows fewer means the last index is two
    // lower.
    EXPECT_EQ(Grid()->GetFocusRow(), lastRow);
    EXPECT_EQ(Selected(), mains[1]) << "the map follows the outline";
}

TEST_F(MapEditTest, DeletingARelationAndAShapeLeavesTheTopics)
{
    IKQBranchPos* from = Sub(central);
    IKQBranchPos* to = Sub(central);
    IKQRelation* relation = Relate(from, to);
    CKQRelationDrawing* line = RelationDrawing(relation);
    ASSERT_NE(line, nullptr);
    doc.Undo().BeginGroup(nullptr);
    // Created from its runtime class and then added to the map. Both happen in one undo group, so
    // the shape is never undone halfway.
    auto* shape = dynamic_cast<CQKDShapeDrawing*>(Map()->CreateDrawing(&class_CQKDShapeDrawing));
    shape->SetSize(TQKSize<double>(40.0, 40.0));
    Map()->drAdd(shape);
    doc.Undo().EndGroup();
    std::size_t const before = TopicCount();
    // A relation line and a shape are no topics, so they are selected as drawings; the command has
    // to sort the mixed selection by kind.
    SelectDrawings({line, shape});
    controller->OnDeleteObject(false);
    EXPECT_TRUE(line->IsDelete());
    EXPECT_TRUE(shape->IsDelete());
    EXPECT_EQ(Relations()->FindRelation(from->GetBranch(), to->GetBranch()), nullptr);
    // The surviving end must drop the line from its count, which goes from 1 to 0 here.
    EXPECT_EQ(TopicDrawing(from)->GetNumberOfRelations(), 0);
    EXPECT_EQ(TopicCount(), before);
}

// --- Detaching and clearing content -------------------------------------------------------

// The central topic selected along with a main topic stays where it is:
// the page finds it as its root's first sub-topic.
TEST_F(MapEditTest, DetachMakesFloatingTopicsOfLevelOneOrDeeperOnly)
{
    IKQBranchPos* main = Sub(central);
    // The inner call adds a main topic and the outer one its child, so deep sits two levels below
    // the central topic.
    IKQBranchPos* deep = Sub(Sub(central));
    IKQBranchPos* floating = Floating();
    IKQBranchPos* root = central->GetParent();
    struct Case {
        char const* what;
        std::vector<IKQBranchPos*> selected;
        bool enabled;
    };
    // The first topic selected decides whether the command is enabled: central before main says
    // no, main before central says yes. The order of the cases counts too, as main has to be still
    // attached when the third case detaches it.
    Case const cases[] = {
        {"the central topic first", {central, main}, false},
        {"a floating topic first", {floating}, false},
        {"a main topic with the central topic after it", {main, central}, true},
        {"a sub-topic", {deep}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (IKQBranchPos* topic : c.selected)
            Map()->SelectDrawing(Drawing(topic));
        doc.Undo().EndGroup();
        EXPECT_EQ(controller->CanDetachTopic(), c.enabled);
        // Run even where the enabler said no; the central topic has to keep its place then as
        // well.
        controller->DoDetachTopic();
        EXPECT_EQ(doc.Branches()->FindMainIdea(doc.Page(page)), central);
        EXPECT_EQ(central->GetParent(), root);
    }
    // Detached topics now hang from the root beside the central topic, where Floating puts its
    // topics too.
    EXPECT_EQ(main->GetParent(), root);
    EXPECT_EQ(deep->GetParent(), root);
    EXPECT_EQ(controller->GetPresetItemType(main), eKQPresetFloating);
    EXPECT_EQ(controller->GetPresetItemType(deep), eKQPresetFloating);
}

TEST_F(MapEditTest, ADetachedShapeStaysWhereItIsInFrontAndNoLongerFollowsItsTopic)
{
    IKQBranchPos* main = Sub(central);
    doc.Undo().BeginGroup(nullptr);
    auto* shape = dynamic_cast<CQKDShapeDrawing*>(Map()->CreateDrawing(&class_CQKDShapeDrawing));
    shape->SetSize(TQKSize<double>(40.0, 40.0));
    shape->SetOrigin(TQKPoint<double>(300.0, 200.0));
    Map()->drAdd(shape);
    // Both tables hold the drawing by its interface type, so the pointer is converted once and
    // used for each.
    IQKDDrawing* attached = shape;
    // The attachment is kept in two directions, drawing to topic and topic to drawings. They have
    // to agree, so both are filled here and both are checked after the command.
    controller->Data()->m_drawingOwners[attached] = main;
    controller->Data()->m_attachedDrawings[main].first.push_back(attached);
    doc.Undo().EndGroup();
    SelectDrawings({shape});
    ASSERT_TRUE(controller->IsNeedDetachConnectedObjects());
    std::size_t const steps = UndoSteps();

    controller->DoDetachConnectedObjects();
    EXPECT_FALSE(controller->Data()->m_drawingOwners.contains(attached));
    EXPECT_TRUE(controller->Data()->m_attachedDrawings[main].first.empty());
    // In front means last in the layer: the highest index, the layer's size less one.
    EXPECT_EQ(shape->GetLayer()->drFind(shape), static_cast<int>(shape->GetLayer()->drSize()) - 1);
    // The shape was put at 300, 200 by hand; letting go of the topic must not move it.
    EXPECT_EQ(shape->GetOrigin(), TQKPoint<double>(300.0, 200.0));
    EXPECT_FALSE(controller->IsNeedDetachConnectedObjects());
    EXPECT_EQ(UndoSteps(), steps + 1);
}

// Only a topic that showed a completion symbol is set back to 0 %, in the
// same undo step as the symbols' removal.
TEST_F(MapEditTest, RemovingSymbolsResetsOnlyTheCompletionOfTopicsThatShowedOne)
{
    IKQBranchPos* done = Sub(central);
    IKQBranchPos* other = Sub(central);
    doc.Edit([&] {
        done->GetBranch()->InsertSymbol(3, -1);
        done->GetBranch()->InsertSymbol(85, -1);
        // Set after the symbols, so that 0.5 stands whatever inserting a symbol does to the
        // percentage.
        done->GetBranch()->GetTask()->SetComplete(0.5);
        // A symbol that shows no completion: it is removed like the others, while the 0.3 beside
        // it has to survive.
        other->GetBranch()->InsertSymbol(7, -1);
        other->GetBranch()->GetTask()->SetComplete(0.3);
    });
    Select({done, other});
    ASSERT_TRUE(controller->IsTopicHasSymbols());
    std::size_t const steps = UndoSteps();
    controller->DoRemoveMarkerSymbol();
    EXPECT_EQ(done->GetBranch()->GetSymbolCount(), 0);
    EXPECT_EQ(other->GetBranch()->GetSymbolCount(), 0);
    EXPECT_EQ(done->GetBranch()->GetTask()->GetComplete(), 0.0);
    EXPECT_EQ(other->GetBranch()->GetTask()->GetComplete(), 0.3);
    EXPECT_EQ(UndoSteps(), steps + 1);

    // One undo has to bring back both symbols and the percentage, which would fail if the reset
    // were a step of its own.
    ASSERT_TRUE(doc.Undo().Undo());
    EXPECT_EQ(done->GetBranch()->GetSymbolCount(), 2);
    EXPECT_EQ(done->GetBranch()->GetTask()->GetComplete(), 0.5);
}

// --- Moving in the tree ---------------------------------------------------------------------

TEST_F(MapEditTest, TwoAdjacentSelectedSiblingsMovedDownMoveTheLowerFirst)
{
    std::vector<IKQBranchPos*> const s = Subs(central, 4);
    Select({s[1], s[2]});
    ASSERT_TRUE(controller->CanMoveTopicToNextPos());
    std::size_t const steps = UndoSteps();
    controller->DoMoveTopicToNextPos();
    // From s0 s1 s2 s3, moving s2 first gives s0 s1 s3 s2, then s1 gives s0 s3 s1 s2. The other
    // way round, s1 would pass s2 and s2 would pass s1 again, and nothing would have changed.
    EXPECT_EQ(Children(central), (std::vector<IKQBranchPos*>{s[0], s[3], s[1], s[2]}));
    EXPECT_EQ(UndoSteps(), steps + 1);
    // s2 is last, and the only sibling below s1 is s2, itself selected. Without that rule s1 would
    // swap with it.
    EXPECT_FALSE(controller->CanMoveTopicToNextPos()) << "the last two have no free sibling below";
    controller->DoMoveTopicToNextPos();
    EXPECT_EQ(UndoSteps(), steps + 1) << "nothing moved, no step";

    // Upwards the upper one goes first: s0 s3 s1 s2 becomes s0 s1 s3 s2, then s0 s1 s2 s3.
    controller->DoMoveTopicToPrevPos();
    EXPECT_EQ(Children(central), (std::vector<IKQBranchPos*>{s[0], s[1], s[2], s[3]}));
}

TEST_F(MapEditTest, TreeMoveEnablers)
{
    std::vector<IKQBranchPos*> const mains = Subs(central, 2);
    IKQBranchPos* sub = Sub(mains[0]);
    IKQBranchPos* floating = Floating();
    IKQBranchPos* floatingChild = Sub(floating);
    struct Case {
        char const* what;
        IKQBranchPos* selected;
        bool next, previous, indent, outdent;
    };
    // Indenting goes with having a previous sibling, which would become the parent. A main topic
    // can't be outdented, as it would land beside the central one. A floating topic has the
    // central topic before it under the root, yet may neither move up nor indent, and its child
    // may not be outdented to the root.
    Case const cases[] = {
        {"the central topic", central, false, false, false, false},
        {"the first main topic", mains[0], true, false, false, false},
        {"the last main topic", mains[1], false, true, true, false},
        {"a sub-topic of a main topic", sub, false, false, false, true},
        {"a floating topic", floating, false, false, false, false},
        {"a floating topic's child", floatingChild, false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Select({c.selected});
        EXPECT_EQ(controller->CanMoveTopicToNextPos(), c.next);
        EXPECT_EQ(controller->CanMoveTopicToPrevPos(), c.previous);
        EXPECT_EQ(controller->CanIndentTopic(), c.indent);
        EXPECT_EQ(controller->CanOutdentTopic(), c.outdent);
    }
}

TEST_F(MapEditTest, AnIndentedMainTopicBecomesThePreviousMainTopicsLastSubTopicRestyled)
{
    std::vector<IKQBranchPos*> const mains = Subs(central, 3);
    // Already under mains[0], so the check can tell that the indented topic is added last and not
    // first.
    IKQBranchPos* existing = Sub(mains[0]);
    ASSERT_EQ(controller->GetPresetItemType(mains[1]), eKQPresetLevel1);
    Select({mains[1]});
    std::size_t const steps = UndoSteps();
    controller->DoIndentTopic();
    EXPECT_EQ(Children(mains[0]), (std::vector<IKQBranchPos*>{existing, mains[1]}));
    EXPECT_EQ(Children(central), (std::vector<IKQBranchPos*>{mains[0], mains[2]}));
    // The preset follows the new depth, from level 1 to level 2; a move that only changed the
    // parent would leave the old style.
    EXPECT_EQ(controller->GetPresetItemType(mains[1]), eKQPresetLevel2);
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_TRUE(doc.Undo().Undo());
    EXPECT_EQ(Children(central), (std::vector<IKQBranchPos*>{mains[0], mains[1], mains[2]}));
}

TEST_F(MapEditTest, AnOutdentedSubTopicFollowsItsFormerParentAndTakesTheSiblingsAfterIt)
{
    std::vector<IKQBranchPos*> const mains = Subs(central, 2);
    std::vector<IKQBranchPos*> const subs = Subs(mains[0], 3);
    Select({subs[1]});
    std::size_t const steps = UndoSteps();
    controller->DoOutdentTopic();
    // The topic lands right after its former parent, at index 1, and not at the end of the main
    // topics.
    EXPECT_EQ(Children(central), (std::vector<IKQBranchPos*>{mains[0], subs[1], mains[1]}));
    EXPECT_EQ(Children(mains[0]), std::vector<IKQBranchPos*>{subs[0]});
    // subs[2] stood below the moved topic and becomes its child; subs[0] stood above it and stays
    // with mains[0]. Read from top to bottom, the outline keeps its order.
    EXPECT_EQ(Children(subs[1]), std::vector<IKQBranchPos*>{subs[2]});
    EXPECT_EQ(controller->GetPresetItemType(subs[1]), eKQPresetLevel1);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(MapEditTest, SendingAShapeInFrontToTheBackGrowsTheShapesBorder)
{
    Sub(central);
    doc.Undo().BeginGroup(nullptr);
    auto* shape = dynamic_cast<CQKDShapeDrawing*>(Map()->CreateDrawing(&class_CQKDShapeDrawing));
    shape->SetSize(TQKSize<double>(40.0, 40.0));
    Map()->drAdd(shape);
    doc.Undo().EndGroup();
    CQKDLayer* layer = shape->GetLayer();
    ASSERT_NE(layer, nullptr);
    // The border counts the shapes lying behind the topics. The new shape is among them from the
    // start, so bringing it to the front lowers the count by one.
    int const border = Map()->GetShapesBorder();
    SelectDrawings({shape});
    ASSERT_TRUE(controller->CanChangeDepthOrder());

    controller->OnBringToFront();
    EXPECT_EQ(Map()->GetShapesBorder(), border - 1);
    EXPECT_EQ(layer->drFind(shape), static_cast<int>(layer->drSize()) - 1);
    int const top = layer->drFind(shape);
    controller->OnSendBackward();
    // One place down from the top still leaves the shape on the topics' side of the border.
    EXPECT_EQ(layer->drFind(shape), top - 1);
    EXPECT_EQ(Map()->GetShapesBorder(), border - 1) << "a step back among the topics counts no shape";
    controller->OnSendToBack();
    EXPECT_EQ(Map()->GetShapesBorder(), border) << "behind the topics again: one more";
    EXPECT_EQ(layer->drFind(shape), 0);
    controller->OnBringForward();
    EXPECT_EQ(Map()->GetShapesBorder(), border - 1) << "a step over the border leaves the shapes";
    // From index 0 to 1 the shape passes one drawing only, but that drawing is a topic, so the
    // shape has crossed the border and leaves the count.
    EXPECT_EQ(layer->drFind(shape), 1);

    Select({central});
    EXPECT_FALSE(controller->CanChangeDepthOrder()) << "topics keep their order";
}

// --- Levels ---------------------------------------------------------------------------------

class MapLevelsTest : public MapEditTest {
protected:
    // A single chain, central, main, sub, deep, deeper, with one topic per level. The open state
    // of one topic therefore tells whether the level below it shows.
    MapLevelsTest()
    {
        main = Sub(central);
        sub = Sub(main);
        deep = Sub(sub);
        deeper = Sub(deep);
    }
    IKQBranchPos* main = nullptr;
    IKQBranchPos* sub = nullptr;
    IKQBranchPos* deep = nullptr;
    IKQBranchPos* deeper = nullptr;
};

TEST_F(MapLevelsTest, ShowingUpToALevelHidesEverythingDeeperWhateverWasOpen)
{
    // With nothing selected the level commands work on the whole map, counted from the central
    // topic.
    Select({});
    struct Case {
        char const* what;
        void (Controller::*command)();
        std::vector<bool> open;  // central, main, sub, deep
    };
    // Each case starts from the state the one before left, so the order matters: level 1 closes
    // what level 2 kept open, and level 3 has to open main and sub again.
    Case const cases[] = {
        {"level 2", &Controller::DoCollapseLevel2, {true, true, false, false}},
        {"level 1", &Controller::DoCollapseLevel1, {true, false, false, false}},
        {"level 3", &Controller::DoCollapseLevel3, {true, true, true, false}},
        {"all levels", &Controller::DoShowAllTopics, {true, true, true, true}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t const steps = UndoSteps();
        (controller->*c.command)();
        std::vector<bool> const open = {central->IsVisibleSubItems(), main->IsVisibleSubItems(),
                                        sub->IsVisibleSubItems(), deep->IsVisibleSubItems()};
        EXPECT_EQ(open, c.open);
        // Deeper shows only when deep is open; it has no children, so its own state says nothing.
        EXPECT_EQ(deeper->IsVisible(), c.open[3]);
        // At most one step; how many topics a command opens or closes must not show in the undo
        // count.
        EXPECT_LE(UndoSteps(), steps + 1);
    }
    EXPECT_FALSE(controller->CanShowAllTopics());
    EXPECT_TRUE(controller->CanCollapseLevel3());
    // With a topic selected the levels count from it: deep is one below sub and deeper is two, so
    // there is a level 2 to show but no level 3.
    Select({sub});
    EXPECT_TRUE(controller->CanCollapseLevel2());
    EXPECT_FALSE(controller->CanCollapseLevel3()) << "two levels below the selected topic";
}

// The outline's rows follow a levels command without asking the map to lay
// itself out again per row: Level 1 then Show All Levels opens every row
// and puts every topic back where it stood.
TEST_F(MapEditTest, ShowAllLevelsOpensEveryRowAndPutsTheTopicsBack)
{
    std::vector<IKQBranchPos*> mains = Subs(central, 3);
    // The three main topics, then three sub-topics for each: twelve places to compare in all.
    std::vector<IKQBranchPos*> topics = mains;
    for (IKQBranchPos* main : mains)
        for (IKQBranchPos* sub : Subs(main, 3))
            topics.push_back(sub);
    Select({});
    auto const Origins = [&] {
        std::vector<TQKPoint<double>> origins;
        for (IKQBranchPos* topic : topics)
            origins.push_back(Drawing(topic)->GetOrigin());
        return origins;
    };
    std::vector<TQKPoint<double>> const before = Origins();
    std::size_t const steps = UndoSteps();
    controller->DoCollapseLevel1();
    for (IKQBranchPos* main : mains) {
        // A node is checked only where there is one; after Show All Levels below, it has to exist.
        if (CQKGridControlNode* node = controller->GetGridNode(main)) {
            EXPECT_FALSE(node->IsSubItemsShown());
        }
    }
    controller->DoShowAllTopics();
    std::vector<TQKPoint<double>> const after = Origins();
    for (std::size_t n = 0; n < topics.size(); ++n) {
        // Positions are computed in floating point, so a tiny difference is allowed but no visible
        // shift.
        EXPECT_NEAR(after[n].x, before[n].x, 1e-9) << "topic " << n;
        EXPECT_NEAR(after[n].y, before[n].y, 1e-9) << "topic " << n;
    }
    // Two commands, two steps: the outline following the map must add none.
    EXPECT_EQ(UndoSteps(), steps + 2);
    for (IKQBranchPos* main : mains) {
        EXPECT_TRUE(main->IsVisibleSubItems());
        CQKGridControlNode* node = controller->GetGridNode(main);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->IsSubItemsShown());
    }
}

TEST_F(MapLevelsTest, CollapseThenExpandKeepsTheSubTreesOwnStates)
{
    // Closed on its own before the tree above it is closed, so that there is a state inside the
    // sub-tree to lose.
    Select({deep});
    controller->DoCollapseTopics();
    ASSERT_FALSE(deep->IsVisibleSubItems());
    Select({main});
    ASSERT_TRUE(controller->CanTopicLevelsCollapse());
    // The same command closes an open topic and opens a closed one; it is called twice here, once
    // for each way.
    controller->OnExpandCollapseTopicLevel();
    EXPECT_FALSE(main->IsVisibleSubItems());
    // Being visible depends on the ancestors, being open is the topic's own flag. Closing main
    // hides sub but must not touch the flag, or expanding would have nothing to go by.
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_TRUE(sub->IsVisibleSubItems()) << "its own state stays";
    ASSERT_TRUE(controller->CanExpandTopics());
    controller->OnExpandCollapseTopicLevel();
    EXPECT_TRUE(main->IsVisibleSubItems());
    EXPECT_TRUE(sub->IsVisible());
    EXPECT_TRUE(deep->IsVisible());
    EXPECT_FALSE(deep->IsVisibleSubItems()) << "closed before, closed after";
    EXPECT_FALSE(deeper->IsVisible());
    // Deep is still closed, so there is something left to show.
    EXPECT_TRUE(controller->CanShowAllTopics());
}

TEST_F(MapEditTest, ArrangeLeftKeepsAnAnticlockwiseOrderAndPutsEveryMainTopicLeft)
{
    Subs(central, 5);
    // The ordering commands are numbered from kOrderingFirst, and the offset is the order stored
    // on the branch: 2 here, as the check below reads it.
    controller->OnTopicOrdering(Controller::kOrderingFirst + 2);
    ASSERT_TRUE(controller->OnUpdateOrderingMenu(Controller::kOrderingFirst + 2));
    // The order is read from the root's branch; a root without a branch passes, since there is
    // nothing to read it from.
    EXPECT_EQ(central->GetParent()->GetBranch() == nullptr ||
                  central->GetParent()->GetBranch()->GetSubtopicOrder() == 2,
              true);
    std::size_t const steps = UndoSteps();
    controller->OnArrangeMap(Controller::kArrangeLeft);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(controller->OnUpdateArrangeMenu(Controller::kArrangeLeft));
    EXPECT_FALSE(controller->OnUpdateArrangeMenu(Controller::kArrangeRight));
    EXPECT_TRUE(controller->OnUpdateOrderingMenu(Controller::kOrderingFirst + 2)) << "the order stays";
    double const centre = (Drawing(central)->GetBoundRect().left + Drawing(central)->GetBoundRect().right) / 2;
    // The right edge is compared with the central topic's middle, so a main topic must lie wholly
    // to the left of that line.
    for (IKQBranchPos* main : Children(central))
        EXPECT_LT(Drawing(main)->GetBoundRect().right, centre);
}

TEST_F(MapEditTest, SelectNextWrapsAndStopsOnlyAtVisibleTopicsAndShapes)
{
    std::vector<IKQBranchPos*> const mains = Subs(central, 2);
    // Collected in the map's drawing order, which is the order the walk goes by; it need not be
    // the order in which the topics were made.
    std::vector<CQKDDrawing*> stops;
    for (unsigned i = 0; i < Map()->drSize(); ++i)
        if (CQKDDrawing* drawing = Map()->drGet(i); drawing->IsKindOf(&class_CKQTopicDrawing))
            stops.push_back(drawing);
    ASSERT_EQ(stops.size(), 3u);
    // From the last stop the next one is the first, and from there the previous one is the last
    // again, so both ends of the walk are covered.
    SelectDrawings({stops.back()});
    controller->SelectNext();
    EXPECT_EQ(controller->SelectedDrawings(), std::vector<CQKDDrawing*>{stops.front()});
    controller->SelectPrevious();
    EXPECT_EQ(controller->SelectedDrawings(), std::vector<CQKDDrawing*>{stops.back()});

    // Alone among the stops: nothing is selected afterwards.
    Select({central});
    // Closing the central topic hides both main topics, and hidden topics are no stops.
    controller->DoCollapseTopics();
    for (IKQBranchPos* main : mains)
        ASSERT_FALSE(main->IsVisible());
    // Selected afresh, so the walk starts from the central topic whatever the collapse did to the
    // selection.
    Select({central});
    controller->SelectNext();
    EXPECT_TRUE(controller->SelectedDrawings().empty());
}

// --- Keys on the map -------------------------------------------------------------------------

// The window's answer to the page's question which pane has the focus.
class MapPaneHasFocus : public CQKListener {
public:
    // Answers one question only. Other notifications, and messages with another ID, return 0 so
    // that they count as unanswered; here the pane goes into the message's second value and 1
    // tells the asker to read it.
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        auto* question = QKRttiCast<CQKNotificationMessage>(n);
        if (question == nullptr || question->GetID() != Controller::kAskFocusedPane)
            return 0;
        question->SetSecond(Controller::kPaneMap);
        return 1;
    }
};

class MapKeysTest : public MapEditTest {
protected:
    // The base class is built first, so the map is there to listen to. The destructor's body runs
    // before pane and the document go, so the map never holds a listener that is gone.
    MapKeysTest() { Map()->AddListener(&pane); }
    ~MapKeysTest() override { Map()->RemoveListener(&pane); }
    // Hands the notification straight to the controller, without a window or a real key press, and
    // returns the controller's answer.
    QKLong Key(EQKKeyboardCommand command, QKLong code, QKULong flags = 0)
    {
        CQKNotificationKey key(command, code, flags);
        return controller->OnMapNotification(&key);
    }
    MapPaneHasFocus pane;
};

TEST_F(MapKeysTest, DeleteKeysDeleteTheSelection)
{
    // Each code gets a topic of its own, as the one from the round before is deleted by then.
    for (QKLong code : {51, 117}) {
        SCOPED_TRACE(code);
        IKQBranchPos* main = Sub(central);
        Select({main});
        Key(qkKeyDown, code);
        EXPECT_TRUE(main->IsDelete());
    }
}

TEST_F(MapKeysTest, CommandReturnClosesAndOpensTheSelectedTopic)
{
    IKQBranchPos* main = Sub(central);
    // Gives main something to close; without a child there would be no state to switch.
    Sub(main);
    Select({main});
    std::size_t const topics = TopicCount();
    Key(qkKeyDown, 36, qkModifierCommand);
    EXPECT_FALSE(main->IsVisibleSubItems());
    Key(qkKeyDown, 36, qkModifierCommand);
    EXPECT_TRUE(main->IsVisibleSubItems());
    // Both presses have to be taken as the switch; a key press that fell through to inserting
    // would raise the count.
    EXPECT_EQ(TopicCount(), topics) << "no topic inserted";
}

// The release of a key whose press moved topics in the tree walks nothing:
// the moved topic stays selected.
TEST_F(MapKeysTest, OptionArrowsMoveTopicsAndTheirReleaseKeepsTheSelection)
{
    std::vector<IKQBranchPos*> const mains = Subs(central, 3);
    struct Case {
        char const* what;
        QKLong key;
        IKQBranchPos* selected;
        IKQBranchPos* parent;
        int index;
    };
    // Each case goes on from the tree the one before left. Starting with 0 1 2, down gives 1 0 2
    // and up gives 0 1 2; then 1 goes under 0 at index 0, and outdenting puts it back at index 1,
    // right after 0.
    Case const cases[] = {
        {"down", 125, mains[0], central, 1},
        {"up", 126, mains[0], central, 0},
        {"right: indent", 124, mains[1], mains[0], 0},
        {"left: outdent", 123, mains[1], central, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Select({c.selected});
        // A result of 1 says that the controller has dealt with the key.
        EXPECT_EQ(Key(qkKeyDown, c.key, qkModifierOption), 1);
        // The release comes without the Option flag, so by itself it looks like a plain arrow key,
        // which would walk to another topic.
        Key(qkKeyUp, c.key);
        EXPECT_EQ(c.selected->GetParent(), c.parent);
        EXPECT_EQ(c.selected->GetTreeItem()->GetPos(), c.index);
        EXPECT_EQ(controller->SelectedDrawings(), std::vector<CQKDDrawing*>{Drawing(c.selected)});
    }
}

// --- Walks over deep trees ------------------------------------------------------------------

// A chain of topic places as deep as a file may make it, without a kernel.
class ChainLink : public IKQBranchPos {
public:
    QKLong GetID() const override { return m_id; }
    bool IsDelete() const override { return false; }
    // No branch and no tree item either, so the walks below have to manage on the parent and child
    // links alone.
    IKQBranch* GetBranch() override { return nullptr; }
    IKQBranchPos* GetParent() override { return m_parent; }
    IKJTreeItem* GetTreeItem() override { return nullptr; }
    void ChangeParent(IKQBranchPos*, int) override {}
    IKQBranchPos* GetSubBranchPos(int index) override { return index == 0 ? m_child : nullptr; }
    int GetSubBranchPosCount() override { return m_child != nullptr ? 1 : 0; }
    void SetPos(TQKPoint<double> const&) override {}
    void SetPos(TQKPoint<double> const&, bool, bool, bool) override {}
    TQKPoint<double> GetPos() override { return {}; }
    TQKPoint<double> GetModPos() override { return {}; }
    bool IsDefaultPos() override { return true; }
    // No help to a walk: whether one link lies under another has to be found through the parent or
    // child links.
    bool IsParent(IKQBranchPos*) override { return false; }
    bool IsVisible() override { return true; }
    // Sets only this link's flag; a walk that opens or closes a sub-tree has to visit the links
    // itself.
    void ShowSubItems(bool show) override { m_open = show; }
    bool IsVisibleSubItems() override { return m_open; }
    bool IsMainTopic() override { return false; }
    bool IsFloat() override { return false; }
    bool IsCalloutChild() override { return false; }
    void ShakeUpChilds() override {}
    bool IsDisableApplyingProperties() override { return false; }
    void SetDisableApplyingProperties(bool) override {}

    // The test gives the links 1 to 100,000, so no two share an ID and none keeps the 0.
    QKLong m_id = 0;
    ChainLink* m_parent = nullptr;
    ChainLink* m_child = nullptr;
    bool m_open = true;
};

TEST_F(MapEditTest, SubTreeWalksOverAChainAHundredThousandDeepNeedNoDeepStack)
{
    constexpr int kDepth = 100000;
    // Made at full size at once: the links point into the vector, and growing it would move them.
    std::vector<ChainLink> chain(kDepth);
    for (int i = 0; i < kDepth; ++i) {
        chain[i].m_id = i + 1;
        chain[i].m_parent = i > 0 ? &chain[i - 1] : nullptr;
        chain[i].m_child = i + 1 < kDepth ? &chain[i + 1] : nullptr;
    }
    // The last link but one, the deepest that has a child. The search for a closed branch has to
    // go down almost the whole chain to find it.
    chain[kDepth - 2].m_open = false;
    // A walk that called itself once per link would need 100,000 frames and run out of stack here.
    RunOnSmallStack([&] {
        // The top is not counted as its own sub-level, so 100,000 links give 99,999 levels.
        EXPECT_EQ(Controller::CountSubitemsLevel(&chain[0]), kDepth - 1);
        EXPECT_TRUE(Controller::IsHasClosedBranches(&chain[0]));
        // The bottom link is open and has nothing below it; the closed one right above it must not
        // be counted.
        EXPECT_FALSE(Controller::IsHasClosedBranches(&chain[kDepth - 1]));
        // Every link listed, bottom first: only the top stays.
        std::vector<IKQBranchPos*> listed;
        for (int i = kDepth - 1; i >= 0; --i)
            listed.push_back(&chain[i]);
        Controller::RemoveSubItemsFromArray(listed);
        EXPECT_EQ(listed, std::vector<IKQBranchPos*>{&chain[0]});
        // A limit of -1 opens the whole chain; the link closed above shows afterwards that the
        // walk got that far.
        controller->ShowBranchAndNodeSubitems(&chain[0], true, -1, false);
        // The links have no branches and so no relations. The call only has to reach the end of
        // the chain and return.
        controller->DoDeleteRelationsInChildrens(&chain[0]);
    });
    EXPECT_TRUE(chain[kDepth - 2].m_open) << "every level shown";
    // The chain is fully open by now, so what is closed afterwards was closed by this call. With a
    // limit of 1 the link one below the top stays open, and those from chain[2] down are closed,
    // the childless last one included.
    RunOnSmallStack([&] { controller->ShowBranchAndNodeSubitems(&chain[0], true, 1, true); });
    EXPECT_TRUE(chain[1].m_open);
    EXPECT_FALSE(chain[2].m_open);
    EXPECT_FALSE(chain[kDepth - 1].m_open);
}

TEST_F(MapEditTest, RemoveSubItemsKeepsTheTopsOfSubTreesInTheirOrder)
{
    // Two sub-trees under the central topic: a with a1 and then a11 below it, and b with b1.
    IKQBranchPos* a = Sub(central);
    IKQBranchPos* a1 = Sub(a);
    IKQBranchPos* a11 = Sub(a1);
    IKQBranchPos* b = Sub(central);
    IKQBranchPos* b1 = Sub(b);
    struct Case {
        char const* what;
        std::vector<IKQBranchPos*> listed;
        std::vector<IKQBranchPos*> kept;
    };
    // The kept topics stay in the order listed, not the tree's: b1 comes before a1. A topic may
    // stand in the list ahead of the ancestor that covers it, as a11 does before a, and of two
    // equal entries one has to stay, though the topic is in the list already.
    Case const cases[] = {
        {"unrelated topics stay in order", {b1, a1}, {b1, a1}},
        {"a grandchild before its grandparent", {a11, b, a}, {b, a}},
        {"a topic listed twice", {a1, a1, a11}, {a1}},
        {"the central topic covers all", {a11, central, b1}, {central}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The function shortens the list in place, so it gets a copy and the case stays as
        // written.
        std::vector<IKQBranchPos*> listed = c.listed;
        Controller::RemoveSubItemsFromArray(listed);
        EXPECT_EQ(listed, c.kept);
    }
}

}  // namespace map_edit_test
