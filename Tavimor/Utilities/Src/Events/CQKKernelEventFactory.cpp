/*
 * Routes events to the kernel's queue with its mirror, to that queue alone, or to the mirror
 * alone. Ownership passes in with the call: an event that can't be handed over is deleted, so the
 * caller must not use it after false. From AddEvent, true doesn't promise the queue kept it.
 */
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

bool CQKKernelEventFactory::AddEventInside(CQKKernelEventBase* pEvent)
{
    CQKKernel* pKernel = GetKernel();
    if (pKernel == nullptr) {
        delete pEvent;
        return false;
    }
    pKernel->GetInternalEventManager()->AddEventUnmirrored(pEvent);
    return true;
}

bool CQKKernelEventFactory::AnnounceEvent(CQKKernelEventBase* pEvent)
{
    CQKKernel* pKernel = GetKernel();
    auto* pOutside = pKernel != nullptr ? pKernel->GetInternalEventManager()->GetMirror() : nullptr;
    if (pOutside == nullptr || !pOutside->WouldAccept()) {
        delete pEvent;
        return false;
    }
    pOutside->AddEvent(pEvent, false);
    return true;
}
