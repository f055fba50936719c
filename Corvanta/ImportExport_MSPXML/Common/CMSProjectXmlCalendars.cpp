/*
 * Turns the calendar rows gathered by Add into kernel calendars. Build first makes or borrows a
 * calendar for each row, fills it and records it under its UID, and only then sets the bases
 * through Find. Fill resets a calendar before it writes the row's week days and hands exceptions
 * to Except. The budget of excepted days is shared by all the rows of one object and Build does
 * not refill it, so a new import needs a new object.
 */
#include "CMSProjectXmlCalendars.h"

#include "IKJCalendarMS.h"
#include "IKJCalendarManagerMS.h"
#include "KJCalendarMSAlg.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDaysOfWeek = 7;

// A period that ends at midnight ends with its day.
std::pair<double, double> WorkPeriodOfDay(std::pair<double, double> const& time)
{
    return {time.first, time.second == 0.0 ? 1.0 : time.second};
}

}  // namespace

std::size_t CMSProjectXmlCalendars::WorkspaceRow(std::optional<long> projectCalendarUID) const
{
    if (projectCalendarUID)
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].uid == projectCalendarUID)
                return i;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].isBase)
            return i;
    // An index past the end matches no row, so Build then makes a new calendar for each row and
    // leaves the workspace calendar alone.
    return m_rows.size();
}

void CMSProjectXmlCalendars::Build(IKJCalendarManagerMS* manager, std::optional<long> projectCalendarUID)
{
    if (manager == nullptr)
        return;
    std::size_t const workspace = WorkspaceRow(projectCalendarUID);
    // Runs parallel to m_rows; a null entry marks a calendar the kernel did not give, and the base
    // pass skips it.
    std::vector<IKJCalendarMS*> made(m_rows.size(), nullptr);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        made[i] = i == workspace ? manager->GetWorkspaceCalendar() : manager->NewCalendar();
        if (made[i] == nullptr)
            continue;
        // With a repeated UID, emplace keeps the first calendar, so Find never returns the later
        // one.
        if (m_rows[i].uid)
            m_byUID.emplace(*m_rows[i].uid, made[i]);
        Fill(*made[i], m_rows[i]);
    }
    // The kernel refuses a base that would close a loop.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        IKJCalendarMS* base = m_rows[i].baseUID > 0 ? Find(m_rows[i].baseUID) : nullptr;
        if (made[i] != nullptr && base != nullptr)
            made[i]->SetBaseCalendar(base);
    }
}

IKJCalendarMS* CMSProjectXmlCalendars::Find(long uid) const
{
    auto const found = m_byUID.find(uid);
    return found != m_byUID.end() ? found->second : nullptr;
}

void CMSProjectXmlCalendars::Fill(IKJCalendarMS& calendar, SCalendar const& row)
{
    calendar.SetName(row.name);
    calendar.ClearExceptedDays();
    // A week day the file does not give inherits from the base calendar.
    for (int i = 0; i < kDaysOfWeek; ++i) {
        calendar.SetWeekDayWorking(i, false);
        calendar.ClearWeekDayWorkTimes(i);
        calendar.SetWeekDayIsNull(i, true);
    }
    for (SWeekDay const& day : row.weekDays) {
        if (day.dayType < 1) {
            Except(calendar, day);
            continue;
        }
        // Day types beyond Saturday name no day of the week.
        int const index = day.dayType - 1;
        if (index >= kDaysOfWeek)
            continue;
        calendar.SetWeekDayIsNull(index, false);
        calendar.SetWeekDayWorking(index, day.working);
        // A second entry for the same week day replaces the working times of the first instead of
        // adding to them.
        calendar.ClearWeekDayWorkTimes(index);
        for (auto const& time : day.workingTimes) {
            auto const [from, to] = WorkPeriodOfDay(time);
            calendar.AddWeekDayWorkTime(index, from, to);
        }
    }
}

void CMSProjectXmlCalendars::Except(IKJCalendarMS& calendar, SWeekDay const& day)
{
    if (!day.dates)
        return;
    double const first = std::max(CKJCalendarMSAlg::DayOf(day.dates->first), CKJCalendarMSAlg::kMinDay);
    double const last = std::min(day.dates->second, CKJCalendarMSAlg::kMaxDay);
    // Written as a negation so that a NaN date is turned away along with a reversed period.
    if (!(first <= last))
        return;
    // Both ends count: first 100 and last 102.7 give floor(2.7) + 1 = 3 days, 100 to 102.
    double const count = std::floor(last - first) + 1.0;
    // With 10 days left, a period of 14 enters its first 10 and counts 4 as dropped.
    double const taken = std::min(count, static_cast<double>(m_daysLeft));
    m_daysLeft -= static_cast<long>(taken);
    m_droppedDays += static_cast<long>(count - taken);
    for (double d = first; d < first + taken; d += 1.0) {
        calendar.SetExceptedDay(d, true);
        calendar.SetExceptedDayWorking(d, day.working);
        for (auto const& time : day.workingTimes) {
            auto const [from, to] = WorkPeriodOfDay(time);
            calendar.AddExceptedDayWorkTime(d, from, to);
        }
    }
}
