#include "KJWPCalendarMS.h"

#include "CQKKernelContext.h"

CQKObjectT<vj_ClassID>* CKJWPCalendarMS::Create(CQKContextT<vj_ClassID>* pContext)
{
    auto* pKernelContext = dynamic_cast<CQKKernelContext*>(pContext);
    return pKernelContext != nullptr ? new CKJWPCalendarMS(pKernelContext) : nullptr;
}
