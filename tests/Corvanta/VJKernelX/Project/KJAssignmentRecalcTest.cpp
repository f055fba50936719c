/*
 * Checks how the kernel lays an assignment's work over working time: which periods come out, which
 * amount remains and which task dates follow. The tests build tasks and assignments on a fresh
 * kernel, change a date, use, type, calendar or link, and compare the result with values worked
 * out by hand. Dates are day numbers with the time of day as a fraction. A worker's work is a
 * fraction of 24 hours too, so 4 hours are 1/6 and 16 hours are 2/3, while a material's amount is
 * a plain quantity.
 */
#include "ResourceFixture.h"
#include "KernelTestValues.h"

#include "KJAssignmentRecalcStrategyFactory.h"
#include "KJCalendarMSAlg.h"
#include "KJLinkManager.h"
#include "KJTaskManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace kernel_test;

namespace {

struct Expected {
    double start;
    double end;
    double amount;
};

// The workspace calendar is the standard week: Monday to Friday,
// 08:00-12:00 and 13:00-17:00.
class AssignmentRecalc : public ::testing::Test {
protected:
    ResourceKernel m_kernel;
    CKJAssignmentManager* Manager() { return m_kernel.Assignments(); }
    CKJTaskManager* Tasks() { return m_kernel.Objects()->GetManager<CKJTaskManager>(); }

    // A task from Monday 08:00 with a worker at the use, planned over 16
    // working hours.
    CKJAssignment* SixteenHours(CKJResource* pWorker, double dUse)
    {
        // The start date is set before the assignment is made and the amount last, so that the
        // final plan starts on Monday 08:00 and holds 16 hours instead of the share of the task's
        // duration a new worker starts from.
        CKJTask* pTask = m_kernel.NewTask();
        pTask->SetBaseStartDate(kMonday + H(8));
        CKJAssignment* pAssignment = Manager()->NewAssignment(pWorker, pTask, dUse);
        pAssignment->SetManHour(16.0, eVJStdTimeHour);
        return pAssignment;
    }

    static void ExpectPeriods(CKJAssignment* pAssignment, std::vector<Expected> const& expected)
    {
        // The map is walked in order of start, so the expected list has to be ascending too. The
        // size check comes first because it leaves the helper on a mismatch, before the iterator
        // could run past the end of a shorter map; the calling test still goes on.
        KJManHourPeriodMap const& map = pAssignment->GetManHourPeriods();
        ASSERT_EQ(map.size(), expected.size());
        auto it = map.begin();
        for (Expected const& e : expected) {
            EXPECT_NEAR(it->first, e.start, 1e-9);
            EXPECT_NEAR(it->second.m_dEnd, e.end, 1e-9);
            EXPECT_NEAR(it->second.m_dManHour, e.amount, 1e-9);
            ++it;
        }
    }

    static std::vector<Expected> WorkDays(double dFirstDay, int nDays, double dAmount)
    {
        // Days are counted on without regard to weekends, so a caller has to keep the range inside
        // Monday to Friday. WorkDays(kMonday + 2, 2, 1.0 / 6) gives four periods, two on Wednesday
        // and two on Thursday.
        std::vector<Expected> periods;
        for (int n = 0; n < nDays; ++n) {
            double const d = dFirstDay + n;
            periods.push_back({d + H(8), d + H(12), dAmount});
            periods.push_back({d + H(13), d + H(17), dAmount});
        }
        return periods;
    }
};

TEST_F(AssignmentRecalc, AWorkerSpreadsItsHoursOverTheWorkPeriodsAtItsUse)
{
    CKJAssignment* pAssignment = SixteenHours(m_kernel.NewWorker(), 100.0);
    // Full use puts 4 hours into each 4-hour period, 4/24 = 1/6, so 16 hours fill the four periods
    // of Monday and Tuesday.
    ExpectPeriods(pAssignment, WorkDays(kMonday, 2, 1.0 / 6));
    EXPECT_NEAR(pAssignment->GetManHour(eVJStdTimeHour), 16.0, 1e-9);
    double dFinish = 0.0;
    ASSERT_TRUE(pAssignment->GetFinishDate(dFinish));
    EXPECT_NEAR(dFinish, kMonday + 1 + H(17), 1e-9);

    // Half time takes twice as long for the same work.
    pAssignment->SetUse(50.0);
    ExpectPeriods(pAssignment, WorkDays(kMonday, 4, 1.0 / 12));
    EXPECT_NEAR(pAssignment->GetAmount(), 2.0 / 3, 1e-9);
}

TEST_F(AssignmentRecalc, ALinkBoundMovesTheWindowAndKeepsTheWork)
{
    CKJAssignment* pAssignment = SixteenHours(m_kernel.NewWorker(), 100.0);
    EXPECT_TRUE(Manager()->RecalcWorkers(pAssignment, false, kMonday + 2 + H(8), true, 0.0, false));
    ExpectPeriods(pAssignment, WorkDays(kMonday + 2, 2, 1.0 / 6));
    EXPECT_NEAR(pAssignment->GetAmount(), 2.0 / 3, 1e-9);

    // A bound before the window does not pull it earlier.
    EXPECT_TRUE(Manager()->RecalcWorkers(pAssignment, false, kMonday, true, kMonday, true));
    // The plan returns from Wednesday to Monday, so the placement left by the previous call is no
    // floor for the next one. It begins at 08:00 although the bound is Monday 00:00, because
    // periods take working time only.
    ExpectPeriods(pAssignment, WorkDays(kMonday, 2, 1.0 / 6));
}

TEST_F(AssignmentRecalc, ALinkFromAnEarlierTaskPushesTheWorkerAfterIt)
{
    CKJTask* pBefore = m_kernel.NewTask();
    pBefore->SetBaseStartDate(kMonday + H(8));
    pBefore->SetBaseDuration(2.0 / 3, eVJStdTimeDay);
    // Checked first because the expected shift rests on it: the 2/3 is working time, 16 hours, so
    // the earlier task ends on Tuesday 17:00 and the next working moment after it is Wednesday
    // 08:00.
    ASSERT_NEAR(pBefore->GetFinishDate(), kMonday + 1 + H(17), 1e-9);
    CKJAssignment* pAssignment = SixteenHours(m_kernel.NewWorker(), 100.0);
    m_kernel.Objects()->GetManager<CKJLinkManager>()->NewLink(pBefore, pAssignment->GetTaskIn(),
                                                               eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
    Manager()->RecalcAssignment(pAssignment, true, true);
    ExpectPeriods(pAssignment, WorkDays(kMonday + 2, 2, 1.0 / 6));
}

TEST_F(AssignmentRecalc, BothDatesGivenMakeTheAmountTheWorkThatFits)
{
    CKJAssignment* pAssignment = SixteenHours(m_kernel.NewWorker(), 100.0);
    m_kernel.Events().Clear();
    // Monday 08:00 to Wednesday 17:00 holds three days of 8 hours at full use, 24 hours or 1.0, so
    // the amount grows from the 2/3 it had instead of being kept.
    m_kernel.Edit([&] { Manager()->RecalcBySet_SFD(pAssignment, true, kMonday + H(8), true, kMonday + 2 + H(17)); });
    EXPECT_NEAR(pAssignment->GetAmount(), 1.0, 1e-9);
    ExpectPeriods(pAssignment, WorkDays(kMonday, 3, 1.0 / 6));
    std::vector<QKLong> const codes = m_kernel.Events().Codes();
    // The six new periods are announced by one event and the new amount by another, so a listener
    // hears of the plan as a whole and not period by period.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kAssignManHour), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kAssignPeriods), 1);

    // Laying the same work again changes nothing and says nothing.
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { Manager()->RecalcBySet_SFD(pAssignment, true, kMonday + H(8), true, kMonday + 2 + H(17)); });
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
}

// Dates from a file, a paste or a caller may lie anywhere: the work is laid
// over the calendar's days only, and the walk ends.
TEST_F(AssignmentRecalc, DatesOutsideTheCalendarsRangeAreBoundedToIt)
{
    double const dFirst = CKJCalendarMSAlg::kMinDay;
    double const dEnd = CKJCalendarMSAlg::kMaxDay + 1.0;
    double const dInfinity = std::numeric_limits<double>::infinity();
    // In each case one date lies 14 days inside the calendar and the other outside it, so there is
    // some working time left to fill. At 1e300 or infinity, adding one day leaves a double
    // unchanged, so a walk by days has to be limited by the calendar's range and cannot count on
    // reaching the given date.
    struct {
        char const* what;
        double start;
        double finish;
    } const cases[] = {
        {"past the last day", dEnd - 14.0, dEnd + 1000.0},
        {"before the first day", dFirst - 1000.0, dFirst + 14.0},
        {"to infinity", dEnd - 14.0, dInfinity},
        {"from minus infinity", -dInfinity, dFirst + 14.0},
        {"far beyond", dEnd - 14.0, 1e300},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        CKJAssignment* pAssignment = SixteenHours(m_kernel.NewWorker(), 100.0);
        m_kernel.Edit([&] { Manager()->RecalcBySet_SFD(pAssignment, true, c.start, true, c.finish); });
        KJManHourPeriodMap const& periods = pAssignment->GetManHourPeriods();
        ASSERT_FALSE(periods.empty());
        EXPECT_GE(periods.begin()->first, dFirst);
        EXPECT_LE(periods.rbegin()->second.m_dEnd, dEnd);
        // A span of 14 days touches at most 15 day numbers, hence the limit of 30 periods. The
        // size has to follow the span cut to the calendar, not the 1000 days or more that were
        // asked for.
        EXPECT_LE(periods.size(), 2u * 15u) << "two periods a working day of the fortnight at most";
    }
}

TEST_F(AssignmentRecalc, AMaterialQuantitySpreadsEvenlyOverTheTasksWorkingTime)
{
    CKJTask* pTask = m_kernel.NewTask();
    pTask->SetBaseStartDate(kMonday + H(8));
    // 5/3 is 40 working hours, five days of 8, which gives ten periods. The 10 units are split
    // evenly, one to a period, and the amount stays in units instead of being turned into working
    // time.
    pTask->SetBaseDuration(5.0 / 3, eVJStdTimeDay);
    auto* pSteel = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJAssignment* pAssignment = Manager()->NewAssignment(pSteel, pTask, 10.0);
    ExpectPeriods(pAssignment, WorkDays(kMonday, 5, 1.0));
    EXPECT_NEAR(pAssignment->GetAmount(), 10.0, 1e-9);
}

TEST_F(AssignmentRecalc, PhasesAndMilestonesTakeNoPeriodsAndKeepTheAmount)
{
    CKJResource* pWorker = m_kernel.NewWorker();
    auto* pSteel = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJTask* pPhase = m_kernel.NewTask(true);
    CKJTask* pMilestone = m_kernel.NewTask();
    pMilestone->SetMilestone(true);
    for (CKJTask* pTask : {pPhase, pMilestone})
        for (CKJResource* pRes : {pWorker, pSteel}) {
            // The assignment starts with one period worth 0.5, so the empty map below is the work
            // of the recalculation, which removes the period but leaves the amount.
            CKJAssignment* pAssignment = m_kernel.Assign(pRes, 100.0, {{kMonday, kMonday + 1, 0.5}}, pTask);
            Manager()->RecalcAssignment(pAssignment, true, true);
            EXPECT_TRUE(pAssignment->GetManHourPeriods().empty());
            EXPECT_NEAR(pAssignment->GetAmount(), 0.5, 1e-12);
        }
}

TEST_F(AssignmentRecalc, StrategiesFollowTheResourceTypeAndTheTaskKind)
{
    CKJResource* pWorker = m_kernel.NewWorker();
    auto* pSteel = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJTask* pMilestone = m_kernel.NewTask();
    pMilestone->SetMilestone(true);
    // The table pairs both resource types with a plain task, a phase and a milestone. In the
    // expected values the first letter after Recalc follows the resource and the second the task,
    // so MM is a material on a milestone.
    struct Case {
        CKJResource* pRes;
        CKJTask* pTask;
        EKJAssignRecalcStrategy eType;
    } const cases[] = {
        {pWorker, m_kernel.NewTask(), eKJAssignRecalcWT}, {pWorker, m_kernel.NewTask(true), eKJAssignRecalcWP},
        {pWorker, pMilestone, eKJAssignRecalcWM},          {pSteel, m_kernel.NewTask(), eKJAssignRecalcMT},
        {pSteel, m_kernel.NewTask(true), eKJAssignRecalcMP}, {pSteel, pMilestone, eKJAssignRecalcMM},
    };
    for (Case const& c : cases)
        EXPECT_EQ(GetAssignmentType(Manager()->NewAssignment(c.pRes, c.pTask, 1.0)), c.eType);
}

TEST_F(AssignmentRecalc, AssignmentsOfATaskFollowItsEnteredDates)
{
    CKJAssignment* pAssignment = SixteenHours(m_kernel.NewWorker(), 100.0);
    CKJTask* pTask = pAssignment->GetTaskIn();
    pTask->SetBaseStartDate(kMonday + 7 + H(8));
    ExpectPeriods(pAssignment, WorkDays(kMonday + 7, 2, 1.0 / 6));
    EXPECT_NEAR(pTask->GetStartDate(), kMonday + 7 + H(8), 1e-9);
    EXPECT_NEAR(pTask->GetFinishDate(), kMonday + 8 + H(17), 1e-9);

    // Moving the task moves its worker with it.
    pTask->OffsetTask(1.0);
    ExpectPeriods(pAssignment, WorkDays(kMonday + 8, 2, 1.0 / 6));
    EXPECT_NEAR(pTask->GetStartDate(), kMonday + 8 + H(8), 1e-9);

    // Start and duration: the worker ends where the duration ends.
    pTask->SetBaseStartDuration(kMonday + H(8), H(24), eVJStdTimeDay);
    EXPECT_NEAR(pAssignment->GetAmount(), 1.0, 1e-9);
    ExpectPeriods(pAssignment, WorkDays(kMonday, 3, 1.0 / 6));
}

TEST_F(AssignmentRecalc, TheTaskStrategyPlansWorkersAndThenMaterials)
{
    CKJTask* pTask = m_kernel.NewTask();
    pTask->SetBaseStartDate(kMonday + H(8));
    CKJAssignment* pWorker = Manager()->NewAssignment(m_kernel.NewWorker(), pTask, 100.0);
    auto* pSteel = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJAssignment* pMaterial = Manager()->NewAssignment(pSteel, pTask, 4.0);
    // Writing the field directly bypasses SetManHour and the re-planning it does, so the new
    // amount takes effect only through CalculateTask.
    pWorker->Data()->m_dManHour = 2.0 / 3;
    // The order matters: the worker's 16 hours set the task's finish to Tuesday 17:00, and the 4
    // units are then spread up to it. A material planned first would be laid over the old dates.
    Tasks()->CalculateTask(pTask, false);
    ExpectPeriods(pWorker, WorkDays(kMonday, 2, 1.0 / 6));
    EXPECT_NEAR(pTask->GetFinishDate(), kMonday + 1 + H(17), 1e-9);
    EXPECT_NEAR(pTask->GetDuration(), 2.0 / 3, 1e-9);
    // The material follows the task's new dates: four periods of one unit.
    ExpectPeriods(pMaterial, WorkDays(kMonday, 2, 1.0));
}

// A worker without a calendar is given one before it is planned.
TEST_F(AssignmentRecalc, AWorkerWithoutCalendarGetsOneBeforeItIsPlanned)
{
    CKJAssignment* pAssignment = SixteenHours(m_kernel.NewWorker(true), 100.0);
    CKJResource* pBare = m_kernel.NewWorker(false);
    ASSERT_EQ(pBare->GetCalendarIn(), nullptr);
    pAssignment->SetResource(static_cast<IKJResource*>(pBare));
    ASSERT_NE(pBare->GetCalendarIn(), nullptr);
    EXPECT_EQ(pBare->GetCalendarIn()->GetBaseCalendarIn(), m_kernel.Workspace());
    ExpectPeriods(pAssignment, WorkDays(kMonday, 2, 1.0 / 6));

    // A material that becomes a worker: use 100, the task's duration as
    // its work, a calendar, and periods after the batch.
    auto* pRes = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJTask* pTask = pAssignment->GetTaskIn();
    CKJAssignment* pTyped = Manager()->NewAssignment(pRes, pTask, 3.0);
    pRes->SetType(eVJResTypeWorker);
    ASSERT_NE(pRes->GetCalendarIn(), nullptr);
    // The quantity of 3 would read as 3 percent for a worker, so the use is set to 100 instead of
    // being carried over. At that use the work equals the task's duration.
    EXPECT_EQ(pTyped->GetUse(), 100.0);
    EXPECT_NEAR(pTyped->GetAmount(), pTask->GetDuration(), 1e-9);
    EXPECT_FALSE(pTyped->GetManHourPeriods().empty());

    // And back: one unit spread over the task.
    pRes->SetType(eVJResTypeMaterial);
    EXPECT_EQ(pTyped->GetUse(), 1.0);
    EXPECT_NEAR(pTyped->GetAmount(), 1.0, 1e-9);
    double dSum = 0.0;
    for (auto const& [dStart, item] : pTyped->GetManHourPeriods())
        dSum += item.m_dManHour;
    EXPECT_NEAR(dSum, 1.0, 1e-9);
}

TEST_F(AssignmentRecalc, ACalendarChangeReplansTheWorkersThatRunByIt)
{
    CKJResource* pOwn = m_kernel.NewWorker(true);  // based on the workspace calendar
    CKJResource* pOther = m_kernel.NewWorker(true);
    CKJCalendarMS* pUnrelated = m_kernel.Calendars()->NewCalendarIn();
    CKJCalendarMS* pChild = m_kernel.Calendars()->NewCalendarIn();
    // The chain runs from the child to the worker's first calendar and on to the workspace, so
    // this worker is one level further from the workspace than the other.
    pChild->SetBaseCalendar(pOther->GetCalendarIn());
    pOther->SetCalendar(pChild);
    CKJAssignment* pDirect = SixteenHours(pOwn, 100.0);
    CKJAssignment* pIndirect = SixteenHours(pOther, 100.0);

    // Monday becomes a day off in the workspace calendar: only the worker
    // whose calendar is based directly on it moves.
    m_kernel.Workspace()->SetExceptedDay(kMonday, true);
    m_kernel.Workspace()->SetExceptedDayWorking(kMonday, false);
    ExpectPeriods(pDirect, WorkDays(kMonday + 1, 2, 1.0 / 6));
    ExpectPeriods(pIndirect, WorkDays(kMonday, 2, 1.0 / 6));

    // A change of a calendar nobody uses re-plans nothing; one of the
    // worker's own calendar re-plans its work.
    pUnrelated->SetWeekDayWorking(1, false);
    ExpectPeriods(pIndirect, WorkDays(kMonday, 2, 1.0 / 6));
    pChild->SetWeekDayIsNull(1, false);
    // Weekday 1 is Monday, so the same 16 hours move to Tuesday and Wednesday.
    pChild->SetWeekDayWorking(1, false);
    ExpectPeriods(pIndirect, WorkDays(kMonday + 1, 2, 1.0 / 6));
}

TEST_F(AssignmentRecalc, TheTaskStartAndDurationEndAllWorkersAtTheEarliestFinish)
{
    CKJTask* pTask = m_kernel.NewTask();
    pTask->SetBaseStartDate(kMonday + H(8));
    CKJResource* pFast = m_kernel.NewWorker(true);
    CKJResource* pSlow = m_kernel.NewWorker(true);
    // The slow worker takes Tuesday off.
    pSlow->GetCalendarIn()->SetExceptedDay(kMonday + 1, true);
    pSlow->GetCalendarIn()->SetExceptedDayWorking(kMonday + 1, false);
    CKJAssignment* pA = Manager()->NewAssignment(pFast, pTask, 100.0);
    CKJAssignment* pB = Manager()->NewAssignment(pSlow, pTask, 100.0);
    // On its own, the fast worker would finish 16 hours on Tuesday 17:00 and the slow one on
    // Wednesday 17:00. The earlier of the two ends the plan for both, which leaves the slow worker
    // 8 hours, 1/3 instead of 2/3.
    Manager()->SetTask_BaseStartDuration(pTask, kMonday + H(8), 2.0 / 3);
    // Both work Monday 08:00 to Tuesday 17:00, the earlier finish: the slow
    // one, off on Tuesday, does only the work that fits.
    ExpectPeriods(pA, WorkDays(kMonday, 2, 1.0 / 6));
    ExpectPeriods(pB, WorkDays(kMonday, 1, 1.0 / 6));
    EXPECT_NEAR(pB->GetAmount(), 1.0 / 3, 1e-9);

    // Without workers nothing is re-planned.
    CKJTask* pEmpty = m_kernel.NewTask();
    EXPECT_FALSE(Manager()->SetTask_BaseStartDate(pEmpty, kMonday));
}

}  // namespace
