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
#include "KJCalendarSnapshot.h"
#include "KJDependencyManager.h"
#include "KJEventManager.h"
#include "KJLink.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJScheduleNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDesp = 1e-6;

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

int EdgeKind(CKJLink* pLink) { return CKJScheduleNetwork::KindOf(pLink); }

bool StartsFromPredecessorStart(int nKind) { return nKind == eVJLinkStartToStart || nKind == eVJLinkStartToFinish; }

bool FixesSuccessorStart(int nKind) { return nKind == eVJLinkStartToStart || nKind == eVJLinkFinishToStart; }

struct SDates {
    double m_dStart;
    double m_dFinish;
};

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
    bool IsCritical() const { return std::fabs(m_dESEF) <= kDesp || std::fabs(m_dLSLF) <= kDesp; }
};

SSlacks SlacksOf(CKJCalendarSnapshot& calendar, SDates early, SDates late)
{
    return {WorkBetween(calendar, early.m_dStart, late.m_dStart), WorkBetween(calendar, early.m_dFinish, late.m_dFinish)};
}

// The dates of one complete run, by place in the run's order.
struct SRunDates {
    std::vector<SDates> m_aEarly;
    std::vector<SDates> m_aLate;
    std::vector<double> m_aDuration;
    std::vector<double> m_aPhaseDuration;
    std::vector<char> m_aPhase;

    SDates EarlyOf(CKJScheduleNetwork::SEdge const& edge) const
    {
        return edge.m_nOther >= 0 ? m_aEarly[edge.m_nOther]
                                  : SDates{edge.m_pOther->GetEarlyStart(), edge.m_pOther->GetEarlyFinish()};
    }
    SDates LateOf(CKJScheduleNetwork::SEdge const& edge) const
    {
        return edge.m_nOther >= 0 ? m_aLate[edge.m_nOther]
                                  : SDates{edge.m_pOther->GetLateStart(), edge.m_pOther->GetLateFinish()};
    }
};

}  // namespace

void CKJTaskManager::ResetTaskPMData(CKJTask* pTask)
{
    pTask->SetForwardCheck(false);
    pTask->SetBackwardCheck(false);
    if (pTask->GetIsCriticalPath())
        pTask->Data()->m_bIsCriticalPath = false;
}

double CKJTaskManager::GetTaskPhaseDuration(CKJCalendarSnapshot& calendar, CKJTask* pTask)
{
    if (!pTask->IsPhase())
        return pTask->GetDuration();
    if (pTask->GetBackwardCheck())
        return pTask->GetPhaseDuration();
    double const dDuration = WorkBetween(calendar, pTask->GetEarlyStart(), pTask->GetEarlyFinish());
    pTask->SetPhaseDuration(dDuration);
    return dDuration;
}

void CKJTaskManager::RecalcTaskESEFByDGraph(CKJTask* pTask, CKJDependencyGraph* pGraph, double& dProjectFinish,
                                            CKJCalendarSnapshot& calendar)
{
    if (EarlyDatesOf(pTask, pGraph, calendar))
        dProjectFinish = std::max(dProjectFinish, pTask->GetEarlyFinish());
}

// True when nothing follows the task: its early finish bounds the project.
bool CKJTaskManager::EarlyDatesOf(CKJTask* pTask, CKJDependencyGraph* pGraph, CKJCalendarSnapshot& calendar)
{
    double const dDuration = pTask->GetDuration();
    CEarlyDates early;
    pGraph->ForEachEdgeTo(pTask, [&](CKJGraphItem const& edge) {
        CKJTask* pBefore = edge.m_pMaster;
        int const nKind = EdgeKind(edge.m_pLink);
        if (pBefore == pTask || nKind == kNoConstraint)
            return;
        SDates const before{pBefore->GetEarlyStart(), pBefore->GetEarlyFinish()};
        if (nKind == kSubtaskEdge)
            early.AddSubtask(before);
        else
            early.AddLink(ForwardOverLink(calendar, nKind, edge.m_pLink->GetLag(), before, dDuration));
    });
    SDates const dates = early.Result(calendar, m_dProjectStartPM, dDuration);
    SetTask_EarlyStart(pTask, dates.m_dStart);
    SetTask_EarlyFinish(pTask, dates.m_dFinish);
    pTask->SetForwardCheck(true);
    return IsScheduleEnd(pTask, pGraph);
}

bool CKJTaskManager::IsScheduleEnd(CKJTask* pTask, CKJDependencyGraph* pGraph) const
{
    bool bConstrainsOthers = false;
    pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
        bConstrainsOthers = bConstrainsOthers || (edge.m_pSlave != pTask && EdgeKind(edge.m_pLink) != kNoConstraint);
    });
    return !bConstrainsOthers;
}

void CKJTaskManager::RecalcTaskLSLFByDGraph(CKJTask* pTask, CKJDependencyGraph* pGraph,
                                            CKJCalendarSnapshot& calendar)
{
    double const dDuration = GetTaskPhaseDuration(calendar, pTask);
    CLateDates late;
    pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
        CKJTask* pAfter = edge.m_pSlave;
        int const nKind = EdgeKind(edge.m_pLink);
        if (pAfter == pTask || nKind == kNoConstraint)
            return;
        if (nKind == kSubtaskEdge)
            late.AddPhase(calendar, pAfter->GetLateFinish(), dDuration);
        else
            late.Add(BackwardOverLink(calendar, nKind, edge.m_pLink->GetLag(),
                                      {pAfter->GetLateStart(), pAfter->GetLateFinish()}, dDuration));
    });
    SDates const dates = late.Result(calendar, m_dProjectFinishPM, dDuration);
    SetTask_LateFinish(pTask, dates.m_dFinish);
    SetTask_LateStart(pTask, dates.m_dStart);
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
bool CKJTaskManager::UpdateSlacks(CKJTask* pTask, CKJCalendarSnapshot& calendar)
{
    SSlacks const slacks = SlacksOf(calendar, {pTask->GetEarlyStart(), pTask->GetEarlyFinish()},
                                    {pTask->GetLateStart(), pTask->GetLateFinish()});
    return WriteSlacks(pTask, slacks.m_dESEF, slacks.m_dLSLF, slacks.IsCritical());
}

// The flag is written without an event of its own: the caller posts one
// when it differs from what the task had before the run.
bool CKJTaskManager::WriteSlacks(CKJTask* pTask, double dESEF, double dLSLF, bool bCritical)
{
    SetTask_ESEFSlack(pTask, dESEF);
    SetTask_LSLFSlack(pTask, dLSLF);
    if (bCritical == pTask->GetIsCriticalPath())
        return false;
    pTask->Data()->m_bIsCriticalPath = bCritical;
    return true;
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
    CKJCalendarSnapshot calendar(pCalendar);
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();

    std::vector<CKJTask*> aTasks;
    aTasks.reserve(static_cast<std::size_t>(GetTaskCount()));
    for (int n = 0; n < GetTaskCount(); ++n)
        if (CKJTask* pTask = GetTaskAt(n); pTask != nullptr && !pTask->IsDelete())
            aTasks.push_back(pTask);
    m_dProjectStartPM = ProjectStartPM();
    bool bSameOrder = false;
    std::vector<CKJTask*> aOrder = ScheduleOrder(aTasks, pGraph, bSameOrder);
    if (bSameOrder && m_pPMNetwork != nullptr && m_pPMNetwork->GetSize() == aOrder.size())
        m_pPMNetwork->Refresh();
    else
        m_pPMNetwork = std::make_unique<CKJScheduleNetwork>(aOrder, pGraph);
    CKJScheduleNetwork const& network = *m_pPMNetwork;
    std::size_t const nCount = aOrder.size();

    // Both passes work on arrays; the tasks are written once at the end,
    // and only where a value changed, so a run that changes nothing leaves
    // the records as they were.
    SRunDates run;
    run.m_aEarly.resize(nCount);
    run.m_aLate.resize(nCount);
    run.m_aDuration.resize(nCount);
    run.m_aPhaseDuration.resize(nCount);
    run.m_aPhase.resize(nCount);
    for (std::size_t n = 0; n < nCount; ++n) {
        run.m_aDuration[n] = aOrder[n]->GetDuration();
        run.m_aPhase[n] = aOrder[n]->IsPhase() ? 1 : 0;
    }

    double dProjectFinish = 0.0;
    m_aPMEnds.clear();
    for (std::size_t n = 0; n < nCount; ++n) {
        double const dDuration = run.m_aDuration[n];
        CEarlyDates early;
        network.ForEachIn(n, [&](CKJScheduleNetwork::SEdge const& edge) {
            if (edge.m_nKind == kSubtaskEdge)
                early.AddSubtask(run.EarlyOf(edge));
            else
                early.AddLink(ForwardOverLink(calendar, edge.m_nKind, edge.m_dLag, run.EarlyOf(edge), dDuration));
        });
        run.m_aEarly[n] = early.Result(calendar, m_dProjectStartPM, dDuration);
        bool bEnd = true;
        network.ForEachOut(n, [&](CKJScheduleNetwork::SEdge const&) { bEnd = false; });
        if (bEnd) {
            dProjectFinish = std::max(dProjectFinish, run.m_aEarly[n].m_dFinish);
            m_aPMEnds.push_back(aOrder[n]);
        }
    }
    m_dProjectFinishPM = dProjectFinish;
    for (std::size_t n = nCount; n-- > 0;) {
        double dDuration = run.m_aDuration[n];
        if (run.m_aPhase[n] != 0) {
            dDuration = WorkBetween(calendar, run.m_aEarly[n].m_dStart, run.m_aEarly[n].m_dFinish);
            run.m_aPhaseDuration[n] = dDuration;
        }
        CLateDates late;
        network.ForEachOut(n, [&](CKJScheduleNetwork::SEdge const& edge) {
            if (edge.m_nKind == kSubtaskEdge)
                late.AddPhase(calendar, run.LateOf(edge).m_dFinish, dDuration);
            else
                late.Add(BackwardOverLink(calendar, edge.m_nKind, edge.m_dLag, run.LateOf(edge), dDuration));
        });
        run.m_aLate[n] = late.Result(calendar, m_dProjectFinishPM, dDuration);
    }

    // Written in the order the passes met the tasks, as the views expect
    // their events.
    for (std::size_t n = 0; n < nCount; ++n) {
        SetTask_EarlyStart(aOrder[n], run.m_aEarly[n].m_dStart);
        SetTask_EarlyFinish(aOrder[n], run.m_aEarly[n].m_dFinish);
        aOrder[n]->SetForwardCheck(true);
    }
    for (std::size_t n = nCount; n-- > 0;) {
        if (run.m_aPhase[n] != 0)
            aOrder[n]->SetPhaseDuration(run.m_aPhaseDuration[n]);
        SetTask_LateFinish(aOrder[n], run.m_aLate[n].m_dFinish);
        SetTask_LateStart(aOrder[n], run.m_aLate[n].m_dStart);
        aOrder[n]->SetBackwardCheck(true);
    }
    for (CKJTask* pTask : aTasks) {
        std::size_t const n = static_cast<std::size_t>(pTask->GetScheduleRank());
        SSlacks const slacks = SlacksOf(calendar, run.m_aEarly[n], run.m_aLate[n]);
        if (WriteSlacks(pTask, slacks.m_dESEF, slacks.m_dLSLF, slacks.IsCritical()))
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
                                 CKJCalendarSnapshot& calendar, std::vector<int>& rTouched)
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
        RecalcTaskESEFByDGraph(pTask, pGraph, dUnused, calendar);
        rTouched.push_back(nRank);
        if (pTask->GetEarlyStart() != dStart || pTask->GetEarlyFinish() != dFinish)
            pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) { queue.Push(edge.m_pSlave->GetScheduleRank()); });
    }
}

// Late dates of the given tasks and, as far as dates move, of the tasks
// before them.
void CKJTaskManager::BackwardFrom(std::vector<int> const& aStarts, CKJDependencyGraph* pGraph,
                                  CKJCalendarSnapshot& calendar, std::vector<int>& rTouched)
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
        RecalcTaskLSLFByDGraph(pTask, pGraph, calendar);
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
    CKJCalendarSnapshot calendar(pCalendar);
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();

    std::vector<int> aForward;
    ForwardFrom(aChanged, pGraph, calendar, aForward);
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
            RecalcTaskLSLFByDGraph(*it, pGraph, calendar);
        for (std::size_t n = 0; n < m_aPMOrder.size(); ++n)
            aTouched.push_back(static_cast<int>(n));
    } else {
        // A task's late dates follow its successors' and its own duration.
        BackwardFrom(aForward, pGraph, calendar, aTouched);
        aTouched.insert(aTouched.end(), aForward.begin(), aForward.end());
        std::sort(aTouched.begin(), aTouched.end());
        aTouched.erase(std::unique(aTouched.begin(), aTouched.end()), aTouched.end());
    }
    for (int nRank : aTouched) {
        CKJTask* pTask = m_aPMOrder[static_cast<std::size_t>(nRank)];
        if (UpdateSlacks(pTask, calendar))
            Events()->AddEventTaskUpdateDesignIsCriticalPath(pTask);
    }
    pContext->EndUpdate();
    return true;
}
