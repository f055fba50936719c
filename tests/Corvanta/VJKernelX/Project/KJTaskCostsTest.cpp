/*
 * Checks how tasks turn assignments and base costs into working rates and money over time. The
 * tests enter workers, materials and work periods in a kernel of their own, then ask for a rate
 * map, a cost within a date range, the pages a task appears on, or a phase's summed cost. Expected
 * values are small enough to work out by hand; the last test takes sums past what a double can
 * hold, then saves and loads the result.
 */
#include "ResourceFixture.h"
#include "KernelTestValues.h"

#include "KJTaskManager.h"
#include "KJTreeItem.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

using namespace kernel_test;

namespace {

class TaskCosts : public ::testing::Test {
protected:
    CKJTaskManager* Tasks() { return m_kernel.Objects()->GetManager<CKJTaskManager>(); }
    ResourceKernel m_kernel;
};

// A period adds its rate, work over length, at its start and takes it off at its finish, so the
// map holds changes of rate. Work 1.0 over 100 to 104 gives +0.25 and -0.25. Two periods that meet
// at 102 cancel there, yet the key stays with 0.0. A period without length leaves 0.0, but its
// work still counts in the total.
TEST_F(TaskCosts, TheRateMapChangesAtEachWorkerPeriodsStartAndFinish)
{
    using Map = std::map<double, double>;
    struct Case {
        std::initializer_list<Period> periods;
        Map expected;
        double total;
    } const cases[] = {
        {{{100.0, 104.0, 1.0}}, Map{{100.0, 0.25}, {104.0, -0.25}}, 1.0},
        {{{100.0, 102.0, 0.5}, {102.0, 104.0, 0.5}}, Map{{100.0, 0.25}, {102.0, 0.0}, {104.0, -0.25}}, 1.0},
        {{{100.0, 100.0, 0.5}}, Map{{100.0, 0.0}}, 0.5},
    };
    for (Case const& c : cases) {
        CKJAssignment* pAssignment = m_kernel.Assign(m_kernel.NewWorker(), 100.0, c.periods);
        // The entry put in beforehand must be gone afterwards: the map is filled anew, not added
        // to.
        Map map{{1.0, 1.0}};
        EXPECT_DOUBLE_EQ(Tasks()->BuildManHourPeriodMap(pAssignment->GetTaskIn(), map), c.total);
        EXPECT_EQ(map, c.expected);
    }

    // Materials add nothing.
    auto* pSteel = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJAssignment* pMaterial = m_kernel.Assign(pSteel, 3.0, {{100.0, 104.0, 3.0}});
    Map map{{1.0, 1.0}};
    EXPECT_EQ(Tasks()->BuildManHourPeriodMap(pMaterial->GetTaskIn(), map), 0.0);
    EXPECT_TRUE(map.empty());
}

TEST_F(TaskCosts, BaseCostSpreadsOverTheTasksWorkingTime)
{
    CKJTask* pTask = m_kernel.NewTask();
    pTask->SetBaseStartDate(kMonday + H(8));
    pTask->SetBaseDuration(1.0, eVJStdTimeDay);  // three working days
    pTask->SetBaseCost(900.0);
    // 900 over three working days is 300 for Tuesday; a range wider than the task gives the whole
    // 900, and the week after gives nothing.
    EXPECT_NEAR(pTask->GetBaseCostByPeriod(kMonday + 1, kMonday + 2), 300.0, 1e-6);
    EXPECT_NEAR(pTask->GetBaseCostByPeriod(kMonday - 7, kMonday + 30), 900.0, 1e-6);
    EXPECT_EQ(pTask->GetBaseCostByPeriod(kMonday + 7, kMonday + 8), 0.0);
    // The actual cost comes from assignments only.
    EXPECT_EQ(pTask->GetCostByPeriod(kMonday, kMonday + 30), 0.0);
}

TEST_F(TaskCosts, TheActualCostPricesTheAssignmentsWorkInThePeriod)
{
    CKJResource* pWorker = m_kernel.NewWorker();
    pWorker->SetStdCost(10.0);
    pWorker->SetStdCostTimeUnit(eVJStdTimeHour);
    auto* pSteel = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    pSteel->SetStdCost(2.0);
    CKJAssignment* pWork = m_kernel.Assign(pWorker, 100.0, {{kMonday + H(8), kMonday + H(12), H(4)}});
    CKJTask* pTask = pWork->GetTaskIn();
    // Passing pTask puts the steel on the worker's task, so one cost call has to price both kinds.
    m_kernel.Assign(pSteel, 6.0, {{kMonday + H(8), kMonday + H(12), 6.0}}, pTask);
    // Half the period: two hours at 10 and three units at 2.
    EXPECT_NEAR(pTask->GetCostByPeriod(kMonday + H(10), kMonday + 1), 26.0, 1e-6);

    // A phase sums the tasks below it, never its own base cost.
    CKJTask* pPhase = m_kernel.NewTask(true);
    pPhase->SetBaseCost(1000.0);
    CKJTask* pSub = pPhase->GetSubTaskIn(0);
    m_kernel.Assign(pWorker, 100.0, {{kMonday + H(8), kMonday + H(12), H(4)}}, pSub);
    EXPECT_NEAR(pPhase->GetCostByPeriod(kMonday, kMonday + 1), 40.0, 1e-6);
}

TEST_F(TaskCosts, PagesOfATaskAndPagesTwoTasksShare)
{
    CKJTask* pFirst = m_kernel.NewTask();
    CKJTask* pSecond = m_kernel.NewTask();
    CKJProject* pPage = pFirst->GetTreeItemMasterIn()->GetProjectIn();
    // The two calls treat their output differently. GetProjects appends, so the null already there
    // stays in front, while GetSharedProjects replaces what the list held and leaves it empty when
    // it returns false.
    std::vector<CKJProject*> aPages{nullptr};
    EXPECT_TRUE(Tasks()->GetProjects(pFirst, aPages));
    EXPECT_EQ(aPages, (std::vector<CKJProject*>{nullptr, pPage}));
    std::vector<CKJProject*> aShared{nullptr, nullptr};
    EXPECT_TRUE(Tasks()->GetSharedProjects(pFirst, pSecond, aShared));
    EXPECT_EQ(aShared, (std::vector<CKJProject*>{pPage}));

    auto* pElsewhere = Tasks()->NewTask(
        m_kernel.Objects()->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn(), 0);
    EXPECT_FALSE(Tasks()->GetSharedProjects(pFirst, pElsewhere, aShared));
    EXPECT_TRUE(aShared.empty());
}

}  // namespace

// Costs past the largest double stand at the largest double, so a kernel
// whose sums overflowed still saves and reads back (a read refuses costs
// that are not finite).
TEST_F(TaskCosts, APhaseWhoseSumsOverflowStandsAtTheLargestCostAndReadsBack)
{
    // One such cost is finite, but two add up to about 1.33 times the largest double, which plain
    // addition would turn into infinity.
    double const dHuge = std::numeric_limits<double>::max() / 1.5;
    CKJTask* pPhase = m_kernel.NewTask(true);
    CKJTask* pSecond = nullptr;
    m_kernel.Edit([&] {
        pSecond = dynamic_cast<CKJTask*>(pPhase->NewSubTask(1));
        pPhase->GetSubTaskIn(0)->SetBaseCost(dHuge);
        pSecond->SetBaseCost(dHuge);
    });
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pPhase->GetBaseCost(), std::numeric_limits<double>::max());
    m_kernel.Edit([&] { pSecond->SetBaseCost(-dHuge); });
    EXPECT_DOUBLE_EQ(pPhase->GetBaseCost(), 0.0) << "a running sum never meets an infinity of the other sign";
    // Back to the overflowing pair, so that the state saved below is the one held at the largest
    // cost.
    m_kernel.Edit([&] { pSecond->SetBaseCost(dHuge); });

    ResourceKernel again;
    ASSERT_TRUE(again.Load(m_kernel.Save()));
}
