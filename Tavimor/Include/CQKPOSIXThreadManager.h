/*
 * Starts threads and makes synchronization objects behind abstract interfaces, so callers handle
 * no POSIX types; each object comes in a unique_ptr, which leaves the caller owning it.
 */
#pragma once
// The thread manager on POSIX threads.

#include "IQKThreadManager.h"

class CQKPOSIXThreadManager final : public IQKThreadManager {
public:
    bool CreateThread(ThreadFunction function, void* argument) override;
    std::unique_ptr<IQKSyncObject> CreateSemaphore(QKULong initialCount, QKULong maximumCount) override;
    std::unique_ptr<IQKSyncObject> CreateMutex(bool initiallyOwned) override;
    std::unique_ptr<IQKSyncObject> CreateCriticalSection() override;
    std::unique_ptr<IQKEvent> CreateEvent(bool initiallySignalled, bool manualReset) override;
};
