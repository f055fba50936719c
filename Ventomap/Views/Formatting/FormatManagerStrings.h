#pragma once
// The format manager's user-interface texts, registered by name at start-up
// in this order.

class IQKStringManager;

enum class EFormatManagerString {
    DefaultCurrencySymbol,
    LMinSymbol,
    LHourSymbol,
    LDaySymbol,
    LWeekSymbol,
    LMonthSymbol,
    MinSymbol,
    HourSymbol,
    DaySymbol,
    WeekSymbol,
    MonthSymbol,
    ResourceTypeMaterial,
    ResourceTypeWorker,
    LinkTypeStartToStart,
    LinkTypeStartToFinish,
    LinkTypeFinishToStart,
    LinkTypeFinishToFinish,
    Count,
};

// Registers the seventeen texts with their English defaults and keeps the
// handles for FormatManagerStringHandle.
void RegisterFormatManagerStrings(IQKStringManager& strings);

// The handle registered for the text; 0 before registration.
int FormatManagerStringHandle(EFormatManagerString text);
