#pragma once
// Ties holding a synchronisation object to the holder's lifetime. The holder
// never owns the object; it keeps a plain flag, so it serves one thread at a
// time (or an owner whose own locking orders the calls).

#include "IQKSingleLock.h"

class CQKSingleLock : public virtual IQKSingleLock {
public:
    explicit CQKSingleLock(IQKSyncObject* syncObject, bool lockNow = false);
    ~CQKSingleLock() override;

    CQKSingleLock(const CQKSingleLock&) = delete;
    CQKSingleLock& operator=(const CQKSingleLock&) = delete;

    bool Lock(QKULong timeout = QK_INFINITE) override;
    // True when the holder no longer holds the object (also when it held nothing).
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;
    bool IsLocked() const override;

protected:
    IQKSyncObject* GetSyncObject() const { return m_syncObject; }
    // Lets an owner that destroys the object first release and forget it,
    // so that this holder's destructor never touches a dead object.
    void ReleaseSyncObject();

private:
    IQKSyncObject* m_syncObject;
    QKLong m_locked = 0;
};
