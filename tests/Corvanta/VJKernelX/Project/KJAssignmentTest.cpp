/*
 * Follows an assignment, the link between one resource and one task, from creation through
 * setters, events, undo, units, cost and deletion to the archive. The first tests share a fixture
 * with a fresh kernel; the death and archive tests make their own. Several archive tests write a
 * byte stream field by field in the layout of a chosen kernel version, load it and examine the
 * assignments that result. Data up to version 4 holds no amounts or periods, so these are planned
 * after loading, while later data keeps what was stored.
 */
#include "ResourceFixture.h"
#include "KernelTestValues.h"

#include "KJCalendarMSAlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

using namespace kernel_test;

namespace {

class Assignments : public ::testing::Test {
protected:
    ResourceKernel m_kernel;
    CKJAssignmentManager* Manager() { return m_kernel.Assignments(); }
    // The assignment events only: the task recalculation that follows an
    // assignment change posts task events of its own.
    std::vector<QKLong> AssignmentCodes()
    {
        std::vector<QKLong> codes;
        // Clearing the low byte leaves the group of the event, so codes from 0x10200 to 0x102ff
        // pass: 0x10203 becomes 0x10200 and is kept, 0x10301 becomes 0x10300 and is dropped. The
        // order of posting is kept, which lets the tests compare whole sequences.
        for (QKLong code : m_kernel.Events().Codes())
            if ((code & ~0xff) == 0x10200)
                codes.push_back(code);
        return codes;
    }
};

TEST_F(Assignments, NewAssignmentJoinsResourceAndTaskOnce)
{
    CKJResource* pRes = m_kernel.NewWorker(true);
    CKJTask* pTask = m_kernel.NewTask();
    m_kernel.Events().Clear();
    CKJAssignment* pAssignment = Manager()->NewAssignment(pRes, pTask, 50.0);
    ASSERT_NE(pAssignment, nullptr);
    EXPECT_EQ(AssignmentCodes(), std::vector<QKLong>{kAssignAdd});
    EXPECT_EQ(pAssignment->GetResource(), pRes);
    EXPECT_EQ(pAssignment->GetTaskIn(), pTask);
    EXPECT_EQ(pAssignment->GetUse(), 50.0);
    // The worker starts from its share of the task's duration, laid over
    // the task's working time.
    EXPECT_NEAR(pAssignment->GetAmount(), pTask->GetDuration() * 0.5, 1e-12);
    double dSum = 0.0;
    for (auto const& period : Walk(pAssignment->CreateIterator()))
        dSum += period.m_dManHour;
    EXPECT_NEAR(dSum, pAssignment->GetAmount(), 1e-9);
    EXPECT_TRUE(pAssignment->IsKindOf(KJClassID::Assignment));
    EXPECT_FALSE(pAssignment->IsKindOf(KJClassID::Resource));

    m_kernel.Events().Clear();
    // A resource is joined to a task only once, so the repeated call hands back the existing
    // assignment. Its 80 is ignored: the use stays 50 and no assignment event is posted.
    EXPECT_EQ(Manager()->NewAssignment(pRes, pTask, 80.0), pAssignment);
    EXPECT_EQ(pAssignment->GetUse(), 50.0);
    EXPECT_TRUE(AssignmentCodes().empty());
    EXPECT_EQ(Manager()->NewAssignment(nullptr, pTask, 80.0), nullptr);
}

TEST_F(Assignments, SettersPostOnlyRealChanges)
{
    CKJResource* pRes = m_kernel.NewWorker(true);
    CKJResource* pOther = m_kernel.NewWorker(true);
    CKJAssignment* pAssignment = m_kernel.Assign(pRes, 100.0, {});
    CKJTask* pTask = m_kernel.NewTask();
    CKJTask* pFirstTask = pAssignment->GetTaskIn();
    m_kernel.Events().Clear();
    pAssignment->SetUse(100.0);
    pAssignment->SetResource(static_cast<IKJResource*>(pRes));
    EXPECT_TRUE(AssignmentCodes().empty());
    pAssignment->SetUse(75.0);
    pAssignment->SetResource(static_cast<IKJResource*>(pOther));
    pAssignment->SetManHour(8.0, eVJStdTimeHour);
    // Each change re-plans the assignment, which announces its new periods.
    EXPECT_EQ(AssignmentCodes(), (std::vector<QKLong>{kAssignUse, kAssignPeriods, kAssignResource, kAssignManHour,
                                                   kAssignPeriods}));
    EXPECT_EQ(pAssignment->GetResource(), pOther);
    m_kernel.Events().Clear();
    pAssignment->SetTask(static_cast<IKJTask*>(pTask));
    EXPECT_EQ(pAssignment->GetTask(), pTask);
    EXPECT_EQ(AssignmentCodes(), std::vector<QKLong>{kAssignTask});
    // Four undos take back the four changes, the last one first: task, amount, resource, use. A
    // setter and the re-planning it sets off count as one step; if the new periods were a step of
    // their own, four calls would not get back to the first use.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(pAssignment->GetUse(), 100.0);
    EXPECT_EQ(pAssignment->GetResource(), pRes);
    EXPECT_EQ(pAssignment->GetManHour(eVJStdTimeHour), 0.0);
    EXPECT_EQ(pAssignment->GetTask(), pFirstTask);
}

TEST_F(Assignments, ManHourReadsBackInTheUnitItWasSetIn)
{
    CKJResource* pRes = m_kernel.NewWorker();
    CKJAssignment* pAssignment = m_kernel.Assign(pRes, 100.0, {});
    for (EVJStdTime eUnit : {eVJStdTimeMinute, eVJStdTimeHour, eVJStdTimeDay, eVJStdTimeWeek, eVJStdTimeMonth}) {
        SCOPED_TRACE(eUnit);
        pAssignment->SetManHour(3.0, eUnit);
        EXPECT_NEAR(pAssignment->GetManHour(eUnit), 3.0, 1e-12);
    }
    // Eight working hours are one working day of the kernel's eight hours.
    pAssignment->SetManHour(8.0, eVJStdTimeHour);
    // The amount is kept as a fraction of 24 hours whatever unit it came in: 8 / 24 = 1/3. Reading
    // it in days goes by the working day instead, 1/3 * 24 / 8 = 1, and reading it in minutes
    // gives 1/3 * 1440 = 480.
    EXPECT_NEAR(pAssignment->Data()->m_dManHour, 1.0 / 3, 1e-12);
    EXPECT_NEAR(pAssignment->GetManHour(eVJStdTimeDay), 1.0, 1e-12);
    EXPECT_NEAR(pAssignment->GetManHour(eVJStdTimeMinute), 480.0, 1e-9);
    // The setting changes only how the stored 1/3 is read: the same 8 hours are 8 / 6 days once a
    // working day has 6.
    m_kernel.Store()->SetPropertyValue(KernelPropertyID::HoursPerDay, 6);
    EXPECT_NEAR(pAssignment->GetManHour(eVJStdTimeDay), 8.0 / 6, 1e-12);

    auto* pMaterial = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJAssignment* pUse = m_kernel.Assign(pMaterial, 5.0, {});
    // A material's amount is a quantity, so the unit has no effect on setting or reading it; a
    // conversion from hours would have stored 5 / 24.
    pUse->SetManHour(5.0, eVJStdTimeHour);
    for (EVJStdTime eUnit : {eVJStdTimeMinute, eVJStdTimeHour, eVJStdTimeDay, eVJStdTimeWeek, eVJStdTimeMonth})
        EXPECT_EQ(pUse->GetManHour(eUnit), 5.0);
}

TEST_F(Assignments, CostFollowsTheResourceType)
{
    CKJResource* pWorker = m_kernel.NewWorker();
    pWorker->SetStdCost(40.0);
    // A worker's cost is its share of the standard cost, 40 * 50 / 100 = 20. It is there without
    // any periods, so it does not depend on planned work.
    EXPECT_DOUBLE_EQ(m_kernel.Assign(pWorker, 50.0, {})->GetCost(), 20.0);
    auto* pMaterial = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    pMaterial->SetStdCost(2.5);
    CKJAssignment* pUse = m_kernel.Assign(pMaterial, 3.0, {{10.0, 10.5, 3.0}});
    EXPECT_DOUBLE_EQ(pUse->GetCost(), 7.5);
    EXPECT_DOUBLE_EQ(Manager()->CalcAssignmentCostByPeriod(pUse, 0.0, 20.0), 7.5);
    // The range covers the first half of the period from 10.0 to 10.5, so half of its 3 units
    // count: 1.5 * 2.5 = 3.75.
    EXPECT_DOUBLE_EQ(Manager()->CalcAssignmentCostByPeriod(pUse, 10.0, 10.25), 3.75);
}

TEST_F(Assignments, PeriodIteratorsAndDatesFollowThePeriodsOfAPlainTask)
{
    CKJResource* pRes = m_kernel.NewWorker();
    double const dDay = 45000.0;
    // The afternoon is passed before the morning, so a forward walk that begins at 08:00 shows
    // that the order comes from the start of a period and not from its insertion.
    CKJAssignment* pAssignment = m_kernel.Assign(
        pRes, 100.0, {{dDay + 13.0 / 24, dDay + 17.0 / 24, 4.0 / 24}, {dDay + 8.0 / 24, dDay + 0.5, 4.0 / 24}},
        m_kernel.NewTask());
    auto const forward = Walk(pAssignment->CreateIterator());
    auto const reverse = Walk(pAssignment->CreateRIterator());
    ASSERT_EQ(forward.size(), 2u);
    ASSERT_EQ(reverse.size(), 2u);
    EXPECT_DOUBLE_EQ(forward[0].m_dBegin, dDay + 8.0 / 24);
    EXPECT_DOUBLE_EQ(reverse[0].m_dBegin, dDay + 13.0 / 24);
    EXPECT_DOUBLE_EQ(reverse[0].m_dEnd, dDay + 17.0 / 24);
    EXPECT_NEAR(pAssignment->GetManHour(eVJStdTimeHour), 8.0, 1e-9);
    double dStart = 0.0, dFinish = 0.0;
    EXPECT_TRUE(pAssignment->GetStartDate(dStart));
    EXPECT_TRUE(pAssignment->GetFinishDate(dFinish));
    EXPECT_DOUBLE_EQ(dStart, dDay + 8.0 / 24);
    EXPECT_DOUBLE_EQ(dFinish, dDay + 17.0 / 24);

    // Prev from the first period of a forward walk runs off the start.
    auto it = pAssignment->CreateIterator();
    --it;
    EXPECT_TRUE(it.IsEnd());

    CKJTask* pPhase = m_kernel.NewTask(true);
    ASSERT_TRUE(pPhase->IsPhase());
    // The period put on the phase runs from 0.4 to 0.5 of the day, yet start and finish are the
    // phase's own dates, and the work counted in a range that covers the period is 0.
    CKJAssignment* pOnPhase = m_kernel.Assign(pRes, 100.0, {{dDay + 0.4, dDay + 0.5, 0.1}}, pPhase);
    EXPECT_EQ(pOnPhase->GetTask(), pPhase);
    EXPECT_TRUE(pOnPhase->GetStartDate(dStart));
    EXPECT_TRUE(pOnPhase->GetFinishDate(dFinish));
    EXPECT_EQ(dStart, pPhase->GetStartDate());
    EXPECT_EQ(dFinish, pPhase->GetFinishDate());
    EXPECT_EQ(Manager()->CalcAssignmentManHourByPeriod(pOnPhase, 0.0, dDay + 5), 0.0);
}

TEST_F(Assignments, ADeletedTaskTakesItsAssignmentsAndATypeChangeResetsTheUse)
{
    CKJResource* pRes = m_kernel.NewWorker();
    CKJTask* pKept = m_kernel.NewTask();
    CKJTask* pGone = m_kernel.NewTask();
    CKJAssignment* pKeptAssignment = m_kernel.Assign(pRes, 40.0, {}, pKept);
    CKJAssignment* pGoneAssignment = m_kernel.Assign(pRes, 40.0, {}, pGone);
    IKJTask* pRoot = m_kernel.Root();
    for (int i = 0; i < pRoot->GetSubTaskCount(); ++i) {
        if (pRoot->GetSubTask(i) == pGone)
            pRoot->DeleteSubTask(i);
    }
    // Both objects can still be asked after the delete because they are marked as deleted and stay
    // in memory, while the count leaves them out. One undo brings the task and its assignment back
    // under the same pointers.
    EXPECT_TRUE(pGone->IsDelete());
    EXPECT_TRUE(pGoneAssignment->IsDelete());
    EXPECT_FALSE(pKeptAssignment->IsDelete());
    EXPECT_EQ(Manager()->GetAssignmentCount(), 1);
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_FALSE(pGoneAssignment->IsDelete());
    EXPECT_EQ(Manager()->GetAssignmentCount(), 2);

    // A use of 40 means percent for a worker but units for a material, so it cannot be carried
    // over. Each change of type gives both assignments a default, first 1 and then 100, and the
    // old 40 does not come back.
    pRes->SetType(eVJResTypeMaterial);
    EXPECT_EQ(pKeptAssignment->GetUse(), 1.0);
    EXPECT_EQ(pGoneAssignment->GetUse(), 1.0);
    pRes->SetType(eVJResTypeWorker);
    EXPECT_EQ(pKeptAssignment->GetUse(), 100.0);
}

TEST(AssignmentDeath, ForeignObjectsBreakThePreconditions)
{
    ResourceKernel kernel;
    CKJAssignment* pAssignment = kernel.Assign(kernel.NewWorker(), 100.0, {});
    // EXPECT_DEATH runs the statement in a child process and matches its error output, so the
    // kernel here is still usable for the second check. The [0-9]+ keeps the pattern valid when
    // the assertion moves to another line; the module path and the text of the condition have to
    // match.
    EXPECT_DEATH(pAssignment->SetResource(static_cast<IKJResource*>(nullptr)),
                 "Corvanta/VJKernelX/Project/KJAssignment:[0-9]+: failed assertion `pInRes'");
    EXPECT_DEATH(kernel.Resources()->DeleteResource(static_cast<IKJResource*>(nullptr)),
                 "Corvanta/VJKernelX/Project/KJResourceManager:[0-9]+: failed assertion `pRes'");
}

// --- Archive ---------------------------------------------------------------------------

TEST(AssignmentArchive, UseAmountAndPeriodsRoundTrip)
{
    ResourceKernel source;
    CKJResource* pRes = source.NewWorker(true);
    CKJTask* pTask = source.NewTask();
    pTask->SetName(L"Dig");
    CKJAssignment* pAssignment = source.Assignments()->NewAssignment(pRes, pTask, 60.0);
    KJManHourPeriodMap periods{{10.25, {10.5, 0.15}}, {11.25, {11.5, 0.15}}};
    // These two periods replace the ones planned when the assignment was made, and the amount
    // becomes their sum, 0.15 + 0.15 = 0.3, which the loaded copy has to show.
    source.Assignments()->SetManHourPeriods(pAssignment, periods);

    ResourceKernel target;
    ASSERT_TRUE(target.Load(source.Save()));
    ASSERT_EQ(target.Assignments()->GetAssignmentCount(), 1);
    CKJAssignment* pRead = target.Assignments()->GetAssignmentAt(0);
    EXPECT_EQ(pRead->GetUse(), 60.0);
    EXPECT_DOUBLE_EQ(pRead->Data()->m_dManHour, 0.3);
    EXPECT_EQ(pRead->GetManHourPeriods(), periods);
    EXPECT_EQ(pRead->GetResourceIn(), target.Resources()->GetResourceAt(0));
    ASSERT_NE(pRead->GetTask(), nullptr);
    EXPECT_EQ(pRead->GetTask()->GetName(), L"Dig");
}

Bytes OneAssignmentStream(int nVersion, std::int32_t nCount, double dStart = 10.0)
{
    StreamWriter writer;
    // The object's ID 50 is followed by its task, its resource and its use. The -1 in both
    // references means none, so the assignment loads without a resource.
    writer.Int(nVersion).Int(1).Int(KJClassID::Assignment).Int(50).Int(-1).Int(-1).Double(75.0);
    if (nVersion > 4) {
        writer.Double(0.5).Int(nCount);
        // At most two periods are written whatever nCount says, so a count of 1000000 promises
        // data the stream does not hold. Both periods share one start; the ends are 10.5 and 10.6,
        // the amounts 0.25 and 0.5.
        for (std::int32_t i = 0; i < 2 && i < nCount; ++i)
            writer.Double(dStart).Double(10.5 + i * 0.1).Double(0.25 * (i + 1));
    }
    return writer.bytes;
}

TEST(AssignmentArchive, AmountAndPeriodsAreReadFromVersionFiveOn)
{
    for (int nVersion : {4, 5, 11}) {
        SCOPED_TRACE(nVersion);
        ResourceKernel kernel;
        ASSERT_TRUE(kernel.Load(OneAssignmentStream(nVersion, 2)));
        ASSERT_EQ(kernel.Assignments()->GetAssignmentCount(), 1);
        CKJAssignment* pRead = kernel.Assignments()->GetAssignmentAt(0);
        EXPECT_EQ(pRead->GetUse(), 75.0);
        EXPECT_EQ(pRead->GetResource(), nullptr);
        EXPECT_EQ(pRead->Data()->m_dManHour, nVersion > 4 ? 0.5 : 0.0);
        // A start that repeats replaces the earlier period.
        KJManHourPeriodMap const& periods = pRead->GetManHourPeriods();
        ASSERT_EQ(periods.size(), nVersion > 4 ? 1u : 0u);
        if (nVersion > 4) {
            EXPECT_EQ(periods.at(10.0), (SKJManHourItem{10.6, 0.5}));
        }
    }
}

constexpr double kTaskStart = kMonday + 8.0 / 24;
constexpr double kTaskDuration = 16.0 / 24;  // two working days of eight hours
constexpr double kTaskFinish = kMonday + 1 + 17.0 / 24;  // with an hour's break a day

// A worker and a material, both assigned to one task, in the layout of a
// kernel version: up to version 4 an assignment held its task, resource
// and use only, and the worker has no calendar. From version 5 on the
// worker has a calendar of its own without working time, and its
// assignment holds the amount and periods given.
Bytes TwoAssignmentStream(int nVersion, double dAmount = 0.0, KJManHourPeriodMap const& periods = {})
{
    bool const bStored = nVersion > 4;
    StreamWriter writer;
    // The count has to match the objects that follow: two resources, a task and two assignments,
    // and from version 5 on the calendar as well.
    writer.Int(nVersion).Int(bStored ? 6 : 5);
    if (bStored) {
        writer.Int(KJClassID::CalendarMS).Int(10).EmptyText().Int(7);
        for (int nDay = 0; nDay < 7; ++nDay)
            writer.Bool(false).Bool(false).Int(0);
        writer.Int(0).Int(-1);
    }
    for (auto [nID, eType] : {std::pair{20, eVJResTypeWorker}, std::pair{21, eVJResTypeMaterial}}) {
        std::int32_t const nCalendar = bStored && eType == eVJResTypeWorker ? 10 : -1;
        writer.Int(KJClassID::Resource).Int(nID).Int(nCalendar).Double(0.0).Int(eKJResCostAccrualDefault).Int(eType);
        writer.EmptyText().EmptyText().EmptyText().Int(eVJStdTimeDay);
        // Fields are told apart by position alone, so a field that came with a version has to be
        // written from that version on and not before. One too many or too few would shift
        // everything behind it, down to the assignments. The task below gains fields at versions
        // 10 and 11.
        if (nVersion > 9)
            writer.EmptyText();
    }
    writer.Int(KJClassID::Task).Int(30).Int(-1).Bool(false).Bool(false);
    for (double d : {0.0, kTaskDuration, kTaskFinish, kTaskStart, 0.0, 0.0, 0.0, kTaskDuration, kTaskFinish, kTaskStart})
        writer.Double(d);
    if (nVersion > 9) {
        for (int n = 0; n < 6; ++n)
            writer.Double(0.0);
        writer.Bool(false);
    }
    writer.EmptyText().EmptyText().Int(trtStart).Int(trtDuration).Int(eVJStdTimeDay);
    if (nVersion > 10)
        writer.EmptyText().Int(-1);
    // The references are the IDs written above: task 30 for both, worker 20 at use 50 and material
    // 21 with 3 units. Up to version 4 the record ends with the use.
    for (auto [nID, nResource, dUse] : {std::tuple{50, 20, 50.0}, std::tuple{51, 21, 3.0}}) {
        writer.Int(KJClassID::Assignment).Int(nID).Int(30).Int(nResource).Double(dUse);
        if (!bStored)
            continue;
        bool const bWorker = nResource == 20;
        writer.Double(bWorker ? dAmount : dUse).Int(bWorker ? static_cast<std::int32_t>(periods.size()) : 0);
        if (bWorker)
            for (auto const& [dStart, item] : periods)
                writer.Double(dStart).Double(item.m_dEnd).Double(item.m_dManHour);
    }
    return writer.bytes;
}

TEST(AssignmentArchive, OldDataGetsItsAmountsAndPeriodsPlannedAfterLoading)
{
    ResourceKernel kernel;
    ASSERT_TRUE(kernel.Load(TwoAssignmentStream(4)));
    ASSERT_EQ(kernel.Assignments()->GetAssignmentCount(), 2);
    CKJAssignment* pWorker = kernel.Assignments()->GetAssignmentAt(0);
    CKJAssignment* pMaterial = kernel.Assignments()->GetAssignmentAt(1);
    ASSERT_TRUE(pWorker->IsWorker());
    ASSERT_NE(pWorker->GetTaskIn(), nullptr);
    EXPECT_EQ(pWorker->GetTaskIn(), pMaterial->GetTaskIn());
    // Half of the task's duration for the worker, the quantity for the material.
    EXPECT_DOUBLE_EQ(pWorker->Data()->m_dManHour, kTaskDuration / 2);
    EXPECT_EQ(pMaterial->Data()->m_dManHour, 3.0);
    // A worker without a calendar is given one to be planned by.
    EXPECT_NE(pWorker->GetResourceIn()->GetCalendar(), nullptr);
    for (CKJAssignment* pAssignment : {pWorker, pMaterial}) {
        KJManHourPeriodMap const& periods = pAssignment->GetManHourPeriods();
        ASSERT_FALSE(periods.empty());
        double dSum = 0.0;
        for (auto const& [dStart, item] : periods) {
            dSum += item.m_dManHour;
            EXPECT_GE(dStart, kTaskStart);
            EXPECT_LE(item.m_dEnd, kTaskFinish);
        }
        EXPECT_NEAR(dSum, pAssignment->Data()->m_dManHour, 1e-9);
    }
    // The worker works the task's two days by its calendar, break excepted.
    KJManHourPeriodMap const& worked = pWorker->GetManHourPeriods();
    // At half use each 4-hour period takes 2 hours of work, so the worker's 8 hours need four
    // periods and just fill the task's two days.
    EXPECT_EQ(worked.size(), 4u);
    EXPECT_DOUBLE_EQ(worked.begin()->first, kTaskStart);
    EXPECT_DOUBLE_EQ(worked.rbegin()->second.m_dEnd, kTaskFinish);
}

TEST(AssignmentArchive, NewerDataKeepsItsStoredAmountsAndPeriods)
{
    // The stored period runs six hours from 08:00 to 14:00, across the midday break, and its 0.125
    // is not half of the task's duration. Planning by the standard week would give neither, so
    // finding both again shows that the data was kept.
    KJManHourPeriodMap const stored{{kTaskStart, {kTaskStart + 0.25, 0.125}}};
    for (int nVersion : {5, 11}) {
        SCOPED_TRACE(nVersion);
        ResourceKernel kernel;
        ASSERT_TRUE(kernel.Load(TwoAssignmentStream(nVersion, 0.125, stored)));
        ASSERT_EQ(kernel.Assignments()->GetAssignmentCount(), 2);
        CKJAssignment* pWorker = kernel.Assignments()->GetAssignmentAt(0);
        EXPECT_EQ(pWorker->Data()->m_dManHour, 0.125);
        EXPECT_EQ(pWorker->GetManHourPeriods(), stored);
        ASSERT_NE(pWorker->GetResourceIn()->GetCalendar(), nullptr);
        EXPECT_EQ(pWorker->GetResourceIn()->GetCalendar()->GetBaseCalendar(), nullptr);
        CKJAssignment* pMaterial = kernel.Assignments()->GetAssignmentAt(1);
        EXPECT_EQ(pMaterial->Data()->m_dManHour, 3.0);
        EXPECT_TRUE(pMaterial->GetManHourPeriods().empty());
    }
}

TEST(AssignmentArchive, ABadPeriodCountOrAStartThatIsNotADateOfTheCalendarFailsTheRead)
{
    // The first two cases pair a usable start with a bad count, the others a usable count with a
    // bad start. NaN needs its own case because both < and > are false for it, so a check that
    // only rejects what lies below or above the range would let it through.
    struct {
        std::int32_t count;
        double start;
    } const cases[] = {{-1, 10.0},
                       {1000000, 10.0},
                       {2, std::nan("")},
                       {2, HUGE_VAL},
                       {2, CKJCalendarMSAlg::kMinDay - 1.0},
                       {2, -1e300}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.count);
        ResourceKernel kernel;
        EXPECT_FALSE(kernel.Load(OneAssignmentStream(11, c.count, c.start)));
        // A failed load must leave no half-read assignment behind.
        EXPECT_EQ(kernel.Assignments()->GetAssignmentCount(), 0);
    }
}

}  // namespace
