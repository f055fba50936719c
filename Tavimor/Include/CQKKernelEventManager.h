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
    // Queues e here alone (or destroys it when this manager refuses it): for
    // a change the mirror still holds an undelivered event of, which its
    // listeners read when they take it. A layout moves every topic on a side
    // once per topic it adds, and the mirror, delivered only when the
    // outermost update closes, held each of those moves until then.
    void AddEventUnmirrored(CQKKernelEventBase* e);
    // Posts a changed-kernel-property event for the property.
    void AddEventChangeKernelProperty(QKLong id);

    void SetMirror(Base* mirror);
    Base* GetMirror() const { return m_pMirror; }

    // Moves whenever this manager or its mirror starts a new array: an
    // event both queued under the same number waits in both, undelivered,
    // so a later change of the same kind to the same object may be told
    // by that event alone. 0 while either would refuse an event.
    std::uint64_t GetPendingGeneration() const;
    // Moves whenever the mirror starts a new array (also when the mirror is
    // replaced): an event mirrored under the same number still waits there,
    // undelivered. 0 without a mirror or while it would refuse an event.
    std::uint64_t GetMirrorGeneration() const;

private:
    // Both managers' generations, moving forward when the mirror is replaced.
    std::uint64_t QueueGenerations() const;
    // The mirror's generation alone, moving forward in the same way.
    std::uint64_t MirrorGenerations() const;

    Base* m_pMirror = nullptr;
    std::uint64_t m_nMirrorOffset = 0;
    // Keeps the mirror's own count moving forward when it is replaced.
    std::uint64_t m_nMirrorOnlyOffset = 0;
};
