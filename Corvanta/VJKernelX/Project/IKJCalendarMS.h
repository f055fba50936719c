#pragma once
// A working-time calendar: seven week days, excepted single days and an
// optional base calendar it inherits from. Setters are carried out by the
// kernel's calendar manager, undoably, with a calendar event.

#include "IKJCalendarMSGeneral.h"
#include "IQKObject.h"
#include "IteratorT.h"
#include "KJCalendarMSTimePeriod.h"

#include <string>

class IKJCalendarMS : public IKJCalendarMSGeneral, public virtual IQKObject {
public:
    virtual void SetName(std::wstring sName) = 0;
    virtual std::wstring GetName() = 0;
    // A calendar that would make the chain of bases a loop is refused.
    virtual void SetBaseCalendar(IKJCalendarMS* pBase) = 0;
    virtual IKJCalendarMS* GetBaseCalendar() = 0;

    virtual void SetWeekDayIsNull(int nWeekDay, bool bIsNull) = 0;
    virtual bool GetWeekDayIsNull(int nWeekDay) = 0;
    virtual void SetWeekDayWorking(int nWeekDay, bool bWorking) = 0;
    virtual bool GetWeekDayWorking(int nWeekDay) = 0;
    virtual void ClearWeekDayWorkTimes(int nWeekDay) = 0;
    virtual bool AddWeekDayWorkTime(int nWeekDay, double dStart, double dFinish) = 0;
    virtual int GetWeekDayWorkTimesCount(int nWeekDay) = 0;
    virtual CKJCalendarMSTimePeriod GetWeekDayWorkTime(int nWeekDay, int nIndex) = 0;

    virtual bool IsExceptedDay(double dDate) = 0;
    virtual void SetExceptedDay(double dDate, bool bSet) = 0;
    virtual void ClearExceptedDays() = 0;
    virtual void SetExceptedDayWorking(double dDate, bool bWorking) = 0;
    virtual bool GetExceptedDayWorking(double dDate) = 0;
    // The calendar's own excepted days, ascending, each at midnight.
    virtual IteratorT<double> CreateIterator() = 0;
    virtual void ClearExceptedDayWorkTimes(double dDate) = 0;
    virtual bool AddExceptedDayWorkTime(double dDate, double dStart, double dFinish) = 0;
    virtual int GetExceptedDayWorkTimeCount(double dDate) = 0;
    virtual CKJCalendarMSTimePeriod GetExceptedDayWorkTime(double dDate, int nIndex) = 0;

    virtual bool IsDayWorking(double dDate) = 0;
    virtual int GetDayWorkTimePeriodCount(double dDate) = 0;
    virtual CKJCalendarMSTimePeriod GetDayWorkTimePeriod(double dDate, int nIndex) = 0;
};
