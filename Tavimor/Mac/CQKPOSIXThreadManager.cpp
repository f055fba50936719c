/*
 * Starts detached threads and hands out the semaphore, mutex, critical section and event as
 * interface pointers that the caller owns. A new thread gets its function and argument in a
 * heap-allocated ThreadStart, which RunThread takes over and frees.
 */
#include "CQKPOSIXThreadManager.h"

#include <pthread.h>

#include "CQKPOSIXCriticalSection.h"
#include "CQKPOSIXEvent.h"
#include "CQKPOSIXMutex.h"
#include "CQKPOSIXSemaphore.h"

namespace {

struct ThreadStart {
    IQKThreadManager::ThreadFunction function;
    void* argument;
};

void* RunThread(void* start)
{
    // Owns the record from here on, so it is deleted after the function returns.
    const std::unique_ptr<ThreadStart> owned(static_cast<ThreadStart*>(start));
    owned->function(owned->argument);
    return nullptr;
}

}  // namespace

IQKThreadManager& IQKThreadManager::GetInstance()
{
    // Built at the first call; if several threads arrive together, the language lets just one of
    // them build it.
    static CQKPOSIXThreadManager manager;
    return manager;
}

bool CQKPOSIXThreadManager::CreateThread(ThreadFunction function, void* argument)
{
    if (function == nullptr) return false;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    // Nobody joins these threads; detached, they leave nothing behind.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto start = std::make_unique<ThreadStart>(ThreadStart{function, argument});
    pthread_t thread;
    // The record stays owned here during the call, so a failed start frees it. After a successful
    // one the new thread may already have deleted it, and release() only drops the pointer without
    // touching the record.
    const bool started = pthread_create(&thread, &attributes, &RunThread, start.get()) == 0;
    pthread_attr_destroy(&attributes);
    if (started) start.release();  // the thread owns it now
    return started;
}

std::unique_ptr<IQKSyncObject> CQKPOSIXThreadManager::CreateSemaphore(QKULong initialCount, QKULong maximumCount)
{
    return std::make_unique<CQKPOSIXSemaphore>(initialCount, maximumCount);
}

std::unique_ptr<IQKSyncObject> CQKPOSIXThreadManager::CreateMutex(bool initiallyOwned)
{
    return std::make_unique<CQKPOSIXMutex>(initiallyOwned);
}

std::unique_ptr<IQKSyncObject> CQKPOSIXThreadManager::CreateCriticalSection()
{
    return std::make_unique<CQKPOSIXCriticalSection>();
}

std::unique_ptr<IQKEvent> CQKPOSIXThreadManager::CreateEvent(bool initiallySignalled, bool manualReset)
{
    return std::make_unique<CQKPOSIXEvent>(initiallySignalled, manualReset);
}
