/*
 * Checks the kernel of a map document, which is assembled without a dependency manager and does
 * not recalculate its tasks. Changes run as edits that form undo steps; the tests then compare the
 * task list, the tree shape and the task events delivered to the views, and several undo the step
 * to see the former state return. Two tests save the kernel and load the data into a second one
 * assembled the same way, to see which order pages and tasks come back in.
 */
#include "KJDependencyManager.h"
#include "KJLinkType.h"
#include "KJOldKernelProp.h"
#include "MapKernelFixture.h"

#include <algorithm>
#include <vector>

namespace kernel_test {
namespace {

// These codes are compared with the class ID of delivered events; the first two select entries of
// the task event log.
constexpr QKLong kTaskAdd = 0x10401;
constexpr QKLong kTaskDel = 0x10402;
constexpr QKLong kResetMilestone = 0x10421;
constexpr double kDay = 1.0 / 3.0;  // one working day of 8 hours

// The task events delivered to the views, with their task.
class TaskEventLog : public CQKEventListenerT<CQKEventEnum> {
public:
    // Events that are not task events fail the cast and are left out. The task pointer is kept as
    // delivered, so a deleted task can still be recognised by its address.
    QKLong OnEventHandler(Event* pEvent) override
    {
        if (auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent))
            m_entries.push_back({pEvent->GetClassID(), pTaskEvent->m_pTask});
        return 0;
    }

    // Keeps the order of delivery and any repeats, so comparing the result with a list also
    // catches an event sent twice or out of turn.
    std::vector<IKJTask*> TasksOf(QKLong nCode) const
    {
        std::vector<IKJTask*> aTasks;
        for (auto const& [nEntryCode, pTask] : m_entries)
            if (nEntryCode == nCode)
                aTasks.push_back(pTask);
        return aTasks;
    }
    void Clear() { m_entries.clear(); }

private:
    std::vector<std::pair<QKLong, IKJTask*>> m_entries;
};

class MapKernelTasks : public MapDocument {
protected:
    MapKernelTasks() { m_kernel.Kernel()->GetExternalEventManager()->AddListener(&m_taskEvents); }
    // The log is a member of this class and is destroyed before the kernel in the base class, so
    // it has to be taken off the event manager here.
    ~MapKernelTasks() override { m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&m_taskEvents); }

    TaskEventLog m_taskEvents;
};

TEST_F(MapKernelTasks, AssemblesWithoutDependenciesAndWithoutRecalculation)
{
    EXPECT_EQ(m_kernel.Objects()->GetManager<CKJDependencyManager>(), nullptr);
    EXPECT_EQ(m_kernel.Objects()->GetManager<CKJOldKernelProp>(), nullptr);
    // The two managers checked above must be absent, while each one in this table must be present;
    // the message names the class ID that is not.
    for (MapKernelManager const& manager : kMapKernelManagers)
        EXPECT_NE(m_kernel.Objects()->GetManagerT(manager.classID), nullptr) << static_cast<int>(manager.classID);
    EXPECT_FALSE(Tasks()->GetIsRecalcTasks());
    EXPECT_EQ(std::wstring(m_kernel.Store()->GetProperty(KernelPropertyID::NewProjectName)->AsText()), L"Page");
    EXPECT_EQ(m_kernel.Store()->GetProperty(KernelPropertyID::NewProjectDate)->AsDouble(), TodayAtMidnight());
    EXPECT_NE(m_kernel.Workspace(), nullptr);
    EXPECT_FALSE(m_kernel.Undo().OnUndo()) << "the assembly leaves nothing to undo";
}

TEST_F(MapKernelTasks, ANewPageGetsItsRootTaskAtTheDayOfTheDocument)
{
    double const dToday = TodayAtMidnight();
    CKJProject* pPage = NewPage();
    ASSERT_NE(pPage, nullptr);
    CKJTask* pRoot = RootTask(pPage);
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pPage->GetStartDate(), dToday);
    EXPECT_EQ(pPage->GetFinishDate(), dToday);
    EXPECT_EQ(pPage->GetProjectName(), L"Page");
    EXPECT_EQ(pRoot->GetBaseStartDate(), dToday);
    // Not moved to the first working moment: nothing is re-planned here.
    EXPECT_EQ(pRoot->GetStartDate(), dToday);
    EXPECT_EQ(Tasks()->GetTaskCount(), 1);
    EXPECT_EQ(m_taskEvents.TasksOf(kTaskAdd), std::vector<IKJTask*>{pRoot});
    // The page and its root task are made in one step, so a single undo removes both.
    EXPECT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Projects()->GetProjectsCount(), 0);
    EXPECT_EQ(Tasks()->GetTaskCount(), 0);
}

TEST_F(MapKernelTasks, SubtasksStartAtTheirParentsStartWithOneDay)
{
    CKJProject* pPage = NewPage();
    CKJTask* pRoot = RootTask(pPage);
    double const dPageStart = pPage->GetStartDate();
    // The root task is moved three days on to separate its start from that of the page. A new
    // topic under the root takes the start of the page, not the moved one.
    m_kernel.Edit([&] { pRoot->SetBaseStartDate(dPageStart + 3.0); });
    CKJTask* pA = NewTask(pRoot, L"A");
    EXPECT_EQ(pA->GetStartDate(), dPageStart) << "a topic of the page starts with the page";

    // One level further down the parent's own start counts, here 10.25 days after the page. A2 is
    // then inserted at position 0 and so stands before A1.
    m_kernel.Edit([&] { pA->SetBaseStartDate(dPageStart + 10.25); });
    CKJTask* pA1 = NewTask(pA, L"A1");
    CKJTask* pA2 = NewTask(pA, L"A2", 0);
    struct PositionCase {
        char const* name;
        int position;
    };
    // A position of -1 and one beyond the end both append. The undo in each pass takes the extra
    // task away again, so the shape checked after the loop holds A2 and A1 alone.
    for (PositionCase const& c : {PositionCase{"before the first", -1}, PositionCase{"far beyond the last", 99}}) {
        SCOPED_TRACE(c.name);
        CKJTask* pLast = NewTask(pA, L"Z", c.position);
        EXPECT_EQ(pA->GetSubTaskIn(pA->GetSubTaskCount() - 1), pLast);
        m_kernel.Undo().OnUndo();
    }
    EXPECT_EQ(Shape(pA->GetTreeItemMasterIn()), L"A2,A1");
    for (CKJTask* pTask : {pA1, pA2}) {
        EXPECT_EQ(pTask->GetBaseStartDate(), dPageStart + 10.25);
        EXPECT_EQ(pTask->GetStartDate(), dPageStart + 10.25);
        EXPECT_NEAR(pTask->GetBaseDuration(), kDay, 1e-12);
        EXPECT_EQ(pTask->GetDuration(), pTask->GetBaseDuration());
        EXPECT_EQ(pTask->GetDurationStdTime(), eVJStdTimeDay);
    }

    // A milestone that gets a subtask becomes a phase.
    m_kernel.Edit([&] { ASSERT_TRUE(pA1->SetMilestone(true)); });
    // Cleared after A1 was made a milestone, so the one reset counted below comes from adding A11.
    m_kernel.Events().Clear();
    NewTask(pA1, L"A11");
    EXPECT_EQ(TreeCodes({kResetMilestone}).size(), 1U);
    EXPECT_TRUE(pA1->IsPhase());
}

TEST_F(MapKernelTasks, DeletingASubtreeAnnouncesChildrenBeforeParentsAndUndoRestoresIt)
{
    CKJTask* pRoot = RootTask(NewPage());
    CKJTask* pA = NewTask(pRoot, L"A");
    CKJTask* pA1 = NewTask(pA, L"A1");
    CKJTask* pA11 = NewTask(pA1, L"A11");
    CKJTask* pA12 = NewTask(pA1, L"A12");
    CKJTask* pA2 = NewTask(pA, L"A2");
    NewTask(pRoot, L"B");
    int const nTasks = Tasks()->GetTaskCount();
    m_taskEvents.Clear();

    // The call names the parent and a position: the first sub-task of the root is A, which goes
    // with the four tasks below it, five in all.
    m_kernel.Edit([&] { Tasks()->DeleteTask(pRoot, 0); });
    std::vector<IKJTask*> const aGone = m_taskEvents.TasksOf(kTaskDel);
    ASSERT_EQ(aGone.size(), 5U);
    // A task missing from the log gets the position one past the end, so a child that was not
    // announced fails the comparison.
    auto Position = [&](CKJTask* pTask) { return std::find(aGone.begin(), aGone.end(), pTask) - aGone.begin(); };
    std::pair<CKJTask*, CKJTask*> const aChildParent[] = {{pA11, pA1}, {pA12, pA1}, {pA1, pA}, {pA2, pA}};
    for (auto [pChild, pParent] : aChildParent)
        EXPECT_LT(Position(pChild), Position(pParent));
    EXPECT_EQ(aGone.back(), pA);
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks - 5);
    EXPECT_EQ(Shape(pRoot->GetTreeItemMasterIn()), L"B");

    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks);
    EXPECT_EQ(Shape(pRoot->GetTreeItemMasterIn()), L"A(A1(A11,A12),A2),B");
    // The pointers taken before the deletion are asked, so undo must revive the same task objects,
    // not make new ones.
    for (CKJTask* pTask : {pA, pA1, pA11, pA12, pA2})
        EXPECT_FALSE(pTask->IsDelete());
    ExpectMirrorsInStep();
}

TEST_F(MapKernelTasks, PastedTopicsArePlacedAndMirroredIntoEveryAppearance)
{
    CKJProject* pP = NewPage();
    CKJProject* pQ = NewPage();
    CKJTask* pA = NewTask(RootTask(pP), L"A");
    NewTask(pA, L"A1");
    CKJTask* pB = NewTask(RootTask(pP), L"B");
    CKJTask* pT = NewTask(RootTask(pQ), L"T");
    // P is now visible in two places, as a page of its own and under T on Q. What is pasted into P
    // has to turn up in both.
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pT, 0, pP), nullptr); });
    int const nTasks = Tasks()->GetTaskCount();
    m_taskEvents.Clear();

    // A1 is copied both as a topic of its own and as part of A, yet it must arrive once, below the
    // new A.
    ASSERT_TRUE(CopyAndPaste({pA->GetTreeItemMasterIn(), pA->GetSubTaskIn(0)->GetTreeItemMasterIn()},
                             pB->GetTreeItemMasterIn(), 0));
    EXPECT_EQ(Shape(Root(pP)), L"A(A1),B(A(A1))");
    EXPECT_EQ(Shape(pT->GetTreeItemMasterIn()->GetSubTreeItemIn(0)), Shape(Root(pP)));
    // Two tasks are added, A and A1. The second appearance under T adds tree items but no tasks.
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks + 2);
    std::vector<IKJTask*> const aAdded = m_taskEvents.TasksOf(kTaskAdd);
    ASSERT_EQ(aAdded.size(), 2U);
    EXPECT_EQ(aAdded[0], pB->GetSubTaskIn(0));
    EXPECT_NE(aAdded[0], pA);
    ExpectMirrorsInStep();
}

// Tasks deleted one by one in one step leave the list together; the list
// read midway, or added to after them, is already without them, and undo
// and redo give back each list in its order.
TEST_F(MapKernelTasks, TasksDeletedOneByOneLeaveTheListInOrder)
{
    CKJTask* pRoot = RootTask(NewPage());
    std::vector<CKJTask*> aMade;
    for (int n = 0; n < 12; ++n)
        aMade.push_back(NewTask(pRoot, L"T"));
    // Tasks are compared by pointer, since they share one name. The list also holds the root task,
    // so a position in aMade is not a position in the list.
    auto const List = [&] {
        std::vector<CKJTask*> aList;
        for (int n = 0; n < Tasks()->GetTaskCount(); ++n)
            aList.push_back(Tasks()->GetTaskAt(n));
        return aList;
    };
    std::vector<CKJTask*> const aBefore = List();
    std::vector<CKJTask*> aExpected = aBefore;
    CKJTask* pAdded = nullptr;
    m_kernel.Edit([&] {
        // The tasks go out of list order, and the list is read while the edit is still open, so
        // the read must already leave out the three.
        for (std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{4}}) {
            Tasks()->DeleteTask(aMade[n]);
            std::erase(aExpected, aMade[n]);
        }
        EXPECT_EQ(List(), aExpected);
        // The last and the first of the made tasks go next, and a task is added with no read in
        // between. It must land at the end of the shortened list.
        for (std::size_t n : {std::size_t{11}, std::size_t{0}}) {
            Tasks()->DeleteTask(aMade[n]);
            std::erase(aExpected, aMade[n]);
        }
        pAdded = Tasks()->NewTask(pRoot, -1);
        aExpected.push_back(pAdded);
    });
    EXPECT_EQ(List(), aExpected);
    // The five deletions and the addition are one step, so one undo restores the full list and one
    // redo repeats them all.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(List(), aBefore);
    ASSERT_TRUE(m_kernel.Undo().OnRedo());
    EXPECT_EQ(List(), aExpected);
}

TEST_F(MapKernelTasks, DeletingATaskThatShowsAPageKeepsThePage)
{
    CKJProject* pP = NewPage();
    CKJTask* pA = NewTask(RootTask(pP), L"A");
    CKJProject* pQ = NewPage();
    CKJTask* pT = NewTask(RootTask(pQ), L"T");
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pT, 0, pP), nullptr); });
    int const nTasks = Tasks()->GetTaskCount();
    m_taskEvents.Clear();

    // T is the first sub-task of Q's root. It is the one task announced as deleted, although A was
    // visible below it.
    m_kernel.Edit([&] { Tasks()->DeleteTask(RootTask(pQ), 0); });
    EXPECT_EQ(m_taskEvents.TasksOf(kTaskDel), std::vector<IKJTask*>{pT});
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks - 1);
    EXPECT_FALSE(pA->IsDelete());
    // The tree item that showed P under T is gone, so the root of P has no slave items left, while
    // its own tree is unchanged.
    EXPECT_EQ(Root(pP)->GetSlaveTreeItemCount(), 0);
    EXPECT_EQ(Shape(Root(pP)), L"A");
    ExpectMirrorsInStep();
}

TEST_F(MapKernelTasks, TheFinishEnteredIsTheFinishComputed)
{
    CKJTask* pTask = NewTask(RootTask(NewPage()), L"A");
    m_kernel.Edit([&] {
        pTask->SetBaseStartDate(100.0);
        pTask->SetBaseDuration(1.0, eVJStdTimeDay);
    });
    struct FinishCase {
        char const* name;
        double entered;
    };
    // An entered finish is stored exactly, even outside working time. Start and duration keep
    // 100.0 and 1.0, so the three values need not add up in this kernel: 105.0 is five days after
    // the start, not one.
    for (FinishCase const& c : {FinishCase{"days after the start", 105.0}, FinishCase{"within the day", 100.5},
                                FinishCase{"on a Saturday evening", 45297.9}}) {
        SCOPED_TRACE(c.name);
        m_kernel.Edit([&] { pTask->SetBaseFinishDate(c.entered); });
        EXPECT_EQ(pTask->GetFinishDate(), c.entered);
        EXPECT_EQ(pTask->GetStartDate(), 100.0);
        EXPECT_EQ(pTask->GetDuration(), 1.0);
    }
}

TEST_F(MapKernelTasks, AnOffsetMovesTheWholeTask)
{
    CKJTask* pTask = NewTask(RootTask(NewPage()), L"A");
    m_kernel.Edit([&] {
        pTask->SetBaseStartDate(100.0);
        pTask->SetBaseFinishDate(102.0);
    });
    double const dDuration = pTask->GetDuration();
    // Start and finish both move by seven days, 100 to 107 and 102 to 109, and the duration stays.
    // The bases are duration and start afterwards, although the finish was the value entered last.
    m_kernel.Edit([&] { pTask->OffsetTask(7.0); });
    EXPECT_EQ(pTask->GetStartDate(), 107.0);
    EXPECT_EQ(pTask->GetFinishDate(), 109.0) << "not left before the start";
    EXPECT_EQ(pTask->GetDuration(), dDuration);
    EXPECT_EQ(pTask->GetPrevBase1(), trtDuration);
    EXPECT_EQ(pTask->GetPrevBase2(), trtStart);
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(pTask->GetFinishDate(), 102.0);
}

// The kernel keeps pages in the order they were read; the document layer
// restores its own order afterwards.
TEST_F(MapKernelTasks, PagesReadBackInCreationOrder)
{
    CKJProject* pA = NewPage();
    CKJProject* pB = NewPage();
    CKJProject* pC = NewPage();
    m_kernel.Edit([&] {
        pA->SetProjectName(L"A");
        pB->SetProjectName(L"B");
        pC->SetProjectName(L"C");
        // The swap turns the current order into C, B, A. The copy still reads A, B, C, so a change
        // of order made this way is not carried by the saved data.
        Projects()->Swap(pA, pC);
    });
    ASSERT_EQ(Projects()->GetProjectByIndex(0), pC);

    ProjectKernel copy(&AssembleMapKernel);
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    auto* pPages = copy.Objects()->GetManager<CKJProjectManager>();
    std::vector<std::wstring> aNames;
    for (auto it = pPages->CreateIteratorIn(); !it.IsEnd(); ++it)
        aNames.push_back((*it)->GetProjectName());
    EXPECT_EQ(aNames, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    // Swapping must work on pages that were read as well, because that is how another order can be
    // put back after loading.
    copy.Edit([&] { pPages->Swap(pPages->GetProjectByIndex(0), pPages->GetProjectByIndex(2)); });
    EXPECT_EQ(pPages->GetProjectByIndex(0)->GetProjectName(), L"C");
}

TEST_F(MapKernelTasks, ASavedDocumentReadsBackItsTasksInEntryOrder)
{
    CKJTask* pRoot = RootTask(NewPage());
    CKJTask* pB = NewTask(pRoot, L"B");
    // A is inserted at position 0 and stands before B in the tree, but it was made later. The task
    // list read back follows creation: the root named Page, then B, A and B1.
    NewTask(pRoot, L"A", 0);
    NewTask(pB, L"B1");
    m_kernel.Edit([&] { pB->SetBaseFinishDate(pB->GetStartDate() + 4.5); });

    ProjectKernel copy(&AssembleMapKernel);
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    auto* pTasks = copy.Objects()->GetManager<CKJTaskManager>();
    std::vector<std::wstring> aNames;
    for (auto it = pTasks->CreateIteratorIn(false); !it.IsEnd(); ++it)
        aNames.push_back((*it)->GetName());
    EXPECT_EQ(aNames, (std::vector<std::wstring>{L"Page", L"B", L"A", L"B1"}));
    // Index 0 is the root task, so B is at 1. Its entered finish must come back exactly, and B1
    // must still be its sub-task.
    CKJTask* pReadB = pTasks->GetTaskAt(1);
    EXPECT_EQ(pReadB->GetFinishDate(), pB->GetFinishDate());
    EXPECT_EQ(pReadB->GetSubTaskCount(), 1);
}

TEST_F(MapKernelTasks, NewLinksAreRefusedWithoutADependencyManager)
{
    CKJProject* pP = NewPage();
    CKJTask* pA = NewTask(RootTask(pP), L"A");
    CKJTask* pB = NewTask(RootTask(pP), L"B");
    CKJTask* pX = NewTask(RootTask(NewPage()), L"X");
    m_kernel.Events().Clear();
    m_kernel.Edit([&] {
        // For a pair on one page the test asks just that the link is not accepted. For tasks on
        // different pages the exact code is checked, as a missing common page is found without a
        // dependency manager.
        EXPECT_NE(Links()->NewLink(pA, pB, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), KJLinkResult::Accepted);
        EXPECT_EQ(Links()->NewLink(pA, pX, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false),
                  KJLinkResult::NoCommonProject);
    });
    EXPECT_EQ(Links()->GetLinkCount(), 0);
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
}

}  // namespace
}  // namespace kernel_test
