/*
 * Moves dates between OLE Automation doubles, the broken-down fields of CQKDate and std::tm, and
 * does week arithmetic, stepping and formatting on those fields. Whole days count from 30 December
 * 1899; DaysOf and FromDays link that count to year, month and day. m_WeekDay is a stored value,
 * so code that changes the date must call SetWeek before the week functions read it. IncDate loads
 * a double, changes the fields or a seconds count, and writes a double back. FormatTokens turns
 * its pattern into a strftime format, which wcsftime then fills in.
 */
#include "CQKDate.h"

#include "QKStringFunctions.h"

#include <algorithm>
#include <cmath>

const WQBMonthName CQKDate::WQBMonthNames[12] = {
    {L"JANUARY", L"JAN", 1}, {L"FEBRUARY", L"FEB", 2}, {L"MARCH", L"MAR", 3},     {L"APRIL", L"APR", 4},
    {L"MAY", L"MAY", 5},     {L"JUNE", L"JUN", 6},     {L"JULY", L"JUL", 7},      {L"AUGUST", L"AUG", 8},
    {L"SEPTEMBER", L"SEP", 9}, {L"OCTOBER", L"OCT", 10}, {L"NOVEMBER", L"NOV", 11}, {L"DECEMBER", L"DEC", 12},
};
const QKLong CQKDate::WQBMonthDays[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const QKLong CQKDate::WQBMonthDaysH[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

namespace {

// The stored seconds factor, slightly below 1/86400: dates written with it
// must read back the same.
constexpr double kSecondFactor = 1.157407407407e-5;
constexpr long kSecondsPerDay = 86400;
// Days of 1 January 100 and 31 December 9999 give the range that can be
// broken down; doubles beyond it are held at its ends.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;

// Rounds toward minus infinity where plain division rounds toward zero: FloorDiv(-1, 86400) is -1,
// not 0. Times before day 0 depend on it.
long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days since 30 December 1899 of a proleptic Gregorian date.
long DaysOf(long year, long month, long day)
{
    // The year is counted from March, so the leap day falls at its end: a is 1 for January and
    // February, which then belong to the previous year. 30 December 1899 gives 30 + 275 + 2445135
    // + 1674 - 66 + 16 = 2447064, hence day 0.
    const long a = (14 - month) / 12;
    const long y = year + 4800 - a;
    const long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 2447064;
}

void FromDays(long days, CQKDate& date)
{
    // Reverses DaysOf by taking out centuries, years and March-based months in turn. The divisions
    // truncate, so days must be at least -2447063. The time fields and m_WeekDay are left alone.
    const long a = days + 2447063;
    const long b = (4 * a + 3) / 146097;
    const long c = a - 146097 * b / 4;
    const long e = (4 * c + 3) / 1461;
    const long g = c - 1461 * e / 4;
    const long m = (5 * g + 2) / 153;
    date.m_Day = static_cast<QKLong>(g - (153 * m + 2) / 5 + 1);
    date.m_Month = static_cast<QKLong>(m + 3 - 12 * (m / 10));
    date.m_Year = static_cast<QKLong>(100 * b + e - 4800 + m / 10);
}

long SecondOfDay(const CQKDate& date) { return date.m_Hour * 3600L + date.m_Minute * 60L + date.m_Second; }

// Sets a date from a count of seconds on the linear time line (day 0 at 0).
void FromSeconds(long seconds, CQKDate& date)
{
    // Flooring keeps rest within 0 to 86399: second -1 is day -1 at 23:59:59.
    const long days = FloorDiv(seconds, kSecondsPerDay);
    const long rest = seconds - days * kSecondsPerDay;
    FromDays(days, date);
    date.m_Hour = static_cast<QKLong>(rest / 3600);
    date.m_Minute = static_cast<QKLong>(rest / 60 % 60);
    date.m_Second = static_cast<QKLong>(rest % 60);
    date.SetWeek();
}

// Needs a long of 64 bits, as the last day alone is about 2.56e11 seconds.
long ToSeconds(const CQKDate& date) { return DaysOf(date.m_Year, date.m_Month, date.m_Day) * kSecondsPerDay + SecondOfDay(date); }

void SetMonthStart(CQKDate& date, long monthIndex)
{
    // monthIndex is year * 12 + month - 1, so crossing a year end needs no special case: 24287,
    // one before January 2024, gives December 2023. m_WeekDay is not refreshed.
    date.m_Year = static_cast<QKLong>(FloorDiv(monthIndex, 12));
    date.m_Month = static_cast<QKLong>(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1);
    date.m_Day = 1;
    date.m_Hour = date.m_Minute = date.m_Second = 0;
}

long MonthIndex(const CQKDate& date) { return date.m_Year * 12L + date.m_Month - 1; }

std::wstring Capitalised(const wchar_t* upper)
{
    std::wstring text(upper);
    for (std::size_t i = 1; i < text.size(); ++i) text[i] = QKStr::ToLower(text[i]);
    return text;
}

}  // namespace

// --- OLE Automation dates ---------------------------------------------------

void CQKDate::LoadDouble(double oleDate)
{
    // NaN and infinities become day 0. The clamp has to come before the cast, since converting an
    // out-of-range double to long is undefined.
    if (!std::isfinite(oleDate)) oleDate = 0.0;
    constexpr double kLastSecond = 86399.0 / 86400.0;
    // Before day 0 the time of day extends away from zero, so the lower end is kFirstDay minus a
    // fraction: 1 January 100 at 23:59:59.
    oleDate = std::clamp(oleDate, kFirstDay - kLastSecond, kLastDay + kLastSecond);
    long whole = static_cast<long>(oleDate);  // toward zero
    // The sign belongs to the day alone: -1.25 is day -1 at 06:00, not day -2 at 18:00.
    const double fraction = std::fabs(oleDate - static_cast<double>(whole));
    long hour = static_cast<long>(fraction * 24);
    long minute = static_cast<long>(fraction * 1440) - hour * 60;
    // Adding 0.5 rounds to the nearest second and can give 60, which the carries below pass
    // upward: 0.99999999 first reads as 23:59:60 and ends as day 1 at 00:00:00.
    long second = static_cast<long>(fraction * 86400 - hour * 3600 - minute * 60 + 0.5);
    if (second >= 60) {
        second = 0;
        ++minute;
    }
    if (minute >= 60) {
        minute = 0;
        ++hour;
    }
    if (hour >= 24) {
        // Rounding reached midnight: that is the start of the next day.
        hour = 0;
        ++whole;
    }
    FromDays(whole, *this);
    m_Hour = static_cast<QKLong>(hour);
    m_Minute = static_cast<QKLong>(minute);
    m_Second = static_cast<QKLong>(second);
    SetWeek();
}

double CQKDate::CreateDouble() const
{
    const long days = DaysOf(m_Year, m_Month, m_Day);
    const double time = static_cast<double>(SecondOfDay(*this)) * kSecondFactor;
    // Mirrors LoadDouble: before day 0 the time is subtracted, so 29 December 1899 at 06:00 gives
    // about -1.25.
    return days < 0 ? static_cast<double>(days) - time : static_cast<double>(days) + time;
}

void CQKDate::LoadLocalDate(int /*flag*/)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LoadTM(local);
    DefaultTime();
}

void CQKDate::LoadTM(const std::tm& time)
{
    m_Year = time.tm_year + 1900;
    m_Month = time.tm_mon + 1;
    m_Day = time.tm_mday;
    m_Hour = time.tm_hour;
    m_Minute = time.tm_min;
    m_Second = time.tm_sec;
    m_WeekDay = time.tm_wday;
}

void CQKDate::CreateTM(std::tm& time) const
{
    time = std::tm{};
    time.tm_year = m_Year - 1900 < 0 ? m_Year : m_Year - 1900;
    time.tm_mon = m_Month - 1;
    time.tm_mday = m_Day;
    time.tm_hour = m_Hour;
    time.tm_min = m_Minute;
    time.tm_sec = m_Second;
    time.tm_wday = m_WeekDay;
    time.tm_yday = GetDayOfYear() - 1;
    time.tm_isdst = 0;
}

void CQKDate::Reset() { *this = CQKDate{}; }

void CQKDate::DefaultDate()
{
    m_Year = 1899;
    m_Month = 12;
    m_Day = 30;
}

void CQKDate::DefaultTime() { m_Hour = m_Minute = m_Second = 0; }

// --- calendar ---------------------------------------------------------------

bool CQKDate::IsValid() const
{
    return m_Year >= 100 && m_Year <= 9999 && m_Month >= 1 && m_Month <= 12 && m_Day >= 1 && m_Day <= 31 &&
           m_Hour >= 0 && m_Hour <= 23 && m_Minute >= 0 && m_Minute <= 59 && m_Second >= 0 && m_Second <= 59 &&
           m_WeekDay >= 0 && m_WeekDay <= 6;
}

bool CQKDate::IsBigYear() const { return m_Year % 400 == 0 || (m_Year % 4 == 0 && m_Year % 100 != 0); }

int CQKDate::GetDayOfYear() const
{
    if (m_Month < 1 || m_Month > 12) return m_Day;
    return (IsBigYear() ? WQBMonthDaysH : WQBMonthDays)[m_Month - 1] + m_Day;
}

void CQKDate::SetWeek()
{
    // January and February count as months 11 and 12 of the year before, which puts the leap day
    // last. The result has Sunday as 0: 30 December 1899 sums to 2414, which leaves 6, a Saturday.
    const long a = (14 - m_Month) / 12;
    const long y = m_Year - a;
    const long m = m_Month + 12 * a - 2;
    const long w = (m_Day + y + y / 4 - y / 100 + y / 400 + 31 * m / 12) % 7;
    m_WeekDay = static_cast<QKLong>(w < 0 ? w + 7 : w);
}

int CQKDate::FirstDayOfWeek(int first) const
{
    // Gives the position 1 to 7 of m_WeekDay in a week that begins on first, where 1 is Sunday and
    // 0 stands for Monday. With first 2, Monday has d = -1 and gives 1, while Sunday has d = -2
    // and gives 7.
    if (first == 0) first = 2;
    const int d = m_WeekDay - first;
    return d + 9 <= 7 ? d + 9 : d + 2;
}

// Days (since 30 December 1899) of the first day of week 1 of a year.
int CQKDate::WeekOneStart(int year, int first, int rule) const
{
    CQKDate january;
    january.m_Year = year;
    january.m_Month = 1;
    january.m_Day = 1;
    january.SetWeek();
    const int p = january.FirstDayOfWeek(first);
    const long jan1 = DaysOf(year, 1, 1);
    // The week holding 1 January is week 1 if at least four of its days fall in the new year or,
    // under the other rule, only if it starts that day. 1 January 2021 is a Friday: with Monday
    // first p is 5, so week 1 begins on 4 January.
    const bool weekOfJan1Counts = rule == eFirstFourDayWeek ? p <= 4 : p == 1;
    return static_cast<int>(weekOfJan1Counts ? jan1 - (p - 1) : jan1 + (8 - p));
}

int CQKDate::FirstWeekOfYear(int first, int rule) const
{
    if (rule == eFirstFourDayWeek || rule == eFirstFullWeek) {
        const long day = DaysOf(m_Year, m_Month, m_Day);
        // Late December can already belong to week 1 of the next year under the four-day rule. A
        // first full week never starts before 1 January, so that rule needs no such test.
        if (rule == eFirstFourDayWeek && day >= WeekOneStart(m_Year + 1, first, rule)) return 1;
        long start = WeekOneStart(m_Year, first, rule);
        // Days ahead of week 1 continue the previous year's numbering: with Monday first and the
        // four-day rule, 1 January 2021 is 368 days after 30 December 2019 and falls in week 53.
        if (day < start) start = WeekOneStart(m_Year - 1, first, rule);
        return static_cast<int>((day - start) / 7 + 1);
    }
    CQKDate january = *this;
    january.m_Month = 1;
    january.m_Day = 1;
    january.SetWeek();
    // Counts days from the start of the week that holds 1 January. Rounding up makes that week
    // number 1 even when it is partial.
    const int s = GetDayOfYear() + january.FirstDayOfWeek(first) - 1;
    if (rule == eWeekOfJanuaryFirst) return (s + 6) / 7;
    return s / 7;
}

// --- names ------------------------------------------------------------------

std::wstring CQKDate::GetMonthStr(int form) const
{
    if (m_Month < 1 || m_Month > 12) return {};
    const WQBMonthName& name = WQBMonthNames[m_Month - 1];
    switch (form) {
    case 1: return name.m_LongName;
    case 2: return Capitalised(name.m_ShortName);
    case 3: return name.m_ShortName;
    default: return Capitalised(name.m_LongName);
    }
}

wchar_t* CQKDate::GetMonthStr(wchar_t* buffer, std::size_t size, int form) const
{
    if (buffer == nullptr || size == 0) return buffer;
    const std::wstring text = GetMonthStr(form);
    const std::size_t count = std::min(text.size(), size - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
    return buffer;
}

int CQKDate::ConvMonth(wchar_t* text)
{
    if (text == nullptr) return 0;
    const std::wstring_view upper = QKStr::wcsupr(text);
    for (const WQBMonthName& name : WQBMonthNames) {
        if (upper == name.m_LongName || upper == name.m_ShortName) return name.m_Month;
    }
    return 0;
}

void CQKDate::CorrectYear()
{
    // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
    if (m_Year >= 0 && m_Year <= 29) {
        m_Year += 2000;
    } else if (m_Year >= 30 && m_Year <= 99) {
        m_Year += 1900;
    }
}

void CQKDate::CorrectHour(wchar_t* text)
{
    // Hours from 12 up are left alone, so 12 PM stays noon while 3 PM becomes 15.
    if (text != nullptr && m_Hour < 12 && std::wstring_view(QKStr::wcsupr(text)) == L"PM") m_Hour += 12;
    if (m_Hour > 23) m_Hour -= 24;
}

// --- moving dates -----------------------------------------------------------

double IncDate(int unit, int count, double date, int first)
{
    CQKDate d;
    d.LoadDouble(date);
    // Seconds are dropped for each unit handled below; an unknown unit returns the original double
    // untouched.
    d.m_Second = 0;
    const auto midnight = [&d] { d.m_Hour = d.m_Minute = 0; };
    switch (unit) {
    case eTimeUnitYear:
        SetMonthStart(d, (d.m_Year + static_cast<long>(count)) * 12L);
        break;
    case eTimeUnitHalfYear:
        // Snaps to the first month of the half before stepping: May 2024 plus one half year is 1
        // July 2024.
        SetMonthStart(d, d.m_Year * 12L + (d.m_Month - 1) / 6 * 6 + 6L * count);
        break;
    case eTimeUnitQuarter:
        SetMonthStart(d, d.m_Year * 12L + (d.m_Month - 1) / 3 * 3 + 3L * count);
        break;
    case eTimeUnitMonth:
        SetMonthStart(d, MonthIndex(d) + count);
        break;
    case eTimeUnitThirdOfMonth: {
        // Thirds start on the 1st, the 11th and the 21st.
        const long third = MonthIndex(d) * 3 + std::min((d.m_Day - 1) / 10, 2) + count;
        SetMonthStart(d, FloorDiv(third, 3));
        // Remainders 0, 1 and 2 become days 1, 11 and 21, so 25 January plus one third is 1
        // February.
        d.m_Day = static_cast<QKLong>(1 + 10 * (third - FloorDiv(third, 3) * 3));
        break;
    }
    case eTimeUnitWeek: {
        midnight();
        // Days back to the start of the week, kept within 0 to 6 by the second modulo. first
        // counts from Sunday as 0 here, like m_WeekDay.
        const long back = ((d.m_WeekDay - first) % 7 + 7) % 7;
        FromSeconds(ToSeconds(d) + (7L * count - back) * kSecondsPerDay, d);
        break;
    }
    case eTimeUnitDay:
        midnight();
        FromSeconds(ToSeconds(d) + count * kSecondsPerDay, d);
        break;
    case eTimeUnitHour:
        d.m_Minute = 0;
        FromSeconds(ToSeconds(d) + count * 3600L, d);
        break;
    case eTimeUnitMinute:
        FromSeconds(ToSeconds(d) + count * 60L, d);
        break;
    default:
        return date;
    }
    return d.CreateDouble();
}

// --- Basic-style format tokens ------------------------------------------------

namespace {

// Turns Basic-style date tokens into a strftime format, writing the numbers
// that strftime has no plain (unpadded) form for directly.
class BasicTokenConverter {
public:
    BasicTokenConverter(const CQKDate& date, int first, int rule) : m_Date(date), m_First(first), m_Rule(rule) {}

    std::wstring Convert(std::wstring_view pattern)
    {
        m_Pattern = pattern;
        for (m_At = 0; m_At < m_Pattern.size();) Step();
        return m_Out;
    }

private:
    // Moves on only when the whole token matches. With anyCase just the pattern is lowered, so the
    // token itself must be in lower case.
    bool Take(std::wstring_view token, bool anyCase = false)
    {
        if (m_Pattern.size() - m_At < token.size()) return false;
        for (std::size_t i = 0; i < token.size(); ++i) {
            wchar_t c = m_Pattern[m_At + i];
            if (anyCase) c = QKStr::ToLower(c);
            if (c != token[i]) return false;
        }
        m_At += token.size();
        return true;
    }

    void Emit(std::wstring_view text, bool hourToken = false)
    {
        // Each emitted token sets or clears the hour context, which makes "mm" mean minutes in
        // "hh:mm" but the month in "yyyy-mm".
        m_Out += text;
        m_AfterHour = hourToken;
    }

    void EmitNumber(long value) { Emit(std::to_wstring(value)); }

    // Once a clock marker appears, the hours already written use the 12-hour clock.
    void UseTwelveHourClock()
    {
        for (std::size_t at = 0; (at = m_Out.find(L'%', at)) != std::wstring::npos; ++at) {
            // An escaped percent sign is stepped over as a pair; otherwise the text "%%H" would be
            // taken for an hour.
            if (m_Out.compare(at, 2, L"%%") == 0) {
                ++at;
            } else if (m_Out.compare(at, 2, L"%H") == 0) {
                m_Out[at + 1] = L'I';
            } else if (m_Out.compare(at, 3, L"%-H") == 0) {
                m_Out[at + 2] = L'I';
            }
        }
    }

    void Step()
    {
        const wchar_t c = m_Pattern[m_At];
        // Longer tokens must be tried before their prefixes, or "dddd" would be read as four
        // single days. c is read before Take moves on, so the markers can follow the case of the
        // pattern.
        if (Take(L"dddd")) return Emit(L"%A");
        if (Take(L"ddd")) return Emit(L"%a");
        if (Take(L"dd")) return Emit(L"%d");
        if (Take(L"d")) return EmitNumber(m_Date.m_Day);
        if (Take(L"ww")) return m_Rule != 0 ? EmitNumber(m_Date.FirstWeekOfYear(m_First, m_Rule)) : Emit(L"%U");
        if (Take(L"w")) return EmitNumber(m_Date.FirstDayOfWeek(m_First));
        if (Take(L"am/pm", true)) return Marker(c == L'A' ? (m_Date.m_Hour < 12 ? L"AM" : L"PM") : (m_Date.m_Hour < 12 ? L"am" : L"pm"));
        if (Take(L"ampm", true)) return Marker(L"%p");
        if (Take(L"a/p", true)) return Marker(c == L'A' ? (m_Date.m_Hour < 12 ? L"A" : L"P") : (m_Date.m_Hour < 12 ? L"a" : L"p"));
        if (Take(L"mmmm", true)) return Emit(L"%B");
        if (Take(L"mmm", true)) return Emit(L"%b");
        if (Take(L"mm", true)) return Emit(m_AfterHour ? L"%M" : L"%m");
        if (Take(L"m", true)) return EmitNumber(m_AfterHour ? m_Date.m_Minute : m_Date.m_Month);
        if (Take(L"yyyy")) return EmitNumber(std::max<long>(m_Date.m_Year, 0));
        if (Take(L"yy")) return Emit(L"%y");
        if (Take(L"y")) return Emit(L"%j");
        if (Take(L"hh")) return Emit(L"%H", true);
        if (Take(L"h")) return Emit(L"%-H", true);
        if (Take(L"q")) return EmitNumber(m_Date.m_Month >= 1 ? (m_Date.m_Month - 1) / 3 + 1 : 1);
        if (Take(L"nn")) return Emit(L"%M");
        if (Take(L"n")) return EmitNumber(m_Date.m_Minute);
        if (Take(L"ss")) return Emit(L"%S");
        if (Take(L"s")) return EmitNumber(m_Date.m_Second);
        ++m_At;
        if (c == L'\\') {
            // A backslash makes the next character literal; at the end of the pattern it gives
            // nothing.
            if (m_At < m_Pattern.size()) Literal(m_Pattern[m_At++]);
            return;
        }
        Literal(c);
    }

    void Marker(std::wstring_view text)
    {
        UseTwelveHourClock();
        Emit(text);
    }

    // Literal characters do not end the hour context of "m" and "mm".
    void Literal(wchar_t c) { m_Out += c == L'%' ? std::wstring_view(L"%%") : std::wstring_view(&c, 1); }

    const CQKDate& m_Date;
    const int m_First;
    const int m_Rule;
    std::wstring_view m_Pattern;
    std::size_t m_At = 0;
    std::wstring m_Out;
    bool m_AfterHour = false;
};

}  // namespace

std::wstring CQKDate::FormatTokens(std::wstring_view pattern, int first, int rule) const
{
    const std::wstring format = BasicTokenConverter(*this, first, rule).Convert(pattern);
    std::tm time{};
    CreateTM(time);
    if (time.tm_year < 0) time.tm_year = 0;
    wchar_t buffer[256];
    QKStr::wcsftime(buffer, 256, format.c_str(), &time);
    return buffer;
}
