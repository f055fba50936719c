#pragma once
// The calendar store: a folder holding one iCalendar file per calendar
// (a VCALENDAR with UID, NAME, X-WR-CALNAME, COLOR and DESCRIPTION, and its
// VEVENTs). Files are read as untrusted: an oversized, unreadable or
// malformed file is no calendar. A calendar is saved by writing a new file
// beside it and renaming it over the old one, so a failed save leaves the
// old calendar whole.

#include <libical/ical.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CalendarExportRecords.h"

struct IcalComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

class CQKiCalStore {
public:
    // Files larger than this are not read.
    static constexpr long long kMaxCalendarFileBytes = 16LL * 1024 * 1024;

    explicit CQKiCalStore(std::string folder) : m_folder(std::move(folder)) {}

    // Makes the store folder when missing; false when there is none.
    bool Prepare() const;

    // The calendars whose files read as one, in the order of the file names.
    std::vector<CQKiCalendarInfo> Calendars() const;

    // The calendar with the UID and its file; nullopt when no file holds it.
    struct Found {
        IcalComponentPtr calendar;
        std::string path;
    };
    std::optional<Found> Find(std::string const& uid) const;

    // Writes the calendar into the path atomically; false on any failure.
    static bool Save(icalcomponent* calendar, std::string const& path);
    // Where a new calendar with the UID is kept.
    std::string PathFor(std::string const& uid) const;

    // A calendar as read from iCalendar text; null when the text holds none.
    static IcalComponentPtr Parse(std::string const& text);
    static std::string UIDOf(icalcomponent* calendar);
    static std::string TitleOf(icalcomponent* calendar);
    // Takes every event out of the calendar; its own properties stay.
    static void RemoveEvents(icalcomponent* calendar);

private:
    std::vector<std::string> CalendarFiles() const;
    static std::optional<std::string> ReadFile(std::string const& path);

    std::string m_folder;
};
