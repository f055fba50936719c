#pragma once
// The records the application and the calendar export library exchange,
// and the library's two entry points. Both sides are built from this one
// header by the same compiler, so the records have one layout.

#include <string>
#include <vector>

// A local date and time to the second, with no time zone: the calendar
// shows it at that hour wherever it is read.
struct CQKLocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// One calendar of the store: its title and its unique identifier (UTF-8).
struct CQKiCalendarInfo {
    std::string m_sTitle;
    std::string m_sUID;
};

// One exported topic. Duration and completion are -1.0 when the topic does
// not show them; the library writes title, start and end.
struct CQKiTaskEventInfo {
    std::string m_sTitle;
    CQKLocalDateTime m_startDate;
    CQKLocalDateTime m_endDate;
    double m_dDuration = -1.0;
    double m_dComplete = -1.0;
};

// The settings of one export.
struct ExportPrefs {
    int exportType = 0;  // 0: into a calendar; any other value does nothing
    void* progress = nullptr;  // the document's progress, not read by the library
    std::string newCalendarTitle;  // title of the calendar made when the UID names none
    bool overWriteMode = false;  // the chosen calendar keeps only the new events
};

// What the entries answer.
enum ECalendarExportResult : int {
    eCalendarExportDone = 0,
    eCalendarExportNoItems = 1,  // nothing to export; nothing written
    eCalendarExportNoStore = 2,  // the store folder cannot be found or made
    eCalendarExportUnreadable = 3,  // the chosen calendar's file cannot be read
    eCalendarExportNotSaved = 4,  // a calendar file could not be written
};

// The library's file name in the companion folder, and its entry points.
inline constexpr char const* kCalendarExportLibraryName = "libCalendarExport.so";
inline constexpr char const* kGetCalendarsEntry = "GetCalendars";
inline constexpr char const* kExport2ICalEntry = "Export2ICal";

extern "C" {
// Appends the calendars of the store, in the order of their file names.
using GetCalendarsFunction = int (*)(std::vector<CQKiCalendarInfo>* calendars);
// Writes the items as events into the calendar with the UID (UTF-8), or
// into a new calendar titled prefs->newCalendarTitle when none has it.
using Export2ICalFunction = int (*)(char const* calendarUID, std::vector<CQKiTaskEventInfo> const* items,
                                    ExportPrefs const* prefs);
}
