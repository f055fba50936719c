#pragma once
// A recursive mutex over a semaphore of one unit. The thread that takes the
// unit becomes the owner with a lock count of 1, also after waiting for
// another owner; the owner locks again without waiting. Owner and count
// sit under a guard that is never held while a thread waits for the unit.
//
// Unlock(count) gives back count of the owner's locks: the mutex is free
// again when none is left. Other threads, and a count above the owner's
// locks, fail and change nothing.

#include <mutex>
#include <thread>

#include "CQKMPSemaphore.h"

class CQKMPMutex : public CQKMPSemaphore {
public:
    CQKMPMutex();

    bool Lock(QKULong timeout = QK_INFINITE) override;
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

private:
    std::mutex m_ownerGuard;
    std::thread::id m_owner;
    QKULong m_lockCount = 0;
};
