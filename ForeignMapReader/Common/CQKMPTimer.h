#pragma once
// A one-shot timer: armed for a number of milliseconds from now, it
// signals a semaphore, sets the flags of an event or sends a message to a
// queue when it fires. Lock delays the calling thread by the time-out
// (QK_INFINITE is taken as that many milliseconds, as the arming takes
// it). The timer waits on a thread of its own, which Stop and the
// destructor end.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "IQKSyncObject.h"

class CQKMPEvent;
class CQKMPQueue;
class CQKMPSemaphore;

class CQKMPTimer : public IQKSyncObject {
public:
    CQKMPTimer() = default;
    ~CQKMPTimer() override;
    CQKMPTimer(CQKMPTimer const&) = delete;
    CQKMPTimer& operator=(CQKMPTimer const&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override;
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

    bool Set(QKULong milliseconds, CQKMPSemaphore* semaphore);
    bool Set(QKULong milliseconds, CQKMPEvent* event);
    bool Set(QKULong milliseconds, CQKMPQueue* queue, QKParam word, QKParam second, QKParam third);
    // Notification IDs of another system's kernel have no counterpart here:
    // false, nothing armed.
    bool Set(QKULong milliseconds, QKParam notificationID, QKParam first, QKParam second, QKParam third);
    // Cancels a pending firing; false when none was pending.
    bool Stop();
    // Fires `milliseconds` from now (again, when it fired or was stopped);
    // false when nothing was set to be told.
    bool Arm(QKULong milliseconds);

private:
    bool SetAndArm(QKULong milliseconds, std::function<void()> fire);
    void EndWaiter();

    std::mutex m_guard;
    std::condition_variable m_cancelled;
    std::function<void()> m_fire;
    std::thread m_waiter;
    bool m_pending = false;
};
