/*
 * Checks the locks, semaphore, event, queue, timer and thread manager by what a caller can
 * observe: whether a call with a given wait in milliseconds succeeds. A wait of 0 is a plain try,
 * used to probe the state without blocking. Ownership is probed by repeating a call on a second
 * thread, since an owner may lock its own mutex again. Tests that need a thread blocked in a wait
 * start it with std::async and collect its answer from the future.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "CQKMPCriticalSection.h"
#include "CQKMPEvent.h"
#include "CQKMPMutex.h"
#include "CQKMPQueue.h"
#include "CQKMPSemaphore.h"
#include "CQKMPThreadManager.h"
#include "CQKMPTimer.h"
#include "CQKObjectWithGuard.h"

namespace {

// Runs `action` on another thread and answers its result.
template <class Action>
auto OnOtherThread(Action action)
{
    // The async policy forces a real thread; a deferred call would run on the caller's, where a
    // recursive lock would be granted. Because get() waits for the result, the steps of a test
    // stay in order.
    return std::async(std::launch::async, action).get();
}

struct TakenObject {
    char const* name;
    // Makes a fresh object on each call, so that no state passes between rows.
    std::function<std::unique_ptr<IQKSyncObject>()> make;
};

TEST(MPSyncObjects, ATakenObjectRefusesATryAtOnceAndAnOwnerUnlocksIt)
{
    // A semaphore with a count and maximum of 1 admits one holder, like the other two, but has no
    // owner.
    TakenObject const objects[] = {
        {"critical section", [] { return std::make_unique<CQKMPCriticalSection>(); }},
        {"semaphore", [] { return std::make_unique<CQKMPSemaphore>(1, 1); }},
        {"mutex", [] { return std::make_unique<CQKMPMutex>(); }},
    };
    for (TakenObject const& object : objects) {
        SCOPED_TRACE(object.name);
        auto const taken = object.make();
        ASSERT_TRUE(taken->Lock(0));
        auto const started = std::chrono::steady_clock::now();
        EXPECT_FALSE(OnOtherThread([&] { return taken->Lock(0); }));
        EXPECT_FALSE(OnOtherThread([&] { return taken->Lock(20); }));
        // The waits add up to about 20 ms; the wide limit only leaves room for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_TRUE(taken->Unlock());
        // Lock and unlock run in one action because a mutex can be released only by the thread
        // that took it.
        EXPECT_TRUE(OnOtherThread([&] { return taken->Lock(QK_INFINITE) && taken->Unlock(); }) ||
                    std::string(object.name) == "semaphore");
    }
}

TEST(MPSyncObjects, AnUnlimitedWaitLastsUntilTheOwnerLetsGo)
{
    CQKMPMutex mutex;
    ASSERT_TRUE(mutex.Lock());
    // Set just before the unlock, so a waiter that gets the mutex must read true. Setting it after
    // the unlock would let the waiter in while it is still false.
    std::atomic<bool> released = false;
    auto waiter = std::async(std::launch::async, [&] {
        bool const locked = mutex.Lock(QK_INFINITE);
        bool const afterRelease = released.load();
        return locked && afterRelease && mutex.Unlock();
    });
    // A timeout here means the waiter is still held up after 50 ms.
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    released = true;
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(waiter.get());
}

TEST(MPMutex, TheOwnerLocksAgainAndOnlyItsLastUnlockLetsGo)
{
    CQKMPMutex mutex;
    ASSERT_TRUE(mutex.Lock(0));
    EXPECT_TRUE(mutex.Lock(0)) << "the owner does not wait for itself";
    EXPECT_FALSE(OnOtherThread([&] { return mutex.Unlock(); })) << "not the owner";
    EXPECT_FALSE(OnOtherThread([&] { return mutex.Lock(0); })) << "another thread's unlock changed nothing";
    // A refused unlock takes nothing off: the count stays at 2, and the two single unlocks that
    // follow bring it to 0.
    EXPECT_FALSE(mutex.Unlock(3)) << "more than it holds";
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(OnOtherThread([&] { return mutex.Lock(0); })) << "one lock still held";
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(OnOtherThread([&] { return mutex.Lock(0) && mutex.Unlock(); }));
    ASSERT_TRUE(mutex.Lock(0) && mutex.Lock(0));
    EXPECT_TRUE(mutex.Unlock(2)) << "both at once";
    EXPECT_FALSE(mutex.Unlock()) << "free again";
}

TEST(MPMutex, AThreadThatWaitedForTheMutexOwnsItAndCanUnlockIt)
{
    CQKMPMutex mutex;
    ASSERT_TRUE(mutex.Lock());
    auto waiter = std::async(std::launch::async, [&] {
        if (!mutex.Lock(QK_INFINITE))
            return false;
        // Succeeds only if the wait made this thread the owner. The count is then 2, hence the two
        // unlocks.
        bool const again = mutex.Lock(0);
        return again && mutex.Unlock() && mutex.Unlock();
    });
    // Gives the waiter time to block first. If it is late it finds the mutex free, and the checks
    // still hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(mutex.Unlock());
    EXPECT_TRUE(waiter.get()) << "the waiter became the owner with its own count";
    EXPECT_TRUE(mutex.Lock(0)) << "and its unlock freed the mutex";
    EXPECT_TRUE(mutex.Unlock());
}

TEST(MPSemaphore, CountsStayWithinTheMaximum)
{
    CQKMPSemaphore semaphore(1, 2);
    // A value the semaphore cannot hold, so the check for 1 proves that the call wrote the earlier
    // count. The count then goes from 1 to 2, is refused a third, and two locks bring it to 0.
    QKULong before = 9;
    EXPECT_TRUE(semaphore.Unlock(1, &before));
    EXPECT_EQ(before, 1u);
    EXPECT_FALSE(semaphore.Unlock()) << "at its maximum";
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_FALSE(semaphore.Lock(0));
    EXPECT_THROW(CQKMPSemaphore(3, 2), std::invalid_argument);
}

TEST(MPEvent, APulseLeavesAManualEventUnsignalled)
{
    // The arguments are the initial state and whether the event is manual. With nobody waiting,
    // the pulse succeeds but leaves nothing for a later wait.
    CQKMPEvent manual(false, true);
    EXPECT_TRUE(manual.PulseEvent());
    EXPECT_FALSE(manual.WaitForEvent(0));
    EXPECT_TRUE(manual.SetEvent());
    EXPECT_TRUE(manual.WaitForEvent(0));
    EXPECT_TRUE(manual.WaitForEvent(0)) << "a manual event stays signalled";
    EXPECT_TRUE(manual.ResetEvent());
    EXPECT_FALSE(manual.Lock(0));

    CQKMPEvent automatic(true, false);
    EXPECT_TRUE(automatic.WaitForEvent(0));
    EXPECT_FALSE(automatic.WaitForEvent(0)) << "a wait consumed it";
    EXPECT_TRUE(automatic.Unlock());
}

TEST(MPEvent, APulseReleasesAThreadWaitingAtThatMoment)
{
    CQKMPEvent event(false, true);
    auto waiter = std::async(std::launch::async, [&] { return event.WaitForEvent(10000); });
    // A pulse before the thread waits passes it by; one while it waits
    // releases it.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Pulses about every 5 ms until the waiter returns, since one pulse could come too early. The
    // deadline matches the waiter's own limit, so the loop ends even if no pulse reaches it.
    while (waiter.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout &&
           std::chrono::steady_clock::now() < deadline)
        event.PulseEvent();
    EXPECT_TRUE(waiter.get());
    EXPECT_FALSE(event.WaitForEvent(0));
}

TEST(MPEvent, SettingAManualEventReleasesEveryWaitingThread)
{
    CQKMPEvent event(false, true);
    auto first = std::async(std::launch::async, [&] { return event.WaitForEvent(10000); });
    auto second = std::async(std::launch::async, [&] { return event.WaitForEvent(10000); });
    // Lets both threads reach their wait; one that comes later still passes, because a manual
    // event stays set.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.SetEvent();
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
}

TEST(MPQueue, MessagesArriveInOrder)
{
    CQKMPQueue queue;
    EXPECT_FALSE(queue.WaitOnQueue(0));
    EXPECT_TRUE(queue.Notify(1, 2, 3));
    EXPECT_TRUE(queue.NotifyQueue());
    // Lock takes a message just as WaitOnQueue does, and GetLastMessage then gives the one taken.
    // NotifyQueue posts a message of three zeros.
    ASSERT_TRUE(queue.Lock(0));
    EXPECT_EQ(queue.GetLastMessage(), (CQKMPQueue::Message{1, 2, 3}));
    ASSERT_TRUE(queue.WaitOnQueue(0));
    EXPECT_EQ(queue.GetLastMessage(), (CQKMPQueue::Message{0, 0, 0}));
}

TEST(MPTimer, AnArmedTimerTellsItsTargetOnce)
{
    // Starts at 0, so a lock succeeds only after the timer has fired. The room up to 5 would let a
    // surplus firing show as an extra count.
    CQKMPSemaphore semaphore(0, 5);
    CQKMPEvent event(false, false);
    CQKMPQueue queue;
    // Declared after its targets and so destroyed before them.
    CQKMPTimer timer;
    EXPECT_FALSE(timer.Arm(1)) << "nothing to tell";
    EXPECT_TRUE(timer.Set(1, &semaphore));
    EXPECT_TRUE(semaphore.Lock(5000));
    EXPECT_TRUE(timer.Set(1, &event));
    EXPECT_TRUE(event.WaitForEvent(5000));
    EXPECT_TRUE(timer.Set(1, &queue, 7, 8, 9));
    ASSERT_TRUE(queue.WaitOnQueue(5000));
    EXPECT_EQ(queue.GetLastMessage(), (CQKMPQueue::Message{7, 8, 9}));
    EXPECT_FALSE(timer.Set(1, QKParam{4}, 0, 0, 0)) << "no notification IDs here";

    EXPECT_TRUE(timer.Set(60000, &semaphore));
    EXPECT_TRUE(timer.Stop()) << "a pending firing was cancelled";
    EXPECT_FALSE(timer.Stop());
    // Neither the first firing, already consumed, nor the cancelled one has left a count behind.
    EXPECT_FALSE(semaphore.Lock(0));
}

TEST(MPTimer, LockDelaysTheCaller)
{
    CQKMPTimer timer;
    auto const started = std::chrono::steady_clock::now();
    EXPECT_TRUE(timer.Lock(15));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(15));
}

// A thread procedure whose argument points to a std::promise<void>. It may run only once per
// promise, as a second set_value throws.
QKULong SetFlag(void* flag)
{
    static_cast<std::promise<void>*>(flag)->set_value();
    return 0;
}

TEST(MPThreadManager, ThreadsStartAndObjectsComeFromIt)
{
    CQKMPThreadManager manager;
    EXPECT_FALSE(manager.CreateThread(nullptr, nullptr));
    std::promise<void> ran;
    ASSERT_TRUE(manager.CreateThread(&SetFlag, &ran));
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    auto mutex = manager.CreateMutex(true);
    EXPECT_TRUE(OnOtherThread([&] { return mutex->Lock(0) && mutex->Unlock(); })) << "starts unowned";
    EXPECT_TRUE(manager.CreateSemaphore(0, 1)->Unlock());
    EXPECT_TRUE(manager.CreateCriticalSection()->Lock(0));
    EXPECT_TRUE(manager.CreateEvent(true, true)->WaitForEvent(0));
    EXPECT_FALSE(manager.CreateQueue()->WaitOnQueue(0));
    EXPECT_FALSE(manager.CreateTimer()->Stop());
}

TEST(ObjectWithGuard, LocksThroughASharedRecursiveMutex)
{
    CQKObjectWithGuard guarded;
    EXPECT_TRUE(guarded.Lock(0));
    EXPECT_TRUE(guarded.Lock(0));
    // IsLocked answers false even while this thread holds the guard twice, so it does not tell
    // whether the guard is taken.
    EXPECT_FALSE(guarded.IsLocked());
    CQKObjectWithGuard const copy = guarded;
    // The copy was never locked itself; it refuses because it shares the mutex held through the
    // original.
    EXPECT_FALSE(OnOtherThread([&] { return const_cast<CQKObjectWithGuard&>(copy).Lock(0); }));
    EXPECT_TRUE(guarded.Unlock());
    EXPECT_TRUE(guarded.Unlock());
}

}  // namespace
