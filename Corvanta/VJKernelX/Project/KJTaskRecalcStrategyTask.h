#pragma once
// A plain task: two of start, finish and duration were entered, the third
// follows on the workspace calendar within the bounds of its links.

#include "KJTaskRecalcStrategyTM.h"

class CKJTaskRecalcStrategyTask : public CKJTaskRecalcStrategyTM {
public:
    using CKJTaskRecalcStrategyTM::CKJTaskRecalcStrategyTM;

    void Calculate_B_E_D() override;
    void Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments) override;
    bool IsValid() override;
};
