/*
 * Creates a strategy when a kind of task is first asked for and hands the same object to later
 * tasks of that kind.
 */
#include "KJTaskRecalcStrategyFactory.h"

#include "KJAssert.h"
#include "KJTask.h"
#include "KJTaskRecalcStrategyMilstone.h"
#include "KJTaskRecalcStrategyPhase.h"
#include "KJTaskRecalcStrategyTask.h"

CKJTaskRecalcStrategyFactory::CKJTaskRecalcStrategyFactory(CQKKernelContext* pContext) : m_pContext(pContext) {}

// Defined here because destroying the map's pointers needs the complete strategy class, which the
// header only forward-declares.
CKJTaskRecalcStrategyFactory::~CKJTaskRecalcStrategyFactory() = default;

std::unique_ptr<CKJTaskRecalcStrategy> CKJTaskRecalcStrategyFactory::Make(CKJTaskType eType) const
{
    switch (eType) {
    case ttTask:
        return std::make_unique<CKJTaskRecalcStrategyTask>(m_pContext);
    case ttPhase:
        return std::make_unique<CKJTaskRecalcStrategyPhase>(m_pContext);
    case ttMilestone:
        return std::make_unique<CKJTaskRecalcStrategyMilstone>(m_pContext);
    }
    return nullptr;
}

CKJTaskRecalcStrategy* CKJTaskRecalcStrategyFactory::GetStrategy(CKJTask* pTask)
{
    CKJTaskType const eType = pTask->GetTaskType();
    auto& pStrategy = m_mapStrategies[eType];
    if (!pStrategy)
        pStrategy = Make(eType);
    KJ_ASSERT(pStrategy);
    // Two phases asked for in turn share one object, which still holds the task and keep flag last
    // set on it.
    return pStrategy.get();
}
