// The thread manager's objects: time-outs in milliseconds, failures as false.

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CQKSingleLock.h"
#include "IQKThreadManager.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The one manager all these tests share; the last test checks that the instance stays the same.
IQKThreadManager& Manager()
{
    return IQKThreadManager::GetInstance();
}

// Runs body on another thread and returns its result.
template <typename Body>
auto OnOtherThread(Body body)
{
    // The async policy forces a real thread, where a deferred call would run on the caller's and
    // so count as the lock's owner. get() waits for the result, so captured references stay valid.
    return std::async(std::launch::async, body).get();
}

// Runs the same tests on both kinds of lock: true for a critical section, false for a mutex.
class MutexKinds : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<IQKSyncObject> Make()
    {
        // The false leaves the mutex unowned at first, as the critical section is.
        return GetParam() ? Manager().CreateCriticalSection() : Manager().CreateMutex(false);
    }
};

TEST_P(MutexKinds, LockZeroFailsAtOnceWhenBusy)
{
    auto mutex = Make();
    // A time-out of 0 tries once and does not wait.
    EXPECT_TRUE(mutex->Lock(0));
    EXPECT_FALSE(OnOtherThread([&] { return mutex->Lock(0); }));
    const auto started = Clock::now();
    EXPECT_FALSE(OnOtherThread([&] { return mutex->Lock(120); }));
    // The limit lies 10 ms under the 120 asked for, to allow for timer granularity.
    EXPECT_GE(Clock::now() - started, 110ms);
    EXPECT_TRUE(mutex->Unlock());
    // Lock and Unlock sit in one call because just the holding thread may release.
    EXPECT_TRUE(OnOtherThread([&] { return mutex->Lock(0) && mutex->Unlock(); }));
}

TEST_P(MutexKinds, RecursiveUntilAsManyUnlocks)
{
    auto mutex = Make();
    ASSERT_TRUE(mutex->Lock(0));
    ASSERT_TRUE(mutex->Lock(0));
    EXPECT_TRUE(mutex->Unlock());
    // Two locks and one unlock leave the mutex held, so another thread is still refused.
    EXPECT_FALSE(OnOtherThread([&] { return mutex->Lock(0); }));
    EXPECT_TRUE(mutex->Unlock());
    EXPECT_TRUE(OnOtherThread([&] { return mutex->Lock(0) && mutex->Unlock(); }));
}

TEST_P(MutexKinds, AThreadThatEndedHoldingItPassesItToNoLaterThread)
{
    // Threads made one after another reuse each other's stacks and
    // thread-local storage; the lock must still tell them apart.
    auto mutex = Make();
    // This thread ends without unlocking, which leaves the lock held by an owner that no longer
    // exists.
    ASSERT_TRUE(OnOtherThread([&] { return mutex->Lock(0); }));
    for (int n = 0; n < 20; ++n)
        EXPECT_FALSE(OnOtherThread([&] { return mutex->Lock(0); })) << n;
    // The test's own thread is refused as well; the lock does not fall free when its owner ends.
    EXPECT_FALSE(mutex->Lock(0));
}

TEST_P(MutexKinds, UnlockFromAnotherThreadFailsAndKeepsItHeld)
{
    auto mutex = Make();
    ASSERT_TRUE(mutex->Lock());
    EXPECT_FALSE(OnOtherThread([&] { return mutex->Unlock(); }));
    // The refused Unlock must not have lowered the hold count or dropped the owner.
    EXPECT_FALSE(OnOtherThread([&] { return mutex->Lock(0); }));
    EXPECT_TRUE(mutex->Unlock());
    EXPECT_FALSE(mutex->Unlock());  // not held any more
}

TEST_P(MutexKinds, WaiterGetsTheLockWhenReleased)
{
    auto mutex = Make();
    ASSERT_TRUE(mutex->Lock());
    auto waiter = std::async(std::launch::async, [&] {
        // The waiter unlocks on its own thread, as the owner rule demands.
        const bool locked = mutex->Lock(QK_INFINITE);
        return locked && mutex->Unlock();
    });
    // Gives the waiter time to block. If it comes late it finds the lock free, and the test passes
    // all the same.
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(mutex->Unlock());
    EXPECT_TRUE(waiter.get());
}

TEST_P(MutexKinds, ExcludesUnderContention)
{
    auto mutex = Make();
    // Not atomic: if two threads were ever inside together, an increment could be lost and the sum
    // below would fall short.
    long counter = 0;
    std::atomic<int> timedOut{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&, thread] {
            for (int step = 0; step < 20000; ++step) {
                // Some threads wait with a limit, some without.
                if (!mutex->Lock(thread % 2 == 0 ? QK_INFINITE : 2000)) {
                    // A step that timed out is counted here instead, so both counters together
                    // still come to 4 times 20000.
                    ++timedOut;
                    continue;
                }
                ++counter;
                mutex->Unlock();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter + timedOut, 80000);
    EXPECT_EQ(timedOut, 0);
}

// Bool() supplies false and true; the lambda turns them into readable test name endings.
INSTANTIATE_TEST_SUITE_P(MutexAndCriticalSection, MutexKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CriticalSection" : "Mutex"; });

TEST(MutexTest, InitiallyOwnedBelongsToTheCreator)
{
    // Created already locked by the calling thread, which is why this thread can unlock without a
    // Lock of its own.
    auto mutex = Manager().CreateMutex(true);
    EXPECT_FALSE(OnOtherThread([&] { return mutex->Lock(0); }));
    EXPECT_TRUE(mutex->Unlock());
}

TEST(SemaphoreTest, CountsAsDocumented)
{
    // An initial count of 5 over a maximum of 3 is cut to 3, so even a release of one fails.
    auto semaphore = Manager().CreateSemaphore(5, 3);
    QKULong previous = 77;
    EXPECT_FALSE(semaphore->Unlock(1, &previous));  // starts at the maximum, 3
    // A failed release leaves the caller's variable as it was.
    EXPECT_EQ(previous, 77u);
    EXPECT_TRUE(semaphore->Lock(0));
    EXPECT_TRUE(semaphore->Lock(0));
    // Releasing zero is refused although there is room for more.
    EXPECT_FALSE(semaphore->Unlock(0, &previous));  // count 1 of 3
    EXPECT_EQ(previous, 77u);
    EXPECT_TRUE(semaphore->Unlock(2, &previous));
    // The answer is the count before the release: 1, which then rises to 3 and allows the three
    // locks below.
    EXPECT_EQ(previous, 1u);
    EXPECT_TRUE(semaphore->Lock(0));
    EXPECT_TRUE(semaphore->Lock(0));
    EXPECT_TRUE(semaphore->Lock(0));
    EXPECT_FALSE(semaphore->Lock(0));
    EXPECT_FALSE(semaphore->Unlock(4, nullptr));  // would pass the maximum
}

TEST(SemaphoreTest, WaitsForAReleaseUntilItsTimeOut)
{
    auto semaphore = Manager().CreateSemaphore(0, 2);
    const auto started = Clock::now();
    EXPECT_FALSE(semaphore->Lock(80));
    EXPECT_GE(Clock::now() - started, 70ms);
    auto waiter = std::async(std::launch::async, [&] { return semaphore->Lock(QK_INFINITE); });
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(semaphore->Unlock(1, nullptr));
    EXPECT_TRUE(waiter.get());
    // The waiter took the single unit released, so the count is back at 0.
    EXPECT_FALSE(semaphore->Lock(0));
}

// Starts count threads that wait on the event; they count as they pass.
struct Waiters {
    // The threads hold references to this object and to the event, so both must outlive them.
    Waiters(IQKEvent& event, int count)
    {
        for (int index = 0; index < count; ++index)
            threads.emplace_back([&] {
                // Tells that the thread runs, not that it waits yet; the sleep at the end of the
                // constructor covers the gap.
                ready.fetch_add(1);
                // The limit turns a missed wake-up into a waiter that does not pass, so Join
                // cannot hang on it.
                if (event.WaitForEvent(5000)) passed.fetch_add(1);
            });
        while (ready.load() < count) std::this_thread::yield();
        std::this_thread::sleep_for(30ms);  // let them reach the wait
    }
    // Destroying a std::thread that is still joinable ends the program, so a test that leaves
    // early needs this too.
    ~Waiters() { Join(); }
    void Join()
    {
        // The joinable check allows a second Join, as when the destructor follows a test's own
        // call.
        for (auto& thread : threads)
            if (thread.joinable()) thread.join();
    }
    void AwaitPassed(int count)
    {
        // Running out of time is no failure here; the caller's check of passed decides.
        const auto limit = Clock::now() + 5s;
        while (passed.load() < count && Clock::now() < limit) std::this_thread::sleep_for(1ms);
    }
    std::atomic<int> ready{0};
    std::atomic<int> passed{0};
    std::vector<std::thread> threads;
};

TEST(EventTest, ManualResetReleasesEveryWaiterAndStaysSet)
{
    // The arguments are the initial state and whether the reset is manual.
    auto event = Manager().CreateEvent(false, true);
    EXPECT_FALSE(event->Lock(0));
    Waiters waiters(*event, 3);
    EXPECT_TRUE(event->SetEvent());
    waiters.Join();
    EXPECT_EQ(waiters.passed, 3);
    // Three waiters have gone through and the event is still set; it takes ResetEvent to clear it.
    EXPECT_TRUE(event->WaitForEvent(0));
    EXPECT_TRUE(event->ResetEvent());
    EXPECT_FALSE(event->WaitForEvent(0));
    EXPECT_TRUE(event->Unlock());
}

TEST(EventTest, AutomaticResetReleasesOneAtATime)
{
    auto event = Manager().CreateEvent(false, false);
    Waiters waiters(*event, 3);
    EXPECT_TRUE(event->SetEvent());
    waiters.AwaitPassed(1);
    // Leaves time for a second waiter to slip through by mistake before the count is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(waiters.passed, 1);
    EXPECT_FALSE(event->WaitForEvent(0));  // cleared again
    event->SetEvent();
    // Has to stand between the two SetEvent calls: setting an event that is already set adds
    // nothing, so one waiter would be left behind.
    waiters.AwaitPassed(2);
    event->SetEvent();
    waiters.Join();
    EXPECT_EQ(waiters.passed, 3);
}

TEST(EventTest, InitiallySignalledAutomaticEventPassesOnce)
{
    auto event = Manager().CreateEvent(true, false);
    // The first wait succeeds and uses up the initial signal, so the next one runs into its
    // time-out.
    EXPECT_TRUE(event->WaitForEvent(0));
    const auto started = Clock::now();
    EXPECT_FALSE(event->WaitForEvent(60));
    EXPECT_GE(Clock::now() - started, 50ms);
}

TEST(EventTest, PulseWithoutWaitersLeavesItCleared)
{
    auto event = Manager().CreateEvent(false, true);
    EXPECT_TRUE(event->PulseEvent());
    EXPECT_FALSE(event->WaitForEvent(0));
    // Set first this time: the pulse must also clear an event that was already signalled.
    event->SetEvent();
    EXPECT_TRUE(event->PulseEvent());
    EXPECT_FALSE(event->WaitForEvent(0));
}

TEST(EventTest, PulseReleasesTheWaitersPresent)
{
    for (const bool manual : {true, false}) {
        auto event = Manager().CreateEvent(false, manual);
        // A pulse frees all waiters of a manual event but one of an automatic event, so the second
        // case starts just one.
        Waiters waiters(*event, manual ? 3 : 1);
        // A pulse leaves no signal for latecomers, so it relies on the waiters being inside the
        // wait already.
        EXPECT_TRUE(event->PulseEvent());
        waiters.Join();
        EXPECT_EQ(waiters.passed, manual ? 3 : 1);
        EXPECT_FALSE(event->WaitForEvent(0));
    }
}

// A synchronisation object that records the calls it gets.
class RecordingSync final : public IQKSyncObject {
public:
    bool Lock(QKULong timeout) override
    {
        lastTimeout = timeout;
        ++locks;
        return grant;
    }
    bool Unlock(QKULong, QKULong*) override
    {
        ++unlocks;
        return true;
    }
    // The answer Lock gives; set to false it plays a time-out.
    bool grant = true;
    QKULong lastTimeout = 0;
    int locks = 0;
    int unlocks = 0;
};

TEST(SingleLockTest, OverNothing)
{
    // With no object the request to lock has no effect: Lock fails, while Unlock succeeds because
    // there is nothing to release.
    CQKSingleLock lock(nullptr, true);
    EXPECT_FALSE(lock.Lock(0));
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
}

TEST(SingleLockTest, LockNowWaitsWithoutLimitAndTheDestructorReleases)
{
    RecordingSync sync;
    {
        CQKSingleLock lock(&sync, true);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(sync.lastTimeout, QK_INFINITE);
    }
    // The test did not unlock, so this one release came from the destructor.
    EXPECT_EQ(sync.unlocks, 1);
}

TEST(SingleLockTest, TimedOutLockHoldsNothing)
{
    RecordingSync sync;
    sync.grant = false;
    {
        CQKSingleLock lock(&sync);
        EXPECT_FALSE(lock.Lock(10));
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Unlock());
    }
    // Neither the explicit Unlock nor the destructor may pass on a release for a lock that was
    // never granted.
    EXPECT_EQ(sync.unlocks, 0);
}

TEST(SingleLockTest, HoldsARealMutexAcrossThreads)
{
    auto mutex = Manager().CreateMutex(false);
    {
        CQKSingleLock lock(mutex.get(), true);
        // The inner mutex is asked directly, which shows that the guard holds the real lock and
        // not just a flag.
        EXPECT_FALSE(OnOtherThread([&] { return mutex->Lock(0); }));
    }
    EXPECT_TRUE(OnOtherThread([&] { return mutex->Lock(0) && mutex->Unlock(); }));
}

std::atomic<int> g_threadRuns{0};

QKULong CountRun(void* argument)
{
    // Counted before the event is set, so the thread woken by it finds the count at 1.
    g_threadRuns.fetch_add(1);
    static_cast<IQKEvent*>(argument)->SetEvent();
    return 0;
}

TEST(ThreadManagerTest, StartsDetachedThreadsAndRefusesNull)
{
    EXPECT_FALSE(Manager().CreateThread(nullptr, nullptr));
    auto done = Manager().CreateEvent(false, false);
    ASSERT_TRUE(Manager().CreateThread(&CountRun, done.get()));
    EXPECT_TRUE(done->WaitForEvent(5000));
    EXPECT_EQ(g_threadRuns.load(), 1);
    EXPECT_EQ(&IQKThreadManager::GetInstance(), &Manager());
}

}  // namespace
