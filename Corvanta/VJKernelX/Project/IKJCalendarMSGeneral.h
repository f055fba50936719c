#pragma once
// The working-time arithmetic a calendar offers: amounts of work (days of
// 24 working hours) to dates and back, following the calendar.

#include "KJCalendarPeriodMap.h"

class IKJCalendarMSGeneral {
public:
    virtual ~IKJCalendarMSGeneral() = default;

    virtual bool GetFinish(double dStart, double dDuration, double& rFinish, CKJCalendarPeriodMap* pMap) = 0;
    // False with 0.0 when the start lies after the finish.
    virtual bool GetDuration(double dStart, double dFinish, double& rDuration, CKJCalendarPeriodMap* pMap) = 0;
    virtual bool GetStart(double dFinish, double dDuration, double& rStart, CKJCalendarPeriodMap* pMap) = 0;
    virtual double GetNextForwardRestTime(double dDate) = 0;
    virtual double GetNextBackwardRestTime(double dDate) = 0;
    virtual double GetDayStartTime(double dDate) = 0;
    virtual double GetDayFinishTime(double dDate) = 0;
    virtual double GetDayWorkingTime(double dDate, double dFrom, double dTo, bool bUseFrom, bool bUseTo) = 0;
};
