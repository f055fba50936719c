/*
 * Pins the working-time arithmetic of CKJCalendarMSAlg: finding a finish, a start or a duration,
 * and the day helpers around them. Dates are doubles counted in days, so an amount of 1.0 / 3 is
 * eight hours of work. Expected results come from shared case tables, from values worked out by
 * hand, and from DayWalk, a slow walk that the fast calls must match on random dates. The
 * calendars are plain objects that tests change directly, and a derived one reads its base through
 * a pointer, so the base has to outlive it.
 */
#include "CalendarArithmeticCases.h"
#include "KJCalendarMSAlg.h"
#include "PlainCalendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace calendar_cases;

namespace {

// The arithmetic walked strictly a day at a time: the reference that
// crossing whole weeks must agree with.
struct DayWalk {
    // Uses up the amount period by period until what is left falls within the date tolerance.
    // Nothing else ends the loop, so the calendar must have enough working time ahead. An amount
    // within the tolerance returns the start date untouched.
    static bool Finish(PlainCalendar& cal, double dStart, double dAmount, double& rFinish)
    {
        rFinish = dStart;
        double day = std::trunc(dStart), rem = dAmount;
        while (rem > DEF_MAX_DOUBLE_DATE_ERROR) {
            CKJCalendarDayData* pDay = cal.GetCalendarDayData(day);
            if (pDay->m_bWorking) {
                // On days after the first, t is negative, so the max below picks the period's own
                // start and the whole period counts.
                double t = dStart - day;
                for (auto& p : pDay->m_aPeriods) {
                    if (t >= p.m_dFinish)
                        continue;
                    rem -= p.m_dFinish - std::max(p.m_dStart, t);
                    rFinish = day + p.m_dFinish;
                    if (rem <= DEF_MAX_DOUBLE_DATE_ERROR) {
                        // rem is zero or negative here, so adding it pulls the finish back from
                        // the period's end. Three hours from 8:00 in an 8:00 to 12:00 period leave
                        // rem at minus one hour, which gives 11:00.
                        rFinish += rem;
                        break;
                    }
                }
            }
            day += 1;
        }
        return true;
    }
    // Mirror of Finish: days and periods are taken backwards, with the same need for enough
    // working time. A finish at midnight gives t = 0, so no period of that day qualifies and the
    // walk moves to the day before.
    static bool Start(PlainCalendar& cal, double dFinish, double dAmount, double& rStart)
    {
        rStart = dFinish;
        double day = std::trunc(dFinish), rem = dAmount;
        while (rem > DEF_MAX_DOUBLE_DATE_ERROR) {
            CKJCalendarDayData* pDay = cal.GetCalendarDayData(day);
            if (pDay->m_bWorking) {
                // On earlier days t is greater than 1, so the min below picks the period's finish.
                double t = dFinish - day;
                for (auto it = pDay->m_aPeriods.rbegin(); it != pDay->m_aPeriods.rend(); ++it) {
                    if (t <= it->m_dStart)
                        continue;
                    rem -= std::min(t, it->m_dFinish) - it->m_dStart;
                    rStart = day + it->m_dStart;
                    if (rem <= DEF_MAX_DOUBLE_DATE_ERROR) {
                        // Subtracting the overshoot moves the start later: three hours back from
                        // 17:00 in a 13:00 to 17:00 period give 14:00.
                        rStart -= rem;
                        break;
                    }
                }
            }
            day -= 1;
        }
        return true;
    }
    // Sums the overlap of each period with the span. From 10:00 to 14:00 on a standard day that is
    // two hours before noon and one after. Callers pass a finish no earlier than the start.
    static double Duration(PlainCalendar& cal, double dStart, double dFinish)
    {
        double sum = 0.0;
        for (double day = std::trunc(dStart); day <= dFinish; day += 1) {
            CKJCalendarDayData* pDay = cal.GetCalendarDayData(day);
            if (!pDay->m_bWorking)
                continue;
            double ts = dStart - day, tf = dFinish - day;
            for (auto& p : pDay->m_aPeriods) {
                if (ts >= p.m_dFinish)
                    continue;
                // Leaving the loop here relies on the periods of a day being sorted by start.
                if (tf <= p.m_dStart)
                    break;
                sum += std::min(tf, p.m_dFinish) - (ts > p.m_dStart ? ts : p.m_dStart);
            }
        }
        return sum;
    }
};

class CalendarArithmetic : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so days excepted in one test do not reach
    // the next.
    PlainCalendar m_standard = PlainCalendar::StandardWeek();
};

TEST_F(CalendarArithmetic, StandardWeekTable) { RunCases(&m_standard, kStandardWeek); }

TEST_F(CalendarArithmetic, DerivedCalendarWhoseBaseHasExceptedDays)
{
    m_standard.SetOffDay(M);
    m_standard.SetWorkDay(M + 2, H(10), H(11));
    PlainCalendar derived;  // every week day inherits
    derived.m_pBase = &m_standard;
    RunCases(&derived, kDerivedFromExceptedBase);

    // The base's excepted day wins over the derived calendar's own Monday.
    derived.m_aWeekDays[1] = CKJCalendarDayData{false, true, {{H(9), H(17)}}};
    double dFinish = 0.0;
    ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&derived, M + H(8), H(2), dFinish, nullptr));
    EXPECT_NEAR(dFinish, M + 1 + H(10), 1e-9);
    // A week later the Monday is not excepted, so the derived calendar's own hours apply: two
    // hours from 9:00 end at 11:00.
    ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&derived, M + 7 + H(8), H(2), dFinish, nullptr));
    EXPECT_NEAR(dFinish, M + 7 + H(11), 1e-9);
}

// Crossing whole weeks must place work exactly where the day walk does,
// around excepted days of both the calendar and its base.
TEST_F(CalendarArithmetic, CrossingWeeksAgreesWithTheDayWalk)
{
    // The fixed seed repeats the same draws on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> dayOffset(0, 3000);
    for (int i = 0; i < 120; ++i)
        m_standard.SetOffDay(M + dayOffset(random));
    PlainCalendar derived;
    derived.m_pBase = &m_standard;
    derived.m_aWeekDays[6] = CKJCalendarDayData{false, true, {{H(9), H(12)}}};  // Saturday mornings
    for (int i = 0; i < 40; ++i)
        derived.SetWorkDay(M + dayOffset(random), H(7), H(9.5));

    std::uniform_real_distribution<double> date(M - 100, M + 2500);
    // An ordinary week here gives 43 hours, about 1.79 days, so an amount near 400 crosses more
    // than 220 weeks and can run past the range of excepted days.
    std::uniform_real_distribution<double> amount(0.01, 400.0);
    for (int i = 0; i < 300; ++i) {
        double const dDate = date(random), dAmount = amount(random);
        SCOPED_TRACE(testing::Message() << "date " << dDate << " amount " << dAmount);
        double dFast = 0, dSlow = 0;
        // The null map matters: a walk that records its periods does not cross weeks at once, so
        // passing a map would bypass what is tested here.
        ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&derived, dDate, dAmount, dFast, nullptr));
        DayWalk::Finish(derived, dDate, dAmount, dSlow);
        EXPECT_NEAR(dFast, dSlow, 1e-9);
        ASSERT_TRUE(CKJCalendarMSAlg::GetStart(&derived, dDate, dAmount, dFast, nullptr));
        DayWalk::Start(derived, dDate, dAmount, dSlow);
        EXPECT_NEAR(dFast, dSlow, 1e-9);
        double const dLater = dDate + amount(random) * 3;
        ASSERT_TRUE(CKJCalendarMSAlg::GetDuration(&derived, dDate, dLater, dFast, nullptr));
        EXPECT_NEAR(dFast, DayWalk::Duration(derived, dDate, dLater), 1e-9);
    }
}

TEST_F(CalendarArithmetic, PeriodMapCollectsTheStretchesConsumed)
{
    CKJCalendarPeriodMap map;
    double dFinish = 0.0;
    ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&m_standard, M + H(9), H(1), dFinish, &map));
    EXPECT_EQ(map, (CKJCalendarPeriodMap{{M + H(9), M + H(10)}}));

    // Across calls the map accumulates, and a stretch already there is kept.
    ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&m_standard, M + 4 + H(11), H(3), dFinish, &map));
    // This walk covers 9:00 to 11:00, but the key 9:00 is already present and keeps its 10:00
    // finish.
    ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&m_standard, M + H(9), H(2), dFinish, &map));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_DOUBLE_EQ(map[M + H(9)], M + H(10));
    EXPECT_DOUBLE_EQ(map[M + 4 + H(11)], M + 4 + H(12));
    EXPECT_DOUBLE_EQ(map[M + 4 + H(13)], M + 4 + H(15));

    // Recorded walks do not cross weeks at once, yet agree.
    map.clear();
    // 8000 hours are 1000 working days, or 200 full weeks. The finish is therefore the Friday of
    // the last week, and two periods a day make 2000 entries.
    ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&m_standard, M + H(8), 1000.0 / 3, dFinish, &map));
    EXPECT_NEAR(dFinish, M + 199 * 7 + 4 + H(17), 1e-9);
    EXPECT_EQ(map.size(), 2000u);
    double dDuration = 0.0;
    map.clear();
    ASSERT_TRUE(CKJCalendarMSAlg::GetDuration(&m_standard, M + H(8), dFinish, dDuration, &map));
    EXPECT_NEAR(dDuration, 1000.0 / 3, 1e-9);
    EXPECT_EQ(map.size(), 2000u);

    // A large amount that cannot be placed fails before recording anything.
    map.clear();
    EXPECT_FALSE(CKJCalendarMSAlg::GetFinish(&m_standard, M, 5e6, dFinish, &map));
    EXPECT_TRUE(map.empty());
}

TEST_F(CalendarArithmetic, CalendarWithoutWorkTimeFails)
{
    // With no base to inherit from, the week days provide no time. The failing calls must still
    // write a result: the input date for GetFinish and GetStart, zero for GetDuration.
    PlainCalendar idle;
    double dResult = 1.0;
    EXPECT_FALSE(CKJCalendarMSAlg::GetFinish(&idle, M, 1.0 / 3, dResult, nullptr));
    EXPECT_EQ(dResult, M);
    EXPECT_FALSE(CKJCalendarMSAlg::GetStart(&idle, M, 1.0 / 3, dResult, nullptr));
    EXPECT_EQ(dResult, M);
    EXPECT_FALSE(CKJCalendarMSAlg::GetDuration(&idle, M, M + 3, dResult, nullptr));
    EXPECT_EQ(dResult, 0.0);
    EXPECT_EQ(CKJCalendarMSAlg::GetNextForwardRestTime(&idle, M + 0.3), M + 0.3);
    EXPECT_EQ(CKJCalendarMSAlg::GetNextBackwardRestTime(&idle, M + 0.3), M + 0.3);
    // A zero amount needs no working time, so it succeeds even here.
    EXPECT_TRUE(CKJCalendarMSAlg::GetFinish(&idle, M, 0.0, dResult, nullptr));
}

// Dates a damaged file may hold never reach an integer unchecked (the
// sanitizer pass sees any that would); the answers are failures or the
// input, never a hang.
TEST_F(CalendarArithmetic, DatesOutsideTheRangeAreAnsweredSafely)
{
    // The last two values lie just outside the range of a 32-bit int, about 2.147e9 either way;
    // the others are far beyond it, infinite or not a number.
    for (double dDate : {-7.9e183, 7.9e183, -HUGE_VAL, HUGE_VAL, std::nan(""), 2.2e9, -2.2e9}) {
        SCOPED_TRACE(dDate);
        int const nWeekDay = CKJCalendarMSAlg::GetWeekDayByDate(dDate);
        EXPECT_TRUE(nWeekDay >= 0 && nWeekDay <= 6);
        double dResult = 0.0;
        EXPECT_FALSE(CKJCalendarMSAlg::GetFinish(&m_standard, dDate, 1.0 / 3, dResult, nullptr));
        // Failure and success are both accepted, but a success must not report more than 1e6 days.
        EXPECT_FALSE(CKJCalendarMSAlg::GetDuration(&m_standard, dDate, M, dResult, nullptr) && dResult > 1e6);
        (void)CKJCalendarMSAlg::GetNextForwardRestTime(&m_standard, dDate);
        (void)CKJCalendarMSAlg::GetNextBackwardRestTime(&m_standard, dDate);
    }
}

TEST_F(CalendarArithmetic, WeekOfExceptedDaysPushesWorkToTheNextWeek)
{
    // Monday to Friday are off and the weekend does not work anyway, so the first usable hour is
    // 8:00 on the following Monday.
    for (int d = 0; d < 5; ++d)
        m_standard.SetOffDay(M + d);
    double dFinish = 0.0;
    ASSERT_TRUE(CKJCalendarMSAlg::GetFinish(&m_standard, M + H(8), 1.0 / 3, dFinish, nullptr));
    EXPECT_NEAR(dFinish, M + 7 + H(17), 1e-9);
    EXPECT_NEAR(CKJCalendarMSAlg::GetNextForwardRestTime(&m_standard, M + H(10)), M + 7 + H(8), 1e-9);
}

TEST_F(CalendarArithmetic, DayBoundsAndWorkingTime)
{
    bool bFound = true;
    // bFound starts as true, so the check below shows that the call clears it on a Saturday.
    EXPECT_EQ(CKJCalendarMSAlg::GetDayStartTime(&m_standard, M - 2, &bFound), 0.0);
    EXPECT_FALSE(bFound);
    EXPECT_DOUBLE_EQ(CKJCalendarMSAlg::GetDayStartTime(&m_standard, M + H(15), &bFound), 1.0 / 3);
    EXPECT_TRUE(bFound);
    EXPECT_DOUBLE_EQ(CKJCalendarMSAlg::GetDayFinishTime(&m_standard, M, nullptr), 17.0 / 24);

    // With both flags set, the day is clipped to the given span: 10:00 to 12:00 and 13:00 to
    // 14:00. With both clear, the span is ignored and the full eight hours count.
    EXPECT_NEAR(CKJCalendarMSAlg::GetDayWorkingTime(&m_standard, M, M + H(10), M + H(14), true, true, nullptr),
                1.0 / 12 + 1.0 / 24, 1e-9);
    EXPECT_NEAR(CKJCalendarMSAlg::GetDayWorkingTime(&m_standard, M, M + H(10), M + H(14), false, false, nullptr),
                1.0 / 3, 1e-9);
    EXPECT_EQ(CKJCalendarMSAlg::GetDayWorkingTime(&m_standard, M - 1, M - 1, M, false, false, nullptr), 0.0);
}

TEST(CalendarWeekDay, CountsFromSaturdayThirtiethDecember1899)
{
    // Sunday is 0 and Saturday is 6. Dates before zero must keep the cycle, although % on a
    // negative int gives a negative remainder: -1.0 is a Friday, 5, and -7.0 a Saturday again.
    struct {
        double date;
        int weekDay;
    } const cases[] = {{0.0, 6}, {1.0, 0}, {2.0, 1}, {2.99, 1}, {M, 1}, {M - 1, 0}, {-1.0, 5}, {-6.0, 0}, {-7.0, 6}};
    for (auto const& c : cases)
        EXPECT_EQ(CKJCalendarMSAlg::GetWeekDayByDate(c.date), c.weekDay) << c.date;
}

}  // namespace
