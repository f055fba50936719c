/*
 * Builds recursive ownership on the base semaphore, whose single unit stays taken while the
 * owner's count is above 0.
 */
#include "CQKMPMutex.h"

CQKMPMutex::CQKMPMutex() : CQKMPSemaphore(1, 1) {}

bool CQKMPMutex::Lock(QKULong timeout)
{
    auto const self = std::this_thread::get_id();
    {
        std::lock_guard guard(m_ownerGuard);
        if (m_lockCount > 0 && m_owner == self) {
            ++m_lockCount;
            return true;
        }
    }
    // Waited for without the guard, so that the owner can unlock meanwhile.
    if (!CQKMPSemaphore::Lock(timeout))
        return false;
    std::lock_guard guard(m_ownerGuard);
    m_owner = self;
    m_lockCount = 1;
    return true;
}

bool CQKMPMutex::Unlock(QKULong count, QKULong* previousCount)
{
    {
        std::lock_guard guard(m_ownerGuard);
        if (m_lockCount == 0 || m_owner != std::this_thread::get_id() || count == 0 || count > m_lockCount)
            return false;
        if (previousCount != nullptr)
            *previousCount = m_lockCount;
        // After three locks, Unlock(2) leaves 1 and the unit stays taken.
        m_lockCount -= count;
        if (m_lockCount > 0)
            return true;
        // Cleared before the unit goes back: afterwards the next thread may already have entered
        // itself as owner, and that would be wiped.
        m_owner = {};
    }
    return CQKMPSemaphore::Unlock();
}
