#pragma once
// A milestone: one moment, at the first working moment at or after its
// date, unless it sits exactly at the end of a working day.

#include "KJTaskRecalcStrategyTM.h"

class CKJTaskRecalcStrategyMilstone : public CKJTaskRecalcStrategyTM {
public:
    using CKJTaskRecalcStrategyTM::CKJTaskRecalcStrategyTM;

    void Calculate_B_E_D() override;
    void Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments) override;
    bool IsValid() override;
};
