#pragma once
// The kernel's internal event manager. Every event it accepts is also queued,
// as a duplicate, in its mirror (the kernel's external manager) unless the
// mirror refuses it.

#include "CQKEventManagerT.h"
#include "CQKKernelEventBase.h"

class CQKKernelEventManager : public CQKEventManagerT<CQKEventEnum> {
public:
    using Base = CQKEventManagerT<CQKEventEnum>;

    CQKKernelEventManager() : Base(false) {}

    // Hides the base operation: mirrors, then queues e (or destroys it when
    // this manager refuses it, without flushing).
    void AddEvent(CQKKernelEventBase* e, bool flush = false);
    // Posts a changed-kernel-property event for the property.
    void AddEventChangeKernelProperty(QKLong id);

    void SetMirror(Base* mirror) { m_pMirror = mirror; }
    Base* GetMirror() const { return m_pMirror; }

private:
    Base* m_pMirror = nullptr;
};
