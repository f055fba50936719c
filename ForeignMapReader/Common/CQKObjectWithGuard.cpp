/*
 * Forwards locking to a mutex made at construction, whose ownership passes by release() from the
 * manager's unique_ptr to the safe_ptr.
 */
#include "CQKObjectWithGuard.h"

#include "IQKThreadManager.h"

CQKObjectWithGuard::CQKObjectWithGuard() : m_guard(IQKThreadManager::GetInstance().CreateMutex(false).release()) {}

bool CQKObjectWithGuard::Lock(QKULong timeout)
{
    return m_guard ? m_guard->Lock(timeout) : false;
}

bool CQKObjectWithGuard::Unlock(QKULong count, QKULong* previousCount)
{
    return m_guard ? m_guard->Unlock(count, previousCount) : false;
}
