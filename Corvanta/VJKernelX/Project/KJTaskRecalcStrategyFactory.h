/*
 * Lends out one shared strategy per kind of task; callers must not delete what they get.
 */
#pragma once
// Picks the strategy for a task's kind, creating each kind once; owns them.

#include "KJTaskTypes.h"

#include <map>
#include <memory>

class CKJTask;
class CKJTaskRecalcStrategy;
class CQKKernelContext;

class CKJTaskRecalcStrategyFactory {
public:
    explicit CKJTaskRecalcStrategyFactory(CQKKernelContext* pContext);
    ~CKJTaskRecalcStrategyFactory();
    CKJTaskRecalcStrategyFactory(CKJTaskRecalcStrategyFactory const&) = delete;
    CKJTaskRecalcStrategyFactory& operator=(CKJTaskRecalcStrategyFactory const&) = delete;

    CKJTaskRecalcStrategy* GetStrategy(CKJTask* pTask);

private:
    std::unique_ptr<CKJTaskRecalcStrategy> Make(CKJTaskType eType) const;

    // Not owned; it is passed to each strategy made.
    CQKKernelContext* m_pContext;
    // Entries are never removed, so a pointer handed out stays valid until the factory is
    // destroyed.
    std::map<CKJTaskType, std::unique_ptr<CKJTaskRecalcStrategy>> m_mapStrategies;
};
