// Dragging on the map with scripted draw-kernel events: drops that move,
// re-parent or copy topics, shapes attached to and mirrored with topics,
// double and right clicks, relation gestures, the draw manager's questions
// 4, 6 and 8, and drag and drop into the page. Each gesture is one undo step.

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "ClipboardFormats.h"
#include "CQKVariant.h"
#include "IKJTreeItem.h"
#include "IKQApplicationPictures.h"
#include "IKQBranch.h"
#include "IKQRelation.h"
#include "IKQRelationManager.h"
#include "IKQTopicDrawing.h"
#include "IQKPopupMenuController.h"
#include "KJTask.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"
#include "QKDDrawKernelEvent.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"
#include "QKDrawKernelNotificationMessage.h"
#include "SolidBoxDrawing.h"
#include "ViewTestSupport.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace map_drag_test {

using page_views_test::PageDocument;
using page_views_test::SolidBoxDrawing;
using Controller = CKQVozuDevViewController;
using Point = TQKPoint<double>;

// A document whose application's clipart has one picture, ID 7, which its
// pages' maps paint from.
class ClipartDocument : public PageDocument {
public:
    // The picture has real pixels, 16 by 16, so the page can find an image behind ID 7 when a test
    // drops clipart with that ID.
    ClipartDocument() { m_clipart.m_picture.Create(16, 16, GYPF_ARGB_PREMULTIPLIED); }
    IKQApplicationPictures* Clipart() { return &m_clipart; }
    static constexpr int kClipartID = 7;

private:
    // Answers the map's picture lookups. It lends a pointer to its own m_picture, so the caller
    // must not free it. Any ID but 7 gives null, which is how the clipart test gets an ID that
    // names no picture.
    struct OneClipart : IKQApplicationPictures {
        GYBMContext* GetClipartImage(int id) override { return id == kClipartID ? &m_picture : nullptr; }
        GYBMContext* GetSymbolImage(int) override { return nullptr; }
        GYBMContext m_picture;
    };
    OneClipart m_clipart;
};

// Records the menus shown and the paste point while each is up.
class RecordingMenus : public IQKPopupMenuController {
public:
    // Installs itself as the popup menu controller for its own lifetime, and the destructor clears
    // the registration so no later menu reaches a destroyed object. The page is held by reference
    // to the caller's pointer, so that pointer variable has to outlive this object.
    explicit RecordingMenus(Controller*& page) : m_page(page) { SetPopupMenuController(this); }
    ~RecordingMenus() override { SetPopupMenuController(nullptr); }
    void PopupMenu(int menuID, CQKView*, TQKPoint<double>*) override
    {
        // ID and paste point are stored in the same call, so entry i of both lists belongs to the
        // same menu. The point has to be read here, while the menu is up, because the page clears
        // it once the menu closes.
        menus.push_back(menuID);
        points.push_back(m_page->GetPastePointForMenu());
    }
    std::vector<int> menus;
    std::vector<std::optional<Point>> points;

private:
    Controller*& m_page;
};

// Fixture for the gesture tests: one document, one page and a central topic. Helpers build topics,
// shapes and relations, each in its own undo group or edit, then post the events a drawing kernel
// would send. Tests compare the undo count and the set of topics before and after a gesture, so
// both must be read after the setup and before the event.
class MapDragTest : public ::testing::Test {
protected:
    // The order matters: the controller is looked up by the new page's ID, Map() goes through the
    // controller, and the central topic must exist before its position can be looked up. The
    // clipart is set before any topic is made.
    MapDragTest()
    {
        RegisterClipboardFormats();
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        Map()->SetApplicationPictures(doc.Clipart());
        centralTask = doc.NewTopic(page);
        central = Pos(centralTask);
    }

    // Goes from the task to its place on the map through the task's tree item. Topics are made as
    // tasks, so each helper that makes one ends with this lookup.
    IKQBranchPos* Pos(CKJTask* task) const { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    // The page's root is the parent of the central topic. Floating topics hang directly under it,
    // as siblings of the central topic.
    IKQBranchPos* Root() const { return central->GetParent(); }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    IQKDDrawing* Drawing(IKQBranchPos* position) const { return controller->FindDrawingByBranchPos(position); }
    // Events take the interface pointer from Drawing(), while selection, size, cursor and global
    // origin need the concrete class. The cast gives null when the position has no drawing.
    CQKDDrawing* Object(IKQBranchPos* position) const { return dynamic_cast<CQKDDrawing*>(Drawing(position)); }
    IKQBranchPos* MainTopic()
    {
        return Pos(doc.AddTree(centralTask, 1, 0).front());
    }
    // The new task goes in after its existing siblings, so two calls on one parent give sub-topics
    // at index 0 and 1 in the order of the calls. The drop test relies on that order.
    IKQBranchPos* SubTopic(IKQBranchPos* parent)
    {
        CKJTask* made = nullptr;
        doc.Edit([&] { made = doc.Tasks()->NewTask(dynamic_cast<CKJTask*>(parent->GetBranch()->GetTask()), -1); });
        return Pos(made);
    }
    // Sets a known starting position as an undo step of its own, so it does not mix with the
    // gesture under test. The kernel update is closed before the undo group, which keeps whatever
    // the update does at its end inside that group.
    void Place(IKQBranchPos* position, Point at)
    {
        doc.Undo().BeginGroup(nullptr);
        controller->KernelBeginUpdate();
        position->SetPos(at, true, false, false);
        controller->KernelEndUpdate();
        doc.Undo().EndGroup();
    }
    // Replaces the selection rather than adding to it; an empty list just clears it. It runs in
    // its own undo group, so call it before reading the step count.
    void Select(std::vector<IKQBranchPos*> const& positions)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (IKQBranchPos* position : positions)
            Map()->SelectDrawing(Object(position));
        doc.Undo().EndGroup();
    }
    // Makes a plain box that is no topic, for the attachment tests. The box is added to the map
    // before its size and origin are set, and the tests do not delete it. The returned pointer is
    // only for reading and for naming it in events.
    CQKDDrawing* NewShape(Point origin, TQKSize<double> size)
    {
        doc.Undo().BeginGroup(nullptr);
        auto* box = new SolidBoxDrawing(doc.Views().GetDrawKernel(page)->GetContext());
        Map()->drAdd(box);
        box->SetSize(size);
        box->SetOrigin(origin);
        doc.Undo().EndGroup();
        return box;
    }
    // Hands the event over to the map: tests create events with new and do not delete them. The
    // event has been handled when this returns, so results can be checked on the next line.
    void Post(CQKDDrawKernelEvent* event) { Map()->AddEvent(event, true); }
    // The drop of a drag: the drawings already stand at their new origins.
    void Drop(std::vector<std::pair<IQKDDrawing*, Point>> const& moved, IQKDDrawing* target)
    {
        // The kernel moves the drawings during the drag, before the page hears of the drop. This
        // group imitates that state: origins changed and the overlapped drawing set, but the
        // topics' own positions still old.
        doc.Undo().BeginGroup(nullptr);
        for (auto const& [drawing, origin] : moved)
            drawing->iSetOrigin(origin.x, origin.y);
        Map()->iSetOverlappedDrawing(target);
        doc.Undo().EndGroup();
        // Read after the preparation group has closed and before the event is posted, so the
        // difference afterwards counts only what the page did for the drop.
        stepsBeforeDrop = Steps();
        auto* event = new CQKDDrawKernelEventMoveDrawing;
        for (auto const& entry : moved)
            event->push_back(entry);
        Post(event);
    }
    // Gives the zero-based place under the parent, or -1 if the parent does not list the position.
    // The position must have a parent.
    int IndexAmongSiblings(IKQBranchPos* position) const
    {
        IKQBranchPos* parent = position->GetParent();
        for (int i = 0; i < parent->GetSubBranchPosCount(); ++i)
            if (parent->GetSubBranchPos(i) == position)
                return i;
        return -1;
    }
    std::set<IKQBranchPos*> Topics() const
    {
        auto const all = doc.Branches()->GetAllPageBranches(doc.Page(page));
        return {all.begin(), all.end()};
    }
    // Compares the page with a snapshot taken by Topics() before the gesture. The result follows
    // pointer order, not creation order, so tests check that its size is 1 before using the first
    // entry.
    std::vector<IKQBranchPos*> NewTopics(std::set<IKQBranchPos*> const& before) const
    {
        std::vector<IKQBranchPos*> made;
        for (IKQBranchPos* position : Topics())
            if (!before.contains(position))
                made.push_back(position);
        return made;
    }
    std::size_t Steps() { return doc.Undo().GetUndoCount(); }
    IKQRelationManager* Relations() const { return dynamic_cast<IKQRelationManager*>(controller->GetRelationManager()); }
    // Finds the relation between two topics, then its position on this page, then the drawing of
    // that position. Null means no relation was found between the two in this order.
    CKQRelationDrawing* RelationDrawing(IKQBranchPos* from, IKQBranchPos* to) const
    {
        IKQRelation* relation = Relations()->FindRelation(from->GetBranch(), to->GetBranch());
        return relation != nullptr ? controller->FindDrawingByRelationPos(relation->FindRelationPosByPage(doc.Page(page)))
                                   : nullptr;
    }
    void AddRelation(IKQBranchPos* from, IKQBranchPos* to)
    {
        auto* event = new CQKDDrawKernelEventAddRelation;
        event->m_source = Drawing(from);
        event->m_destination = Drawing(to);
        Post(event);
    }

    // Declared before the raw pointers below, which all point into what it holds. None of them is
    // freed by the fixture.
    ClipartDocument doc;
    std::size_t stepsBeforeDrop = 0;
    int page = -1;
    Controller* controller = nullptr;
    CKJTask* centralTask = nullptr;
    IKQBranchPos* central = nullptr;
};

TEST_F(MapDragTest, DropsMoveOrReparentTheDraggedTopicsInOneStep)
{
    IKQBranchPos* a = MainTopic();
    IKQBranchPos* b = MainTopic();
    IKQBranchPos* a1 = SubTopic(a);
    IKQBranchPos* b1 = SubTopic(b);
    IKQBranchPos* b2 = SubTopic(b);
    Place(a, {300.0, 0.0});
    Place(b, {300.0, 200.0});

    // Onto its own parent: it moves, nothing else.
    Select({a});
    Drop({{Drawing(a), {320.0, -40.0}}}, Drawing(central));
    EXPECT_EQ(a->GetParent(), central);
    EXPECT_EQ(a->GetPos(), Point(320.0, -40.0));
    EXPECT_EQ(Steps(), stepsBeforeDrop + 1) << "one undo step";

    // With its own sub-topic: the sub-tree moves once, by the parent's move.
    Point const a1Before = a1->GetPos();
    // Both drawings are reported as moved by the same 20: A from x 320 to 340, and its sub-topic
    // by 20 as well. If the page moved A's sub-tree and then applied the sub-topic's own entry as
    // a further shift, the sub-topic would end 40 to the right.
    Select({a, a1});
    Drop({{Drawing(a), {340.0, -40.0}}, {Drawing(a1), {a1Before.x + 20.0, a1Before.y}}}, nullptr);
    EXPECT_EQ(a->GetPos(), Point(340.0, -40.0));
    EXPECT_EQ(a1->GetPos(), Point(a1Before.x + 20.0, a1Before.y)) << "moved once, not twice";
    EXPECT_EQ(a1->GetParent(), a);

    // One topic of the target already, one not: the first keeps its place
    // among its siblings, the second becomes the target's last sub-topic.
    Select({a, b1});
    // A small shift of 10 right and 10 up, so B1 is really dragged but still dropped on the parent
    // it already has.
    Point const b1Place(b1->GetPos().x + 10.0, b1->GetPos().y - 10.0);
    Drop({{Drawing(a), {420.0, 200.0}}, {Drawing(b1), b1Place}}, Drawing(b));
    EXPECT_EQ(a->GetParent(), b);
    // B had B1 and B2 at index 0 and 1. A joins behind them at index 2, which is the count of 3
    // less 1.
    EXPECT_EQ(IndexAmongSiblings(a), b->GetSubBranchPosCount() - 1);
    EXPECT_EQ(b1->GetParent(), b);
    EXPECT_EQ(IndexAmongSiblings(b1), 0) << "b1 was first and stays first";
    EXPECT_EQ(IndexAmongSiblings(b2), 1);
    EXPECT_EQ(Steps(), stepsBeforeDrop + 1);

    // Undo brings the drop back whole.
    ASSERT_TRUE(doc.Undo().OnUndo());
    // A single undo restores both parent and position. The position is that of the previous drop,
    // x 340, not the 300 the test began with, so just one gesture was taken back.
    EXPECT_EQ(a->GetParent(), central);
    EXPECT_EQ(a->GetPos(), Point(340.0, -40.0));
}

TEST_F(MapDragTest, MovingChoosesATargetOnlyWhereADropMayReparent)
{
    IKQBranchPos* a = MainTopic();
    IKQBranchPos* b = MainTopic();
    IKQBranchPos* a1 = SubTopic(a);
    Place(a, {300.0, 0.0});
    Place(b, {300.0, 200.0});
    // Taken after both Place calls, because moving the parent also moves its sub-topic.
    Point const a1Place = a1->GetPos();
    // Gives the middle of a topic in map coordinates, a point that lies well inside it and so
    // plainly names the topic under the pointer.
    auto centreOf = [&](IKQBranchPos* position) {
        CQKDDrawing* drawing = Object(position);
        return Point(drawing->GetGlobalOrigin().x + drawing->GetSize().x / 2,
                     drawing->GetGlobalOrigin().y + drawing->GetSize().y / 2);
    };
    // One dragged topic held over another. When target is false the page must offer no drop
    // target: a topic is not dropped on the parent it has, the central topic keeps its place, and
    // a topic under its own sub-topic would make a loop in the tree.
    struct Case {
        char const* what;
        IKQBranchPos* dragged;
        IKQBranchPos* over;
        bool target;
    };
    Case const cases[] = {
        {"another topic", a1, b, true},
        {"its own parent", a1, a, false},
        {"the central topic dragged", central, b, false},
        {"its own sub-topic", a, a1, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Select({c.dragged});
        auto* moving = new CQKDDrawKernelEventMovingDrawing;
        // The dragged drawing is reported at its present origin, so only m_point tells the page
        // which topic is under the pointer.
        moving->push_back({Drawing(c.dragged), Object(c.dragged)->GetGlobalOrigin()});
        moving->m_point = centreOf(c.over);
        Post(moving);
        EXPECT_EQ(controller->GetDropTarget(), c.target ? Drawing(c.over) : nullptr);
        EXPECT_EQ(Object(c.dragged)->GetCursor(), Controller::kCursorMain);
    }
    EXPECT_EQ(a1->GetPos(), a1Place) << "moving changes no topic";
}

TEST_F(MapDragTest, OptionDropCopiesInsteadOfMoving)
{
    IKQBranchPos* a = MainTopic();
    IKQBranchPos* b = MainTopic();
    Place(a, {300.0, 0.0});
    Place(b, {300.0, 200.0});
    Select({a});
    CQKDDrawing* drawing = Object(a);
    // Origin and size are read once for both rounds. That holds because a copying drop leaves the
    // original where it was, which each round checks.
    Point const origin = drawing->GetGlobalOrigin();
    TQKSize<double> const size = drawing->GetSize();

    struct Case {
        char const* what;
        IQKDDrawing* target;
        IKQBranchPos* parent;
    };
    // The first round makes the third sub-topic of the central topic, at index 2 after A and B.
    // The second makes B's only sub-topic, at index 0. Both must be last among their siblings.
    Case const cases[] = {{"free space: under the same parent", nullptr, central},
                          {"onto a topic: its last sub-topic", Drawing(b), b}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Select({a});
        doc.Undo().BeginGroup(nullptr);
        Map()->iSetOverlappedDrawing(c.target);
        doc.Undo().EndGroup();
        std::set<IKQBranchPos*> const before = Topics();
        std::size_t const steps = Steps();
        // The event holds a pointer to this local and the page answers through it. AddEventNow
        // handles the event before it returns, so the variable is still alive when it is written
        // and the answer can be read on the next line.
        bool veto = false;
        auto* ending = new CQKDDrawKernelEventBeforeEndMoving(&veto);
        ending->push_back({drawing, origin});
        // The drag is described by the old origin plus this offset, 120 down, and flags value 4 is
        // the Option key. The drawing itself has not been moved, so the page must add the offset
        // itself to find where the copy belongs.
        ending->m_offset = Point(0.0, 120.0);
        ending->m_flags = 4;
        Map()->AddEventNow(ending);
        EXPECT_TRUE(veto) << "the move itself is cancelled";
        EXPECT_EQ(a->GetPos(), Point(300.0, 0.0)) << "the dragged topic stays";
        std::vector<IKQBranchPos*> const made = NewTopics(before);
        ASSERT_EQ(made.size(), 1U);
        EXPECT_EQ(made[0]->GetParent(), c.parent);
        EXPECT_EQ(IndexAmongSiblings(made[0]), c.parent->GetSubBranchPosCount() - 1);
        // Only a drop on free space is placed by the pointer. Under a topic the copy's place
        // depends on the parent, so there just the parent and the index are checked.
        if (c.target == nullptr) {
            CQKDDrawing* copy = Object(made[0]);
            ASSERT_NE(copy, nullptr);
            // The paste lays the record's reference point on the centre it is
            // given; the copy stands there, not where the original is.
            EXPECT_NEAR(copy->GetGlobalOrigin().x + copy->GetSize().x / 2, origin.x + size.x / 2, 20.0);
            // With the topic's top at y 0 and a height of 30, the copy's centre is expected near 0
            // + 120 + 15 = 135, within 20 either way. A copy left on the original would be about
            // 120 off and fail.
            EXPECT_NEAR(copy->GetGlobalOrigin().y + copy->GetSize().y / 2, origin.y + 120.0 + size.y / 2, 20.0)
                << "centred where the dragged copy was let go";
        }
        EXPECT_EQ(Steps(), steps + 1);
    }
}

TEST_F(MapDragTest, ShapesDroppedOnATopicAttachBesideItAwayFromItsParent)
{
    IKQBranchPos* right = MainTopic();
    IKQBranchPos* left = MainTopic();
    Place(right, {300.0, 0.0});
    Place(left, {-300.0, 0.0});
    struct Case {
        char const* what;
        IKQBranchPos* topic;
        bool toTheRight;
    };
    Case const cases[] = {{"right of its parent", right, true}, {"left of its parent", left, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new shape in each round, so the attachment from the first round cannot affect the
        // second.
        CQKDDrawing* shape = NewShape({0.0, 300.0}, {40.0, 20.0});
        Select({});
        Drop({{shape, {10.0, 310.0}}}, Drawing(c.topic));
        Point const at = c.topic->GetPos();
        TQKSize<double> const size = c.topic->GetBranch()->GetSize();
        // The gap is 5 on the side facing away from the parent. For the right topic at x 300 the
        // shape starts at 300 + width + 5; for the left one at x -300 it starts at -300 - 40 - 5 =
        // -345, so that its right edge is 5 from the topic. In both cases y is 0 - 20 - 5 = -25,
        // and the point of the drop itself plays no part.
        double const x = c.toTheRight ? at.x + size.x + 5.0 : at.x - 40.0 - 5.0;
        EXPECT_EQ(shape->GetGlobalOrigin(), Point(x, at.y - 20.0 - 5.0));
        // Question 7 asks which topic a shape is attached to, and the answer comes back in the
        // second parameter. The shape is cast to its interface before it becomes a number, because
        // the receiver gets only the raw address and the interface part of an object may lie at
        // another address than the object.
        CQKDrawKernelNotificationMessage ask(7, reinterpret_cast<QKParam>(static_cast<IQKDDrawing*>(shape)), 0);
        Map()->NotifyAll(&ask);
        EXPECT_EQ(ask.GetSecond(), reinterpret_cast<QKParam>(Drawing(c.topic))) << "attached";
    }
}

// A main topic dragged across the central topic flips its side: a shape
// attached 5 right of it is then 5 left of it, at the same height, placed
// once however many topics the drop moved.
TEST_F(MapDragTest, AttachedShapesFollowAndMirrorOnce)
{
    IKQBranchPos* a = MainTopic();
    IKQBranchPos* b = MainTopic();
    doc.Edit([&] {
        a->GetBranch()->SetGrowthDirection(1);
        b->GetBranch()->SetGrowthDirection(1);
    });
    Place(a, {300.0, 0.0});
    Place(b, {300.0, 200.0});
    CQKDDrawing* shapeA = NewShape({0.0, 300.0}, {40.0, 20.0});
    CQKDDrawing* shapeB = NewShape({0.0, 400.0}, {40.0, 20.0});
    Select({});
    // Each shape is attached by a drop of its own. The origins given here are just where the
    // shapes already stand; the attachment moves them beside their topics.
    Drop({{shapeA, {0.0, 300.0}}}, Drawing(a));
    Drop({{shapeB, {0.0, 400.0}}}, Drawing(b));
    double const aWidth = a->GetBranch()->GetSize().x;
    // Starting state: right of A by 5 and above it, with y = 0 - 20 - 5. If the shape did not
    // start there, the mirrored place below would prove nothing, so the test stops here.
    ASSERT_EQ(shapeA->GetGlobalOrigin(), Point(300.0 + aWidth + 5.0, -25.0));

    // Both topics to the left, shape B dragged along: A's shape mirrors
    // about A, B's stays where the drag put it.
    Select({a, b});
    Point const bShapeDropped(-500.0, 123.0);
    Drop({{Drawing(a), {-400.0, 10.0}}, {Drawing(b), {-400.0, 210.0}}, {shapeB, bShapeDropped}}, nullptr);
    // The position is read back instead of assumed, since the shape is measured from where the
    // topic ends up.
    Point const aNow = a->GetPos();
    ASSERT_LT(aNow.x, 0.0) << "A is left of the central topic";
    // Mirrored about the topic: with A at (-400, 10) the shape belongs at (-445, -15). Since two
    // topics were moved in one drop, a second mirroring or a second shift of the same shape would
    // show up as a wrong x or y.
    EXPECT_EQ(shapeA->GetGlobalOrigin(), Point(aNow.x - 40.0 - 5.0, aNow.y - 25.0));
    EXPECT_EQ(shapeB->GetGlobalOrigin(), bShapeDropped) << "a dragged shape is moved by the drag only";
}

TEST_F(MapDragTest, DoubleClickOnFreeSpaceMakesTheTopicTheSelectionAsksFor)
{
    IKQBranchPos* main = MainTopic();
    IKQBranchPos* sub = SubTopic(main);
    struct Case {
        char const* what;
        IKQBranchPos* selected;
        std::uint32_t flags;
        IKQBranchPos* parent;  // null: the page's root (a floating topic)
    };
    // Without a modifier the new topic becomes a sibling of the selected one, or a sub-topic of
    // the central topic when nothing is selected. Flag 1 makes it a child of the selection, and
    // flag 8 puts it under the page's root whatever is selected.
    Case const cases[] = {
        {"a main topic selected: a main topic", main, 0, central},
        {"a sub-topic selected: its sibling", sub, 0, main},
        {"Shift: a child of the selected topic", main, 1, main},
        {"Command: a floating topic", main, 8, nullptr},
        {"nothing selected: a main topic", nullptr, 0, central},
    };
    double y = 500.0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection must be set again in each round, because the topic made by the round
        // before has become the selection.
        Select(c.selected != nullptr ? std::vector<IKQBranchPos*>{c.selected} : std::vector<IKQBranchPos*>{});
        std::set<IKQBranchPos*> const before = Topics();
        std::size_t const steps = Steps();
        // Moves down by 60 before use, so the rounds click at y 560, 620, 680, 740 and 800, and
        // each new topic has a position of its own to be checked against.
        Point const at(700.0, y += 60.0);
        auto* click = new CQKDDrawKernelEventClickOnFreeSpace;
        click->m_point = at;
        click->m_flags = c.flags;
        Post(click);
        std::vector<IKQBranchPos*> const made = NewTopics(before);
        ASSERT_EQ(made.size(), 1U);
        EXPECT_EQ(made[0]->GetParent(), c.parent != nullptr ? c.parent : Root());
        EXPECT_EQ(made[0]->GetPos(), at);
        EXPECT_EQ(controller->GetSelectedBranchPos(true), made[0]);
        EXPECT_EQ(Steps(), steps + 1);
    }
}

TEST_F(MapDragTest, RightClickOpensTheMenuOfWhatWasClickedWithThePastePointSet)
{
    IKQBranchPos* main = MainTopic();
    // The recorder keeps a reference to this variable. It is declared first so that it is
    // destroyed after the recorder.
    Controller* page_ = controller;
    RecordingMenus menus(page_);
    CKJTask* calloutTask = nullptr;
    doc.Edit([&] {
        calloutTask = doc.Tasks()->NewTask(dynamic_cast<CKJTask*>(main->GetBranch()->GetTask()), -1);
        calloutTask->SetNote(L"a note");
    });
    IKQBranchPos* callout = Pos(calloutTask);
    doc.Edit([&] { callout->GetBranch()->SetCallout(true); });
    struct Case {
        IQKDDrawing* drawing;
        int menu;
    };
    // Menu 7 belongs to a callout, 17 to an ordinary topic such as the central one, and 20 to free
    // space, which the event reports as a null drawing.
    Case const cases[] = {{Drawing(callout), 7}, {Drawing(central), 17}, {nullptr, 20}};
    for (Case const& c : cases) {
        auto* click = new CQKDDrawKernelEventMouseRightUp;
        click->m_point = Point(12.0, 34.0);
        click->m_drawing = c.drawing;
        Post(click);
    }
    EXPECT_EQ(menus.menus, (std::vector<int>{7, 17, 20}));
    for (auto const& point : menus.points)
        EXPECT_EQ(point, std::optional<Point>(Point(12.0, 34.0))) << "a row run from the menu reads the click";
    EXPECT_EQ(controller->GetPastePointForMenu(), std::nullopt) << "cleared once the menu closed";
}

TEST_F(MapDragTest, RelationsAreAddedReconnectedAndDeletedByTheirTopics)
{
    IKQBranchPos* a = MainTopic();
    IKQBranchPos* b = MainTopic();
    IKQBranchPos* c = MainTopic();
    std::size_t steps = Steps();
    AddRelation(a, b);
    EXPECT_EQ(Steps(), steps + 1);
    // This drawing is used again below as the relation whose source end is moved, so it must be
    // the one between A and B.
    CKQRelationDrawing* ab = RelationDrawing(a, b);
    ASSERT_NE(ab, nullptr);
    EXPECT_TRUE(ab->IsSelected()) << "the new relation is the selection";
    AddRelation(a, c);
    ASSERT_NE(RelationDrawing(a, c), nullptr);

    // The source end moved from A to C: indexed under C, same destination.
    auto* source = new CQKDDrawKernelEventUpdateRelationSource;
    source->m_oldSource = Drawing(a);
    source->m_newSource = Drawing(c);
    source->m_relation = ab;
    Post(source);
    IKQRelation* moved = Relations()->FindRelation(c->GetBranch(), b->GetBranch());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetBranchEnd(), b->GetBranch());
    // The old pair must no longer be found. A relation left indexed under A as well would pass the
    // check above but fail here.
    EXPECT_EQ(Relations()->FindRelation(a->GetBranch(), b->GetBranch()), nullptr);

    // Deleting between A and C takes that relation's drawing, not the last
    // one A has.
    AddRelation(a, b);
    // The relation from A to B is made anew, since the first one now starts at C. That leaves A
    // with two relations, A to C and then A to B, so the one to be deleted is not the newest.
    CKQRelationDrawing* ac = RelationDrawing(a, c);
    CKQRelationDrawing* ab2 = RelationDrawing(a, b);
    ASSERT_NE(ab2, nullptr);
    auto* deletion = new CQKDDrawKernelEventDeleteRelation;
    deletion->m_first = Drawing(a);
    deletion->m_second = Drawing(c);
    steps = Steps();
    Post(deletion);
    EXPECT_EQ(Steps(), steps + 1);
    // A deleted drawing is marked rather than freed at once, so its pointer can still be asked
    // here.
    EXPECT_TRUE(ac->IsDelete());
    EXPECT_FALSE(ab2->IsDelete());
    EXPECT_EQ(Relations()->FindRelation(a->GetBranch(), c->GetBranch()), nullptr);
}

// Switching the tool on also puts the map's state machine into its state for preparing a relation,
// so the flag and the state are checked together.
TEST_F(MapDragTest, InsertRelationSwitchesTheRelationTool)
{
    EXPECT_FALSE(controller->IsProcessRelation());
    controller->OnInsertRelation(true);
    EXPECT_TRUE(controller->IsProcessRelation());
    EXPECT_EQ(Map()->GetStateManager()->GetStateNumber(), kQKDStatePrepareRelation);
    controller->OnInsertRelation(false);
    EXPECT_FALSE(controller->IsProcessRelation());
}

TEST_F(MapDragTest, FloatingModeAnswersAndAClickPointOnTheSendersStackIsOnlyRead)
{
    struct Case {
        QKParam first;
        bool modeBefore;
        QKParam answer;
        bool modeAfter;
    };
    // Question 4 with a small number reads or sets floating mode: 0 only reads, 1 turns it off, 2
    // turns it on and 3 flips it. The answer is the mode afterwards, so flipping from on gives 0
    // and flipping from off gives 1.
    Case const cases[] = {{0, true, 1, true}, {1, true, 0, false}, {2, false, 1, true}, {3, true, 0, false}, {3, false, 1, true}};
    for (Case const& c : cases) {
        Map()->SetFloatingMode(c.modeBefore);
        CQKDrawKernelNotificationMessage message(4, c.first, 0);
        Map()->NotifyAll(&message);
        EXPECT_EQ(message.GetSecond(), c.answer) << c.first;
        EXPECT_EQ(Map()->GetFloatingMode(), c.modeAfter) << c.first;
    }
    // The point lives on this stack: the page reads it and frees nothing.
    Map()->SetFloatingMode(true);
    Point click(640.0, 480.0);
    std::set<IKQBranchPos*> const before = Topics();
    // The same question with a larger first parameter carries the address of a click point. While
    // the mode is on, the page makes a floating topic there, answers 1 and turns the mode off, so
    // one switch gives one topic.
    CQKDrawKernelNotificationMessage message(4, reinterpret_cast<QKParam>(&click), 0);
    Map()->NotifyAll(&message);
    EXPECT_EQ(message.GetSecond(), 1);
    EXPECT_FALSE(Map()->GetFloatingMode());
    std::vector<IKQBranchPos*> const made = NewTopics(before);
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]->GetParent(), Root());
    EXPECT_EQ(made[0]->GetPos(), click);
    click = Point(1.0, 2.0);  // still ours to write
    CQKDrawKernelNotificationMessage again(4, reinterpret_cast<QKParam>(&click), 0);
    Map()->NotifyAll(&again);
    EXPECT_EQ(again.GetSecond(), 0) << "mode off: no topic";
    // Still one more than at the start: the second click found the mode off and added nothing.
    EXPECT_EQ(Topics().size(), before.size() + 1);
}

TEST_F(MapDragTest, DragOutOffersCopiesOnlyWhileTheDragRuns)
{
    IKQBranchPos* a = MainTopic();
    Select({a});
    // Without a window the drag ends at once: nothing is offered after it,
    // and the interaction is reset.
    CQKDrawKernelNotificationMessage message(8, 0, 0);
    Map()->NotifyAll(&message);
    QKULong size = 0;
    EXPECT_EQ(controller->OnDragOurFmt(size), nullptr);
    std::wstring text;
    EXPECT_EQ(controller->OnDragText(text), 0);
    EXPECT_EQ(controller->OnDragImage(), nullptr);
    EXPECT_FALSE(controller->IsDraggingOut());
    // Reset, then given the pointer's move: no drag state is left running.
    EXPECT_LE(Map()->GetStateManager()->GetStateNumber(), kQKDStateMouseOn);
}

// A window whose drag asks for the data while it runs, as a drop target
// does, and then comes back over the map.
class DragAskingHost : public viewtest::StandInHost {
public:
    // Called by the page in the middle of its drag, the only time the offered data may be fetched.
    // Formats and record are copied at once, because both belong to the caller. The point is
    // written back as the place where the pointer ended.
    int DoStartDrag(unsigned const* offered, unsigned count, TQKPoint<double>& point) override
    {
        formats.assign(offered, offered + count);
        QKULong size = 0;
        if (auto const* data = static_cast<unsigned char const*>(page->OnDragOurFmt(size)))
            record.assign(data, data + size);
        hadImage = page->OnDragImage() != nullptr;
        point = TQKPoint<double>(5.0, 6.0);
        return 3;
    }
    // Must be set before the drag starts, since DoStartDrag uses it without a check.
    Controller* page = nullptr;
    std::vector<unsigned> formats;
    std::vector<unsigned char> record;
    bool hadImage = false;
};

TEST_F(MapDragTest, TheDragOutOwnsItsRecordWhileItRuns)
{
    IKQBranchPos* a = MainTopic();
    DragAskingHost host;
    host.page = controller;
    // The root view gets its window from the host, and making the map a listener of this view is
    // what lets the map reach that window. The host is declared first, so it outlives the view.
    CQKView root{&host};
    root.AddListener(Map());
    Select({a});
    CQKDrawKernelNotificationMessage message(8, 0, 0);
    Map()->NotifyAll(&message);
    EXPECT_EQ(host.formats, (std::vector<unsigned>{cbdf_id_CBF_KQ_BRANCH, cbdf_id_QK_UNICODE_STRING, cbdf_id_QK_IMAGE}));
    EXPECT_FALSE(host.record.empty()) << "the branch record was there while the drag ran";
    EXPECT_TRUE(host.hadImage);
    QKULong size = 0;
    // The test looks at the copy the host made, not at the page's buffer, because after the drag
    // the page hands out nothing.
    EXPECT_EQ(controller->OnDragOurFmt(size), nullptr) << "and is refused once it ended";
    // The view is a local and goes away before the fixture's map, so the link between the two is
    // taken down first.
    root.RemoveListener(Map());
}

TEST_F(MapDragTest, EachViewAcceptsItsFormatsInItsOrder)
{
    CQKView* map = Map();
    std::vector<unsigned> mapFormats;
    controller->EnumAcceptedDragTypes(mapFormats, map);
    EXPECT_EQ(mapFormats, (std::vector<unsigned>{cbdf_id_CBF_KQ_BRANCH, cbdf_id_CBF_KQ_QSYMBOL, cbdf_id_CBF_KQ_CLIPART,
                                                 cbdf_id_QK_UNICODE_STRING, cbdf_id_QK_IMAGE, cbdf_id_QK_RTF_TEXT}));
    std::vector<unsigned> other;
    // The value 2 stands for neither the map nor the outline, and such a view accepts nothing: the
    // list stays empty.
    Controller::EnumDragAcceptTypes(other, static_cast<Controller::EKQViewCtrlrDNDAcceptingView>(2));
    EXPECT_TRUE(other.empty());
    unsigned const text[] = {cbdf_id_QK_RTF_TEXT, cbdf_id_QK_UNICODE_STRING};
    unsigned const picture[] = {cbdf_id_QK_IMAGE};
    // The source offers rich text first, yet plain Unicode text is chosen. The view's own order
    // decides, and there Unicode text comes before rich text.
    EXPECT_EQ(controller->OnQueryAcceptedDDTypes(text, 2, map), cbdf_id_QK_UNICODE_STRING);
    EXPECT_EQ(controller->OnQueryAcceptedDDTypes(picture, 1, map), cbdf_id_QK_IMAGE);
    // No view means no match, and 0 is the answer for that even though both offered formats would
    // suit the map.
    EXPECT_EQ(controller->OnQueryAcceptedDDTypes(text, 2, nullptr), 0U);
    // The outline's list is checked only when the page has a grid control.
    if (controller->GetGridControl() != nullptr) {
        std::vector<unsigned> outlineFormats;
        Controller::EnumDragAcceptTypes(outlineFormats, Controller::kAcceptOutline);
        EXPECT_EQ(outlineFormats, (std::vector<unsigned>{cbdf_id_CBF_KQ_BRANCH, cbdf_id_QK_UNICODE_STRING}));
    }
}

TEST_F(MapDragTest, ClipartDroppedOnATopicsBodyBecomesItsBackground)
{
    IKQBranchPos* main = MainTopic();
    IKQBranchPos* callout = MainTopic();
    doc.Edit([&] { callout->GetBranch()->SetCallout(true); });
    Place(main, {300.0, 0.0});
    Place(callout, {300.0, 300.0});
    CQKView* map = Map();
    unsigned const offered[] = {cbdf_id_CBF_KQ_CLIPART};
    // Searches down the topic's middle in steps of 0.25 for the first point that the topic itself
    // reports as area 2, its body. The search uses coordinates inside the topic; the result adds
    // the origin, because drops are given in map coordinates.
    auto bodyPoint = [&](IKQBranchPos* position) {
        auto* topic = dynamic_cast<CKQTopicDrawing*>(Object(position));
        Point const origin = topic->GetGlobalOrigin();
        // Down from the top's middle, away from the branch lines that meet
        // the topic's sides.
        for (double y = 0.0; y < topic->GetSize().y; y += 0.25)
            if (topic->GetHighlitedArea(Point(topic->GetSize().x / 2, y)) == 2)
                return Point(origin.x + topic->GetSize().x / 2, origin.y + y);
        ADD_FAILURE() << "no body area";
        return origin;
    };
    // Reads attribute 285 from the topic's own style only. An empty result means that the topic
    // has no value of its own, which is different from any stored number.
    auto shapeOf = [&](IKQBranchPos* position) -> std::optional<long> {
        CQKDStyle* own = Object(position)->GetCustomStyle();
        auto* attrib = own != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(
                                            own->GetAttribIn(static_cast<EQKDStyleAttribID>(285), true, false))
                                      : nullptr;
        if (attrib == nullptr)
            return std::nullopt;
        return static_cast<long>(attrib->GetValue().AsLong());
    };
    // Runs the calls of a real drop in order: enter, over, the data, then the end of the drop. The
    // topic under the pointer is remembered from the over step and must be forgotten at the end,
    // whether or not the data was accepted.
    auto drop = [&](IKQBranchPos* position, void const* data, QKULong size) {
        Point const at = bodyPoint(position);
        EXPECT_EQ(controller->OnDragEnter(offered, 1, at, map), 1);
        EXPECT_EQ(controller->OnDragOver(at, map), 1);
        EXPECT_EQ(controller->GetTopicUnderDragCursor(), Object(position));
        controller->DoDropOurFmt(data, size, cbdf_id_CBF_KQ_CLIPART, at, map);
        controller->OnDrop(offered, 1, at, map);
        EXPECT_EQ(controller->GetTopicUnderDragCursor(), nullptr);
    };
    // Outside input first: too short, or naming no picture, changes nothing.
    std::uint32_t const unknown = 99;
    // The value 7 does name a picture, but it is stored in 2 bytes where 4 are expected. Only the
    // length can make the page refuse it.
    std::uint16_t const shortData = ClipartDocument::kClipartID;
    std::size_t const steps = Steps();
    drop(main, &shortData, sizeof(shortData));
    drop(main, &unknown, sizeof(unknown));
    EXPECT_EQ(Steps(), steps) << "no step for a drop that changed nothing";
    EXPECT_EQ(shapeOf(main), std::nullopt);

    std::uint32_t const id = ClipartDocument::kClipartID;
    drop(callout, &id, sizeof(id));
    drop(main, &id, sizeof(id));
    // The same picture gives a different stored value by kind of topic: 17 for a callout and 8 for
    // an ordinary one.
    EXPECT_EQ(shapeOf(callout), std::optional<long>(17));
    EXPECT_EQ(shapeOf(main), std::optional<long>(8));
    // A negative ID would mean that the shape was changed but no image was set behind it.
    EXPECT_GE(dynamic_cast<IKQTopicDrawing*>(Drawing(main))->iGetBGImageID(), 0);
}

TEST_F(MapDragTest, ResizesStoreTheNewSizeInOneStep)
{
    IKQBranchPos* main = MainTopic();
    std::size_t steps = Steps();
    auto* resize = new CQKDDrawKernelEventResizeDrawing;
    resize->m_drawing = Drawing(main);
    resize->m_size = TQKSize<double>(150.0, 60.0);
    Post(resize);
    EXPECT_EQ(main->GetBranch()->GetSize(), TQKSize<double>(150.0, 60.0));
    EXPECT_EQ(Steps(), steps + 1);
    auto* image = new CQKDDrawKernelEventTopicUdpateImage(Drawing(main));
    image->m_size = TQKSize<double>(30.0, 20.0);
    // The count is read again, so the step of the topic's resize is not counted with that of its
    // image.
    steps = Steps();
    Post(image);
    EXPECT_EQ(main->GetBranch()->GetImageSize(), TQKSize<double>(30.0, 20.0));
    EXPECT_EQ(Steps(), steps + 1);

    // A user drag out of a topic makes its sub-topic exactly at the end.
    auto* drag = new CQKDDrawKernelEventEndUserDrag;
    drag->m_drawing = Drawing(main);
    drag->m_point = Point(480.0, 90.0);
    // Snapshot before the event, so that the sub-topic made by the drag is the only difference. It
    // must hang under the topic the drag came from and stand at (480, 90), where the drag ended.
    std::set<IKQBranchPos*> const before = Topics();
    Post(drag);
    std::vector<IKQBranchPos*> const made = NewTopics(before);
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]->GetParent(), main);
    EXPECT_EQ(made[0]->GetPos(), Point(480.0, 90.0));
}

}  // namespace map_drag_test
