#pragma once
// A counting semaphore between 0 and its maximum. Lock takes one unit,
// waiting up to the time-out; Unlock gives one back and fails when the
// count is at its maximum already.

#include <condition_variable>
#include <mutex>

#include "IQKSyncObject.h"

class CQKMPSemaphore : public IQKSyncObject {
public:
    // Throws std::invalid_argument for an initial count above the maximum
    // or a maximum of 0.
    CQKMPSemaphore(QKULong initialCount, QKULong maximumCount);
    CQKMPSemaphore(CQKMPSemaphore const&) = delete;
    CQKMPSemaphore& operator=(CQKMPSemaphore const&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override;
    // One unit, whatever the count; previousCount, when given, receives the
    // count before.
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

private:
    std::mutex m_guard;
    std::condition_variable m_released;
    QKULong m_count;
    QKULong const m_maximum;
};
