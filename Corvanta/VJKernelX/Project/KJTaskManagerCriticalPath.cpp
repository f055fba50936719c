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
#include "KJCalendarMS.h"
#include "KJDependencyManager.h"
#include "KJEventManager.h"
#include "KJLink.h"
#include "KJProject.h"
#include "KJProjectManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDesp = 1e-6;

// The calendar's answers; without working time a moment stays where it is.
double FinishOf(CKJCalendarMS* pCalendar, double dStart, double dAmount)
{
    double dResult = dStart;
    if (!pCalendar->GetFinish(dStart, dAmount, dResult, nullptr))
        dResult = dStart;
    return dResult;
}

double StartOf(CKJCalendarMS* pCalendar, double dFinish, double dAmount)
{
    double dResult = dFinish;
    if (!pCalendar->GetStart(dFinish, dAmount, dResult, nullptr))
        dResult = dFinish;
    return dResult;
}

double WorkBetween(CKJCalendarMS* pCalendar, double dStart, double dFinish)
{
    double dResult = 0.0;
    if (dFinish < dStart || !pCalendar->GetDuration(dStart, dFinish, dResult, nullptr))
        return 0.0;
    return dResult;
}

// A link edge constrains when its link is live and of a known type; any
// other type constrains nothing, as if the link were not there.
bool Constrains(CKJGraphItem const& edge)
{
    if (edge.m_pLink == nullptr)
        return true;
    if (edge.m_pLink->IsDelete())
        return false;
    auto const eType = edge.m_pLink->GetLinkType();
    return eType == eVJLinkStartToStart || eType == eVJLinkStartToFinish || eType == eVJLinkFinishToStart ||
           eType == eVJLinkFinishToFinish;
}

bool StartsFromPredecessorStart(EVJLinkType eType)
{
    return eType == eVJLinkStartToStart || eType == eVJLinkStartToFinish;
}

bool FixesSuccessorStart(EVJLinkType eType)
{
    return eType == eVJLinkStartToStart || eType == eVJLinkFinishToStart;
}

// Earliest (forward) or latest (backward) dates a task may take, gathered
// over the edges that constrain it.
struct SSpan {
    double m_dStart;
    double m_dFinish;
    bool m_bSet = false;
};

}  // namespace

void CKJTaskManager::ResetTaskPMData(CKJTask* pTask)
{
    pTask->SetForwardCheck(false);
    pTask->SetBackwardCheck(false);
    if (pTask->Data()->m_bIsCriticalPath)
        pTask->Data()->m_bIsCriticalPath = false;
}

double CKJTaskManager::GetTaskPhaseDuration(CKJCalendarMS* pCalendar, CKJTask* pTask)
{
    if (!pTask->IsPhase())
        return pTask->GetDuration();
    if (pTask->GetBackwardCheck())
        return pTask->GetPhaseDuration();
    double const dDuration = WorkBetween(pCalendar, pTask->GetEarlyStart(), pTask->GetEarlyFinish());
    pTask->SetPhaseDuration(dDuration);
    return dDuration;
}

void CKJTaskManager::RecalcTaskESEFByDGraph(CKJTask* pTask, CKJDependencyGraph* pGraph, double& dProjectFinish,
                                            CKJCalendarMS* pCalendar)
{
    if (EarlyDatesOf(pTask, pGraph, pCalendar))
        dProjectFinish = std::max(dProjectFinish, pTask->GetEarlyFinish());
}

// True when nothing follows the task: its early finish bounds the project.
bool CKJTaskManager::EarlyDatesOf(CKJTask* pTask, CKJDependencyGraph* pGraph, CKJCalendarMS* pCalendar)
{
    double const dDuration = pTask->GetDuration();
    SSpan subtasks{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    SSpan links{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    pGraph->ForEachEdgeTo(pTask, [&](CKJGraphItem const& edge) {
        CKJTask* pBefore = edge.m_pMaster;
        if (pBefore == pTask || !Constrains(edge))
            return;
        if (edge.m_pLink == nullptr) {
            subtasks.m_dStart = std::min(subtasks.m_dStart, pBefore->GetEarlyStart());
            subtasks.m_dFinish = std::max(subtasks.m_dFinish, pBefore->GetEarlyFinish());
            subtasks.m_bSet = true;
            return;
        }
        EVJLinkType const eType = edge.m_pLink->GetLinkType();
        double const dFrom = StartsFromPredecessorStart(eType) ? pBefore->GetEarlyStart() : pBefore->GetEarlyFinish();
        double const dCandidate = FinishOf(pCalendar, dFrom, edge.m_pLink->GetLag());
        double const dStart = FixesSuccessorStart(eType) ? dCandidate : StartOf(pCalendar, dCandidate, dDuration);
        double const dFinish = FixesSuccessorStart(eType) ? FinishOf(pCalendar, dCandidate, dDuration) : dCandidate;
        links.m_dStart = std::max(links.m_dStart, dStart);
        links.m_dFinish = std::max(links.m_dFinish, dFinish);
        links.m_bSet = true;
    });
    // Links into a phase stand for links into its tasks, so a phase follows
    // its subtasks only.
    if (subtasks.m_bSet) {
        pTask->SetEarlyStart(subtasks.m_dStart);
        pTask->SetEarlyFinish(subtasks.m_dFinish);
    } else if (links.m_bSet) {
        pTask->SetEarlyStart(links.m_dStart);
        pTask->SetEarlyFinish(links.m_dFinish);
    } else {
        pTask->SetEarlyStart(m_dProjectStartPM);
        pTask->SetEarlyFinish(FinishOf(pCalendar, pTask->GetEarlyStart(), dDuration));
    }
    pTask->SetForwardCheck(true);
    return IsScheduleEnd(pTask, pGraph);
}

bool CKJTaskManager::IsScheduleEnd(CKJTask* pTask, CKJDependencyGraph* pGraph) const
{
    bool bConstrainsOthers = false;
    pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
        bConstrainsOthers = bConstrainsOthers || (edge.m_pSlave != pTask && Constrains(edge));
    });
    return !bConstrainsOthers;
}

void CKJTaskManager::RecalcTaskLSLFByDGraph(CKJTask* pTask, CKJDependencyGraph* pGraph, CKJCalendarMS* pCalendar)
{
    double const dDuration = GetTaskPhaseDuration(pCalendar, pTask);
    SSpan late{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
        CKJTask* pAfter = edge.m_pSlave;
        if (pAfter == pTask || !Constrains(edge))
            return;
        double dStart = 0.0;
        double dFinish = 0.0;
        if (edge.m_pLink == nullptr) {
            dFinish = pAfter->GetLateFinish();
            dStart = StartOf(pCalendar, dFinish, dDuration);
        } else {
            EVJLinkType const eType = edge.m_pLink->GetLinkType();
            double const dTo = FixesSuccessorStart(eType) ? pAfter->GetLateStart() : pAfter->GetLateFinish();
            double const dCandidate = StartOf(pCalendar, dTo, edge.m_pLink->GetLag());
            dStart = StartsFromPredecessorStart(eType) ? dCandidate : StartOf(pCalendar, dCandidate, dDuration);
            dFinish = StartsFromPredecessorStart(eType) ? FinishOf(pCalendar, dCandidate, dDuration) : dCandidate;
        }
        late.m_dStart = std::min(late.m_dStart, dStart);
        late.m_dFinish = std::min(late.m_dFinish, dFinish);
        late.m_bSet = true;
    });
    if (!late.m_bSet) {
        late.m_dFinish = m_dProjectFinishPM;
        late.m_dStart = StartOf(pCalendar, late.m_dFinish, dDuration);
    }
    pTask->SetLateFinish(late.m_dFinish);
    pTask->SetLateStart(late.m_dStart);
    pTask->SetBackwardCheck(true);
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

// Slacks and the critical flag; true when the flag changed.
bool CKJTaskManager::UpdateSlacks(CKJTask* pTask, CKJCalendarMS* pCalendar)
{
    bool const bWasCritical = pTask->GetIsCriticalPath();
    pTask->SetESEFSlack(WorkBetween(pCalendar, pTask->GetEarlyStart(), pTask->GetLateStart()));
    pTask->SetLSLFSlack(WorkBetween(pCalendar, pTask->GetEarlyFinish(), pTask->GetLateFinish()));
    bool const bCritical = std::fabs(pTask->GetESEFSlack()) <= kDesp || std::fabs(pTask->GetLSLFSlack()) <= kDesp;
    if (bCritical != bWasCritical)
        pTask->Data()->m_bIsCriticalPath = bCritical;
    return bCritical != bWasCritical;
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
std::vector<CKJTask*> CKJTaskManager::ScheduleOrder(std::vector<CKJTask*> const& aTasks, CKJDependencyGraph* pGraph)
{
    bool bHolds = ScheduleOrderHolds(pGraph) && aTasks.size() == m_aPMOrder.size();
    for (std::size_t n = 0; bHolds && n < aTasks.size(); ++n)
        bHolds = ScheduleRankOf(aTasks[n]) >= 0;
    if (bHolds)
        return m_aPMOrder;
    std::vector<CKJTask*> aOrder = pGraph->TopologicalOrder(aTasks);
    for (std::size_t n = 0; n < aOrder.size(); ++n)
        aOrder[n]->SetScheduleRank(static_cast<int>(n));
    return aOrder;
}

void CKJTaskManager::RememberScheduleOrder(std::vector<CKJTask*> aOrder, CKJDependencyGraph* pGraph,
                                           CKJCalendarMS* pCalendar)
{
    m_aPMOrder = std::move(aOrder);
    m_nPMGraphVersion = pGraph->GetVersion();
    m_nPMTaskCount = GetTaskCount();
    m_pPMCalendar = pCalendar;
    m_bPMFullNeeded = false;
}

void CKJTaskManager::RecalcTaskDataPM()
{
    CKJDependencyManager* pDependencies = Dependencies();
    CKJCalendarMS* pCalendar = Workspace();
    if (pDependencies == nullptr || pCalendar == nullptr || GetTaskCount() == 0)
        return;
    CKJDependencyGraph* pGraph = pDependencies->GetGraph();
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();

    std::vector<CKJTask*> aTasks;
    aTasks.reserve(static_cast<std::size_t>(GetTaskCount()));
    for (int n = 0; n < GetTaskCount(); ++n)
        if (CKJTask* pTask = GetTaskAt(n); pTask != nullptr && !pTask->IsDelete())
            aTasks.push_back(pTask);
    std::vector<bool> aWasCritical;
    aWasCritical.reserve(aTasks.size());
    // The flags are written only where they change, so a run that changes
    // nothing leaves the records as they were.
    for (CKJTask* pTask : aTasks) {
        aWasCritical.push_back(pTask->GetIsCriticalPath());
        pTask->SetForwardCheck(false);
        pTask->SetBackwardCheck(false);
    }

    m_dProjectStartPM = ProjectStartPM();
    std::vector<CKJTask*> aOrder = ScheduleOrder(aTasks, pGraph);
    double dProjectFinish = 0.0;
    m_aPMEnds.clear();
    for (CKJTask* pTask : aOrder)
        if (EarlyDatesOf(pTask, pGraph, pCalendar)) {
            dProjectFinish = std::max(dProjectFinish, pTask->GetEarlyFinish());
            m_aPMEnds.push_back(pTask);
        }
    m_dProjectFinishPM = dProjectFinish;
    for (auto it = aOrder.rbegin(); it != aOrder.rend(); ++it)
        RecalcTaskLSLFByDGraph(*it, pGraph, pCalendar);

    for (std::size_t n = 0; n < aTasks.size(); ++n) {
        CKJTask* pTask = aTasks[n];
        UpdateSlacks(pTask, pCalendar);
        if (pTask->GetIsCriticalPath() != aWasCritical[n])
            Events()->AddEventTaskUpdateDesignIsCriticalPath(pTask);
    }
    RememberScheduleOrder(std::move(aOrder), pGraph, pCalendar);
    pContext->EndUpdate();
}

namespace {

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

// Early dates of the changed tasks and, as far as dates move, of the tasks
// after them; the ranks of the tasks given new early dates go to rTouched.
void CKJTaskManager::ForwardFrom(std::vector<CKJTask*> const& aChanged, CKJDependencyGraph* pGraph,
                                 CKJCalendarMS* pCalendar, std::vector<int>& rTouched)
{
    CRankQueue queue(m_aPMOrder.size(), true);
    for (CKJTask* pTask : aChanged)
        queue.Push(pTask->GetScheduleRank());
    double dUnused = 0.0;
    while (!queue.Empty()) {
        int const nRank = queue.Pop();
        CKJTask* pTask = m_aPMOrder[static_cast<std::size_t>(nRank)];
        double const dStart = pTask->GetEarlyStart();
        double const dFinish = pTask->GetEarlyFinish();
        RecalcTaskESEFByDGraph(pTask, pGraph, dUnused, pCalendar);
        rTouched.push_back(nRank);
        if (pTask->GetEarlyStart() != dStart || pTask->GetEarlyFinish() != dFinish)
            pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) { queue.Push(edge.m_pSlave->GetScheduleRank()); });
    }
}

// Late dates of the given tasks and, as far as dates move, of the tasks
// before them.
void CKJTaskManager::BackwardFrom(std::vector<int> const& aStarts, CKJDependencyGraph* pGraph,
                                  CKJCalendarMS* pCalendar, std::vector<int>& rTouched)
{
    CRankQueue queue(m_aPMOrder.size(), false);
    for (int nRank : aStarts)
        queue.Push(nRank);
    while (!queue.Empty()) {
        int const nRank = queue.Pop();
        CKJTask* pTask = m_aPMOrder[static_cast<std::size_t>(nRank)];
        double const dStart = pTask->GetLateStart();
        double const dFinish = pTask->GetLateFinish();
        // A phase measures its span again: its early dates may have moved.
        pTask->SetBackwardCheck(false);
        RecalcTaskLSLFByDGraph(pTask, pGraph, pCalendar);
        rTouched.push_back(nRank);
        if (pTask->GetLateStart() != dStart || pTask->GetLateFinish() != dFinish)
            pGraph->ForEachEdgeTo(pTask, [&](CKJGraphItem const& edge) { queue.Push(edge.m_pMaster->GetScheduleRank()); });
    }
}

bool CKJTaskManager::RecalcTaskDataPMFrom(std::vector<CKJTask*> const& aChanged)
{
    CKJDependencyManager* pDependencies = Dependencies();
    CKJCalendarMS* pCalendar = Workspace();
    if (pDependencies == nullptr || pCalendar == nullptr || pCalendar != m_pPMCalendar || m_aPMOrder.empty())
        return false;
    CKJDependencyGraph* pGraph = pDependencies->GetGraph();
    if (pGraph->GetVersion() != m_nPMGraphVersion || GetTaskCount() != m_nPMTaskCount ||
        ProjectStartPM() != m_dProjectStartPM)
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
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();

    std::vector<int> aForward;
    ForwardFrom(aChanged, pGraph, pCalendar, aForward);
    double dProjectFinish = 0.0;
    for (CKJTask* pEnd : m_aPMEnds)
        dProjectFinish = std::max(dProjectFinish, pEnd->GetEarlyFinish());
    std::vector<int> aTouched;
    if (dProjectFinish != m_dProjectFinishPM) {
        // Every end task is bounded by the project finish: every late date moves.
        m_dProjectFinishPM = dProjectFinish;
        for (CKJTask* pTask : m_aPMOrder)
            pTask->SetBackwardCheck(false);
        for (auto it = m_aPMOrder.rbegin(); it != m_aPMOrder.rend(); ++it)
            RecalcTaskLSLFByDGraph(*it, pGraph, pCalendar);
        for (std::size_t n = 0; n < m_aPMOrder.size(); ++n)
            aTouched.push_back(static_cast<int>(n));
    } else {
        // A task's late dates follow its successors' and its own duration.
        BackwardFrom(aForward, pGraph, pCalendar, aTouched);
        aTouched.insert(aTouched.end(), aForward.begin(), aForward.end());
        std::sort(aTouched.begin(), aTouched.end());
        aTouched.erase(std::unique(aTouched.begin(), aTouched.end()), aTouched.end());
    }
    for (int nRank : aTouched) {
        CKJTask* pTask = m_aPMOrder[static_cast<std::size_t>(nRank)];
        if (UpdateSlacks(pTask, pCalendar))
            Events()->AddEventTaskUpdateDesignIsCriticalPath(pTask);
    }
    pContext->EndUpdate();
    return true;
}
