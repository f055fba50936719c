#include "KJTaskManager.h"

#include "CQKKernelContext.h"
#include "IteratorAlgorithmBaseT.h"
#include "KJAssert.h"
#include "KJCalendarManagerMS.h"
#include "KJEventManager.h"
#include "KJProject.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr char const* kFile = "Corvanta/VJKernelX/Project/KJTaskManager";

}  // namespace

// Walks the task list in entry order, forward or backward.
class CTaskAlgorithm : public IteratorAlgorithmBaseT<CKJTask, IKJTask> {
public:
    CTaskAlgorithm(CKJTaskManager* pTaskManager, int nDirection)
        : m_pTaskManager(pTaskManager), m_iStep(nDirection < 0 ? -1 : 1)
    {
        KJ_ASSERT("Corvanta/VJKernelX/Project/KJTaskAlgorithms", pTaskManager != nullptr);
        m_iIndex = m_iStep > 0 ? 0 : m_pTaskManager->GetTaskCount() - 1;
    }

    using IteratorAlgorithmBaseT::Duplicate;
    using IteratorAlgorithmBaseT::GetData;
    using IteratorAlgorithmBaseT::IsEqual;

    void Duplicate(IteratorAlgorithmT<CKJTask*>*& rCopy) override { rCopy = new CTaskAlgorithm(*this); }
    void Next() override { Move(1); }
    void Prev() override { Move(-1); }
    bool IsEnd() override { return m_iIndex < 0 || m_iIndex >= m_pTaskManager->GetTaskCount(); }
    void GetData(CKJTask*& rTask) override { rTask = IsEnd() ? nullptr : m_pTaskManager->GetTaskAt(m_iIndex); }
    bool IsEqual(IteratorAlgorithmT<CKJTask*>* pOther) override
    {
        auto* pSame = dynamic_cast<CTaskAlgorithm*>(pOther);
        return pSame != nullptr && pSame->m_pTaskManager == m_pTaskManager && pSame->m_iIndex == m_iIndex;
    }

private:
    void Move(int nSteps)
    {
        int const nCount = m_pTaskManager->GetTaskCount();
        m_iIndex += nSteps * m_iStep;
        if (m_iIndex >= nCount)
            m_iIndex = nCount;
        else if (m_iIndex < 0)
            m_iIndex = -1;
    }

    CKJTaskManager* m_pTaskManager;
    int m_iIndex = 0;
    int m_iStep;
};

// Walks like CTaskAlgorithm, phases included.
class CTaskAlgorithmTaskOnly : public CTaskAlgorithm {
public:
    using CTaskAlgorithm::CTaskAlgorithm;
    using CTaskAlgorithm::Duplicate;
    void Duplicate(IteratorAlgorithmT<CKJTask*>*& rCopy) override { rCopy = new CTaskAlgorithmTaskOnly(*this); }
};

CKJTaskManager::CKJTaskManager(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}

CQKObjectT<vj_ClassID>* CKJTaskManager::Create(CQKContextT<vj_ClassID>* pContext)
{
    auto* pKernelContext = dynamic_cast<CQKKernelContext*>(pContext);
    return pKernelContext != nullptr ? new CKJTaskManager(pKernelContext) : nullptr;
}

CKJTaskManagerProp* CKJTaskManager::Data() { return static_cast<CKJTaskManagerProp*>(data_x()); }

CQKObjectManager_RTTITyped* CKJTaskManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJTaskManager::Events() const { return Objects()->GetManager<CKJEventManager>(); }

void CKJTaskManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KJClassID::Task, &CKJTask::Create);
}

void CKJTaskManager::Serialize(CQKArch* pArchive)
{
    auto* pObjects = GetObjectManager();
    if (pArchive->IsStoring())
        pObjects->_WriteObjVectorT(pArchive, Data()->m_aTasks);
    else
        pObjects->_ReadObjVectorT(pArchive, Data()->m_aTasks, false);
}

// --- List -------------------------------------------------------------------

int CKJTaskManager::GetTaskCount() { return static_cast<int>(Data()->m_aTasks.size()); }

CKJTask* CKJTaskManager::GetTaskAt(int nIndex)
{
    auto& aTasks = Data()->m_aTasks;
    if (nIndex < 0 || nIndex >= static_cast<int>(aTasks.size()))
        return nullptr;
    return aTasks[static_cast<std::size_t>(nIndex)].Get();
}

IteratorAlgorithmT<CKJTask*>* CKJTaskManager::CreateAlgorithm(CKJTaskManager* pManager, int nDirection, bool bTaskOnly)
{
    if (bTaskOnly)
        return new CTaskAlgorithmTaskOnly(pManager, nDirection);
    return new CTaskAlgorithm(pManager, nDirection);
}

IteratorT<CKJTask*> CKJTaskManager::CreateIteratorIn(bool bTaskOnly)
{
    return IteratorT<CKJTask*>(CreateAlgorithm(this, 1, bTaskOnly));
}

IteratorT<CKJTask*> CKJTaskManager::CreateRIteratorIn(bool bTaskOnly)
{
    return IteratorT<CKJTask*>(CreateAlgorithm(this, -1, bTaskOnly));
}

IteratorT<IKJTask*> CKJTaskManager::CreateIterator(bool bTaskOnly)
{
    return IteratorT<IKJTask*>(dynamic_cast<IteratorAlgorithmT<IKJTask*>*>(CreateAlgorithm(this, 1, bTaskOnly)));
}

IteratorT<IKJTask*> CKJTaskManager::CreateRIterator(bool bTaskOnly)
{
    return IteratorT<IKJTask*>(dynamic_cast<IteratorAlgorithmT<IKJTask*>*>(CreateAlgorithm(this, -1, bTaskOnly)));
}

void CKJTaskManager::EraseFromList(CKJTask* pTask)
{
    auto& aTasks = Data()->m_aTasks;
    auto const iter = std::find(aTasks.begin(), aTasks.end(), CQKObjectPtrT<CKJTask, vj_ClassID>(pTask));
    KJ_ASSERT(kFile, iter != data_t<CKJTaskManagerProp>()->m_aTasks.end());
    aTasks.erase(iter);
}

// --- Creating and deleting ------------------------------------------------------

CKJTask* CKJTaskManager::NewTask(CKJTreeItem* pItem)
{
    auto* pTask = dynamic_cast<CKJTask*>(Objects()->CreateObjectByClassID(KJClassID::Task));
    KJ_ASSERT(kFile, pTask != nullptr);
    Data()->m_aTasks.emplace_back(pTask);
    Events()->AddEventTaskAdd(pTask);
    pTask->SetTreeItemMaster(pItem);
    return pTask;
}

CKJTask* CKJTaskManager::NewTask(CKJTask* pParent, int nPos)
{
    KJ_ASSERT(kFile, pParent != nullptr);
    CKJTreeItem* pParentItem = pParent->GetTreeItemMasterIn();
    KJ_ASSERT(kFile, pParentItem != nullptr);
    int const nCount = pParentItem->GetSubTreeItemCount();
    if (nPos < 0 || nPos > nCount)
        nPos = nCount;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    SetTask_SetMilestone(pParent, false);
    CKJTreeItem* pItem = pParentItem->NewSubTreeItem(nPos);
    CKJTask* pTask = NewTask(pItem);
    pTask->SetBaseDurationByMod(1.0, eVJStdTimeDay);
    double dStart = pParent->GetStartDate();
    if (pItem->GetLevel() == 0)
        if (CKJProject* pProject = pItem->GetProjectIn())
            dStart = pProject->GetStartDate();
    pTask->SetBaseStartDate(dStart);
    pContext->EndUpdate();
    return pTask;
}

void CKJTaskManager::DeleteTask(CKJTask* pTask)
{
    KJ_ASSERT(kFile, pTask != nullptr);
    CKJTreeItem* pMaster = pTask->GetTreeItemMasterIn();
    // Tasks in walk order, each once, so that the events do not depend on
    // where the tasks live in memory.
    std::vector<CKJTask*> aTasks;
    std::set<CKJTask*> setSeen;
    if (pMaster != nullptr && pMaster->GetTreeItemManagerIn() != nullptr) {
        for (auto it = pMaster->GetTreeItemManagerIn()->CreateIteratorIn(pMaster, false); !it.IsEnd(); ++it)
            if (CKJTask* pSubTask = (*it)->AsTaskIn())
                if (pSubTask != pTask && setSeen.insert(pSubTask).second)
                    aTasks.push_back(pSubTask);
    }
    for (CKJTask* pSubTask : aTasks) {
        EraseFromList(pSubTask);
        pSubTask->Delete();
        Events()->AddEventTaskDel(pSubTask);
    }
    pTask->Delete();
    EraseFromList(pTask);
    Events()->AddEventTaskDel(pTask);
    if (pMaster != nullptr)
        pMaster->DeleteSelf();
}

void CKJTaskManager::DeleteTask(CKJTask* pParent, int nIndex)
{
    KJ_ASSERT(kFile, pParent != nullptr);
    if (nIndex < 0 || nIndex >= pParent->GetSubTaskCount())
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    CKJTask* pSubTask = pParent->GetSubTaskIn(nIndex);
    KJ_ASSERT(kFile, pSubTask != nullptr);
    if (pSubTask->IsRoot())
        pParent->GetTreeItemMasterIn()->RemoveSubProject(nIndex);
    else
        DeleteTask(pSubTask);
    pContext->EndUpdate();
}

CKJTask* CKJTaskManager::InsertProject(CKJTask* pTask, int nPos, CKJProject* pProject)
{
    KJ_ASSERT(kFile, pProject != nullptr);
    KJ_ASSERT(kFile, pTask != nullptr);
    // The link cycle check belongs here once the link manager exists; the
    // tree refuses a page that would come to show itself.
    CKJTreeItem* pRoot = pProject->GetTreeItemMasterIn();
    if (pRoot == nullptr || pTask->GetTreeItemMasterIn() == nullptr)
        return nullptr;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    CKJTreeItem* pTreeItem = pTask->GetTreeItemMasterIn()->InsertProject(nPos, pRoot);
    CKJTask* pResult = nullptr;
    if (pTreeItem != nullptr) {
        pTask->Calculate(false);
        CKJTreeItemManager* pTree = pProject->GetTreeItemManagerIn();
        for (auto it = pTree->CreateIteratorTaskOnlyIn(nullptr, true); !it.IsEnd(); ++it)
            if (CKJTask* pSubTask = (*it)->AsTaskIn())
                pSubTask->Calculate(false);
        pResult = pTreeItem->AsTaskIn();
    }
    pContext->EndUpdate();
    return pResult;
}

// The recalculation strategies are not part of this kernel yet: a task
// keeps the values its setters stored.
void CKJTaskManager::CalculateTask(CKJTask* pTask, bool /*bKeepAssignments*/) { KJ_ASSERT(kFile, pTask != nullptr); }

// --- Copy and paste -------------------------------------------------------------

void CKJTaskManager::PreCopy(CQKPreCopyObjectList<vj_ClassID>& list)
{
    std::vector<CKJTask*> aTasks;
    std::set<CKJTask*> setSeen;
    for (int nID : list.GetIDs()) {
        auto* pItem = dynamic_cast<CKJTreeItem*>(Objects()->GetObjectByID(nID, false));
        if (pItem == nullptr)
            continue;
        if (CKJTask* pTask = pItem->AsTaskIn())
            if (setSeen.insert(pTask).second)
                aTasks.push_back(pTask);
    }
    for (CKJTask* pTask : aTasks)
        list.AddObject(pTask);
}

void CKJTaskManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams)
{
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    auto const itTarget = mapParams.find(0);
    if (itTarget != mapParams.end())
        if (auto* pTarget = dynamic_cast<CKJTreeItem*>(Objects()->GetObjectByID(itTarget->second, false)))
            if (CKJTreeItemManager* pTree = pTarget->GetMasterTreeItemSafeIn()->GetTreeItemManagerIn())
                pTree->AfterPaste(aNewIDs, mapParams);
    for (int nID : aNewIDs) {
        auto* pTask = dynamic_cast<CKJTask*>(Objects()->GetObjectByID(nID, false));
        if (pTask == nullptr || !pTask->IsKindOf(KJClassID::Task))
            continue;
        Data()->m_aTasks.emplace_back(pTask);
        Events()->AddEventTaskAdd(pTask);
    }
    pContext->EndUpdate();
}

// --- Setters ----------------------------------------------------------------------

void CKJTaskManager::SetTask_Name(CKJTask* pTask, std::wstring sName)
{
    KJ_ASSERT(kFile, pTask != nullptr);
    if (pTask->Data()->m_strName == sName)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pTask->Data()->m_strName = std::move(sName);
    Events()->AddEventTaskUpdateName(pTask);
    if (CKJProject* pProject = pTask->AsProjectIn())
        Events()->AddEventProjectUpdateName(pProject);
    pContext->EndUpdate();
}

void CKJTaskManager::SetTask_Note(CKJTask* pTask, std::wstring sNote)
{
    KJ_ASSERT(kFile, pTask != nullptr);
    if (pTask->Data()->m_strNote == sNote)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pTask->Data()->m_strNote = std::move(sNote);
    Events()->AddEventTaskUpdateNote(pTask);
    pContext->EndUpdate();
}

void CKJTaskManager::SetTask_Hyperlink(CKJTask* pTask, std::wstring sText, int nTaskID)
{
    KJ_ASSERT(kFile, pTask != nullptr);
    CKJTaskProp* pData = pTask->Data();
    if (pData->m_strHyperlink == sText && pData->m_nHyperlinkToTaskID == nTaskID)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pData->m_strHyperlink = std::move(sText);
    pData->m_nHyperlinkToTaskID = nTaskID;
    Events()->AddEventTaskUpdateHyperlink(pTask);
    pContext->EndUpdate();
}

void CKJTaskManager::SetTask_BaseStartDate(CKJTask* pTask, double dDate)
{
    KJ_ASSERT(kFile, pTask != nullptr);
    CKJTaskProp* pData = pTask->Data();
    if (std::fabs(pData->m_dBaseStartDate - dDate) <= 1e-6 && std::fabs(pData->m_dStartDate - dDate) <= 1e-6)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pData->m_dBaseStartDate = dDate;
    pData->m_dStartDate = dDate;
    Events()->AddEventTaskUpdateDesignStartDate(pTask);
    pContext->EndUpdate();
}

void CKJTaskManager::SetTask_BaseDurationByMod(CKJTask* pTask, double dValue, EVJStdTime eUnit)
{
    KJ_ASSERT(kFile, pTask != nullptr);
    double dPeriod = dValue;
    if (auto* pCalendars = Objects()->GetManager<CKJCalendarManagerMS>())
        dPeriod = pCalendars->TimePeriodByMod2TimePeriod(dValue, eUnit);
    CKJTaskProp* pData = pTask->Data();
    if (std::fabs(pData->m_dBaseDuration - dPeriod) <= 1e-6 && pData->m_eDurationStdTime == eUnit)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pData->m_dBaseDuration = dPeriod;
    pData->m_dDuration = dPeriod;
    pData->m_eDurationStdTime = eUnit;
    Events()->AddEventTaskUpdateDesignDuration(pTask);
    pContext->EndUpdate();
}

bool CKJTaskManager::SetTask_SetMilestone(CKJTask* pTask, bool bMilestone)
{
    KJ_ASSERT(kFile, pTask != nullptr);
    if (pTask->Data()->m_bMilestone == bMilestone)
        return false;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pTask->Data()->m_bMilestone = bMilestone;
    if (bMilestone)
        Events()->AddEventTaskUpdateSetMilestone(pTask);
    else
        Events()->AddEventTaskUpdateResetMilestone(pTask);
    pContext->EndUpdate();
    return true;
}
