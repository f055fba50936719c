#include "KJAssignmentManager.h"
#include "KernelTestValues.h"
#include "KJCalendarManagerMS.h"
#include "KJEventManager.h"
#include "KJKernel.h"
#include "KJOldKernelProp.h"
#include "KJResourceManager.h"
#include "MapKernelFixture.h"
#include "ScheduleFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kernel_test {
namespace {

class Recalc : public Schedule {
protected:
    // Puts a computed start the schedule cannot have, without an event.
    void Spoil(CKJTask* pTask)
    {
        m_kernel.Edit([&] { pTask->Data()->m_dStartDate = 1.0; });
    }
};

TEST_F(Recalc, AChangeCrossesAChainWhateverTheOrderOfTheQueue)
{
    // Made last to first, so the successors have the lower object IDs.
    CKJTask* pC = Work(m_pRoot, L"C", 8);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    CKJTask* pA = Work(m_pRoot, L"A", 8);
    Link(pA, pB);
    Link(pB, pC);
    EXPECT_NEAR(pB->GetStartDate(), WorkAt(1, 8), kTolerance);
    EXPECT_NEAR(pC->GetStartDate(), WorkAt(2, 8), kTolerance);

    m_kernel.Edit([&] { pA->SetBaseDuration(16 * kWorkHour, eVJStdTimeHour); });
    EXPECT_NEAR(pB->GetStartDate(), WorkAt(2, 8), kTolerance);
    EXPECT_NEAR(pC->GetStartDate(), WorkAt(3, 8), kTolerance);
    EXPECT_NEAR(m_pRoot->GetFinishDate(), WorkAt(3, 17), kTolerance) << "the phase follows its last task";
    EXPECT_TRUE(Tasks()->GetTasksToRecalc().empty());
}

// The event manager stops a flush after 1000 passes: a change that moved
// one task further per batch would stop part-way along a long chain.
TEST_F(Recalc, AChainLongerThanTheBatchLimitMovesToItsEnd)
{
    std::vector<CKJTask*> aChain;
    m_kernel.Edit([&] {
        for (int n = 0; n < 1200; ++n) {
            CKJTask* pTask = Tasks()->NewTask(m_pRoot, -1);
            pTask->SetBaseStartDuration(WorkAt(0, 8), kWorkHour, eVJStdTimeHour);
            aChain.push_back(pTask);
        }
    });
    m_kernel.Edit([&] {
        for (std::size_t n = 1; n < aChain.size(); ++n)
            ASSERT_EQ(Links()->NewLink(aChain[n - 1], aChain[n], eVJLinkStartToStart, 0.0, eVJStdTimeDay, false),
                      KJLinkResult::Accepted);
    });
    m_kernel.Edit([&] { aChain.front()->SetBaseStartDate(WorkAt(1, 8)); });
    EXPECT_NEAR(aChain.back()->GetStartDate(), WorkAt(1, 8), kTolerance);
    EXPECT_NEAR(aChain.back()->GetEarlyStart(), WorkAt(1, 8), kTolerance)
        << "the critical path starts every chain at the project start, the root's start";
}

TEST_F(Recalc, APhaseFollowsItsSubtasks)
{
    CKJTask* pD = Work(m_pRoot, L"D", 8);
    CKJTask* pD1 = Work(pD, L"D1", 8);
    CKJTask* pD2 = Work(pD, L"D2", 4);
    m_kernel.Edit([&] { pD2->SetBaseStartDuration(WorkAt(2, 8), 12 * kWorkHour, eVJStdTimeHour); });
    EXPECT_NEAR(pD->GetStartDate(), pD1->GetStartDate(), kTolerance);
    EXPECT_NEAR(pD->GetFinishDate(), WorkAt(3, 12), kTolerance);
    EXPECT_NEAR(pD->GetDuration(), 20 * kWorkHour, kTolerance) << "the sum of the subtasks' durations";
    EXPECT_NEAR(m_pRoot->GetFinishDate(), WorkAt(3, 12), kTolerance);
}

TEST_F(Recalc, WorkingTimePropertiesRecalculateEveryTaskAndOthersNone)
{
    CKJTask* pA = Work(m_pRoot, L"A", 8);
    struct Case {
        char const* what;
        int key;
        bool recalculates;
    };
    Case const cases[] = {
        {"the name of new tasks", KernelPropertyID::NewTaskName, false},
        {"hours per day", KernelPropertyID::HoursPerDay, true},
        {"hours per week", KernelPropertyID::HoursPerWeek, true},
        {"days per month", KernelPropertyID::DaysPerMonth, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Spoil(pA);
        m_kernel.Edit([&] {
            if (c.key == KernelPropertyID::NewTaskName)
                m_kernel.Store()->SetPropertyValue(c.key, std::wstring(L"Job"));
            else
                m_kernel.Store()->SetPropertyValue(c.key, 7.0 + c.key);
        });
        EXPECT_EQ(pA->GetStartDate() == WorkAt(0, 8), c.recalculates);
    }
}

TEST_F(Recalc, AWorkspaceCalendarChangeRecalculatesTasksWithoutWorkers)
{
    CKJTask* pA = Work(m_pRoot, L"A", 8);
    m_kernel.Edit([&] { Calendar()->SetExceptedDay(kScheduleMonday, true); });
    EXPECT_NEAR(pA->GetStartDate(), WorkAt(1, 8), kTolerance);
    EXPECT_NEAR(pA->GetEarlyStart(), WorkAt(1, 8), kTolerance);
}

TEST_F(Recalc, DeletingALinkIntoAPhaseFreesTheTasksInside)
{
    CKJTask* pX = Work(m_pRoot, L"X", 16);
    CKJTask* pD = Work(m_pRoot, L"D", 8);
    CKJTask* pD1 = Work(pD, L"D1", 8);
    CKJTask* pD2 = Work(pD, L"D2", 8);
    Link(pX, pD);
    EXPECT_NEAR(pD1->GetStartDate(), WorkAt(2, 8), kTolerance);
    EXPECT_NEAR(pD->GetStartDate(), WorkAt(2, 8), kTolerance);
    m_kernel.Edit([&] { Links()->DeleteLink(pX, pD, eVJLinkFinishToStart); });
    EXPECT_NEAR(pD1->GetStartDate(), WorkAt(0, 8), kTolerance);
    EXPECT_NEAR(pD2->GetStartDate(), WorkAt(0, 8), kTolerance);
    EXPECT_NEAR(pD->GetStartDate(), WorkAt(0, 8), kTolerance);
}

TEST_F(Recalc, AnAssignmentAndADateChangeInOneBatchKeepTheFirstFlag)
{
    CKJTask* pA = Work(m_pRoot, L"A", 8);
    CKJTask* pA1 = Work(pA, L"A1", 8);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    CKJTask* pGone = Work(m_pRoot, L"Gone", 8);
    m_kernel.Edit([&] { Tasks()->DeleteTask(pGone); });
    Tasks()->AddTaskToRecalc(pB, true, false);
    Tasks()->AddTaskToRecalc(pB, false, false);
    Tasks()->AddTaskToRecalc(pA, false, true);
    Tasks()->AddTaskToRecalc(pGone, false, false);
    std::vector<std::pair<CKJTask*, bool>> const aExpected = {{pA, false}, {pA1, false}, {pB, true}};
    EXPECT_EQ(Tasks()->GetTasksToRecalc(), aExpected) << "ordered by object ID, subtree included, no deleted task";
    m_kernel.Edit([&] { pB->SetName(L"B2"); });
    EXPECT_TRUE(Tasks()->GetTasksToRecalc().empty());
}

// Every task of a chain built in one batch is moved in, and each move
// queues the moved task's subtree: a subtree already queued in the batch is
// passed over (the mind-map kernel's tests take such a chain to 100,000
// levels), and every task is still calculated.
TEST_F(Recalc, EveryTaskOfAChainBuiltInOneBatchIsCalculated)
{
    constexpr int kDepth = 300;
    CKJTask* pTop = nullptr;
    CKJTask* pAbove = nullptr;
    CKJTask* pDeepest = m_pRoot;
    m_kernel.Edit([&] {
        for (int n = 0; n < kDepth; ++n) {
            pAbove = pDeepest;
            pDeepest = Tasks()->NewTask(pDeepest, -1);
            pTop = pTop != nullptr ? pTop : pDeepest;
        }
        pDeepest->SetBaseStartDuration(WorkAt(1, 8), 4 * kWorkHour, eVJStdTimeHour);
    });
    EXPECT_TRUE(Tasks()->GetTasksToRecalc().empty());
    EXPECT_NEAR(pDeepest->GetFinishDate(), WorkAt(1, 12), kTolerance);
    for (CKJTask* pPhase : {pAbove, pTop, m_pRoot}) {
        EXPECT_NEAR(pPhase->GetStartDate(), WorkAt(1, 8), kTolerance) << "a phase spans its one child";
        EXPECT_NEAR(pPhase->GetFinishDate(), WorkAt(1, 12), kTolerance);
    }

    // Moving the whole chain queues it once more, under its new phase.
    CKJTask* pLater = Work(m_pRoot, L"Later", 8);
    m_kernel.Edit([&] { pLater->SetBaseStartDate(WorkAt(3, 8)); });
    m_kernel.Edit([&] { pTop->GetTreeItemMasterIn()->ChangeParent(pLater->GetTreeItemMasterIn(), 0); });
    EXPECT_TRUE(Tasks()->GetTasksToRecalc().empty());
    EXPECT_NEAR(pLater->GetFinishDate(), WorkAt(1, 12), kTolerance) << "the phase follows the chain";
}

// A refused link delivers the queued events with runs switched off; the
// switch and the critical-path request that the delivery raised survive it.
TEST_F(Recalc, ARefusedLinkKeepsTheSwitchAndTheCriticalPathRequest)
{
    CKJTask* pA = Work(m_pRoot, L"A", 8);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    m_kernel.Edit([&] { pB->SetBaseStartDate(WorkAt(7, 8)); });
    CKJLink* pLink = Link(pA, pB);
    EXPECT_NEAR(pB->GetEarlyStart(), WorkAt(0, 17), kTolerance);

    // The new lag moves B's early start but not its dates: only the
    // critical path notices it.
    m_kernel.Edit([&] {
        Links()->SetLag(pLink, kWorkDay, eVJStdTimeDay);
        EXPECT_EQ(Links()->NewLink(pB, pA, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), KJLinkResult::Cycle);
        EXPECT_TRUE(Tasks()->GetEnableRecalcPM());
    });
    EXPECT_NEAR(pB->GetStartDate(), WorkAt(7, 8), kTolerance);
    EXPECT_NEAR(pB->GetEarlyStart(), FinishOf(WorkAt(0, 17), kWorkDay), kTolerance);

    Tasks()->SetEnableRecalcPM(false);
    EXPECT_EQ(Links()->NewLink(pB, pA, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), KJLinkResult::Cycle);
    EXPECT_FALSE(Tasks()->GetEnableRecalcPM()) << "a switch that was off stays off";
    Tasks()->SetEnableRecalcPM(true);
}

// --- The map document's kernel -------------------------------------------------------

class MapDocumentSchedule : public MapDocument {};

TEST_F(MapDocumentSchedule, ComputesNothing)
{
    CKJTask* pRoot = RootTask(NewPage());
    CKJTask* pA = NewTask(pRoot, L"A");
    CKJTask* pB = NewTask(pRoot, L"B");
    m_kernel.Edit([&] { pA->SetBaseStartDate(WorkAt(5, 20)); });
    EXPECT_EQ(pA->GetStartDate(), WorkAt(5, 20)) << "the start entered, not moved to working time";
    m_kernel.Edit([&] {
        pB->Data()->m_dStartDate = 1.0;
        m_kernel.Store()->SetPropertyValue(KernelPropertyID::HoursPerDay, 6.0);
    });
    EXPECT_EQ(pB->GetStartDate(), 1.0);
    for (CKJTask* pTask : {pA, pB}) {
        EXPECT_EQ(pTask->GetEarlyStart(), 0.0);
        EXPECT_EQ(pTask->GetESEFSlack(), -1.0);
        EXPECT_FALSE(pTask->GetIsCriticalPath());
    }
}

// Which tasks had their computed start announced, in the order announced.
class StartLog : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* pEvent) override
    {
        if (auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent); pTaskEvent != nullptr && pEvent->GetClassID() == 0x10414)
            m_aTasks.push_back(static_cast<CKJTask*>(pTaskEvent->m_pTask));
        return 0;
    }
    std::vector<CKJTask*> m_aTasks;
};

// With recalculation on and no dependency manager nothing tells which task
// comes first: the queue is calculated in object-ID order, whatever the
// addresses of the tasks.
TEST_F(MapDocumentSchedule, WithRecalculationOnTheQueueIsCalculatedInObjectIDOrder)
{
    CKJTask* pRoot = RootTask(NewPage());
    std::vector<CKJTask*> aTasks;
    for (int n = 0; n < 24; ++n)
        aTasks.push_back(NewTask(pRoot, L"T"));
    Tasks()->SetIsRecalcTasks(true);
    // A computed start the calculation must put right, set without an event.
    m_kernel.Edit([&] {
        for (CKJTask* pTask : aTasks)
            pTask->Data()->m_dStartDate = 1.0;
    });
    StartLog log;
    m_kernel.Kernel()->GetExternalEventManager()->AddListener(&log);
    m_kernel.Edit([&] { m_kernel.Store()->SetPropertyValue(KernelPropertyID::HoursPerDay, 6.0); });
    m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&log);

    std::vector<CKJTask*> aExpected = aTasks;
    std::sort(aExpected.begin(), aExpected.end(), KJTaskByID());
    std::vector<CKJTask*> aAnnounced;
    for (CKJTask* pTask : log.m_aTasks)
        if (std::find(aTasks.begin(), aTasks.end(), pTask) != aTasks.end())
            aAnnounced.push_back(pTask);
    EXPECT_EQ(aAnnounced, aExpected) << "each task once, in object-ID order";
}

}  // namespace
}  // namespace kernel_test
