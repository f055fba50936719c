// The page view manager: a page's triple made at once, dropped after the
// flush that deleted the page, brought back and removed again by undo and
// redo with the document told.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "QKKernelProperty.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRoot.h"
#include "IKQTopicDrawing.h"
#include "KJEvents.h"
#include "PageDocumentFixture.h"

namespace page_views_test {

// Looks at the deleted page's controller while the batch that deleted the
// page is still being delivered.
class DeletionWitness : public CQKEventListenerT<CQKEventEnum> {
public:
    // The witness keeps a reference, not a copy, so m_seen records the state the manager is in at
    // the moment an event arrives.
    explicit DeletionWitness(CKQViewManager& views) : m_views(views) {}
    QKLong OnEventHandler(Event* event) override
    {
        // Batches hold other events as well. On a kProjectDel event the handler lists the pages
        // still known to the manager and notes for each whether its controller exists and is
        // hearing.
        if (event->GetClassID() == CKQViewManager::kProjectDel)
            for (int page : m_views.GetPages())
                m_seen.emplace_back(page, m_views.GetController(page) != nullptr &&
                                              m_views.GetController(page)->IsHearing());
        return 0;
    }
    CKQViewManager& m_views;
    std::vector<std::pair<int, bool>> m_seen;
};

class ViewManagerTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so a test starts with its own
    // document, page IDs and undo history.
    PageDocument doc;
};

TEST_F(ViewManagerTest, AddedPageGetsItsTripleAtOnceAndOnlyOnce)
{
    int const page = doc.NewPage();
    CKQVozuDevViewController* controller = doc.Views().GetController(page);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetDrawKernel(), doc.Views().GetDrawKernel(page));
    EXPECT_EQ(controller->GetGridKernel(), doc.Views().GetGridKernel(page));
    EXPECT_EQ(controller->GetProject(), doc.Page(page));
    EXPECT_TRUE(controller->IsHearing());
    // With one page in the document, that page is also the lowest ID, so both lookups must agree.
    EXPECT_EQ(doc.Views().GetController(-1), controller) << "page -1 is the first page by ID";

    // AddMap answers 0 here instead of replacing the triple. A replacement would leave the
    // pointers others hold on the old controller out of date, hence the pointer comparison on the
    // next line.
    EXPECT_EQ(doc.Views().AddMap(page), 0) << "a page with a triple keeps it";
    EXPECT_EQ(doc.Views().GetController(page), controller);
    // The offset of 1000 gives an ID that no page here has. A lookup must answer null for it and
    // not make a triple on demand.
    EXPECT_EQ(doc.Views().GetController(page + 1000), nullptr);
    EXPECT_EQ(doc.Views().GetDrawKernel(page + 1000), nullptr);
    EXPECT_EQ(doc.Views().GetGridKernel(page + 1000), nullptr);
}

TEST_F(ViewManagerTest, ControllerKnowsWhatIsOnItsPage)
{
    // Two pages with one topic each, because an answer of true for the own topic proves little
    // unless the same question about the neighbour's topic gives false.
    int const mine = doc.NewPage();
    int const other = doc.NewPage();
    CKJTask* myTask = doc.NewTopic(mine);
    CKJTask* otherTask = doc.NewTopic(other);
    CKQVozuDevViewController* controller = doc.Views().GetController(mine);
    ASSERT_EQ(controller->GetBranchManager(), doc.Branches());
    ASSERT_NE(controller->GetProjectManager(), nullptr);
    ASSERT_NE(controller->GetRelationManager(), nullptr);
    ASSERT_NE(controller->GetAttachedObjectManager(), nullptr);

    CKQBranch* myTopic = doc.Branches()->GetBranch(myTask);
    CKQBranch* otherTopic = doc.Branches()->GetBranch(otherTask);
    CKQBranchPos* myPos = doc.Branches()->GetBranchPos(myTask->GetTreeItemMasterIn());
    CKQBranchPos* otherPos = doc.Branches()->GetBranchPos(otherTask->GetTreeItemMasterIn());
    ASSERT_NE(myPos, nullptr);
    ASSERT_NE(otherPos, nullptr);
    struct Case {
        char const* what;
        bool answer;
        bool expected;
    };
    // The answers are worked out while this list is built, so all the calls are made before the
    // first comparison. Null arguments are part of the contract: they belong to no page and give
    // false.
    for (Case const& c : {Case{"own topic", controller->IsMyBranch(myTopic), true},
                          Case{"other page's topic", controller->IsMyBranch(otherTopic), false},
                          Case{"no topic", controller->IsMyBranch(nullptr), false},
                          Case{"own position", controller->IsMyBranchPos(myPos), true},
                          Case{"other page's position", controller->IsMyBranchPos(otherPos), false},
                          Case{"no position", controller->IsMyBranchPos(nullptr), false},
                          Case{"no relation", controller->IsMyRealtion(nullptr), false},
                          Case{"no attached object", controller->IsMyAttachedObject(nullptr), false}})
        EXPECT_EQ(c.answer, c.expected) << c.what;

    // The pointers fetched before the deletion are asked about again, with no new lookup. The
    // topic was on this page a moment ago, so the answer has to change with the deletion itself.
    doc.Edit([&] { doc.Tasks()->DeleteTask(myTask); });
    EXPECT_FALSE(controller->IsMyBranch(myTopic)) << "a deleted topic is nobody's";
    EXPECT_FALSE(controller->IsMyBranchPos(myPos));
}

TEST_F(ViewManagerTest, NewPageNumbersItsOutlineWhenTheDocumentDoes)
{
    // The property is set while no page exists, so there is no grid to hear the change. The grid
    // made by NewPage has to pick the value up when it is set up.
    doc.Edit([&] {
        doc.GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>()->SetPropertyValue(304, true);
    });
    int const page = doc.NewPage();
    EXPECT_TRUE(doc.Views().GetGridKernel(page)->GetGrid()->IsNumbering());
}

TEST_F(ViewManagerTest, FirstPageIsTheLowestIdWhateverTheOrderOfCreation)
{
    // Without pages there is no first page, and -1 gives null.
    EXPECT_EQ(doc.Views().GetController(-1), nullptr);
    int const first = doc.NewPage();
    int const second = doc.NewPage();
    ASSERT_LT(first, second);
    // Once the lowest ID has gone, -1 must move on to the lowest one left, here the second page.
    doc.DeletePages({first});
    EXPECT_EQ(doc.Views().GetController(-1), doc.Views().GetController(second));
}

TEST_F(ViewManagerTest, DeletedPageHearsItsLastBatchThenGoes)
{
    int const page = doc.NewPage();
    DeletionWitness witness(doc.Views());
    // The witness lives on the stack, so it is taken out of the event manager again before the
    // test body ends.
    doc.GetKernel()->GetExternalEventManager()->AddListener(&witness);
    doc.DeletePages({page});
    doc.GetKernel()->GetExternalEventManager()->RemoveListener(&witness);

    // One page deleted means one kProjectDel event, at which one page is still listed: a single
    // entry. This is an ASSERT because the next line indexes the vector.
    ASSERT_EQ(witness.m_seen.size(), 1u);
    EXPECT_EQ(witness.m_seen[0], std::make_pair(page, true)) << "the controller works to the end of the flush";
    EXPECT_EQ(doc.Views().GetController(page), nullptr);
    EXPECT_TRUE(doc.Views().GetPages().empty());
}

TEST_F(ViewManagerTest, FlushDeletingTwoPagesDropsBoth)
{
    int const first = doc.NewPage();
    int const second = doc.NewPage();
    int const third = doc.NewPage();
    // The two deleted pages lie on either side of the one that stays, so the clean-up after the
    // flush must cope with several pages and leave the one between them alone.
    doc.DeletePages({first, third});
    EXPECT_EQ(doc.Views().GetPages(), std::vector<int>{second});
}

TEST_F(ViewManagerTest, UndoBringsThePageBackAndRedoRemovesItWithReports)
{
    int const page = doc.NewPage();
    // These pointers are used after the page is deleted. Dropping a triple takes it out of the
    // lookup but keeps the objects, since undo must bring back the very same ones.
    CKQVozuDevViewController* controller = doc.Views().GetController(page);
    CKQVozuDevDrawKernel* drawKernel = doc.Views().GetDrawKernel(page);
    doc.DeletePages({page});
    ASSERT_EQ(doc.Views().GetController(page), nullptr);
    EXPECT_FALSE(controller->IsHearing()) << "a deleted page's controller is deaf";
    // A direct deletion adds nothing to the reports; they come from undo and redo.
    EXPECT_TRUE(doc.m_pageReports.empty());

    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(doc.Views().GetController(page), controller) << "the same controller comes back";
    EXPECT_EQ(doc.Views().GetDrawKernel(page), drawKernel);
    EXPECT_TRUE(controller->IsHearing());
    using Reports = std::vector<std::pair<int, EQKUndoObjectEventType>>;
    EXPECT_EQ(doc.m_pageReports, (Reports{{page, kQKUndoObjectRestored}}));

    ASSERT_TRUE(doc.Undo().OnRedo());
    EXPECT_EQ(doc.Views().GetController(page), nullptr);
    EXPECT_FALSE(controller->IsHearing());
    // The list was not cleared after the undo, so the redo's report is expected as a second entry
    // behind the first.
    EXPECT_EQ(doc.m_pageReports, (Reports{{page, kQKUndoObjectRestored}, {page, kQKUndoObjectDeleted}}));
}

TEST_F(ViewManagerTest, UndoOfAPageDeletionBringsItsDrawingsAndOutlineBack)
{
    int const page = doc.NewPage();
    CKJTask* central = doc.NewTopic(page);
    CKJTask* child = nullptr;
    doc.Edit([&] { child = doc.Tasks()->NewTask(central, -1); });
    CKQVozuDevViewController* controller = doc.Views().GetController(page);
    CKQGridControl* grid = doc.Views().GetGridKernel(page)->GetGrid();
    IKQBranchPos* centralPos = doc.Branches()->GetBranchPos(central->GetTreeItemMasterIn());
    IKQBranchPos* childPos = doc.Branches()->GetBranchPos(child->GetTreeItemMasterIn());
    // The drawing's address is kept for comparison: undo must restore this object, not make a new
    // one for the same position.
    IKQTopicDrawing* drawing = controller->FindDrawingByBranchPos(childPos);
    ASSERT_NE(drawing, nullptr);
    // The deletion is the latest undo step, so a single OnUndo brings back the page with both
    // topics on it.
    doc.DeletePages({page});
    EXPECT_EQ(grid->GetRoot()->GetSubItemCount(), 0);

    // The first undo follows a direct deletion, the second follows a redo. Both ways must end in
    // the same state, so the checks run twice.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.Undo().OnUndo());
        ASSERT_EQ(doc.Views().GetController(page), controller);
        EXPECT_EQ(controller->FindDrawingByBranchPos(childPos), drawing);
        EXPECT_EQ(doc.GetTopicDataManager()->GetTopicDrawingByBranchPos(childPos), drawing);
        // Two drawings, one for the central topic and one for its child. A higher count would mean
        // the undo added a drawing that was already there.
        EXPECT_EQ(controller->Data()->m_topicDrawings.size(), 2u);
        ASSERT_EQ(grid->GetRoot()->GetSubItemCount(), 1) << "the outline comes back with the page";
        // The outline is checked from both ends: from position to row for the central topic, and
        // from row to position for the child beneath it.
        CQKGridControlNode* centralRow = controller->FindTreeNodeByBranchPos(centralPos);
        ASSERT_NE(centralRow, nullptr);
        ASSERT_EQ(centralRow->GetSubItemCount(), 1);
        EXPECT_EQ(controller->FindBranchPosByTreeNode(centralRow->GetSubItem(0)), childPos);

        ASSERT_TRUE(doc.Undo().OnRedo());
        EXPECT_EQ(doc.Views().GetController(page), nullptr);
        EXPECT_EQ(grid->GetRoot()->GetSubItemCount(), 0);
        // The manager no longer returns this controller, so it is asked through the pointer kept
        // from before. Its links to rows must be gone along with the rows.
        EXPECT_EQ(controller->FindTreeNodeByBranchPos(childPos), nullptr);
        EXPECT_EQ(doc.GetTopicDataManager()->GetTopicDrawingByBranchPos(childPos), nullptr)
            << "no link to a drawing the redo removed";
    }
}

TEST_F(ViewManagerTest, UndoingThePageCreationRemovesItsTriple)
{
    int const page = doc.NewPage();
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(doc.Views().GetController(page), nullptr);
    ASSERT_TRUE(doc.Undo().OnRedo());
    // The test asks for a controller that hears, without comparing it with the one from before the
    // undo.
    ASSERT_NE(doc.Views().GetController(page), nullptr);
    EXPECT_TRUE(doc.Views().GetController(page)->IsHearing());
}

TEST_F(ViewManagerTest, UndoOfAnotherChangeReportsNoPage)
{
    int const page = doc.NewPage();
    // A second page is made so that its creation can be undone and redone while the first page
    // stays available for the rename.
    doc.NewPage();
    ASSERT_TRUE(doc.Undo().OnUndo());
    doc.m_pageReports.clear();
    ASSERT_TRUE(doc.Undo().OnRedo());
    doc.Edit([&] { doc.Page(page)->SetProjectName(L"Renamed"); });
    // Cleared right before the undo, so that whatever the page's return and the rename added
    // cannot be mistaken for a report of this undo.
    doc.m_pageReports.clear();
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_TRUE(doc.m_pageReports.empty());
}

}  // namespace page_views_test
