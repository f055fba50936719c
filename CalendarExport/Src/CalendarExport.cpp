// The library's entry points, loaded by name from the companion folder.

#include "CalendarExportRecords.h"
#include "CQKiCalExporter.h"
#include "CQKiCalStore.h"
#include "UserFolders.h"

namespace {

// libical keeps a ring of temporary strings and the built-in time zones
// (the UTC stamp loads them) for the rest of the process; the library is
// unloaded after each use, so every entry gives them back before it returns.
class IcalMemoryReturned {
public:
    IcalMemoryReturned() = default;
    ~IcalMemoryReturned()
    {
        icaltimezone_free_builtin_timezones();
        icalmemory_free_ring();
    }
    IcalMemoryReturned(IcalMemoryReturned const&) = delete;
    IcalMemoryReturned& operator=(IcalMemoryReturned const&) = delete;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int GetCalendars(std::vector<CQKiCalendarInfo>* calendars)
{
    if (calendars == nullptr)
        return eCalendarExportDone;
    IcalMemoryReturned const returned;
    std::string const folder = platform::filesystem::CalendarsFolder();
    if (folder.empty())
        return eCalendarExportNoStore;
    for (CQKiCalendarInfo& calendar : CQKiCalStore(folder).Calendars())
        calendars->push_back(std::move(calendar));
    return eCalendarExportDone;
}

__attribute__((visibility("default"))) int Export2ICal(char const* calendarUID,
                                                       std::vector<CQKiTaskEventInfo> const* items,
                                                       ExportPrefs const* prefs)
{
    if (items == nullptr || items->empty())
        return eCalendarExportNoItems;
    if (prefs == nullptr)
        return eCalendarExportDone;
    IcalMemoryReturned const returned;
    CQKiCalExporter exporter(platform::filesystem::CalendarsFolder(), *items, *prefs);
    return exporter.ExportToCalendar(calendarUID != nullptr ? calendarUID : "");
}
}
