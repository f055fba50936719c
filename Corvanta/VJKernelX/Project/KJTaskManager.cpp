#include "KJTaskManager.h"

#include "CQKBroadcaster.h"
#include "CQKKernel.h"
#include "CQKListener.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"

#include "CQKKernelContext.h"
#include "KJAssert.h"
#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJCalendarManagerMS.h"
#include "KJEventManager.h"
#include "KJIndexStepAlgorithmT.h"
#include "KJLink.h"
#include "KJLinkManager.h"
#include "KJObjectMarks.h"
#include "KJProject.h"
#include "KJResAssignObject.h"
#include "KJScheduleNetwork.h"
#include "KJTaskRecalcStrategy.h"
#include "KJTaskRecalcStrategyFactory.h"
#include "KJTolerance.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "KJTreeRepair.h"
#include "QKCastMemo.h"
#include "KJProjectManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

// The task list in entry order.
struct SKJTaskList {
    using Manager = CKJTaskManager;
    using Item = CKJTask;
    using Interface = IKJTask;
    static int Count(Manager* pManager) { return pManager->GetTaskCount(); }
    static Item* At(Manager* pManager, int nIndex) { return pManager->GetTaskAt(nIndex); }
};
using CTaskAlgorithm = CKJIndexStepAlgorithmT<SKJTaskList>;

// Undo, redo and a cancelled change put back what the user did; the
// critical path's results, which no step records, are computed again from
// it. The dependency manager, created before, has rebuilt its graph by then.
class CKJTaskManager::CUndoWatcher : public CQKListener {
public:
    explicit CUndoWatcher(CKJTaskManager* pManager) : m_pManager(pManager) {}
    QKLong OnNotify(CQKBroadcaster const* /*pSource*/, CQKNotification* pNotification) override
    {
        auto* pUndo = dynamic_cast<CQKStateUndoNotification*>(pNotification);
        if (pUndo != nullptr && pUndo->IsStateSwitched())
            m_pManager->RecalcScheduleAfterStateSwitch(pUndo->GetObjectEventArray());
        return 0;
    }

private:
    CKJTaskManager* m_pManager;
};

CKJTaskManager::CKJTaskManager(CQKKernelContext* pContext)
    : CQKKernelManager(pContext), m_pUndoWatcher(std::make_unique<CUndoWatcher>(this))
{
    InitEventHandlersMap();
    if (CQKKernel* pKernel = GetKernel())
        if (auto* pUndo = dynamic_cast<CQKBroadcaster*>(pKernel->GetUndoManager()))
            pUndo->AddListener(m_pUndoWatcher.get());
}

CKJTaskManager::~CKJTaskManager() = default;

// Outside any update: the undo manager is in the middle of its own step, and
// the runs write nothing that a step records. The events wait for the next
// delivery.
void CKJTaskManager::RecalcScheduleAfterStateSwitch(CQKStateUndoObjectEvents const* pSwitched)
{
    // A step of links: the graph recorded where its edges changed, and the
    // switched tasks are where their own values did.
    CKJDependencyManager* pDependencies = Dependencies();
    if (m_bEnableRecalcPM && pSwitched != nullptr && pDependencies != nullptr &&
        pDependencies->WasSwitchedInPlace() && !m_bPMFullNeeded && !m_bPMNetworkStale) {
        std::vector<CKJTask*> aSwitched;
        std::unordered_set<CKJLink*> setLinks;
        for (auto const& entry : *pSwitched)
            if (auto* pTask = dynamic_cast<CKJTask*>(entry.second))
                aSwitched.push_back(pTask);
            else if (auto* pLink = dynamic_cast<CKJLink*>(entry.second))
                setLinks.insert(pLink);
        // The constraints of a switched link are read again wherever it
        // leaves from: a link behind an edge another link holds changes no
        // edge, and a deleted link no longer says where it left from, but
        // the network still does.
        for (CKJLink* pLink : setLinks)
            if (CKJTask* pFrom = pLink->GetTaskFromIn())
                m_aPMLinkSources.push_back(pFrom);
        if (m_pPMNetwork != nullptr)
            for (std::size_t n = 0; n < m_pPMNetwork->GetSize(); ++n)
                m_pPMNetwork->ForEachIn(n, [&](CKJScheduleNetwork::SEdge const& edge) {
                    if (edge.m_pLink != nullptr && setLinks.count(edge.m_pLink) != 0)
                        m_aPMLinkSources.push_back(edge.m_pOther);
                });
        if (m_aPMLinkSources.size() <= kMaxPatchedLinkSources && RecalcTaskDataPMFrom(aSwitched, false))
            return;
        m_aPMLinkSources.clear();
    }
    // A step of trees, pages or tasks made or deleted: the graph was built
    // anew, and so is the network, but the runs start from what changed.
    if (m_bEnableRecalcPM && pSwitched != nullptr && RecalcTaskDataPMOverNewNetwork(*pSwitched))
        return;
    m_bPMNetworkStale = true;
    m_bPMFullNeeded = true;
    if (!m_bEnableRecalcPM) {
        m_bRecalcPMDeferred = true;
        return;
    }
    RunCompleteSchedule(false);
}

CKJTaskManagerProp* CKJTaskManager::Data() { return static_cast<CKJTaskManagerProp*>(data_x()); }

CQKObjectManager_RTTITyped* CKJTaskManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJTaskManager::Events() const
{
    if (m_pEvents == nullptr)
        m_pEvents = Objects()->GetManager<CKJEventManager>();
    return m_pEvents;
}

void CKJTaskManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KJClassID::Task, &CKJTask::Create);
}

void CKJTaskManager::Serialize(CQKArch* pArchive)
{
    auto* pObjects = GetObjectManager();
    if (pArchive->IsStoring())
        pObjects->_WriteObjVectorT(pArchive, Data()->Tasks());
    else
        pObjects->_ReadObjVectorT(pArchive, Data()->WritableTasks(), false);
}

// --- List -------------------------------------------------------------------

int CKJTaskManager::GetTaskCount() { return static_cast<int>(Data()->Tasks().size()); }

CKJTask* CKJTaskManager::GetTaskAt(int nIndex)
{
    auto const& aTasks = Data()->Tasks();
    if (nIndex < 0 || nIndex >= static_cast<int>(aTasks.size()))
        return nullptr;
    return aTasks[static_cast<std::size_t>(nIndex)].Get();
}

// A walk of tasks only takes every task too, phases included.
IteratorAlgorithmT<CKJTask*>* CKJTaskManager::CreateAlgorithm(CKJTaskManager* pManager, int nDirection,
                                                              bool /*bTaskOnly*/)
{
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

// One pass over the list whatever the number of tasks waiting to leave it.
void CKJTaskManagerProp::DropLeaving() const
{
    if (m_aLeaving.empty())
        return;
    std::unordered_set<CKJTask*> const setGone(m_aLeaving.begin(), m_aLeaving.end());
    m_aLeaving.clear();
    auto const nBefore = m_aTasks.size();
    erase_if(m_aTasks, [&](CQKObjectPtrT<CKJTask, vj_ClassID> const& p) { return setGone.count(p.Get()) != 0; });
    KJ_ASSERT(nBefore - m_aTasks.size() == setGone.size());
    (void)nBefore;
}

void CKJTaskManager::EraseFromList(std::vector<CKJTask*> const& aGone)
{
    CKJTaskManagerProp* pData = Data();
    for (CKJTask* pTask : aGone)
        pData->Leave(pTask);
}

// --- Creating and deleting ------------------------------------------------------

CKJTask* CKJTaskManager::NewTask(CKJTreeItem* pItem)
{
    auto* pTask = dynamic_cast<CKJTask*>(Objects()->CreateObjectByClassID(KJClassID::Task));
    KJ_ASSERT(pTask != nullptr);
    Data()->WritableTasks().emplace_back(pTask);
    Events()->AddEventTaskAdd(pTask);
    pTask->SetTreeItemMaster(pItem);
    return pTask;
}

CKJTask* CKJTaskManager::NewTask(CKJTask* pParent, int nPos)
{
    KJ_ASSERT(pParent != nullptr);
    CKJTreeItem* pParentItem = pParent->GetTreeItemMasterIn();
    KJ_ASSERT(pParentItem != nullptr);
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
    // A main task's parent is the root: one step up, where the item's level
    // would walk to the root and make a chain built task by task quadratic.
    if (pParentItem->GetParentIn() == nullptr)
        if (CKJProject* pProject = pItem->GetProjectIn())
            dStart = pProject->GetStartDate();
    pTask->SetBaseStartDate(dStart);
    pContext->EndUpdate();
    return pTask;
}

void CKJTaskManager::DeleteTask(CKJTask* pTask)
{
    KJ_ASSERT(pTask != nullptr);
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
    // The reverse of the walk names every task after the tasks below it,
    // as the tree items are announced: children before their parents.
    for (auto it = aTasks.rbegin(); it != aTasks.rend(); ++it) {
        (*it)->Delete();
        Events()->AddEventTaskDel(*it);
    }
    pTask->Delete();
    Events()->AddEventTaskDel(pTask);
    aTasks.push_back(pTask);
    EraseFromList(aTasks);
    if (pMaster != nullptr)
        pMaster->DeleteSelf();
}

void CKJTaskManager::DeleteTask(CKJTask* pParent, int nIndex)
{
    KJ_ASSERT(pParent != nullptr);
    if (nIndex < 0 || nIndex >= pParent->GetSubTaskCount())
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    CKJTask* pSubTask = pParent->GetSubTaskIn(nIndex);
    KJ_ASSERT(pSubTask != nullptr);
    if (pSubTask->IsRoot())
        pParent->GetTreeItemMasterIn()->RemoveSubProject(nIndex);
    else
        DeleteTask(pSubTask);
    pContext->EndUpdate();
}

CKJTask* CKJTaskManager::InsertProject(CKJTask* pTask, int nPos, CKJProject* pProject)
{
    KJ_ASSERT(pProject != nullptr);
    KJ_ASSERT(pTask != nullptr);
    if (auto* pLinks = Objects()->GetManager<CKJLinkManager>(); pLinks && pLinks->CheckCycle(pProject, pTask, nPos))
        return nullptr;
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

CKJTaskRecalcStrategyFactory* CKJTaskManager::GetTaskRecalcStrategyFactory()
{
    if (!m_pStrategyFactory)
        m_pStrategyFactory = std::make_unique<CKJTaskRecalcStrategyFactory>(GetKernelContext());
    return m_pStrategyFactory.get();
}

void CKJTaskManager::CalculateTask(CKJTask* pTask, bool bKeepAssignments)
{
    KJ_ASSERT(pTask != nullptr);
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    CKJTaskRecalcStrategy* pStrategy = GetTaskRecalcStrategyFactory()->GetStrategy(pTask);
    KJ_ASSERT(pStrategy->GetTask() == nullptr);
    pStrategy->SetTask(pTask);
    pStrategy->SetKeepAssignments(bKeepAssignments);
    pStrategy->Calculate();
    pStrategy->SetTask(nullptr);
    pStrategy->SetKeepAssignments(false);
    pContext->EndUpdate();
}

// --- Copy and paste -------------------------------------------------------------

// A copied topic takes its task along, with the task's assignments and
// their resources, and every link whose two tasks both travel.
void CKJTaskManager::PreCopy(CQKPreCopyObjectList<vj_ClassID>& list)
{
    std::vector<int> aAddedIDs;
    CQKPreCopyObjectList<vj_ClassID> added(&aAddedIDs, Objects());
    // A resource shared by several copied tasks, or already listed, must
    // be written once: written twice it would be pasted twice.
    std::set<int> setListed(list.GetIDs().begin(), list.GetIDs().end());
    auto AddOnce = [&](CQKObjectT<vj_ClassID>* pObject) {
        if (pObject != nullptr && setListed.insert(static_cast<int>(pObject->GetID())).second)
            added.AddObject(pObject);
    };
    std::set<int> setTasksMet;
    for (int nID : std::vector<int>(list.GetIDs())) {
        auto* pItem = dynamic_cast<CKJTreeItem*>(Objects()->GetObjectByID(nID, false));
        CKJTask* pTask = pItem != nullptr ? pItem->AsTaskIn() : nullptr;
        if (pTask == nullptr || !setTasksMet.insert(static_cast<int>(pTask->GetID())).second)
            continue;
        AddOnce(pTask);
        std::vector<CKJAssignment*> aAssignments;
        pTask->GetTaskAssignments(aAssignments);
        for (CKJAssignment* pAssignment : aAssignments) {
            AddOnce(pAssignment);
            AddOnce(pAssignment->GetResourceIn());
        }
    }
    list.PushBack(added);
    aAddedIDs.clear();

    auto* pLinks = Objects()->GetManager<CKJLinkManager>();
    if (pLinks == nullptr)
        return;
    for (auto it = pLinks->CreateIteratorIn(); !it.IsEnd(); ++it) {
        CKJLink* pLink = *it;
        CKJTask* pFrom = pLink != nullptr ? pLink->GetTaskFromIn() : nullptr;
        CKJTask* pTo = pLink != nullptr ? pLink->GetTaskToIn() : nullptr;
        if (pFrom != nullptr && pTo != nullptr && setListed.count(static_cast<int>(pFrom->GetID())) != 0 &&
            setListed.count(static_cast<int>(pTo->GetID())) != 0)
            AddOnce(pLink);
    }
    list.PushBack(added);
}

namespace {

// A task stands in the list only with a master item in a page tree: every
// edit of a task goes through that tree.
bool HasPlaceInATree(CKJTask* pTask)
{
    CKJTreeItem* pItem = pTask->GetTreeItemMasterIn();
    return pItem != nullptr && !pItem->IsDelete() && pItem->GetTreeItemManagerIn() != nullptr &&
           pItem->GetTreeItemObject() == pTask;
}

}  // namespace

void CKJTaskManager::ReportDropped(std::size_t nDropped, char const* sWhat)
{
    if (nDropped == 0)
        return;
    if (auto* pProjects = Objects()->GetManager<CKJProjectManager>())
        pProjects->AddToLoadReport({"task list: dropped " + std::to_string(nDropped) + " " + sWhat});
}

// Entries that did not bind, and tasks that no page shows, leave the list.
void CKJTaskManager::AfterLoading()
{
    auto& aTasks = Data()->WritableTasks();
    std::size_t const nBefore = aTasks.size();
    std::vector<CKJTask*> aBound;
    aBound.reserve(nBefore);
    for (auto const& ref : std::as_const(aTasks))
        if (ref.Get() != nullptr)
            aBound.push_back(ref.Get());
    CKJObjectMarks seen = CKJObjectMarks::OverIDsOf(aBound);
    auto FirstSight = [&seen](CKJTask* pTask) {
        if (seen.Get(pTask->GetID()) != 0)
            return false;
        seen.Set(pTask->GetID(), 1);
        return true;
    };
    erase_if(aTasks, [&](CQKObjectPtrT<CKJTask, vj_ClassID> const& ref) {
        CKJTask* pTask = ref.Get();
        return pTask == nullptr || pTask->IsDelete() || !HasPlaceInATree(pTask) || !FirstSight(pTask);
    });
    ReportDropped(nBefore - aTasks.size(), "entries without a task in a page tree");
    m_bPMNetworkStale = true;
    m_bPMFullNeeded = true;
}

void CKJTaskManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams)
{
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // A paste brings a few classes many times over: whether an object is a
    // tree item or a task is asked once per class.
    TQKCastMemo<CKJTreeItem> items;
    TQKCastMemo<CKJTask> tasks;
    std::vector<CKJTreeItem*> aPastedItems;
    for (int nID : aNewIDs)
        if (auto* pItem = items.Cast(Objects()->GetObjectByID(nID, false)))
            aPastedItems.push_back(pItem);
    CKJTreeRepair repair(aPastedItems, {});
    repair.Run();
    if (auto* pProjects = Objects()->GetManager<CKJProjectManager>())
        pProjects->AddToLoadReport(repair.GetReport());
    auto const itTarget = mapParams.find(0);
    if (itTarget != mapParams.end())
        if (auto* pTarget = dynamic_cast<CKJTreeItem*>(Objects()->GetObjectByID(itTarget->second, false)))
            if (CKJTreeItemManager* pTree = pTarget->GetMasterTreeItemSafeIn()->GetTreeItemManagerIn())
                pTree->AfterPaste(aNewIDs, mapParams);
    std::size_t nDropped = 0;
    for (int nID : aNewIDs) {
        auto* pTask = tasks.Cast(Objects()->GetObjectByID(nID, false));
        if (pTask == nullptr || !pTask->IsKindOf(KJClassID::Task))
            continue;
        if (!HasPlaceInATree(pTask)) {
            ++nDropped;
            continue;
        }
        Data()->WritableTasks().emplace_back(pTask);
        Events()->AddEventTaskAdd(pTask);
    }
    ReportDropped(nDropped, "pasted tasks without a place in a page tree");
    pContext->EndUpdate();
}

// --- Setters ----------------------------------------------------------------------

namespace {

// NaN is the same as NaN: a value that is not a number and stays so is
// unchanged, or each recalculation would post it again.
bool Same(double a, double b)
{
    return a == b || std::fabs(a - b) <= kKJDoubleTolerance || (std::isnan(a) && std::isnan(b));
}
bool Same(bool a, bool b) { return a == b; }

// Opens one kernel update for the life of the object.
class UpdateBracket {
public:
    explicit UpdateBracket(CQKKernelContext* pContext) : m_pContext(pContext) { m_pContext->BeginUpdate(); }
    ~UpdateBracket() { m_pContext->EndUpdate(); }
    UpdateBracket(UpdateBracket const&) = delete;
    UpdateBracket& operator=(UpdateBracket const&) = delete;

private:
    CQKKernelContext* m_pContext;
};

}  // namespace

CKJCalendarMS* CKJTaskManager::Workspace() const
{
    auto* pCalendars = Objects()->GetManager<CKJCalendarManagerMS>();
    return pCalendars != nullptr ? pCalendars->GetWorkspaceCalendarIn() : nullptr;
}

// Writes one field of the task's record and posts its event, unless the
// stored value already equals the new one.
template <class TValue, class TPost>
void CKJTaskManager::SetValue(CKJTask* pTask, TValue CKJTaskProp::*pField, TValue value, TPost post)
{
    KJ_ASSERT(pTask != nullptr);
    // Compared on the read-only record: a task whose value stays stays out
    // of the undo step.
    CKJTaskProp const* pRead = pTask->ReadData();
    if (pRead == nullptr || Same(pRead->*pField, value))
        return;
    pTask->Data()->*pField = value;
    post(Events(), pTask);
}

// The critical path's results live beside the undo record: writing them
// records nothing, and a run after undo or redo computes them again.
template <class TValue, class TPost>
void CKJTaskManager::SetScheduleValue(CKJTask* pTask, TValue SKJTaskSchedule::*pField, TValue value, TPost post)
{
    KJ_ASSERT(pTask != nullptr);
    SKJTaskSchedule& rSchedule = pTask->ScheduleValues();
    if (Same(rSchedule.*pField, value))
        return;
    rSchedule.*pField = value;
    post(Events(), pTask);
}

void CKJTaskManager::SetTask_StartDate(CKJTask* pTask, double dDate)
{
    SetValue(pTask, &CKJTaskProp::m_dStartDate, dDate,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignStartDate(p); });
}

void CKJTaskManager::SetTask_FinishDate(CKJTask* pTask, double dDate)
{
    SetValue(pTask, &CKJTaskProp::m_dFinishDate, dDate,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignFinishDate(p); });
}

void CKJTaskManager::SetTask_Duration(CKJTask* pTask, double dDuration)
{
    SetValue(pTask, &CKJTaskProp::m_dDuration, dDuration,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignDuration(p); });
}

void CKJTaskManager::SetTask_EarlyStart(CKJTask* pTask, double dDate)
{
    SetScheduleValue(pTask, &SKJTaskSchedule::m_dEarlyStart, dDate,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignEarlyStart(p); });
}

void CKJTaskManager::SetTask_EarlyFinish(CKJTask* pTask, double dDate)
{
    SetScheduleValue(pTask, &SKJTaskSchedule::m_dEarlyFinish, dDate,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignEarlyFinish(p); });
}

void CKJTaskManager::SetTask_LateStart(CKJTask* pTask, double dDate)
{
    SetScheduleValue(pTask, &SKJTaskSchedule::m_dLateStart, dDate,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignLateStart(p); });
}

void CKJTaskManager::SetTask_LateFinish(CKJTask* pTask, double dDate)
{
    SetScheduleValue(pTask, &SKJTaskSchedule::m_dLateFinish, dDate,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignLateFinish(p); });
}

void CKJTaskManager::SetTask_ESEFSlack(CKJTask* pTask, double dSlack)
{
    SetScheduleValue(pTask, &SKJTaskSchedule::m_dESEFSlack, dSlack,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignESEFSlack(p); });
}

void CKJTaskManager::SetTask_LSLFSlack(CKJTask* pTask, double dSlack)
{
    SetScheduleValue(pTask, &SKJTaskSchedule::m_dLSLFSlack, dSlack,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignLSLFSlack(p); });
}

void CKJTaskManager::SetTask_IsCriticalPath(CKJTask* pTask, bool bCritical)
{
    SetScheduleValue(pTask, &SKJTaskSchedule::m_bIsCriticalPath, bCritical,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDesignIsCriticalPath(p); });
}

void CKJTaskManager::SetTask_Name(CKJTask* pTask, std::wstring sName)
{
    KJ_ASSERT(pTask != nullptr);
    if (pTask->GetName() == sName)
        return;
    UpdateBracket update(GetKernelContext());
    pTask->Data()->m_strName = std::move(sName);
    Events()->AddEventTaskUpdateName(pTask);
    if (CKJProject* pProject = pTask->AsProjectIn())
        Events()->AddEventProjectUpdateName(pProject);
}

void CKJTaskManager::SetTask_Note(CKJTask* pTask, std::wstring sNote)
{
    KJ_ASSERT(pTask != nullptr);
    if (pTask->GetNote() == sNote)
        return;
    UpdateBracket update(GetKernelContext());
    pTask->Data()->m_strNote = std::move(sNote);
    Events()->AddEventTaskUpdateNote(pTask);
}

void CKJTaskManager::SetTask_Hyperlink(CKJTask* pTask, std::wstring sText, int nTaskID)
{
    KJ_ASSERT(pTask != nullptr);
    if (pTask->GetHyperlink() == sText && pTask->GetHyperlinkToTaskID() == nTaskID)
        return;
    UpdateBracket update(GetKernelContext());
    CKJTaskProp* pData = pTask->Data();
    pData->m_strHyperlink = std::move(sText);
    pData->m_nHyperlinkToTaskID = nTaskID;
    Events()->AddEventTaskUpdateHyperlink(pTask);
}

void CKJTaskManager::SetTask_Complete(CKJTask* pTask, double dComplete)
{
    KJ_ASSERT(pTask != nullptr);
    if (Same(pTask->GetComplete(), dComplete))
        return;
    UpdateBracket update(GetKernelContext());
    SetValue(pTask, &CKJTaskProp::m_dComplete, dComplete,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateComplete(p); });
}

void CKJTaskManager::SetTask_BaseCost(CKJTask* pTask, double dCost)
{
    KJ_ASSERT(pTask != nullptr);
    if (!KJIsFiniteValue(dCost) || Same(pTask->GetBaseCost(), dCost))
        return;
    UpdateBracket update(GetKernelContext());
    SetValue(pTask, &CKJTaskProp::m_dBaseCost, dCost,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateBaseCost(p); });
}

void CKJTaskManager::SetTask_Cost(CKJTask* pTask, double dCost)
{
    KJ_ASSERT(pTask != nullptr);
    if (Same(pTask->GetCost(), dCost))
        return;
    UpdateBracket update(GetKernelContext());
    SetValue(pTask, &CKJTaskProp::m_dCost, dCost,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateCost(p); });
}

void CKJTaskManager::SetTask_EnableDeadline(CKJTask* pTask, bool bEnable)
{
    KJ_ASSERT(pTask != nullptr);
    if (pTask->IsHaveDeadline() == bEnable)
        return;
    UpdateBracket update(GetKernelContext());
    SetValue(pTask, &CKJTaskProp::m_bHaveDeadline, bEnable,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDeadline(p); });
}

void CKJTaskManager::SetTask_SetDeadlineDate(CKJTask* pTask, double dDate)
{
    KJ_ASSERT(pTask != nullptr);
    if (Same(pTask->GetDeadlineDate(), dDate))
        return;
    UpdateBracket update(GetKernelContext());
    SetValue(pTask, &CKJTaskProp::m_dDeadlineDate, dDate,
             [](CKJEventManager* pEvents, CKJTask* p) { pEvents->AddEventTaskUpdateDeadline(p); });
}

bool CKJTaskManager::SetTask_SetMilestone(CKJTask* pTask, bool bMilestone)
{
    KJ_ASSERT(pTask != nullptr);
    if (pTask->IsPhase())
        return false;
    if (pTask->Data()->m_bMilestone == bMilestone)
        return true;
    UpdateBracket update(GetKernelContext());
    pTask->Data()->m_bMilestone = bMilestone;
    if (bMilestone)
        Events()->AddEventTaskUpdateSetMilestone(pTask);
    else
        Events()->AddEventTaskUpdateResetMilestone(pTask);
    CalculateTask(pTask, false);
    return true;
}

bool CKJTaskManager::SetTask_PrevBase(CKJTask* pTask, EKJTaskRecalcBase eBase)
{
    KJ_ASSERT(pTask != nullptr);
    if (pTask->GetPrevBase1() == eBase)
        return false;
    CKJTaskProp* pData = pTask->Data();
    pData->m_ePrevBase2 = pData->m_ePrevBase1;
    pData->m_ePrevBase1 = eBase;
    return true;
}

// With recalculation on, the entered value is re-planned through the
// task's strategy; with it off the value is copied into the computed one.
// The assignment manager re-plans the task's worker assignments before
// either, so that the strategy takes their dates as they stand.
void CKJTaskManager::SetTask_BaseStartDate(CKJTask* pTask, double dDate)
{
    KJ_ASSERT(pTask != nullptr);
    UpdateBracket update(GetKernelContext());
    if (!SetTask_PrevBase(pTask, trtStart) && Same(pTask->GetBaseStartDate(), dDate))
        return;
    pTask->Data()->m_dBaseStartDate = dDate;
    Events()->AddEventTaskUpdateStartDate(pTask);
    if (auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>())
        pAssignments->SetTask_BaseStartDate(pTask, dDate);
    if (m_bIsRecalcTasks && HasRecalcStrategies())
        CalculateTask(pTask, true);
    else
        SetTask_StartDate(pTask, dDate);
}

void CKJTaskManager::SetTask_BaseFinishDate(CKJTask* pTask, double dDate)
{
    KJ_ASSERT(pTask != nullptr);
    UpdateBracket update(GetKernelContext());
    if (!SetTask_PrevBase(pTask, trtFinish) && Same(pTask->GetBaseFinishDate(), dDate))
        return;
    pTask->Data()->m_dBaseFinishDate = dDate;
    Events()->AddEventTaskUpdateFinishDate(pTask);
    if (auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>())
        pAssignments->SetTask_BaseFinishDate(pTask, dDate);
    if (m_bIsRecalcTasks && HasRecalcStrategies()) {
        CalculateTask(pTask, true);
        return;
    }
    // Without recalculation the finish entered is the finish computed:
    // taking the base duration off it would mix working time with calendar
    // days and move a finish of 105 to 104.
    SetTask_FinishDate(pTask, dDate);
}

void CKJTaskManager::SetTask_BaseDuration(CKJTask* pTask, double dDuration, EVJStdTime eUnit)
{
    KJ_ASSERT(pTask != nullptr);
    if (dDuration < 0.0)
        dDuration = 0.0;
    UpdateBracket update(GetKernelContext());
    if (!SetTask_PrevBase(pTask, trtDuration) && Same(pTask->GetBaseDuration(), dDuration) &&
        pTask->GetDurationStdTime() == eUnit)
        return;
    CKJTaskProp* pData = pTask->Data();
    pData->m_dBaseDuration = dDuration;
    pData->m_eDurationStdTime = eUnit;
    Events()->AddEventTaskUpdateDuration(pTask);
    if (auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>())
        pAssignments->SetTask_BaseDuration(pTask, dDuration);
    if (m_bIsRecalcTasks && HasRecalcStrategies())
        CalculateTask(pTask, true);
    else
        SetTask_Duration(pTask, dDuration);
}

void CKJTaskManager::SetTask_BaseDurationByMod(CKJTask* pTask, double dValue, EVJStdTime eUnit)
{
    KJ_ASSERT(pTask != nullptr);
    double dPeriod = dValue;
    if (auto* pCalendars = Objects()->GetManager<CKJCalendarManagerMS>())
        dPeriod = pCalendars->TimePeriodByMod2TimePeriod(dValue, eUnit);
    SetTask_BaseDuration(pTask, dPeriod, eUnit);
}

// The pair always changes, so this writes, posts and recalculates even
// when the values are the ones stored.
void CKJTaskManager::SetTask_BaseStartDuration(CKJTask* pTask, double dStart, double dDuration, EVJStdTime eUnit)
{
    KJ_ASSERT(pTask != nullptr);
    if (dDuration < 0.0)
        dDuration = 0.0;
    UpdateBracket update(GetKernelContext());
    SetTask_PrevBase(pTask, trtStart);
    SetTask_PrevBase(pTask, trtDuration);
    CKJTaskProp* pData = pTask->Data();
    pData->m_dBaseStartDate = dStart;
    pData->m_dBaseDuration = dDuration;
    pData->m_eDurationStdTime = eUnit;
    Events()->AddEventTaskUpdateStartDate(pTask);
    Events()->AddEventTaskUpdateDuration(pTask);
    if (auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>())
        pAssignments->SetTask_BaseStartDuration(pTask, dStart, dDuration);
    if (HasRecalcStrategies()) {
        CalculateTask(pTask, true);
        return;
    }
    SetTask_StartDate(pTask, dStart);
    SetTask_Duration(pTask, dDuration);
}

void CKJTaskManager::SetTask_BaseStartFinish(CKJTask* pTask, double dStart, double dFinish)
{
    KJ_ASSERT(pTask != nullptr);
    if (dFinish < dStart)
        dFinish = dStart;
    UpdateBracket update(GetKernelContext());
    SetTask_PrevBase(pTask, trtFinish);
    SetTask_PrevBase(pTask, trtStart);
    CKJTaskProp* pData = pTask->Data();
    pData->m_dBaseStartDate = dStart;
    pData->m_dBaseFinishDate = dFinish;
    Events()->AddEventTaskUpdateStartDate(pTask);
    Events()->AddEventTaskUpdateFinishDate(pTask);
    if (auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>())
        pAssignments->SetTask_BaseStartFinish(pTask, dStart, dFinish);
    if (HasRecalcStrategies()) {
        CalculateTask(pTask, true);
        return;
    }
    SetTask_StartDate(pTask, dStart);
    SetTask_FinishDate(pTask, dFinish);
}

// A task with workers moves with them: they are re-planned at the new
// start, the task follows their dates and keeps the duration they give.
// Without workers the task is moved through its base start and duration.
void CKJTaskManager::OffsetTask(CKJTask* pTask, double dOffset)
{
    KJ_ASSERT(pTask != nullptr);
    if (dOffset == 0.0)
        return;
    UpdateBracket update(GetKernelContext());
    double const dStart = pTask->GetStartDate() + dOffset;
    auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>();
    if (pAssignments != nullptr && pAssignments->OffsetTask(pTask, dStart)) {
        SetTask_PrevBase(pTask, trtDuration);
        SetTask_PrevBase(pTask, trtStart);
        if (!Same(pTask->GetBaseStartDate(), dStart)) {
            pTask->Data()->m_dBaseStartDate = dStart;
            Events()->AddEventTaskUpdateStartDate(pTask);
        }
        CalculateTask(pTask, true);
        pTask->Data()->m_dBaseDuration = pTask->GetDuration();
        return;
    }
    double const dDuration = pTask->GetDuration();
    double const dFinish = pTask->GetFinishDate();
    pTask->SetBaseStartDate(pTask->GetStartDate() + dOffset);
    pTask->SetBaseDuration(dDuration, pTask->GetDurationStdTime());
    // Without recalculation nothing derives the finish from the new start;
    // left behind, it could fall before the start. The task moves whole.
    if (!m_bIsRecalcTasks)
        SetTask_FinishDate(pTask, dFinish + dOffset);
}

namespace {

// The share of the work done by the date.
double CompletionByRates(std::map<double, double> const& steps, double dTotal, double dDate)
{
    double dRate = 0.0;
    double dDone = 0.0;
    for (auto it = steps.begin(); it != steps.end() && std::next(it) != steps.end(); ++it) {
        dRate += it->second;
        double const dEnd = std::min(std::next(it)->first, dDate);
        if (!(dEnd > it->first))
            break;
        dDone += dRate * (dEnd - it->first);
    }
    return dDone > kKJDoubleTolerance && dTotal > kKJDoubleTolerance ? dDone / dTotal : 0.0;
}

// The date by which the share of the work is done.
double DateByRates(std::map<double, double> const& steps, double dTotal, double dComplete, double dStart)
{
    double dLeft = dTotal * dComplete;
    double dRate = 0.0;
    double dDate = dStart;
    for (auto it = steps.begin(); it != steps.end() && std::next(it) != steps.end(); ++it) {
        dRate += it->second;
        double const dLength = std::next(it)->first - it->first;
        double const dWork = dRate * dLength;
        // A stretch without work cannot hold what is left: dividing by it
        // would give no date at all.
        if (dLeft <= dWork && dWork > 0.0)
            return it->first + dLength * dLeft / dWork;
        dLeft -= dWork;
        dDate = std::next(it)->first;
    }
    return dDate;
}

}  // namespace

// With worker periods the completion follows the work they spread over
// time; without, the working time of the workspace calendar.
void CKJTaskManager::SetTask_CompleteDate(CKJTask* pTask, double dDate)
{
    KJ_ASSERT(pTask != nullptr);
    std::map<double, double> steps;
    double const dTotal = BuildManHourPeriodMap(pTask, steps);
    if (!steps.empty()) {
        SetTask_Complete(pTask, CompletionByRates(steps, dTotal, dDate));
        return;
    }
    double const dStart = pTask->GetStartDate();
    double dComplete = 0.0;
    if (dDate > dStart) {
        double dWorked = 0.0;
        CKJCalendarMS* pWorkspace = Workspace();
        if (pWorkspace == nullptr || !pWorkspace->GetDuration(dStart, dDate, dWorked, nullptr))
            dWorked = dDate - dStart;
        double const dDuration = pTask->GetDuration();
        // A task without duration is done as soon as any working time has
        // passed after its start.
        if (dDuration > 0.0)
            dComplete = std::clamp(dWorked / dDuration, 0.0, 1.0);
        else
            dComplete = dWorked > 0.0 ? 1.0 : 0.0;
    }
    SetTask_Complete(pTask, dComplete);
}

double CKJTaskManager::GetTask_CompleteDate(CKJTask* pTask)
{
    KJ_ASSERT(pTask != nullptr);
    double const dComplete = pTask->GetComplete();
    double const dStart = pTask->GetStartDate();
    double const dFinish = pTask->GetFinishDate();
    if (Same(dComplete, 0.0))
        return dStart;
    if (Same(dComplete, 1.0))
        return dFinish;
    if (pTask->IsPhase())
        return dStart + (dFinish - dStart) * dComplete;
    std::map<double, double> steps;
    double const dTotal = BuildManHourPeriodMap(pTask, steps);
    if (!steps.empty())
        return DateByRates(steps, dTotal, dComplete, dStart);
    double dDate = dStart + pTask->GetDuration() * dComplete;
    if (CKJCalendarMS* pWorkspace = Workspace())
        if (double dFound = 0.0; pWorkspace->GetFinish(dStart, pTask->GetDuration() * dComplete, dFound, nullptr))
            dDate = dFound;
    return dDate;
}
