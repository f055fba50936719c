#pragma once
// The kernel's internal event manager. Every event it accepts is also queued,
// as a duplicate, in its mirror (the kernel's external manager) unless the
// mirror refuses it.

#include "CQKEventManagerT.h"
#include "CQKKernelEventBase.h"

#include <cstdint>

class CQKKernelEventManager : public CQKEventManagerT<CQKEventEnum> {
public:
    using Base = CQKEventManagerT<CQKEventEnum>;

    CQKKernelEventManager() : Base(false) {}

    // Hides the base operation: mirrors, then queues e (or destroys it when
    // this manager refuses it, without flushing).
    void AddEvent(CQKKernelEventBase* e, bool flush = false);
    // Posts a changed-kernel-property event for the property.
    void AddEventChangeKernelProperty(QKLong id);

    void SetMirror(Base* mirror);
    Base* GetMirror() const { return m_pMirror; }

    // Moves whenever this manager or its mirror starts a new array: an
    // event both queued under the same number waits in both, undelivered,
    // so a later change of the same kind to the same object may be told
    // by that event alone. 0 while either would refuse an event.
    std::uint64_t GetPendingGeneration() const;

private:
    // Both managers' generations, moving forward when the mirror is replaced.
    std::uint64_t QueueGenerations() const;

    Base* m_pMirror = nullptr;
    std::uint64_t m_nMirrorOffset = 0;
};
