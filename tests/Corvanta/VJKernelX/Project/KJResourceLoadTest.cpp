/*
 * Checks the load profile of a resource: the intervals at which its load changes, the tasks behind
 * each load, and whether the load exceeds one full-time worker. Most tests assign periods with the
 * At helper and compare the profile from GetResourceLoadInfo, or the map of instants from
 * GetResLoadInfo, with values worked out by hand. Both calls return whether there is an overload,
 * not whether they succeeded, so false is a normal answer. The last test covers cost and working
 * time summed over assignments.
 */
#include "ResourceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace kernel_test;

namespace {

class ResourceLoad : public ::testing::Test {
protected:
    ResourceKernel m_kernel;
    CKJResourceManager* Manager() { return m_kernel.Resources(); }

    // A period's amount at the use: use / 100 of its length.
    static Period At(double dStart, double dEnd, double dUse = 100.0)
    {
        // At(10.0, 12.0) carries 2.0 days of work and loads the resource with 1.0, while At(10.0,
        // 10.5, 250.0) carries 1.25 in half a day, a load of 2.5.
        return {dStart, dEnd, (dEnd - dStart) * dUse / 100.0};
    }
};

TEST_F(ResourceLoad, TwoOverlappingFullTimePeriodsMakeLoadTwo)
{
    CKJResource* pRes = m_kernel.NewWorker();
    CKJTask* pTaskA = m_kernel.NewTask();
    CKJTask* pTaskB = m_kernel.NewTask();
    m_kernel.Assign(pRes, 100.0, {At(10.0, 12.0)}, pTaskA);
    m_kernel.Assign(pRes, 100.0, {At(11.0, 13.0)}, pTaskB);

    EXPECT_TRUE(pRes->IsOverloadByPeriod(11.25, 11.75));
    // This window ends exactly where the second period starts, and touching it does not count as
    // overlap.
    EXPECT_FALSE(pRes->IsOverloadByPeriod(10.0, 11.0));
    EXPECT_FALSE(pRes->IsOverloadByPeriod(20.0, 21.0));

    std::vector<SKJResourceLoadInfo> info;
    EXPECT_TRUE(pRes->GetResourceLoadInfo(info));
    // The changes at 10, 11, 12 and 13 each start an interval, the last one with no load.
    ASSERT_EQ(info.size(), 4u);
    // The last interval runs to the end of the schedule.
    double const dEnd = std::max(13.0, m_kernel.Root()->GetFinishDate());
    struct {
        double start, finish, load;
        std::size_t tasks;
    } const expected[] = {{10.0, 11.0, 1.0, 1}, {11.0, 12.0, 2.0, 2}, {12.0, 13.0, 1.0, 1}, {13.0, dEnd, 0.0, 0}};
    for (std::size_t i = 0; i < info.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(info[i].m_dStart, expected[i].start);
        EXPECT_DOUBLE_EQ(info[i].m_dFinish, expected[i].finish);
        EXPECT_NEAR(info[i].m_dLoad, expected[i].load, 1e-9);
        EXPECT_EQ(info[i].m_mapTasks.size(), expected[i].tasks);
    }
    EXPECT_EQ(info[1].m_mapTasks.count(pTaskA), 1u);
    // The map holds each task's own share of the load: 1.0 for B out of the total 2.0.
    EXPECT_NEAR(info[1].m_mapTasks.at(pTaskB), 1.0, 1e-9);
}

// A view asks for the stretch it shows: an assignment over centuries has
// millions of intervals, and only those of the window are built.
TEST_F(ResourceLoad, TheProfileOfAWindowHoldsOnlyTheWindowAndAgreesWithTheWholeOne)
{
    CKJResource* pRes = m_kernel.NewWorker();
    CKJTask* pTaskA = m_kernel.NewTask();
    CKJTask* pTaskB = m_kernel.NewTask();
    // The periods lie in groups far apart, with lone ones at 10 and 5000, so an interval from
    // outside a window would break the expected counts.
    m_kernel.Assign(pRes, 100.0,
                    {At(10.25, 10.75), At(1050.25, 1050.75), At(1051.25, 1051.75), At(1052.25, 1052.75),
                     At(1100.25, 1100.75), At(1101.25, 1101.75), At(1102.25, 1102.75), At(5000.25, 5000.75)},
                    pTaskA);
    m_kernel.Assign(pRes, 100.0, {At(1100.5, 1102.5)}, pTaskB);

    std::vector<SKJResourceLoadInfo> whole;
    ASSERT_TRUE(pRes->GetResourceLoadInfo(whole));
    // An interval starts at each change of load or where the window cuts into a period, and the
    // free time before the first has none. From 1050 to 1052 the starts are 1050.25, 1050.75,
    // 1051.25 and 1051.75. From 1100 to 1103 task B adds 1100.5 and 1102.5 to the six of task A,
    // which makes 8.
    struct {
        double from, to;
        bool overloaded;
        std::size_t intervals;
    } const windows[] = {
        {1050.0, 1052.0, false, 4},  // two stretches, each begun and ended
        {1050.5, 1051.5, false, 4},  // from inside a stretch to inside another
        {1100.0, 1103.0, true, 8},   // the second task overlaps
        {2000.0, 2010.0, false, 0},  // between periods
    };
    for (auto const& w : windows) {
        SCOPED_TRACE(w.from);
        std::vector<SKJResourceLoadInfo> info;
        EXPECT_EQ(pRes->GetResourceLoadInfo(w.from, w.to, info), w.overloaded);
        ASSERT_EQ(info.size(), w.intervals);
        for (std::size_t i = 0; i < info.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(info[i].m_dStart, w.from);
            EXPECT_LE(info[i].m_dFinish, w.to);
            if (i > 0) {
                // Neighbours share the very same number, so exact comparison is right and there
                // are no gaps, not even where the load is zero.
                EXPECT_EQ(info[i].m_dStart, info[i - 1].m_dFinish);
            }
            // A window that ends inside a period closes with an interval of no length, such as
            // 1051.5 to 1051.5 in the second case. It has no middle to look up in the whole
            // profile.
            if (info[i].m_dStart == info[i].m_dFinish)
                continue;
            // The whole profile holds the same load there.
            double const dMiddle = (info[i].m_dStart + info[i].m_dFinish) / 2.0;
            auto const at = std::find_if(whole.begin(), whole.end(), [dMiddle](SKJResourceLoadInfo const& x) {
                return x.m_dStart <= dMiddle && dMiddle < x.m_dFinish;
            });
            ASSERT_NE(at, whole.end());
            EXPECT_NEAR(info[i].m_dLoad, at->m_dLoad, 1e-9);
            EXPECT_EQ(info[i].m_mapTasks, at->m_mapTasks);
        }
        if (!info.empty()) {
            EXPECT_EQ(info.back().m_dFinish, w.to);
        }
    }
}

TEST_F(ResourceLoad, ExactlyFullTimeIsNotAnOverload)
{
    // The limit has a small tolerance: a load of 1.0000001 still passes as full time, and 1.0001
    // does not.
    struct {
        double use;
        bool overloaded;
    } const cases[] = {{100.0, false}, {100.00001, false}, {100.01, true}, {250.0, true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.use);
        // Each case gets its own kernel, as loads left from earlier cases would add up.
        ResourceKernel kernel;
        CKJResource* pRes = kernel.NewWorker();
        kernel.Assign(pRes, c.use, {At(10.0, 10.5, c.use)});
        EXPECT_EQ(pRes->IsOverloadByPeriod(9.0, 11.0), c.overloaded);
        std::vector<SKJResourceLoadInfo> info;
        EXPECT_EQ(pRes->GetResourceLoadInfo(info), c.overloaded);
    }
}

TEST_F(ResourceLoad, ChangesWithinAMillionthOfADayFallIntoOneInstant)
{
    // With the smaller gap both starts merge into one instant and both ends into another. With the
    // larger one, 10.0, 10.000002, 11.0 and 11.000002 stay apart. The periods overlap almost
    // wholly in both cases, so merging must not hide the overload.
    struct {
        double gap;
        std::size_t instants;
        bool overloaded;
    } const cases[] = {{0.5e-6, 2, true}, {2e-6, 4, true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.gap);
        ResourceKernel kernel;
        CKJResource* pRes = kernel.NewWorker();
        kernel.Assign(pRes, 100.0, {At(10.0, 11.0)});
        kernel.Assign(pRes, 100.0, {At(10.0 + c.gap, 11.0 + c.gap)});
        std::map<double, SKJResLoadInfo> map;
        EXPECT_EQ(kernel.Resources()->GetResLoadInfo(pRes, 9.0, 12.0, map, false), c.overloaded);
        EXPECT_EQ(map.size(), c.instants);
    }
}

TEST_F(ResourceLoad, BackToBackPeriodsKeepTheTaskListedAndTheLoadUnchanged)
{
    CKJResource* pRes = m_kernel.NewWorker();
    CKJTask* pTask = m_kernel.NewTask();
    m_kernel.Assign(pRes, 50.0, {At(10.0, 10.25, 50.0), At(10.25, 10.5, 50.0)}, pTask);
    std::map<double, SKJResLoadInfo> map;
    EXPECT_FALSE(Manager()->GetResLoadInfo(pRes, 0.0, 20.0, map, false));
    // The instants are 10.0, 10.25 and 10.5. At 10.25 one period ends as the next begins, so 0.5
    // goes and 0.5 comes, and the task must not drop out of the map because of the period that
    // ended.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_NEAR(map.at(10.25).m_dLoad, 0.5, 1e-9);
    EXPECT_EQ(map.at(10.25).m_mapTasks.count(pTask), 1u);
    // The instant at which the work ends stays in the map, with no tasks.
    EXPECT_TRUE(map.at(10.5).m_mapTasks.empty());
}

TEST_F(ResourceLoad, PeriodsAreClippedToTheWindowAndPhasesCarryNoLoad)
{
    CKJResource* pRes = m_kernel.NewWorker();
    m_kernel.Assign(pRes, 100.0, {At(10.0, 12.0)});
    // NewTask(true) makes a phase. If its period counted, the load would be 2.0 and the call below
    // would report an overload.
    m_kernel.Assign(pRes, 100.0, {At(10.0, 12.0)}, m_kernel.NewTask(true));
    std::map<double, SKJResLoadInfo> map;
    EXPECT_FALSE(Manager()->GetResLoadInfo(pRes, 11.0, 11.5, map, false));
    // Both instants are the window's own edges, as the period starts before it and ends after it.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_NEAR(map.at(11.0).m_dLoad, 1.0, 1e-9);
    EXPECT_NEAR(map.at(11.5).m_dLoad, 0.0, 1e-9);
}

TEST_F(ResourceLoad, MaterialsAndIdleWorkersHaveNoProfile)
{
    auto* pMaterial = static_cast<CKJResource*>(Manager()->NewResource(eVJResTypeMaterial, false));
    m_kernel.Assign(pMaterial, 5.0, {{10.0, 10.5, 5.0}});
    // The vector starts with a stale entry, so finding it empty shows that the call clears it even
    // when there is nothing to report.
    std::vector<SKJResourceLoadInfo> info{SKJResourceLoadInfo{}};
    EXPECT_FALSE(pMaterial->GetResourceLoadInfo(info));
    EXPECT_TRUE(info.empty());
    EXPECT_FALSE(pMaterial->IsOverloadByPeriod(0.0, 100.0));

    CKJResource* pIdle = m_kernel.NewWorker();
    info.assign(1, SKJResourceLoadInfo{});
    EXPECT_FALSE(pIdle->GetResourceLoadInfo(info));
    EXPECT_TRUE(info.empty());
}

TEST_F(ResourceLoad, CostAndWorkingTimeSumTheAssignmentsInThePeriod)
{
    CKJResource* pRes = m_kernel.NewWorker();
    pRes->SetStdCost(10.0);
    pRes->SetStdCostTimeUnit(eVJStdTimeHour);
    CKJTask* pTask = m_kernel.NewTask();
    // Two working hours each.
    m_kernel.Assign(pRes, 100.0, {{10.0, 10.25, 2.0 / 24}}, pTask);
    // No task is named here, and this work does not land on pTask: its cost below is 20 and not
    // 40.
    m_kernel.Assign(pRes, 100.0, {{11.0, 11.25, 2.0 / 24}});
    EXPECT_NEAR(pRes->GetWorkingTimeByPeriod(0.0, 20.0), 4.0 / 24, 1e-12);
    // The window starts halfway through the first period, which leaves 1 hour of it plus the 2 of
    // the second.
    EXPECT_NEAR(pRes->GetWorkingTimeByPeriod(10.125, 20.0), 3.0 / 24, 1e-12);
    EXPECT_NEAR(pRes->GetCostByPeriod(0.0, 20.0), 40.0, 1e-9);
    EXPECT_NEAR(pRes->GetCostByPeriod(0.0, 20.0, pTask), 20.0, 1e-9);
    // A null task gives zero. It does not mean all tasks, which would give 40.
    EXPECT_EQ(pRes->GetCostByPeriod(0.0, 20.0, nullptr), 0.0);
    EXPECT_EQ(pRes->GetWorkingTimeByPeriod(0.0, 20.0, m_kernel.NewTask()), 0.0);
}

}  // namespace
