/*
 * Answers working-time questions from a copy of a calendar taken once. The constructor copies the
 * week days and the excepted days, in ascending order, and builds running totals over them. Finish
 * and start questions hand this object to the arithmetic of CKJCalendarMSAlg, which works on the
 * copy; a duration is normally put together from two part days and the whole days between them.
 * All three go through Answer, a small table of recent results.
 */
#include "KJCalendarSnapshot.h"

#include "KJCalendarMS.h"
#include "KJCalendarMSAlg.h"

#include <algorithm>
#include <climits>
#include <cstring>

CKJCalendarSnapshot::CKJCalendarSnapshot(IKJCalendarMSGetData* pCalendar)
{
    m_bContainWorkTime = pCalendar->IsContainWorkTime();
    for (int n = 0; n < 7; ++n) {
        m_aWeek[n] = *pCalendar->GetWeekDayDataInEffect(n);
        m_aWeekWork[n] = m_aWeek[n].GetWorkTime();
        m_dWeekWork += m_aWeekWork[n];
    }
    // The calendar's own search resolves the chain: the nearest calendar's
    // record wins on a day that several excepted.
    int nFound = 0;
    CKJCalendarDayData* pRecord = nullptr;
    for (int nFrom = INT_MIN; pCalendar->FindExceptedDay(nFrom, +1, nFound, pRecord);) {
        m_aDays.push_back(nFound);
        m_aRecords.push_back(*pRecord);
        // nFound + 1 would overflow here, so the search ends.
        if (nFound == INT_MAX)
            break;
        nFrom = nFound + 1;
    }
    // One entry longer than m_aDays, so that LowerBound's result is a valid index even past the
    // last excepted day. If a week day has working time 8 and an excepted day on it has 0, each
    // total after that day is 8 lower.
    m_aShift.reserve(m_aDays.size() + 1);
    m_aShift.push_back(0.0);
    for (std::size_t n = 0; n < m_aDays.size(); ++n) {
        double const dOrdinary = m_aWeekWork[CKJCalendarMSAlg::GetWeekDayByDate(m_aDays[n])];
        m_aShift.push_back(m_aShift.back() + (m_aRecords[n].GetWorkTime() - dOrdinary));
    }
}

std::size_t CKJCalendarSnapshot::LowerBound(int nDay) const
{
    return static_cast<std::size_t>(std::lower_bound(m_aDays.begin(), m_aDays.end(), nDay) - m_aDays.begin());
}

CKJCalendarDayData const& CKJCalendarSnapshot::DayRecord(int nDay) const
{
    std::size_t const n = LowerBound(nDay);
    if (n < m_aDays.size() && m_aDays[n] == nDay)
        return m_aRecords[n];
    return m_aWeek[CKJCalendarMSAlg::GetWeekDayByDate(nDay)];
}

// The pointer leads into the copy. Writing through it would leave m_aWeekWork and m_aShift out of
// step, as the constructor alone computes them.
CKJCalendarDayData* CKJCalendarSnapshot::GetCalendarDayData(double dDate)
{
    int const nKey = CKJCalendarMS::DayKey(dDate);
    std::size_t const n = LowerBound(nKey);
    if (n < m_aDays.size() && m_aDays[n] == nKey)
        return &m_aRecords[n];
    return &m_aWeek[CKJCalendarMSAlg::GetWeekDayByDate(dDate)];
}

CKJCalendarDayData* CKJCalendarSnapshot::GetWeekDayDataInEffect(int nWeekDay)
{
    return nWeekDay >= 0 && nWeekDay < 7 ? &m_aWeek[nWeekDay] : &m_noWork;
}

// Both directions include nDay itself. With excepted days 10 and 20, a search from 15 gives 20
// forward and 10 backward, and a search from 20 gives 20 either way. When nothing is found the
// output arguments stay untouched.
bool CKJCalendarSnapshot::FindExceptedDay(int nDay, int nDirection, int& rDay, CKJCalendarDayData*& rDayData)
{
    std::size_t n = 0;
    if (nDirection >= 0) {
        n = LowerBound(nDay);
        if (n == m_aDays.size())
            return false;
    } else {
        n = static_cast<std::size_t>(std::upper_bound(m_aDays.begin(), m_aDays.end(), nDay) - m_aDays.begin());
        if (n == 0)
            return false;
        --n;
    }
    rDay = m_aDays[n];
    rDayData = &m_aRecords[n];
    return true;
}

template <class TAsk>
bool CKJCalendarSnapshot::Answer(EQuestion eQuestion, double dFrom, double dBy, double& rResult, TAsk ask)
{
    std::uint64_t nFrom = 0;
    std::uint64_t nBy = 0;
    std::memcpy(&nFrom, &dFrom, sizeof nFrom);
    std::memcpy(&nBy, &dBy, sizeof nBy);
    std::uint64_t nKey = (nFrom ^ (nBy * 0x9E3779B97F4A7C15ULL)) + static_cast<std::uint64_t>(eQuestion);
    nKey ^= nKey >> 29;
    nKey *= 0xBF58476D1CE4E5B9ULL;
    nKey ^= nKey >> 32;
    // The mixed key only picks the slot; the full comparison below decides a hit. Two questions
    // that share a slot simply replace each other.
    SAnswer& rAnswer = m_aAnswers[nKey % kAnswers];
    // Compared bit for bit: 0.0 and -0.0, or two NaNs, are not taken for
    // each other.
    auto const same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (rAnswer.m_bUsed && rAnswer.m_eQuestion == eQuestion && same(rAnswer.m_dFrom, dFrom) &&
        same(rAnswer.m_dBy, dBy)) {
        rResult = rAnswer.m_dResult;
        return rAnswer.m_bAnswered;
    }
    // Failures are stored too, so asking again for something unanswerable also skips the
    // computation.
    bool const bAnswered = ask(rResult);
    rAnswer = {dFrom, dBy, rResult, eQuestion, true, bAnswered};
    return bAnswered;
}

bool CKJCalendarSnapshot::GetFinish(double dStart, double dDuration, double& rFinish)
{
    return Answer(EQuestion::Finish, dStart, dDuration, rFinish, [&](double& rResult) {
        return CKJCalendarMSAlg::GetFinish(this, dStart, dDuration, rResult, nullptr);
    });
}

bool CKJCalendarSnapshot::GetStart(double dFinish, double dDuration, double& rStart)
{
    return Answer(EQuestion::Start, dFinish, dDuration, rStart, [&](double& rResult) {
        return CKJCalendarMSAlg::GetStart(this, dFinish, dDuration, rResult, nullptr);
    });
}

double CKJCalendarSnapshot::WithinDay(CKJCalendarDayData const& day, double dFrom, double dTo)
{
    double dSum = 0.0;
    CKJCalendarMSAlg::AddWorkWithinDay(day, 0.0, dFrom, dTo, dSum, nullptr);
    return dSum;
}

// Whole weeks count at the week's total, and the remaining days start again at nFirst's week day.
// Ten days from a Monday, with 8 on Monday to Friday, give 40 + 3 * 8 = 64.
double CKJCalendarSnapshot::WholeDays(int nFirst, int nEnd) const
{
    if (nEnd <= nFirst)
        return 0.0;
    int const nDays = nEnd - nFirst;
    int const nWeekDay = CKJCalendarMSAlg::GetWeekDayByDate(nFirst);
    double dSum = (nDays / 7) * m_dWeekWork;
    for (int n = 0; n < nDays % 7; ++n)
        dSum += m_aWeekWork[(nWeekDay + n) % 7];
    // The difference of the totals covers the excepted days from nFirst up to but not including
    // nEnd. One free day among the ten above brings 64 down to 56.
    return dSum + (m_aShift[LowerBound(nEnd)] - m_aShift[LowerBound(nFirst)]);
}

bool CKJCalendarSnapshot::GetDuration(double dStart, double dFinish, double& rDuration)
{
    return Answer(EQuestion::Duration, dStart, dFinish, rDuration,
                  [&](double& rResult) { return MeasureDuration(dStart, dFinish, rResult); });
}

bool CKJCalendarSnapshot::MeasureDuration(double dStart, double dFinish, double& rDuration)
{
    rDuration = 0.0;
    double const d = dStart - dFinish;
    // Tested before the range and working-time checks, so equal dates give a duration of zero on
    // any calendar.
    if (d >= -DEF_MAX_DOUBLE_DATE_ERROR && d <= DEF_MAX_DOUBLE_DATE_ERROR)
        return true;
    // Written as a negation so that a NaN date fails here as well.
    if (!(d < -DEF_MAX_DOUBLE_DATE_ERROR))
        return false;
    if (!m_bContainWorkTime || !CKJCalendarMSAlg::IsInRange(dStart) || !CKJCalendarMSAlg::IsInRange(dFinish))
        return false;
    // Below day zero a date's day is truncated toward zero, which the walk
    // alone measures the calendar's way.
    if (dStart < 0.0)
        return CKJCalendarMSAlg::GetDuration(this, dStart, dFinish, rDuration, nullptr);
    int const nFirst = CKJCalendarMSAlg::DayNumber(dStart);
    int const nLast = CKJCalendarMSAlg::DayNumber(dFinish);
    // From 10.5 to 13.25 this takes day 10 from 0.5 on; the upper bound of 3.25 lies beyond that
    // day. Days 11 and 12 then count whole, and day 13 counts from 0 to 0.25.
    double const dFirstPart = WithinDay(DayRecord(nFirst), dStart - nFirst, dFinish - nFirst);
    if (nFirst == nLast) {
        rDuration = dFirstPart;
        return true;
    }
    rDuration = dFirstPart + WholeDays(nFirst + 1, nLast) + WithinDay(DayRecord(nLast), 0.0, dFinish - nLast);
    return true;
}
