#pragma once
// Starts threads and makes synchronisation objects. Every object made here
// belongs to the caller.

#include <memory>

#include "IQKEvent.h"
#include "IQKSyncObject.h"
#include "QKTypes.h"

class IQKThreadManager {
public:
    using ThreadFunction = QKULong (*)(void* argument);

    virtual ~IQKThreadManager() = default;

    // The process-wide manager (built on first use, destroyed at exit).
    static IQKThreadManager& GetInstance();

    // Starts a detached thread running function(argument); nobody joins it.
    // False for a null function or when the thread could not start.
    virtual bool CreateThread(ThreadFunction function, void* argument) = 0;
    // An initial count above the maximum is lowered to the maximum.
    virtual std::unique_ptr<IQKSyncObject> CreateSemaphore(QKULong initialCount, QKULong maximumCount) = 0;
    // A recursive mutex; when initiallyOwned the calling thread holds it.
    virtual std::unique_ptr<IQKSyncObject> CreateMutex(bool initiallyOwned) = 0;
    virtual std::unique_ptr<IQKSyncObject> CreateCriticalSection() = 0;
    virtual std::unique_ptr<IQKEvent> CreateEvent(bool initiallySignalled, bool manualReset) = 0;
};
