/*
 * Counts units under m_mutex: Lock takes one, sleeping on m_unitAvailable while there are none,
 * and Unlock gives back one or more at once. The constructor caps the initial count at the
 * maximum, and Unlock refuses whatever would exceed it.
 */
#include "CQKPOSIXSemaphore.h"

#include <algorithm>

#include "QKPOSIXDeadline.h"

CQKPOSIXSemaphore::CQKPOSIXSemaphore(QKULong initialCount, QKULong maximumCount)
    : m_count(std::min(initialCount, maximumCount)), m_maximumCount(maximumCount)
{
    QKInitMonotonicCondition(&m_unitAvailable);
    pthread_mutex_init(&m_mutex, nullptr);
}

CQKPOSIXSemaphore::~CQKPOSIXSemaphore()
{
    pthread_mutex_destroy(&m_mutex);
    pthread_cond_destroy(&m_unitAvailable);
}

bool CQKPOSIXSemaphore::Lock(QKULong timeout)
{
    const timespec deadline = timeout == QK_INFINITE ? timespec{} : QKDeadlineAfter(timeout);
    if (pthread_mutex_lock(&m_mutex) != 0) return false;
    bool taken = true;
    while (m_count == 0) {
        if (timeout == 0 || QKWaitCondition(&m_unitAvailable, &m_mutex, timeout, deadline) != 0) {
            // A unit given back just as the wait ended is still taken.
            taken = m_count > 0;
            break;
        }
    }
    if (taken) --m_count;
    pthread_mutex_unlock(&m_mutex);
    return taken;
}

bool CQKPOSIXSemaphore::Unlock(QKULong count, QKULong* previousCount)
{
    if (pthread_mutex_lock(&m_mutex) != 0) return false;
    // Compares with the room left rather than adding, so the sum cannot wrap: with a maximum of 5
    // and a count of 3, giving back 3 exceeds the room of 2 and changes nothing.
    const bool refused = count == 0 || m_count >= m_maximumCount || count > m_maximumCount - m_count;
    if (refused) {
        pthread_mutex_unlock(&m_mutex);
        return false;
    }
    if (previousCount != nullptr) *previousCount = m_count;
    m_count += count;
    pthread_mutex_unlock(&m_mutex);
    bool signalled = true;
    for (QKULong unit = 0; unit < count; ++unit) signalled = pthread_cond_signal(&m_unitAvailable) == 0 && signalled;
    return signalled;
}
