#pragma once
// Base of a kernel's event manager, the one place where the kernel's events
// are made: each factory builds the event of one kind of change about its
// object, fills its payload and queues it on the kernel's internal event
// manager, which owns it from then on and delivers it when the outermost
// update closes. The factories take the objects' interfaces, so null stays
// null. The manager keeps no state and writes nothing.

#include "CQKKernelEventBase.h"
#include "CQKKernelManager.h"

#include <tuple>

class CQKKernelEventFactory : public CQKKernelManager {
public:
    explicit CQKKernelEventFactory(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}

    // Queues the event, flushing at once when bFlush is set. False when there
    // is no kernel to queue it: the event is deleted then.
    bool AddEvent(CQKKernelEventBase* pEvent, bool bFlush);
    // Queues the event for the kernel's external listeners only (the views).
    // For values the kernel derives and none of its managers reacts to: a
    // run that moves the project finish announces thousands of them, and
    // handing each to every manager cost more than the run. False when
    // nothing outside would take it: the event is deleted then.
    bool AnnounceEvent(CQKKernelEventBase* pEvent);
    // Queues the event for the kernel's own managers only, when the views'
    // queue still holds an undelivered event that tells them the same (see
    // CQKKernelEventManager::AddEventUnmirrored). False when there is no
    // kernel: the event is deleted then.
    bool AddEventInside(CQKKernelEventBase* pEvent);

protected:
    // The payload is complete before the event is queued: the queue
    // duplicates it for the external listeners at once. Without a kernel
    // the event is dropped, and no caller may read it: null.
    template <class TEvent, class... TValues>
    TEvent* Post(typename TEvent::Object* pObject, TValues const&... values)
    {
        TEvent* pEvent = Make<TEvent>(pObject, values...);
        return AddEvent(pEvent, false) ? pEvent : nullptr;
    }

    // As Post, for the kernel's own managers only (AddEventInside).
    template <class TEvent, class... TValues>
    TEvent* PostInside(typename TEvent::Object* pObject, TValues const&... values)
    {
        TEvent* pEvent = Make<TEvent>(pObject, values...);
        return AddEventInside(pEvent) ? pEvent : nullptr;
    }

    // An event of the object with its payload, not queued yet.
    template <class TEvent, class... TValues>
    static TEvent* Make(typename TEvent::Object* pObject, TValues const&... values)
    {
        auto* pEvent = new TEvent;
        pEvent->SetObject(pObject);
        if constexpr (sizeof...(TValues) > 0)
            pEvent->Fields() = std::tie(values...);
        return pEvent;
    }

    template <class TEvent>
    TEvent* Announce(typename TEvent::Object* pObject)
    {
        TEvent* pEvent = Make<TEvent>(pObject);
        return AnnounceEvent(pEvent) ? pEvent : nullptr;
    }
};
