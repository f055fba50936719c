/*
 * Runs the base checks on a dependency graph that is current: pending kernel events are flushed
 * first, with recalculation switched off during the delivery, and then the base class decides.
 * FindCycle is the depth-first search the base falls back on, walking graph edges from successor
 * to successor.
 */
#include "KJLinkCycleCheckerEx.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJDependencyManager.h"
#include "KJLinkRecalcSwitch.h"

void KJFlushEventsWithoutRecalc(CQKKernel* pKernel, IKJRecalcSwitch* pSwitch)
{
    if (pKernel == nullptr)
        return;
    // Both states are read before the flush, since the switch is changed below and the delivery
    // may clear or raise the request.
    bool const bEnabled = pSwitch != nullptr ? pSwitch->GetEnableRecalcPM() : true;
    bool const bPending = pSwitch != nullptr && pSwitch->IsCriticalPathPending();
    pKernel->BeginUpdate();
    if (pSwitch != nullptr)
        pSwitch->SetEnableRecalcPM(false);
    pKernel->GetInternalEventManager()->FlushEvents();
    // A request that was waiting stays, and so does the delivery's own: the
    // changes it delivered still have to reach the critical path. The
    // delivery's request keeps what it changed, so a run over the changes
    // can still serve it.
    if (pSwitch != nullptr) {
        bool const bRaised = pSwitch->IsCriticalPathPending();
        pSwitch->SetEnableRecalcPM(bEnabled);
        if (bPending && !bRaised)
            pSwitch->SetCriticalPathPending(true);
    }
    pKernel->EndUpdate();
}

void CKJLinkCycleCheckerEx::UpdateGraph()
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    auto* pSwitch = pObjects != nullptr
                        ? dynamic_cast<IKJRecalcSwitch*>(pObjects->GetManagerT(KJClassID::TaskManager))
                        : nullptr;
    KJFlushEventsWithoutRecalc(GetKernel(), pSwitch);
}

int CKJLinkCycleCheckerEx::CheckCycle(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, CKJLink* pLink)
{
    UpdateGraph();
    return CKJLinkCycleCheckerBase::CheckCycle(pFrom, pTo, eType, pLink);
}

int CKJLinkCycleCheckerEx::CheckCycle(CKJProject* pProject, CKJTask* pTask, int nPos)
{
    UpdateGraph();
    return CKJLinkCycleCheckerBase::CheckCycle(pProject, pTask, nPos);
}

int CKJLinkCycleCheckerEx::FindCycle(CKJTask* pA, CKJTask* pB, std::set<CKJTask*>& rVisited)
{
    // The set holds the path walked so far, so a task that cannot be inserted closes a loop.
    if (!rVisited.insert(pB).second)
        return KJLinkResult::Cycle;
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    CKJDependencyManager* pDependencies =
        pObjects != nullptr ? pObjects->GetManager<CKJDependencyManager>() : nullptr;
    if (pDependencies == nullptr)
        return KJLinkResult::NotCheckable;
    for (CKJGraphItem const* pEdge : pDependencies->GetGraph()->EdgesFrom(pB)) {
        if (pEdge->m_pSlave == pA || FindCycle(pA, pEdge->m_pSlave, rVisited) != 0)
            return KJLinkResult::Cycle;
    }
    // Leaving the path lets another branch reach the same task: with B to C, B to D, C to E and D
    // to E, E is entered twice and is no cycle.
    rVisited.erase(pB);
    return KJLinkResult::Accepted;
}
