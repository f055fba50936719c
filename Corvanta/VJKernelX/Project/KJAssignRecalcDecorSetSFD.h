#pragma once
// The window from dates the caller gives: one date and the worker's
// amount, or both dates and the work that fits between them.

#include "KJAssignRecalcDecorBase.h"

class CKJAssignRecalcDecorSetSFD : public CKJAssignRecalcDecorBase {
public:
    using CKJAssignRecalcDecorBase::CKJAssignRecalcDecorBase;

    void Reset() override;
    bool CheckDates(SKJAssignRecalcBaseData& rData) override;
    void SetStart(double dStart);
    void SetFinish(double dFinish);

private:
    bool bS = false;
    bool bF = false;
    double dS = 0.0;
    double dF = 0.0;
};
