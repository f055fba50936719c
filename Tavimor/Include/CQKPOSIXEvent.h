/*
 * Lets threads wait for a signal from another thread; seen through the lock interface, locking is
 * just a wait for the event with the same time-out.
 */
#pragma once
// An event on a POSIX mutex and two conditions.

#include <pthread.h>

#include "IQKEvent.h"

class CQKPOSIXEvent final : public IQKEvent {
public:
    CQKPOSIXEvent(bool initiallySignalled, bool manualReset);
    ~CQKPOSIXEvent() override;

    CQKPOSIXEvent(const CQKPOSIXEvent&) = delete;
    CQKPOSIXEvent& operator=(const CQKPOSIXEvent&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override { return WaitForEvent(timeout); }
    // A wait leaves nothing held, so this reports success without touching the event, and
    // previousCount is never written.
    bool Unlock(QKULong = 1, QKULong* = nullptr) override { return true; }
    bool WaitForEvent(QKULong timeout = QK_INFINITE) override;
    bool SetEvent() override;
    bool PulseEvent() override;
    bool ResetEvent() override;

private:
    void SignalWaitersReleased();

    QKLong m_signalled;
    QKLong m_manualReset;
    pthread_mutex_t m_mutex;
    pthread_cond_t m_eventSet;
    QKULong m_waiters = 0;
    pthread_cond_t m_waitersReleased;
};
