#pragma once
// A holder of one synchronisation object that remembers whether it holds it.

#include "IQKSyncObject.h"

class IQKSingleLock : public IQKSyncObject {
public:
    ~IQKSingleLock() override = default;

    virtual bool IsLocked() const = 0;
};
