#pragma once
// An event with manual or automatic reset. Lock waits for it; Unlock does
// nothing and succeeds.

#include "IQKSyncObject.h"

class IQKEvent : public IQKSyncObject {
public:
    ~IQKEvent() override = default;

    bool Lock(QKULong timeout = QK_INFINITE) override = 0;
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override = 0;
    virtual bool WaitForEvent(QKULong timeout = QK_INFINITE) = 0;
    virtual bool SetEvent() = 0;
    // Releases the threads waiting now (one for automatic reset) and leaves
    // the event cleared; with nobody waiting it only clears it.
    virtual bool PulseEvent() = 0;
    virtual bool ResetEvent() = 0;
};
