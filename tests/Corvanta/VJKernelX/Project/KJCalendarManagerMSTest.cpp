/*
 * Tests the calendar manager and its calendars inside a whole kernel, together with the event log
 * and undo. Each test starts from a new kernel that holds just the workspace calendar, the root
 * from which new calendars inherit. Edits go through the calendar methods, which post an event
 * when something changes and can be undone step by step. The tests check both sides: the state an
 * edit leaves, and the refusals that must leave state and log alone. The arithmetic tables are run
 * again here on real kernel calendars.
 */
#include "CalendarArithmeticCases.h"
#include "KernelFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kernel_test;
using calendar_cases::H;
using calendar_cases::M;

namespace {

constexpr QKLong kAdd = 0x10501, kDel = 0x10502, kUpdate = 0x10503;

class CalendarManager : public ::testing::Test {
protected:
    ProjectKernel m_kernel;
    CKJCalendarManagerMS* Manager() { return m_kernel.Calendars(); }
    CKJCalendarMS* Workspace() { return m_kernel.Workspace(); }
    // Collects what the public iterator yields, in its order. Deleted calendars are left out, so
    // the tests use the size of this list to follow deletion and undo.
    std::vector<IKJCalendarMS*> List()
    {
        std::vector<IKJCalendarMS*> calendars;
        for (auto it = Manager()->CreateIterator(); !it.IsEnd(); ++it)
            calendars.push_back(*it);
        return calendars;
    }
};

TEST_F(CalendarManager, NewKernelHoldsTheWorkspaceCalendarWithTheStandardWeek)
{
    ASSERT_NE(Workspace(), nullptr);
    EXPECT_EQ(Workspace()->GetClassID(), KJClassID::WPCalendarMS);
    EXPECT_TRUE(Workspace()->IsKindOf(KJClassID::CalendarMS));
    EXPECT_EQ(Manager()->GetWorkspaceCalendar(), Workspace());
    EXPECT_EQ(List(), std::vector<IKJCalendarMS*>{Workspace()});
    // The workspace calendar ends the base chain, so it has nothing to inherit from.
    EXPECT_EQ(Workspace()->GetBaseCalendar(), nullptr);
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(Workspace()->GetWeekDayWorking(n), n >= 1 && n <= 5) << n;
        // The weekend days hold the same two periods as the others and are just not marked as
        // working. Period counts alone therefore do not tell whether a day gives time.
        ASSERT_EQ(Workspace()->GetWeekDayWorkTimesCount(n), 2);
        EXPECT_EQ(Workspace()->GetWeekDayWorkTime(n, 1), (CKJCalendarMSTimePeriod{13.0 / 24, 17.0 / 24}));
    }
    // Saturday holds periods but gives no time.
    EXPECT_EQ(Workspace()->GetDayWorkTimePeriodCount(M - 2), 0);
    EXPECT_EQ(Workspace()->GetDayWorkTimePeriod(M - 2, 0), CKJCalendarMSTimePeriod{});
    // A second workspace calendar cannot be made.
    EXPECT_EQ(m_kernel.Objects()->CreateObjectByClassID(KJClassID::WPCalendarMS), Workspace());
}

TEST_F(CalendarManager, NewCalendarDerivesFromTheWorkspaceAndDeleteUndoes)
{
    CKJCalendarMS* pCalendar = Manager()->NewCalendarIn();
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ(pCalendar->GetBaseCalendar(), Workspace());
    // The order counts: the log shows an update before the add, and a listener would meet them in
    // that order.
    EXPECT_EQ(m_kernel.Events().Codes(), (std::vector<QKLong>{kUpdate, kAdd}));
    EXPECT_TRUE(pCalendar->GetWeekDayIsNull(1));
    EXPECT_TRUE(pCalendar->IsDayWorking(M));
    EXPECT_EQ(List().size(), 2u);

    m_kernel.Events().Clear();
    // Deleting the workspace calendar or null is ignored without an event.
    Manager()->DeleteCalendar(Workspace());
    Manager()->DeleteCalendar(nullptr);
    EXPECT_TRUE(m_kernel.Events().Entries().empty());
    Manager()->DeleteCalendar(pCalendar);
    EXPECT_EQ(m_kernel.Events().Codes(), std::vector<QKLong>{kDel});
    // Deletion only marks the object, so the pointer stays usable and undo can bring back the very
    // same calendar.
    EXPECT_TRUE(pCalendar->IsDelete());
    EXPECT_EQ(List().size(), 1u);

    // The first undo takes back the deletion and returns the calendar to its old place. The second
    // takes back its creation, so the two are separate steps.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_FALSE(pCalendar->IsDelete());
    EXPECT_EQ(List(), (std::vector<IKJCalendarMS*>{Workspace(), pCalendar}));
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(List().size(), 1u);
}

TEST_F(CalendarManager, EditsPostTheirEventOnlyWhenTheyChangeSomething)
{
    CKJCalendarMS* pCalendar = Manager()->NewCalendarIn();
    // The steps run in this order on one calendar and build on each other: the period on the
    // excepted day, for example, needs the day to be excepted and comes before the one that
    // touches it. Dates are cut to whole days, so 14:30 and 23:59 name the same excepted day.
    struct Step {
        char const* name;
        std::function<void()> edit;
        std::size_t events;
    } const steps[] = {
        {"same name", [&] { pCalendar->SetName(L""); }, 0},
        {"new name", [&] { pCalendar->SetName(L"Night shift"); }, 1},
        {"own Monday flag already false", [&] { pCalendar->SetWeekDayWorking(1, false); }, 0},
        {"own Monday working", [&] { pCalendar->SetWeekDayWorking(1, true); }, 1},
        {"same base", [&] { pCalendar->SetBaseCalendar(Workspace()); }, 0},
        {"excepted day", [&] { pCalendar->SetExceptedDay(M + 2 + H(14.5), true); }, 1},
        {"same excepted day again", [&] { pCalendar->SetExceptedDay(M + 2 + H(23.99), true); }, 0},
        {"empty periods cleared", [&] { pCalendar->ClearExceptedDayWorkTimes(M + 2); }, 0},
        {"excepted day working", [&] { pCalendar->SetExceptedDayWorking(M + 2, true); }, 1},
        {"period on an excepted day", [&] { pCalendar->AddExceptedDayWorkTime(M + 2, H(10), H(12)); }, 1},
        {"midnight finish refused on an excepted day", [&] { pCalendar->AddExceptedDayWorkTime(M + 2, 0.75, 0.0); }, 0},
        {"touching period refused", [&] { pCalendar->AddExceptedDayWorkTime(M + 2, H(12), H(13)); }, 0},
        {"week day out of range", [&] { pCalendar->AddWeekDayWorkTime(7, H(1), H(2)); }, 0},
    };
    for (Step const& step : steps) {
        // Clearing before each step makes the count below belong to that step alone.
        m_kernel.Events().Clear();
        step.edit();
        EXPECT_EQ(m_kernel.Events().Entries().size(), step.events) << step.name;
        for (auto const& entry : m_kernel.Events().Entries())
            EXPECT_EQ(entry.calendar, pCalendar) << step.name;
    }
    EXPECT_EQ(pCalendar->GetName(), L"Night shift");
    // The calendar's own Monday flag was false even though the inherited Monday worked. Setting it
    // to true makes the day its own, and it then starts without periods instead of copying the
    // base's.
    EXPECT_FALSE(pCalendar->GetWeekDayIsNull(1));
    EXPECT_TRUE(pCalendar->GetWeekDayWorking(1));
    EXPECT_EQ(pCalendar->GetWeekDayWorkTimesCount(1), 0);
    EXPECT_TRUE(pCalendar->IsDayWorking(M));  // working, but without periods: no time
    EXPECT_EQ(pCalendar->GetDayWorkTimePeriodCount(M), 0);
    EXPECT_TRUE(pCalendar->IsExceptedDay(M + 2 + H(9)));
    // Of the three periods tried on this day, just 10:00 to 12:00 was kept. The midnight finish
    // and the touching period were refused.
    EXPECT_EQ(pCalendar->GetExceptedDayWorkTimeCount(M + 2), 1);
}

TEST_F(CalendarManager, AddingPeriodsKeepsTheDaySortedWithGaps)
{
    CKJCalendarMS* pWorkspace = Workspace();
    // Periods must not even touch. Noon to 13:00 would close the gap between the standard periods,
    // and 7:00 to 7:30 is refused only because 6:00 to 7:00 was added just before. On a week day a
    // finish of 0.0 means midnight at the end of the day, so 20:00 to 0.0 is accepted, while 3:00
    // to 2:00 is not.
    struct {
        double start, finish;
        bool added;
    } const cases[] = {{0.5, 13.0 / 24, false}, {H(18), H(19), true}, {H(6), H(7), true},
                       {H(7), H(7.5), false},   {H(20), 0.0, true},   {H(3), H(2), false}};
    for (auto const& c : cases)
        EXPECT_EQ(pWorkspace->AddWeekDayWorkTime(1, c.start, c.finish), c.added) << c.start;
    std::vector<CKJCalendarMSTimePeriod> expected = {
        {H(6), H(7)}, {H(8), H(12)}, {H(13), H(17)}, {H(18), H(19)}, {H(20), 1.0}};
    ASSERT_EQ(pWorkspace->GetWeekDayWorkTimesCount(1), 5);
    // The new periods were added out of order, so comparing the starts by index shows that each
    // was inserted in its sorted place.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(pWorkspace->GetWeekDayWorkTime(1, i).m_dStart, expected[i].m_dStart, 1e-12);
}

TEST_F(CalendarManager, ExceptedDayOfTheWorkspaceStopsEveryDerivedCalendar)
{
    CKJCalendarMS* pDerived = Manager()->NewCalendarIn();
    pDerived->SetWeekDayWorking(1, true);
    pDerived->AddWeekDayWorkTime(1, H(9), H(17));
    // The derived calendar has its own Monday hours and works before the change, so what follows
    // is due to the workspace's excepted day alone.
    EXPECT_TRUE(pDerived->IsDayWorking(M));
    Workspace()->SetExceptedDay(M, true);
    EXPECT_FALSE(pDerived->IsDayWorking(M));
    // This query also looks at the base calendars, unlike the iterator checked below.
    EXPECT_TRUE(pDerived->IsExceptedDay(M));
    // The derived calendar's own iterator does not yield its base's days.
    EXPECT_TRUE(pDerived->CreateIterator().IsEnd());
    Workspace()->SetExceptedDay(M + 9, true);
    std::vector<double> days;
    for (auto it = Workspace()->CreateIterator(); !it.IsEnd(); ++it)
        days.push_back(*it);
    EXPECT_EQ(days, (std::vector<double>{M, M + 9}));
}

TEST_F(CalendarManager, UndoSeesAnExceptedDayMovedToAnotherDate)
{
    Workspace()->SetExceptedDay(M, true);
    // Both changes form one undo step. One excepted day exists before and after, so a comparison
    // of counts would miss the edit; the dates themselves have to be compared.
    m_kernel.Edit([&] {
        Workspace()->SetExceptedDay(M, false);
        Workspace()->SetExceptedDay(M + 1, true);
    });
    EXPECT_FALSE(Workspace()->IsExceptedDay(M));
    EXPECT_TRUE(Workspace()->IsExceptedDay(M + 1));
    // One undo must restore the old date and remove the new one together.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_TRUE(Workspace()->IsExceptedDay(M));
    EXPECT_FALSE(Workspace()->IsExceptedDay(M + 1));
    ASSERT_TRUE(m_kernel.Undo().OnRedo());
    EXPECT_TRUE(Workspace()->IsExceptedDay(M + 1));
}

TEST_F(CalendarManager, BaseThatWouldCloseALoopIsRefused)
{
    CKJCalendarMS* pA = Manager()->NewCalendarIn();
    CKJCalendarMS* pB = Manager()->NewCalendarIn();
    pB->SetBaseCalendar(pA);
    ASSERT_EQ(pB->GetBaseCalendar(), pA);
    m_kernel.Events().Clear();
    // Three ways to close a loop: through another calendar, directly on itself, and from the
    // workspace, which pB already reaches through pA. Each is refused silently, keeping the old
    // base and posting no event.
    pA->SetBaseCalendar(pB);
    pA->SetBaseCalendar(pA);
    Workspace()->SetBaseCalendar(pB);
    EXPECT_TRUE(m_kernel.Events().Entries().empty());
    EXPECT_EQ(pA->GetBaseCalendar(), Workspace());
    EXPECT_EQ(Workspace()->GetBaseCalendar(), nullptr);
}

TEST_F(CalendarManager, CalendarsOfADeletedBaseDeriveFromTheWorkspace)
{
    CKJCalendarMS* pA = Manager()->NewCalendarIn();
    CKJCalendarMS* pB = Manager()->NewCalendarIn();
    pB->SetBaseCalendar(pA);
    // Calendars based on the deleted one are moved to the workspace in the same undo step, so the
    // single undo below also gives pB its old base back.
    Manager()->DeleteCalendar(pA);
    EXPECT_EQ(pB->GetBaseCalendar(), Workspace());
    EXPECT_TRUE(pB->IsDayWorking(M));
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(pB->GetBaseCalendar(), pA);
}

TEST_F(CalendarManager, UnitConversionsFollowTheKernelProperties)
{
    // Amounts are in days of 24 hours, shown values in the given unit. With 8 hours a day, 40 a
    // week and 20 days a month, 24 hours show as 0.6 weeks and 8 hours as 0.05 months. A unit
    // outside the known ones leaves the value unchanged.
    struct {
        double amount;
        EVJStdTime unit;
        double shown;
    } const cases[] = {
        {1.0 / 3, eVJStdTimeDay, 1.0},     {1.0, eVJStdTimeWeek, 0.6},  {1.0 / 3, eVJStdTimeMonth, 0.05},
        {0.0625, eVJStdTimeMinute, 90.0},  {0.5, eVJStdTimeHour, 12.0}, {0.7, static_cast<EVJStdTime>(7), 0.7},
    };
    for (auto const& c : cases) {
        EXPECT_NEAR(Manager()->TimePeriod2TimePeriodByMod(c.amount, c.unit), c.shown, 1e-12) << c.unit;
        EXPECT_NEAR(Manager()->TimePeriodByMod2TimePeriod(c.shown, c.unit), c.amount, 1e-12) << c.unit;
    }
    // A 7.5-hour day stays 7.5 hours.
    m_kernel.Store()->SetPropertyValue(258, 7.5);
    EXPECT_NEAR(Manager()->TimePeriodByMod2TimePeriod(1.0, eVJStdTimeDay), 7.5 / 24, 1e-12);
    EXPECT_NEAR(Manager()->TimePeriod2TimePeriodByMod(7.5 / 24, eVJStdTimeDay), 1.0, 1e-12);
    EXPECT_NEAR(Manager()->TimePeriodByMod2TimePeriod(1.0, eVJStdTimeMonth), 20 * 7.5 / 24, 1e-12);
}

TEST_F(CalendarManager, ArithmeticTablesOnKernelCalendars)
{
    // This must run before the workspace gets its excepted days, because the table expects the
    // plain standard week.
    calendar_cases::RunCases(Workspace(), calendar_cases::kStandardWeek);

    CKJCalendarMS* pDerived = Manager()->NewCalendarIn();
    Workspace()->SetExceptedDay(M, true);
    Workspace()->SetExceptedDay(M + 2, true);
    // An excepted day starts as a day off, so it has to be marked as working as well as given a
    // period.
    Workspace()->SetExceptedDayWorking(M + 2, true);
    ASSERT_TRUE(Workspace()->AddExceptedDayWorkTime(M + 2, H(10), H(11)));
    calendar_cases::RunCases(pDerived, calendar_cases::kDerivedFromExceptedBase);

    // The slots of the calendar forward to the same arithmetic.
    double dFinish = 0.0;
    EXPECT_TRUE(pDerived->GetFinish(M + H(8), 1.0 / 3, dFinish, nullptr));
    EXPECT_NEAR(dFinish, M + 1 + H(17), 1e-9);
    double dDuration = 1.0;
    // A finish before the start fails and sets the duration to zero, replacing the initial 1.0.
    EXPECT_FALSE(pDerived->GetDuration(M + 1, M, dDuration, nullptr));
    EXPECT_EQ(dDuration, 0.0);
    EXPECT_NEAR(pDerived->GetDayStartTime(M + 1), 1.0 / 3, 1e-12);
}

}  // namespace
