/*
 * Answers the calendar interface from plain members, so day lookups run with no kernel. A date
 * resolves first to an excepted day, searched through the chain of bases, and then to a week day,
 * where a null day defers to the base. Returned pointers lead into the calendar that holds the
 * day, so that calendar must outlive them.
 */
#pragma once
// A calendar's data without the kernel around it: week days, excepted days
// and a base, resolved the way a kernel calendar resolves them. Lets the
// arithmetic be checked on its own.

#include "IKJCalendarMSGetData.h"
#include "KJCalendarDayData.h"
#include "KJCalendarMSAlg.h"

#include <map>

class PlainCalendar : public IKJCalendarMSGetData {
public:
    CKJCalendarDayData m_aWeekDays[7];
    std::map<int, CKJCalendarDayData> m_mapExceptedDays;
    // Not owned; it must outlive this calendar, and the chain must end in nullptr, as the lookups
    // follow it without a cycle check.
    PlainCalendar* m_pBase = nullptr;

    // Monday to Friday 8:00-12:00 and 13:00-17:00; every day holds the periods.
    static PlainCalendar StandardWeek()
    {
        PlainCalendar calendar;
        for (int n = 0; n < 7; ++n) {
            calendar.m_aWeekDays[n].m_bIsNull = false;
            // Index 0 is Sunday, so 1 to 5 are Monday to Friday. The weekend keeps its periods but
            // is not working, which is why IsContainWorkTime tests both.
            calendar.m_aWeekDays[n].m_bWorking = n >= 1 && n <= 5;
            calendar.m_aWeekDays[n].m_aPeriods = {{1.0 / 3, 0.5}, {13.0 / 24, 17.0 / 24}};
        }
        return calendar;
    }

    void SetOffDay(double dDate) { m_mapExceptedDays[static_cast<int>(dDate)] = CKJCalendarDayData{}; }
    void SetWorkDay(double dDate, double dStart, double dFinish)
    {
        // The cast drops the time of day: 45292.75 is stored under 45292, replacing an earlier
        // entry for that day.
        m_mapExceptedDays[static_cast<int>(dDate)] = CKJCalendarDayData{false, true, {{dStart, dFinish}}};
    }

    CKJCalendarDayData* WeekDay(int n)
    {
        // Without a base a null day is returned as it is, so the result is never nullptr; n must
        // be 0 to 6.
        if (m_aWeekDays[n].m_bIsNull && m_pBase != nullptr)
            return m_pBase->WeekDay(n);
        return &m_aWeekDays[n];
    }
    CKJCalendarDayData* Excepted(int nDay)
    {
        auto it = m_mapExceptedDays.find(nDay);
        if (it != m_mapExceptedDays.end())
            return &it->second;
        return m_pBase != nullptr ? m_pBase->Excepted(nDay) : nullptr;
    }

    bool IsContainWorkTime() override
    {
        for (int n = 0; n < 7; ++n)
            if (WeekDay(n)->m_bWorking && !WeekDay(n)->m_aPeriods.empty())
                return true;
        return false;
    }
    CKJCalendarDayData* GetCalendarDayData(double dDate) override
    {
        // An excepted day wins even when it comes from a base and this calendar defines the week
        // day itself.
        if (CKJCalendarDayData* pDay = Excepted(static_cast<int>(dDate)))
            return pDay;
        return WeekDay(CKJCalendarMSAlg::GetWeekDayByDate(dDate));
    }
    CKJCalendarDayData* GetWeekDayDataInEffect(int nWeekDay) override { return WeekDay(nWeekDay); }
    bool FindExceptedDay(int nDay, int nDirection, int& rDay, CKJCalendarDayData*& rDayData) override
    {
        bool bFound = false;
        for (PlainCalendar* pCal = this; pCal != nullptr; pCal = pCal->m_pBase) {
            auto& days = pCal->m_mapExceptedDays;
            if (nDirection >= 0) {
                auto it = days.lower_bound(nDay);
                // The strict comparison leaves a tie with the calendar nearer to this one,
                // matching Excepted.
                if (it != days.end() && (!bFound || it->first < rDay)) {
                    rDay = it->first;
                    rDayData = &it->second;
                    bFound = true;
                }
            } else {
                // Finds the last day at or before nDay: with days 10 and 20, nDay 15 gives 10, 20
                // gives 20, and 5 gives nothing because upper_bound is already begin.
                auto it = days.upper_bound(nDay);
                if (it != days.begin() && (!bFound || std::prev(it)->first > rDay)) {
                    rDay = std::prev(it)->first;
                    rDayData = &std::prev(it)->second;
                    bFound = true;
                }
            }
        }
        // When this is false, rDay and rDayData are left untouched.
        return bFound;
    }
};
