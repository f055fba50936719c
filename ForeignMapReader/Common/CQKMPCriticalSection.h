#pragma once
// A critical region: the task inside may enter again (each entry needs its
// exit); another task waits up to the time-out. Leaving from a task that
// is not inside fails and changes nothing.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "IQKSyncObject.h"

class CQKMPCriticalSection : public IQKSyncObject {
public:
    CQKMPCriticalSection() = default;
    CQKMPCriticalSection(CQKMPCriticalSection const&) = delete;
    CQKMPCriticalSection& operator=(CQKMPCriticalSection const&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override;
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

private:
    std::mutex m_guard;
    std::condition_variable m_left;
    std::thread::id m_owner;
    QKULong m_depth = 0;
};
