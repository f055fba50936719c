#pragma once
// Task data of the older documents as the exchange record's task. Dates
// are written "DD.MM.YYYY" whatever the user's locale (the form the
// application's reader of these records takes), from OLE Automation dates.
// A date or duration that is not a number, or lies outside the years 100
// to 9999 or the int range, is left out: its field stays empty and its bit
// unset. The percentage is cut to 0..100.

#include <optional>
#include <string>

struct VORE_TASK;
struct XJTaskProp;

namespace legacy_task {

// "DD.MM.YYYY" of the day the date falls on; none for a date out of range.
std::optional<std::string> FormatTaskDate(double oleDate);
// Whole hours (truncated toward zero); none out of range.
std::optional<int> TaskDurationHours(double hours);
// Truncated toward zero and cut to 0..100; not a number gives 0.
int TaskPercentage(double percent);

// Fills the record from the task: percentage and resources always, start,
// deadline and duration when present and in range.
void SetTaskInfo(XJTaskProp const& task, VORE_TASK& record);

}  // namespace legacy_task
