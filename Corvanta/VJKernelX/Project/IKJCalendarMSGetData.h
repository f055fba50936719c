#pragma once
// What the working-time arithmetic reads of a calendar: the day record in
// effect on a date, after excepted days and base calendars are resolved.

struct CKJCalendarDayData;

class IKJCalendarMSGetData {
public:
    virtual ~IKJCalendarMSGetData() = default;

    // Whether some week day, resolved through the base calendars, is working
    // with at least one period.
    virtual bool IsContainWorkTime() = 0;
    // The record in effect on the date's day; never null.
    virtual CKJCalendarDayData* GetCalendarDayData(double dDate) = 0;

    // The two below let the arithmetic cross runs of ordinary days (days
    // that no excepted day covers) a week at a time instead of a day at a time.

    // The week day's record in effect on a day that no excepted day covers.
    virtual CKJCalendarDayData* GetWeekDayDataInEffect(int nWeekDay) = 0;
    // The nearest day number at or after (nDirection >= 0) or at or before
    // (nDirection < 0) nDay that is an excepted day of the calendar or of its
    // base chain, with the record in effect on it (the nearest calendar's);
    // false when there is none in that direction.
    virtual bool FindExceptedDay(int nDay, int nDirection, int& rDay, CKJCalendarDayData*& rDayData) = 0;

protected:
    IKJCalendarMSGetData() = default;
    IKJCalendarMSGetData(IKJCalendarMSGetData const&) = default;
    IKJCalendarMSGetData& operator=(IKJCalendarMSGetData const&) = default;
};
