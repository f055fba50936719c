#pragma once

#include "CQKKernelObjectFactory.h"
#include "KJCalendarMS.h"

// The workspace calendar's class (0x1017): the one calendar without a base
// that tasks and links schedule through; a kernel holds exactly one.
class CKJWPCalendarMS : public CKJCalendarMS {
public:
    using CKJCalendarMS::CKJCalendarMS;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJWPCalendarMS>(pContext);
    }

    vj_ClassID GetClassID() const override { return KJClassID::WPCalendarMS; }
    bool IsKindOf(vj_ClassID nClassID) const override
    {
        return nClassID == KJClassID::WPCalendarMS || nClassID == KJClassID::CalendarMS;
    }
};
