#include "CQKPOSIXMutex.h"

#include "QKPOSIXDeadline.h"

#include <atomic>

namespace {

// The thread's identity: numbered once, from a count that never goes back,
// so no later thread can take over the number of one that has ended (the
// address of a thread-local, or a pthread_t, is handed on). Never 0.
std::uintptr_t CurrentThreadToken()
{
    static std::atomic<std::uintptr_t> s_lastToken{0};
    static thread_local std::uintptr_t const token = s_lastToken.fetch_add(1, std::memory_order_relaxed) + 1;
    return token;
}

}  // namespace

CQKPOSIXMutex::CQKPOSIXMutex(bool initiallyOwned)
{
    QKInitMonotonicCondition(&m_released);
    pthread_mutex_init(&m_guard, nullptr);
    if (initiallyOwned) Lock(QK_INFINITE);
}

CQKPOSIXMutex::~CQKPOSIXMutex()
{
    pthread_mutex_destroy(&m_guard);
    pthread_cond_destroy(&m_released);
}

bool CQKPOSIXMutex::Lock(QKULong timeout)
{
    const std::uintptr_t self = CurrentThreadToken();
    // Only this thread ever stores its own token, so a relaxed read suffices.
    if (m_owner.load(std::memory_order_relaxed) == self) {
        ++m_depth;
        return true;
    }
    QKULong expected = kFree;
    if (m_state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) {
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
        return true;
    }
    if (timeout == 0) return false;
    return LockSlow(timeout, self);
}

bool CQKPOSIXMutex::LockSlow(QKULong timeout, std::uintptr_t self)
{
    const timespec deadline = timeout == QK_INFINITE ? timespec{} : QKDeadlineAfter(timeout);
    if (pthread_mutex_lock(&m_guard) != 0) return false;
    bool locked = false;
    for (;;) {
        // Marks the lock as waited for, so that its holder wakes us.
        if (m_state.exchange(kHeldWithWaiters, std::memory_order_acquire) == kFree) {
            locked = true;
            break;
        }
        if (QKWaitCondition(&m_released, &m_guard, timeout, deadline) != 0) {
            // One last try: a wake-up this wait took with it must not leave
            // the lock free while others sleep.
            locked = m_state.exchange(kHeldWithWaiters, std::memory_order_acquire) == kFree;
            break;
        }
    }
    pthread_mutex_unlock(&m_guard);
    if (locked) {
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }
    return locked;
}

bool CQKPOSIXMutex::Unlock(QKULong, QKULong*)
{
    if (m_owner.load(std::memory_order_relaxed) != CurrentThreadToken()) return false;
    if (--m_depth != 0) return true;
    m_owner.store(0, std::memory_order_relaxed);
    if (m_state.exchange(kFree, std::memory_order_release) == kHeldWithWaiters) {
        // Under the guard, so that a thread that has just found the lock
        // held and is about to wait cannot miss the wake-up.
        pthread_mutex_lock(&m_guard);
        pthread_cond_signal(&m_released);
        pthread_mutex_unlock(&m_guard);
    }
    return true;
}
