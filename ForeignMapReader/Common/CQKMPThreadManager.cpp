/*
 * Starts detached threads and makes the concrete synchronisation objects behind the interface
 * types. The caller owns what a factory method returns; the manager keeps no record of it.
 */
#include "CQKMPThreadManager.h"

#include <system_error>
#include <thread>

#include "CQKMPCriticalSection.h"
#include "CQKMPEvent.h"
#include "CQKMPMutex.h"
#include "CQKMPSemaphore.h"

bool CQKMPThreadManager::CreateThread(ThreadFunction function, void* argument)
{
    if (function == nullptr)
        return false;
    try {
        // Nobody can join a detached thread, so whatever the argument points to must stay valid
        // until the function is done with it.
        std::thread(function, argument).detach();
    } catch (std::system_error const&) {
        return false;
    }
    return true;
}

std::unique_ptr<IQKSyncObject> CQKMPThreadManager::CreateSemaphore(QKULong initialCount, QKULong maximumCount)
{
    // Counts that the constructor refuses make it throw, and the exception passes through to the
    // caller.
    return std::make_unique<CQKMPSemaphore>(initialCount, maximumCount);
}

std::unique_ptr<IQKSyncObject> CQKMPThreadManager::CreateMutex(bool)
{
    return std::make_unique<CQKMPMutex>();
}

std::unique_ptr<IQKSyncObject> CQKMPThreadManager::CreateCriticalSection()
{
    return std::make_unique<CQKMPCriticalSection>();
}

std::unique_ptr<IQKEvent> CQKMPThreadManager::CreateEvent(bool initiallySignalled, bool manualReset)
{
    return std::make_unique<CQKMPEvent>(initiallySignalled, manualReset);
}

std::unique_ptr<CQKMPQueue> CQKMPThreadManager::CreateQueue()
{
    return std::make_unique<CQKMPQueue>();
}

std::unique_ptr<CQKMPTimer> CQKMPThreadManager::CreateTimer()
{
    return std::make_unique<CQKMPTimer>();
}
