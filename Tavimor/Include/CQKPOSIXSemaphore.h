#pragma once
// A counting semaphore between 0 and a maximum.

#include <pthread.h>

#include "IQKSyncObject.h"

class CQKPOSIXSemaphore final : public IQKSyncObject {
public:
    CQKPOSIXSemaphore(QKULong initialCount, QKULong maximumCount);
    ~CQKPOSIXSemaphore() override;

    CQKPOSIXSemaphore(const CQKPOSIXSemaphore&) = delete;
    CQKPOSIXSemaphore& operator=(const CQKPOSIXSemaphore&) = delete;

    // Takes one unit, waiting up to timeout ms for one to be released.
    bool Lock(QKULong timeout = QK_INFINITE) override;
    // Refused (false, nothing stored) for a count of 0 or one that would pass the maximum.
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;

private:
    pthread_cond_t m_unitAvailable;
    pthread_mutex_t m_mutex;
    QKULong m_count;
    QKULong m_maximumCount;
};
