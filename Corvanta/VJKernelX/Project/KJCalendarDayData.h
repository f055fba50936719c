#pragma once
// One day's working time: a week day of a calendar or one of its excepted days.

#include "KJCalendarMSTimePeriod.h"

#include <cstddef>
#include <vector>

struct CKJCalendarDayData {
    // The day takes its base calendar's record. Only week days follow it;
    // excepted days carry it without effect.
    bool m_bIsNull = true;
    // A day that is not working has no working time, whatever periods it holds.
    bool m_bWorking = false;
    // Ascending by start, neither overlapping nor touching.
    std::vector<CKJCalendarMSTimePeriod> m_aPeriods;

    // The inherit flag takes no part: two days compare by the time they give.
    bool IsSameWorkTime(CKJCalendarDayData const& other) const
    {
        return m_bWorking == other.m_bWorking && m_aPeriods == other.m_aPeriods;
    }

    // The working time the day gives when nothing cuts it.
    double GetWorkTime() const
    {
        if (!m_bWorking)
            return 0.0;
        double dSum = 0.0;
        for (CKJCalendarMSTimePeriod const& period : m_aPeriods)
            dSum += period.m_dFinish - period.m_dStart;
        return dSum;
    }

    // Sorted, in range, with a gap between neighbours.
    bool HasValidPeriods() const
    {
        for (std::size_t i = 0; i < m_aPeriods.size(); ++i) {
            if (!m_aPeriods[i].IsValid())
                return false;
            if (i > 0 && !(m_aPeriods[i - 1].m_dFinish < m_aPeriods[i].m_dStart))
                return false;
        }
        return true;
    }
};
