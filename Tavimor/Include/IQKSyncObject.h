#pragma once
// Everything that can be waited on: mutexes, critical sections, semaphores
// and events. Failures come back as false, never as exceptions.

#include "QKTypes.h"

class IQKSyncObject {
public:
    virtual ~IQKSyncObject() = default;

    // timeout in milliseconds; QK_INFINITE waits without limit, 0 tries once.
    virtual bool Lock(QKULong timeout = QK_INFINITE) = 0;
    // count: units to release (semaphores); previousCount, when given,
    // receives the count before the release (semaphores only).
    virtual bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) = 0;
};
