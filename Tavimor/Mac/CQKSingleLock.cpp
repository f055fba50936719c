/*
 * Ties a lock on a sync object to a scope: m_locked remembers whether the lock was obtained, and
 * the destructor releases it if it is still held.
 */
#include "CQKSingleLock.h"

CQKSingleLock::CQKSingleLock(IQKSyncObject* syncObject, bool lockNow) : m_syncObject(syncObject)
{
    if (lockNow && m_syncObject != nullptr) m_locked = m_syncObject->Lock(QK_INFINITE) ? 1 : 0;
}

CQKSingleLock::~CQKSingleLock()
{
    if (m_locked != 0 && m_syncObject != nullptr) m_syncObject->Unlock(1, nullptr);
}

bool CQKSingleLock::Lock(QKULong timeout)
{
    if (m_syncObject != nullptr) m_locked = m_syncObject->Lock(timeout) ? 1 : 0;
    return m_locked != 0;
}

bool CQKSingleLock::Unlock(QKULong count, QKULong* previousCount)
{
    // The flag is cleared only when the object accepts the release; after a refusal the destructor
    // tries again.
    if (m_syncObject != nullptr && m_locked != 0 && m_syncObject->Unlock(count, previousCount)) m_locked = 0;
    return m_locked == 0;
}

bool CQKSingleLock::IsLocked() const
{
    return m_locked != 0;
}

void CQKSingleLock::ReleaseSyncObject()
{
    Unlock(1, nullptr);
    m_syncObject = nullptr;
    m_locked = 0;
}
