/*
 * Describes working-time calculations as rows of input and expected result, and runs them against
 * the calendar algorithm. RunCases walks a table and hands each row to RunCase, which picks the
 * algorithm call by the row's Op and compares both result and success. The caller must pair a
 * table with a calendar that matches it, since the rows hold results for one particular set of
 * working hours. Dates and amounts are both in days, so a working day of eight hours is 1.0 / 3.
 */
#pragma once
// The working-time arithmetic as tables of cases, run on any calendar's data
// face: once on plain data, once on kernel calendars.

#include "IKJCalendarMSGetData.h"
#include "KJCalendarMSAlg.h"
#include "KernelTestValues.h"

#include <gtest/gtest.h>

#include <span>

namespace calendar_cases {

// Monday 1 January 2024.
inline constexpr double M = kernel_test::kMonday;
using kernel_test::H;

// The first three operations report success next to their result. The two Next operations return
// just a date, so their rows must have ok set to true.
enum class Op { Finish, Start, Duration, NextForward, NextBackward };

// The expected value counts even where ok is false: a failed Finish or Start gives back the date
// it was given, and a failed Duration gives 0. As an example of the long rows, 1000 / 3 days are
// 1000 working days or 200 weeks, which end on the Friday of the last week, M + 199 * 7 + 4, at
// 17:00. With the two excepted days, 8 and 7 hours are lost, and these 15 hours run on to Tuesday
// 16:00 of week 201.
struct Case {
    const char* name;
    Op op;
    double a;  // start (Finish, Duration), finish (Start), date (Next*)
    double b;  // amount (Finish, Start), finish (Duration)
    double expected;
    bool ok;
};

// The standard week: Monday to Friday 8:00-12:00 and 13:00-17:00.
inline constexpr Case kStandardWeek[] = {
    {"whole day ends at 17:00, not next 8:00", Op::Finish, M + H(8), 1.0 / 3, M + H(17), true},
    {"start at a period's end continues at 13:00", Op::Finish, M + H(12), 1.0 / 6, M + H(17), true},
    {"weekend is skipped", Op::Finish, M + 4 + H(13), 1.0 / 3, M + 7 + H(12), true},
    {"one hour", Op::Finish, M + H(9), H(1), M + H(10), true},
    {"negative amount goes backward", Op::Finish, M + H(17), -1.0 / 3, M + H(8), true},
    {"zero amount on a Sunday", Op::Finish, M - 1 + H(10), 0.0, M - 1 + H(10), true},
    {"Sunday start begins on Monday", Op::Finish, M - 1 + H(10), H(1), M + H(9), true},
    {"1000 working days", Op::Finish, M + H(8), 1000.0 / 3, M + 199 * 7 + 4 + H(17), true},
    {"1000 working days and 2 hours", Op::Finish, M + H(8), 1000.0 / 3 + H(2), M + 200 * 7 + H(10), true},
    {"whole day back", Op::Start, M + H(17), 1.0 / 3, M + H(8), true},
    {"finish at 13:00 ends in the morning", Op::Start, M + H(13), H(1), M + H(11), true},
    {"1000 working days back", Op::Start, M + 199 * 7 + 4 + H(17), 1000.0 / 3, M + H(8), true},
    {"duration of a day", Op::Duration, M + H(8), M + H(17), 1.0 / 3, true},
    {"duration over a weekend", Op::Duration, M - 3 + H(12), M + H(10), 0.25, true},
    {"equal within tolerance", Op::Duration, M + H(10), M + H(10) + 5e-06, 0.0, true},
    {"start after finish", Op::Duration, M + 1, M, 0.0, false},
    {"duration of 200 weeks", Op::Duration, M + H(8), M + 199 * 7 + 4 + H(17), 1000.0 / 3, true},
    {"noon moves to 13:00", Op::NextForward, M + H(12), 0.0, M + H(13), true},
    {"inside work stays", Op::NextForward, M + H(9), 0.0, M + H(9), true},
    {"Saturday moves to Monday", Op::NextForward, M - 2 + H(10), 0.0, M + H(8), true},
    {"13:00 back to 12:00", Op::NextBackward, M + H(13), 0.0, M + H(12), true},
    {"Monday 8:00 back to Friday 17:00", Op::NextBackward, M + H(8), 0.0, M - 3 + H(17), true},
    // Amounts and dates that no calendar can reach end, and fail.
    {"huge amount", Op::Finish, M, 1e9, M, false},
    {"enormous amount", Op::Finish, M, 1e300, M, false},
    {"huge amount back", Op::Start, M, 1e9, M, false},
    {"date beyond the calendar", Op::Finish, 1e15, 1.0, 1e15, false},
    {"duration to a date beyond the calendar", Op::Duration, M, 1e12, 0.0, false},
    {"next working moment of a date beyond", Op::NextForward, 1e15, 0.0, 1e15, true},
};

// A calendar derived from the standard week whose base holds two excepted
// days: Monday M not working, Wednesday M + 2 working 10:00-11:00 only.
inline constexpr Case kDerivedFromExceptedBase[] = {
    {"excepted Monday moves the day to Tuesday", Op::Finish, M + H(8), 1.0 / 3, M + 1 + H(17), true},
    {"short Wednesday", Op::Finish, M + 1 + H(8), 2.0 / 3, M + 3 + H(16), true},
    {"back over the excepted Monday", Op::Start, M + 1 + H(12), 1.0 / 3, M - 3 + H(13), true},
    {"duration over the excepted Monday", Op::Duration, M - 3 + H(13), M + 1 + H(12), 1.0 / 3, true},
    {"duration over the short Wednesday", Op::Duration, M + 1 + H(8), M + 3 + H(16), 2.0 / 3, true},
    {"next working moment skips the excepted Monday", Op::NextForward, M + H(9), 0.0, M + 1 + H(8), true},
    {"next working moment on the short Wednesday", Op::NextForward, M + 2 + H(9), 0.0, M + 2 + H(10), true},
    {"back from Tuesday skips the excepted Monday", Op::NextBackward, M + 1 + H(8), 0.0, M - 3 + H(17), true},
    {"back from Wednesday noon", Op::NextBackward, M + 2 + H(12), 0.0, M + 2 + H(11), true},
    {"1000 days lose 15 hours to the two days", Op::Finish, M + H(8), 1000.0 / 3, M + 200 * 7 + 1 + H(16), true},
};

inline void RunCase(IKJCalendarMSGetData* pData, Case const& c)
{
    // Names the row in a failure message, as the checks below are shared by all rows.
    SCOPED_TRACE(c.name);
    // No row expects -1, so a call that leaves the result unset shows up.
    double dResult = -1.0;
    // Stays true for the Next operations, which have no success to report.
    bool bOk = true;
    switch (c.op) {
    case Op::Finish: bOk = CKJCalendarMSAlg::GetFinish(pData, c.a, c.b, dResult, nullptr); break;
    case Op::Start: bOk = CKJCalendarMSAlg::GetStart(pData, c.a, c.b, dResult, nullptr); break;
    case Op::Duration: bOk = CKJCalendarMSAlg::GetDuration(pData, c.a, c.b, dResult, nullptr); break;
    case Op::NextForward: dResult = CKJCalendarMSAlg::GetNextForwardRestTime(pData, c.a); break;
    case Op::NextBackward: dResult = CKJCalendarMSAlg::GetNextBackwardRestTime(pData, c.a); break;
    }
    EXPECT_EQ(bOk, c.ok);
    // The tolerance grows with the value, because a double holds fewer decimals of a large date.
    // Near day 45000 it is 4.5e-5 days, about four seconds; for values up to 1 it stays 1e-9.
    EXPECT_NEAR(dResult, c.expected, 1e-9 * std::max(1.0, std::abs(c.expected)));
}

// The span takes tables of different lengths. A failed row does not stop the ones after it.
inline void RunCases(IKJCalendarMSGetData* pData, std::span<Case const> cases)
{
    for (Case const& c : cases)
        RunCase(pData, c);
}

}  // namespace calendar_cases
