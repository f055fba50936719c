#pragma once
// A milestone uses no material over time: the periods are emptied.

#include "KJAssignmentRecalcStrategyBase.h"

class CKJAssignmentRecalcStrategyMM : public CKJAssignmentRecalcStrategyBase {
public:
    using CKJAssignmentRecalcStrategyBase::CKJAssignmentRecalcStrategyBase;

    double GetK() override { return 0.0; }
};
