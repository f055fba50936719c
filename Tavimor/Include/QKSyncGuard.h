#pragma once
// Holds a synchronisation object for one scope. Unlike CQKSingleLock it
// pairs every acquisition with its own release, so nested scopes on a
// recursive mutex balance without any bookkeeping.

#include "IQKSyncObject.h"

class QKSyncGuard {
public:
    explicit QKSyncGuard(IQKSyncObject& object) : m_object(object), m_locked(object.Lock(QK_INFINITE)) {}
    ~QKSyncGuard()
    {
        if (m_locked) m_object.Unlock(1, nullptr);
    }

    QKSyncGuard(const QKSyncGuard&) = delete;
    QKSyncGuard& operator=(const QKSyncGuard&) = delete;

private:
    IQKSyncObject& m_object;
    bool m_locked;
};

// Holds a synchronisation object for one scope when there is one: a
// stream that knows it has a single user passes none and takes no lock.
class QKOptionalSyncGuard {
public:
    explicit QKOptionalSyncGuard(IQKSyncObject* object) : m_object(object), m_locked(object != nullptr && object->Lock(QK_INFINITE)) {}
    ~QKOptionalSyncGuard()
    {
        if (m_locked) m_object->Unlock(1, nullptr);
    }

    QKOptionalSyncGuard(const QKOptionalSyncGuard&) = delete;
    QKOptionalSyncGuard& operator=(const QKOptionalSyncGuard&) = delete;

private:
    IQKSyncObject* m_object;
    bool m_locked;
};
