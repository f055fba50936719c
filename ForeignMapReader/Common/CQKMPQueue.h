#pragma once
// A message queue: each message is three words. Lock waits for the next
// message (WaitOnQueue) and keeps it as the last one received.

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "IQKSyncObject.h"

class CQKMPQueue : public IQKSyncObject {
public:
    using Message = std::array<QKParam, 3>;

    CQKMPQueue() = default;
    CQKMPQueue(CQKMPQueue const&) = delete;
    CQKMPQueue& operator=(CQKMPQueue const&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override;
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

    bool WaitOnQueue(QKULong timeout = QK_INFINITE);
    // Sends three zero words.
    bool NotifyQueue();
    bool Notify(QKParam first, QKParam second, QKParam third);
    Message const& GetLastMessage() const { return m_last; }

private:
    std::mutex m_guard;
    std::condition_variable m_arrived;
    std::deque<Message> m_messages;
    Message m_last{};
};
