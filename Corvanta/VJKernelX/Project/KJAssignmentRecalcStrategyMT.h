#pragma once
// A material on a plain task: its quantity spread evenly over the task's
// working time on the workspace calendar.

#include "KJAssignmentRecalcStrategyBase.h"

class CKJAssignmentRecalcStrategyMT : public CKJAssignmentRecalcStrategyBase {
public:
    using CKJAssignmentRecalcStrategyBase::CKJAssignmentRecalcStrategyBase;

    void Calculate() override;
    double GetK() override { return m_dK; }

private:
    // Quantity per unit of working time.
    double m_dK = 0.0;
};
