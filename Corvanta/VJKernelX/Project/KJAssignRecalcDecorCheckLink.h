#pragma once
// Pushes a worker's window later, keeping its working time, when the
// task's links allow no earlier start or finish. The bounds are given by
// the caller or asked of the link manager.

#include "KJAssignRecalcDecorBase.h"

class CKJAssignRecalcDecorCheckLink : public CKJAssignRecalcDecorBase {
public:
    using CKJAssignRecalcDecorBase::CKJAssignRecalcDecorBase;

    void Reset() override;
    bool CheckDates(SKJAssignRecalcBaseData& rData) override;
    void SetBorderStart(double dStart);
    void SetBorderFinish(double dFinish);

private:
    // False when no bound applies.
    bool FindBounds(CKJAssignment* pAssignment);

    bool bBorderStart = false;
    bool bBorderFinish = false;
    double dBorderStart = 0.0;
    double dBorderFinish = 0.0;
};
