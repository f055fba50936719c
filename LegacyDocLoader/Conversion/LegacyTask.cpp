/*
 * Converts a task's dates, duration, percentage and resources for the exchange record. SetTaskInfo
 * calls the converters and sets a date or duration bit only when its converter returned a value.
 * Dates go through integer calendar arithmetic, so neither locale nor time zone affects them.
 * Range checks precede the casts to integers, because casting a double that does not fit is
 * undefined.
 */
#include "LegacyTask.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "LegacyText.h"
#include "VORERecords.h"
#include "XJTaskProp.h"

namespace legacy_task {

namespace {

// Days of 1 January 100 and 31 December 9999 counted from 30 December
// 1899, the OLE Automation range.
constexpr double kFirstOleDay = -657434.0;
constexpr double kLastOleDay = 2958465.0;

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The proleptic Gregorian date of a day counted from 1 January 1970.
CivilDate CivilFromDays(std::int64_t days)
{
    // Moves day 0 to 1 March of year 0, so a leap day falls at the end of a counted year.
    days += 719468;
    // Rounds down for negative days too: day -1 gives era -1 and day 146096 within it.
    std::int64_t const era = (days >= 0 ? days : days - 146096) / 146097;
    auto const dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned const yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned const dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // March counts as month 0. Day 306 of the year gives shifted month 10, day 1: 1 January, hence
    // the year added below.
    unsigned const shiftedMonth = (5 * dayOfYear + 2) / 153;
    unsigned const day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    unsigned const month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    std::int64_t const year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

}  // namespace

std::optional<std::string> FormatTaskDate(double oleDate)
{
    if (!std::isfinite(oleDate)) {
        return std::nullopt;
    }
    // The whole days count toward zero; the fraction is the time of day,
    // also before 1900.
    double const wholeDays = std::trunc(oleDate);
    // Tested after truncation, so 2958465.75 still counts as 31 December 9999.
    if (wholeDays < kFirstOleDay || wholeDays > kLastOleDay) {
        return std::nullopt;
    }
    auto const days = static_cast<std::int64_t>(wholeDays);
    constexpr std::int64_t kOleDayOfUnixEpoch = 25569;
    CivilDate const date = CivilFromDays(days - kOleDayOfUnixEpoch);
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", date.day, date.month, static_cast<int>(date.year));
    return std::string(text);
}

std::optional<int> TaskDurationHours(double hours)
{
    if (!std::isfinite(hours)) {
        return std::nullopt;
    }
    double const whole = std::trunc(hours);
    // Both int limits are exact as doubles; 2147483647.9 truncates to the largest int and passes.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

int TaskPercentage(double percent)
{
    if (std::isnan(percent)) {
        return 0;
    }
    if (percent <= 0.0) {
        return 0;
    }
    if (percent >= 100.0) {
        return 100;
    }
    return static_cast<int>(percent);
}

void SetTaskInfo(XJTaskProp const& task, VORE_TASK& record)
{
    // Assignment drops bits the record held before.
    record.m_nMask = VORE_TASK::ePercentage | VORE_TASK::eResources;
    if (task.hasStart) {
        if (auto const date = FormatTaskDate(task.startDate)) {
            record.m_sStartDate = *date;
            record.m_nMask |= VORE_TASK::eStart;
        }
    }
    if (task.hasFinish) {
        if (auto const date = FormatTaskDate(task.finishDate)) {
            record.m_sDeadlineDate = *date;
            record.m_nMask |= VORE_TASK::eDeadline;
        }
    }
    if (task.hasDuration) {
        if (auto const hours = TaskDurationHours(task.durationHours)) {
            record.m_nDurationHours = *hours;
            record.m_nMask |= VORE_TASK::eDuration;
        }
    }
    record.m_nPercentage = TaskPercentage(task.percentComplete);
    // The resources must end with a zero byte; null gives an empty text.
    record.m_sResources = task.resources != nullptr ? legacy_text::MacRomanToUtf8(std::string_view(task.resources)) : std::string();
}

}  // namespace legacy_task
