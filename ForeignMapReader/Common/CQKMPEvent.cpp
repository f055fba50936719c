/*
 * Lets threads wait for flags that a wait clears again or, with manual reset, for a mark that
 * stays until a reset. Setters change the state under the guard and notify after leaving it.
 */
#include "CQKMPEvent.h"

#include "MPDeadline.h"

CQKMPEvent::CQKMPEvent(bool initiallySignalled, bool manualReset) : m_manualReset(manualReset)
{
    if (initiallySignalled)
        SetEvent();
}

bool CQKMPEvent::Lock(QKULong timeout)
{
    return WaitForEvent(timeout);
}

bool CQKMPEvent::Unlock(QKULong, QKULong*)
{
    return true;
}

bool CQKMPEvent::WaitForEvent(QKULong timeout)
{
    std::unique_lock lock(m_guard);
    if (m_manualReset && m_signalled)
        return true;
    // A thread that arrives after a pulse takes the raised count here and so is not released by
    // that pulse.
    std::uint64_t const pulses = m_pulses;
    auto const released = [&] { return m_flags != 0 || m_pulses != pulses || (m_manualReset && m_signalled); };
    if (!MPWaitUntil(m_changed, lock, MPDeadline(timeout), released))
        return false;
    // One waiter takes all the flags: without manual reset the others woken by the same SetEvent
    // find 0 and sleep on.
    m_flags = 0;
    return true;
}

bool CQKMPEvent::SetEvent()
{
    {
        std::lock_guard lock(m_guard);
        m_signalled = true;
        m_flags = 0xFFFFFFFFu;
    }
    m_changed.notify_all();
    return true;
}

void CQKMPEvent::SetFlags()
{
    {
        std::lock_guard lock(m_guard);
        m_flags = 0xFFFFFFFFu;
    }
    m_changed.notify_all();
}

bool CQKMPEvent::ResetEvent()
{
    {
        std::lock_guard lock(m_guard);
        m_signalled = false;
        if (m_flags == 0)
            return true;
        m_flags = 0;
        ++m_pulses;
    }
    m_changed.notify_all();
    return true;
}

bool CQKMPEvent::PulseEvent()
{
    bool const set = SetEvent();
    ResetEvent();
    return set;
}
