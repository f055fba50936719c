/*
 * Keeps messages in order of arrival and hands each to one waiting thread; a message sent while
 * nobody waits stays for the next wait.
 */
#include "CQKMPQueue.h"

#include "MPDeadline.h"

bool CQKMPQueue::Lock(QKULong timeout)
{
    return WaitOnQueue(timeout);
}

bool CQKMPQueue::Unlock(QKULong, QKULong*)
{
    return true;
}

bool CQKMPQueue::WaitOnQueue(QKULong timeout)
{
    std::unique_lock lock(m_guard);
    if (!MPWaitUntil(m_arrived, lock, MPDeadline(timeout), [this] { return !m_messages.empty(); }))
        return false;
    m_last = m_messages.front();
    m_messages.pop_front();
    return true;
}

bool CQKMPQueue::NotifyQueue()
{
    return Notify(0, 0, 0);
}

bool CQKMPQueue::Notify(QKParam first, QKParam second, QKParam third)
{
    {
        std::lock_guard lock(m_guard);
        m_messages.push_back({first, second, third});
    }
    // One message can satisfy one waiter, so waking more would gain nothing.
    m_arrived.notify_one();
    return true;
}
