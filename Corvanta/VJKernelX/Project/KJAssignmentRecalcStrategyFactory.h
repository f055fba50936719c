#pragma once
// Hands out the strategy of an assignment's type, bound to the assignment.
// Each type's strategy is made once and serves every assignment of the
// type in turn; the factory owns them.

#include "KJAssignRecalcBaseData.h"

#include <map>
#include <memory>

class CKJAssignmentRecalcStrategy;
class CQKKernelContext;

// Which strategy an assignment needs: its task's kind and whether its
// resource is a worker.
EKJAssignRecalcStrategy GetAssignmentType(CKJAssignment* pAssignment);

class CKJAssignmentRecalcStrategyFactory {
public:
    explicit CKJAssignmentRecalcStrategyFactory(CQKKernelContext* pContext);
    ~CKJAssignmentRecalcStrategyFactory();
    CKJAssignmentRecalcStrategyFactory(CKJAssignmentRecalcStrategyFactory const&) = delete;
    CKJAssignmentRecalcStrategyFactory& operator=(CKJAssignmentRecalcStrategyFactory const&) = delete;

    CKJAssignmentRecalcStrategy* GetStrategy(CKJAssignment* pAssignment);

private:
    std::unique_ptr<CKJAssignmentRecalcStrategy> Make(EKJAssignRecalcStrategy eType) const;

    std::map<EKJAssignRecalcStrategy, std::unique_ptr<CKJAssignmentRecalcStrategy>> m_mapStrategies;
    CQKKernelContext* m_pContext;
};
