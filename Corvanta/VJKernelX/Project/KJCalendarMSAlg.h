#pragma once
// Working-time arithmetic over one calendar: amounts of work (days of 24
// working hours) to dates and back. Stateless; reads the calendar only
// through its data face.

#include "KJCalendarPeriodMap.h"

class IKJCalendarMSGetData;
struct CKJCalendarDayData;

// Tolerance of the amount still to place and of comparing a start with a finish.
inline constexpr double DEF_MAX_DOUBLE_DATE_ERROR = 1e-05;

class CKJCalendarMSAlg {
public:
    // Tolerance of the next-working-time searches.
    static constexpr double kRestTimeTolerance = 1e-06;
    // The dates the arithmetic walks: 1 January 100 to 31 December 9999.
    // A date outside, or a result that would fall outside, is a failure.
    static constexpr double kMinDay = -657434.0;
    static constexpr double kMaxDay = 2958465.0;

    static bool GetFinish(IKJCalendarMSGetData* pData, double dStart, double dDuration, double& rFinish,
                          CKJCalendarPeriodMap* pMap);
    static bool GetStart(IKJCalendarMSGetData* pData, double dFinish, double dDuration, double& rStart,
                         CKJCalendarPeriodMap* pMap);
    static bool GetDuration(IKJCalendarMSGetData* pData, double dStart, double dFinish, double& rDuration,
                            CKJCalendarPeriodMap* pMap);
    static double GetNextForwardRestTime(IKJCalendarMSGetData* pData, double dDate);
    static double GetNextBackwardRestTime(IKJCalendarMSGetData* pData, double dDate);
    static double GetDayStartTime(IKJCalendarMSGetData* pData, double dDate, bool* pbFound);
    static double GetDayFinishTime(IKJCalendarMSGetData* pData, double dDate, bool* pbFound);
    static double GetDayWorkingTime(IKJCalendarMSGetData* pData, double dDate, double dFrom, double dTo,
                                    bool bUseFrom, bool bUseTo, CKJCalendarPeriodMap* pMap);

    // Adds to rSum, period by period, the day's working time between two
    // times of it (fractions of the day, either may lie outside it); the
    // stretches go to pMap as dates of the day dDay.
    static void AddWorkWithinDay(CKJCalendarDayData const& day, double dDay, double dFrom, double dTo, double& rSum,
                                 CKJCalendarPeriodMap* pMap);

    // 0 Sunday to 6 Saturday; day 0 (30 December 1899) is a Saturday.
    static int GetWeekDayByDate(double dDate);
    static constexpr bool IsWeekDay(int nWeekDay) { return nWeekDay >= 0 && nWeekDay < 7; }
    // The date's day: its integer part, truncated toward zero.
    static double DayOf(double dDate);
    static bool IsInRange(double dDate);
    // The date's day as an integer, the date first kept within the range.
    static int DayNumber(double dDate);
};
