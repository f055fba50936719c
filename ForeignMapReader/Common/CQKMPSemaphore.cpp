/*
 * Counts free units under a mutex and lets takers sleep until the count is above 0.
 */
#include "CQKMPSemaphore.h"

#include <stdexcept>

#include "MPDeadline.h"

CQKMPSemaphore::CQKMPSemaphore(QKULong initialCount, QKULong maximumCount)
    : m_count(initialCount), m_maximum(maximumCount)
{
    if (maximumCount == 0 || initialCount > maximumCount)
        throw std::invalid_argument("a semaphore's initial count must lie within its maximum");
}

bool CQKMPSemaphore::Lock(QKULong timeout)
{
    std::unique_lock lock(m_guard);
    if (!MPWaitUntil(m_released, lock, MPDeadline(timeout), [this] { return m_count > 0; }))
        return false;
    // Still under the guard that the wait took again, so two threads cannot both take the last
    // unit.
    --m_count;
    return true;
}

bool CQKMPSemaphore::Unlock(QKULong, QKULong* previousCount)
{
    {
        std::lock_guard lock(m_guard);
        // Written before the maximum is tested, so the caller gets the count even when the call
        // fails.
        if (previousCount != nullptr)
            *previousCount = m_count;
        if (m_count >= m_maximum)
            return false;
        ++m_count;
    }
    m_released.notify_one();
    return true;
}
