#pragma once
// The calculation shared by every kind of task: dates from the worker
// assignments when there are any, otherwise from the task's own rule;
// then the costs.

#include "KJTaskRecalcStrategy.h"

class CKJTaskRecalcStrategyTM : public CKJTaskRecalcStrategy {
public:
    using CKJTaskRecalcStrategy::CKJTaskRecalcStrategy;

    void Calculate() override;
    void CalculateCost(std::vector<CKJAssignment*>& rAssignments) override;
    void Calculate_B_E_D() override = 0;
    void Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments) override = 0;
    bool IsValid() override = 0;

protected:
    // The links' earliest start and finish for the task; a flag stays false
    // for a bound that is absent (or when the kernel has no link manager).
    bool GetBounds(double& rStart, bool& rHasStart, double& rFinish, bool& rHasFinish);
    // Empties the man-hour periods every assignment of the vector holds.
    static void ClearManHourPeriods(std::vector<CKJAssignment*>& rAssignments);
};
