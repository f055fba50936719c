/*
 * Drives timers on a private GLib main context and checks when their handler runs, how often, and
 * when it must stay silent. The fixture makes that context the thread default before a test, and
 * RunUntil turns it by polling, so handlers run on the test's own thread between two looks at a
 * condition. CountingHandler gets its Record back through the timer's parameter, counts the call,
 * notes the time and then runs the test's optional hook. Tests that expect silence keep the loop
 * turning for several more periods and compare the count.
 */
#include "CQKTimer.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <functional>
#include <memory>

namespace {

// Every test runs its timers in a main context of its own, pushed as the
// thread default, and turns it by hand with bounded waits.
class CQKTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_context = g_main_context_new();
        // Pushed before the test body, so the timers started there land in the one context that
        // RunUntil turns.
        g_main_context_push_thread_default(m_context);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the context leaves the thread's stack while this fixture still
        // holds its reference.
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }

    static gint64 NowMs() { return g_get_monotonic_time() / 1000; }

    void RunFor(int milliseconds)
    {
        // The condition never holds, so the whole time is used up.
        RunUntil([] { return false; }, milliseconds);
    }

    // Turns the loop until the condition holds or the time is up; answers
    // the condition.
    bool RunUntil(const std::function<bool()>& done, int milliseconds)
    {
        const gint64 deadline = NowMs() + milliseconds;
        while (!done() && NowMs() < deadline) {
            // FALSE means no blocking: the inner loop dispatches what is ready and falls through
            // when nothing is, which lets the deadline be looked at again.
            while (g_main_context_iteration(m_context, FALSE)) {
            }
            // Keeps the polling from spinning, at the price of noticing a due timer about half a
            // millisecond late.
            g_usleep(500);
        }
        // Asked once more, so a condition met in the last turn counts even when the time has run
        // out.
        return done();
    }

    GMainContext* m_context = nullptr;
};

// Tests declare it ahead of the timer, so it is destroyed later and the raw pointer kept as the
// timer's parameter stays valid.
struct Record {
    int calls = 0;
    gint64 lastMs = 0;
    std::function<void(IQKTimer*)> onFire;
};

// Count and time are stored before the hook runs, because hooks read the count and one of them
// destroys the timer. The timer is not touched after the hook.
void CountingHandler(IQKTimer* timer)
{
    auto* record = static_cast<Record*>(timer->ParamObject());
    ++record->calls;
    record->lastMs = g_get_monotonic_time() / 1000;
    if (record->onFire)
        record->onFire(timer);
}

}  // namespace

TEST_F(CQKTimerTest, RepeatingTimerHonoursMilliseconds)
{
    Record record;
    auto timer = IQKTimer::Create(&CountingHandler, &record);
    const gint64 started = NowMs();
    ASSERT_TRUE(timer->Start(100, true));
    ASSERT_TRUE(RunUntil([&] { return record.calls >= 3; }, 5000));
    // Three periods of 100 ms, not three turns of the loop.
    EXPECT_GE(record.lastMs - started, 290);
    timer->Stop();
}

TEST_F(CQKTimerTest, OneShotFiresOnceAfterItsInterval)
{
    Record record;
    auto timer = IQKTimer::Create(&CountingHandler, &record);
    const gint64 started = NowMs();
    ASSERT_TRUE(timer->Start(30, false));
    ASSERT_TRUE(RunUntil([&] { return record.calls >= 1; }, 5000));
    EXPECT_GE(record.lastMs - started, 29);
    // Four more intervals of 30 ms, in which a repeating timer would show itself.
    RunFor(120);
    EXPECT_EQ(record.calls, 1);
    EXPECT_FALSE(static_cast<CQKTimer*>(timer.get())->IsRunning());
}

TEST_F(CQKTimerTest, ZeroOrNegativeIntervalMeansOff)
{
    for (int milliseconds : {0, -1, -1000}) {
        SCOPED_TRACE(milliseconds);
        Record record;
        auto timer = IQKTimer::Create(&CountingHandler, &record);
        // The timer really runs first, with 20 ms periods; zero calls over the 80 ms below then
        // prove that the second Start stopped it.
        ASSERT_TRUE(timer->Start(20, true));
        // Starting with no interval also stops a running timer.
        EXPECT_FALSE(timer->Start(milliseconds, true));
        RunFor(80);
        EXPECT_EQ(record.calls, 0);
    }
}

TEST_F(CQKTimerTest, TimerWithoutHandlerNeverRuns)
{
    CQKTimer timer;
    EXPECT_FALSE(timer.Start(10, true));
    EXPECT_FALSE(timer.IsRunning());
    timer.Stop();
}

TEST_F(CQKTimerTest, RestartBeginsANewPeriod)
{
    Record record;
    auto timer = IQKTimer::Create(&CountingHandler, &record);
    const gint64 started = NowMs();
    ASSERT_TRUE(timer->Start(400, true));
    RunFor(100);
    ASSERT_EQ(record.calls, 0);
    ASSERT_TRUE(timer->Start(400, true));
    const gint64 restarted = NowMs();
    ASSERT_TRUE(RunUntil([&] { return record.calls >= 1; }, 5000));
    // The old period (due at 400 ms) never fired.
    EXPECT_GE(record.lastMs - restarted, 399);
    // The restart comes about 100 ms in, so the new period ends near 500 ms after the first start.
    // A firing left over from the old one would show about 400 here.
    EXPECT_GE(record.lastMs - started, 490);
}

TEST_F(CQKTimerTest, HandlerCanStopItsOwnTimer)
{
    Record record;
    record.onFire = [&](IQKTimer* timer) {
        if (record.calls == 3)
            timer->Stop();
    };
    auto timer = IQKTimer::Create(&CountingHandler, &record);
    ASSERT_TRUE(timer->Start(5, true));
    ASSERT_TRUE(RunUntil([&] { return record.calls >= 3; }, 5000));
    // Twelve periods of 5 ms, long enough for a fourth call to appear.
    RunFor(60);
    EXPECT_EQ(record.calls, 3);
}

TEST_F(CQKTimerTest, HandlerCanRestartAOneShotTimer)
{
    Record record;
    record.onFire = [&](IQKTimer* timer) {
        // The first call sees a count of 1 and starts the timer again; the second sees 2 and lets
        // it rest.
        if (record.calls < 2)
            timer->Start(5, false);
    };
    auto timer = IQKTimer::Create(&CountingHandler, &record);
    ASSERT_TRUE(timer->Start(5, false));
    ASSERT_TRUE(RunUntil([&] { return record.calls >= 2; }, 5000));
    RunFor(60);
    EXPECT_EQ(record.calls, 2);
}

TEST_F(CQKTimerTest, DeletedTimerNeverFiresAgain)
{
    // Deleted from outside while running.
    Record outside;
    auto timer = IQKTimer::Create(&CountingHandler, &outside);
    ASSERT_TRUE(timer->Start(5, true));
    ASSERT_TRUE(RunUntil([&] { return outside.calls >= 1; }, 5000));
    timer.reset();
    // A repeating timer may have fired more than once by now, so the count after deletion is the
    // baseline.
    const int calls = outside.calls;
    RunFor(50);
    EXPECT_EQ(outside.calls, calls);

    // Deleted by its own handler, repeating and one-shot alike.
    for (bool repeat : {true, false}) {
        SCOPED_TRACE(repeat);
        Record inside;
        std::unique_ptr<IQKTimer> owned = IQKTimer::Create(&CountingHandler, &inside);
        // Destroys the timer while its own callback is still on the stack, so the timer's code may
        // not use the object once the handler returns.
        inside.onFire = [&](IQKTimer*) { owned.reset(); };
        ASSERT_TRUE(owned->Start(5, repeat));
        ASSERT_TRUE(RunUntil([&] { return inside.calls >= 1; }, 5000));
        RunFor(50);
        EXPECT_EQ(inside.calls, 1);
        EXPECT_EQ(owned, nullptr);
    }
}

TEST_F(CQKTimerTest, HandlerReachesAndChangesTheParameter)
{
    int first = 1;
    int second = 2;
    auto handler = [](IQKTimer* timer) {
        // ParamObject answers a reference to the stored pointer, so the handler can also replace
        // it; the null written below tells the waiting loop that the handler has run.
        int*& value = reinterpret_cast<int*&>(timer->ParamObject());
        ++*value;
        timer->ParamObject() = nullptr;
    };
    auto timer = IQKTimer::Create(handler, &first);
    EXPECT_EQ(std::as_const(*timer).ParamObject(), &first);
    // Exchanged before the start, so the increment goes to second (2 becomes 3) and first stays 1.
    timer->ParamObject() = &second;
    ASSERT_TRUE(timer->Start(5, false));
    ASSERT_TRUE(RunUntil([&] { return timer->ParamObject() == nullptr; }, 5000));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}
