#pragma once
// The kernel's calendars: the workspace calendar that tasks and links
// schedule through, further calendars for resources, and the conversion of
// amounts of working time to and from display units.

#include "IQKObject.h"
#include "IteratorT.h"
#include "VJStdTime.h"

class IKJCalendarMS;

class IKJCalendarManagerMS : public virtual IQKObject {
public:
    virtual IteratorT<IKJCalendarMS*> CreateIterator() = 0;
    virtual IteratorT<IKJCalendarMS*> CreateRIterator() = 0;
    virtual IKJCalendarMS* NewCalendar() = 0;
    virtual IKJCalendarMS* GetWorkspaceCalendar() = 0;
    // An amount (days of 24 working hours) in the unit, and back; the day,
    // week and month follow kernel properties 258 to 260.
    virtual double TimePeriod2TimePeriodByMod(double dPeriod, EVJStdTime eUnit) = 0;
    virtual double TimePeriodByMod2TimePeriod(double dValue, EVJStdTime eUnit) = 0;
};
