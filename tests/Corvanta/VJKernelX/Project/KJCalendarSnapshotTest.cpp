/*
 * Checks that CKJCalendarSnapshot, a copy of a calendar made for repeated queries, answers like
 * the calendar it was taken from. The same queries go to the snapshot and to CKJCalendarMSAlg, and
 * both the return values and the results are compared. A snapshot is built after its calendar is
 * set up, since it works on the copy. The inputs are the shared tables, random dates and a list of
 * edge cases.
 */
#include "CalendarArithmeticCases.h"
#include "KJCalendarMSAlg.h"
#include "KJCalendarSnapshot.h"
#include "PlainCalendar.h"

#include <gtest/gtest.h>

#include <random>

using namespace calendar_cases;

namespace {

// The standard week with off days in its base and short working days,
// Saturday mornings and a day both calendars except (the derived one's wins).
class CalendarSnapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> dayOffset(-40, 900);
        for (int i = 0; i < 60; ++i)
            m_base.SetOffDay(M + dayOffset(random));
        m_derived.m_pBase = &m_base;
        m_derived.m_aWeekDays[6] = CKJCalendarDayData{false, true, {{H(9), H(12)}}};
        for (int i = 0; i < 25; ++i)
            m_derived.SetWorkDay(M + dayOffset(random), H(7), H(9.5));
        // Set after the random draws, so that this day is excepted in both calendars whatever the
        // draws gave.
        m_base.SetOffDay(M + 3);
        m_derived.SetWorkDay(M + 3, H(14), H(15));
    }

    PlainCalendar m_base = PlainCalendar::StandardWeek();
    PlainCalendar m_derived;
};

TEST_F(CalendarSnapshot, AnswersTheArithmeticTablesLikeTheCalendar)
{
    PlainCalendar plain = PlainCalendar::StandardWeek();
    CKJCalendarSnapshot plainSnapshot(&plain);
    RunCases(&plainSnapshot, kStandardWeek);

    PlainCalendar base = PlainCalendar::StandardWeek();
    base.SetOffDay(M);
    base.SetWorkDay(M + 2, H(10), H(11));
    PlainCalendar derived;
    derived.m_pBase = &base;
    CKJCalendarSnapshot derivedSnapshot(&derived);
    RunCases(&derivedSnapshot, kDerivedFromExceptedBase);
    // The derived calendar has no excepted days of its own, so both counted here come from its
    // base.
    EXPECT_EQ(derivedSnapshot.GetExceptedDayCount(), 2u);
}

// Dates to dates run the calendar's own walk over the copy: equal to the
// last bit. Working time comes from running totals: equal to rounding.
TEST_F(CalendarSnapshot, AgreesWithTheCalendarOnRandomDates)
{
    CKJCalendarSnapshot snapshot(&m_derived);
    std::mt19937 random(5);
    // The range reaches past the excepted days, which lie between -40 and 900, on both sides.
    std::uniform_real_distribution<double> date(M - 60, M + 950);
    std::uniform_real_distribution<double> amount(0.0, 120.0);
    std::uniform_int_distribution<int> hour(0, 24);
    for (int i = 0; i < 400; ++i) {
        double dFrom = date(random);
        // Every third span is cut to a hundredth, at most 1.2 days, so that spans within a single
        // day or period are covered too.
        double dTo = dFrom + amount(random) * (i % 3 == 0 ? 0.01 : 1.0);
        // Hour 24 lands on the next midnight. Rounding can also put dTo before dFrom, so the
        // return value is compared with the walk's instead of being expected true.
        if (i % 5 == 0)  // whole hours, midnight included
            dFrom = std::trunc(dFrom) + H(hour(random)), dTo = std::trunc(dTo) + H(hour(random));
        SCOPED_TRACE(testing::Message() << "from " << dFrom << " to " << dTo);
        // The two start values differ, so a call that leaves its result unwritten cannot pass as
        // equal.
        double dWalk = -1.0, dFast = -2.0;
        bool const bWalk = CKJCalendarMSAlg::GetDuration(&m_derived, dFrom, dTo, dWalk, nullptr);
        EXPECT_EQ(snapshot.GetDuration(dFrom, dTo, dFast), bWalk);
        EXPECT_NEAR(dFast, dWalk, 1e-9);

        double const dAmount = amount(random) / 3;
        ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&m_derived, dFrom, dAmount, dWalk, nullptr));
        ASSERT_TRUE(snapshot.GetFinish(dFrom, dAmount, dFast));
        // Exact equality is meant: both sides do the same additions in the same order, so a
        // tolerance would hide a difference.
        EXPECT_EQ(dFast, dWalk);
        ASSERT_TRUE(CKJCalendarMSAlg::GetStart(&m_derived, dTo, dAmount, dWalk, nullptr));
        ASSERT_TRUE(snapshot.GetStart(dTo, dAmount, dFast));
        EXPECT_EQ(dFast, dWalk);
    }
}

TEST_F(CalendarSnapshot, WorkingTimeAtTheEdges)
{
    CKJCalendarSnapshot snapshot(&m_derived);
    struct SCase {
        char const* m_szName;
        double m_dFrom;
        double m_dTo;
    };
    // The expected answer is whatever the calendar's own arithmetic gives, failures included. The
    // tolerance case spans 5e-06 days, about 0.43 seconds. Dates around and below zero matter
    // because rounding toward zero and rounding down pick different days there.
    SCase const cases[] = {
        {"the day both calendars except keeps the derived hour", M + 3 + H(8), M + 3 + H(20)},
        {"within tolerance", M + H(10), M + H(10) + 5e-06},
        {"start after finish", M + 1, M},
        {"around day zero", -3.25, 4.5},
        {"before day zero", -20.75, -2.5},
        {"beyond the last date", M, 1e12},
        {"not a number", M, std::nan("")},
    };
    for (SCase const& c : cases) {
        SCOPED_TRACE(c.m_szName);
        double dWalk = -1.0, dFast = -2.0;
        bool const bWalk = CKJCalendarMSAlg::GetDuration(&m_derived, c.m_dFrom, c.m_dTo, dWalk, nullptr);
        EXPECT_EQ(snapshot.GetDuration(c.m_dFrom, c.m_dTo, dFast), bWalk);
        EXPECT_NEAR(dFast, dWalk, 1e-9);
    }

    PlainCalendar idle;
    CKJCalendarSnapshot idleSnapshot(&idle);
    // The initial -1.0 shows that a failing call still writes zero.
    double dDuration = -1.0;
    EXPECT_FALSE(idleSnapshot.GetDuration(M, M + 5, dDuration)) << "no working time at all";
    EXPECT_EQ(dDuration, 0.0);
}

}  // namespace
