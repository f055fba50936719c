/*
 * Resolves dates to working time through a calendar's own records and its chain of bases, and
 * stores and loads those records. The time arithmetic is left to CKJCalendarMSAlg, which is given
 * the calendar itself and asks it back for the days in effect. Edits through the Set, Clear and
 * Add methods go to the calendar manager and change nothing when there is none. The data lies in
 * the undo record, which is fetched anew through Data() and may be null, so the lookups fall back
 * to a day without work or to no day.
 */
#include "KJCalendarMS.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJCalendarMSAlg.h"
#include "KJCalendarManagerMS.h"
#include "KJExceptedDayIteratorAlgorithm.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A missing day or an index out of range gives a default period instead of failing. The working
// flag is not looked at here; callers that care check it first.
CKJCalendarMSTimePeriod PeriodAt(CKJCalendarDayData const* pDay, int nIndex)
{
    if (pDay == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pDay->m_aPeriods.size()))
        return {};
    return pDay->m_aPeriods[static_cast<std::size_t>(nIndex)];
}

// Unlike IsSameWorkTime, this counts the inherit flag: switching it alone changes what the record
// means, so it must show up as a change.
bool SameDay(CKJCalendarDayData const& a, CKJCalendarDayData const& b)
{
    return a.m_bIsNull == b.m_bIsNull && a.IsSameWorkTime(b);
}

}  // namespace

// --- Record -----------------------------------------------------------------

bool CKJCalendarMSProp::equal(CQKStateUndoObjectData const* pOther) const
{
    auto const* p = dynamic_cast<CKJCalendarMSProp const*>(pOther);
    if (p == nullptr || m_sName != p->m_sName || !(m_pBaseCalendar == p->m_pBaseCalendar))
        return false;
    for (int n = 0; n < 7; ++n)
        if (!SameDay(m_aWeekDays[n], p->m_aWeekDays[n]))
            return false;
    // Both ends are passed, so maps of different size are unequal. The maps are sorted by day
    // number, which lines up matching days pair by pair.
    return std::equal(m_mapExceptedDays.begin(), m_mapExceptedDays.end(), p->m_mapExceptedDays.begin(),
                      p->m_mapExceptedDays.end(), [](auto const& a, auto const& b) {
                          return a.first == b.first && SameDay(a.second, b.second);
                      });
}

void CKJCalendarMSProp::assign(CQKStateUndoObjectData const* pOther)
{
    auto const* p = dynamic_cast<CKJCalendarMSProp const*>(pOther);
    // A record of another type leaves this one untouched.
    if (p == nullptr)
        return;
    m_sName = p->m_sName;
    std::copy(std::begin(p->m_aWeekDays), std::end(p->m_aWeekDays), std::begin(m_aWeekDays));
    m_pBaseCalendar = p->m_pBaseCalendar;
    m_mapExceptedDays = p->m_mapExceptedDays;
}

// --- Object -----------------------------------------------------------------

CQKStateUndoObjectData* CKJCalendarMS::CreateDataPrototype() const { return new CKJCalendarMSProp; }

// The cast holds because CreateDataPrototype makes no other type of record.
CKJCalendarMSProp* CKJCalendarMS::Data() { return static_cast<CKJCalendarMSProp*>(data_x()); }

CKJCalendarMSProp const* CKJCalendarMS::Data() const { return static_cast<CKJCalendarMSProp const*>(data_x()); }

CKJCalendarManagerMS* CKJCalendarMS::GetManager() const
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKJCalendarManagerMS>() : nullptr;
}

// Without an object manager the current write version is assumed, so the newest layout is
// expected.
int CKJCalendarMS::ReadVersion() const
{
    auto* pObjects = GetObjectManager();
    return pObjects != nullptr ? pObjects->GetReadVersion() : kKJKernelWriteVersion;
}

void CKJCalendarMS::Init()
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->AddToList(this);
}

int CKJCalendarMS::GetWeekDayByDate(double dDate) { return CKJCalendarMSAlg::GetWeekDayByDate(dDate); }

// The clamp comes before the cast because converting a double outside the range of int is
// undefined. 45000.75 gives 45000, -1.5 gives -1, and a value that is not a number gives 0.
int CKJCalendarMS::DayKey(double dDate)
{
    if (std::isnan(dDate))
        return 0;
    double const dDay = std::trunc(std::clamp(dDate, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    return static_cast<int>(dDay);
}

// Copies the whole record, name and base included; nothing happens when either calendar has no
// record.
void CKJCalendarMS::assign(CKJCalendarMS* pOther)
{
    CKJCalendarMSProp* pData = Data();
    if (pData != nullptr && pOther != nullptr && pOther->Data() != nullptr)
        pData->assign(pOther->Data());
}

// --- Resolution ---------------------------------------------------------------

CKJCalendarMS* CKJCalendarMS::GetBaseCalendarIn() const
{
    CKJCalendarMSProp const* pData = Data();
    if (pData == nullptr)
        return nullptr;
    CKJCalendarMS* pBase = pData->m_pBaseCalendar.Get();
    // A deleted base counts as none, so each walk along the chain ends before it and the calendar
    // answers from its own records.
    return pBase != nullptr && !pBase->IsDelete() ? pBase : nullptr;
}

bool CKJCalendarMS::IsOnBaseChain(CKJCalendarMS const* pCalendar) const
{
    CKJCalendarMS const* pWalk = this;
    // The bound lets the walk visit this calendar and up to 256 bases, so it ends even on a chain
    // that loops.
    for (int nDepth = 0; pWalk != nullptr && nDepth <= kMaxBaseDepth; ++nDepth) {
        if (pWalk == pCalendar)
            return true;
        pWalk = pWalk->GetBaseCalendarIn();
    }
    return false;
}

// Never returns null: a bad week day, a missing record or a chain that is too long gives m_noWork.
// That object is shared by all such answers, so callers must not write through the result without
// knowing that the day is a real one.
CKJCalendarDayData* CKJCalendarMS::GetWeekDayData(int nWeekDay, bool bOwn)
{
    if (!CKJCalendarMSAlg::IsWeekDay(nWeekDay))
        return &m_noWork;
    CKJCalendarMS* pCalendar = this;
    for (int nDepth = 0; nDepth <= kMaxBaseDepth; ++nDepth) {
        CKJCalendarMSProp* pData = pCalendar->Data();
        if (pData == nullptr)
            return &m_noWork;
        CKJCalendarDayData* pDay = &pData->m_aWeekDays[nWeekDay];
        // Asking for the own record hides the base, so the loop returns in its first round even
        // when the day inherits. The same happens at the end of the chain, where an inheriting day
        // has nothing left to follow. If Tuesday inherits here and the base sets it, the second
        // round returns the base's Tuesday.
        CKJCalendarMS* pBase = bOwn ? nullptr : pCalendar->GetBaseCalendarIn();
        if (!pDay->m_bIsNull || pBase == nullptr)
            return pDay;
        pCalendar = pBase;
    }
    return &m_noWork;
}

CKJCalendarDayData* CKJCalendarMS::GetExceptedCalendarDayData(double dDate, bool bOwn)
{
    int const nKey = DayKey(dDate);
    CKJCalendarMS* pCalendar = this;
    for (int nDepth = 0; pCalendar != nullptr && nDepth <= kMaxBaseDepth; ++nDepth) {
        CKJCalendarMSProp* pData = pCalendar->Data();
        if (pData == nullptr)
            return nullptr;
        // The first calendar that lists the day ends the search; the record's inherit flag is not
        // consulted.
        auto const found = pData->m_mapExceptedDays.find(nKey);
        if (found != pData->m_mapExceptedDays.end())
            return &found->second;
        if (bOwn)
            return nullptr;
        pCalendar = pCalendar->GetBaseCalendarIn();
    }
    return nullptr;
}

// The excepted days of the whole chain are searched before any week day, so a holiday in a base
// overrides even a week day this calendar sets itself. The result is never null, since
// GetWeekDayData never is, and callers use it unchecked.
CKJCalendarDayData* CKJCalendarMS::GetCalendarDayData(double dDate)
{
    if (CKJCalendarDayData* pDay = GetExceptedCalendarDayData(dDate, false))
        return pDay;
    return GetWeekDayData(GetWeekDayByDate(dDate), false);
}

// Finds the closest excepted day at or after nDay, or at or before it when nDirection is negative,
// over the whole chain. With own days 10 and 20 and base days 15 and 30, searching from 12 gives
// 15 forward and 10 backward. When nothing is found the output arguments keep their values.
bool CKJCalendarMS::FindExceptedDay(int nDay, int nDirection, int& rDay, CKJCalendarDayData*& rDayData)
{
    bool bFound = false;
    CKJCalendarMS* pCalendar = this;
    for (int nDepth = 0; pCalendar != nullptr && nDepth <= kMaxBaseDepth; ++nDepth) {
        CKJCalendarMSProp* pData = pCalendar->Data();
        if (pData == nullptr)
            break;
        auto const& days = pData->m_mapExceptedDays;
        if (nDirection >= 0) {
            auto const it = days.lower_bound(nDay);
            // The strict comparison keeps the nearer calendar's record when two list the same day,
            // in line with GetExceptedCalendarDayData.
            if (it != days.end() && (!bFound || it->first < rDay)) {
                rDay = it->first;
                rDayData = const_cast<CKJCalendarDayData*>(&it->second);
                bFound = true;
            }
        } else {
            // This is the first day after nDay, so the entry before it is the last one at or
            // before nDay; at the beginning of the map there is no such entry.
            auto const it = days.upper_bound(nDay);
            if (it != days.begin() && (!bFound || std::prev(it)->first > rDay)) {
                rDay = std::prev(it)->first;
                rDayData = const_cast<CKJCalendarDayData*>(&std::prev(it)->second);
                bFound = true;
            }
        }
        pCalendar = pCalendar->GetBaseCalendarIn();
    }
    return bFound;
}

// Looks at the week days in effect only: a calendar whose working time lies solely in excepted
// days answers false.
bool CKJCalendarMS::IsContainWorkTime()
{
    for (int n = 0; n < 7; ++n) {
        CKJCalendarDayData const* pDay = GetWeekDayData(n, false);
        if (pDay->m_bWorking && !pDay->m_aPeriods.empty())
            return true;
    }
    return false;
}

// --- Arithmetic -------------------------------------------------------------

bool CKJCalendarMS::GetFinish(double dStart, double dDuration, double& rFinish, CKJCalendarPeriodMap* pMap)
{
    return CKJCalendarMSAlg::GetFinish(this, dStart, dDuration, rFinish, pMap);
}

bool CKJCalendarMS::GetDuration(double dStart, double dFinish, double& rDuration, CKJCalendarPeriodMap* pMap)
{
    return CKJCalendarMSAlg::GetDuration(this, dStart, dFinish, rDuration, pMap);
}

bool CKJCalendarMS::GetStart(double dFinish, double dDuration, double& rStart, CKJCalendarPeriodMap* pMap)
{
    return CKJCalendarMSAlg::GetStart(this, dFinish, dDuration, rStart, pMap);
}

double CKJCalendarMS::GetNextForwardRestTime(double dDate) { return CKJCalendarMSAlg::GetNextForwardRestTime(this, dDate); }

double CKJCalendarMS::GetNextBackwardRestTime(double dDate)
{
    return CKJCalendarMSAlg::GetNextBackwardRestTime(this, dDate);
}

double CKJCalendarMS::GetDayStartTime(double dDate) { return CKJCalendarMSAlg::GetDayStartTime(this, dDate, nullptr); }

double CKJCalendarMS::GetDayFinishTime(double dDate) { return CKJCalendarMSAlg::GetDayFinishTime(this, dDate, nullptr); }

double CKJCalendarMS::GetDayWorkingTime(double dDate, double dFrom, double dTo, bool bUseFrom, bool bUseTo)
{
    return CKJCalendarMSAlg::GetDayWorkingTime(this, dDate, dFrom, dTo, bUseFrom, bUseTo, nullptr);
}

// --- Edits --------------------------------------------------------------------

void CKJCalendarMS::SetName(std::wstring sName)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_SetName(this, std::move(sName));
}

// A null pointer, or a calendar of another class, reaches the manager as a null base.
void CKJCalendarMS::SetBaseCalendar(IKJCalendarMS* pBase)
{
    SetBaseCalendar(dynamic_cast<CKJCalendarMS*>(pBase));
}

void CKJCalendarMS::SetBaseCalendar(CKJCalendarMS* pBase)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_SetBaseCalendar(this, pBase);
}

void CKJCalendarMS::SetWeekDayIsNull(int nWeekDay, bool bIsNull)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_SetWeekDayIsNull(this, nWeekDay, bIsNull);
}

void CKJCalendarMS::SetWeekDayWorking(int nWeekDay, bool bWorking)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_SetWeekDayWorking(this, nWeekDay, bWorking);
}

void CKJCalendarMS::ClearWeekDayWorkTimes(int nWeekDay)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_ClearWeekDayWorkTimes(this, nWeekDay);
}

bool CKJCalendarMS::AddWeekDayWorkTime(int nWeekDay, double dStart, double dFinish)
{
    CKJCalendarManagerMS* pManager = GetManager();
    // False also means that there was no manager to take the period.
    return pManager != nullptr && pManager->CalendarMS_AddWeekDayWorkTime(this, nWeekDay, dStart, dFinish);
}

void CKJCalendarMS::SetExceptedDay(double dDate, bool bSet)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_SetExceptedDay(this, dDate, bSet);
}

void CKJCalendarMS::ClearExceptedDays()
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_ClearExceptedDays(this);
}

void CKJCalendarMS::SetExceptedDayWorking(double dDate, bool bWorking)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_SetExceptedDayWorking(this, dDate, bWorking);
}

void CKJCalendarMS::ClearExceptedDayWorkTimes(double dDate)
{
    if (CKJCalendarManagerMS* pManager = GetManager())
        pManager->CalendarMS_ClearExceptedDayWorkTimes(this, dDate);
}

bool CKJCalendarMS::AddExceptedDayWorkTime(double dDate, double dStart, double dFinish)
{
    CKJCalendarManagerMS* pManager = GetManager();
    return pManager != nullptr && pManager->CalendarMS_AddExceptedDayWorkTime(this, dDate, dStart, dFinish);
}

// --- Queries ------------------------------------------------------------------

std::wstring CKJCalendarMS::GetName()
{
    CKJCalendarMSProp const* pData = Data();
    return pData != nullptr ? pData->m_sName : std::wstring();
}

IKJCalendarMS* CKJCalendarMS::GetBaseCalendar() { return GetBaseCalendarIn(); }

bool CKJCalendarMS::GetWeekDayIsNull(int nWeekDay)
{
    // Without a live base there is nothing to inherit, so the answer is false even if the stored
    // flag is set. This agrees with GetWeekDayData, which then uses the own record.
    if (!CKJCalendarMSAlg::IsWeekDay(nWeekDay) || GetBaseCalendarIn() == nullptr)
        return false;
    return GetWeekDayData(nWeekDay, true)->m_bIsNull;
}

bool CKJCalendarMS::GetWeekDayWorking(int nWeekDay) { return GetWeekDayData(nWeekDay, false)->m_bWorking; }

// Counts the stored periods even when the day is not working, unlike GetDayWorkTimePeriodCount,
// which gives 0 for such a day.
int CKJCalendarMS::GetWeekDayWorkTimesCount(int nWeekDay)
{
    return static_cast<int>(GetWeekDayData(nWeekDay, false)->m_aPeriods.size());
}

CKJCalendarMSTimePeriod CKJCalendarMS::GetWeekDayWorkTime(int nWeekDay, int nIndex)
{
    return PeriodAt(GetWeekDayData(nWeekDay, false), nIndex);
}

bool CKJCalendarMS::IsExceptedDay(double dDate) { return GetExceptedCalendarDayData(dDate, false) != nullptr; }

// False for an excepted day without work and for a date that is not excepted; IsExceptedDay tells
// the two apart.
bool CKJCalendarMS::GetExceptedDayWorking(double dDate)
{
    CKJCalendarDayData const* pDay = GetExceptedCalendarDayData(dDate, false);
    return pDay != nullptr && pDay->m_bWorking;
}

// Walks this calendar's own excepted days only, not those of its bases, although IsExceptedDay
// does look along the chain.
IteratorT<double> CKJCalendarMS::CreateIterator()
{
    // Static, so that the pointer given to the iterator of a calendar without a record stays valid
    // after the return.
    static CKJExceptedDayIteratorAlgorithm::Map const kNoDays;
    CKJCalendarMSProp const* pData = Data();
    auto const* pMap = pData != nullptr ? &pData->m_mapExceptedDays : &kNoDays;
    return IteratorT<double>(new CKJExceptedDayIteratorAlgorithm(pMap, pMap->begin()));
}

int CKJCalendarMS::GetExceptedDayWorkTimeCount(double dDate)
{
    CKJCalendarDayData const* pDay = GetExceptedCalendarDayData(dDate, false);
    return pDay != nullptr && pDay->m_bWorking ? static_cast<int>(pDay->m_aPeriods.size()) : 0;
}

// Returns a stored period even when the day is not working, where GetExceptedDayWorkTimeCount
// reports 0.
CKJCalendarMSTimePeriod CKJCalendarMS::GetExceptedDayWorkTime(double dDate, int nIndex)
{
    return PeriodAt(GetExceptedCalendarDayData(dDate, false), nIndex);
}

bool CKJCalendarMS::IsDayWorking(double dDate) { return GetCalendarDayData(dDate)->m_bWorking; }

int CKJCalendarMS::GetDayWorkTimePeriodCount(double dDate)
{
    CKJCalendarDayData const* pDay = GetCalendarDayData(dDate);
    return pDay->m_bWorking ? static_cast<int>(pDay->m_aPeriods.size()) : 0;
}

CKJCalendarMSTimePeriod CKJCalendarMS::GetDayWorkTimePeriod(double dDate, int nIndex)
{
    CKJCalendarDayData const* pDay = GetCalendarDayData(dDate);
    // Periods kept on a day that is not working stay hidden, matching the count of 0 above.
    return pDay->m_bWorking ? PeriodAt(pDay, nIndex) : CKJCalendarMSTimePeriod{};
}

// --- Archive ------------------------------------------------------------------

void CKJCalendarMS::SerializeCalendarDayData(CQKArch* pArchive, CKJCalendarDayData* pDay)
{
    if (pArchive->IsStoring()) {
        *pArchive << pDay->m_bIsNull << pDay->m_bWorking << static_cast<QKLong>(pDay->m_aPeriods.size());
        for (CKJCalendarMSTimePeriod const& period : pDay->m_aPeriods)
            *pArchive << period.m_dStart << period.m_dFinish;
        return;
    }
    // Data of version 3 or lower holds no inherit flag: the day keeps its own.
    if (ReadVersion() > 3)
        *pArchive >> pDay->m_bIsNull;
    QKLong nCount = 0;
    *pArchive >> pDay->m_bWorking >> nCount;
    // Cleared before the count is checked, so that a rejected count leaves no periods from before
    // the read.
    pDay->m_aPeriods.clear();
    if (nCount < 0) {
        pArchive->SetError(EQKArchError::InvalidValue);
        return;
    }
    // The count is checked before the resize, so a refused one never leads to an allocation.
    if (nCount == 0 || !GetObjectManager()->CheckReadCount(pArchive, nCount, 16))
        return;
    pDay->m_aPeriods.resize(static_cast<std::size_t>(nCount));
    for (CKJCalendarMSTimePeriod& period : pDay->m_aPeriods)
        *pArchive >> period.m_dStart >> period.m_dFinish;
    // The arithmetic relies on ordered periods inside the day.
    if (!pDay->HasValidPeriods()) {
        pDay->m_aPeriods.clear();
        pArchive->SetError(EQKArchError::InvalidValue);
    }
}

// The order is the name, the number of week days, the seven days, the excepted days each led by
// its day number, and last the base. A calendar without a record neither writes nor reads
// anything.
void CKJCalendarMS::Serialize(CQKArch* pArchive)
{
    CKJCalendarMSProp* pData = Data();
    if (pData == nullptr)
        return;
    auto* pObjects = GetObjectManager();
    if (pArchive->IsStoring()) {
        *pArchive << pData->m_sName << static_cast<QKLong>(7);
        // Each day's own record with its inherit flag, so that a day that
        // follows its base still follows it after a reload.
        for (CKJCalendarDayData& day : pData->m_aWeekDays)
            SerializeCalendarDayData(pArchive, &day);
        *pArchive << static_cast<QKLong>(pData->m_mapExceptedDays.size());
        for (auto& [nKey, day] : pData->m_mapExceptedDays) {
            *pArchive << static_cast<QKLong>(nKey);
            SerializeCalendarDayData(pArchive, &day);
        }
        pObjects->_WriteObjectPtr(pArchive, pData->m_pBaseCalendar);
        return;
    }

    *pArchive >> pData->m_sName;
    QKLong nWeekDays = 0;
    *pArchive >> nWeekDays;
    for (CKJCalendarDayData& day : pData->m_aWeekDays) {
        // Checked before each day, so the days after a failed one keep their values.
        if (pArchive->HasError())
            return;
        SerializeCalendarDayData(pArchive, &day);
    }
    QKLong nCount = 0;
    *pArchive >> nCount;
    // A day number, the working flag and the period count at least.
    if (nCount < 0 || pArchive->HasError()) {
        pArchive->SetError(EQKArchError::InvalidValue);
        return;
    }
    if (nCount > 0 && !pObjects->CheckReadCount(pArchive, nCount, 9))
        return;
    for (QKLong i = 0; i < nCount && !pArchive->HasError(); ++i) {
        QKLong nKey = 0;
        *pArchive >> nKey;
        // The lookup creates the record when the day is new; a day number that comes twice reads
        // over the earlier record.
        SerializeCalendarDayData(pArchive, &pData->m_mapExceptedDays[nKey]);
    }
    // Data of version 3 or lower holds no base either, so the pointer stays as it was. While a
    // calendar has no base, GetWeekDayData uses its own days even though their inherit flags kept
    // the default of true.
    if (pArchive->HasError() || ReadVersion() <= 3)
        return;
    pObjects->_ReadObjectPtr(pArchive, pData->m_pBaseCalendar, true);
}
