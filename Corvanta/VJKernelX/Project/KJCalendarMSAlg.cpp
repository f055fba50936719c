#include "KJCalendarMSAlg.h"

#include "IKJCalendarMSGetData.h"
#include "KJCalendarDayData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNoDay = std::numeric_limits<double>::infinity();
// An amount above a year of round-the-clock work.
constexpr double kLargeAmount = 366.0;

// The seven week-day records in effect, resolved once per call, with the
// working time of each and of a whole ordinary week, so that a measure
// crosses the days between two excepted days at once.
struct CWeekTable {
    CKJCalendarDayData const* aDays[7] = {};
    double aDayWork[7] = {};
    double dWeekWork = 0.0;

    explicit CWeekTable(IKJCalendarMSGetData* pData)
    {
        for (int n = 0; n < 7; ++n) {
            aDays[n] = pData->GetWeekDayDataInEffect(n);
            aDayWork[n] = aDays[n]->GetWorkTime();
            dWeekWork += aDayWork[n];
        }
    }
    // Fewer than seven ordinary days from a week day on.
    double RunWork(int nFirst, int nLength) const
    {
        double dSum = 0.0;
        for (int n = 0; n < nLength; ++n)
            dSum += aDayWork[(nFirst + n) % 7];
        return dSum;
    }
};

// Walks excepted days in one direction without asking the calendar once per
// day: remembers the nearest excepted day found until the walk passes it.
class CExceptedCursor {
public:
    CExceptedCursor(IKJCalendarMSGetData* pData, int nDirection) : m_pData(pData), m_nDirection(nDirection) {}

    // The nearest excepted day from dDay on in the walk's direction, or
    // +-infinity when there is none.
    double Nearest(double dDay)
    {
        bool bStale = m_bKnown && (m_nDirection >= 0 ? m_dNext < dDay : m_dNext > dDay);
        if (!m_bKnown || bStale) {
            int nFound = 0;
            m_pDay = nullptr;
            if (m_pData->FindExceptedDay(CKJCalendarMSAlg::DayNumber(dDay), m_nDirection, nFound, m_pDay))
                m_dNext = nFound;
            else
                m_dNext = m_nDirection >= 0 ? kNoDay : -kNoDay;
            m_bKnown = true;
        }
        return m_dNext;
    }
    // The record in effect on the excepted day Nearest answered.
    CKJCalendarDayData const* Record() const { return m_pDay; }

private:
    IKJCalendarMSGetData* m_pData;
    int m_nDirection;
    bool m_bKnown = false;
    double m_dNext = 0.0;
    CKJCalendarDayData* m_pDay = nullptr;
};

// The record in effect on a day of a walk: the excepted day's, or the
// week table's for an ordinary day.
CKJCalendarDayData const* DayRecord(CWeekTable const& week, CExceptedCursor& cursor, double dDay, int nWeekDay)
{
    if (cursor.Nearest(dDay) == dDay && cursor.Record() != nullptr)
        return cursor.Record();
    return week.aDays[nWeekDay];
}

// Whether a run of ordinary days is long enough, and the amount large
// enough, for crossing whole weeks to be worth computing.
bool MayCrossWeeks(double dOrdinaryDays, double dAmount, double dWeekWork)
{
    return dOrdinaryDays >= 7.0 && dAmount > 2.0 * dWeekWork;
}

// Whole weeks of ordinary days that a walk may cross at once: no more than
// fit before the next excepted day, and never the last week that the
// amount reaches into, so that the finish is found by the day walk.
double WeeksToSkip(double dOrdinaryDays, double dAmount, double dWeekWork)
{
    if (dWeekWork <= 0.0)
        return 0.0;
    double dWeeks = std::floor(dOrdinaryDays / 7.0);
    double dNeeded = std::floor((dAmount - DEF_MAX_DOUBLE_DATE_ERROR) / dWeekWork) - 1.0;
    return std::max(0.0, std::min(dWeeks, dNeeded));
}

}  // namespace

double CKJCalendarMSAlg::DayOf(double dDate) { return std::trunc(dDate); }

bool CKJCalendarMSAlg::IsInRange(double dDate) { return dDate >= kMinDay && dDate < kMaxDay + 1.0; }

// A date outside the calendar's range (a damaged file holds anything, -7.9e183
// or NaN among it) is brought into it before it meets an integer.
int CKJCalendarMSAlg::DayNumber(double dDate)
{
    if (std::isnan(dDate))
        return 0;
    return static_cast<int>(DayOf(std::clamp(dDate, kMinDay, kMaxDay)));
}

int CKJCalendarMSAlg::GetWeekDayByDate(double dDate)
{
    long long n = DayNumber(dDate);
    int r = static_cast<int>(n % 7);
    return r - 1 < 0 ? r + 6 : r - 1;
}

bool CKJCalendarMSAlg::GetFinish(IKJCalendarMSGetData* pData, double dStart, double dDuration, double& rFinish,
                                 CKJCalendarPeriodMap* pMap)
{
    if (dDuration < 0.0)
        return GetStart(pData, dStart, -dDuration, rFinish, pMap);
    rFinish = dStart;
    if (dDuration == 0.0)
        return true;
    if (!pData->IsContainWorkTime() || !IsInRange(dStart) || std::isnan(dDuration))
        return false;
    // A walk that records its stretches cannot cross weeks at once: make sure
    // first that a large amount fits before the last date.
    double dCheck = 0.0;
    if (pMap != nullptr && dDuration > kLargeAmount && !GetFinish(pData, dStart, dDuration, dCheck, nullptr))
        return false;

    CWeekTable const week(pData);
    CExceptedCursor cursor(pData, +1);
    double const dFirstDay = DayOf(dStart);
    double dDay = dFirstDay;
    int nWeekDay = GetWeekDayByDate(dDay);
    double dRem = dDuration;
    double dFinish = dStart;
    for (; dRem > DEF_MAX_DOUBLE_DATE_ERROR; dDay += 1.0, nWeekDay = nWeekDay == 6 ? 0 : nWeekDay + 1) {
        if (dDay > kMaxDay)
            return false;
        // A day that begins after the start is usable whole.
        double const dRun = cursor.Nearest(dDay) - dDay;
        if (dStart - dDay <= 0.0 && pMap == nullptr && MayCrossWeeks(dRun, dRem, week.dWeekWork)) {
            double dWeeks = WeeksToSkip(dRun, dRem, week.dWeekWork);
            if (dWeeks > 0.0) {
                dDay += dWeeks * 7.0;
                if (dDay > kMaxDay)
                    return false;
                dRem -= dWeeks * week.dWeekWork;
                dDay -= 1.0;  // the step of the loop brings it back
                nWeekDay = nWeekDay == 0 ? 6 : nWeekDay - 1;
                continue;
            }
        }
        CKJCalendarDayData const* pDay = dDay == dFirstDay ? pData->GetCalendarDayData(dDay)
                                                            : DayRecord(week, cursor, dDay, nWeekDay);
        if (pDay->m_bWorking) {
            double const t = dStart - dDay;
            for (CKJCalendarMSTimePeriod const& period : pDay->m_aPeriods) {
                if (t >= period.m_dFinish)
                    continue;
                double const s = std::max(period.m_dStart, t);
                dRem -= period.m_dFinish - s;
                dFinish = dDay + period.m_dFinish;
                if (dRem <= DEF_MAX_DOUBLE_DATE_ERROR)
                    dFinish += dRem;
                if (pMap != nullptr)
                    pMap->emplace(dDay + s, dFinish);
                if (dRem <= DEF_MAX_DOUBLE_DATE_ERROR)
                    break;
            }
        }
    }
    rFinish = dFinish;
    return true;
}

bool CKJCalendarMSAlg::GetStart(IKJCalendarMSGetData* pData, double dFinish, double dDuration, double& rStart,
                                CKJCalendarPeriodMap* pMap)
{
    if (dDuration < 0.0)
        return GetFinish(pData, dFinish, -dDuration, rStart, pMap);
    rStart = dFinish;
    if (dDuration == 0.0)
        return true;
    if (!pData->IsContainWorkTime() || !IsInRange(dFinish) || std::isnan(dDuration))
        return false;
    double dCheck = 0.0;
    if (pMap != nullptr && dDuration > kLargeAmount && !GetStart(pData, dFinish, dDuration, dCheck, nullptr))
        return false;

    CWeekTable const week(pData);
    CExceptedCursor cursor(pData, -1);
    double const dLastDay = DayOf(dFinish);
    double dDay = dLastDay;
    int nWeekDay = GetWeekDayByDate(dDay);
    double dRem = dDuration;
    double dStart = dFinish;
    for (; dRem > DEF_MAX_DOUBLE_DATE_ERROR; dDay -= 1.0, nWeekDay = nWeekDay == 0 ? 6 : nWeekDay - 1) {
        if (dDay < kMinDay)
            return false;
        // A day that ends before the finish is usable whole.
        double const dRun = dDay - cursor.Nearest(dDay);
        if (dFinish - dDay >= 1.0 && pMap == nullptr && MayCrossWeeks(dRun, dRem, week.dWeekWork)) {
            double dWeeks = WeeksToSkip(dRun, dRem, week.dWeekWork);
            if (dWeeks > 0.0) {
                dDay -= dWeeks * 7.0;
                if (dDay < kMinDay)
                    return false;
                dRem -= dWeeks * week.dWeekWork;
                dDay += 1.0;  // the step of the loop brings it back
                nWeekDay = nWeekDay == 6 ? 0 : nWeekDay + 1;
                continue;
            }
        }
        CKJCalendarDayData const* pDay = dDay == dLastDay ? pData->GetCalendarDayData(dDay)
                                                           : DayRecord(week, cursor, dDay, nWeekDay);
        if (pDay->m_bWorking) {
            double const t = dFinish - dDay;
            for (auto it = pDay->m_aPeriods.rbegin(); it != pDay->m_aPeriods.rend(); ++it) {
                if (t <= it->m_dStart)
                    continue;
                double const e = std::min(t, it->m_dFinish);
                dRem -= e - it->m_dStart;
                dStart = dDay + it->m_dStart;
                if (dRem <= DEF_MAX_DOUBLE_DATE_ERROR)
                    dStart -= dRem;
                if (pMap != nullptr)
                    pMap->emplace(dStart, dDay + e);
                if (dRem <= DEF_MAX_DOUBLE_DATE_ERROR)
                    break;
            }
        }
    }
    rStart = dStart;
    return true;
}

bool CKJCalendarMSAlg::GetDuration(IKJCalendarMSGetData* pData, double dStart, double dFinish, double& rDuration,
                                   CKJCalendarPeriodMap* pMap)
{
    rDuration = 0.0;
    double const d = dStart - dFinish;
    if (d >= -DEF_MAX_DOUBLE_DATE_ERROR && d <= DEF_MAX_DOUBLE_DATE_ERROR)
        return true;
    // A start after the finish (or a date that is not a number) has no duration.
    if (!(d < -DEF_MAX_DOUBLE_DATE_ERROR))
        return false;
    if (!pData->IsContainWorkTime() || !IsInRange(dStart) || !IsInRange(dFinish))
        return false;

    CWeekTable const week(pData);
    CExceptedCursor cursor(pData, +1);
    double const dFirstDay = DayOf(dStart);
    double dDay = dFirstDay;
    int nWeekDay = GetWeekDayByDate(dDay);
    double dSum = 0.0;
    for (; dDay <= dFinish; dDay += 1.0, nWeekDay = nWeekDay == 6 ? 0 : nWeekDay + 1) {
        // Days that begin after the start and end before the finish count whole.
        double const dOrdinary = std::min(cursor.Nearest(dDay) - dDay, dFinish - dDay);
        if (dStart - dDay <= 0.0 && pMap == nullptr && dOrdinary >= 1.0) {
            double const dDays = std::floor(dOrdinary);
            double const dWeeks = std::floor(dDays / 7.0);
            int const nRest = static_cast<int>(dDays - dWeeks * 7.0);
            dSum += dWeeks * week.dWeekWork + week.RunWork(nWeekDay, nRest);
            dDay += dDays - 1.0;  // the step of the loop adds the last day
            nWeekDay = (nWeekDay + nRest + 6) % 7;
            continue;
        }
        CKJCalendarDayData const* pDay = dDay == dFirstDay ? pData->GetCalendarDayData(dDay)
                                                            : DayRecord(week, cursor, dDay, nWeekDay);
        AddWorkWithinDay(*pDay, dDay, dStart - dDay, dFinish - dDay, dSum, pMap);
    }
    rDuration = dSum;
    return true;
}

void CKJCalendarMSAlg::AddWorkWithinDay(CKJCalendarDayData const& day, double dDay, double dFrom, double dTo,
                                        double& rSum, CKJCalendarPeriodMap* pMap)
{
    if (!day.m_bWorking)
        return;
    for (CKJCalendarMSTimePeriod const& period : day.m_aPeriods) {
        if (dFrom >= period.m_dFinish)
            continue;
        if (dTo <= period.m_dStart)
            break;
        double const s = dFrom > period.m_dStart ? dFrom : period.m_dStart;
        double const e = std::min(dTo, period.m_dFinish);
        if (pMap != nullptr)
            pMap->emplace(dDay + s, dDay + e);
        rSum += e - s;
    }
}

double CKJCalendarMSAlg::GetNextForwardRestTime(IKJCalendarMSGetData* pData, double dDate)
{
    if (!pData->IsContainWorkTime() || !IsInRange(dDate))
        return dDate;
    for (double dDay = DayOf(dDate); dDay <= kMaxDay; dDay += 1.0) {
        CKJCalendarDayData const* pDay = pData->GetCalendarDayData(dDay);
        if (!pDay->m_bWorking)
            continue;
        double const t = dDate - dDay;
        for (CKJCalendarMSTimePeriod const& period : pDay->m_aPeriods) {
            if (t < period.m_dFinish - kRestTimeTolerance)
                return t > period.m_dStart + kRestTimeTolerance ? dDate : dDay + period.m_dStart;
        }
    }
    return dDate;
}

double CKJCalendarMSAlg::GetNextBackwardRestTime(IKJCalendarMSGetData* pData, double dDate)
{
    if (!pData->IsContainWorkTime() || !IsInRange(dDate))
        return dDate;
    for (double dDay = DayOf(dDate); dDay >= kMinDay; dDay -= 1.0) {
        CKJCalendarDayData const* pDay = pData->GetCalendarDayData(dDay);
        if (!pDay->m_bWorking)
            continue;
        double const t = dDate - dDay;
        for (auto it = pDay->m_aPeriods.rbegin(); it != pDay->m_aPeriods.rend(); ++it) {
            if (t > it->m_dStart + kRestTimeTolerance)
                return t < it->m_dFinish - kRestTimeTolerance ? dDate : dDay + it->m_dFinish;
        }
    }
    return dDate;
}

double CKJCalendarMSAlg::GetDayStartTime(IKJCalendarMSGetData* pData, double dDate, bool* pbFound)
{
    if (pbFound != nullptr)
        *pbFound = false;
    CKJCalendarDayData const* pDay = pData->GetCalendarDayData(dDate);
    if (!pDay->m_bWorking || pDay->m_aPeriods.empty())
        return 0.0;
    if (pbFound != nullptr)
        *pbFound = true;
    return pDay->m_aPeriods.front().m_dStart;
}

double CKJCalendarMSAlg::GetDayFinishTime(IKJCalendarMSGetData* pData, double dDate, bool* pbFound)
{
    if (pbFound != nullptr)
        *pbFound = false;
    CKJCalendarDayData const* pDay = pData->GetCalendarDayData(dDate);
    if (!pDay->m_bWorking || pDay->m_aPeriods.empty())
        return 0.0;
    if (pbFound != nullptr)
        *pbFound = true;
    return pDay->m_aPeriods.back().m_dFinish;
}

double CKJCalendarMSAlg::GetDayWorkingTime(IKJCalendarMSGetData* pData, double dDate, double dFrom, double dTo,
                                           bool bUseFrom, bool bUseTo, CKJCalendarPeriodMap* pMap)
{
    CKJCalendarDayData const* pDay = pData->GetCalendarDayData(dDate);
    if (!pDay->m_bWorking)
        return 0.0;
    double const dDay = DayOf(dDate);
    double const f = dFrom - dDay;
    double const to = dTo - dDay;
    double dSum = 0.0;
    for (CKJCalendarMSTimePeriod const& period : pDay->m_aPeriods) {
        double s = period.m_dStart;
        double e = period.m_dFinish;
        if (bUseFrom) {
            if (e <= f)
                continue;
            s = std::max(s, f);
        }
        if (bUseTo) {
            if (to <= s)
                continue;
            e = std::min(e, to);
        }
        if (pMap != nullptr)
            pMap->emplace(dDay + s, dDay + e);
        dSum += e - s;
    }
    return dSum;
}
