/*
 * Keeps the ordered resource list and carries out what is done to resources. The setters pass
 * through the Change template, which skips equal values and otherwise writes the field and posts
 * an event inside one kernel update. Cost and working time are sums over assignments, while the
 * load is found by sorting the starts and ends of man-hour periods and sweeping over them.
 * Calendar deletions are handled in three steps: the ids are cleared before a batch of events,
 * gathered during it and acted on after it. Loading and pasting have their own hooks, which repair
 * the list, supply calendars and announce pasted resources.
 */
#include "KJResourceManager.h"

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "KJAssert.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJEventManager.h"
#include "KJIndexStepAlgorithmT.h"
#include "KJProjectManager.h"
#include "KJTolerance.h"
#include "QKCastMemo.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// The live list of resources.
struct SKJResourceList {
    using Manager = CKJResourceManager;
    using Item = CKJResource;
    using Interface = IKJResource;
    // Both functions ask the manager at each call and hold no snapshot of the list.
    static int Count(Manager* pManager) { return pManager->GetResourceCount(); }
    static Item* At(Manager* pManager, int nIndex) { return pManager->GetResourceAt(nIndex); }
};
using CResAlgFull = CKJIndexStepAlgorithmT<SKJResourceList>;

// The cast is unchecked: the context's object manager has to be a CQKObjectManager_RTTITyped.
CQKObjectManager_RTTITyped* CKJResourceManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

// The event manager is used below without a null test, so it has to exist before a resource is
// created, changed or deleted. The calendar and assignment managers may be absent, and their users
// test for that.
CKJEventManager* CKJResourceManager::Events() const { return Objects()->GetManager<CKJEventManager>(); }
CKJCalendarManagerMS* CKJResourceManager::Calendars() const { return Objects()->GetManager<CKJCalendarManagerMS>(); }
CKJAssignmentManager* CKJResourceManager::Assignments() const { return Objects()->GetManager<CKJAssignmentManager>(); }

void CKJResourceManager::Init()
{
    // Only deleted calendars concern the resources; a layout's thousands of
    // moves need not pass through.
    SetHandledCodes({CKJEventCalendarMSDel::kCode});
    // Without a kernel there is no event manager to register with, and this manager then does not
    // listen for deleted calendars.
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKJResourceManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    // NewResourceIn asks for its object by this same class id.
    factories.emplace(KJClassID::Resource, &CKJResource::Create);
}

// --- List -----------------------------------------------------------------------

int CKJResourceManager::GetResourceCount() { return static_cast<int>(Data()->m_aResources.size()); }

CKJResource* CKJResourceManager::GetResourceAt(int nIndex)
{
    auto& aResources = Data()->m_aResources;
    // An index out of range answers null, a negative one included. The test is made on int, before
    // the cast to an unsigned type could turn -1 into a huge index.
    if (nIndex < 0 || nIndex >= static_cast<int>(aResources.size()))
        return nullptr;
    return aResources[static_cast<std::size_t>(nIndex)].Get();
}

int CKJResourceManager::GetIndex(CKJResource* pResource)
{
    auto& aResources = Data()->m_aResources;
    auto const found =
        std::find(aResources.begin(), aResources.end(), CQKObjectPtrT<CKJResource, vj_ClassID>(pResource));
    // A null pointer answers -1 even if an empty entry in the list would compare equal to it.
    return pResource == nullptr || found == aResources.end() ? -1 : static_cast<int>(found - aResources.begin());
}

void CKJResourceManager::AddToList(CKJResource* pResource)
{
    // Null and resources already listed are ignored, so adding one twice leaves a single entry.
    // The check walks the list, so its cost grows with the number of resources.
    if (pResource != nullptr && GetIndex(pResource) < 0)
        Data()->m_aResources.emplace_back(pResource);
}

void CKJResourceManager::RemoveFromList(CKJResource* pResource)
{
    int const nIndex = GetIndex(pResource);
    if (nIndex < 0)
        return;
    auto& aResources = Data()->m_aResources;
    // The entry goes before the resource is deleted. Should the deletion lead back here, GetIndex
    // finds nothing and the call returns at once.
    aResources.erase(aResources.begin() + nIndex);
    pResource->Delete();
}

IteratorAlgorithmT<CKJResource*>* CKJResourceManager::CreateAlgorithm(int nDirection)
{
    // The direction is the step through the list: 1 for the forward iterators, -1 for
    // CreateRIterator.
    return new CResAlgFull(this, nDirection);
}

IteratorT<CKJResource*> CKJResourceManager::CreateIteratorIn() { return IteratorT<CKJResource*>(CreateAlgorithm(1)); }

IteratorT<IKJResource*> CKJResourceManager::CreateIterator()
{
    // The same algorithm class serves iterators over the interface and over the class, so it has
    // to convert to both algorithm types.
    return IteratorT<IKJResource*>(new CResAlgFull(this, 1));
}

IteratorT<IKJResource*> CKJResourceManager::CreateRIterator()
{
    return IteratorT<IKJResource*>(new CResAlgFull(this, -1));
}

CKJResource* CKJResourceManager::NewResourceIn(EVJResType eType, bool bCalendar)
{
    CQKKernelContext* pContext = GetKernelContext();
    // Creation, type, add event and calendar lie in one update. It is closed below even when no
    // object could be made, and the caller then gets null.
    pContext->BeginUpdate();
    auto* pResource = dynamic_cast<CKJResource*>(Objects()->CreateObjectByClassID(KJClassID::Resource));
    if (pResource != nullptr) {
        // Written straight into the record, because the add event that follows announces the
        // resource complete with its type. SetType would post an additional type event.
        pResource->Data()->m_eType = eType;
        Events()->AddEventResourceAdd(pResource);
        // The calendar comes after the add event, so that events raised by setting it follow the
        // one that makes the resource known.
        if (bCalendar && Calendars() != nullptr)
            pResource->SetCalendar(Calendars()->NewCalendarIn());
    }
    pContext->EndUpdate();
    return pResource;
}

void CKJResourceManager::DeleteResource(IKJResource* pResource)
{
    // Null, or an object that is not a CKJResource, gives null here. If the assertion lets it
    // pass, the overload finds no index for it and does nothing.
    auto* pRes = dynamic_cast<CKJResource*>(pResource);
    KJ_ASSERT(pRes);
    DeleteResource(pRes);
}

void CKJResourceManager::DeleteResource(CKJResource* pResource)
{
    // Covers null and a resource already taken out of the list, so a second deletion posts no
    // second event.
    if (GetIndex(pResource) < 0)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    RemoveFromList(pResource);
    // The event carries the pointer after the resource was deleted, so Delete() has to leave the
    // object itself in existence.
    Events()->AddEventResourceDel(pResource);
    pContext->EndUpdate();
}

// --- Changes ------------------------------------------------------------------------

template <class TField, class TPost>
void CKJResourceManager::Change(CKJResource* pResource, TField CKJResourceProp::*pField, TField const& value,
                                TPost&& post)
{
    // A deleted resource has no record and is left alone. An equal value ends here too, before an
    // update is opened, so it causes neither an undo step nor an event.
    if (pResource == nullptr || pResource->Data() == nullptr || pResource->Data()->*pField == value)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pResource->Data()->*pField = value;
    // Runs after the write and inside the update. The poster therefore sees the new value, and
    // what else it changes, such as a calendar's name, belongs to the same update.
    post(pResource);
    pContext->EndUpdate();
}

void CKJResourceManager::SetCalendar(CKJResource* pResource, CKJCalendarMS* pCalendar)
{
    // A deleted calendar would leave the resource planning by nothing.
    if (pCalendar != nullptr && pCalendar->IsDelete())
        return;
    // Change deduces a single type from the field and the value, so the raw pointer is first
    // wrapped in the field's own type. Null is accepted and clears the calendar.
    CQKObjectPtrT<CKJCalendarMS, vj_ClassID> const ref(pCalendar);
    Change(pResource, &CKJResourceProp::m_pCalendar, ref, [this, pCalendar](CKJResource* pRes) {
        // Asked after the field is written, which does no harm because IsOwnCalendar leaves the
        // resource itself out of its search.
        if (IsOwnCalendar(pRes, pCalendar))
            pCalendar->SetName(pRes->GetName());
        Events()->AddEventResourceUpdate(pRes);
    });
}

// The workspace calendar, which a resource falls back to, and a calendar
// that other resources share belong to no resource: they keep their names
// and outlive it.
bool CKJResourceManager::IsOwnCalendar(CKJResource* pResource, CKJCalendarMS* pCalendar)
{
    // Null counts as not owned, so callers can use a true answer as leave to call SetName on the
    // pointer.
    if (pCalendar == nullptr || pCalendar->IsKindOf(KJClassID::WPCalendarMS))
        return false;
    // One other user is enough to make the calendar shared. If A's calendar is also given to B,
    // the search for B finds A and the calendar keeps its name; renaming A later finds B and
    // leaves it again. Resources without a record do not count as users.
    for (int i = 0; i < GetResourceCount(); ++i)
        if (CKJResource* pOther = GetResourceAt(i); pOther != nullptr && pOther != pResource &&
                                                     pOther->Data() != nullptr &&
                                                     pOther->GetCalendarIn() == pCalendar)
            return false;
    return true;
}

void CKJResourceManager::SetName(CKJResource* pResource, std::wstring const& sName)
{
    Change(pResource, &CKJResourceProp::m_strName, sName, [this, &sName](CKJResource* pRes) {
        // The calendar is renamed inside the update opened by Change, so both names change
        // together. The lambda may hold sName by reference because Change calls it before
        // returning.
        if (CKJCalendarMS* pCalendar = pRes->GetCalendarIn(); IsOwnCalendar(pRes, pCalendar))
            pCalendar->SetName(sName);
        Events()->AddEventResourceUpdate(pRes);
    });
}

void CKJResourceManager::SetNote(CKJResource* pResource, std::wstring const& sNote)
{
    Change(pResource, &CKJResourceProp::m_strNote, sNote,
           [this](CKJResource* pRes) { Events()->AddEventResourceUpdate(pRes); });
}

void CKJResourceManager::SetGroup(CKJResource* pResource, std::wstring const& sGroup)
{
    Change(pResource, &CKJResourceProp::m_strGroup, sGroup,
           [this](CKJResource* pRes) { Events()->AddEventResourceUpdate(pRes); });
}

void CKJResourceManager::SetEMail(CKJResource* pResource, std::wstring const& sEMail)
{
    Change(pResource, &CKJResourceProp::m_strEMail, sEMail,
           [this](CKJResource* pRes) { Events()->AddEventResourceUpdate(pRes); });
}

void CKJResourceManager::SetType(CKJResource* pResource, EVJResType eType)
{
    // Posts an event of its own kind, apart from the general update, so that listeners can tell a
    // change of type from a change of text.
    Change(pResource, &CKJResourceProp::m_eType, eType,
           [this](CKJResource* pRes) { Events()->AddEventResourceUpdateType(pRes); });
}

void CKJResourceManager::SetStdCost(CKJResource* pResource, double dCost)
{
    // A value that is not finite is dropped without an event. NaN does not even equal itself, so
    // Change would take each repeated NaN for a new value.
    if (!KJIsFiniteValue(dCost))
        return;
    Change(pResource, &CKJResourceProp::m_dStdCost, dCost,
           [this](CKJResource* pRes) { Events()->AddEventResourceUpdateStdCost(pRes); });
}

void CKJResourceManager::SetStdCostTimeUnit(CKJResource* pResource, EVJStdTime eUnit)
{
    // Shares the event of SetStdCost, since the amount and its unit together make up the rate.
    Change(pResource, &CKJResourceProp::m_eStdCostTimeUnit, eUnit,
           [this](CKJResource* pRes) { Events()->AddEventResourceUpdateStdCost(pRes); });
}

void CKJResourceManager::SetCostAccrual(CKJResource* pResource, EKJResCostAccrual eAccrual)
{
    Change(pResource, &CKJResourceProp::m_eCostAccrual, eAccrual,
           [this](CKJResource* pRes) { Events()->AddEventResourceUpdateCostAccrual(pRes); });
}

// --- Cost and working time ------------------------------------------------------------

double CKJResourceManager::GetCostByPeriod(CKJResource* pResource, double dFrom, double dTo)
{
    CKJAssignmentManager* pAssignments = Assignments();
    if (pAssignments == nullptr)
        return 0.0;
    // Each assignment is costed for the period by itself and the parts are added, so a resource
    // without assignments costs 0.0.
    double dSum = 0.0;
    for (auto it = pAssignments->CreateIteratorByResourceIn(pResource); !it.IsEnd(); ++it)
        dSum += pAssignments->CalcAssignmentCostByPeriod(*it, dFrom, dTo);
    return dSum;
}

double CKJResourceManager::GetCostByPeriod(CKJResource* pResource, double dFrom, double dTo, CKJTask* pTask)
{
    CKJAssignmentManager* pAssignments = Assignments();
    CKJAssignment* pAssignment = pAssignments != nullptr ? pAssignments->FindAssignmentIn(pResource, pTask) : nullptr;
    // An assignment can be found only if the manager exists, so this test covers both. A resource
    // not assigned to the task costs 0.0.
    return pAssignment != nullptr ? pAssignments->CalcAssignmentCostByPeriod(pAssignment, dFrom, dTo) : 0.0;
}

double CKJResourceManager::GetCostByPeriod(CKJResource* pResource, double dFrom, double dTo, CKJProject* pProject,
                                           bool bWithSlaves)
{
    CKJAssignmentManager* pAssignments = Assignments();
    if (pAssignments == nullptr || pProject == nullptr)
        return 0.0;
    double dSum = 0.0;
    // Walks the page's assignments and picks out the resource's own, so the effort grows with the
    // page and not with the resource. bWithSlaves decides only which assignments the iterator
    // visits.
    for (auto it = pAssignments->CreateIteratorByProjectIn(pProject, bWithSlaves); !it.IsEnd(); ++it) {
        if ((*it)->GetResourceIn() == pResource)
            dSum += pAssignments->CalcAssignmentCostByPeriod(*it, dFrom, dTo);
    }
    return dSum;
}

double CKJResourceManager::GetWorkingTimeByPeriod(CKJResource* pResource, double dFrom, double dTo)
{
    CKJAssignmentManager* pAssignments = Assignments();
    if (pAssignments == nullptr)
        return 0.0;
    double dSum = 0.0;
    // Follows the same path as the cost of a period but adds up man-hours.
    for (auto it = pAssignments->CreateIteratorByResourceIn(pResource); !it.IsEnd(); ++it)
        dSum += pAssignments->CalcAssignmentManHourByPeriod(*it, dFrom, dTo);
    return dSum;
}

double CKJResourceManager::GetWorkingTimeByPeriod(CKJResource* pResource, double dFrom, double dTo,
                                                  CKJTask* pTask)
{
    CKJAssignmentManager* pAssignments = Assignments();
    CKJAssignment* pAssignment = pAssignments != nullptr ? pAssignments->FindAssignmentIn(pResource, pTask) : nullptr;
    return pAssignment != nullptr ? pAssignments->CalcAssignmentManHourByPeriod(pAssignment, dFrom, dTo) : 0.0;
}

double CKJResourceManager::GetWorkingTimeByPeriod(CKJResource* pResource, double dFrom, double dTo,
                                                  CKJProject* pProject, bool bWithSlaves)
{
    CKJAssignmentManager* pAssignments = Assignments();
    if (pAssignments == nullptr || pProject == nullptr)
        return 0.0;
    double dSum = 0.0;
    for (auto it = pAssignments->CreateIteratorByProjectIn(pProject, bWithSlaves); !it.IsEnd(); ++it) {
        // Assignments of other resources on the page are passed over, as in the cost for a page.
        if ((*it)->GetResourceIn() == pResource)
            dSum += pAssignments->CalcAssignmentManHourByPeriod(*it, dFrom, dTo);
    }
    return dSum;
}

// --- Load ---------------------------------------------------------------------------

namespace {

// Serves two tests in the sweep: dates no further apart than this count as one instant, and a load
// has to exceed 1.0 by more than this to be an overload. A load of 1.0000005 is therefore still
// accepted.
constexpr double kLoadTolerance = 1e-06;

// One edge of a period. A start carries the period's rate as a positive amount and an end carries
// the same rate as a negative one, so adding the amounts up in date order gives the load.
struct SLoadChange {
    double m_dDate;
    double m_dAmount;
    CKJTask* m_pTask;
    bool m_bStart;
};

// An assignment's periods follow one another: the last one starting at or
// before the moment is the first that can reach past it. Found by search,
// so the periods before a window cost nothing.
KJManHourPeriodMap::const_iterator FirstPeriodReaching(KJManHourPeriodMap const& mapPeriods, double dMoment)
{
    // With periods starting at 1, 3 and 5 and a moment of 4, upper_bound finds 5 and the step back
    // gives 3. A moment of 0.5 finds the first period, which has none before it and is returned as
    // it is. An empty map answers end().
    auto it = mapPeriods.upper_bound(dMoment);
    return it == mapPeriods.begin() ? it : std::prev(it);
}

}  // namespace

bool CKJResourceManager::IsOverloadByPeriod(CKJResource* pResource, double dFrom, double dTo)
{
    // Needed only as an argument: a check-only sweep writes nothing into it.
    std::map<double, SKJResLoadInfo> scratch;
    return GetResLoadInfo(pResource, dFrom, dTo, scratch, true);
}

bool CKJResourceManager::GetResLoadInfo(CKJResource* pResource, double dFrom, double dTo,
                                        std::map<double, SKJResLoadInfo>& rInfo, bool bCheckOnly)
{
    CKJAssignmentManager* pAssignments = Assignments();
    // False here means there is no load to judge, and rInfo is left as it was.
    if (pResource == nullptr || pResource->GetType() != eVJResTypeWorker || pAssignments == nullptr)
        return false;

    std::vector<SLoadChange> aChanges;
    pAssignments->ForEachAssignmentOf(pResource, [&](CKJAssignment* pAssignment) {
        CKJTask* pTask = pAssignment->GetTaskIn();
        // A phase adds nothing to the load. The return leaves only this callback, and the next
        // assignment follows.
        if (KJAssignmentTask::IsPhase(pTask))
            return;
        KJManHourPeriodMap const& mapPeriods = pAssignment->GetManHourPeriods();
        // The map is ordered by start, so the first period starting at or after dTo ends the walk.
        for (auto it = FirstPeriodReaching(mapPeriods, dFrom); it != mapPeriods.end() && it->first < dTo; ++it) {
            auto const& [dStart, item] = *it;
            double const a = dStart > dFrom ? dStart : dFrom;
            double const b = item.m_dEnd < dTo ? item.m_dEnd : dTo;
            // Drops what is empty after clipping, such as a found period that ended before dFrom.
            // It also protects the division below: a < b means that the period's end lies after
            // its start.
            if (!(a < b))
                continue;
            // The rate comes from the whole period, not from its clipped part. A period from 10 to
            // 12 with 1.0 of work has a rate of 0.5, and a window starting at 11 still sees 0.5.
            double const r = item.m_dManHour / (item.m_dEnd - dStart);
            aChanges.push_back({a, r, pTask, true});
            aChanges.push_back({b, -r, pTask, false});
        }
    });
    // The sweep needs the edges in date order. Edges with equal dates keep the order in which they
    // were collected.
    std::stable_sort(aChanges.begin(), aChanges.end(),
                     [](SLoadChange const& x, SLoadChange const& y) { return x.m_dDate < y.m_dDate; });

    double dLoad = 0.0;
    bool bOverloaded = false;
    KJTaskRateMap mapActive;
    for (std::size_t i = 0; i < aChanges.size();) {
        double const t = aChanges[i].m_dDate;
        KJTaskRateMap mapStarting;
        std::vector<CKJTask*> aEnding;
        // Takes in the edges that count as the same instant, measured from the first of them so
        // that a chain of close dates cannot drift on. From 5, the date 5.0000008 still joins and
        // 5.0000012 opens a new group. The first edge differs from itself by 0, so the outer loop
        // moves on each time.
        for (; i < aChanges.size() && aChanges[i].m_dDate - t <= kLoadTolerance; ++i) {
            dLoad += aChanges[i].m_dAmount;
            if (bCheckOnly)
                continue;
            if (aChanges[i].m_bStart)
                mapStarting.emplace(aChanges[i].m_pTask, aChanges[i].m_dAmount);
            else
                aEnding.push_back(aChanges[i].m_pTask);
        }
        if (!bCheckOnly) {
            // Ends are removed before starts are inserted. If a task's period at 0.5 ends where
            // its next one begins at 1.0, the old rate goes and the new one takes its place; in
            // the reverse order the erase would remove the task altogether.
            for (CKJTask* pTask : aEnding)
                mapActive.erase(pTask);
            for (auto const& entry : mapStarting)
                mapActive.insert(entry);
        }
        // Judged after the whole group is added, so work handed over at one instant does not look
        // doubled: -1.0 and +1.0 leave the load at 1.0. Two tasks at 0.6 give 1.2 and set the
        // flag, which a later drop does not clear.
        if (dLoad - 1.0 > kLoadTolerance)
            bOverloaded = true;
        if (bCheckOnly) {
            if (bOverloaded)
                break;
            continue;
        }
        // An entry is also written where the load falls back to zero; it closes the interval
        // before it and shows the gap.
        SKJResLoadInfo& info = rInfo[t];
        info.m_dLoad = dLoad;
        info.m_mapTasks = mapActive;
    }
    return bOverloaded;
}

bool CKJResourceManager::GetScheduleWindow(CKJResource* pResource, double& rStart, double& rFinish)
{
    bool bAny = false;
    // The first span overwrites both results, so their earlier values do not matter. Later ones
    // only widen them: 10 to 20 followed by 8 to 12 gives 8 to 20.
    auto Span = [&](double dStart, double dFinish) {
        rStart = bAny ? std::min(rStart, dStart) : dStart;
        rFinish = bAny ? std::max(rFinish, dFinish) : dFinish;
        bAny = true;
    };
    // The root tasks of the pages count whether or not the resource works on them.
    if (auto* pProjects = Objects()->GetManager<CKJProjectManager>()) {
        for (auto it = pProjects->CreateIterator(); !it.IsEnd(); ++it) {
            IKJTask* pRoot = (*it) != nullptr ? (*it)->AsTask() : nullptr;
            if (pRoot != nullptr)
                Span(pRoot->GetStartDate(), pRoot->GetFinishDate());
        }
    }
    // Periods outside the schedule still show in the profile.
    if (CKJAssignmentManager* pAssignments = Assignments()) {
        pAssignments->ForEachAssignmentOf(pResource, [&](CKJAssignment* pAssignment) {
            KJManHourPeriodMap const& mapPeriods = pAssignment->GetManHourPeriods();
            // The first key is the earliest start. The last entry holds the latest end because the
            // periods follow one another.
            if (!mapPeriods.empty())
                Span(mapPeriods.begin()->first, mapPeriods.rbegin()->second.m_dEnd);
        });
    }
    return bAny;
}

bool CKJResourceManager::GetResourceLoadInfo(CKJResource* pResource, std::vector<SKJResourceLoadInfo>& rInfo)
{
    // Cleared before the tests, so a false answer from them comes with an empty list and not with
    // an earlier result.
    rInfo.clear();
    if (pResource == nullptr || pResource->GetType() != eVJResTypeWorker)
        return false;
    double dStart = 0.0;
    double dFinish = 0.0;
    if (!GetScheduleWindow(pResource, dStart, dFinish))
        return false;
    return GetResourceLoadInfo(pResource, dStart, dFinish, rInfo);
}

bool CKJResourceManager::GetResourceLoadInfo(CKJResource* pResource, double dFrom, double dTo,
                                             std::vector<SKJResourceLoadInfo>& rInfo)
{
    rInfo.clear();
    if (pResource == nullptr || pResource->GetType() != eVJResTypeWorker)
        return false;
    std::map<double, SKJResLoadInfo> mapInfo;
    bool const bOverloaded = GetResLoadInfo(pResource, dFrom, dTo, mapInfo, false);
    rInfo.reserve(mapInfo.size());
    for (auto it = mapInfo.begin(); it != mapInfo.end(); ++it) {
        auto const next = std::next(it);
        // An interval ends where the next entry begins, and the last one ends at dTo. In a window
        // from 0 to 10, a period from 2 to 4 at 0.5 gives 2 to 4 with 0.5 and 4 to 10 with 0;
        // nothing is listed before 2. The task map can be moved out because mapInfo is local.
        rInfo.push_back({it->first, next != mapInfo.end() ? next->first : dTo, it->second.m_dLoad,
                         std::move(it->second.m_mapTasks)});
    }
    return bOverloaded;
}

// --- Events ---------------------------------------------------------------------------

QKLong CKJResourceManager::BeforeEventProcess(EventArray&)
{
    // AfterEventProcess can return without clearing the set when there is no calendar manager, so
    // ids from an earlier batch are dropped here.
    m_setDeletedCalendars.clear();
    return 0;
}

QKLong CKJResourceManager::OnEventHandler(Event* pEvent)
{
    if (pEvent->GetClassID() != CKJEventCalendarMSDel::kCode)
        return -1;
    // An event with this code has to be a CKJEventCalendarMS, as the cast result is used untested.
    // Only the id is noted; the resources are changed once the batch is through.
    if (auto* pCalendarEvent = dynamic_cast<CKJEventCalendarMS*>(pEvent); pCalendarEvent->m_pCalendar != nullptr)
        m_setDeletedCalendars.insert(pCalendarEvent->m_pCalendar->GetID());
    return 0;
}

QKLong CKJResourceManager::AfterEventProcess(EventArray&)
{
    // A resource whose calendar was deleted would plan by a calendar that is
    // gone: it works by the workspace calendar instead. The workspace
    // calendar keeps its name, and the change joins the deletion's undo step.
    if (m_setDeletedCalendars.empty() || Calendars() == nullptr)
        return 0;
    CQKObjectPtrT<CKJCalendarMS, vj_ClassID> const workspace(Calendars()->GetWorkspaceCalendarIn());
    for (int i = 0; i < GetResourceCount(); ++i) {
        CKJResource* pResource = GetResourceAt(i);
        CKJResourceProp* pData = pResource != nullptr ? pResource->Data() : nullptr;
        // Reads the stored reference, because GetCalendarIn answers null for a deleted calendar
        // and would hide the resources sought here.
        if (pData == nullptr || m_setDeletedCalendars.count(pData->m_pCalendar.GetID()) == 0)
            continue;
        CKJCalendarMS* pCalendar = pData->m_pCalendar.Get();
        // The id alone is not enough: a calendar that is no longer deleted by the end of the batch
        // stays with its resource.
        if (pCalendar == nullptr || !pCalendar->IsDelete())
            continue;
        GetKernelContext()->BeginUpdate();
        pData->m_pCalendar = workspace;
        Events()->AddEventResourceUpdate(pResource);
        GetKernelContext()->EndUpdate();
    }
    m_setDeletedCalendars.clear();
    return 0;
}

// --- Archive, loading and pasting ------------------------------------------------------

void CKJResourceManager::Serialize(CQKArch* pArchive)
{
    // Nothing is written when storing, and data from version 2 on holds no list to read.
    if (pArchive->IsStoring() || Objects()->GetReadVersion() >= 2)
        return;
    // Older data kept its own copy of the list; the resources' Init builds it now.
    std::vector<CQKObjectPtrT<CKJResource, vj_ClassID>> aDiscarded;
    // The old list is still read, so that the archive moves past it to the data that follows.
    Objects()->_ReadObjVectorT(pArchive, aDiscarded, true);
}

void CKJResourceManager::DropDiscardedResources()
{
    // An entry stays if its id still leads to the very object it refers to. If the lookup gives
    // nothing for it, or another object under the same id, the entry goes.
    erase_if(Data()->m_aResources, [this](CQKObjectPtrT<CKJResource, vj_ClassID> const& ref) {
        return Objects()->GetObjectByID(static_cast<int>(ref.GetID())) != ref.GetObject();
    });
}

void CKJResourceManager::AfterLoading()
{
    // A read that failed has destroyed the resources it created.
    DropDiscardedResources();
    if (Calendars() == nullptr)
        return;
    // Runs after the stale entries are dropped, since it calls into each resource it finds. One
    // without a usable calendar gets a new one of its own.
    for (int i = 0; i < GetResourceCount(); ++i) {
        CKJResource* pResource = GetResourceAt(i);
        if (pResource != nullptr && pResource->Data() != nullptr && pResource->GetCalendarIn() == nullptr)
            pResource->SetCalendar(Calendars()->NewCalendarIn());
    }
}

void CKJResourceManager::PreCopy(CQKPreCopyObjectList<vj_ClassID>& list)
{
    std::vector<int> aCalendarIDs;
    // Calendars are gathered in a separate list, so that the list of ids being walked does not
    // grow under the loop. It is given the address of the vector, which is therefore declared
    // first and outlives it.
    CQKPreCopyObjectList<vj_ClassID> calendars(&aCalendarIDs, Objects());
    for (int nID : list.GetIDs()) {
        auto* pResource = dynamic_cast<CKJResource*>(Objects()->GetObjectByID(nID));
        if (pResource != nullptr && pResource->IsKindOf(KJClassID::Resource) && pResource->GetCalendarIn() != nullptr)
            calendars.AddObject(pResource->GetCalendarIn());
    }
    list.PushBack(calendars);
}

void CKJResourceManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int>)
{
    // Whether a pasted object is a resource is asked once per class.
    TQKCastMemo<CKJResource> resources;
    for (int nID : aNewIDs) {
        auto* pResource = resources.Cast(Objects()->GetObjectByID(nID));
        // The cast gives null for pasted objects of other classes. Pasted resources do not come
        // through NewResourceIn, so their add event is posted here.
        if (pResource != nullptr && pResource->IsKindOf(KJClassID::Resource))
            Events()->AddEventResourceAdd(pResource);
    }
}
