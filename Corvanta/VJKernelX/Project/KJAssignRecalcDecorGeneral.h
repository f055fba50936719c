#pragma once
// The window from the task's dates: a worker's from the dates entered,
// anchored at the end the task keeps fixed; a material's from the computed
// dates, carrying its quantity.

#include "KJAssignRecalcDecorBase.h"

class CKJAssignRecalcDecorGeneral : public CKJAssignRecalcDecorBase {
public:
    using CKJAssignRecalcDecorBase::CKJAssignRecalcDecorBase;

    bool CheckDates(SKJAssignRecalcBaseData& rData) override;
    // True: anchored by what the task computes; false: by what was entered.
    void SetGeneral(bool bGeneral) { m_bGeneral = bGeneral; }

private:
    bool m_bGeneral = true;
};
