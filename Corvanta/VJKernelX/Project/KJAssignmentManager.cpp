#include "KJAssignmentManager.h"

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "KJAssert.h"
#include "KJCalendarManagerMS.h"
#include "KJEventManager.h"
#include "KJProject.h"
#include "KJResource.h"
#include "KJTreeItem.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr char const kFile[] = "Corvanta/VJKernelX/Project/KJAssignmentManager";
}  // namespace

// Walks the live list of assignments, forward or backward, over those that
// pass a filter.
class CAssignmentAlgFiltered : public IteratorAlgorithmT<CKJAssignment*> {
public:
    using Filter = std::function<bool(CKJAssignment*)>;

    CAssignmentAlgFiltered(CKJAssignmentManager* pManager, int nDirection, Filter filter)
        : m_pManager(pManager), m_nStep(nDirection >= 0 ? 1 : -1), m_filter(std::move(filter))
    {
        m_nIndex = m_nStep > 0 ? 0 : m_pManager->GetAssignmentCount() - 1;
        Skip(m_nStep);
    }

    void Duplicate(IteratorAlgorithmT<CKJAssignment*>*& rCopy) override { rCopy = new CAssignmentAlgFiltered(*this); }
    void Next() override { GoToNext(m_nStep); }
    void Prev() override { GoToNext(-m_nStep); }
    bool IsEnd() override { return m_nIndex < 0 || m_nIndex >= m_pManager->GetAssignmentCount(); }
    void GetData(CKJAssignment*& rAssignment) override
    {
        rAssignment = IsEnd() ? nullptr : m_pManager->GetAssignmentAt(m_nIndex);
    }
    bool IsEqual(IteratorAlgorithmT<CKJAssignment*>* pOther) override
    {
        auto* pSame = dynamic_cast<CAssignmentAlgFiltered*>(pOther);
        return pSame != nullptr && pSame->m_pManager == m_pManager && pSame->m_nIndex == m_nIndex &&
               pSame->m_nStep == m_nStep;
    }

private:
    void GoToNext(int nDelta)
    {
        int const nSize = m_pManager->GetAssignmentCount();
        if (m_nIndex < 0 && nDelta < 0)
            return;
        if (m_nIndex >= nSize && nDelta > 0)
            return;
        m_nIndex += nDelta;
        Skip(nDelta);
    }

    // Moves on in the direction until an assignment passes or the list ends.
    void Skip(int nDelta)
    {
        int const nSize = m_pManager->GetAssignmentCount();
        while (m_nIndex >= 0 && m_nIndex < nSize && !m_filter(m_pManager->GetAssignmentAt(m_nIndex)))
            m_nIndex += nDelta;
        if (m_nIndex >= nSize)
            m_nIndex = nSize;
        else if (m_nIndex < 0)
            m_nIndex = -1;
    }

    CKJAssignmentManager* m_pManager;
    int m_nStep;
    Filter m_filter;
    int m_nIndex = 0;
};

CQKObjectT<vj_ClassID>* CKJAssignmentManager::Create(CQKContextT<vj_ClassID>* pContext)
{
    auto* pKernelContext = dynamic_cast<CQKKernelContext*>(pContext);
    return pKernelContext != nullptr ? new CKJAssignmentManager(pKernelContext) : nullptr;
}

CQKObjectManager_RTTITyped* CKJAssignmentManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJAssignmentManager::Events() const { return Objects()->GetManager<CKJEventManager>(); }

CKJCalendarManagerMS* CKJAssignmentManager::Calendars() const
{
    return Objects()->GetManager<CKJCalendarManagerMS>();
}

void CKJAssignmentManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKJAssignmentManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KJClassID::Assignment, &CKJAssignment::Create);
}

// --- List -----------------------------------------------------------------------------

int CKJAssignmentManager::GetAssignmentCount() { return static_cast<int>(Data()->m_aAssignments.size()); }

CKJAssignment* CKJAssignmentManager::GetAssignmentAt(int nIndex)
{
    auto& aAssignments = Data()->m_aAssignments;
    if (nIndex < 0 || nIndex >= static_cast<int>(aAssignments.size()))
        return nullptr;
    return aAssignments[static_cast<std::size_t>(nIndex)].Get();
}

int CKJAssignmentManager::GetIndex(CKJAssignment* pAssignment)
{
    auto& aAssignments = Data()->m_aAssignments;
    auto const found = std::find(aAssignments.begin(), aAssignments.end(),
                                 CQKObjectPtrT<CKJAssignment, vj_ClassID>(pAssignment));
    return pAssignment == nullptr || found == aAssignments.end() ? -1
                                                                 : static_cast<int>(found - aAssignments.begin());
}

void CKJAssignmentManager::AddToList(CKJAssignment* pAssignment)
{
    if (pAssignment != nullptr && GetIndex(pAssignment) < 0)
        Data()->m_aAssignments.emplace_back(pAssignment);
}

IteratorT<CKJAssignment*> CKJAssignmentManager::MakeIterator(int nDirection, Filter filter)
{
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, nDirection, std::move(filter)));
}

IteratorT<CKJAssignment*> CKJAssignmentManager::CreateIteratorIn()
{
    return MakeIterator(1, [](CKJAssignment* pAssignment) { return pAssignment != nullptr; });
}

IteratorT<CKJAssignment*> CKJAssignmentManager::CreateIteratorByResourceIn(CKJResAssignObject* pResource)
{
    return MakeIterator(1, [pResource](CKJAssignment* pAssignment) {
        return pAssignment != nullptr && pResource != nullptr && pAssignment->GetResourceIn() == pResource;
    });
}

IteratorT<CKJAssignment*> CKJAssignmentManager::CreateRIteratorByResourceIn(CKJResAssignObject* pResource)
{
    return MakeIterator(-1, [pResource](CKJAssignment* pAssignment) {
        return pAssignment != nullptr && pResource != nullptr && pAssignment->GetResourceIn() == pResource;
    });
}

// A task belongs to a page through its master tree item there, or, with
// bWithSlaves, through a slave item that mirrors it there.
CKJAssignmentManager::Filter CKJAssignmentManager::ByProject(CKJProject* pProject, bool bWithSlaves)
{
    return [pProject, bWithSlaves](CKJAssignment* pAssignment) {
        CKJTask* pTask = pAssignment != nullptr ? pAssignment->GetTaskIn() : nullptr;
        if (pTask == nullptr || pProject == nullptr)
            return false;
        auto* pItem = dynamic_cast<CKJTreeItem*>(pTask->FindTreeItemForTaskByProjectIn(pProject));
        return pItem != nullptr && (bWithSlaves || pItem->IsMaster());
    };
}

IteratorT<CKJAssignment*> CKJAssignmentManager::CreateIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves)
{
    return MakeIterator(1, ByProject(pProject, bWithSlaves));
}

IteratorT<CKJAssignment*> CKJAssignmentManager::CreateRIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves)
{
    return MakeIterator(-1, ByProject(pProject, bWithSlaves));
}

// --- Creating and deleting ---------------------------------------------------------------

CKJAssignment* CKJAssignmentManager::FindAssignmentIn(CKJResAssignObject* pResource, CKJTask* pTask)
{
    for (auto it = CreateIteratorByResourceIn(pResource); !it.IsEnd(); ++it) {
        if ((*it)->GetTaskIn() == pTask)
            return *it;
    }
    return nullptr;
}

CKJAssignment* CKJAssignmentManager::NewAssignment(CKJResAssignObject* pResource, CKJTask* pTask, double dUse)
{
    if (pResource == nullptr || pTask == nullptr)
        return nullptr;
    if (CKJAssignment* pFound = FindAssignmentIn(pResource, pTask))
        return pFound;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    auto* pAssignment = dynamic_cast<CKJAssignment*>(Objects()->CreateObjectByClassID(KJClassID::Assignment));
    KJ_ASSERT(kFile, pAssignment);
    Events()->AddEventAssignmentAdd(pAssignment);
    CKJAssignmentProp* pData = pAssignment->Data();
    pData->m_pResource = pResource;
    pData->m_pTask = pTask;
    pData->m_dUse = dUse;
    pContext->EndUpdate();
    return pAssignment;
}

void CKJAssignmentManager::DeleteAssignment(CKJAssignment* pAssignment)
{
    int const nIndex = GetIndex(pAssignment);
    if (nIndex < 0)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    Events()->AddEventAssignmentDel(pAssignment);
    auto& aAssignments = Data()->m_aAssignments;
    aAssignments.erase(aAssignments.begin() + nIndex);
    pAssignment->Delete();
    pContext->EndUpdate();
}

void CKJAssignmentManager::DeleteAssignment(CKJResAssignObject* pResource, CKJTask* pTask)
{
    DeleteAssignment(FindAssignmentIn(pResource, pTask));
}

// --- Changes -----------------------------------------------------------------------------

void CKJAssignmentManager::SetUse(CKJAssignment* pAssignment, double dUse)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    if (pData == nullptr || pData->m_dUse == dUse)
        return;
    GetKernelContext()->BeginUpdate();
    double const dOld = pData->m_dUse;
    pData->m_dUse = dUse;
    Events()->AddEventAssignmentUpdateUse(pAssignment, dUse, dOld);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetTask(CKJAssignment* pAssignment, CKJTask* pTask)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    CQKObjectPtrT<CKJTask, vj_ClassID> const ref(pTask);
    if (pData == nullptr || pData->m_pTask == ref)
        return;
    GetKernelContext()->BeginUpdate();
    IKJTask* pOld = pData->m_pTask.Get();
    pData->m_pTask = ref;
    Events()->AddEventAssignmentUpdateTask(pAssignment, pTask, pOld);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetResource(CKJAssignment* pAssignment, CKJResAssignObject* pResource)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    CQKObjectPtrT<CKJResAssignObject, vj_ClassID> const ref(pResource);
    if (pData == nullptr || pData->m_pResource == ref)
        return;
    GetKernelContext()->BeginUpdate();
    IKJResource* pOld = pData->m_pResource.Get();
    pData->m_pResource = ref;
    Events()->AddEventAssignmentUpdateResource(pAssignment, pResource, pOld);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetManHour(CKJAssignment* pAssignment, double dValue, EVJStdTime eUnit)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    if (pData == nullptr)
        return;
    double dStored = dValue;
    if (pAssignment->IsWorker() && Calendars() != nullptr)
        dStored = Calendars()->TimePeriodByMod2TimePeriod(dValue, eUnit);
    if (pData->m_dManHour == dStored)
        return;
    GetKernelContext()->BeginUpdate();
    double const dOld = pData->m_dManHour;
    pData->m_dManHour = dStored;
    Events()->AddEventAssignmentUpdateManHour(pAssignment, dOld);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetManHourPeriods(CKJAssignment* pAssignment, KJManHourPeriodMap const& mapPeriods)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    if (pData == nullptr || pData->m_mapManHourPeriods == mapPeriods)
        return;
    GetKernelContext()->BeginUpdate();
    pData->m_mapManHourPeriods = mapPeriods;
    double dSum = 0.0;
    for (auto const& entry : mapPeriods)
        dSum += entry.second.m_dManHour;
    pData->m_dManHour = dSum;
    Events()->AddEventAssignmentUpdateManHourPeriods(pAssignment);
    GetKernelContext()->EndUpdate();
}

// --- Work and cost in a period -------------------------------------------------------------

double CKJAssignmentManager::CalcAssignmentManHourByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo)
{
    if (pAssignment == nullptr || KJAssignmentTask::IsPhase(pAssignment->GetTaskIn()))
        return 0.0;
    KJManHourPeriodMap const& mapPeriods = pAssignment->GetManHourPeriods();
    // The period that began before dFrom may reach into the window.
    auto it = mapPeriods.lower_bound(dFrom);
    if (it != mapPeriods.begin())
        it = std::prev(it);
    double dSum = 0.0;
    for (; it != mapPeriods.end() && it->first < dTo; ++it) {
        double const dStart = it->first;
        double const dEnd = it->second.m_dEnd;
        double const lo = std::max(dStart, dFrom);
        double const hi = std::min(dEnd, dTo);
        if (lo < hi)
            dSum += (hi - lo) * it->second.m_dManHour / (dEnd - dStart);
    }
    return dSum;
}

double CKJAssignmentManager::CalcAssignmentCostByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo)
{
    if (pAssignment == nullptr || pAssignment->GetResourceIn() == nullptr)
        return 0.0;
    CKJResAssignObject* pResource = pAssignment->GetResourceIn();
    double const dAmount = CalcAssignmentManHourByPeriod(pAssignment, dFrom, dTo);
    if (pAssignment->IsWorker()) {
        double const dInUnit = Calendars() != nullptr
                                   ? Calendars()->TimePeriod2TimePeriodByMod(dAmount, pResource->GetStdCostTimeUnit())
                                   : dAmount;
        return dInUnit * pResource->GetStdCost();
    }
    double const dQuantity = pAssignment->GetManHour(eVJStdTimeDay);
    // Nothing consumed yet has no cost; it does not divide by zero.
    if (dQuantity == 0.0)
        return 0.0;
    return dAmount * pAssignment->GetUse() / dQuantity * pResource->GetStdCost();
}

// --- Events --------------------------------------------------------------------------------

QKLong CKJAssignmentManager::OnEventHandler(Event* pEvent)
{
    switch (static_cast<QKLong>(pEvent->GetClassID())) {
    case CKJEventResourceDel::kCode: return OnEventResourceDel(pEvent);
    case CKJEventResourceUpdateType::kCode: return OnEventResourceUpdateType(pEvent);
    case CKJEventTaskDel::kCode: return OnEventTaskDel(pEvent);
    default: return -1;
    }
}

QKLong CKJAssignmentManager::OnEventResourceDel(Event* pEvent)
{
    auto* pResourceEvent = dynamic_cast<CKJEventResource*>(pEvent);
    auto* pRes = pResourceEvent != nullptr ? dynamic_cast<CKJResAssignObject*>(pResourceEvent->m_pResource) : nullptr;
    KJ_ASSERT(kFile, pRes);
    DeleteAll([pRes](CKJAssignment* pAssignment) { return pAssignment->GetResourceIn() == pRes; });
    return 0;
}

QKLong CKJAssignmentManager::OnEventResourceUpdateType(Event* pEvent)
{
    auto* pResourceEvent = dynamic_cast<CKJEventResource*>(pEvent);
    auto* pRes = pResourceEvent != nullptr ? dynamic_cast<CKJResAssignObject*>(pResourceEvent->m_pResource) : nullptr;
    KJ_ASSERT(kFile, pRes);
    double const dUse = pRes->GetType() == eVJResTypeWorker ? 100.0 : 1.0;
    for (auto it = CreateIteratorByResourceIn(pRes); !it.IsEnd(); ++it)
        SetUse(*it, dUse);
    return 0;
}

QKLong CKJAssignmentManager::OnEventTaskDel(Event* pEvent)
{
    auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent);
    IKJTask* pTask = pTaskEvent != nullptr ? pTaskEvent->m_pTask : nullptr;
    if (pTask == nullptr)
        return 0;
    DeleteAll([pTask](CKJAssignment* pAssignment) { return pAssignment->GetTask() == pTask; });
    return 0;
}

void CKJAssignmentManager::DeleteAll(Filter const& filter)
{
    for (;;) {
        auto it = MakeIterator(1, [&filter](CKJAssignment* pAssignment) {
            return pAssignment != nullptr && filter(pAssignment);
        });
        if (it.IsEnd())
            break;
        DeleteAssignment(*it);
    }
}

// --- Archive and loading ---------------------------------------------------------------------

void CKJAssignmentManager::Serialize(CQKArch* pArchive)
{
    if (pArchive->IsStoring() || Objects()->GetReadVersion() >= 2)
        return;
    // Older data kept its own copy of the list; the assignments' Init builds it now.
    std::vector<CQKObjectPtrT<CKJAssignment, vj_ClassID>> aDiscarded;
    Objects()->_ReadObjVectorT(pArchive, aDiscarded, true);
}

void CKJAssignmentManager::AfterLoading()
{
    // A read that failed has destroyed the assignments it created.
    erase_if(Data()->m_aAssignments, [this](CQKObjectPtrT<CKJAssignment, vj_ClassID> const& ref) {
        return Objects()->GetObjectByID(static_cast<int>(ref.GetID())) != ref.GetObject();
    });
}
