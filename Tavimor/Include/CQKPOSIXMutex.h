#pragma once
// A recursive mutex whose Lock honours a time-out. Only the thread that
// holds it can release it; each successful Lock needs its own Unlock.
// Waiting threads sleep on a POSIX condition under a guard mutex.

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "IQKSyncObject.h"

class CQKPOSIXMutex : public IQKSyncObject {
public:
    explicit CQKPOSIXMutex(bool initiallyOwned = false);
    ~CQKPOSIXMutex() override;

    CQKPOSIXMutex(const CQKPOSIXMutex&) = delete;
    CQKPOSIXMutex& operator=(const CQKPOSIXMutex&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override;
    // False, changing nothing, from a thread that does not hold the lock.
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

private:
    bool LockSlow(QKULong timeout, std::uintptr_t self);

    // The lock word: free, held, or held with threads (possibly) waiting in
    // LockSlow. Taking a free lock and releasing one nobody waits for cost
    // one atomic step each; the guard and the condition serve waiters only.
    enum : QKULong { kFree = 0, kHeld = 1, kHeldWithWaiters = 2 };
    std::atomic<QKULong> m_state{kFree};
    // The holding thread (see CurrentThreadToken) and its nesting depth,
    // which only the holder touches.
    std::atomic<std::uintptr_t> m_owner{0};
    QKULong m_depth = 0;
    pthread_cond_t m_released;
    pthread_mutex_t m_guard;
};
