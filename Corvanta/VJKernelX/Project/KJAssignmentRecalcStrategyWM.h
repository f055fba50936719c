#pragma once
// A milestone takes no time: a worker's periods are emptied.

#include "KJAssignmentRecalcStrategyBase.h"

class CKJAssignmentRecalcStrategyWM : public CKJAssignmentRecalcStrategyBase {
public:
    using CKJAssignmentRecalcStrategyBase::CKJAssignmentRecalcStrategyBase;

    double GetK() override { return 0.0; }
};
