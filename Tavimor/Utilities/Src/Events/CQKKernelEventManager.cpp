/*
 * An event queue that can pass the same events on to a second one, the mirror, and number the
 * state of both together. The offsets keep those numbers rising when the mirror is exchanged.
 */
#include "CQKKernelEventManager.h"

#include "CQKEventUpdateKernelProp.h"

void CQKKernelEventManager::AddEvent(CQKKernelEventBase* e, bool flush)
{
    if (e == nullptr)
        return;
    // The views' queue shares the event: a layout posts ten thousand moves,
    // and a copy of each cost as much as the event.
    if (m_pMirror != nullptr && m_pMirror->WouldAccept()) {
        // Must come before the mirror gets the event, since both queues then hold one object.
        e->Share();
        m_pMirror->AddEvent(e, false);
    }
    // A refused event is destroyed (and counted) without flushing.
    Base::AddEvent(e, flush && WouldAccept());
}

void CQKKernelEventManager::AddEventUnmirrored(CQKKernelEventBase* e)
{
    if (e != nullptr)
        Base::AddEvent(e, false);
}

void CQKKernelEventManager::SetMirror(Base* mirror)
{
    std::uint64_t const before = QueueGenerations();
    std::uint64_t const mirrorBefore = MirrorGenerations();
    m_pMirror = mirror;
    // Zeroed first so that the next line measures the bare new sum. If the number was 12 and the
    // new sum is 5, the offset becomes 8 and the number 13; a larger sum works too, as unsigned
    // arithmetic wraps.
    m_nMirrorOffset = 0;
    m_nMirrorOffset = before + 1 - QueueGenerations();
    m_nMirrorOnlyOffset = 0;
    m_nMirrorOnlyOffset = mirrorBefore + 1 - MirrorGenerations();
}

std::uint64_t CQKKernelEventManager::MirrorGenerations() const
{
    return m_nMirrorOnlyOffset + (m_pMirror != nullptr ? m_pMirror->GetQueueGeneration() : 0);
}

std::uint64_t CQKKernelEventManager::GetMirrorGeneration() const
{
    if (m_pMirror == nullptr || !m_pMirror->WouldAccept())
        return 0;
    return MirrorGenerations();
}

std::uint64_t CQKKernelEventManager::QueueGenerations() const
{
    return GetQueueGeneration() + m_nMirrorOffset + (m_pMirror != nullptr ? m_pMirror->GetQueueGeneration() : 0);
}

std::uint64_t CQKKernelEventManager::GetPendingGeneration() const
{
    // A missing mirror doesn't count as refusing here, unlike in GetMirrorGeneration.
    if (!WouldAccept() || (m_pMirror != nullptr && !m_pMirror->WouldAccept()))
        return 0;
    return QueueGenerations();
}

void CQKKernelEventManager::AddEventChangeKernelProperty(QKLong id)
{
    AddEvent(new CQKEventUpdateKernelProp(id), false);
}
