/*
 * Checks a calendar date type that converts to and from OLE Automation doubles, where day 0 is 30
 * December 1899 and the fraction is the time of day. Most tests load a double or build a date from
 * its parts, then compare the public fields. Other tests cover week numbering, stepping by
 * calendar units, pattern formatting and month names. Several helpers use different codes for the
 * first day of the week, so the numbers in one table can't be carried over to another.
 */
#include "CQKDate.h"

#include <gtest/gtest.h>

#include "../Src/ValueMakers.h"

#include <limits>

namespace {

CQKDate Loaded(double oleDate)
{
    CQKDate date;
    date.LoadDouble(oleDate);
    return date;
}

::testing::AssertionResult Is(const CQKDate& d, int year, int month, int day, int hour, int minute, int second)
{
    // The weekday is left out of the comparison, so tests that care about it check m_WeekDay
    // themselves.
    if (d.m_Year == year && d.m_Month == month && d.m_Day == day && d.m_Hour == hour && d.m_Minute == minute &&
        d.m_Second == second)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d.m_Year << "-" << d.m_Month << "-" << d.m_Day << " " << d.m_Hour << ":"
                                         << d.m_Minute << ":" << d.m_Second;
}

}  // namespace

TEST(CQKDate, LoadsOleAutomationDates)
{
    CQKDate epoch = Loaded(0.0);
    EXPECT_TRUE(Is(epoch, 1899, 12, 30, 0, 0, 0));
    // 30 December 1899 was a Saturday, which is 6 here as in tm_wday.
    EXPECT_EQ(epoch.m_WeekDay, 6);
    EXPECT_TRUE(Is(Loaded(2.5), 1900, 1, 1, 12, 0, 0));
    // 0.99999 of a day is 86399.136 seconds, which rounds down to 23:59:59 and stays on the same
    // day.
    EXPECT_TRUE(Is(Loaded(39448.99999), 2008, 1, 1, 23, 59, 59));
    EXPECT_TRUE(Is(Loaded(39448.0 + (10 * 3600 + 59 * 60 + 59.6) / 86400.0), 2008, 1, 1, 11, 0, 0))
        << "a rounded 60th second carries into the minute and the hour";
    EXPECT_TRUE(Is(Loaded(-1.25), 1899, 12, 29, 6, 0, 0)) << "days toward zero, the time forward";
    EXPECT_TRUE(Is(Loaded(-700.75), 1898, 1, 29, 18, 0, 0));
    // The last and first dates of the supported range, the years 9999 and 100.
    EXPECT_TRUE(Is(Loaded(2958465.0), 9999, 12, 31, 0, 0, 0));
    EXPECT_TRUE(Is(Loaded(-657434.0), 100, 1, 1, 0, 0, 0));
}

TEST(CQKDate, MidnightByRoundingIsTheNextDay)
{
    // 0.9999999 of a day is 86399.991 seconds and rounds to 86400, so the day must advance instead
    // of the hour becoming 24. The negative case moves forward too, from 29 to 30 December.
    EXPECT_TRUE(Is(Loaded(39448.9999999), 2008, 1, 2, 0, 0, 0));
    EXPECT_TRUE(Is(Loaded(-1.9999999), 1899, 12, 30, 0, 0, 0));
    EXPECT_TRUE(Loaded(39448.9999999).IsValid());
}

TEST(CQKDate, HostileDoublesStayInRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Converting such values straight to an integer is undefined in C++, so loading has to deal
    // with them first. Only the year range is required here, not a particular date.
    for (double d : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        CQKDate date = Loaded(d);
        EXPECT_GE(date.m_Year, 100);
        EXPECT_LE(date.m_Year, 9999);
    }
}

TEST(CQKDate, CreatesOleAutomationDates)
{
    EXPECT_EQ(MakeDate(1899, 12, 30).CreateDouble(), 0.0);
    // The factor is 1/86400 cut to 13 digits, so noon is slightly less than 0.5. The exact
    // comparison pins that factor.
    EXPECT_EQ(MakeDate(1900, 1, 1, 12).CreateDouble(), 2 + 43200 * 1.157407407407e-5);
    const double early = MakeDate(1899, 12, 29, 6).CreateDouble();
    // Before day 0 the time is subtracted from the whole day: 6:00 is 21600 * 1.157407407407e-5 =
    // 0.249999999999912, giving -1.249999999999912. Loading rounds to whole seconds, so 6:00:00
    // still comes back.
    EXPECT_DOUBLE_EQ(early, -1.249999999999912);
    EXPECT_NE(early, -1.25);
    EXPECT_TRUE(Is(Loaded(early), 1899, 12, 29, 6, 0, 0));
    EXPECT_EQ(MakeDate(2008, 1, 1).CreateDouble(), 39448.0);

    // Every second of a day comes back as itself, on both sides of day 0.
    for (int day : {-3, 0, 40000}) {
        // A step of 7 shares no factor with 60, so all values of the seconds field still occur.
        for (int second = 0; second < 86400; second += 7) {
            CQKDate date = Loaded(day);
            date.m_Hour = second / 3600;
            date.m_Minute = second / 60 % 60;
            date.m_Second = second % 60;
            CQKDate back = Loaded(date.CreateDouble());
            ASSERT_TRUE(Is(back, date.m_Year, date.m_Month, date.m_Day, date.m_Hour, date.m_Minute, date.m_Second));
        }
    }
}

TEST(CQKDate, CalendarHelpers)
{
    EXPECT_TRUE(MakeDate(2010, 2, 31).IsValid()) << "the day is not checked against its month";
    EXPECT_FALSE(MakeDate(99, 1, 1).IsValid());
    EXPECT_FALSE(MakeDate(2010, 13, 1).IsValid());
    // 2000 is divisible by 400 and so is a leap year; 1900 is divisible by 100 only.
    EXPECT_TRUE(MakeDate(2000, 1, 1).IsBigYear());
    EXPECT_FALSE(MakeDate(1900, 1, 1).IsBigYear());
    EXPECT_EQ(MakeDate(2008, 12, 31).GetDayOfYear(), 366);
    EXPECT_EQ(MakeDate(2010, 1, 1).m_WeekDay, 5);
    // The result is the position of the date in its week, from 1 to 7. The argument names the
    // starting day with 1 for Sunday, 2 for Monday and 7 for Saturday. 1 January 2010 was a
    // Friday, the fifth day from Monday.
    EXPECT_EQ(MakeDate(2010, 1, 1).FirstDayOfWeek(2), 5);
    EXPECT_EQ(MakeDate(2010, 1, 3).FirstDayOfWeek(0), 7) << "0 means Monday";
    EXPECT_EQ(MakeDate(2010, 1, 3).FirstDayOfWeek(1), 1);
    EXPECT_EQ(MakeDate(2010, 1, 2).FirstDayOfWeek(7), 1);

    // Two-digit years split at 30: 29 goes to the 2000s, 30 to the 1900s.
    CQKDate year = MakeDate(29, 1, 1);
    year.CorrectYear();
    EXPECT_EQ(year.m_Year, 2029);
    year.m_Year = 30;
    year.CorrectYear();
    EXPECT_EQ(year.m_Year, 1930);

    CQKDate hour = MakeDate(2010, 1, 1, 3);
    // The marker is converted to upper case in place, so it has to be a writable array.
    wchar_t pm[] = L"pm";
    hour.CorrectHour(pm);
    EXPECT_EQ(hour.m_Hour, 15);
    EXPECT_EQ(std::wstring(pm), L"PM");
    // Without a marker an hour past the end of the day wraps: 25 becomes 1.
    hour.m_Hour = 25;
    hour.CorrectHour(nullptr);
    EXPECT_EQ(hour.m_Hour, 1);

    std::tm time{};
    MakeDate(2008, 3, 1, 4, 5, 6).CreateTM(time);
    EXPECT_EQ(time.tm_year, 108);
    EXPECT_EQ(time.tm_mon, 2);
    // tm_yday counts from 0, so 1 March of a leap year is 31 + 29 = 60, whereas GetDayOfYear
    // counts from 1.
    EXPECT_EQ(time.tm_yday, 60);
    CQKDate back;
    back.LoadTM(time);
    EXPECT_TRUE(Is(back, 2008, 3, 1, 4, 5, 6));
}

TEST(CQKDate, MonthNames)
{
    // The argument selects the form: 0 the full name, 1 the full name in capitals, 2 three
    // letters, 3 three capitals.
    const CQKDate sep = MakeDate(2010, 9, 1);
    EXPECT_EQ(sep.GetMonthStr(1), L"SEPTEMBER");
    EXPECT_EQ(sep.GetMonthStr(2), L"Sep");
    EXPECT_EQ(sep.GetMonthStr(3), L"SEP");
    EXPECT_EQ(sep.GetMonthStr(0), L"September");
    // Four elements hold three letters and the terminator, so SEPTEMBER is cut to SEP.
    wchar_t small[4];
    EXPECT_EQ(std::wstring(sep.GetMonthStr(small, 4, 1)), L"SEP");
    // ConvMonth also changes its text to upper case, hence arrays rather than literals. An unknown
    // name gives 0.
    wchar_t may[] = L"May", oct[] = L"october", none[] = L"Mai";
    EXPECT_EQ(CQKDate::ConvMonth(may), 5);
    EXPECT_EQ(CQKDate::ConvMonth(oct), 10);
    EXPECT_EQ(std::wstring(oct), L"OCTOBER");
    EXPECT_EQ(CQKDate::ConvMonth(none), 0);
}

TEST(CQKDate, WeekNumbersGiveTheRealLastWeekOfThePreviousYear)
{
    struct Case {
        int year, month, day, first, rule, week;
    };
    // The field first is 1 for weeks from Sunday and 2 for weeks from Monday. Under the four-day
    // rule 1 January 2010, a Friday, has only three days of its week in 2010 and so falls in week
    // 53 of 2009. Monday 29 December 2008 starts a week with four days in 2009 and is already week
    // 1.
    const Case cases[] = {
        // Monday weeks, four-day rule: ISO 8601.
        {2010, 1, 1, 2, 2, 53}, {2005, 1, 1, 2, 2, 53}, {2011, 1, 1, 2, 2, 52}, {2010, 1, 4, 2, 2, 1},
        {2008, 12, 29, 2, 2, 1}, {2009, 12, 31, 2, 2, 53}, {2012, 1, 1, 2, 2, 52}, {2016, 1, 3, 2, 2, 53},
        {2010, 6, 15, 2, 2, 24},
        // First full week.
        {2010, 1, 3, 2, 3, 52}, {2010, 1, 4, 2, 3, 1}, {2007, 1, 1, 2, 3, 1}, {2008, 12, 31, 2, 3, 52},
        // The week of 1 January, and the plain count.
        {2010, 1, 1, 2, 1, 1}, {2010, 1, 4, 2, 1, 2}, {2008, 12, 31, 2, 1, 53}, {2010, 1, 3, 1, 1, 2},
        {2010, 1, 3, 2, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeDate(c.year, c.month, c.day).FirstWeekOfYear(c.first, c.rule), c.week)
            << c.year << "-" << c.month << "-" << c.day << " rule " << c.rule;
    }
}

// IncDate first goes back to the start of the unit that holds the date, then moves by count units.
// The units are 0 year, 1 half-year, 2 quarter, 3 month, 4 ten-day part of a month, 5 week, 6 day,
// 7 hour and 8 minute. For unit 4 the parts start on the 1st, 11th and 21st, so 15 March less four
// parts is 1 February.
TEST(CQKDate, IncDateAlignsAndMoves)
{
    auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return MakeDate(y, mo, d, h, mi, s).CreateDouble(); };
    struct Case {
        int unit, count;
        double from, to;
    };
    const Case cases[] = {
        {0, 1, at(2010, 5, 17, 9, 30), at(2011, 1, 1)},
        {0, -2, at(2010, 5, 17), at(2008, 1, 1)},
        {1, 1, at(2010, 5, 17), at(2010, 7, 1)},
        {1, -1, at(2010, 8, 17), at(2010, 1, 1)},
        {2, 1, at(2010, 12, 5), at(2011, 1, 1)},
        {2, -5, at(2010, 5, 5), at(2009, 1, 1)},
        {3, 1, at(2010, 12, 31, 23, 59), at(2011, 1, 1)},
        {3, -13, at(2010, 1, 31), at(2008, 12, 1)},
        {4, 1, at(2010, 3, 25, 8), at(2010, 4, 1)},
        {4, -1, at(2010, 3, 5), at(2010, 2, 21)},
        {4, 1, at(2010, 3, 31), at(2010, 4, 1)},
        {4, 2, at(2010, 3, 11), at(2010, 4, 1)},
        {4, -4, at(2010, 3, 15), at(2010, 2, 1)},
        {5, 1, at(2010, 1, 6, 10), at(2010, 1, 11)},   // Wednesday, weeks from Monday
        {5, 0, at(2010, 1, 3), at(2009, 12, 28)},      // a Sunday belongs to the week before
        {5, -1, at(2010, 1, 6), at(2009, 12, 27)},     // weeks from Sunday
        {6, 3, at(2010, 12, 30, 18), at(2011, 1, 2)},
        {7, 2, at(2010, 12, 31, 23, 40, 12), at(2011, 1, 1, 1)},
        {8, -1, at(1899, 12, 30, 0, 0, 30), at(1899, 12, 29, 23, 59)},
        {6, 1, at(1899, 12, 29, 6), at(1899, 12, 30)},
        {7, 1, at(1899, 12, 29, 6), at(1899, 12, 29, 7)},
    };
    // Runs parallel to cases, so a new row needs an entry at the same index here. In this argument
    // 1 means Monday and 0 means Sunday, unlike the codes of FirstDayOfWeek. Only the week rows
    // depend on it.
    const int firsts[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const double moved = IncDate(c.unit, c.count, c.from, firsts[i]);
        // Both sides are loaded into calendar fields, because doubles for the same moment can
        // differ in their last digits.
        const CQKDate got = Loaded(moved), want = Loaded(c.to);
        EXPECT_TRUE(Is(got, want.m_Year, want.m_Month, want.m_Day, want.m_Hour, want.m_Minute, want.m_Second)) << "case " << i;
    }
    // An unknown unit returns the date unchanged, without aligning it.
    EXPECT_EQ(IncDate(9, 5, 1234.5, 1), 1234.5);
    EXPECT_NEAR(IncDate(7, 1, 0.0, 1), 1.0 / 24, 1e-12);
}

// The meaning of m depends on its surroundings: after an hour it is the minute, as in hh:mm,
// otherwise the month, as in mm/dd. An AM/PM marker anywhere in the pattern switches the hour to
// twelve-hour form, so 14 becomes 2. Quotes stay in the output and do not protect the letters
// between them, while a backslash does. Here q is the quarter and y the three-digit day of the
// year, 31 + 29 + 5 = 065.
TEST(CQKDate, BasicTokensBecomeStrftimeConversions)
{
    const CQKDate d = MakeDate(2008, 3, 5, 14, 7, 9);  // a Wednesday
    struct Case {
        const wchar_t* pattern;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"dddd, d mmmm yyyy", L"Wednesday, 5 March 2008"},
        {L"ddd dd-MMM-yy", L"Wed 05-Mar-08"},
        {L"m/d/yyyy", L"3/5/2008"},
        {L"hh:mm:ss", L"14:07:09"},
        {L"h:m:s", L"14:7:9"},
        {L"h:mm AM/PM", L"2:07 PM"},
        {L"hh:nn ampm", L"02:07 PM"},
        {L"h a/p", L"2 p"},
        {L"\"q\"q y", L"\"1\"1 065"},
        {L"\\q\\d 100% \\%", L"qd 100% %"},
        {L"ww w", L"10 3"},
        {L"mm/dd n", L"03/05 7"},
        {L"c", L"c"},
    };
    for (const Case& c : cases) EXPECT_EQ(d.FormatTokens(c.pattern, 2, 2), c.result) << c.pattern;
    // The first Sunday of 2008 is 6 January, so 5 March falls in week 09; the four-day rule above
    // gives 10.
    EXPECT_EQ(d.FormatTokens(L"ww", 1, 0), L"09") << "without a rule, strftime's Sunday weeks";
}

TEST(CQKDate, LocalDateIsTodayAtMidnight)
{
    CQKDate today;
    today.LoadLocalDate();
    EXPECT_TRUE(today.IsValid());
    // Year, month and day are compared with themselves, so this line checks only that the time is
    // midnight.
    EXPECT_TRUE(Is(today, today.m_Year, today.m_Month, today.m_Day, 0, 0, 0));
    CQKDate check = MakeDate(today.m_Year, today.m_Month, today.m_Day);
    EXPECT_EQ(check.m_WeekDay, today.m_WeekDay);
    // Day 45000 is 15 March 2023, so the machine's clock has to be later than that.
    EXPECT_GT(today.CreateDouble(), 45000.0);
}
