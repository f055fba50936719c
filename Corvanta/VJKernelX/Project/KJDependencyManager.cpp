/*
 * Keeps a graph of which task depends on which in step with the project's tasks, tree items and
 * links. The graph is built whole on first need, and from then on events patch it in batches: the
 * handlers note which links and tasks changed, and AfterEventProcess turns the notes into edges.
 * Undo and redo come in by a listener of their own, which patches or rebuilds. A link into a phase
 * stands for edges to the tasks inside it, and a subtask has an edge to its parent. Links that
 * would close a cycle are set aside, so that they give no edges and bound no task.
 */
#include "KJDependencyManager.h"

#include "CQKBroadcaster.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKListener.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "KJAssert.h"
#include "KJEvents.h"
#include "KJLink.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Null counts as not live, so an event's item can be tested and used without a null check of its
// own.
bool IsLive(IKJTreeItem* pItem) { return pItem != nullptr && !pItem->IsDelete(); }

// The task's item on a page, or null.
CKJTreeItem* ItemOnPage(CKJTask* pTask, CKJProject* pProject)
{
    if (pTask == nullptr || pProject == nullptr)
        return nullptr;
    return dynamic_cast<CKJTreeItem*>(pTask->FindTreeItemForTaskByProjectIn(pProject));
}

// Whether the phase's master item is an ancestor of the task on the phase's page.
bool PhaseEncloses(CKJTask* pPhase, CKJTask* pTask)
{
    // Only the phase's master item counts: a task that lies under nothing but a slave item of the
    // phase gives false. The task's item is looked up in the master item's project, so that both
    // items belong to the same page.
    CKJTreeItem* pPhaseItem = pPhase != nullptr ? pPhase->GetTreeItemMasterIn() : nullptr;
    if (pPhaseItem == nullptr)
        return false;
    CKJTreeItem* pItem = ItemOnPage(pTask, pPhaseItem->GetProjectIn());
    return pItem != nullptr && pItem->IsParent(pPhaseItem);
}

// The same for a phase met at pAbove on the way up from the task's item
// pFrom: where pAbove is the phase's master item and pFrom the task's item
// on that page, the walk itself proved it, and a deep chain is not walked
// again for every phase on it.
bool PhaseAboveEncloses(CKJTask* pPhase, CKJTreeItem* pAbove, CKJTask* pTask, CKJTreeItem* pFrom)
{
    CKJTreeItem* pPhaseItem = pPhase->GetTreeItemMasterIn();
    if (pPhaseItem != nullptr && pPhaseItem == pAbove && ItemOnPage(pTask, pPhaseItem->GetProjectIn()) == pFrom)
        return true;
    // The phase was met at another of its items, such as a slave item, so the walk says nothing
    // about its master item and the full check has to decide.
    return PhaseEncloses(pPhase, pTask);
}
}  // namespace

// Follows every undo and redo, which change links and trees without events:
// in place where only links and task values switched, by a rebuild
// otherwise.
class CKJDependencyManager::CUndoRedoListener : public CQKListener {
public:
    explicit CUndoRedoListener(CKJDependencyManager* pManager) : m_pManager(pManager) {}
    // Returns 1 once the graph follows the switch, and 0 for notifications of another kind or
    // without a switched state, which leave the graph alone.
    QKLong OnNotify(CQKBroadcaster const* /*pSource*/, CQKNotification* pNotification) override
    {
        auto* pUndo = dynamic_cast<CQKStateUndoNotification*>(pNotification);
        if (pUndo == nullptr)
            return 0;
        if (!pUndo->IsStateSwitched())
            return 0;
        // Without a list of switched objects nothing can be patched, so a null array leads to the
        // rebuild. SwitchLinksInPlace also gives up before it touches the graph, and
        // m_bSwitchedInPlace records which of the two ways was taken.
        CQKStateUndoObjectEvents const* pSwitched = pUndo->GetObjectEventArray();
        m_pManager->m_bSwitchedInPlace = pSwitched != nullptr && m_pManager->SwitchLinksInPlace(*pSwitched);
        if (!m_pManager->m_bSwitchedInPlace)
            m_pManager->BuildLinkGraph(true);
        return 1;
    }

private:
    // Not owned: the manager owns this listener and hands itself in when it creates it.
    CKJDependencyManager* m_pManager;
};

CKJDependencyManager::CKJDependencyManager(CQKKernelContext* pContext)
    : CQKKernelManager(pContext), m_pUndoRedoListener(std::make_unique<CUndoRedoListener>(this))
{
    // The four link codes share one handler, which tells them apart by the class of the event
    // rather than by the code.
    m_mapEventHandlers = {
        {static_cast<CQKEventEnum>(0x10401), &CKJDependencyManager::OnEventTaskAdd},
        {static_cast<CQKEventEnum>(0x10402), &CKJDependencyManager::OnEventTaskDel},
        {static_cast<CQKEventEnum>(0x10702), &CKJDependencyManager::OnEventTreeItemDel},
        {static_cast<CQKEventEnum>(0x10703), &CKJDependencyManager::OnEventTreeItemChangeParent},
        {static_cast<CQKEventEnum>(0x10301), &CKJDependencyManager::OnEventLink},
        {static_cast<CQKEventEnum>(0x10302), &CKJDependencyManager::OnEventLink},
        {static_cast<CQKEventEnum>(0x10304), &CKJDependencyManager::OnEventLink},
        {static_cast<CQKEventEnum>(0x10305), &CKJDependencyManager::OnEventLink},
    };
    // Has to follow the filling of the map, since the handled codes are taken from it.
    SetHandledCodesOf(m_mapEventHandlers);
    if (CQKKernel* pKernel = GetKernel())
        if (auto* pUndo = dynamic_cast<CQKBroadcaster*>(pKernel->GetUndoManager()))
            pUndo->AddListener(m_pUndoRedoListener.get());
}

// Defined here because the nested listener class is complete only in this file, and destroying the
// owning pointer needs the full type.
CKJDependencyManager::~CKJDependencyManager() = default;

CQKObjectManager_RTTITyped* CKJDependencyManager::Objects() const
{
    // The cast is unchecked: it holds only while the object manager is the RTTI-typed one, whose
    // GetManager finds the sibling managers by class.
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

void CKJDependencyManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKJDependencyManager::AfterLoading()
{
    // Forced, because a graph built earlier would not match the objects just loaded, and done
    // before the recalculation below.
    BuildLinkGraph(true);
    // Older data did not store the critical-path results.
    if (Objects()->GetReadVersion() <= kKJLastVersionWithoutCriticalPath)
        if (auto* pTasks = Objects()->GetManager<CKJTaskManager>())
            pTasks->RecalcTaskDataPM();
}

// --- Graph ------------------------------------------------------------------------

CKJDependencyGraph* CKJDependencyManager::GetGraph()
{
    // Built on demand. The pointer leads to the manager's own member, so what it shows changes
    // with later events, undo and rebuilds.
    BuildLinkGraph(false);
    return &m_graph;
}

bool CKJDependencyManager::CheckIndirectDependency(CKJTask* pA, CKJTask* pB, bool bSubTasks)
{
    return GetGraph()->FindIndirectDependency(pA, pB, bSubTasks) != 0;
}

// True when pB lies above pA in the tree, not the other way round. One page is enough: the page of
// pA's master item is tried first, then the pages of its slave items. A task without a master item
// has no parents here.
bool CKJDependencyManager::IsParentTask(CKJTask* pA, CKJTask* pB)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    CKJTreeItem* pMaster = pA->GetTreeItemMasterIn();
    if (pMaster == nullptr)
        return false;
    // pB is looked up in the project of the given item of pA, so the ancestor test compares items
    // of one page.
    auto IsAncestorOn = [pB](CKJTreeItem* pItem) {
        CKJTreeItem* pAncestor = ItemOnPage(pB, pItem->GetProjectIn());
        return pAncestor != nullptr && pItem->IsParent(pAncestor);
    };
    if (IsAncestorOn(pMaster))
        return true;
    for (int n = 0; n < pMaster->GetSlaveTreeItemCount(); ++n)
        if (CKJTreeItem* pSlave = pMaster->GetSlaveTreeItemIn(n); pSlave != nullptr && IsAncestorOn(pSlave))
            return true;
    return false;
}

bool CKJDependencyManager::BuildLinkGraph(bool bForce)
{
    if (m_bGraphBuilt && !bForce)
        return true;
    // A rebuild also forgets which links were set aside, so all of them are judged afresh against
    // the current tree and links.
    m_graph.Clear();
    m_setSetAside.clear();
    std::vector<CKJTask*> aTasks;
    if (auto* pTasks = Objects()->GetManager<CKJTaskManager>())
        for (int n = 0; n < pTasks->GetTaskCount(); ++n)
            if (CKJTask* pTask = pTasks->GetTaskAt(n); pTask != nullptr && !pTask->IsDelete()) {
                // Enters the parent edges and also puts the task into m_setTasksToExpand. After a
                // rebuild in the middle of an event batch, ExpandPhaseLinks therefore goes over
                // all live tasks, not just those the events named.
                DoTaskAdd(pTask);
                aTasks.push_back(pTask);
            }
    if (auto* pLinks = Objects()->GetManager<CKJLinkManager>())
        for (int n = 0; n < pLinks->GetLinkCount(); ++n)
            if (CKJLink* pLink = pLinks->GetLinkAt(n); pLink != nullptr && !pLink->IsDelete())
                ProcessLinkEvent(pLink->GetTaskFromIn(), pLink->GetTaskToIn(), pltAdd, pLink);
    // The record of grown edges is dropped: after a rebuild a cycle may lie anywhere, so the
    // search starts from all live tasks instead.
    m_graph.TakeGrownEdges();
    BreakCycles(aTasks);
    m_bGraphBuilt = true;
    return true;
}

// Patches the graph after an undo or redo: takes out the edges of the switched links, enters those
// of the links that are now alive, and looks for cycles only where edges were added. False means
// that the graph was not touched and the caller has to rebuild it.
bool CKJDependencyManager::SwitchLinksInPlace(CQKStateUndoObjectEvents const& aSwitched)
{
    auto* pLinks = Objects()->GetManager<CKJLinkManager>();
    if (!m_bGraphBuilt || pLinks == nullptr)
        return false;
    std::set<CKJLink*, LinkByID> setLinks;
    for (auto const& entry : aSwitched) {
        CQKStateUndoObject* pObject = entry.second;
        if (auto* pLink = dynamic_cast<CKJLink*>(pObject)) {
            // AdmitLink turns away a link that is set aside, so entering it again below would do
            // nothing. Only a rebuild, which empties the set, can judge its new state.
            if (m_setSetAside.count(pLink) != 0)
                return false;
            setLinks.insert(pLink);
        } else if (auto* pTask = dynamic_cast<CKJTask*>(pObject)) {
            // A task made or deleted switches its tree items and the task
            // list too; one that stays keeps its place in the graph.
            if (pTask->IsDelete())
                return false;
        } else if (dynamic_cast<CKJLinkManager*>(pObject) == nullptr) {
            // Other objects, such as tree items, can change parents and so the parent edges and
            // the tasks a phase link reaches. A null entry ends up here too.
            return false;
        }
    }
    // The link list switched behind the link manager's back.
    pLinks->InvalidateIndex();
    // The edges are gathered first and deleted afterwards, since ForEveryEdge walks the graph's
    // own map, which must not lose entries during the visit.
    std::vector<std::pair<CKJTask*, CKJTask*>> aEdges;
    m_graph.ForEveryEdge([&](CKJGraphItem const& edge) {
        if (edge.m_pLink != nullptr && setLinks.count(edge.m_pLink) != 0)
            aEdges.emplace_back(edge.m_pMaster, edge.m_pSlave);
    });
    // The map yields edges in no set order, so they are sorted by master ID and then slave ID to
    // make the removals repeatable. Edges 7 to 3, 5 to 9 and 5 to 2 are removed as 5 to 2, 5 to 9,
    // 7 to 3.
    std::sort(aEdges.begin(), aEdges.end(), [](auto const& a, auto const& b) {
        KJTaskByID const byID;
        return byID(a.first, b.first) || (!byID(b.first, a.first) && byID(a.second, b.second));
    });
    // The masters are enough to remember: RestoreEdgesFrom goes through the links that leave them
    // and so finds any other link between the same pair.
    std::set<CKJTask*, KJTaskByID> setRemovedFrom;
    for (auto const& [pMaster, pSlave] : aEdges) {
        m_graph.DelDependency(pMaster, pSlave);
        setRemovedFrom.insert(pMaster);
    }
    // Reads the ends the links have after the switch. Links that the switch deleted only lose
    // their edges.
    for (CKJLink* pLink : setLinks)
        if (!pLink->IsDelete())
            ProcessLinkEvent(pLink->GetTaskFromIn(), pLink->GetTaskToIn(), pltAdd, pLink);
    RestoreEdgesFrom(setRemovedFrom);
    std::vector<CKJTask*> aStarts;
    for (auto const& [pMaster, pSlave] : m_graph.TakeGrownEdges())
        if (m_graph.Reaches(pSlave, pMaster))
            aStarts.push_back(pMaster);
    BreakCycles(aStarts);
    return true;
}

// A link into a task with subtasks is passed down to the tasks at the bottom. If P holds B and C,
// and C holds D and E, a link from A to P becomes the edges A to B, A to D and A to E, all
// carrying that link. The descent stops at a task that lies above pFrom, which gets the edge
// itself.
void CKJDependencyManager::AddDependencyTT(CKJTask* pFrom, CKJTask* pTo, CKJLink* pLink)
{
    if (pFrom == nullptr || pTo == nullptr)
        return;
    if (pTo->GetSubTaskCount() > 0 && !IsParentTask(pFrom, pTo)) {
        for (int n = 0; n < pTo->GetSubTaskCount(); ++n)
            AddDependencyTT(pFrom, pTo->GetSubTaskIn(n), pLink);
        return;
    }
    m_graph.AddDependency(pFrom, pTo, pLink);
}

void CKJDependencyManager::RemoveDependencyTT(CKJTask* pFrom, CKJTask* pTo)
{
    if (pFrom == nullptr || pTo == nullptr)
        return;
    // For a deleted end all its edges go, not just those between the pair, and the subtasks are
    // not visited.
    if (pFrom->IsDelete() || pTo->IsDelete()) {
        if (pFrom->IsDelete())
            m_graph.DelDependency(pFrom);
        if (pTo->IsDelete())
            m_graph.DelDependency(pTo);
        return;
    }
    if (pTo->GetSubTaskCount() == 0) {
        m_graph.DelDependency(pFrom, pTo);
        return;
    }
    // Follows the subtasks as they are now. The edges are removed by pair of tasks, whichever link
    // they carry, so callers have to restore what other links between the same tasks stand for.
    for (int n = 0; n < pTo->GetSubTaskCount(); ++n)
        RemoveDependencyTT(pFrom, pTo->GetSubTaskIn(n));
}

// The child is the master of the edge, so a parent depends on its children and comes after them in
// a topological order. The null link marks it as a parent edge, which CheckNewParent and
// BreakCycles leave in place.
void CKJDependencyManager::AddDependencyTP(CKJTask* pChild, CKJTask* pParent)
{
    if (pChild != nullptr && pParent != nullptr)
        m_graph.AddDependency(pChild, pParent, nullptr);
}

void CKJDependencyManager::RemoveDependencyTP(CKJTask* pChild, CKJTask* pParent)
{
    if (pChild == nullptr || pParent == nullptr)
        return;
    if (pChild->IsDelete() || pParent->IsDelete()) {
        if (pChild->IsDelete())
            m_graph.DelDependency(pChild);
        if (pParent->IsDelete())
            m_graph.DelDependency(pParent);
        return;
    }
    m_graph.DelDependency(pChild, pParent);
}

void CKJDependencyManager::RemoveDependency(CKJTask* pTask)
{
    if (pTask != nullptr)
        m_graph.DelDependency(pTask);
}

// The common way in for adding and removing a link's edges. The ends are passed separately because
// a removal needs the ends the graph still holds, which may differ from the link's current ones.
// With a null or deleted end nothing happens; the edges of a deleted task are dropped by
// OnEventTaskDel.
void CKJDependencyManager::ProcessLinkEvent(IKJTask* pFrom, IKJTask* pTo, EProcessLinkType eType, IKJLink* pLink)
{
    if (pFrom == nullptr || pTo == nullptr || pFrom->IsDelete() || pTo->IsDelete())
        return;
    // A link that is set aside, or that AdmitLink sets aside now, gives no edges. Removals skip
    // this test.
    if (eType == pltAdd && pLink != nullptr && !AdmitLink(static_cast<CKJLink*>(pLink)))
        return;
    if (eType == pltAdd)
        AddDependencyTT(TaskOf(pFrom), TaskOf(pTo), static_cast<CKJLink*>(pLink));
    else if (eType == pltRemove)
        RemoveDependencyTT(TaskOf(pFrom), TaskOf(pTo));
}

void CKJDependencyManager::DoTaskAdd(CKJTask* pTask)
{
    if (pTask == nullptr)
        return;
    // Comes before the test for a master item, so that a task without one is still looked at when
    // links are expanded.
    m_setTasksToExpand.insert(pTask);
    CKJTreeItem* pMaster = pTask->GetTreeItemMasterIn();
    if (pMaster == nullptr)
        return;
    // A task may have items on several pages under the same parent; the set lets that parent be
    // entered once.
    std::set<CKJTask*, KJTaskByID> setParents;
    if (CKJTask* pParent = TaskOf(pMaster->GetParentIn())) {
        AddDependencyTP(pTask, pParent);
        setParents.insert(pParent);
    }
    for (int n = 0; n < pMaster->GetSlaveTreeItemCount(); ++n) {
        CKJTreeItem* pSlave = pMaster->GetSlaveTreeItemIn(n);
        CKJTask* pParent = pSlave != nullptr ? TaskOf(pSlave->GetParentIn()) : nullptr;
        if (pParent != nullptr && setParents.insert(pParent).second)
            AddDependencyTP(pTask, pParent);
    }
}

// A task that has lost its last sub item must take the links into it directly again. It is only
// queued here; ExpandPhaseLinks enters the edges at the end of the batch. A parent that still has
// sub items needs nothing.
void CKJDependencyManager::CheckOldParent(CKJTreeItem* pItem)
{
    if (pItem != nullptr && pItem->GetSubTreeItemCount() == 0)
        if (CKJTask* pTask = TaskOf(pItem))
            m_setTasksToExpand.insert(pTask);
}

void CKJDependencyManager::CheckNewParent(CKJTreeItem* pItem)
{
    CKJTask* pTask = TaskOf(pItem);
    if (pTask == nullptr || pItem->GetSubTreeItemCount() == 0)
        return;
    // Once the task has sub items, links into it belong to the tasks inside, so the link edges
    // that end on it are dropped and its parent edges stay. EdgesTo is used because ForEachEdgeTo
    // would walk the index's own list while edges are being deleted from it.
    for (CKJGraphItem const* pEdge : m_graph.EdgesTo(pTask))
        if (pEdge->m_pLink != nullptr)
            m_graph.DelDependency(pEdge->m_pMaster, pEdge->m_pSlave);
}

// --- Events -------------------------------------------------------------------------

QKLong CKJDependencyManager::OnEventHandler(Event* pEvent)
{
    // A code without a handler gives -1, which sets it apart from the 0 of an event that was
    // recognised.
    auto const found = m_mapEventHandlers.find(pEvent->GetClassID());
    if (found == m_mapEventHandlers.end())
        return -1;
    // Until the graph is built there is nothing to keep in step: the first
    // query builds it whole.
    if (!m_bGraphBuilt)
        return 0;
    return (this->*found->second)(pEvent);
}

QKLong CKJDependencyManager::OnEventTaskAdd(Event* pEvent)
{
    auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent);
    CKJTask* pTask = pTaskEvent != nullptr ? TaskOf(pTaskEvent->m_pTask) : nullptr;
    if (pTask == nullptr)
        return 0;
    // The new task may have turned its parent into a phase, so the link edges that end on the
    // parent go first. DoTaskAdd then queues the new task, and ExpandPhaseLinks gives it the edges
    // of links into the phases around it.
    if (CKJTreeItem* pMaster = pTask->GetTreeItemMasterIn())
        if (CKJTreeItem* pParent = pMaster->GetParentIn())
            CheckNewParent(pParent);
    DoTaskAdd(pTask);
    return 0;
}

QKLong CKJDependencyManager::OnEventTaskDel(Event* pEvent)
{
    // Done at once, because ProcessLinkEvent ignores deleted tasks and would leave these edges in
    // the graph.
    if (auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent))
        m_graph.DelDependency(TaskOf(pTaskEvent->m_pTask));
    return 0;
}

QKLong CKJDependencyManager::OnEventTreeItemDel(Event* pEvent)
{
    auto* pDel = dynamic_cast<CKJEventTreeItemDel*>(pEvent);
    // Only a parent that is itself alive can take its links back.
    if (pDel != nullptr && IsLive(pDel->m_pParent))
        CheckOldParent(dynamic_cast<CKJTreeItem*>(pDel->m_pParent));
    return 0;
}

QKLong CKJDependencyManager::OnEventTreeItemChangeParent(Event* pEvent)
{
    auto* pMove = dynamic_cast<CKJEventTreeItemChangeParent*>(pEvent);
    if (pMove == nullptr)
        return 0;
    auto* pItem = dynamic_cast<CKJTreeItem*>(pMove->m_pTreeItem);
    CKJTask* pTask = IsLive(pItem) ? TaskOf(pItem) : nullptr;
    if (IsLive(pMove->m_pOldParent)) {
        auto* pOld = dynamic_cast<CKJTreeItem*>(pMove->m_pOldParent);
        CheckOldParent(pOld);
        if (pTask != nullptr) {
            RemoveDependencyTP(pTask, TaskOf(pOld));
            // RemoveDependencyTP dropped just one parent edge. Edges that links into the old
            // phases gave to the task, or to tasks under it, go only with a rebuild from the
            // current tree.
            BuildLinkGraph(true);
        }
    }
    // If the item had no live old parent there was no rebuild, and these steps alone enter its new
    // place. After a rebuild, a parent edge that is already there is left as it is.
    if (pTask != nullptr && IsLive(pMove->m_pNewParent)) {
        auto* pNew = dynamic_cast<CKJTreeItem*>(pMove->m_pNewParent);
        CheckNewParent(pNew);
        AddDependencyTP(pTask, TaskOf(pNew));
        m_setTasksToExpand.insert(pTask);
    }
    return 0;
}

QKLong CKJDependencyManager::OnEventLink(Event* pEvent)
{
    auto* pLinkEvent = dynamic_cast<CKJEventLink*>(pEvent);
    if (pLinkEvent == nullptr || pLinkEvent->m_pLink == nullptr)
        return 0;
    // Each link has one slot, in the order of its first event: events for L1, L2 and L1 again give
    // slots 0 and 1, and the third event finds slot 0. The map holds positions rather than
    // pointers, since the vector may move its entries as it grows.
    auto const [itSlot, bNew] = m_mapLinkChanges.emplace(pLinkEvent->m_pLink, m_aLinkChanges.size());
    if (bNew)
        m_aLinkChanges.emplace_back(pLinkEvent->m_pLink, SLinkChange{});
    // Taken after the append above, which could have moved the entries.
    SLinkChange& change = m_aLinkChanges[itSlot->second].second;
    // A changed link is looked at afresh when its edges are entered again.
    m_setSetAside.erase(static_cast<CKJLink*>(pLinkEvent->m_pLink));
    if (auto* pDel = dynamic_cast<CKJEventLinkDel*>(pEvent)) {
        // The ends are taken from the event, not from the link. In AfterEventProcess this flag
        // outweighs the others.
        change.m_nFlags |= lcDel;
        change.m_pFrom = pDel->m_pTaskFrom;
        change.m_pTo = pDel->m_pTaskTo;
    } else if (auto* pFrom = dynamic_cast<CKJEventLinkUpdateFrom*>(pEvent)) {
        // The first previous task of the batch is the one the graph holds.
        if ((change.m_nFlags & lcFrom) == 0)
            change.m_pFrom = pFrom->m_pOldTaskFrom;
        // If the From end goes from A to B to C within one batch, m_pFrom stays A, because the
        // flag set here keeps the second event from overwriting it. The new edge later takes C
        // from the link itself.
        change.m_nFlags |= lcFrom;
    } else if (auto* pTo = dynamic_cast<CKJEventLinkUpdateTo*>(pEvent)) {
        if ((change.m_nFlags & lcTo) == 0)
            change.m_pTo = pTo->m_pOldTaskTo;
        change.m_nFlags |= lcTo;
    } else {
        // An event of none of the classes above counts as an added link.
        change.m_nFlags |= lcAdd;
    }
    return 0;
}

QKLong CKJDependencyManager::BeforeEventProcess(EventArray& /*events*/)
{
    // Drops what the last batch left, and also the tasks that a rebuild outside a batch has
    // queued.
    m_aLinkChanges.clear();
    m_mapLinkChanges.clear();
    m_setTasksToExpand.clear();
    return 0;
}

// Gives the queued tasks the edges of links into phases around them: with a link from A to phase P
// and a new task T at any depth inside P, A to T is added. Edges already there stay as they are,
// so queuing a task needlessly costs time but changes nothing.
void CKJDependencyManager::ExpandPhaseLinks()
{
    auto* pLinks = Objects()->GetManager<CKJLinkManager>();
    if (pLinks == nullptr || m_setTasksToExpand.empty())
        return;
    for (int n = 0; n < pLinks->GetLinkCount(); ++n) {
        CKJLink* pLink = pLinks->GetLinkAt(n);
        CKJTask* pPhase = pLink != nullptr ? pLink->GetTaskToIn() : nullptr;
        if (pPhase == nullptr || pPhase->IsDelete() || !pPhase->IsPhase())
            continue;
        for (CKJTask* pTask : m_setTasksToExpand)
            if (!pTask->IsDelete() && PhaseEncloses(pPhase, pTask))
                m_graph.AddDependency(pLink->GetTaskFromIn(), pTask, pLink);
    }
    // A task that stopped being a phase takes the links into it again itself.
    for (CKJTask* pTask : m_setTasksToExpand)
        if (!pTask->IsDelete() && !pTask->IsPhase())
            for (CKJLink* pLink : pLinks->LinksTo(pTask))
                ProcessLinkEvent(pLink->GetTaskFromIn(), pTask, pltAdd, pLink);
}

// The graph keeps one edge per pair of tasks: removing the edges of one link
// also removes what other links between the same tasks stand for. Those
// links give their edges again (an edge still there stays as it is).
void CKJDependencyManager::RestoreEdgesFrom(std::set<CKJTask*, KJTaskByID> const& setFrom)
{
    auto* pLinks = Objects()->GetManager<CKJLinkManager>();
    if (pLinks == nullptr)
        return;
    // If L1 and L2 both run from A to B, the single edge carries one of them, say L1. Deleting L1
    // removes the edge, and this loop enters it again for L2. Links set aside are turned away by
    // AdmitLink and do not come back this way.
    for (CKJTask* pFrom : setFrom)
        if (pFrom != nullptr && !pFrom->IsDelete())
            for (CKJLink* pLink : pLinks->LinksFrom(pFrom))
                if (!pLink->IsDelete())
                    ProcessLinkEvent(pFrom, pLink->GetTaskToIn(), pltAdd, pLink);
}

QKLong CKJDependencyManager::AfterEventProcess(EventArray& /*events*/)
{
    if (!m_bGraphBuilt)
        return 0;
    // Runs after all events of the batch are in, when the tree has its new shape.
    ExpandPhaseLinks();
    std::set<CKJTask*, KJTaskByID> setRemovedFrom;
    auto Removed = [&setRemovedFrom](IKJTask* pFrom) {
        if (pFrom != nullptr)
            setRemovedFrom.insert(TaskOf(pFrom));
    };
    // Deletions go before additions because edges are removed by pair of tasks: a deletion handled
    // later would take out an edge that another link of the batch had just entered.
    for (auto& entry : m_aLinkChanges)
        if ((entry.second.m_nFlags & lcDel) != 0) {
            ProcessLinkEvent(entry.second.m_pFrom, entry.second.m_pTo, pltRemove, nullptr);
            Removed(entry.second.m_pFrom);
        }
    for (auto& entry : m_aLinkChanges) {
        auto* pLink = static_cast<CKJLink*>(entry.first);
        SLinkChange const& change = entry.second;
        // Slots are made only by OnEventLink, which sets at least one flag in each.
        KJ_ASSERT(change.m_nFlags != 0);
        if ((change.m_nFlags & lcDel) != 0)
            continue;
        // A link added in this batch has no earlier edges to remove, even if its ends were changed
        // afterwards.
        if ((change.m_nFlags & lcAdd) == 0) {
            if ((change.m_nFlags & lcFrom) != 0) {
                ProcessLinkEvent(change.m_pFrom, pLink->GetTaskToIn(), pltRemove, nullptr);
                Removed(change.m_pFrom);
            } else {
                // Only the To end has changed, so the link's current From end is still the one the
                // graph holds.
                ProcessLinkEvent(pLink->GetTaskFromIn(), change.m_pTo, pltRemove, nullptr);
                Removed(pLink->GetTaskFromIn());
            }
        }
        ProcessLinkEvent(pLink->GetTaskFromIn(), pLink->GetTaskToIn(), pltAdd, pLink);
    }
    // Comes before the grown edges are taken, so that restored edges are checked for cycles as
    // well.
    RestoreEdgesFrom(setRemovedFrom);
    // A cycle made by this batch runs through an edge it added; the walk
    // back from its slave ends at once for the usual master that nothing
    // precedes.
    std::vector<CKJTask*> aStarts;
    // An edge closes a cycle when its master can be reached from its slave. Only such masters
    // become starts, and without any BreakCycles returns at once.
    for (auto const& [pMaster, pSlave] : m_graph.TakeGrownEdges())
        if (m_graph.Reaches(pSlave, pMaster))
            aStarts.push_back(pMaster);
    BreakCycles(aStarts);
    return 0;
}

// --- Queries ------------------------------------------------------------------------

bool CKJDependencyManager::GetSlavesByMaster(IKJTask* pTask, TaskLinks& rOut)
{
    // One entry per edge, so the task's parents are listed too, with a null link. False means that
    // the task has no slaves.
    BuildLinkGraph(false);
    rOut.clear();
    for (CKJGraphItem const* pEdge : m_graph.EdgesFrom(TaskOf(pTask)))
        rOut.emplace_back(pEdge->m_pSlave, pEdge->m_pLink);
    return !rOut.empty();
}

bool CKJDependencyManager::GetMastersBySlave(IKJTask* pTask, TaskLinks& rOut)
{
    BuildLinkGraph(false);
    rOut.clear();
    // For a task with subtasks, those subtasks are among the masters, with a null link.
    for (CKJGraphItem const* pEdge : m_graph.EdgesTo(TaskOf(pTask)))
        rOut.emplace_back(pEdge->m_pMaster, pEdge->m_pLink);
    return !rOut.empty();
}

bool CKJDependencyManager::GetInputTasks(std::vector<IKJTask*>& rOut)
{
    BuildLinkGraph(false);
    rOut.clear();
    if (auto* pTasks = Objects()->GetManager<CKJTaskManager>())
        for (int n = 0; n < pTasks->GetTaskCount(); ++n)
            if (CKJTask* pTask = pTasks->GetTaskAt(n); pTask != nullptr && !m_graph.HasEdgesTo(pTask))
                rOut.push_back(pTask);
    return !rOut.empty();
}

bool CKJDependencyManager::GetOutputTasks(std::vector<IKJTask*>& rOut)
{
    BuildLinkGraph(false);
    rOut.clear();
    if (auto* pTasks = Objects()->GetManager<CKJTaskManager>())
        for (int n = 0; n < pTasks->GetTaskCount(); ++n)
            if (CKJTask* pTask = pTasks->GetTaskAt(n); pTask != nullptr && !m_graph.HasEdgesFrom(pTask))
                rOut.push_back(pTask);
    return !rOut.empty();
}

// Only the links into the task and into the phases around it: the tasks of
// its items' ancestors on every page, kept when they enclose it as phases.
// Links set aside as closing a cycle bound nothing.
int CKJDependencyManager::GetMastersByTask(CKJTask* pTask, std::vector<CKJTaskDependency>& rOut)
{
    std::vector<CKJTaskDependency> const& aMasters = MastersByTask(pTask);
    // Appends to what the caller's list already holds, and the count returned covers the whole
    // list, not just the masters added here.
    rOut.insert(rOut.end(), aMasters.begin(), aMasters.end());
    return static_cast<int>(rOut.size());
}

// A phase without links bounds nothing, and finding whether it encloses the
// task walks the page: it is left out first. Mostly a single list has links
// and is read in place; lists of several phases (or one phase met on several
// pages) are merged by place, each link once.
std::vector<CKJTaskDependency> const& CKJDependencyManager::MastersByTask(CKJTask* pTask)
{
    // The result lives in a member that the next call overwrites; a caller that needs it longer
    // has to copy it, as GetMastersByTask does.
    m_aMasters.clear();
    auto* pLinks = Objects()->GetManager<CKJLinkManager>();
    if (pLinks == nullptr || pTask == nullptr)
        return m_aMasters;
    CKJLinkManager::PlacedLinks const* pOnly = nullptr;
    bool bMerged = false;
    // The first list is only pointed at. The second call copies the first list into
    // m_aMasterLinks, dropping what an earlier call left there, and appends its own; further calls
    // just append.
    auto Take = [&](CKJLinkManager::PlacedLinks const* pList) {
        if (pOnly == nullptr && !bMerged) {
            pOnly = pList;
            return;
        }
        if (!bMerged)
            m_aMasterLinks.assign(pOnly->begin(), pOnly->end());
        bMerged = true;
        m_aMasterLinks.insert(m_aMasterLinks.end(), pList->begin(), pList->end());
    };
    if (CKJLinkManager::PlacedLinks const* pOwn = pLinks->FindLinksTo(pTask))
        Take(pOwn);
    // Bounded like every walk up a tree: no more steps than there are
    // objects (the item's level would cost a walk of its own).
    std::size_t const nBound = Objects()->GetObjectCount() + 1;
    auto TakePhasesAbove = [&](CKJTreeItem* pItem) {
        // Each walk starts with the full bound, so a parent chain that loops ends after that many
        // steps instead of running for ever.
        std::size_t nSteps = nBound;
        for (CKJTreeItem* pParent = pItem->GetParentIn(); pParent != nullptr && nSteps-- > 0;
             pParent = pParent->GetParentIn()) {
            CKJTask* pPhase = pParent->AsTaskIn();
            if (pPhase == nullptr || pPhase == pTask)
                continue;
            // The look-up of links comes first because it is cheap and rules out phases without
            // links before the test that may walk the tree.
            if (CKJLinkManager::PlacedLinks const* pList = pLinks->FindLinksTo(pPhase))
                if (pPhase->IsPhase() && PhaseAboveEncloses(pPhase, pParent, pTask, pItem))
                    Take(pList);
        }
    };
    if (CKJTreeItem* pMaster = pTask->GetTreeItemMasterIn()) {
        TakePhasesAbove(pMaster);
        for (int n = 0; n < pMaster->GetSlaveTreeItemCount(); ++n)
            if (CKJTreeItem* pSlave = pMaster->GetSlaveTreeItemIn(n))
                TakePhasesAbove(pSlave);
    }
    if (bMerged) {
        auto const ByPlace = [](auto const& a, auto const& b) { return a.first < b.first; };
        auto const SamePlace = [](auto const& a, auto const& b) { return a.first == b.first; };
        // Duplicates must lie side by side for std::unique. Lists with places 4, 9 and 2, 4 sort
        // to 2, 4, 4, 9 and end as 2, 4, 9.
        std::sort(m_aMasterLinks.begin(), m_aMasterLinks.end(), ByPlace);
        m_aMasterLinks.erase(std::unique(m_aMasterLinks.begin(), m_aMasterLinks.end(), SamePlace),
                             m_aMasterLinks.end());
        pOnly = &m_aMasterLinks;
    }
    if (pOnly != nullptr)
        for (auto const& [nOrder, pLink] : *pOnly)
            if (!pLink->IsDelete() && !IsLinkSetAside(pLink))
                m_aMasters.push_back({pLink->GetTaskFromIn(), pLink->GetLinkType(), pLink->GetLag(), pLink});
    return m_aMasters;
}

// --- Links set aside ------------------------------------------------------------------

bool CKJDependencyManager::LinkByID::operator()(CKJLink const* pA, CKJLink const* pB) const
{
    // A null link sorts as ID -1. Links with equal IDs are told apart by address, so a set or map
    // with this order does not take them for the same link.
    QKLong const nA = pA != nullptr ? pA->GetID() : -1;
    QKLong const nB = pB != nullptr ? pB->GetID() : -1;
    return nA != nB ? nA < nB : pA < pB;
}

std::vector<CKJLink*> CKJDependencyManager::GetSetAsideLinks() const
{
    return std::vector<CKJLink*>(m_setSetAside.begin(), m_setSetAside.end());
}

// What the cycle checker refuses before it looks at the graph.
bool CKJDependencyManager::AdmitLink(CKJLink* pLink)
{
    // A link stays refused until an event for it takes it out of the set or a rebuild empties the
    // set.
    if (m_setSetAside.count(pLink) != 0)
        return false;
    CKJTask* pFrom = pLink->GetTaskFromIn();
    CKJTask* pTo = pLink->GetTaskToIn();
    // A link from a task to itself, or between a task and one of its ancestors in either
    // direction, is refused. With child C in P the graph already holds C to P, so an edge from P
    // to C would close a cycle.
    if (pFrom != pTo && !IsParentTask(pFrom, pTo) && !IsParentTask(pTo, pFrom))
        return true;
    SetAside(pLink);
    return false;
}

void CKJDependencyManager::SetAside(CKJLink* pLink)
{
    if (!m_setSetAside.insert(pLink).second)
        return;
    ++m_nSetAsideCount;
    // A link into a phase may have several edges, so they are gathered first: deleting during the
    // visit would change the list being walked. Only edges that carry this very link are taken.
    std::vector<CKJTask*> aSlaves;
    m_graph.ForEachEdgeFrom(pLink->GetTaskFromIn(), [&](CKJGraphItem const& edge) {
        if (edge.m_pLink == pLink)
            aSlaves.push_back(edge.m_pSlave);
    });
    for (CKJTask* pSlave : aSlaves)
        m_graph.DelDependency(pLink->GetTaskFromIn(), pSlave);
}

// Within each group of tasks on a cycle, the links are entered again in
// object-ID order and the first that would close a cycle is set aside, so
// the outcome does not depend on the order of the file.
void CKJDependencyManager::BreakCycles(std::vector<CKJTask*> const& aStarts)
{
    if (aStarts.empty())
        return;
    for (std::vector<CKJTask*> const& aGroup : m_graph.CyclicGroups(aStarts)) {
        std::unordered_set<CKJTask*> const setMembers(aGroup.begin(), aGroup.end());
        std::map<CKJLink*, std::vector<std::pair<CKJTask*, CKJTask*>>, LinkByID> mapInside;
        for (CKJTask* pTask : aGroup)
            m_graph.ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
                // Parent edges stay, since only links can be set aside, and so do edges that leave
                // the group, since they cannot be part of its cycle.
                if (edge.m_pLink != nullptr && setMembers.count(edge.m_pSlave) != 0)
                    mapInside[edge.m_pLink].emplace_back(edge.m_pMaster, edge.m_pSlave);
            });
        // All link edges inside the group come out before any goes back, so a link is tested only
        // against parent edges, edges outside the group and links with lower IDs.
        for (auto const& [pLink, aEdges] : mapInside)
            for (auto const& [pMaster, pSlave] : aEdges)
                m_graph.DelDependency(pMaster, pSlave);
        for (auto const& [pLink, aEdges] : mapInside) {
            // With links A to B, B to C and C to A in ID order, the first two go back in; for the
            // third, C can be reached from A by way of B, so it is set aside. One closing edge is
            // enough to set aside a link that has several.
            bool const bCloses = std::any_of(aEdges.begin(), aEdges.end(), [this](auto const& edge) {
                return m_graph.Reaches(edge.second, edge.first);
            });
            if (bCloses) {
                // Also removes edges of the link that lie outside the group, so that a link is
                // never left half in force.
                SetAside(pLink);
                continue;
            }
            for (auto const& [pMaster, pSlave] : aEdges)
                m_graph.AddDependency(pMaster, pSlave, pLink);
        }
    }
    // The edges entered again were checked just now; dropping the record keeps the next batch from
    // checking them a second time.
    m_graph.TakeGrownEdges();
}
