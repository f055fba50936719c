#pragma once
// One export into the calendar store: finds the chosen calendar by its UID
// (or makes one with the given title), empties it when overwriting (its
// title, colour and notes stay) and adds one event per item, then saves the
// calendar file in one step. Every failure comes back as a code.

#include <string>
#include <vector>

#include "CalendarExportRecords.h"
#include "CQKiCalStore.h"

class CQKiCalExporter {
public:
    CQKiCalExporter(std::string storeFolder, std::vector<CQKiTaskEventInfo> const& items, ExportPrefs const& prefs)
        : m_store(std::move(storeFolder)), m_items(items), m_prefs(prefs)
    {
    }

    ECalendarExportResult ExportToCalendar(std::string const& calendarUID);

    // A new unique identifier: 32 hexadecimal digits.
    static std::string NewUID();

private:
    IcalComponentPtr NewCalendar(std::string const& uid) const;
    void AddEvent(icalcomponent* calendar, CQKiTaskEventInfo const& item) const;

    CQKiCalStore m_store;
    std::vector<CQKiTaskEventInfo> const& m_items;
    ExportPrefs const& m_prefs;
};
