#pragma once
// A worker on a plain task works at its use in percent of full time.

#include "KJAssignmentRecalcStrategyBase.h"

class CKJAssignmentRecalcStrategyWT : public CKJAssignmentRecalcStrategyBase {
public:
    using CKJAssignmentRecalcStrategyBase::CKJAssignmentRecalcStrategyBase;

    double GetK() override;
};
