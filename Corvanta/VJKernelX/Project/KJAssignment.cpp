/*
 * Gives an assignment its readable values, a walk over its work periods and its archive form.
 * Getters read the data record through Fields, which falls back to default values when there is no
 * record. Setters change nothing themselves: they pass the request to the assignment manager,
 * found through the object manager, and without one the call has no effect. Serialize, in
 * contrast, writes straight into the record when it reads an archive.
 */
#include "KJAssignment.h"

#include "CQKArch.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJAssert.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMSAlg.h"
#include "KJCalendarManagerMS.h"
#include "KJResource.h"
#include "KJTolerance.h"

#include <cmath>

bool CKJAssignmentProp::equal(CQKStateUndoObjectData const* pOther) const
{
    // The cast gives null for a null pointer as well as for another record type, so both compare
    // as unequal. The numbers are compared exactly, without a tolerance.
    auto const* pSame = dynamic_cast<CKJAssignmentProp const*>(pOther);
    return pSame != nullptr && m_pTask == pSame->m_pTask && m_pResource == pSame->m_pResource &&
           m_dUse == pSame->m_dUse && m_dManHour == pSame->m_dManHour &&
           m_mapManHourPeriods == pSame->m_mapManHourPeriods;
}

void CKJAssignmentProp::assign(CQKStateUndoObjectData const* pOther)
{
    // A null or differently typed source leaves this record as it was.
    auto const* pSame = dynamic_cast<CKJAssignmentProp const*>(pOther);
    if (pSame == nullptr)
        return;
    m_pTask = pSame->m_pTask;
    m_pResource = pSame->m_pResource;
    m_dUse = pSame->m_dUse;
    m_dManHour = pSame->m_dManHour;
    m_mapManHourPeriods = pSame->m_mapManHourPeriods;
}

// Walks the periods of one assignment's live record.
class CIteratorAlgManHourPeriods : public IteratorAlgorithmT<IKJAssignment::SKJManHourPeriod> {
public:
    using Period = IKJAssignment::SKJManHourPeriod;
    using Position = KJManHourPeriodMap::const_iterator;

    CIteratorAlgManHourPeriods(CKJAssignment* pAssignment, int nDirection)
        : m_pAssignment(pAssignment), m_nDirection(nDirection >= 0 ? 1 : -1)
    {
        KJManHourPeriodMap const& map = Map();
        // A reverse walk starts at the last period. In an empty map begin equals end, so a walk in
        // either direction is at its end at once; std::prev must not be applied there.
        m_position = m_nDirection > 0 || map.empty() ? map.begin() : std::prev(map.end());
        m_bBeforeFirst = false;
    }

    void Duplicate(IteratorAlgorithmT<Period>*& rCopy) override { rCopy = new CIteratorAlgManHourPeriods(*this); }
    void Next() override { Step(m_nDirection); }
    void Prev() override { Step(-m_nDirection); }
    // There are two ends: past the last period, and before the first, which a map position cannot
    // express and m_bBeforeFirst records.
    bool IsEnd() override { return m_bBeforeFirst || m_position == Map().end(); }
    void GetData(Period& rPeriod) override
    {
        // At either end the caller's period is left untouched.
        if (IsEnd())
            return;
        rPeriod.m_dBegin = m_position->first;
        rPeriod.m_dEnd = m_position->second.m_dEnd;
        rPeriod.m_dManHour = m_position->second.m_dManHour;
    }
    bool IsEqual(IteratorAlgorithmT<Period>* pOther) override
    {
        auto* pSame = dynamic_cast<CIteratorAlgManHourPeriods*>(pOther);
        // The assignment is compared before the positions, because positions from different maps
        // must not be compared.
        return pSame != nullptr && pSame->m_pAssignment == m_pAssignment && pSame->m_nDirection == m_nDirection &&
               pSame->m_position == m_position && pSame->m_bBeforeFirst == m_bBeforeFirst;
    }

private:
    // The map is the live one, so erasing the period a walk stands on invalidates its position.
    KJManHourPeriodMap const& Map() const { return m_pAssignment->GetManHourPeriods(); }

    // Moving later from before the first lands on the first; moving earlier
    // from the first lands before it. The end stays the end.
    void Step(int nLater)
    {
        // With periods A and B, a reverse walk starts at B, steps to A, then sets m_bBeforeFirst
        // and is at its end; Prev from there clears the flag and is on A again.
        KJManHourPeriodMap const& map = Map();
        if (nLater > 0) {
            if (m_bBeforeFirst)
                m_bBeforeFirst = false;
            else if (m_position != map.end())
                ++m_position;
            return;
        }
        if (m_bBeforeFirst)
            return;
        if (m_position == map.begin()) {
            m_bBeforeFirst = true;
            m_position = map.begin();
        } else {
            // From past the last period this lands on the last one, so a forward walk that has
            // ended can be stepped back.
            --m_position;
        }
    }

    CKJAssignment* m_pAssignment;
    int m_nDirection;
    Position m_position;
    bool m_bBeforeFirst = false;
};

CKJAssignmentManager* CKJAssignment::GetManager() const
{
    // Null while the assignment has no object manager or that has no assignment manager; callers
    // test for it.
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKJAssignmentManager>() : nullptr;
}

CKJAssignmentProp const& CKJAssignment::Fields() const
{
    // Static, so that the returned reference stays valid after the call. It is const and shared,
    // which is why code that writes takes Data() and tests it for null.
    static CKJAssignmentProp const kDeleted;
    CKJAssignmentProp const* pData = Data();
    return pData != nullptr ? *pData : kDeleted;
}

void CKJAssignment::Init()
{
    if (CKJAssignmentManager* pManager = GetManager())
        pManager->AddToList(this);
}

void CKJAssignment::SetUse(double dUse)
{
    if (CKJAssignmentManager* pManager = GetManager())
        pManager->SetUse(this, dUse);
}

void CKJAssignment::SetResource(IKJResource* pResource)
{
    auto* pInRes = dynamic_cast<CKJResource*>(pResource);
    // Null and a resource of another class both fail the cast and abort the program; neither is a
    // way to clear the resource.
    KJ_ASSERT(pInRes);
    // The cast selects the overload that forwards to the manager.
    SetResource(static_cast<CKJResAssignObject*>(pInRes));
}

void CKJAssignment::SetResource(CKJResAssignObject* pResource)
{
    if (CKJAssignmentManager* pManager = GetManager())
        pManager->SetResource(this, pResource);
}

void CKJAssignment::SetTask(IKJTask* pTask)
{
    auto* pInTask = dynamic_cast<CKJTask*>(pTask);
    // As with the resource, null or a task of another class aborts here.
    KJ_ASSERT(pInTask);
    SetTask(pInTask);
}

void CKJAssignment::SetTask(CKJTask* pTask)
{
    if (CKJAssignmentManager* pManager = GetManager())
        pManager->SetTask(this, pTask);
}

void CKJAssignment::SetManHour(double dValue, EVJStdTime eUnit)
{
    if (CKJAssignmentManager* pManager = GetManager())
        pManager->SetManHour(this, dValue, eUnit);
}

bool CKJAssignment::IsWorker() const
{
    CKJResAssignObject* pResource = GetResourceIn();
    // An assignment without a resource is not a worker's.
    return pResource != nullptr && pResource->GetType() == eVJResTypeWorker;
}

double CKJAssignment::GetManHour(EVJStdTime eUnit)
{
    // Read back through the conversion that SetManHour stored through, so
    // that an amount set in a unit reads back unchanged in that unit.
    double const dManHour = Fields().m_dManHour;
    CKJAssignmentManager* pManager = GetManager();
    CKJCalendarManagerMS* pCalendars = pManager != nullptr ? pManager->Calendars() : nullptr;
    // Only a worker's amount is time that a unit applies to; a material's is returned as stored
    // and eUnit is ignored. The stored amount is also returned when no calendar manager can be
    // reached.
    if (!IsWorker() || pCalendars == nullptr)
        return dManHour;
    return pCalendars->TimePeriod2TimePeriodByMod(dManHour, eUnit);
}

bool CKJAssignment::GetStartDate(double& rDate)
{
    KJManHourPeriodMap const& mapPeriods = Fields().m_mapManHourPeriods;
    CKJTask* pTask = GetTaskIn();
    // Periods decide only for a plain task; with any other task, or with no periods yet, the date
    // is the task's computed one. rDate is not written when the answer is false.
    if (!mapPeriods.empty() && KJAssignmentTask::IsPlainTask(pTask)) {
        rDate = mapPeriods.begin()->first;
        return true;
    }
    // Without a task there is no date to give.
    if (pTask == nullptr)
        return false;
    rDate = pTask->GetStartDate();
    return true;
}

bool CKJAssignment::GetFinishDate(double& rDate)
{
    KJManHourPeriodMap const& mapPeriods = Fields().m_mapManHourPeriods;
    CKJTask* pTask = GetTaskIn();
    if (!mapPeriods.empty() && KJAssignmentTask::IsPlainTask(pTask)) {
        // The map is ordered by start, so its last entry holds the latest finish as long as
        // periods do not overlap.
        rDate = mapPeriods.rbegin()->second.m_dEnd;
        return true;
    }
    if (pTask == nullptr)
        return false;
    rDate = pTask->GetFinishDate();
    return true;
}

double CKJAssignment::GetCost()
{
    CKJResAssignObject* pResource = GetResourceIn();
    if (pResource == nullptr)
        return 0.0;
    double const dRate = pResource->GetStdCost();
    switch (pResource->GetType()) {
    case eVJResTypeMaterial: return dRate * Fields().m_dUse;
    case eVJResTypeWorker: return dRate * Fields().m_dUse / 100.0;
    default: return 0.0;
    }
}

IteratorT<IKJAssignment::SKJManHourPeriod> CKJAssignment::MakeIterator(int nDirection)
{
    return IteratorT<SKJManHourPeriod>(new CIteratorAlgManHourPeriods(this, nDirection));
}

IteratorT<IKJAssignment::SKJManHourPeriod> CKJAssignment::CreateIterator() { return MakeIterator(1); }
IteratorT<IKJAssignment::SKJManHourPeriod> CKJAssignment::CreateRIterator() { return MakeIterator(-1); }

void CKJAssignment::Serialize(CQKArch* pArchive)
{
    // Without a record or an object manager nothing is read or written, and the archive position
    // does not move.
    CKJAssignmentProp* pData = Data();
    auto* pObjects = GetObjectManager();
    if (pData == nullptr || pObjects == nullptr)
        return;
    if (pArchive->IsStoring()) {
        // The reading half below must take the fields in this same order: task, resource, use,
        // amount, period count, periods.
        pObjects->_WriteObjectPtr(pArchive, pData->m_pTask);
        pObjects->_WriteObjectPtr(pArchive, pData->m_pResource);
        *pArchive << pData->m_dUse << pData->m_dManHour;
        *pArchive << static_cast<QKLong>(pData->m_mapManHourPeriods.size());
        for (auto const& [dStart, item] : pData->m_mapManHourPeriods)
            *pArchive << dStart << item.m_dEnd << item.m_dManHour;
        return;
    }
    pObjects->_ReadObjectPtr(pArchive, pData->m_pTask, true);
    pObjects->_ReadObjectPtr(pArchive, pData->m_pResource, true);
    *pArchive >> pData->m_dUse;
    KJRefuseNonFinite(pArchive, {pData->m_dUse});
    // Versions up to 4 end after the use, so the amount and the periods keep the values they had.
    if (pArchive->HasError() || pObjects->GetReadVersion() <= 4)
        return;
    *pArchive >> pData->m_dManHour;
    KJRefuseNonFinite(pArchive, {pData->m_dManHour});
    QKLong nCount = 0;
    *pArchive >> nCount;
    if (pArchive->HasError())
        return;
    // Refused before the count is used for the size check or the loop.
    if (nCount < 0) {
        pArchive->SetError(EQKArchError::InvalidValue);
        return;
    }
    // Three doubles a period.
    if (nCount > 0 && !pObjects->CheckReadCount(pArchive, nCount, 24))
        return;
    // Cleared only once the count is accepted, so a refused count leaves the earlier periods in
    // place.
    pData->m_mapManHourPeriods.clear();
    for (QKLong i = 0; i < nCount && !pArchive->HasError(); ++i) {
        double dStart = 0.0;
        SKJManHourItem item;
        *pArchive >> dStart >> item.m_dEnd >> item.m_dManHour;
        // A start that is not a number would break the map's order; a
        // period outside the calendar's days is none the calendar lays.
        if (!std::isfinite(dStart) || !std::isfinite(item.m_dEnd) || !std::isfinite(item.m_dManHour) ||
            dStart < CKJCalendarMSAlg::kMinDay || item.m_dEnd > CKJCalendarMSAlg::kMaxDay + 1.0) {
            // The 1.0 added to kMaxDay lets a period run to the very end of the last day. Periods
            // read before the refused one stay in the map, so the caller has to look at the
            // archive's error.
            pArchive->SetError(EQKArchError::InvalidValue);
            return;
        }
        // A start that occurs twice keeps the later entry, so the map can hold fewer periods than
        // nCount.
        pData->m_mapManHourPeriods[dStart] = item;
    }
}
