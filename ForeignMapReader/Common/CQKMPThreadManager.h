#pragma once
// The companions' own thread manager: detached standard threads and the
// synchronisation objects of this folder. The process-wide manager stays
// the framework's; this one is made directly by whoever wants it.

#include <memory>

#include "CQKMPQueue.h"
#include "CQKMPTimer.h"
#include "IQKThreadManager.h"

class CQKMPThreadManager : public IQKThreadManager {
public:
    // False for a null function, or when no thread could be started; the
    // thread's ID is not kept.
    bool CreateThread(ThreadFunction function, void* argument) override;
    std::unique_ptr<IQKSyncObject> CreateSemaphore(QKULong initialCount, QKULong maximumCount) override;
    // Starts unowned whatever the flag says.
    std::unique_ptr<IQKSyncObject> CreateMutex(bool initiallyOwned) override;
    std::unique_ptr<IQKSyncObject> CreateCriticalSection() override;
    std::unique_ptr<IQKEvent> CreateEvent(bool initiallySignalled, bool manualReset) override;
    virtual std::unique_ptr<CQKMPQueue> CreateQueue();
    virtual std::unique_ptr<CQKMPTimer> CreateTimer();
};
