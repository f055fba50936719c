#pragma once
// A phase uses no material of its own: the periods are emptied.

#include "KJAssignmentRecalcStrategyBase.h"

class CKJAssignmentRecalcStrategyMP : public CKJAssignmentRecalcStrategyBase {
public:
    using CKJAssignmentRecalcStrategyBase::CKJAssignmentRecalcStrategyBase;

    double GetK() override { return 0.0; }
};
