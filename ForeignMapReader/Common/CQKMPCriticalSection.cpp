/*
 * Holds the inner mutex only for bookkeeping, not while a task is inside the region; waiting tasks
 * sleep on the condition variable.
 */
#include "CQKMPCriticalSection.h"

#include "MPDeadline.h"

bool CQKMPCriticalSection::Lock(QKULong timeout)
{
    auto const self = std::this_thread::get_id();
    std::unique_lock lock(m_guard);
    if (m_owner == self) {
        ++m_depth;
        return true;
    }
    if (!MPWaitUntil(m_left, lock, MPDeadline(timeout), [this] { return m_depth == 0; }))
        return false;
    m_owner = self;
    m_depth = 1;
    return true;
}

bool CQKMPCriticalSection::Unlock(QKULong, QKULong*)
{
    std::unique_lock lock(m_guard);
    if (m_depth == 0 || m_owner != std::this_thread::get_id())
        return false;
    // After two entries the first exit leaves depth 1, so the owner stays and nobody is woken.
    if (--m_depth == 0) {
        m_owner = {};
        lock.unlock();
        m_left.notify_one();
    }
    return true;
}
