#pragma once
// A phase takes no work of its own: a worker's periods are emptied.

#include "KJAssignmentRecalcStrategyBase.h"

class CKJAssignmentRecalcStrategyWP : public CKJAssignmentRecalcStrategyBase {
public:
    using CKJAssignmentRecalcStrategyBase::CKJAssignmentRecalcStrategyBase;

    double GetK() override { return 0.0; }
};
