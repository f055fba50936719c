/*
 * Implements an event with one mutex and two conditions: waiters sleep on m_eventSet, and a
 * pulsing thread sleeps on m_waitersReleased until they have gone through. m_mutex guards
 * m_signalled and m_waiters. A set wakes one waiter; with manual reset that waiter signals the
 * next before it leaves, so the wake-up travels down the line, while with automatic reset it
 * clears the flag.
 */
#include "CQKPOSIXEvent.h"

#include "QKPOSIXDeadline.h"

CQKPOSIXEvent::CQKPOSIXEvent(bool initiallySignalled, bool manualReset)
    : m_signalled(initiallySignalled ? 1 : 0), m_manualReset(manualReset ? 1 : 0)
{
    pthread_mutex_init(&m_mutex, nullptr);
    QKInitMonotonicCondition(&m_eventSet);
    QKInitMonotonicCondition(&m_waitersReleased);
}

CQKPOSIXEvent::~CQKPOSIXEvent()
{
    pthread_cond_destroy(&m_waitersReleased);
    pthread_cond_destroy(&m_eventSet);
    pthread_mutex_destroy(&m_mutex);
}

bool CQKPOSIXEvent::SetEvent()
{
    if (pthread_mutex_lock(&m_mutex) != 0) return false;
    m_signalled = 1;
    pthread_mutex_unlock(&m_mutex);
    return pthread_cond_signal(&m_eventSet) == 0;
}

bool CQKPOSIXEvent::ResetEvent()
{
    if (pthread_mutex_lock(&m_mutex) != 0) return false;
    m_signalled = 0;
    pthread_mutex_unlock(&m_mutex);
    return true;
}

void CQKPOSIXEvent::SignalWaitersReleased()
{
    // Expects m_mutex held and m_waiters already lowered. With manual reset only the last waiter
    // out signals, because a pulse waits for the count to reach 0; with automatic reset any leaver
    // may be the one that took the event.
    if (m_manualReset == 0 || m_waiters == 0) pthread_cond_signal(&m_waitersReleased);
}

bool CQKPOSIXEvent::WaitForEvent(QKULong timeout)
{
    const timespec deadline = timeout == QK_INFINITE ? timespec{} : QKDeadlineAfter(timeout);
    if (pthread_mutex_lock(&m_mutex) != 0) return false;
    ++m_waiters;
    while (m_signalled == 0) {
        // A zero time-out looks at the flag once and never sleeps.
        if (timeout == 0 || QKWaitCondition(&m_eventSet, &m_mutex, timeout, deadline) != 0) break;
    }
    // A set that arrived together with the time-out still counts.
    const bool passed = m_signalled != 0;
    if (passed) {
        if (m_manualReset != 0)
            pthread_cond_signal(&m_eventSet);  // the next waiter, one after another
        else
            m_signalled = 0;  // exactly one waiter passes
    }
    --m_waiters;
    SignalWaitersReleased();
    pthread_mutex_unlock(&m_mutex);
    return passed;
}

bool CQKPOSIXEvent::PulseEvent()
{
    if (pthread_mutex_lock(&m_mutex) != 0) return false;
    // With nobody waiting, the pulse is not kept for a later waiter.
    if (m_waiters != 0) {
        m_signalled = 1;
        pthread_cond_signal(&m_eventSet);
        // Automatic reset: until the one waiter took the event; manual reset:
        // until every waiter has left.
        while (m_manualReset != 0 ? m_waiters != 0 : m_signalled != 0) {
            if (pthread_cond_wait(&m_waitersReleased, &m_mutex) != 0) break;
        }
    }
    m_signalled = 0;
    pthread_mutex_unlock(&m_mutex);
    return true;
}
