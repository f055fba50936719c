#pragma once
// A phase: spans its subtasks; its duration, costs and completion add up
// theirs.

#include "KJTaskRecalcStrategyTM.h"

class CKJTaskRecalcStrategyPhase : public CKJTaskRecalcStrategyTM {
public:
    using CKJTaskRecalcStrategyTM::CKJTaskRecalcStrategyTM;

    void CalculateCost(std::vector<CKJAssignment*>& rAssignments) override;
    void Calculate_B_E_D() override;
    void Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments) override;
    bool IsValid() override;

private:
    std::vector<CKJTask*> SubTasks() const;
};
