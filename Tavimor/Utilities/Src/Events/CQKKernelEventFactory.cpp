#include "CQKKernelEventFactory.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKKernelEventManager.h"

bool CQKKernelEventFactory::AddEvent(CQKKernelEventBase* pEvent, bool bFlush)
{
    CQKKernel* pKernel = GetKernel();
    if (pKernel == nullptr) {
        delete pEvent;
        return false;
    }
    pKernel->GetInternalEventManager()->AddEvent(pEvent, bFlush);
    return true;
}
