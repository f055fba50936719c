// The task manager as a listener of the kernel's own events: which tasks a
// change affects, and their recalculation after each batch.

#include "KJTaskManager.h"

#include "CQKEventUpdateKernelProp.h"
#include "CQKKernel.h"
#include "KJAssert.h"
#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJDependencyManager.h"
#include "KJEvents.h"
#include "KJLink.h"
#include "KJResAssignObject.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "QKEventFamilyCast.h"
#include "QKKernelProperty.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {


template <class TEvent>
TEvent* EventAs(CQKEventT<CQKEventEnum>* pEvent)
{
    auto* pTyped = QKEventFamilyCast<TEvent>(pEvent);
    KJ_ASSERT(pTyped != nullptr);
    return pTyped;
}

CKJAssignment* AssignmentOf(CQKEventT<CQKEventEnum>* pEvent)
{
    auto* pAssignment = dynamic_cast<CKJAssignment*>(EventAs<CKJEventAssignment>(pEvent)->m_pAssignment);
    KJ_ASSERT(pAssignment != nullptr);
    return pAssignment;
}

CKJLink* LinkOf(CQKEventT<CQKEventEnum>* pEvent)
{
    auto* pLink = static_cast<CKJLink*>(EventAs<CKJEventLink>(pEvent)->m_pLink);
    KJ_ASSERT(pLink != nullptr);
    return pLink;
}

// What a task hands on to the tasks after it.
CKJTaskManager::TaskOutputs OutputsOf(CKJTask* pTask)
{
    return {pTask->GetStartDate(), pTask->GetFinishDate(), pTask->GetDuration(),
            pTask->GetCost(),      pTask->GetBaseCost(),   pTask->GetComplete()};
}

// The events of the values a calculation writes.
bool IsCalculatedValueEvent(QKLong nCode) { return nCode >= 0x10414 && nCode <= 0x10419; }

// The queue is hashed by address; wherever its order counts it is read in
// object-ID order.
std::vector<std::pair<CKJTask*, bool>> InIDOrder(CQKPointerMap<CKJTask*, bool> const& mapQueue)
{
    std::vector<std::pair<CKJTask*, bool>> aQueue;
    aQueue.reserve(mapQueue.Size());
    mapQueue.ForEach([&aQueue](CKJTask* pTask, bool bKeep) { aQueue.emplace_back(pTask, bKeep); });
    std::sort(aQueue.begin(), aQueue.end(), [](auto const& a, auto const& b) { return KJTaskByID()(a.first, b.first); });
    return aQueue;
}

}  // namespace

// One table of data: code, handler.
void CKJTaskManager::InitEventHandlersMap()
{
    struct SEntry {
        QKLong m_nCode;
        EventHandler m_pHandler;
    };
    static constexpr SEntry kHandlers[] = {
        {0x10401, &CKJTaskManager::OnEventTaskAdd},
        {0x10402, &CKJTaskManager::OnEventTaskDel},
        {0x10409, &CKJTaskManager::OnEventTaskUpdateName},
        {0x10411, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10412, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10413, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10414, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10415, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10416, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10417, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10418, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10419, &CKJTaskManager::OnEventTaskUpdateDefault},
        {0x10703, &CKJTaskManager::OnEventTreeItemChangeParent},
        {0x10201, &CKJTaskManager::OnEventAssignmentAdd},
        {0x10202, &CKJTaskManager::OnEventAssignmentDel},
        {0x10204, &CKJTaskManager::OnEventAssignmentUpdateTask},
        {0x10205, &CKJTaskManager::OnEventAssignmentUpdateResourceOrUse},
        {0x10206, &CKJTaskManager::OnEventAssignmentUpdateResourceOrUse},
        {0x10207, &CKJTaskManager::OnEventAssignmentUpdateResourceOrUse},
        {0x10208, &CKJTaskManager::OnEventAssignmentUpdateResourceOrUse},
        {0x10104, &CKJTaskManager::OnEventResourceUpdateCosts},
        {0x10106, &CKJTaskManager::OnEventResourceUpdateCosts},
        {0x10301, &CKJTaskManager::OnEventLinkAdd},
        {0x10304, &CKJTaskManager::OnEventLinkUpdateDefault},
        {0x10306, &CKJTaskManager::OnEventLinkUpdateDefault},
        {0x10307, &CKJTaskManager::OnEventLinkUpdateDefault},
        {0x10305, &CKJTaskManager::OnEventLinkUpdateTo},
        {0x10302, &CKJTaskManager::OnEventLinkDel},
        {0x10503, &CKJTaskManager::OnEventCalenedarMSUpdate},
        {kQKEventUpdateKernelProp, &CKJTaskManager::OnEventChgWorkspaceProperty},
    };
    for (SEntry const& entry : kHandlers)
        m_mapEventHandlers.emplace(static_cast<CQKEventEnum>(entry.m_nCode), entry.m_pHandler);
    SetHandledCodesOf(m_mapEventHandlers);
}

void CKJTaskManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

CKJDependencyManager* CKJTaskManager::Dependencies() const { return Objects()->GetManager<CKJDependencyManager>(); }

void CKJTaskManager::SetCriticalPathPending(bool bPending)
{
    m_bNeedRecalcPM = bPending;
    m_bRecalcPMDeferred = bPending;
    m_bPMFullNeeded = m_bPMFullNeeded || bPending;
}

void CKJTaskManager::RequestFullSchedule()
{
    m_bNeedRecalcPM = true;
    m_bPMFullNeeded = true;
}

void CKJTaskManager::RequestScheduleFor(CKJTask* pTask)
{
    m_bNeedRecalcPM = true;
    m_aPMChanged.push_back(pTask);
}

// A run over the changes patches the constraints the links leaving the task
// give; a batch of more link changes than that is worth takes a complete run.
void CKJTaskManager::RequestScheduleForLinksFrom(CKJTask* pFrom)
{
    m_bNeedRecalcPM = true;
    if (m_aPMLinkSources.size() >= kMaxPatchedLinkSources) {
        m_bPMNetworkStale = true;
        m_bPMFullNeeded = true;
        return;
    }
    m_aPMLinkSources.push_back(pFrom);
}

// --- The queue --------------------------------------------------------------------

void CKJTaskManager::AddTaskToRecalc(CKJTask* pTask, bool bKeepAssignments, bool bWithSubTasks)
{
    KJ_ASSERT(pTask != nullptr);
    if (pTask->IsDelete())
        return;
    // Called for every task of a large change: a single task needs no stack.
    if (!bWithSubTasks) {
        m_mapTasksToRecalc.Insert(pTask, bKeepAssignments);
        return;
    }
    // An explicit stack: a deep tree must not exhaust the call stack.
    // Within a batch a subtree already walked is all queued still (nothing
    // leaves the queue before the batch's calculation, and a task keeps its
    // first flag), so it is passed over: a chain whose every task was moved
    // costs its length, not its length squared.
    std::vector<CKJTask*> aStack{pTask};
    while (!aStack.empty()) {
        CKJTask* pNext = aStack.back();
        aStack.pop_back();
        if (pNext == nullptr || pNext->IsDelete())
            continue;
        if (m_bInEventBatch && !m_mapSubtreesQueued.Insert(pNext).second)
            continue;
        m_mapTasksToRecalc.Insert(pNext, bKeepAssignments);
        for (int n = pNext->GetSubTaskCount() - 1; n >= 0; --n)
            aStack.push_back(pNext->GetSubTaskIn(n));
    }
}

std::vector<std::pair<CKJTask*, bool>> CKJTaskManager::GetTasksToRecalc() const
{
    return InIDOrder(m_mapTasksToRecalc);
}

void CKJTaskManager::ProcessTaskUpdateEvent(Event* pEvent)
{
    KJ_ASSERT(pEvent != nullptr);
    CKJTask* pTask = TaskOf(EventAs<CKJEventTask>(pEvent)->m_pTask);
    KJ_ASSERT(pTask != nullptr);
    if (IsCalculatedValueEvent(pEvent->GetClassID()) && IsEchoOfCalculation(pTask))
        return;
    AddTaskToRecalc(pTask, false, false);
    if (CKJDependencyManager* pDependencies = Dependencies())
        pDependencies->GetGraph()->ForEachEdgeFrom(
            pTask, [this](CKJGraphItem const& edge) { AddTaskToRecalc(edge.m_pSlave, false, false); });
}

void CKJTaskManager::ProcessUpdateCalendar()
{
    if (!m_bWorkspaceCalendarChanged)
        return;
    for (int n = 0; n < GetTaskCount(); ++n) {
        CKJTask* pTask = GetTaskAt(n);
        std::vector<CKJAssignment*> aAssignments;
        if (pTask != nullptr && !pTask->GetTaskAssignments(aAssignments))
            AddTaskToRecalc(pTask, false, false);
    }
}

// --- Flush and batch ----------------------------------------------------------------

QKLong CKJTaskManager::OnBeginFlushEvents()
{
    m_bNeedRecalcPM = false;
    m_mapCalculatedInFlush.Clear();
    return 0;
}

// A calculation announces what it wrote in the next batch. When the task
// still holds exactly those values, its inputs have not changed since, and
// the tasks after it were calculated from them in the same batch: neither
// needs calculating again.
bool CKJTaskManager::IsEchoOfCalculation(CKJTask* pTask) const
{
    TaskOutputs const* pOutputs = m_mapCalculatedInFlush.Find(pTask);
    return pOutputs != nullptr && *pOutputs == OutputsOf(pTask);
}

void CKJTaskManager::CalculateQueued(CKJTask* pTask, bool bKeepAssignments)
{
    pTask->Calculate(bKeepAssignments);
    m_mapCalculatedInFlush[pTask] = OutputsOf(pTask);
}

QKLong CKJTaskManager::BeforeEventProcess(EventArray& /*events*/)
{
    m_bWorkspaceCalendarChanged = false;
    m_mapSubtreesQueued.Clear();
    m_bInEventBatch = true;
    return 0;
}

QKLong CKJTaskManager::OnEventHandler(Event* pEvent)
{
    auto const found = m_mapEventHandlers.find(pEvent->GetClassID());
    if (found == m_mapEventHandlers.end())
        return -1;
    return (this->*found->second)(pEvent);
}

QKLong CKJTaskManager::AfterEventProcess(EventArray& /*events*/)
{
    // The calculation takes tasks off the queue: what was walked no longer
    // says what is queued.
    m_bInEventBatch = false;
    m_mapSubtreesQueued.Clear();
    if (!m_bEnableRecalcPM)
        return 0;
    ProcessUpdateCalendar();
    if (m_bIsRecalcTasks)
        RecalcQueuedTasks();
    m_mapTasksToRecalc.Clear();
    return 0;
}

// A request from a flush delivered with runs switched off is not dropped:
// the schedule would keep dates that no longer hold.
QKLong CKJTaskManager::OnEndFlushEvents()
{
    if (!m_bEnableRecalcPM) {
        m_bRecalcPMDeferred = m_bRecalcPMDeferred || m_bNeedRecalcPM;
        return 0;
    }
    if ((m_bNeedRecalcPM || m_bRecalcPMDeferred) && !IsDelete()) {
        // The run serves the request: what it writes itself is announced to
        // the views only and raises none, so nothing else would clear it.
        m_bNeedRecalcPM = false;
        m_bRecalcPMDeferred = false;
        if (m_bPMFullNeeded || !RecalcTaskDataPMFrom(m_aPMChanged)) {
            m_bPMNetworkStale = m_bPMNetworkStale || !m_aPMLinkSources.empty();
            RecalcTaskDataPM();
        }
        m_aPMChanged.clear();
        m_aPMLinkSources.clear();
    }
    return 0;
}

// Without a dependency manager nothing says which task comes first: the
// queue is calculated in object-ID order.
void CKJTaskManager::RecalcQueuedTasks()
{
    if (m_mapTasksToRecalc.IsEmpty())
        return;
    if (CKJDependencyManager* pDependencies = Dependencies()) {
        RecalcQueuedTasksByGraph(pDependencies->GetGraph());
        return;
    }
    // A calculation queues nothing itself (its events come in a later
    // batch), so the order taken at the start holds to the end.
    for (auto const& [pTask, bKeep] : InIDOrder(m_mapTasksToRecalc)) {
        m_mapTasksToRecalc.Erase(pTask);
        CalculateQueued(pTask, bKeep);
    }
}

// The queued tasks and everything after them are put in dependency order
// once (linear in their tasks and edges); a queued task is calculated, and
// when its values change the tasks right after it are queued too. So a
// change crosses the whole graph in one batch, each task calculated once
// after all its predecessors, however long the chain.
// With the order of the last complete critical-path run still true to the
// graph, the queue is taken by rank: no sorting, and only the tasks that
// are queued or that a change reaches are visited. False when tasks are
// left that have no rank (new since that run).
bool CKJTaskManager::RecalcQueuedTasksByRank()
{
    CKJDependencyGraph* pGraph = Dependencies()->GetGraph();
    if (!ScheduleOrderHolds(pGraph))
        return false;
    std::vector<int> aHeap;
    aHeap.reserve(m_mapTasksToRecalc.Size());
    bool bAllRanked = true;
    m_mapTasksToRecalc.ForEach([&](CKJTask* pTask, bool /*bKeep*/) {
        int const nRank = ScheduleRankOf(pTask);
        bAllRanked = bAllRanked && nRank >= 0;
        aHeap.push_back(nRank);
    });
    if (!bAllRanked)
        return false;
    auto const lowestFirst = std::greater<int>();
    std::make_heap(aHeap.begin(), aHeap.end(), lowestFirst);
    bool bUnranked = false;
    while (!aHeap.empty()) {
        std::pop_heap(aHeap.begin(), aHeap.end(), lowestFirst);
        CKJTask* pTask = m_aPMOrder[static_cast<std::size_t>(aHeap.back())];
        aHeap.pop_back();
        if (!TakeAndCalculate(pTask))
            continue;
        pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
            if (m_mapTasksToRecalc.Contains(edge.m_pSlave))
                return;
            AddTaskToRecalc(edge.m_pSlave, false, false);
            if (!m_mapTasksToRecalc.Contains(edge.m_pSlave))
                return;
            int const nRank = ScheduleRankOf(edge.m_pSlave);
            if (nRank < 0) {
                bUnranked = true;
                return;
            }
            aHeap.push_back(nRank);
            std::push_heap(aHeap.begin(), aHeap.end(), lowestFirst);
        });
    }
    return !bUnranked && m_mapTasksToRecalc.IsEmpty();
}

// Takes the task off the queue and calculates it; true when it was queued
// and its values changed, so the tasks after it need calculating too.
bool CKJTaskManager::TakeAndCalculate(CKJTask* pTask)
{
    std::optional<bool> const bQueued = m_mapTasksToRecalc.Take(pTask);
    if (!bQueued)
        return false;
    bool const bKeep = *bQueued;
    if (pTask->IsDelete())
        return false;
    TaskOutputs const before = OutputsOf(pTask);
    pTask->Calculate(bKeep);
    TaskOutputs const after = OutputsOf(pTask);
    m_mapCalculatedInFlush[pTask] = after;
    return after != before;
}

void CKJTaskManager::RecalcQueuedTasksByGraph(CKJDependencyGraph* pGraph)
{
    if (RecalcQueuedTasksByRank())
        return;
    std::vector<CKJTask*> aQueued;
    aQueued.reserve(m_mapTasksToRecalc.Size());
    for (auto const& entry : InIDOrder(m_mapTasksToRecalc))
        aQueued.push_back(entry.first);
    std::vector<CKJTask*> const aOrder = pGraph->TopologicalOrder(pGraph->ReachableFrom(aQueued));
    for (CKJTask* pTask : aOrder) {
        if (!TakeAndCalculate(pTask))
            continue;
        pGraph->ForEachEdgeFrom(pTask,
                                [this](CKJGraphItem const& edge) { AddTaskToRecalc(edge.m_pSlave, false, false); });
    }
}

// --- Handlers ---------------------------------------------------------------------------

QKLong CKJTaskManager::OnEventTaskAdd(Event* pEvent)
{
    EventAs<CKJEventTaskAdd>(pEvent);
    RequestFullSchedule();
    return 0;
}

QKLong CKJTaskManager::OnEventTaskDel(Event* pEvent)
{
    EventAs<CKJEventTaskDel>(pEvent);
    RequestFullSchedule();
    return 0;
}

QKLong CKJTaskManager::OnEventTaskUpdateName(Event* pEvent)
{
    EventAs<CKJEventTaskUpdateName>(pEvent);
    return 0;
}

QKLong CKJTaskManager::OnEventTaskUpdateDefault(Event* pEvent)
{
    ProcessTaskUpdateEvent(pEvent);
    RequestScheduleFor(TaskOf(EventAs<CKJEventTask>(pEvent)->m_pTask));
    return 0;
}

QKLong CKJTaskManager::OnEventTreeItemChangeParent(Event* pEvent)
{
    auto* pMove = EventAs<CKJEventTreeItemChangeParent>(pEvent);
    if (CKJTask* pOld = pMove->m_pOldParent != nullptr ? TaskOf(pMove->m_pOldParent) : nullptr)
        AddTaskToRecalc(pOld, !pOld->IsPhase(), false);
    if (CKJTask* pNew = pMove->m_pNewParent != nullptr ? TaskOf(pMove->m_pNewParent) : nullptr)
        AddTaskToRecalc(pNew, false, false);
    if (pMove->m_pTreeItem != nullptr && !pMove->m_pTreeItem->IsDelete())
        if (CKJTask* pTask = TaskOf(pMove->m_pTreeItem))
            AddTaskToRecalc(pTask, !pTask->IsPhase(), true);
    RequestFullSchedule();
    return 0;
}

QKLong CKJTaskManager::OnEventAssignmentAdd(Event* pEvent)
{
    if (CKJTask* pTask = AssignmentOf(pEvent)->GetTaskIn())
        AddTaskToRecalc(pTask, true, false);
    return 0;
}

QKLong CKJTaskManager::OnEventAssignmentDel(Event* pEvent)
{
    if (CKJTask* pTask = TaskOf(EventAs<CKJEventAssignmentDel>(pEvent)->m_pTask))
        AddTaskToRecalc(pTask, false, false);
    return 0;
}

QKLong CKJTaskManager::OnEventAssignmentUpdateTask(Event* pEvent)
{
    auto* pUpdate = EventAs<CKJEventAssignmentUpdateTask>(pEvent);
    if (CKJTask* pNew = TaskOf(pUpdate->m_pNewTask))
        AddTaskToRecalc(pNew, true, false);
    if (CKJTask* pOld = TaskOf(pUpdate->m_pOldTask))
        AddTaskToRecalc(pOld, false, false);
    return 0;
}

QKLong CKJTaskManager::OnEventAssignmentUpdateResourceOrUse(Event* pEvent)
{
    if (CKJTask* pTask = AssignmentOf(pEvent)->GetTaskIn())
        AddTaskToRecalc(pTask, true, false);
    return 0;
}

QKLong CKJTaskManager::OnEventResourceUpdateCosts(Event* pEvent)
{
    auto* pResource = dynamic_cast<CKJResAssignObject*>(EventAs<CKJEventResource>(pEvent)->m_pResource);
    KJ_ASSERT(pResource != nullptr);
    auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>();
    if (pAssignments == nullptr)
        return 0;
    for (auto it = pAssignments->CreateIteratorByResourceIn(pResource); !it.IsEnd(); ++it)
        if (CKJTask* pTask = (*it)->GetTaskIn())
            AddTaskToRecalc(pTask, true, false);
    return 0;
}

// A link into a phase stands for links into the tasks inside it.
void CKJTaskManager::QueueLinkTarget(CKJLink* pLink)
{
    CKJTask* pTo = pLink->GetTaskToIn();
    if (pTo == nullptr)
        return;
    if (!pTo->IsPhase()) {
        AddTaskToRecalc(pTo, false, false);
        return;
    }
    CKJDependencyManager* pDependencies = Dependencies();
    if (pDependencies == nullptr || pLink->GetTaskFromIn() == nullptr)
        return;
    pDependencies->GetGraph()->ForEachEdgeFrom(pLink->GetTaskFromIn(), [this](CKJGraphItem const& edge) {
        if (edge.m_pLink != nullptr)
            AddTaskToRecalc(edge.m_pSlave, false, false);
    });
}

QKLong CKJTaskManager::OnEventLinkAdd(Event* pEvent)
{
    CKJLink* pLink = LinkOf(pEvent);
    QueueLinkTarget(pLink);
    RequestScheduleForLinksFrom(pLink != nullptr ? pLink->GetTaskFromIn() : nullptr);
    return 0;
}

QKLong CKJTaskManager::OnEventLinkUpdateDefault(Event* pEvent)
{
    CKJLink* pLink = LinkOf(pEvent);
    QueueLinkTarget(pLink);
    RequestScheduleForLinksFrom(pLink != nullptr ? pLink->GetTaskFromIn() : nullptr);
    if (auto* pFrom = dynamic_cast<CKJEventLinkUpdateFrom*>(pEvent))
        RequestScheduleForLinksFrom(TaskOf(pFrom->m_pOldTaskFrom));
    return 0;
}

QKLong CKJTaskManager::OnEventLinkUpdateTo(Event* pEvent)
{
    auto* pUpdate = EventAs<CKJEventLinkUpdateTo>(pEvent);
    if (CKJTask* pOld = TaskOf(pUpdate->m_pOldTaskTo))
        AddTaskToRecalc(pOld, false, false);
    if (CKJTask* pNew = TaskOf(pUpdate->m_pNewTaskTo))
        AddTaskToRecalc(pNew, false, false);
    CKJLink* pLink = LinkOf(pEvent);
    RequestScheduleForLinksFrom(pLink != nullptr ? pLink->GetTaskFromIn() : nullptr);
    return 0;
}

QKLong CKJTaskManager::OnEventLinkDel(Event* pEvent)
{
    auto* pDel = EventAs<CKJEventLinkDel>(pEvent);
    RequestScheduleForLinksFrom(TaskOf(pDel->m_pTaskFrom));
    CKJTask* pTo = TaskOf(pDel->m_pTaskTo);
    if (pTo == nullptr || pTo->IsDelete())
        return 0;
    if (!pTo->IsPhase()) {
        AddTaskToRecalc(pTo, false, false);
        return 0;
    }
    CKJTreeItem* pMaster = pTo->GetTreeItemMasterIn();
    if (CKJTreeItemManager* pTree = pMaster != nullptr ? pMaster->GetTreeItemManagerIn() : nullptr)
        for (auto it = pTree->CreateIteratorIn(pMaster, false); !it.IsEnd(); ++it)
            if (CKJTask* pTask = (*it)->AsTaskIn(); pTask != nullptr && pTask != pTo && !pTask->IsPhase())
                AddTaskToRecalc(pTask, false, false);
    AddTaskToRecalc(pTo, false, false);
    return 0;
}

QKLong CKJTaskManager::OnEventCalenedarMSUpdate(Event* pEvent)
{
    auto* pCalendar = dynamic_cast<CKJCalendarMS*>(EventAs<CKJEventCalendarMS>(pEvent)->m_pCalendar);
    if (pCalendar != nullptr && pCalendar->IsKindOf(KJClassID::WPCalendarMS))
        m_bWorkspaceCalendarChanged = true;
    RequestFullSchedule();
    return 0;
}

QKLong CKJTaskManager::OnEventChgWorkspaceProperty(Event* pEvent)
{
    QKLong const nKey = EventAs<CQKEventUpdateKernelProp>(pEvent)->GetPropertyID();
    if (nKey != KernelPropertyID::HoursPerDay && nKey != KernelPropertyID::HoursPerWeek &&
        nKey != KernelPropertyID::DaysPerMonth)
        return 0;
    for (auto it = CreateIteratorIn(false); !it.IsEnd(); ++it)
        if (CKJTask* pTask = *it)
            AddTaskToRecalc(pTask, true, false);
    RequestFullSchedule();
    return 0;
}
