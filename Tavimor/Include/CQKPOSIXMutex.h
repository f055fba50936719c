#pragma once
// A recursive mutex whose Lock honours a time-out. Only the thread that
// holds it can release it; each successful Lock needs its own Unlock.

#include <pthread.h>

#include <atomic>

#include "IQKSyncObject.h"

class CQKPOSIXMutex : public IQKSyncObject {
public:
    explicit CQKPOSIXMutex(bool initiallyOwned = false);
    ~CQKPOSIXMutex() override;

    CQKPOSIXMutex(const CQKPOSIXMutex&) = delete;
    CQKPOSIXMutex& operator=(const CQKPOSIXMutex&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override;
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

private:
    bool LockSlow(QKULong timeout);

    pthread_mutex_t m_lock;
    pthread_cond_t m_released;
    pthread_mutex_t m_guard;
    // Threads inside LockSlow; an Unlock only takes the guard to wake
    // someone when this is not zero, which keeps the uncontended path cheap.
    std::atomic<QKULong> m_waiters{0};
};
