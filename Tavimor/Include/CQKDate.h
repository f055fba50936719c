#pragma once
// A broken-down date and time, and its conversion to and from OLE Automation
// dates: doubles counting days since 30 December 1899, the time of day as the
// fraction of a day. For a negative date the whole days count toward zero and
// the fraction is still the time of day: -1.25 is 29 December 1899, 06:00.

#include "QKTypes.h"

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

struct WQBMonthName {
    const wchar_t* m_LongName;
    const wchar_t* m_ShortName;
    QKLong m_Month;
};

// Units of IncDate.
enum KJTimeUnits : QKLong {
    eTimeUnitYear = 0,
    eTimeUnitHalfYear = 1,
    eTimeUnitQuarter = 2,
    eTimeUnitMonth = 3,
    eTimeUnitThirdOfMonth = 4,
    eTimeUnitWeek = 5,
    eTimeUnitDay = 6,
    eTimeUnitHour = 7,
    eTimeUnitMinute = 8,
};

// Rules of FirstWeekOfYear.
enum EQKFirstWeekRule : QKLong {
    eWeekOfJanuaryFirst = 1,  // the week of 1 January is week 1
    eFirstFourDayWeek = 2,    // the first week with four days (ISO 8601 with Monday)
    eFirstFullWeek = 3,       // the first full week
};

class CQKDate {
public:
    static const WQBMonthName WQBMonthNames[12];
    static const QKLong WQBMonthDays[12];
    static const QKLong WQBMonthDaysH[12];

    QKLong m_Year = 0;
    QKLong m_Month = 0;
    QKLong m_Day = 0;
    QKLong m_Hour = 0;
    QKLong m_Minute = 0;
    QKLong m_Second = 0;
    QKLong m_WeekDay = 0;  // 0 Sunday to 6 Saturday

    void LoadDouble(double oleDate);
    double CreateDouble() const;
    // Today, 00:00:00, in the system's time zone.
    void LoadLocalDate(int flag = 0);
    void LoadTM(const std::tm& time);
    void CreateTM(std::tm& time) const;

    void Reset();
    void DefaultDate();
    void DefaultTime();

    // Ranges only: 31 February passes.
    bool IsValid() const;
    bool IsBigYear() const;
    int GetDayOfYear() const;
    void SetWeek();
    // The weekday's position 1 to 7 in a week starting on first (1 Sunday to
    // 7 Saturday; 0 means Monday).
    int FirstDayOfWeek(int first) const;
    // The week number under a rule of EQKFirstWeekRule; any other rule gives
    // the whole weeks since the start of the week of 1 January. A day before
    // the year's first counted week belongs to the last week of the previous
    // year; under rule 2 a day in the week that holds the next year's week 1
    // is in week 1.
    int FirstWeekOfYear(int first, int rule) const;

    // Form 1 "JANUARY", 2 "Jan", 3 "JAN", any other "January". Writes at most
    // size characters including the terminator; returns the buffer.
    wchar_t* GetMonthStr(wchar_t* buffer, std::size_t size, int form) const;
    std::wstring GetMonthStr(int form) const;
    // Turns the text to capitals in place; the month it names, else 0.
    static int ConvMonth(wchar_t* text);

    // Two-digit years: 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
    void CorrectYear();
    // Turns the text to capitals in place; "PM" moves an hour below 12 to the
    // afternoon; an hour above 23 loses 24.
    void CorrectHour(wchar_t* text);

    // The date in the system's short date style.
    void GetDate(wchar_t* buffer, std::size_t size) const;
    // Formats the date with a pattern of Basic-style tokens held in the buffer
    // (at most size characters including the terminator) and leaves the
    // result there.
    void GetDateFormat(wchar_t* buffer, std::size_t size, int first, int rule) const;
    std::wstring GetDateFormat(std::wstring_view pattern, int first, int rule) const;
    // The same for a pattern whose named patterns ("ddddd", "dddddd", "ttttt",
    // "c") are already expanded: tokens to strftime conversions, then the
    // formatting itself (at most 255 characters).
    std::wstring FormatTokens(std::wstring_view pattern, int first, int rule) const;

private:
    int WeekOneStart(int year, int first, int rule) const;
};

// The date (no time) in the current locale's long (style 0) or short (any
// other style) date style, as the same calendar date in any time zone.
void FormatDateBySystemSettings(std::wstring& text, int style, double oleDate);

// Moves an OLE date by count units of KJTimeUnits, aligned to the unit's
// start; any other unit leaves the date unchanged.
double IncDate(int unit, int count, double date, int first);
