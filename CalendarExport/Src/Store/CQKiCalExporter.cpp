/*
 * Turns titled start and end times into events of one calendar file. ExportToCalendar drives the
 * work: it prepares the store, finds the target calendar or builds one in memory, adds the events,
 * and only then saves the file. A UID that matches nothing leads to a new calendar, whose fresh
 * identifier also names its file. Items and preferences are held by reference, so they must
 * outlive the exporter.
 */
#include "CQKiCalExporter.h"

#include <sys/random.h>

#include <array>
#include <cstdio>
#include <random>

namespace {

// With no zone set, the time is written without a UTC mark: 5 March 2024, 9:30 becomes
// 20240305T093000. Clearing is_date keeps the hour from being dropped as in an all-day date.
icaltimetype FloatingTime(CQKLocalDateTime const& date)
{
    icaltimetype time = icaltime_null_time();
    time.year = date.year;
    time.month = date.month;
    time.day = date.day;
    time.hour = date.hour;
    time.minute = date.minute;
    time.second = date.second;
    time.is_date = 0;
    time.zone = nullptr;
    return time;
}

}  // namespace

std::string CQKiCalExporter::NewUID()
{
    std::array<unsigned char, 16> bytes{};
    // A short or failed read is not topped up: the fallback draws all 16 bytes again.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    std::string uid;
    for (unsigned char const byte : bytes) {
        // Two digits and the terminating null; a byte of 10 gives "0A", so the length stays 32.
        std::array<char, 3> digits{};
        std::snprintf(digits.data(), digits.size(), "%02X", byte);
        uid += digits.data();
    }
    return uid;
}

IcalComponentPtr CQKiCalExporter::NewCalendar(std::string const& uid) const
{
    IcalComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Brevanti//Ventomap//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_name(m_prefs.newCalendarTitle.c_str()));
    // The older name many calendar programs show for a subscribed file
    // (libical escapes its backslashes and line breaks; readers take its
    // commas and semicolons as they stand).
    icalproperty* shownName = icalproperty_new_x(m_prefs.newCalendarTitle.c_str());
    icalproperty_set_x_name(shownName, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), shownName);
    return calendar;
}

// The calendar owns the event once it is added, so nothing is freed here. Every event gets a new
// UID, so repeating an export without overwriting adds events instead of updating earlier ones.
void CQKiCalExporter::AddEvent(icalcomponent* calendar, CQKiTaskEventInfo const& item) const
{
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid((NewUID() + "@ventomap").c_str()));
    icalcomponent_add_property(event,
                               icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    icalcomponent_add_property(event, icalproperty_new_dtstart(FloatingTime(item.m_startDate)));
    icalcomponent_add_property(event, icalproperty_new_dtend(FloatingTime(item.m_endDate)));
    icalcomponent_add_property(event, icalproperty_new_summary(item.m_sTitle.c_str()));
    icalcomponent_add_component(calendar, event);
}

ECalendarExportResult CQKiCalExporter::ExportToCalendar(std::string const& calendarUID)
{
    if (m_items.empty())
        return eCalendarExportNoItems;
    // Checked before Prepare, so another export type does not even create the folder.
    if (m_prefs.exportType != 0)
        return eCalendarExportDone;
    if (!m_store.Prepare())
        return eCalendarExportNoStore;
    IcalComponentPtr calendar;
    std::string path;
    if (auto found = m_store.Find(calendarUID)) {
        calendar = std::move(found->calendar);
        path = std::move(found->path);
        // Replacing keeps the calendar's own properties (title, colour,
        // notes, identifier), so subscribers keep following the same file.
        if (m_prefs.overWriteMode)
            CQKiCalStore::RemoveEvents(calendar.get());
    } else {
        std::string const uid = NewUID();
        calendar = NewCalendar(uid);
        path = m_store.PathFor(uid);
    }
    for (CQKiTaskEventInfo const& item : m_items)
        AddEvent(calendar.get(), item);
    return CQKiCalStore::Save(calendar.get(), path) ? eCalendarExportDone : eCalendarExportNotSaved;
}
