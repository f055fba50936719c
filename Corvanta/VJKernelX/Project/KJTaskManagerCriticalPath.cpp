// The critical path: early dates forward, late dates backward over the
// dependency graph, then the slacks and the critical flag of every task.
//
// Both passes take the tasks once each in topological order and compute a
// task from the final dates of its neighbours, so the work is linear in
// tasks and edges and the results do not depend on the order in which
// tasks or edges are met. Every constraint on a task is met at once: the
// latest of its predecessors' candidates forward, the earliest of its
// successors' backward, and a phase spans from the earliest early start to
// the latest early finish of its subtasks.

#include "KJTaskManager.h"

#include "CQKKernelContext.h"
#include "CQKStateUndoNotification.h"
#include "KJCalendarMS.h"
#include "KJCalendarSnapshot.h"
#include "KJDependencyManager.h"
#include "KJEventManager.h"
#include "KJLink.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJScheduleNetwork.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "KJTolerance.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_set>

namespace {

// The calendar's answers; without working time a moment stays where it is.
double FinishOf(CKJCalendarSnapshot& calendar, double dStart, double dAmount)
{
    double dResult = dStart;
    if (!calendar.GetFinish(dStart, dAmount, dResult))
        dResult = dStart;
    return dResult;
}

double StartOf(CKJCalendarSnapshot& calendar, double dFinish, double dAmount)
{
    double dResult = dFinish;
    if (!calendar.GetStart(dFinish, dAmount, dResult))
        dResult = dFinish;
    return dResult;
}

double WorkBetween(CKJCalendarSnapshot& calendar, double dStart, double dFinish)
{
    double dResult = 0.0;
    if (dFinish < dStart || !calendar.GetDuration(dStart, dFinish, dResult))
        return 0.0;
    return dResult;
}

constexpr int kSubtaskEdge = CKJScheduleNetwork::kSubtaskEdge;
constexpr int kNoConstraint = CKJScheduleNetwork::kNoConstraint;

bool StartsFromPredecessorStart(int nKind) { return nKind == eVJLinkStartToStart || nKind == eVJLinkStartToFinish; }

bool FixesSuccessorStart(int nKind) { return nKind == eVJLinkStartToStart || nKind == eVJLinkFinishToStart; }

using SDates = CKJScheduleNetwork::SDates;

// The earliest dates a link lets the task after it take.
SDates ForwardOverLink(CKJCalendarSnapshot& calendar, int nKind, double dLag, SDates before, double dDuration)
{
    double const dFrom = StartsFromPredecessorStart(nKind) ? before.m_dStart : before.m_dFinish;
    double const dCandidate = FinishOf(calendar, dFrom, dLag);
    if (FixesSuccessorStart(nKind))
        return {dCandidate, FinishOf(calendar, dCandidate, dDuration)};
    return {StartOf(calendar, dCandidate, dDuration), dCandidate};
}

// The latest dates a link lets the task before it take.
SDates BackwardOverLink(CKJCalendarSnapshot& calendar, int nKind, double dLag, SDates after, double dDuration)
{
    double const dTo = FixesSuccessorStart(nKind) ? after.m_dStart : after.m_dFinish;
    double const dCandidate = StartOf(calendar, dTo, dLag);
    if (StartsFromPredecessorStart(nKind))
        return {dCandidate, FinishOf(calendar, dCandidate, dDuration)};
    return {StartOf(calendar, dCandidate, dDuration), dCandidate};
}

// Early dates gathered over the edges into a task. Links into a phase stand
// for links into its tasks, so a phase follows its subtasks only; a task
// that nothing constrains starts with the project.
class CEarlyDates {
public:
    void AddSubtask(SDates subtask)
    {
        m_subtasks.m_dStart = std::min(m_subtasks.m_dStart, subtask.m_dStart);
        m_subtasks.m_dFinish = std::max(m_subtasks.m_dFinish, subtask.m_dFinish);
        m_bSubtasks = true;
    }
    void AddLink(SDates candidate)
    {
        m_links.m_dStart = std::max(m_links.m_dStart, candidate.m_dStart);
        m_links.m_dFinish = std::max(m_links.m_dFinish, candidate.m_dFinish);
        m_bLinks = true;
    }
    SDates Result(CKJCalendarSnapshot& calendar, double dProjectStart, double dDuration) const
    {
        if (m_bSubtasks)
            return m_subtasks;
        if (m_bLinks)
            return m_links;
        return {dProjectStart, FinishOf(calendar, dProjectStart, dDuration)};
    }

private:
    SDates m_subtasks{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    SDates m_links{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    bool m_bSubtasks = false;
    bool m_bLinks = false;
};

// Late dates gathered over the edges out of a task; a task that constrains
// nothing finishes with the project.
class CLateDates {
public:
    void AddPhase(CKJCalendarSnapshot& calendar, double dPhaseLateFinish, double dDuration)
    {
        Add({StartOf(calendar, dPhaseLateFinish, dDuration), dPhaseLateFinish});
    }
    void Add(SDates candidate)
    {
        m_late.m_dStart = std::min(m_late.m_dStart, candidate.m_dStart);
        m_late.m_dFinish = std::min(m_late.m_dFinish, candidate.m_dFinish);
        m_bSet = true;
    }
    SDates Result(CKJCalendarSnapshot& calendar, double dProjectFinish, double dDuration) const
    {
        if (m_bSet)
            return m_late;
        return {StartOf(calendar, dProjectFinish, dDuration), dProjectFinish};
    }

private:
    SDates m_late{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    bool m_bSet = false;
};

struct SSlacks {
    double m_dESEF;
    double m_dLSLF;
    bool IsCritical() const
    {
        return std::fabs(m_dESEF) <= kKJDoubleTolerance || std::fabs(m_dLSLF) <= kKJDoubleTolerance;
    }
};

SSlacks SlacksOf(CKJCalendarSnapshot& calendar, SDates early, SDates late)
{
    return {WorkBetween(calendar, early.m_dStart, late.m_dStart), WorkBetween(calendar, early.m_dFinish, late.m_dFinish)};
}

// The dates at the other end of a constraint: the run's where it has a
// place, the task's own otherwise.
SDates EarlyOf(CKJScheduleNetwork const& network, CKJScheduleNetwork::SEdge const& edge)
{
    return edge.m_nOther >= 0 ? network.m_aEarly[edge.m_nOther]
                              : SDates{edge.m_pOther->GetEarlyStart(), edge.m_pOther->GetEarlyFinish()};
}

SDates LateOf(CKJScheduleNetwork const& network, CKJScheduleNetwork::SEdge const& edge)
{
    return edge.m_nOther >= 0 ? network.m_aLate[edge.m_nOther]
                              : SDates{edge.m_pOther->GetLateStart(), edge.m_pOther->GetLateFinish()};
}

// The forward pass's step, the same for complete runs and runs over changes.
SDates EarlyAt(CKJScheduleNetwork const& network, std::size_t nPlace, CKJCalendarSnapshot& calendar,
               double dProjectStart)
{
    double const dDuration = network.m_aDuration[nPlace];
    CEarlyDates early;
    network.ForEachIn(nPlace, [&](CKJScheduleNetwork::SEdge const& edge) {
        if (edge.m_nKind == kSubtaskEdge)
            early.AddSubtask(EarlyOf(network, edge));
        else
            early.AddLink(ForwardOverLink(calendar, edge.m_nKind, edge.m_dLag, EarlyOf(network, edge), dDuration));
    });
    return early.Result(calendar, dProjectStart, dDuration);
}

// The backward pass's step: a phase measures the working time of its early
// span first, and keeps it for the place.
SDates LateAt(CKJScheduleNetwork& network, std::size_t nPlace, CKJCalendarSnapshot& calendar, double dProjectFinish)
{
    double dDuration = network.m_aDuration[nPlace];
    if (network.m_aPhase[nPlace] != 0) {
        dDuration = WorkBetween(calendar, network.m_aEarly[nPlace].m_dStart, network.m_aEarly[nPlace].m_dFinish);
        network.m_aPhaseDuration[nPlace] = dDuration;
    }
    CLateDates late;
    network.ForEachOut(nPlace, [&](CKJScheduleNetwork::SEdge const& edge) {
        if (edge.m_nKind == kSubtaskEdge)
            late.AddPhase(calendar, LateOf(network, edge).m_dFinish, dDuration);
        else
            late.Add(BackwardOverLink(calendar, edge.m_nKind, edge.m_dLag, LateOf(network, edge), dDuration));
    });
    return late.Result(calendar, dProjectFinish, dDuration);
}

// Ranks waiting for a pass, each once, taken lowest first (forward) or
// highest first (backward): the order of the last complete run, so a task
// comes after every task before it in the graph.
class CRankQueue {
public:
    CRankQueue(std::size_t nSize, bool bForward) : m_aQueued(nSize, 0), m_bForward(bForward) {}
    void Push(int nRank)
    {
        if (nRank < 0 || static_cast<std::size_t>(nRank) >= m_aQueued.size() || m_aQueued[nRank] != 0)
            return;
        m_aQueued[nRank] = 1;
        m_aHeap.push_back(m_bForward ? -nRank : nRank);
        std::push_heap(m_aHeap.begin(), m_aHeap.end());
    }
    bool Empty() const { return m_aHeap.empty(); }
    int Pop()
    {
        std::pop_heap(m_aHeap.begin(), m_aHeap.end());
        int const nKey = m_aHeap.back();
        m_aHeap.pop_back();
        return m_bForward ? -nKey : nKey;
    }

private:
    std::vector<char> m_aQueued;
    std::vector<int> m_aHeap;
    bool m_bForward;
};

}  // namespace

void CKJTaskManager::ResetTaskPMData(CKJTask* pTask)
{
    pTask->SetForwardCheck(false);
    pTask->SetBackwardCheck(false);
    if (pTask->GetIsCriticalPath())
        pTask->ScheduleValues().m_bIsCriticalPath = false;
}

double CKJTaskManager::ProjectStartPM()
{
    double dStart = 0.0;
    bool bFirst = true;
    if (auto* pProjects = Objects()->GetManager<CKJProjectManager>())
        for (auto it = pProjects->CreateIteratorIn(); !it.IsEnd(); ++it)
            if (CKJTask* pRoot = (*it)->AsTaskIn()) {
                dStart = bFirst ? pRoot->GetStartDate() : std::min(dStart, pRoot->GetStartDate());
                bFirst = false;
            }
    return dStart;
}

// The flag is written without an event of its own: the caller posts one
// when it differs from what the task had before the run.
bool CKJTaskManager::WriteSlacks(CKJTask* pTask, double dESEF, double dLSLF, bool bCritical)
{
    SetTask_ESEFSlack(pTask, dESEF);
    SetTask_LSLFSlack(pTask, dLSLF);
    if (bCritical == pTask->GetIsCriticalPath())
        return false;
    pTask->ScheduleValues().m_bIsCriticalPath = bCritical;
    return true;
}

void CKJTaskManager::WriteEarly(std::size_t nPlace)
{
    CKJTask* pTask = m_aPMOrder[nPlace];
    SDates const early = m_pPMNetwork->m_aEarly[nPlace];
    SetTask_EarlyStart(pTask, early.m_dStart);
    SetTask_EarlyFinish(pTask, early.m_dFinish);
    pTask->SetForwardCheck(true);
}

void CKJTaskManager::WriteLate(std::size_t nPlace)
{
    CKJTask* pTask = m_aPMOrder[nPlace];
    CKJScheduleNetwork const& network = *m_pPMNetwork;
    if (network.m_aPhase[nPlace] != 0)
        pTask->SetPhaseDuration(network.m_aPhaseDuration[nPlace]);
    SetTask_LateFinish(pTask, network.m_aLate[nPlace].m_dFinish);
    SetTask_LateStart(pTask, network.m_aLate[nPlace].m_dStart);
    pTask->SetBackwardCheck(true);
}

void CKJTaskManager::WriteSlacksAt(std::size_t nPlace, CKJCalendarSnapshot& calendar)
{
    CKJTask* pTask = m_aPMOrder[nPlace];
    CKJScheduleNetwork const& network = *m_pPMNetwork;
    SSlacks const slacks = SlacksOf(calendar, network.m_aEarly[nPlace], network.m_aLate[nPlace]);
    if (WriteSlacks(pTask, slacks.m_dESEF, slacks.m_dLSLF, slacks.IsCritical()))
        Events()->AddEventTaskUpdateDesignIsCriticalPath(pTask);
}

void CKJTaskManager::ReadTaskInputs(std::size_t nPlace)
{
    CKJTask* pTask = m_aPMOrder[nPlace];
    m_pPMNetwork->m_aDuration[nPlace] = pTask->GetDuration();
    m_pPMNetwork->m_aPhase[nPlace] = pTask->IsPhase() ? 1 : 0;
}

int CKJTaskManager::ScheduleRankOf(CKJTask* pTask) const
{
    int const nRank = pTask->GetScheduleRank();
    return nRank >= 0 && static_cast<std::size_t>(nRank) < m_aPMOrder.size() && m_aPMOrder[nRank] == pTask ? nRank : -1;
}

bool CKJTaskManager::ScheduleOrderHolds(CKJDependencyGraph* pGraph) const
{
    return !m_aPMOrder.empty() && pGraph->GetVersion() == m_nPMGraphVersion;
}

// The last complete run's order serves while the graph and the tasks are
// the same: sorting again would find an order just as good.
std::vector<CKJTask*> CKJTaskManager::ScheduleOrder(std::vector<CKJTask*> const& aTasks, CKJDependencyGraph* pGraph,
                                                    bool& rSame)
{
    bool bHolds = ScheduleOrderHolds(pGraph) && aTasks.size() == m_aPMOrder.size();
    for (std::size_t n = 0; bHolds && n < aTasks.size(); ++n)
        bHolds = ScheduleRankOf(aTasks[n]) >= 0;
    rSame = bHolds;
    if (bHolds)
        return m_aPMOrder;
    std::vector<CKJTask*> aOrder = pGraph->TopologicalOrder(aTasks);
    for (std::size_t n = 0; n < aOrder.size(); ++n)
        aOrder[n]->SetScheduleRank(static_cast<int>(n));
    return aOrder;
}

void CKJTaskManager::RememberScheduleOrder(CKJDependencyGraph* pGraph, CKJCalendarMS* pCalendar)
{
    m_nPMGraphVersion = pGraph->GetVersion();
    m_nPMTaskCount = GetTaskCount();
    m_pPMCalendar = pCalendar;
    m_bPMFullNeeded = false;
    m_bPMNetworkStale = false;
    m_aPMLinkSources.clear();
    pGraph->MarkChanges();
}

void CKJTaskManager::RecalcTaskDataPM() { RunCompleteSchedule(true); }

void CKJTaskManager::RunCompleteSchedule(bool bInUpdate)
{
    CKJDependencyManager* pDependencies = Dependencies();
    CKJCalendarMS* pCalendar = Workspace();
    if (pDependencies == nullptr || pCalendar == nullptr || GetTaskCount() == 0)
        return;
    CKJDependencyGraph* pGraph = pDependencies->GetGraph();
    CKJCalendarSnapshot calendar(pCalendar);
    CQKKernelContext* pContext = GetKernelContext();
    ++m_nPMCompleteRuns;
    if (bInUpdate)
        pContext->BeginUpdate();

    std::vector<CKJTask*> aTasks;
    aTasks.reserve(static_cast<std::size_t>(GetTaskCount()));
    for (int n = 0; n < GetTaskCount(); ++n)
        if (CKJTask* pTask = GetTaskAt(n); pTask != nullptr && !pTask->IsDelete())
            aTasks.push_back(pTask);
    m_dProjectStartPM = ProjectStartPM();
    bool bSameOrder = false;
    m_aPMOrder = ScheduleOrder(aTasks, pGraph, bSameOrder);
    if (bSameOrder && !m_bPMNetworkStale && m_pPMNetwork != nullptr && m_pPMNetwork->GetSize() == m_aPMOrder.size())
        m_pPMNetwork->Refresh();
    else
        m_pPMNetwork = std::make_unique<CKJScheduleNetwork>(m_aPMOrder, pGraph, pDependencies);
    CKJScheduleNetwork& network = *m_pPMNetwork;
    std::size_t const nCount = m_aPMOrder.size();
    for (std::size_t n = 0; n < nCount; ++n)
        ReadTaskInputs(n);

    // Both passes work on the network's arrays; the tasks are written once
    // at the end, and only where a value changed, so a run that changes
    // nothing leaves the tasks as they were.
    double dProjectFinish = 0.0;
    m_aPMEnds.clear();
    for (std::size_t n = 0; n < nCount; ++n) {
        network.m_aEarly[n] = EarlyAt(network, n, calendar, m_dProjectStartPM);
        if (network.IsEnd(n)) {
            dProjectFinish = std::max(dProjectFinish, network.m_aEarly[n].m_dFinish);
            m_aPMEnds.push_back(n);
        }
    }
    m_dProjectFinishPM = dProjectFinish;
    for (std::size_t n = nCount; n-- > 0;)
        network.m_aLate[n] = LateAt(network, n, calendar, m_dProjectFinishPM);

    // Written in the order the passes met the tasks, as the views expect
    // their events.
    for (std::size_t n = 0; n < nCount; ++n)
        WriteEarly(n);
    for (std::size_t n = nCount; n-- > 0;)
        WriteLate(n);
    for (CKJTask* pTask : aTasks)
        WriteSlacksAt(static_cast<std::size_t>(pTask->GetScheduleRank()), calendar);
    RememberScheduleOrder(pGraph, pCalendar);
    if (bInUpdate)
        pContext->EndUpdate();
}

// Early dates of the changed places and, as far as dates move, of the
// places after them, by the complete run's own step.
void CKJTaskManager::ForwardFrom(std::vector<int> const& aChanged, CKJCalendarSnapshot& calendar,
                                 std::vector<int>& rTouched)
{
    CKJScheduleNetwork& network = *m_pPMNetwork;
    CRankQueue queue(m_aPMOrder.size(), true);
    for (int nRank : aChanged)
        queue.Push(nRank);
    while (!queue.Empty()) {
        auto const n = static_cast<std::size_t>(queue.Pop());
        SDates const old = network.m_aEarly[n];
        network.m_aEarly[n] = EarlyAt(network, n, calendar, m_dProjectStartPM);
        rTouched.push_back(static_cast<int>(n));
        if (!(network.m_aEarly[n] == old))
            network.ForEachOut(n, [&](CKJScheduleNetwork::SEdge const& edge) { queue.Push(edge.m_nOther); });
    }
}

// Late dates of the given places and, as far as dates move, of the places
// before them.
void CKJTaskManager::BackwardFrom(std::vector<int> const& aStarts, CKJCalendarSnapshot& calendar,
                                  std::vector<int>& rTouched)
{
    CKJScheduleNetwork& network = *m_pPMNetwork;
    CRankQueue queue(m_aPMOrder.size(), false);
    for (int nRank : aStarts)
        queue.Push(nRank);
    while (!queue.Empty()) {
        auto const n = static_cast<std::size_t>(queue.Pop());
        SDates const old = network.m_aLate[n];
        network.m_aLate[n] = LateAt(network, n, calendar, m_dProjectFinishPM);
        rTouched.push_back(static_cast<int>(n));
        if (!(network.m_aLate[n] == old))
            network.ForEachIn(n, [&](CKJScheduleNetwork::SEdge const& edge) { queue.Push(edge.m_nOther); });
    }
}

// The places whose constraints a change of links can have touched: the
// tasks at the far end of every edge added or removed, and of every edge
// leaving a task whose links changed (a link between two tasks that an edge
// already joins changes no edge). The order holds when every edge into them
// still comes from an earlier place.
bool CKJTaskManager::PatchScheduleNetwork(CKJDependencyGraph* pGraph, CKJDependencyManager* pDependencies,
                                          std::vector<int>& rPlaces, std::vector<int>& rNeighbours)
{
    std::vector<CKJTask*> const* pSlaves = pGraph->ChangedSlaves();
    if (pSlaves == nullptr)
        return false;
    std::vector<CKJTask*> aTouched(*pSlaves);
    for (CKJTask* pFrom : m_aPMLinkSources)
        if (pFrom != nullptr && !pFrom->IsDelete())
            pGraph->ForEachEdgeFrom(pFrom, [&](CKJGraphItem const& edge) { aTouched.push_back(edge.m_pSlave); });
    for (CKJTask* pTask : aTouched) {
        int const nRank = ScheduleRankOf(pTask);
        if (nRank < 0)
            return false;
        rPlaces.push_back(nRank);
    }
    std::sort(rPlaces.begin(), rPlaces.end());
    rPlaces.erase(std::unique(rPlaces.begin(), rPlaces.end()), rPlaces.end());
    if (!m_pPMNetwork->Patch(m_aPMOrder, pGraph, pDependencies, rPlaces, rNeighbours))
        return false;
    m_nPMGraphVersion = pGraph->GetVersion();
    m_aPMLinkSources.clear();
    pGraph->MarkChanges();
    m_aPMEnds.clear();
    for (std::size_t n = 0; n < m_aPMOrder.size(); ++n)
        if (m_pPMNetwork->IsEnd(n))
            m_aPMEnds.push_back(n);
    return true;
}

bool CKJTaskManager::RecalcTaskDataPMFrom(std::vector<CKJTask*> const& aChanged, bool bInUpdate)
{
    CKJDependencyManager* pDependencies = Dependencies();
    CKJCalendarMS* pCalendar = Workspace();
    if (pDependencies == nullptr || pCalendar == nullptr || pCalendar != m_pPMCalendar || m_aPMOrder.empty() ||
        m_bPMNetworkStale || m_pPMNetwork == nullptr || m_pPMNetwork->GetSize() != m_aPMOrder.size())
        return false;
    CKJDependencyGraph* pGraph = pDependencies->GetGraph();
    if (GetTaskCount() != m_nPMTaskCount || ProjectStartPM() != m_dProjectStartPM)
        return false;
    for (CKJTask* pTask : aChanged)
        if (pTask == nullptr || pTask->IsDelete() || ScheduleRankOf(pTask) < 0)
            return false;
    // The remembered order must hold exactly the live tasks: a page added
    // and another removed leave the count and the graph as they were.
    std::size_t nLive = 0;
    for (int n = 0; n < GetTaskCount(); ++n)
        if (CKJTask* pTask = GetTaskAt(n); pTask != nullptr && !pTask->IsDelete()) {
            if (ScheduleRankOf(pTask) < 0)
                return false;
            ++nLive;
        }
    if (nLive != m_aPMOrder.size())
        return false;
    std::vector<int> aChangedRanks;
    std::vector<int> aNeighbours;
    bool const bLinksChanged = pGraph->GetVersion() != m_nPMGraphVersion || !m_aPMLinkSources.empty();
    if (bLinksChanged && !PatchScheduleNetwork(pGraph, pDependencies, aChangedRanks, aNeighbours))
        return false;
    CKJCalendarSnapshot calendar(pCalendar);
    CQKKernelContext* pContext = GetKernelContext();
    if (bInUpdate)
        pContext->BeginUpdate();

    for (CKJTask* pTask : aChanged) {
        int const nRank = ScheduleRankOf(pTask);
        ReadTaskInputs(static_cast<std::size_t>(nRank));
        aChangedRanks.push_back(nRank);
    }
    RunFrom(aChangedRanks, aNeighbours, calendar);
    if (bInUpdate)
        pContext->EndUpdate();
    return true;
}

// Early dates forward from the given places, late dates back from what
// moved and the other given places (every place when the project finish
// moved), then the writes of every place touched and of those to rewrite.
void CKJTaskManager::RunFrom(std::vector<int> const& aForwardStarts, std::vector<int> const& aBackwardStarts,
                             CKJCalendarSnapshot& calendar, std::vector<int> const& aRewrite)
{
    CKJScheduleNetwork& network = *m_pPMNetwork;
    std::vector<int> aForward;
    ForwardFrom(aForwardStarts, calendar, aForward);
    double dProjectFinish = 0.0;
    for (std::size_t nEnd : m_aPMEnds)
        dProjectFinish = std::max(dProjectFinish, network.m_aEarly[nEnd].m_dFinish);
    std::vector<int> aBackward;
    if (dProjectFinish != m_dProjectFinishPM) {
        // Every end task is bounded by the project finish: every late date moves.
        m_dProjectFinishPM = dProjectFinish;
        for (std::size_t n = m_aPMOrder.size(); n-- > 0;) {
            network.m_aLate[n] = LateAt(network, n, calendar, m_dProjectFinishPM);
            aBackward.push_back(static_cast<int>(n));
        }
    } else {
        // A task's late dates follow its successors' and its own duration;
        // a task a constraint was added to or taken from follows anew.
        std::vector<int> aStarts = aForward;
        aStarts.insert(aStarts.end(), aBackwardStarts.begin(), aBackwardStarts.end());
        BackwardFrom(aStarts, calendar, aBackward);
    }
    aForward.insert(aForward.end(), aRewrite.begin(), aRewrite.end());
    aBackward.insert(aBackward.end(), aRewrite.begin(), aRewrite.end());
    std::sort(aForward.begin(), aForward.end());
    aForward.erase(std::unique(aForward.begin(), aForward.end()), aForward.end());
    std::sort(aBackward.begin(), aBackward.end());
    aBackward.erase(std::unique(aBackward.begin(), aBackward.end()), aBackward.end());
    for (int nRank : aForward)
        WriteEarly(static_cast<std::size_t>(nRank));
    for (auto it = aBackward.rbegin(); it != aBackward.rend(); ++it)
        WriteLate(static_cast<std::size_t>(*it));
    std::vector<int> aTouched;
    std::set_union(aForward.begin(), aForward.end(), aBackward.begin(), aBackward.end(), std::back_inserter(aTouched));
    for (int nRank : aTouched)
        WriteSlacksAt(static_cast<std::size_t>(nRank), calendar);
}

// The places whose own step differs from the last run's: a task new to the
// run, or whose duration, phase flag or constraints changed. Every other
// place starts from its task's last dates. A task the step switched got
// back the results of an older state with its record (runs write them
// without recording): its place is written again whatever the passes reach.
void CKJTaskManager::SeedsFromLastNetwork(CKJScheduleNetwork const& last, std::vector<int> const& aLastPlaces,
                                          std::vector<char> const& aSwitched, std::vector<int>& rForward,
                                          std::vector<int>& rBackward, std::vector<int>& rRewrite)
{
    CKJScheduleNetwork& network = *m_pPMNetwork;
    for (std::size_t n = 0; n < m_aPMOrder.size(); ++n) {
        ReadTaskInputs(n);
        int const nLast = aLastPlaces[n];
        auto const nPlace = static_cast<int>(n);
        if (nLast < 0) {
            rForward.push_back(nPlace);
            rBackward.push_back(nPlace);
            continue;
        }
        auto const nFrom = static_cast<std::size_t>(nLast);
        network.m_aEarly[n] = last.m_aEarly[nFrom];
        network.m_aLate[n] = last.m_aLate[nFrom];
        network.m_aPhaseDuration[n] = last.m_aPhaseDuration[nFrom];
        bool const bOwn =
            network.m_aDuration[n] != last.m_aDuration[nFrom] || network.m_aPhase[n] != last.m_aPhase[nFrom];
        if (bOwn || !network.SameIn(n, last, nFrom))
            rForward.push_back(nPlace);
        if (bOwn || !network.SameOut(n, last, nFrom))
            rBackward.push_back(nPlace);
        if (aSwitched[n] != 0)
            rRewrite.push_back(nPlace);
    }
}

bool CKJTaskManager::RecalcTaskDataPMOverNewNetwork(CQKStateUndoObjectEvents const& aSwitched)
{
    CKJDependencyManager* pDependencies = Dependencies();
    CKJCalendarMS* pCalendar = Workspace();
    if (pDependencies == nullptr || pCalendar == nullptr || pCalendar != m_pPMCalendar || m_aPMOrder.empty() ||
        m_bPMNetworkStale || m_bPMFullNeeded || m_pPMNetwork == nullptr ||
        m_pPMNetwork->GetSize() != m_aPMOrder.size() || ProjectStartPM() != m_dProjectStartPM)
        return false;
    // What the passes read besides the network is the calendar and the
    // project's start: a step of anything but tasks, links, trees and pages
    // may have changed what no comparison of places shows.
    std::unordered_set<CKJTask*> setSwitched;
    for (auto const& entry : aSwitched) {
        CQKStateUndoObject* pObject = entry.second;
        if (auto* pTask = dynamic_cast<CKJTask*>(pObject))
            setSwitched.insert(pTask);
        else if (dynamic_cast<CKJLink*>(pObject) == nullptr && dynamic_cast<CKJTreeItem*>(pObject) == nullptr &&
                 dynamic_cast<CKJProject*>(pObject) == nullptr && dynamic_cast<CKJTaskManager*>(pObject) == nullptr &&
                 dynamic_cast<CKJLinkManager*>(pObject) == nullptr &&
                 dynamic_cast<CKJTreeItemManager*>(pObject) == nullptr &&
                 dynamic_cast<CKJProjectManager*>(pObject) == nullptr)
            return false;
    }
    CKJDependencyGraph* pGraph = pDependencies->GetGraph();
    std::vector<CKJTask*> aTasks;
    std::vector<int> aLastPlaceOfTask;
    for (int n = 0; n < GetTaskCount(); ++n)
        if (CKJTask* pTask = GetTaskAt(n); pTask != nullptr && !pTask->IsDelete()) {
            aTasks.push_back(pTask);
            aLastPlaceOfTask.push_back(ScheduleRankOf(pTask));
        }
    if (aTasks.empty())
        return false;
    // From here the last run's order and network are given up: a failure
    // leaves a complete run to build them anew.
    std::unique_ptr<CKJScheduleNetwork> pLast = std::move(m_pPMNetwork);
    m_bPMNetworkStale = true;
    bool bSame = false;
    m_aPMOrder = ScheduleOrder(aTasks, pGraph, bSame);
    if (m_aPMOrder.size() != aTasks.size())
        return false;
    std::vector<int> aLastPlaces(m_aPMOrder.size(), -1);
    std::vector<char> aSwitchedPlaces(m_aPMOrder.size(), 0);
    for (std::size_t n = 0; n < aTasks.size(); ++n) {
        int const nPlace = ScheduleRankOf(aTasks[n]);
        if (nPlace < 0)
            return false;
        aLastPlaces[static_cast<std::size_t>(nPlace)] = aLastPlaceOfTask[n];
        aSwitchedPlaces[static_cast<std::size_t>(nPlace)] = setSwitched.count(aTasks[n]) != 0 ? 1 : 0;
    }
    m_pPMNetwork = std::make_unique<CKJScheduleNetwork>(m_aPMOrder, pGraph, pDependencies);
    if (!m_pPMNetwork->KeepsToPlaces())
        return false;
    std::vector<int> aForwardStarts;
    std::vector<int> aBackwardStarts;
    std::vector<int> aRewrite;
    SeedsFromLastNetwork(*pLast, aLastPlaces, aSwitchedPlaces, aForwardStarts, aBackwardStarts, aRewrite);
    m_aPMEnds.clear();
    for (std::size_t n = 0; n < m_aPMOrder.size(); ++n)
        if (m_pPMNetwork->IsEnd(n))
            m_aPMEnds.push_back(n);
    CKJCalendarSnapshot calendar(pCalendar);
    RunFrom(aForwardStarts, aBackwardStarts, calendar, aRewrite);
    RememberScheduleOrder(pGraph, pCalendar);
    return true;
}
