/*
 * Keeps the document's list of working-time calendars, the workspace calendar among them, and is
 * the place where their names, bases, week days and excepted days are edited. An edit method
 * checks its arguments, changes the calendar's data between BeginUpdate and EndUpdate and adds an
 * update event; a call that would change nothing ends without one. The event handlers collect
 * flags per calendar, which AfterEventProcess reads to move calendars off a deleted base. After
 * loading, stale list entries are dropped first, then base loops are broken, and last the bases
 * that old data lacks are set. Amounts of work are also converted here to and from units.
 */
#include "KJCalendarManagerMS.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "KJCalendarMSAlg.h"
#include "KJEventManager.h"
#include "KJIndexStepAlgorithmT.h"
#include "KJWPCalendarMS.h"
#include "QKKernelProperty.h"
#include "QKCastMemo.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Both bounds admit 0.0 and 1.0, but the strict order of start and finish rules out an empty or
// reversed period: 22:00 to midnight is 22/24 to 1.0 and passes, 0.5 to 0.5 does not. NaN fails,
// since its comparisons are false.
bool IsPeriodInRange(double dStart, double dFinish)
{
    return dStart >= 0.0 && dStart <= 1.0 && dFinish >= 0.0 && dFinish <= 1.0 && dStart < dFinish;
}

}  // namespace

// The live list of calendars.
struct SKJCalendarList {
    using Manager = CKJCalendarManagerMS;
    using Item = CKJCalendarMS;
    using Interface = IKJCalendarMS;
    static int Count(Manager* pManager) { return pManager->GetCalendarCount(); }
    // Answers null for an index outside the list, as GetCalendarAt does.
    static Item* At(Manager* pManager, int nIndex) { return pManager->GetCalendarAt(nIndex); }
};
using CCalendarAlgFull = CKJIndexStepAlgorithmT<SKJCalendarList>;

CKJCalendarManagerMS::CKJCalendarManagerMS(CQKKernelContext* pContext) : CQKKernelManager(pContext)
{
    InitEventHandlersMap();
}

// The cast is unchecked: data_x() has to hold this manager's own property record.
CKJCalendarManagerMSProp* CKJCalendarManagerMS::Data() { return static_cast<CKJCalendarManagerMSProp*>(data_x()); }

CQKObjectManager_RTTITyped* CKJCalendarManagerMS::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJCalendarManagerMS::Events() const { return Objects()->GetManager<CKJEventManager>(); }

void CKJCalendarManagerMS::Init()
{
    // Without a kernel the manager is not added as a listener, so the internal event manager does
    // not get it from here.
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKJCalendarManagerMS::GetObjectCreatePtrList(FactoryMap& factories)
{
    // CreateWorkspaceCalendar and NewCalendarIn create their objects by these same class IDs, so
    // an ID changed here has to be changed there too.
    factories.emplace(KJClassID::CalendarMS, &CKJCalendarMS::Create);
    factories.emplace(KJClassID::WPCalendarMS, &CKJWPCalendarMS::Create);
    Objects()->AddSingeltonClassID(KJClassID::WPCalendarMS);
}

void CKJCalendarManagerMS::InitManager() { CreateWorkspaceCalendar(); }

void CKJCalendarManagerMS::CreateWorkspaceCalendar()
{
    // Nothing here adds the new calendar to the list; it is expected to be there once created. The
    // default hours are set only when it is the sole entry, so a list that already holds other
    // calendars is left as it is.
    auto* pCalendar = dynamic_cast<CKJCalendarMS*>(Objects()->CreateObjectByClassID(KJClassID::WPCalendarMS));
    if (pCalendar == nullptr || Data()->m_aCalendars.size() != 1)
        return;
    // Monday (1) to Friday (5) become working days. The periods are 8:00 to 12:00 and 13:00 to
    // 17:00, which is 8 hours a day and 40 a week. Saturday and Sunday get the same periods while
    // not working, so switching one of them to working later finds hours in place.
    for (int nDay = 0; nDay < 7; ++nDay) {
        pCalendar->SetWeekDayWorking(nDay, nDay >= 1 && nDay <= 5);
        pCalendar->AddWeekDayWorkTime(nDay, 1.0 / 3.0, 0.5);
        pCalendar->AddWeekDayWorkTime(nDay, 13.0 / 24.0, 17.0 / 24.0);
    }
}

// --- List -----------------------------------------------------------------------

int CKJCalendarManagerMS::GetCalendarCount() { return static_cast<int>(Data()->m_aCalendars.size()); }

CKJCalendarMS* CKJCalendarManagerMS::GetCalendarAt(int nIndex)
{
    auto& aCalendars = Data()->m_aCalendars;
    // An index out of range answers null instead of failing. GetWorkspaceCalendarIn relies on
    // this: while the list is empty it answers null, and its callers have to allow for that.
    if (nIndex < 0 || nIndex >= static_cast<int>(aCalendars.size()))
        return nullptr;
    return aCalendars[static_cast<std::size_t>(nIndex)].Get();
}

CKJCalendarMS* CKJCalendarManagerMS::GetWorkspaceCalendarIn() { return GetCalendarAt(CIndex_Workspace); }

void CKJCalendarManagerMS::AddToList(CKJCalendarMS* pCalendar)
{
    auto& aCalendars = Data()->m_aCalendars;
    CQKObjectPtrT<CKJCalendarMS, vj_ClassID> const ref(pCalendar);
    // Null and a calendar already listed are ignored, so a calendar appears once at most. New ones
    // go to the end, which leaves the indexes of the earlier ones unchanged.
    if (pCalendar != nullptr && std::find(aCalendars.begin(), aCalendars.end(), ref) == aCalendars.end())
        aCalendars.push_back(ref);
}

void CKJCalendarManagerMS::RemoveFromList(CKJCalendarMS* pCalendar)
{
    auto& aCalendars = Data()->m_aCalendars;
    auto const found = std::find(aCalendars.begin(), aCalendars.end(), CQKObjectPtrT<CKJCalendarMS, vj_ClassID>(pCalendar));
    if (found == aCalendars.end())
        return;
    // The entry leaves the list before the calendar is deleted, so the list no longer names it
    // while Delete runs.
    aCalendars.erase(found);
    pCalendar->Delete();
}

CKJCalendarMS* CKJCalendarManagerMS::NewCalendarIn()
{
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    auto* pCalendar = dynamic_cast<CKJCalendarMS*>(Objects()->CreateObjectByClassID(KJClassID::CalendarMS));
    // A failed creation adds no event and returns null, but still passes through EndUpdate, as
    // each BeginUpdate needs its match. The base is set before the add event is queued.
    if (pCalendar != nullptr) {
        pCalendar->SetBaseCalendar(GetWorkspaceCalendarIn());
        Events()->AddEventCalendarMSAdd(pCalendar);
    }
    pContext->EndUpdate();
    return pCalendar;
}

void CKJCalendarManagerMS::DeleteCalendar(CKJCalendarMS* pCalendar)
{
    auto& aCalendars = Data()->m_aCalendars;
    auto const found = std::find(aCalendars.begin(), aCalendars.end(), CQKObjectPtrT<CKJCalendarMS, vj_ClassID>(pCalendar));
    // The first calendar in the list is refused, as is one that is not listed. Calendars that
    // derive from the deleted one are not touched here: the delete event leads to
    // AfterEventProcess, which gives them a new base.
    if (pCalendar == nullptr || found == aCalendars.end() || found == aCalendars.begin())
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    RemoveFromList(pCalendar);
    Events()->AddEventCalendarMSDel(pCalendar);
    pContext->EndUpdate();
}

IteratorAlgorithmT<CKJCalendarMS*>* CKJCalendarManagerMS::CreateAlgorithm(int nDirection)
{
    // Allocated with new and returned as a raw pointer; CreateIteratorIn hands it straight to an
    // iterator.
    return new CCalendarAlgFull(this, nDirection);
}

IteratorT<CKJCalendarMS*> CKJCalendarManagerMS::CreateIteratorIn() { return IteratorT<CKJCalendarMS*>(CreateAlgorithm(1)); }

IteratorT<IKJCalendarMS*> CKJCalendarManagerMS::CreateIterator()
{
    return IteratorT<IKJCalendarMS*>(new CCalendarAlgFull(this, 1));
}

IteratorT<IKJCalendarMS*> CKJCalendarManagerMS::CreateRIterator()
{
    return IteratorT<IKJCalendarMS*>(new CCalendarAlgFull(this, -1));
}

// --- Edits ------------------------------------------------------------------------

template <class TChange>
void CKJCalendarManagerMS::Change(CKJCalendarMS* pCalendar, TChange&& change)
{
    // Common frame of the edits. The calendar and its data are used unchecked, so the caller tests
    // them first, and it also tests that something really changes, because the update event is
    // added in any case. The event follows the change, inside the same update.
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    change(*pCalendar->Data());
    Events()->AddEventCalendarMSUpdate(pCalendar);
    pContext->EndUpdate();
}

void CKJCalendarManagerMS::CalendarMS_SetName(CKJCalendarMS* pCalendar, std::wstring sName)
{
    if (pCalendar == nullptr || pCalendar->Data() == nullptr || pCalendar->Data()->m_sName == sName)
        return;
    // The name was passed by value, so the lambda may move it out of the parameter; nothing reads
    // sName afterwards.
    Change(pCalendar, [&sName](CKJCalendarMSProp& data) { data.m_sName = std::move(sName); });
}

void CKJCalendarManagerMS::CalendarMS_SetBaseCalendar(CKJCalendarMS* pCalendar, CKJCalendarMS* pBase)
{
    if (pCalendar == nullptr || pCalendar->Data() == nullptr)
        return;
    // A null base is accepted and leaves the calendar without one. A refused base is not reported:
    // if A derives from B, a call to make A the base of B returns with B unchanged, because B is
    // on A's chain.
    CQKObjectPtrT<CKJCalendarMS, vj_ClassID> const ref(pBase);
    if (pCalendar->Data()->m_pBaseCalendar == ref)
        return;
    // A base that is the calendar or derives from it would close a loop.
    if (pBase != nullptr && (pBase->IsDelete() || pBase->IsOnBaseChain(pCalendar)))
        return;
    Change(pCalendar, [&ref](CKJCalendarMSProp& data) { data.m_pBaseCalendar = ref; });
}

void CKJCalendarManagerMS::CalendarMS_ClearExceptedDays(CKJCalendarMS* pCalendar)
{
    if (pCalendar == nullptr || pCalendar->Data() == nullptr || pCalendar->Data()->m_mapExceptedDays.empty())
        return;
    Change(pCalendar, [](CKJCalendarMSProp& data) { data.ClearExceptedDays(); });
}

void CKJCalendarManagerMS::CalendarMS_SetWeekDayIsNull(CKJCalendarMS* pCalendar, int nWeekDay, bool bIsNull)
{
    if (pCalendar == nullptr || pCalendar->Data() == nullptr || !CKJCalendarMSAlg::IsWeekDay(nWeekDay) ||
        pCalendar->Data()->m_aWeekDays[nWeekDay].m_bIsNull == bIsNull)
        return;
    // Only the flag changes. The day's periods and working flag stay stored, so clearing the flag
    // later brings them back.
    Change(pCalendar, [&](CKJCalendarMSProp& data) { data.m_aWeekDays[nWeekDay].m_bIsNull = bIsNull; });
}

void CKJCalendarManagerMS::CalendarMS_SetWeekDayWorking(CKJCalendarMS* pCalendar, int nWeekDay, bool bWorking)
{
    if (pCalendar == nullptr || pCalendar->Data() == nullptr || !CKJCalendarMSAlg::IsWeekDay(nWeekDay) ||
        pCalendar->Data()->m_aWeekDays[nWeekDay].m_bWorking == bWorking)
        return;
    Change(pCalendar, [&](CKJCalendarMSProp& data) {
        data.m_aWeekDays[nWeekDay].m_bWorking = bWorking;
        // A day given a setting of its own no longer counts as null.
        data.m_aWeekDays[nWeekDay].m_bIsNull = false;
    });
}

void CKJCalendarManagerMS::CalendarMS_ClearWeekDayWorkTimes(CKJCalendarMS* pCalendar, int nWeekDay)
{
    if (pCalendar == nullptr || pCalendar->Data() == nullptr || !CKJCalendarMSAlg::IsWeekDay(nWeekDay) ||
        pCalendar->Data()->m_aWeekDays[nWeekDay].m_aPeriods.empty())
        return;
    Change(pCalendar, [&](CKJCalendarMSProp& data) {
        // The working flag is left alone, so a day can be working and have no periods. The walks
        // of CKJCalendarMSAlg then find no time on it and go on to the next day.
        data.m_aWeekDays[nWeekDay].m_aPeriods.clear();
        data.m_aWeekDays[nWeekDay].m_bIsNull = false;
    });
}

bool CKJCalendarManagerMS::CalendarMS_AddWeekDayWorkTime(CKJCalendarMS* pCalendar, int nWeekDay, double dStart,
                                                         double dFinish)
{
    // A finish of 0.0 is midnight at the end of the day.
    if (dFinish == 0.0)
        dFinish = 1.0;
    if (pCalendar == nullptr || pCalendar->Data() == nullptr || !CKJCalendarMSAlg::IsWeekDay(nWeekDay) ||
        !IsPeriodInRange(dStart, dFinish))
        return false;
    // Change is not used here because it would add the event unconditionally, while AddPeriod may
    // still refuse the period. Only an accepted one clears the null flag and is announced.
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    CKJCalendarDayData& day = pCalendar->Data()->m_aWeekDays[nWeekDay];
    bool const bAdded = AddPeriod(day.m_aPeriods, dStart, dFinish);
    if (bAdded) {
        day.m_bIsNull = false;
        Events()->AddEventCalendarMSUpdate(pCalendar);
    }
    pContext->EndUpdate();
    return bAdded;
}

void CKJCalendarManagerMS::CalendarMS_SetExceptedDay(CKJCalendarMS* pCalendar, double dDate, bool bSet)
{
    // The range test comes before the date is turned into a key. It admits 1 January 100 up to the
    // end of 31 December 9999 and rejects NaN.
    if (pCalendar == nullptr || pCalendar->Data() == nullptr || !CKJCalendarMSAlg::IsInRange(dDate))
        return;
    int const nKey = CKJCalendarMS::DayKey(dDate);
    bool const bPresent = pCalendar->Data()->m_mapExceptedDays.count(nKey) != 0;
    if (bPresent == bSet)
        return;
    Change(pCalendar, [&](CKJCalendarMSProp& data) {
        // A new record starts with the defaults of CKJCalendarDayData and no periods; its hours
        // come from separate calls. Removing the day drops its periods with it.
        if (bSet)
            data.m_mapExceptedDays.emplace(nKey, CKJCalendarDayData{});
        else
            data.m_mapExceptedDays.erase(nKey);
    });
}

void CKJCalendarManagerMS::CalendarMS_SetExceptedDayWorking(CKJCalendarMS* pCalendar, double dDate, bool bWorking)
{
    if (pCalendar == nullptr)
        return;
    CKJCalendarDayData* pDay = pCalendar->GetExceptedCalendarDayData(dDate, true);
    if (pDay == nullptr || pDay->m_bWorking == bWorking)
        return;
    // The lambda ignores the property record it is passed, since the day's record was already
    // found above for the comparison.
    Change(pCalendar, [pDay, bWorking](CKJCalendarMSProp&) { pDay->m_bWorking = bWorking; });
}

void CKJCalendarManagerMS::CalendarMS_ClearExceptedDayWorkTimes(CKJCalendarMS* pCalendar, double dDate)
{
    if (pCalendar == nullptr)
        return;
    CKJCalendarDayData* pDay = pCalendar->GetExceptedCalendarDayData(dDate, true);
    if (pDay == nullptr || pDay->m_aPeriods.empty())
        return;
    Change(pCalendar, [pDay](CKJCalendarMSProp&) { pDay->m_aPeriods.clear(); });
}

bool CKJCalendarManagerMS::CalendarMS_AddExceptedDayWorkTime(CKJCalendarMS* pCalendar, double dDate, double dStart,
                                                             double dFinish)
{
    if (pCalendar == nullptr || !IsPeriodInRange(dStart, dFinish))
        return false;
    CKJCalendarDayData* pDay = pCalendar->GetExceptedCalendarDayData(dDate, true);
    if (pDay == nullptr)
        return false;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // As for week days, the event depends on whether AddPeriod took the period, so the update is
    // opened here and not through Change.
    bool const bAdded = AddPeriod(pDay->m_aPeriods, dStart, dFinish);
    if (bAdded)
        Events()->AddEventCalendarMSUpdate(pCalendar);
    pContext->EndUpdate();
    return bAdded;
}

bool CKJCalendarManagerMS::AddPeriod(std::vector<CKJCalendarMSTimePeriod>& aPeriods, double dStart, double dFinish)
{
    // Keeps the periods sorted by start and apart from each other, which the walks of
    // CKJCalendarMSAlg need, since they take them in order and may stop at the first one past the
    // limit. A period that overlaps or just touches another is refused, not merged: beside 8:00 to
    // 12:00, one from 12:00 to 13:00 fails because 0.5 <= 0.5. Otherwise nBefore counts the
    // periods that end earlier: with 8:00 to 12:00 and 13:00 to 17:00 present, 18:00 to 19:00
    // gives 2 and goes to the end.
    std::size_t nBefore = 0;
    for (CKJCalendarMSTimePeriod const& period : aPeriods) {
        if (period.m_dStart <= dFinish && dStart <= period.m_dFinish)
            return false;
        if (period.m_dFinish < dStart)
            ++nBefore;
    }
    aPeriods.insert(aPeriods.begin() + static_cast<std::ptrdiff_t>(nBefore), CKJCalendarMSTimePeriod{dStart, dFinish});
    return true;
}

// --- Units ----------------------------------------------------------------------

double CKJCalendarManagerMS::PropertyOrDefault(int nKey, double dDefault)
{
    auto* pStore = Objects()->GetManager<CQKKernelProperty>();
    CQKVariant const* pValue = pStore != nullptr ? pStore->GetProperty(nKey) : nullptr;
    // A missing store, a missing property and a value that IsAcceptable rejects all lead to the
    // default. The conversions divide by the result, so a default has to be non-zero.
    if (pValue == nullptr || !CQKKernelProperty::IsAcceptable(nKey, *pValue))
        return dDefault;
    return pValue->AsDouble();
}

double CKJCalendarManagerMS::TimePeriod2TimePeriodByMod(double dPeriod, EVJStdTime eUnit)
{
    // A period is counted in days of 24 working hours, so 1/3 is 8 hours or 480 minutes. With 8
    // hours per day it is 1/3 * 24 / 8 = 1 day. A month goes through both days per month and hours
    // per day: with 20 and 8, a period of 20/3 is 160 hours, or 1 month. An unlisted unit leaves
    // the value unchanged.
    switch (eUnit) {
    case eVJStdTimeMinute: return dPeriod * 1440.0;
    case eVJStdTimeHour: return dPeriod * 24.0;
    case eVJStdTimeDay: return dPeriod * 24.0 / PropertyOrDefault(KernelPropertyID::HoursPerDay, kDefaultHoursPerDay);
    case eVJStdTimeWeek:
        return dPeriod * 24.0 / PropertyOrDefault(KernelPropertyID::HoursPerWeek, kDefaultHoursPerWeek);
    case eVJStdTimeMonth:
        return dPeriod * 24.0 / PropertyOrDefault(KernelPropertyID::DaysPerMonth, kDefaultDaysPerMonth) /
               PropertyOrDefault(KernelPropertyID::HoursPerDay, kDefaultHoursPerDay);
    default: return dPeriod;
    }
}

double CKJCalendarManagerMS::TimePeriodByMod2TimePeriod(double dValue, EVJStdTime eUnit)
{
    // The inverse of TimePeriod2TimePeriodByMod: with 8 hours per day, 2 days give 2 * 8 / 24 =
    // 2/3. A value converted there and back returns to itself, up to rounding, only if the
    // properties stay the same in between.
    switch (eUnit) {
    case eVJStdTimeMinute: return dValue / 1440.0;
    case eVJStdTimeHour: return dValue / 24.0;
    case eVJStdTimeDay: return dValue * PropertyOrDefault(KernelPropertyID::HoursPerDay, kDefaultHoursPerDay) / 24.0;
    case eVJStdTimeWeek:
        return dValue * PropertyOrDefault(KernelPropertyID::HoursPerWeek, kDefaultHoursPerWeek) / 24.0;
    case eVJStdTimeMonth:
        return dValue * PropertyOrDefault(KernelPropertyID::DaysPerMonth, kDefaultDaysPerMonth) *
               PropertyOrDefault(KernelPropertyID::HoursPerDay, kDefaultHoursPerDay) / 24.0;
    default: return dValue;
    }
}

// --- Events -------------------------------------------------------------------------

void CKJCalendarManagerMS::InitEventHandlersMap()
{
    m_mapEventHandlers[CKJEventCalendarMSDel::kCode] = &CKJCalendarManagerMS::OnEventCalendarMSDel;
    m_mapEventHandlers[CKJEventCalendarMSUpdate::kCode] = &CKJCalendarManagerMS::OnEventCalendarMSUpdate;
    // Comes after the map is filled, because the handled codes are taken from its entries. A new
    // handler belongs above this call.
    SetHandledCodesOf(m_mapEventHandlers);
}

QKLong CKJCalendarManagerMS::BeforeEventProcess(EventArray&)
{
    // The flags describe one round of events. Left over from an earlier round, they could make
    // AfterEventProcess act on a deletion already dealt with.
    m_mapUpdatedCalendars.clear();
    return 0;
}

QKLong CKJCalendarManagerMS::OnEventHandler(Event* pEvent)
{
    auto const found = m_mapEventHandlers.find(pEvent->GetClassID());
    // An event without an entry in the map answers -1; the handlers themselves answer 0.
    if (found == m_mapEventHandlers.end())
        return -1;
    return (this->*found->second)(pEvent);
}

QKLong CKJCalendarManagerMS::OnEventCalendarMSDel(Event* pEvent)
{
    if (auto* pCalendarEvent = dynamic_cast<CKJEventCalendarMS*>(pEvent))
        AddUpdatedCalendar(pCalendarEvent->m_pCalendar, kUpdatedDeleted);
    return 0;
}

QKLong CKJCalendarManagerMS::OnEventCalendarMSUpdate(Event* pEvent)
{
    if (auto* pCalendarEvent = dynamic_cast<CKJEventCalendarMS*>(pEvent))
        AddUpdatedCalendar(pCalendarEvent->m_pCalendar, kUpdatedChanged);
    return 0;
}

void CKJCalendarManagerMS::AddUpdatedCalendar(IKJCalendarMS* pCalendar, int nFlags)
{
    if (pCalendar == nullptr)
        return;
    // An update event can concern a calendar that has been deleted by the time it is handled, so
    // the deletion is noted from the calendar itself too. Flags are added together: a calendar
    // changed and then deleted carries both.
    if (pCalendar->IsDelete())
        nFlags |= kUpdatedDeleted;
    m_mapUpdatedCalendars[pCalendar] |= nFlags;
}

int CKJCalendarManagerMS::GetUpdatedFlags(IKJCalendarMS* pCalendar) const
{
    auto const found = m_mapUpdatedCalendars.find(pCalendar);
    return found != m_mapUpdatedCalendars.end() ? found->second : 0;
}

QKLong CKJCalendarManagerMS::AfterEventProcess(EventArray&)
{
    // A calendar whose base was deleted would lose the working time it
    // inherits: it derives from the workspace calendar instead. The change
    // joins the deletion's undo step.
    CKJCalendarMS* pWorkspace = GetWorkspaceCalendarIn();
    // Setting a base does not alter the list, so walking it by index stays valid.
    for (int i = 0; i < GetCalendarCount(); ++i) {
        CKJCalendarMS* pCalendar = GetCalendarAt(i);
        if (pCalendar == nullptr || pCalendar == pWorkspace || pCalendar->Data() == nullptr)
            continue;
        CKJCalendarMS* pBase = pCalendar->Data()->m_pBaseCalendar.Get();
        // Only the direct base is tested. If A derives from a deleted B, and C from A, then A
        // moves to the workspace calendar and C keeps A, inheriting through it as before.
        if (pBase != nullptr && (GetUpdatedFlags(pBase) & kUpdatedDeleted) != 0)
            CalendarMS_SetBaseCalendar(pCalendar, pWorkspace);
    }
    return 0;
}

// --- Archive, loading and pasting ------------------------------------------------

void CKJCalendarManagerMS::Serialize(CQKArch* pArchive)
{
    if (pArchive->IsStoring() || Objects()->GetReadVersion() > 1)
        return;
    // Data of version 1 kept its own list of calendars; the calendars' Init
    // builds the list now.
    std::vector<CQKObjectPtrT<CKJCalendarMS, vj_ClassID>> aDiscarded;
    // The old list still has to be read, so that the archive stands behind it for whatever is read
    // next. The vector is then simply dropped.
    Objects()->_ReadObjVectorT(pArchive, aDiscarded, true);
}

void CKJCalendarManagerMS::BreakBaseLoops()
{
    CKJCalendarMS* pWorkspace = GetWorkspaceCalendarIn();
    if (pWorkspace == nullptr)
        return;
    // The set holds each calendar met on the way up. Comparing with the starting calendar alone
    // would not do: for A on B, B on C and C on B, the walk from A never returns to A and would
    // not end.
    auto Loops = [](CKJCalendarMS* pCalendar) {
        std::set<CKJCalendarMS const*> seen;
        for (CKJCalendarMS* pWalk = pCalendar; pWalk != nullptr; pWalk = pWalk->GetBaseCalendarIn()) {
            if (!seen.insert(pWalk).second)
                return true;
        }
        return false;
    };
    // Writes the base directly, without the checks of CalendarMS_SetBaseCalendar. The order below
    // makes that sound: a looping calendar is never on the workspace calendar's chain once that
    // chain ends.
    auto Rebase = [this](CKJCalendarMS* pCalendar, CKJCalendarMS* pBase) {
        CQKObjectPtrT<CKJCalendarMS, vj_ClassID> const ref(pBase);
        Change(pCalendar, [&ref](CKJCalendarMSProp& data) { data.m_pBaseCalendar = ref; });
    };
    // The workspace calendar comes first, because the others are moved onto it and would otherwise
    // join its loop.
    if (Loops(pWorkspace))
        Rebase(pWorkspace, nullptr);
    // Each calendar is tested against the bases as repaired so far. With A on B and B on A, A is
    // moved to the workspace calendar, after which B's chain ends and B keeps A as its base.
    for (int i = 0; i < GetCalendarCount(); ++i) {
        CKJCalendarMS* pCalendar = GetCalendarAt(i);
        if (pCalendar != nullptr && pCalendar != pWorkspace && pCalendar->Data() != nullptr && Loops(pCalendar))
            Rebase(pCalendar, pWorkspace);
    }
}

void CKJCalendarManagerMS::DropDiscardedCalendars()
{
    auto& aCalendars = Data()->m_aCalendars;
    std::erase_if(aCalendars, [this](CQKObjectPtrT<CKJCalendarMS, vj_ClassID> const& ref) {
        // An entry stays only if its ID still leads to the very same object, so one whose ID is
        // gone or now belongs to another object is dropped.
        return Objects()->GetObjectByID(static_cast<int>(ref.GetID())) != ref.GetObject();
    });
}

void CKJCalendarManagerMS::AfterLoading()
{
    // A read that failed has destroyed the calendars it created.
    DropDiscardedCalendars();
    // Runs on the cleaned list, since it reads the data and the base of the calendars in it.
    BreakBaseLoops();
    if (Objects()->GetReadVersion() > 4)
        return;
    // Data of version 4 or lower stored no bases: every calendar derives
    // from the workspace calendar.
    CKJCalendarMS* pWorkspace = GetWorkspaceCalendarIn();
    for (int i = 0; i < GetCalendarCount(); ++i) {
        CKJCalendarMS* pCalendar = GetCalendarAt(i);
        if (pCalendar != nullptr && pCalendar != pWorkspace)
            pCalendar->SetBaseCalendar(pWorkspace);
    }
}

void CKJCalendarManagerMS::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int>)
{
    CKJCalendarMS* pWorkspace = GetWorkspaceCalendarIn();
    // Whether a pasted object is a calendar is asked once per class.
    TQKCastMemo<CKJCalendarMS> calendars;
    for (int nID : aNewIDs) {
        auto* pCalendar = calendars.Cast(Objects()->GetObjectByID(nID));
        if (pCalendar == nullptr || !pCalendar->IsKindOf(KJClassID::CalendarMS))
            continue;
        // A pasted calendar is announced first and then based on the workspace calendar, whatever
        // base it was copied with. The workspace calendar is left out, as it cannot be its own
        // base.
        Events()->AddEventCalendarMSAdd(pCalendar);
        if (pCalendar != pWorkspace)
            pCalendar->SetBaseCalendar(pWorkspace);
    }
}
