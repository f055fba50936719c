#include "CQKPOSIXMutex.h"

#include <cerrno>

#include "QKPOSIXDeadline.h"

CQKPOSIXMutex::CQKPOSIXMutex(bool initiallyOwned)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_lock, &attributes);
    pthread_mutexattr_destroy(&attributes);
    QKInitMonotonicCondition(&m_released);
    pthread_mutex_init(&m_guard, nullptr);
    if (initiallyOwned) Lock(QK_INFINITE);
}

CQKPOSIXMutex::~CQKPOSIXMutex()
{
    pthread_mutex_destroy(&m_guard);
    pthread_cond_destroy(&m_released);
    pthread_mutex_destroy(&m_lock);
}

bool CQKPOSIXMutex::Lock(QKULong timeout)
{
    // Uncontended (or recursive) acquisitions never touch the guard.
    const int result = pthread_mutex_trylock(&m_lock);
    if (result == 0) return true;
    if (result != EBUSY || timeout == 0) return false;
    return LockSlow(timeout);
}

bool CQKPOSIXMutex::LockSlow(QKULong timeout)
{
    const timespec deadline = timeout == QK_INFINITE ? timespec{} : QKDeadlineAfter(timeout);
    if (pthread_mutex_lock(&m_guard) != 0) return false;
    m_waiters.fetch_add(1);
    bool locked = false;
    for (;;) {
        const int tried = pthread_mutex_trylock(&m_lock);
        if (tried == 0) {
            locked = true;
            break;
        }
        if (tried != EBUSY) break;
        if (QKWaitCondition(&m_released, &m_guard, timeout, deadline) != 0) break;
    }
    m_waiters.fetch_sub(1);
    // A wake-up that reached a waiter which then gave up must not be lost
    // for the others.
    if (!locked && m_waiters.load() != 0) pthread_cond_signal(&m_released);
    return pthread_mutex_unlock(&m_guard) == 0 && locked;
}

bool CQKPOSIXMutex::Unlock(QKULong, QKULong*)
{
    // Fails for a thread that does not hold the lock (recursive mutexes check the owner).
    if (pthread_mutex_unlock(&m_lock) != 0) return false;
    // Pairs with the waiter's increment before its last try: either the
    // waiter's try sees the lock free, or this load sees the waiter.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_waiters.load() != 0) {
        // Under the guard, so that a thread that has just found the lock
        // busy and is about to wait cannot miss the wake-up.
        pthread_mutex_lock(&m_guard);
        pthread_cond_signal(&m_released);
        pthread_mutex_unlock(&m_guard);
    }
    return true;
}
