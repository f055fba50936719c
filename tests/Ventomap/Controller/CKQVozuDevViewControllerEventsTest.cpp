// The page's batch refresh: a drawing and an outline row for each topic the
// kernel makes, rows in tree order, what each kind of change queues, the
// outline and drawing links after undo and redo of deletions, and the page
// saved after an undo and a redo.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQTopicDataManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRoot.h"
#include "IKQTopicDrawing.h"
#include "KQEventManager.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"
#include "PageRecordSupport.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKKernelProperty.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace page_refresh_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

// Each test starts with a document holding one page and one main topic. The helpers look things up
// through the page's own controller, so a test sees what the batch refresh left in the
// controller's maps rather than what the kernel alone knows.
class PageRefreshTest : public ::testing::Test {
protected:
    // The order matters: the views are looked up by page, so the page comes first, and the
    // controller is fetched before the main topic is made. The topic then reaches the drawing and
    // the outline through the same batch refresh the tests examine.
    PageRefreshTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        grid = doc.Views().GetGridKernel(page)->GetGrid();
        central = doc.NewTopic(page);
    }

    // Drawings, rows and attached shapes are looked up by this position, not by the task. Tests
    // that delete a topic fetch its position beforehand and use it afterwards as the lookup key.
    IKQBranchPos* Pos(CKJTask* task) const { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    // Index -1 appends and 0 puts the topic first. Each call is an edit of its own, so two calls
    // give two batches; a test that needs several topics in one batch calls NewTask inside a
    // single Edit.
    CKJTask* Sub(CKJTask* parent, int index = -1)
    {
        CKJTask* task = nullptr;
        doc.Edit([&] { task = doc.Tasks()->NewTask(parent, index); });
        return task;
    }
    CQKGridControlNode* Row(CKJTask* task) const { return controller->FindTreeNodeByBranchPos(Pos(task)); }
    std::size_t DrawingCount() const { return controller->Data()->m_topicDrawings.size(); }
    // The outline's rows under a node, as topics.
    std::vector<IKQBranchPos*> RowsUnder(CQKGridControlNode* node) const
    {
        std::vector<IKQBranchPos*> rows;
        // Only direct children are listed, in the outline's own order, so comparing the result
        // with a list checks the order as well as the contents.
        for (int i = 0; i < node->GetSubItemCount(); ++i)
            rows.push_back(controller->FindBranchPosByTreeNode(node->GetSubItem(i)));
        return rows;
    }
    void SetNumbering(bool on)
    {
        // The switch is its own edit, so what it queues belongs to a batch that is over before the
        // caller starts watching.
        doc.Edit([&] {
            doc.GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>()->SetPropertyValue(304, on);
        });
    }

    // Declared first because the members below are borrowed from it: the controller, the grid and
    // the main topic are plain pointers that the fixture never frees.
    PageDocument doc;
    int page = -1;
    Controller* controller = nullptr;
    CKQGridControl* grid = nullptr;
    CKJTask* central = nullptr;
};

// A controller of the page with views of its own, that keeps what every
// batch queued for the topics it watches and counts the thumbnails it
// would draw.
// The watcher's own views, made before and gone after the controller.
struct WatcherViews {
    std::unique_ptr<CKQVozuDevDrawKernel> m_draw;
    std::unique_ptr<CKQGridKernel> m_grid;
};

// Bases are built left to right and destroyed in reverse, so WatcherViews has to stay in front of
// Controller. As ordinary members of Watcher the two views would be destroyed before the
// controller's own destructor runs.
class Watcher : private WatcherViews, public Controller {
public:
    // The view pointers are still null when the Controller base is constructed; they are filled in
    // here and handed over by SetInterfaces before Initialize and SetProject. The constructor
    // never calls CreateDrawingsMaps, so topics that were on the page already have no drawing in a
    // watcher.
    Watcher(PageDocument& doc, int page) : Controller(&doc, &doc.Undo())
    {
        doc.Undo().BeginGroup(nullptr);
        m_draw = std::make_unique<CKQVozuDevDrawKernel>(&doc.Undo());
        m_draw->InitDrawKernel();
        m_grid = std::make_unique<CKQGridKernel>(nullptr);
        m_grid->InitGridKernel();
        // Only raw pointers are passed on; the unique pointers in WatcherViews keep the ownership.
        SetInterfaces(m_draw.get(), m_grid.get());
        Initialize(false);
        SetProject(doc.Page(page));
        doc.Undo().EndGroup();
    }
    // The maps are emptied here, while the overrides of this class and both views still exist.
    ~Watcher() override { ClearMap(); }
    // The base version is not called, so no picture is made and the count is the only effect.
    void UpdateThumbnail() override { ++m_thumbnails; }
    // What the handlers queued, with what the batch's end added (renumbering).
    QKLong AfterEventProcess(CQKEventListenerT<CQKEventEnum>::EventArray& events) override
    {
        // The masks are read before and after the base call and or-ed. A topic with 0x10 queued by
        // a handler and 0x10000 added at the batch's end is recorded as 0x10010, and a bit is kept
        // even if the base call clears it.
        std::vector<QKULong> masks;
        for (IKQBranchPos* position : m_watched)
            masks.push_back(GetQueuedMask(position));
        QKLong const answer = Controller::AfterEventProcess(events);
        for (std::size_t i = 0; i < m_watched.size(); ++i)
            masks[i] |= GetQueuedMask(m_watched[i]);
        // A row is added for every batch, also when all its masks are 0. Its columns follow the
        // order of the watched topics.
        m_batches.push_back(masks);
        return answer;
    }
    void Watch(std::vector<IKQBranchPos*> positions)
    {
        // The recorded batches go together with the old list, because their columns belong to it.
        // This also lets a test drop what its preparations queued by calling Watch just before the
        // change it examines.
        m_watched = std::move(positions);
        m_batches.clear();
    }
    // Every batch's mask of the i-th watched topic, or-ed.
    QKULong Seen(std::size_t i) const
    {
        // The answer is 0 when no batch has run since Watch. The index is not checked, so it must
        // be below the number of watched topics; the same holds for First.
        QKULong all = 0;
        for (auto const& masks : m_batches)
            all |= masks[i];
        return all;
    }
    // The first batch that queued anything for the i-th watched topic.
    QKULong First(std::size_t i) const
    {
        // Batches that queued nothing for this topic are skipped. Unlike Seen, the answer leaves
        // out later batches, so it shows what the change itself queued and not what a follow-up
        // added.
        for (auto const& masks : m_batches)
            if (masks[i] != 0)
                return masks[i];
        return 0;
    }
    int m_thumbnails = 0;

private:
    std::vector<IKQBranchPos*> m_watched;
    std::vector<std::vector<QKULong>> m_batches;
};

TEST_F(PageRefreshTest, TopicsMadeThroughTheKernelGetOneDrawingAndOneRowInTreeOrder)
{
    CKJTask* a = nullptr;
    CKJTask* a1 = nullptr;
    CKJTask* b = nullptr;
    // Children made before their parents' siblings and after: one batch.
    doc.Edit([&] {
        // Starting from no sub-topics, b is appended, a goes in front of it and a1 under a, which
        // gives a, b. The separate edit further down puts first at index 0, so the order must end
        // as first, a, b, although b was made before the others.
        b = doc.Tasks()->NewTask(central, -1);
        a = doc.Tasks()->NewTask(central, 0);
        a1 = doc.Tasks()->NewTask(a, -1);
    });
    CKJTask* first = Sub(central, 0);

    for (CKJTask* task : {central, a, a1, b, first}) {
        ASSERT_NE(controller->FindDrawingByBranchPos(Pos(task)), nullptr);
        ASSERT_NE(Row(task), nullptr);
        // The way back from drawing to topic is a lookup of its own and has to agree with the way
        // there.
        EXPECT_EQ(controller->FindBranchPosByDrawing(controller->FindDrawingByBranchPos(Pos(task))), Pos(task));
    }
    // The five are the main topic, a, a1, b and first.
    EXPECT_EQ(DrawingCount(), 5u) << "one drawing per topic, none for the page itself";
    EXPECT_EQ(RowsUnder(grid->GetRoot()), std::vector<IKQBranchPos*>{Pos(central)});
    EXPECT_EQ(RowsUnder(Row(central)), (std::vector<IKQBranchPos*>{Pos(first), Pos(a), Pos(b)}));
    EXPECT_EQ(RowsUnder(Row(a)), std::vector<IKQBranchPos*>{Pos(a1)});
    CKQTopicDataManager* topicData = doc.GetTopicDataManager();
    // The topic data manager answers the same question separately from the controller, and both
    // must name the same drawing.
    EXPECT_EQ(topicData->GetTopicDrawingByBranchPos(Pos(a1)), controller->FindDrawingByBranchPos(Pos(a1)));
}

// The lines and extents of a batch are brought in step at its end, as a
// full recalculation of each parent would leave them.
TEST_F(PageRefreshTest, ABatchLeavesEveryParentsLinesAsAFullRecalculation)
{
    // With the three branches added below, four parents are compared: the main topic and each
    // branch.
    std::vector<CKJTask*> parents{central};
    doc.Edit([&] {
        for (int branch = 0; branch < 3; ++branch) {
            CKJTask* parent = doc.Tasks()->NewTask(central, -1);
            parents.push_back(parent);
            for (int leaf = 0; leaf < 12; ++leaf)
                doc.Tasks()->NewTask(parent, -1);
        }
    });
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    // The line batch must be closed once the edit returns; the geometry read below is meant to be
    // the finished result, not one still waiting for the batch's end.
    EXPECT_FALSE(drawManager->GetBranchLineBatch().IsOpen());
    struct Geometry {
        KQSubBounds extent;
        KQSubBounds offset;
        std::vector<TQKPoint<double>> points;
        // The comparison is exact, without a tolerance, so the batch has to arrive at the very
        // same coordinates as the full recalculation.
        bool operator==(Geometry const&) const = default;
    };
    auto const geometryOf = [](CKQTopicDrawing* parent) {
        Geometry geometry{parent->GetSubExtent(), parent->GetSubOffset(), {}};
        for (CKQTopicTail* line : parent->GetLiveChildTails()) {
            geometry.points.push_back(line->GetPageBeginPoint());
            geometry.points.push_back(line->GetPageEndPoint());
        }
        return geometry;
    };
    for (CKJTask* task : parents) {
        auto* parent = dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(Pos(task)));
        ASSERT_NE(parent, nullptr);
        Geometry const batched = geometryOf(parent);
        // Each line gives two points: the main topic has 3 lines and so 6 points, a branch has 12
        // and so 24. Without this check two empty lists would compare equal and prove nothing.
        EXPECT_EQ(batched.points.size(), task == central ? 6u : 24u);
        // This recalculation runs outside an edit, so it opens an undo group of its own.
        doc.Undo().BeginGroup(nullptr);
        parent->UpdateChildTails();
        doc.Undo().EndGroup();
        EXPECT_TRUE(geometryOf(parent) == batched);
    }
}

TEST_F(PageRefreshTest, TopicAddedAndDeletedInOneBatchGetsNeither)
{
    std::size_t const drawings = DrawingCount();
    IKQBranchPos* gone = nullptr;
    doc.Edit([&] {
        CKJTask* task = doc.Tasks()->NewTask(central, -1);
        // The position has to be fetched before the deletion, while the task still leads to it.
        gone = Pos(task);
        doc.Tasks()->DeleteTask(task);
    });
    EXPECT_EQ(DrawingCount(), drawings);
    EXPECT_EQ(controller->FindTreeNodeByBranchPos(gone), nullptr);
    EXPECT_EQ(Row(central)->GetSubItemCount(), 0);
}

TEST_F(PageRefreshTest, NewSubTopicRefreshesItsParentAndAFloatingTopicNone)
{
    Watcher watcher(doc, page);
    IKQBranchPos* root = Pos(central)->GetParent();
    ASSERT_NE(root, nullptr) << "the main topic hangs under the page's root";
    watcher.Watch({Pos(central), root});
    CKJTask* child = Sub(central);
    // The mask 0xFFFFF covers bits 0 to 19, and all twenty must be set. Higher bits may be set as
    // well and are not compared.
    EXPECT_EQ(watcher.First(0) & 0xFFFFF, 0xFFFFFu) << "the parent, fully";

    // Watching the same two topics again drops the batch of the sub-topic above, which had marked
    // the main topic fully.
    watcher.Watch({Pos(central), root});
    CKJTask* floating = doc.NewTopic(page);
    ASSERT_EQ(Pos(floating)->GetParent(), root) << "beside the main topic";
    EXPECT_EQ(watcher.First(0) & Controller::kChangeAll, 0u) << "the main topic is not its parent";
    // Seen is used here instead of First so that no batch at all, early or late, may queue the
    // page's root.
    EXPECT_EQ(watcher.Seen(1), 0u) << "the page's root is no topic";
    EXPECT_EQ(RowsUnder(grid->GetRoot()), (std::vector<IKQBranchPos*>{Pos(central), Pos(floating)}));
    EXPECT_EQ(RowsUnder(Row(central)), std::vector<IKQBranchPos*>{Pos(child)});
}

// A topic announced resized twice in one pass queues its sub-topics'
// lines once, and every later pass queues them again. The size announced
// is the one the topic has: nothing moves, so the sub-topic's line comes
// only from its parent's queue. A topic made in the batch counts among
// the sub-topics whose lines end where a full recalculation puts them.
TEST_F(PageRefreshTest, EveryBatchQueuesTheLinesOfAResizedTopicsSubTopics)
{
    CKJTask* child = Sub(central);
    CKJTask* grandchild = Sub(child);
    Watcher watcher(doc, page);
    auto* events = doc.GetKernel()->GetObjectManager()->GetManager<CKQEventManager>();
    ASSERT_NE(events, nullptr);
    auto const linesOf = [](CKQTopicDrawing* parent) {
        std::vector<TQKPoint<double>> points;
        for (CKQTopicTail* line : parent->GetLiveChildTails()) {
            points.push_back(line->GetPageBeginPoint());
            points.push_back(line->GetPageEndPoint());
        }
        return points;
    };
    for (int batch = 0; batch < 3; ++batch) {
        // Watching anew in every round means the mask checked below can only come from this
        // round's edit; a mark left from the round before would not count.
        watcher.Watch({Pos(grandchild)});
        doc.Edit([&] {
            IKQBranch* topic = Pos(child)->GetBranch();
            events->AddEventBranchUpdateSize(topic, topic->GetSize());
            // In the last round the new topic is made between the two announcements, after the
            // first one has already handled the sub-topics that existed then. Its line must still
            // be brought in step.
            if (batch == 2)
                doc.Tasks()->NewTask(child, -1);
            events->AddEventBranchUpdateSize(topic, topic->GetSize());
        });
        EXPECT_EQ(watcher.Seen(0) & Controller::kChangeBranchLine, Controller::kChangeBranchLine) << "batch " << batch;
        auto* parent = dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(Pos(child)));
        ASSERT_NE(parent, nullptr);
        std::vector<TQKPoint<double>> const batched = linesOf(parent);
        // The topic has one sub-topic in the first two rounds, so 2 points, and two in the last,
        // so 4.
        EXPECT_EQ(batched.size(), batch == 2 ? 4u : 2u) << "batch " << batch;
        doc.Undo().BeginGroup(nullptr);
        parent->UpdateChildTails();
        doc.Undo().EndGroup();
        EXPECT_TRUE(linesOf(parent) == batched) << "batch " << batch;
    }
}

TEST_F(PageRefreshTest, EachChangeQueuesItsMask)
{
    CKJTask* child = Sub(central);
    CKJTask* grandchild = Sub(child);
    Watcher watcher(doc, page);

    // A rename queues the texts of drawing and row; the size the new text
    // takes comes with its own mask.
    watcher.Watch({Pos(child), Pos(grandchild)});
    doc.Edit([&] { child->SetName(L"A much longer name than before"); });
    EXPECT_EQ(watcher.First(0) & Controller::kChangeName, Controller::kChangeName);
    // The value 0x10011 is the 0x10010 that the size change below queues, with 0x1 added. Seen
    // covers every batch, so a follow-up may not bring a further bit either.
    EXPECT_EQ(watcher.Seen(0) & ~QKULong{0x10011}, 0u) << "nothing else";

    watcher.Watch({Pos(child), Pos(grandchild)});
    doc.Edit([&] { Pos(child)->GetBranch()->SetSize({321.0, 45.0}); });
    EXPECT_EQ(watcher.First(0) & 0x10010, 0x10010u);
    // The sub-topic's own size and place are not set here; its line is queued because its parent's
    // changed.
    EXPECT_EQ(watcher.First(1) & Controller::kChangeBranchLine, Controller::kChangeBranchLine);

    // The shapes attached to a moved topic move with it, but not one the
    // user's drag moved already.
    CKQVozuDevDrawManager* drawManager = doc.Views().GetDrawKernel(page)->GetVozuDevDrawManager();
    IQKDDrawing* carried = nullptr;
    IQKDDrawing* dragged = nullptr;
    doc.Undo().BeginGroup(nullptr);
    carried = drawManager->iCreateTopicDrawing();
    dragged = drawManager->iCreateTopicDrawing();
    carried->iSetOrigin(10.0, 10.0);
    dragged->iSetOrigin(10.0, 10.0);
    // The entry pairs the shapes with the topic's place at which they were last in step; a later
    // move is measured from it. Writing it directly skips the placing done by AttachShapesToTopic,
    // so both shapes start at 10, 10.
    controller->Data()->m_attachedDrawings[Pos(child)] = {{carried, dragged}, Pos(child)->GetPos()};
    doc.Undo().EndGroup();
    // This stands for a drag that has already moved the shape. Without the entry the batch would
    // add the topic's shift to it as well.
    controller->MovedDrawings().push_back(dragged);
    TQKPoint<double> const before = Pos(child)->GetPos();
    watcher.Watch({Pos(child), Pos(grandchild)});
    doc.Edit([&] { Pos(child)->SetPos({before.x + 40.0, before.y + 25.0}); });
    // The shift is measured after the edit instead of taken as 40 and 25, so the check also holds
    // if the batch leaves the topic elsewhere. With exactly that shift the carried shape ends at
    // 50, 35, while the dragged one keeps 10, 10.
    TQKPoint<double> const moved{Pos(child)->GetPos().x - before.x, Pos(child)->GetPos().y - before.y};
    ASSERT_TRUE(moved.x != 0.0 || moved.y != 0.0);
    EXPECT_EQ(watcher.First(0) & 0x10020, 0x10020u);
    EXPECT_EQ(watcher.First(1) & Controller::kChangeBranchLine, Controller::kChangeBranchLine)
        << "the direct sub-topics' branch lines";
    EXPECT_DOUBLE_EQ(carried->iGetOrigin().x, 10.0 + moved.x);
    EXPECT_DOUBLE_EQ(carried->iGetOrigin().y, 10.0 + moved.y);
    EXPECT_DOUBLE_EQ(dragged->iGetOrigin().x, 10.0);
    EXPECT_TRUE(controller->MovedDrawings().empty()) << "the drag's list lasts one batch";
}

TEST_F(PageRefreshTest, ShapesAttachBesideTheTopicAwayFromItsParentAndAbove)
{
    CKJTask* right = Sub(central);
    CKJTask* left = Sub(central);
    TQKPoint<double> const middle = Pos(central)->GetPos();
    // One topic goes 300 to the right of the main topic and the other 300 to the left, so both
    // sides of the placing rule are covered.
    doc.Edit([&] {
        Pos(right)->SetPos({middle.x + 300.0, middle.y + 40.0});
        Pos(left)->SetPos({middle.x - 300.0, middle.y + 80.0});
    });
    CKQVozuDevDrawManager* drawManager = doc.Views().GetDrawKernel(page)->GetVozuDevDrawManager();
    struct Case {
        CKJTask* topic;
        bool toTheRight;
    } const cases[] = {{right, true}, {left, false}};
    for (Case const& test : cases) {
        SCOPED_TRACE(test.toTheRight);
        IKQBranchPos* position = Pos(test.topic);
        IQKDDrawing* target = controller->GetTopicDrawing(position);
        ASSERT_NE(target, nullptr);
        IQKDDrawing* first = nullptr;
        IQKDDrawing* second = nullptr;
        doc.Edit([&] {
            first = drawManager->iCreateTopicDrawing();
            second = drawManager->iCreateTopicDrawing();
            // Only the first shape gets a size, because its width and height decide where the
            // group goes. The second stands at 30, 7 from it and must keep that distance.
            first->iSetSize({20.0, 10.0});
            first->iSetOrigin(0.0, 0.0);
            second->iSetOrigin(30.0, 7.0);
        });
        doc.Edit([&] { controller->AttachShapesToTopic(target, {first, second}, true); });
        TQKPoint<double> const place = position->GetPos();
        TQKSize<double> const size = position->GetBranch()->GetSize();
        // A topic at x 300 that is 100 wide puts the first shape at 300 + 100 + 5 = 405. On the
        // left, at x -300, the shape's own width of 20 counts too: -300 - 20 - 5 = -325, so its
        // right edge ends 5 before the topic.
        double const x = test.toTheRight ? place.x + size.x + 5.0 : place.x - 20.0 - 5.0;
        EXPECT_DOUBLE_EQ(first->iGetOrigin().x, x);
        EXPECT_DOUBLE_EQ(first->iGetOrigin().y, place.y - 10.0 - 5.0);
        EXPECT_DOUBLE_EQ(second->iGetOrigin().x, x + 30.0) << "the others keep their place against the first";
        EXPECT_DOUBLE_EQ(second->iGetOrigin().y, place.y - 15.0 + 7.0);
        auto const& attached = controller->Data()->m_attachedDrawings.at(position);
        EXPECT_EQ(attached.first, (std::vector<IQKDDrawing*>{first, second}));
        EXPECT_EQ(attached.second, place) << "the topic's place is the reference a later move is measured from";
        // The owner map is the way back from shape to topic and must match the entry above; the
        // attempt below to attach the shape elsewhere must leave it as it is.
        EXPECT_EQ(controller->Data()->m_drawingOwners.at(first), position);

        // Attaching again, here or elsewhere, changes nothing.
        doc.Edit([&] { controller->AttachShapesToTopic(controller->GetTopicDrawing(Pos(central)), {first}, true); });
        EXPECT_DOUBLE_EQ(first->iGetOrigin().x, x);
        EXPECT_EQ(controller->Data()->m_drawingOwners.at(first), position);
        // The refused attempt must not leave even an empty entry for the main topic.
        EXPECT_FALSE(controller->Data()->m_attachedDrawings.contains(Pos(central)));
    }
}

TEST_F(PageRefreshTest, OrderChangeRefreshesEveryTopicOnlyWithNumbering)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    CKJTask* other = Sub(first);
    Watcher watcher(doc, page);
    for (bool numbering : {false, true}) {
        SetNumbering(numbering);
        // The last of the two goes first.
        CKJTask* moving = numbering ? first : second;
        // Watching starts after the numbering switch, so what the switch itself queued does not
        // count.
        watcher.Watch({Pos(other), Pos(central), Pos(moving)});
        // The parent stays the same and only the index changes, which makes this a change of order
        // alone.
        doc.Edit([&] { moving->GetTreeItemMasterIn()->ChangeParent(central->GetTreeItemMasterIn(), 0); });
        EXPECT_NE(watcher.Seen(2), 0u) << "the moved topic";
        // Comparing with the flag checks both directions: the bit must be there with numbering and
        // absent without it.
        EXPECT_EQ((watcher.Seen(0) & Controller::kChangeRenumber) != 0, numbering) << numbering;
        EXPECT_EQ((watcher.Seen(1) & Controller::kChangeRenumber) != 0, numbering) << numbering;
        EXPECT_EQ(RowsUnder(Row(central)).front(), Pos(moving)) << "the outline follows the order";
    }
}

TEST_F(PageRefreshTest, TaskInformationChangedOnAnotherPageQueuesNothingAndDrawsNoThumbnail)
{
    // The other page and its topic are made before the watcher, so their creation cannot show up
    // in its masks or its thumbnail count.
    int const other = doc.NewPage();
    CKJTask* elsewhere = doc.NewTopic(other);
    CKJTask* here = Sub(central);
    Watcher watcher(doc, page);
    watcher.Watch({Pos(central), Pos(here)});
    int const marks = doc.m_modifiedMarks;

    doc.Edit([&] { elsewhere->SetComplete(0.5); });
    EXPECT_EQ(watcher.Seen(0) | watcher.Seen(1), 0u);
    // Watch does not reset this count, so setting up the watcher may not have asked for a
    // thumbnail either.
    EXPECT_EQ(watcher.m_thumbnails, 0);
    EXPECT_GT(doc.m_modifiedMarks, marks) << "the document is modified all the same";

    doc.Edit([&] { here->SetComplete(0.5); });
    EXPECT_EQ(watcher.Seen(1) & Controller::kChangeTaskInfo, Controller::kChangeTaskInfo);
    EXPECT_GE(watcher.m_thumbnails, 1);
}

TEST_F(PageRefreshTest, UndoOfDeletionBringsDrawingsRowsLinksAndSelectionBackOnce)
{
    CKJTask* parent = Sub(central);
    CKJTask* child = Sub(parent);
    CKJTask* keep = Sub(central);
    IKQBranchPos* parentPos = Pos(parent);
    IKQBranchPos* childPos = Pos(child);
    // The drawings are kept to compare pointers after the undo: the same objects have to come
    // back, not new ones made in their place.
    IKQTopicDrawing* parentDrawing = controller->FindDrawingByBranchPos(parentPos);
    IKQTopicDrawing* childDrawing = controller->FindDrawingByBranchPos(childPos);
    std::size_t const drawings = DrawingCount();
    CKQTopicDataManager* topicData = doc.GetTopicDataManager();

    doc.Edit([&] { doc.Tasks()->DeleteTask(parent); });
    // Deleting the parent takes its sub-topic along, so two drawings go.
    EXPECT_EQ(DrawingCount(), drawings - 2);
    EXPECT_EQ(controller->FindTreeNodeByBranchPos(parentPos), nullptr);
    EXPECT_EQ(controller->FindTreeNodeByBranchPos(childPos), nullptr) << "no entry points at a removed row";
    EXPECT_EQ(topicData->GetTopicDrawingByBranchPos(childPos), nullptr);
    EXPECT_EQ(RowsUnder(Row(central)), std::vector<IKQBranchPos*>{Pos(keep)});

    // The second round starts from the state a redo left, so an entry the redo failed to remove
    // would show up as an extra drawing or row.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.Undo().OnUndo());
        EXPECT_EQ(DrawingCount(), drawings) << "no second drawing";
        EXPECT_EQ(controller->FindDrawingByBranchPos(parentPos), parentDrawing);
        EXPECT_EQ(controller->FindBranchPosByDrawing(childDrawing), childPos);
        EXPECT_EQ(topicData->GetTopicDrawingByBranchPos(childPos), childDrawing);
        EXPECT_EQ(RowsUnder(Row(central)), (std::vector<IKQBranchPos*>{parentPos, Pos(keep)})) << "rows in tree order";
        ASSERT_NE(controller->FindTreeNodeByBranchPos(parentPos), nullptr);
        EXPECT_EQ(RowsUnder(controller->FindTreeNodeByBranchPos(parentPos)), std::vector<IKQBranchPos*>{childPos})
            << "parents first, so the sub-topic's row sits under its parent's";
        // The test selects nothing itself; after an undo both restored topics must be selected.
        EXPECT_TRUE(parentDrawing->iIsSelected());
        EXPECT_TRUE(childDrawing->iIsSelected());

        ASSERT_TRUE(doc.Undo().OnRedo());
        EXPECT_EQ(DrawingCount(), drawings - 2);
        EXPECT_EQ(controller->FindTreeNodeByBranchPos(parentPos), nullptr);
        EXPECT_EQ(controller->FindTreeNodeByBranchPos(childPos), nullptr);
        EXPECT_EQ(topicData->GetTopicDrawingByBranchPos(parentPos), nullptr);
        EXPECT_EQ(RowsUnder(Row(central)), std::vector<IKQBranchPos*>{Pos(keep)});
    }
}

TEST_F(PageRefreshTest, RelationIsDrawnOnceAndOnlyBetweenDrawnTopics)
{
    CKJTask* from = Sub(central);
    CKJTask* to = Sub(central);
    auto* relations = doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
    IKQRelation* relation = nullptr;
    doc.Edit([&] { relation = static_cast<IKQRelationManager*>(relations)->NewRelation(Pos(from)->GetBranch(), Pos(to)->GetBranch()); });
    ASSERT_NE(relation, nullptr);
    IKQRelationPos* position = relation->FindRelationPosByPage(doc.Page(page));
    ASSERT_NE(position, nullptr);
    CKQRelationDrawing* drawing = controller->GetRelationDrawing(position);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetRealSource(), dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(Pos(from))));

    // Made again from the kernel alone: still one drawing per relation.
    doc.Undo().BeginGroup(nullptr);
    // The maps are already filled when this runs, so it must reuse or replace what is there;
    // adding to it would give a second relation drawing and more than the three topic drawings.
    controller->CreateDrawingsMaps();
    doc.Undo().EndGroup();
    EXPECT_EQ(controller->Data()->m_relationDrawings.size(), 1u);
    EXPECT_NE(controller->GetRelationDrawing(position), nullptr);
    EXPECT_EQ(DrawingCount(), 3u);

    // A controller of the page that has drawn no topic draws no relation.
    auto bare = std::make_unique<Watcher>(doc, page);
    IKQRelation* second = nullptr;
    doc.Edit([&] { second = static_cast<IKQRelationManager*>(relations)->NewRelation(Pos(to)->GetBranch(), Pos(central)->GetBranch()); });
    IKQRelationPos* secondPos = second->FindRelationPosByPage(doc.Page(page));
    // The relation is queued as added all the same; what is missing is the drawing, since its two
    // ends have none here.
    EXPECT_NE(bare->GetQueuedRelationMask(secondPos) & Controller::kRelationAdded, 0u);
    EXPECT_EQ(bare->GetRelationDrawing(secondPos), nullptr);
    EXPECT_NE(controller->GetRelationDrawing(secondPos), nullptr);
}

TEST_F(PageRefreshTest, CreateDrawingsMapsSpacesTheMainTopicWider)
{
    CKJTask* child = Sub(central);
    doc.Undo().BeginGroup(nullptr);
    controller->CreateDrawingsMaps();
    doc.Undo().EndGroup();
    EXPECT_EQ(DrawingCount(), 2u);
    // The main topic gets 50 and 25 across and down, its sub-topic 20 and 10.
    EXPECT_EQ(Pos(central)->GetBranch()->GetSubtopicSpacingH(), 50.0);
    EXPECT_EQ(Pos(central)->GetBranch()->GetSubtopicSpacingV(), 25.0);
    EXPECT_EQ(Pos(child)->GetBranch()->GetSubtopicSpacingH(), 20.0);
    EXPECT_EQ(Pos(child)->GetBranch()->GetSubtopicSpacingV(), 10.0);
    EXPECT_FALSE(controller->IsNotUpdateThumbnail()) << "the thumbnail switch as it was";
    EXPECT_EQ(RowsUnder(Row(central)), std::vector<IKQBranchPos*>{Pos(child)});
}

}  // namespace page_refresh_test

namespace page_refresh_test {

TEST_F(PageRefreshTest, APageWithoutACentralTopicStillDrawsItsFloatingTopics)
{
    // The page's first item is one the topic layer never took in, as a
    // damaged file leaves it: the page has no central topic, only a
    // floating one.
    int const bare = doc.NewPage();
    auto* project = dynamic_cast<CKJProject*>(doc.Page(bare));
    auto& listener = static_cast<CQKEventListenerT<CQKEventEnum>&>(*doc.Branches());
    // With the branch manager not listening, the task is made without being taken in as a topic.
    // Listening has to be on again before the floating topic is made, or that one would get no
    // position either.
    listener.SetEnabled(false);
    doc.Edit([&] { doc.Tasks()->NewTask(project->AsTaskIn(), -1); });
    listener.SetEnabled(true);
    CKJTask* floating = doc.NewTopic(bare);
    // These two checks prove the setup: no central topic is found, yet the floating one has a
    // position. Only then does drawing the page test the intended case.
    ASSERT_EQ(static_cast<IKQBranchManager*>(doc.Branches())->FindMainIdea(project), nullptr);
    ASSERT_NE(Pos(floating), nullptr);

    Controller* pageController = doc.Views().GetController(bare);
    doc.Undo().BeginGroup(nullptr);
    pageController->CreateDrawingsMaps();
    doc.Undo().EndGroup();
    EXPECT_NE(pageController->FindDrawingByBranchPos(Pos(floating)), nullptr);
    EXPECT_NE(pageController->FindTreeNodeByBranchPos(Pos(floating)), nullptr);
}

}  // namespace page_refresh_test

namespace page_refresh_test {

TEST_F(PageRefreshTest, UndoSelectsTheRestoredTopicsInTheOutlineToo)
{
    CKJTask* parent = Sub(central);
    CKJTask* child = Sub(parent);
    // This sibling is never deleted. It has a row too, and the exact comparison below fails if
    // that row is selected as well.
    Sub(central);
    IKQBranchPos* parentPos = Pos(parent);
    IKQBranchPos* childPos = Pos(child);
    doc.Edit([&] { doc.Tasks()->DeleteTask(parent); });
    ASSERT_TRUE(doc.Undo().OnUndo());

    std::vector<int> selected;
    grid->GetSelectedRows(selected);
    // Both lists are sorted because only which rows are selected matters, not the order in which
    // they are reported.
    std::sort(selected.begin(), selected.end());
    ASSERT_NE(Row(parent), nullptr);
    ASSERT_NE(Row(child), nullptr);
    std::vector<int> expected{Row(parent)->GetRow()->GetViewIndex(), Row(child)->GetRow()->GetViewIndex()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected);
    // The first topic the map selected has the outline's focus.
    CQKDSelectionManager* selection = controller->GetVozuDevDrawManager()->GetSelectionManager();
    ASSERT_NE(selection->drBegin(), selection->drEnd());
    IKQBranchPos* first = controller->FindBranchPosByDrawing(*selection->drBegin());
    // Either of the two may come first in the map's selection; the outline's focus has to follow
    // whichever it is.
    ASSERT_TRUE(first == parentPos || first == childPos);
    EXPECT_EQ(grid->GetFocusCellID().row, controller->FindTreeNodeByBranchPos(first)->GetRow()->GetViewIndex());
    EXPECT_EQ(grid->GetFocusCellID().column, 0);
}

// Thousands of selected topics leave and come back: the map's selection
// and the outline's rows still agree at every step.
TEST_F(PageRefreshTest, UndoAndRedoOfDeletingTenThousandSelectedTopicsKeepTheOutlineSelectionInStep)
{
    // This makes 100 main topics with 99 sub-topics each, 10,000 in all. Every main topic stands
    // at a multiple of 100, which is how the loop below picks them out.
    std::vector<CKJTask*> const made = doc.AddTree(central, 100, 99);
    std::vector<CKJTask*> mains;  // each main topic comes before its 99 sub-topics
    for (std::size_t n = 0; n < made.size(); n += 100)
        mains.push_back(made[n]);
    doc.Edit([&] {
        for (CKJTask* task : mains)
            doc.Tasks()->DeleteTask(task);
    });
    CQKDSelectionManager* selection = controller->GetVozuDevDrawManager()->GetSelectionManager();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.Undo().OnUndo());
        // The one added is the fixture's main topic, which is never deleted and must stay
        // unselected.
        ASSERT_EQ(DrawingCount(), made.size() + 1);
        EXPECT_EQ(selection->drSize(), made.size());
        std::vector<int> rows;
        grid->GetSelectedRows(rows);
        EXPECT_EQ(rows.size(), made.size()) << "every restored topic's row is selected";
        EXPECT_FALSE(controller->FindDrawingByBranchPos(Pos(central))->iIsSelected());

        ASSERT_TRUE(doc.Undo().OnRedo());
        EXPECT_EQ(DrawingCount(), 1u);
        EXPECT_EQ(selection->drSize(), 0u) << "deleted topics leave the selection";
        // The list is emptied so that the last check sees only this reading, whether
        // GetSelectedRows replaces the contents or appends to them.
        rows.clear();
        grid->GetSelectedRows(rows);
        EXPECT_TRUE(rows.empty());
    }
}

TEST_F(PageRefreshTest, UndoAndRedoOfThePagesOwnChangesCountTheBalance)
{
    auto* project = dynamic_cast<CKJProject*>(doc.Page(page));
    doc.Edit([&] { project->SetProjectName(L"Plans"); });
    EXPECT_EQ(controller->GetUndoRedoBalance(), 0);
    struct Step {
        bool undo;
        int balance;
    };
    // Undo counts down but never below 0, redo up.
    Step const steps[] = {{true, 0}, {false, 1}, {true, 0}, {false, 1}};
    for (Step const& step : steps) {
        ASSERT_TRUE(step.undo ? doc.Undo().OnUndo() : doc.Undo().OnRedo());
        EXPECT_EQ(controller->GetUndoRedoBalance(), step.balance) << (step.undo ? "undo" : "redo");
    }
    // A change to another page counts nothing here.
    int const other = doc.NewPage();
    auto* otherProject = dynamic_cast<CKJProject*>(doc.Page(other));
    doc.Edit([&] { otherProject->SetProjectName(L"Other"); });
    ASSERT_TRUE(doc.Undo().OnUndo());
    // The balance was 1 before this undo, so counting the other page's change would show as 0.
    EXPECT_EQ(controller->GetUndoRedoBalance(), 1);
}

// Each step is one bracket on the page the steps before it left. Its undo
// gives back the page saved before it and its redo the page saved after
// it, byte for byte, twice over: the outline's nodes, rows and cells come
// back under the IDs they had, as the topics and drawings do (the outline
// records no undo, so its rows are made again each time).
TEST_F(PageRefreshTest, UndoAndRedoOfAStepGiveBackThePagesSavedBeforeAndAfterIt)
{
    auto saved = [&] { return page_record_test::Save(doc).All(); };
    // The list outlives the steps because later ones pick topics from it. They do so after the
    // first step was undone and redone twice, which relies on the same task objects coming back.
    std::vector<CKJTask*> tree;
    struct Step {
        char const* name;
        std::function<void()> make;
    };
    Step const steps[] = {
        {"topics made in one bracket", [&] { tree = doc.AddTree(central, 3, 2); }},
        {"sub-topics below a sub-topic, two levels deep",
         [&] {
             doc.Edit([&] {
                 // AddTree lists each main topic before its two sub-topics, so the main ones are
                 // at 0, 3 and 6. Index 1 is therefore a sub-topic of the first branch, and index
                 // 3 is the second main topic.
                 CKJTask* under = doc.Tasks()->NewTask(tree[1], -1);
                 doc.Tasks()->NewTask(under, -1);
                 doc.Tasks()->NewTask(under, 0);
                 doc.Tasks()->NewTask(tree[3], 0);
             });
         }},
        {"a branch deleted with its sub-topics", [&] { doc.Edit([&] { doc.Tasks()->DeleteTask(tree[0]); }); }},
        {"topics of two branches deleted together",
         [&] {
             // Index 4 is a sub-topic of the second branch and index 8 one of the third; neither
             // lay in the branch at 0 that the step before deleted.
             doc.Edit([&] {
                 doc.Tasks()->DeleteTask(tree[4]);
                 doc.Tasks()->DeleteTask(tree[8]);
             });
         }},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        std::string const before = saved();
        step.make();
        std::string const after = saved();
        // A step that changed nothing would make every comparison below pass without testing
        // anything.
        ASSERT_NE(before, after);
        // Each round ends with a redo, so the page is left as the next step expects it.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(doc.Undo().OnUndo());
            EXPECT_TRUE(saved() == before) << "undone, round " << round;
            ASSERT_TRUE(doc.Undo().OnRedo());
            EXPECT_TRUE(saved() == after) << "redone, round " << round;
        }
    }
}

// A deleted page keeps its outline until a redo deletes it again; the undo
// after that makes the rows again, under the IDs they had.
TEST_F(PageRefreshTest, UndoOfAPagesDeletionAfterItsRedoGivesBackThePageSavedBefore)
{
    // The second page, with a topic of its own, is what remains when the first page is deleted.
    doc.NewTopic(doc.NewPage());
    doc.AddTree(central, 2, 2);
    auto saved = [&] { return page_record_test::Save(doc).All(); };
    std::string const before = saved();
    doc.DeletePages({page});
    std::string const after = saved();
    // The first undo may still find the old rows; the one in the second round follows a redo and
    // has to make them again. Both must give the same saved page.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.Undo().OnUndo());
        EXPECT_TRUE(saved() == before) << "undone, round " << round;
        // Row goes through the controller fetched when the fixture was built, so that controller
        // has to remain usable across the page's deletion and return.
        ASSERT_NE(Row(central), nullptr);
        EXPECT_EQ(RowsUnder(Row(central)).size(), 2u);
        ASSERT_TRUE(doc.Undo().OnRedo());
        EXPECT_TRUE(saved() == after) << "redone, round " << round;
    }
}

}  // namespace page_refresh_test
