// The library's entry points, loaded by name from the companion folder.

#include "CalendarExportRecords.h"
#include "CQKiCalExporter.h"
#include "CQKiCalStore.h"
#include "UserFolders.h"

extern "C" {

__attribute__((visibility("default"))) int GetCalendars(std::vector<CQKiCalendarInfo>* calendars)
{
    if (calendars == nullptr)
        return eCalendarExportDone;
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
    CQKiCalExporter exporter(platform::filesystem::CalendarsFolder(), *items, *prefs);
    return exporter.ExportToCalendar(calendarUID != nullptr ? calendarUID : "");
}
}
