#include "CQKKernelEventManager.h"

#include "CQKEventUpdateKernelProp.h"

void CQKKernelEventManager::AddEvent(CQKKernelEventBase* e, bool flush)
{
    if (e == nullptr)
        return;
    if (m_pMirror != nullptr && m_pMirror->WouldAccept())
        m_pMirror->AddEvent(e->Duplicate(), false);
    // A refused event is destroyed (and counted) without flushing.
    Base::AddEvent(e, flush && WouldAccept());
}

void CQKKernelEventManager::AddEventChangeKernelProperty(QKLong id)
{
    AddEvent(new CQKEventUpdateKernelProp(id), false);
}
