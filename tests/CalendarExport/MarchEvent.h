#pragma once
// An event record as the application makes one: 09:00 of a March day to
// 18:00 some days later, in 2027.

#include <string>

#include "CalendarExportRecords.h"

inline CQKiTaskEventInfo MarchEvent(std::string title, int day, int days = 2)
{
    CQKiTaskEventInfo event;
    event.m_sTitle = std::move(title);
    event.m_startDate = {2027, 3, day, 9, 0, 0};
    event.m_endDate = {2027, 3, day + days, 18, 0, 0};
    return event;
}
