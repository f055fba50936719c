#pragma once
// A base for objects that guard themselves: a recursive mutex of the
// process-wide thread manager, shared by copies and deleted with the last.

#include "IQKSyncObject.h"
#include "safe_ptr.h"

class CQKObjectWithGuard : public IQKSyncObject {
public:
    CQKObjectWithGuard();

    // Forwarded to the mutex; false without one.
    bool Lock(QKULong timeout = QK_INFINITE) override;
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;
    // Nobody tracks it: false.
    virtual bool IsLocked() const { return false; }

private:
    safe_ptr<IQKSyncObject> m_guard;
};
