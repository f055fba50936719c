/*
 * Runs each arming on a thread of its own that sleeps until the deadline or a cancellation and, at
 * the deadline, calls the stored action. The Set forms with a target wrap it in such an action and
 * arm at once, while Arm reuses the stored one. EndWaiter cancels and joins the thread before a
 * new one starts.
 */
#include "CQKMPTimer.h"

#include <chrono>

#include "CQKMPEvent.h"
#include "CQKMPQueue.h"
#include "CQKMPSemaphore.h"
#include "MPDeadline.h"

CQKMPTimer::~CQKMPTimer()
{
    EndWaiter();
}

bool CQKMPTimer::Lock(QKULong timeout)
{
    std::this_thread::sleep_until(MPClock::now() + std::chrono::milliseconds(timeout));
    return true;
}

bool CQKMPTimer::Unlock(QKULong, QKULong*)
{
    return true;
}

bool CQKMPTimer::Set(QKULong milliseconds, CQKMPSemaphore* semaphore)
{
    if (semaphore == nullptr)
        return false;
    return SetAndArm(milliseconds, [semaphore] { semaphore->Unlock(); });
}

bool CQKMPTimer::Set(QKULong milliseconds, CQKMPEvent* event)
{
    if (event == nullptr)
        return false;
    return SetAndArm(milliseconds, [event] { event->SetFlags(); });
}

bool CQKMPTimer::Set(QKULong milliseconds, CQKMPQueue* queue, QKParam word, QKParam second, QKParam third)
{
    if (queue == nullptr)
        return false;
    return SetAndArm(milliseconds, [=] { queue->Notify(word, second, third); });
}

bool CQKMPTimer::Set(QKULong, QKParam, QKParam, QKParam, QKParam)
{
    return false;
}

bool CQKMPTimer::SetAndArm(QKULong milliseconds, std::function<void()> fire)
{
    // The old thread is joined before its action is replaced, so it cannot fire at the old target
    // later.
    EndWaiter();
    {
        std::lock_guard lock(m_guard);
        m_fire = std::move(fire);
    }
    return Arm(milliseconds);
}

bool CQKMPTimer::Stop()
{
    bool pending = false;
    {
        std::lock_guard lock(m_guard);
        pending = m_pending;
    }
    EndWaiter();
    return pending;
}

bool CQKMPTimer::Arm(QKULong milliseconds)
{
    // Assigning to a std::thread that is still joinable ends the process, so the old one must be
    // joined first.
    EndWaiter();
    std::lock_guard lock(m_guard);
    if (!m_fire)
        return false;
    m_pending = true;
    auto const deadline = MPClock::now() + std::chrono::milliseconds(milliseconds);
    m_waiter = std::thread([this, deadline] {
        std::unique_lock wait(m_guard);
        // The predicate is tested before sleeping too, so an early cancellation is not missed;
        // false means the deadline passed with the firing still pending.
        if (m_cancelled.wait_until(wait, deadline, [this] { return !m_pending; }))
            return;
        m_pending = false;
        m_fire();
    });
    return true;
}

void CQKMPTimer::EndWaiter()
{
    {
        std::lock_guard lock(m_guard);
        m_pending = false;
    }
    m_cancelled.notify_all();
    // Joined without the guard, which the waiter must take again to leave its wait; holding it
    // here would block both threads.
    if (m_waiter.joinable())
        m_waiter.join();
}
