/*
 * Picks the calculation for an assignment by crossing its task's kind with whether its resource is
 * a worker, builds it on the first request and keeps it in a map for later ones. Assignments of
 * one type share a single object, so a caller must be done with one assignment before it asks for
 * the next of that type.
 */
#include "KJAssignmentRecalcStrategyFactory.h"

#include "KJAssert.h"
#include "KJAssignment.h"
#include "KJAssignmentRecalcStrategyMM.h"
#include "KJAssignmentRecalcStrategyMP.h"
#include "KJAssignmentRecalcStrategyMT.h"
#include "KJAssignmentRecalcStrategyWM.h"
#include "KJAssignmentRecalcStrategyWP.h"
#include "KJAssignmentRecalcStrategyWT.h"
#include "KJTask.h"

EKJAssignRecalcStrategy GetAssignmentType(CKJAssignment* pAssignment)
{
    bool const bWorker = pAssignment->IsWorker();
    switch (pAssignment->GetTaskIn()->GetTaskType()) {
    case ttTask: return bWorker ? eKJAssignRecalcWT : eKJAssignRecalcMT;
    case ttPhase: return bWorker ? eKJAssignRecalcWP : eKJAssignRecalcMP;
    case ttMilestone: return bWorker ? eKJAssignRecalcWM : eKJAssignRecalcMM;
    }
    // Reached only for a task type outside the three above; where the assert does not stop, the
    // assignment counts as a worker on a plain task.
    KJ_ASSERT(false);
    return eKJAssignRecalcWT;
}

CKJAssignmentRecalcStrategyFactory::CKJAssignmentRecalcStrategyFactory(CQKKernelContext* pContext)
    : m_pContext(pContext)
{
}

// Defined here because the header only declares the strategy class, and deleting the map's owned
// objects needs its full definition.
CKJAssignmentRecalcStrategyFactory::~CKJAssignmentRecalcStrategyFactory() = default;

std::unique_ptr<CKJAssignmentRecalcStrategy> CKJAssignmentRecalcStrategyFactory::Make(EKJAssignRecalcStrategy eType) const
{
    switch (eType) {
    case eKJAssignRecalcWT: return std::make_unique<CKJAssignmentRecalcStrategyWT>(m_pContext);
    case eKJAssignRecalcWP: return std::make_unique<CKJAssignmentRecalcStrategyWP>(m_pContext);
    case eKJAssignRecalcWM: return std::make_unique<CKJAssignmentRecalcStrategyWM>(m_pContext);
    case eKJAssignRecalcMT: return std::make_unique<CKJAssignmentRecalcStrategyMT>(m_pContext);
    case eKJAssignRecalcMP: return std::make_unique<CKJAssignmentRecalcStrategyMP>(m_pContext);
    case eKJAssignRecalcMM: return std::make_unique<CKJAssignmentRecalcStrategyMM>(m_pContext);
    }
    return nullptr;
}

CKJAssignmentRecalcStrategy* CKJAssignmentRecalcStrategyFactory::GetStrategy(CKJAssignment* pAssignment)
{
    EKJAssignRecalcStrategy const eType = GetAssignmentType(pAssignment);
    // The first request for a type inserts an empty slot, which the reference then fills.
    auto& pStrategy = m_mapStrategies[eType];
    if (pStrategy == nullptr)
        pStrategy = Make(eType);
    KJ_ASSERT(pStrategy);
    pStrategy->SetAssignment(pAssignment);
    return pStrategy.get();
}
