/*
 * Drives a broadcaster with listeners that log their names, then checks who was called, in what
 * order and with what answer. The fixture gives every test a fresh log and broadcaster; a test
 * links its listeners, sends with Notify or NotifyAll and compares the log. A listener can run an
 * action in the middle of a delivery, which is how the tests add, unlink or destroy listeners
 * while the walk is under way. Other cases check that links are kept on both sides, that copies
 * carry none, and that the state word and enabled flag stay correct.
 */
#include "CQKBroadcaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CQKNotification.h"

namespace {

// A listener that records its calls in a shared log and answers as told.
class LoggingListener : public CQKListener {
public:
    // The log is held by reference and must outlive the listener. The default answer of 0 lets a
    // Notify go on to the next listener.
    LoggingListener(std::string name, std::vector<std::string>& log, QKLong answer = 0)
        : m_name(std::move(name)), m_log(log), m_answer(answer)
    {
    }

    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override
    {
        // Logged before the action runs, so a listener that stops the delivery or destroys another
        // one still shows up.
        m_log.push_back(m_name);
        // Read during the call because the state word is back to 0 once the delivery has returned.
        m_lastState = source != nullptr ? source->GetStateWord() : 0;
        if (m_action)
            m_action(n);
        return m_answer;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    QKLong m_answer;
    QKULong m_lastState = 0;
    // Empty unless a test sets it; OnNotify checks first, since calling an empty std::function
    // throws.
    std::function<void(CQKNotification*)> m_action;
};

class BroadcasterTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // Listeners local to a test body die before the fixture's members, so they unlink themselves
    // from a broadcaster that is still alive.
    CQKBroadcaster broadcaster;
};

TEST_F(BroadcasterTest, NotifyStopsAtFirstAnswerInIdentityOrder)
{
    // Identities grow in the order of construction, so building this one first is what puts it
    // first in every delivery.
    LoggingListener first("first", log, 5);
    LoggingListener second("second", log, 7);
    // Added in reverse: the delivery still follows the identities.
    broadcaster.AddListener(&second);
    broadcaster.AddListener(&first);
    CQKNotification n(1);

    // The 5 is not zero, so it ends the walk and becomes the result; the 7 is never asked for.
    EXPECT_EQ(5, broadcaster.Notify(&n));
    EXPECT_EQ((std::vector<std::string>{"first"}), log);

    log.clear();
    // Deliver-to-all goes on past the 5, so both are reached.
    broadcaster.NotifyAll(&n);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), log);
}

TEST_F(BroadcasterTest, ClearedContinueBitStopsEveryDelivery)
{
    LoggingListener first("first", log, 0);
    LoggingListener second("second", log, 0);
    broadcaster.AddListener(&first);
    broadcaster.AddListener(&second);
    // Both listeners answer 0, so only the cleared bit can end this walk.
    first.m_action = [](CQKNotification* n) { n->StopDelivery(); };
    CQKNotification n(1);

    broadcaster.NotifyAll(&n);
    EXPECT_EQ((std::vector<std::string>{"first"}), log);

    log.clear();
    second.m_answer = 9;
    // The notification keeps its cleared bit after a delivery, so it has to be set again before
    // the object is reused.
    n.SetFlags(CQKNotification::kContinue);
    // The result is 0 and not 9, because the second listener is never reached.
    EXPECT_EQ(0, broadcaster.Notify(&n));
    EXPECT_EQ((std::vector<std::string>{"first"}), log);

    log.clear();
    EXPECT_EQ(0, broadcaster.Notify(&n));  // bit already clear: nobody is called
    EXPECT_TRUE(log.empty());
}

TEST_F(BroadcasterTest, DisabledListenerIsSkippedButContinueTestRuns)
{
    LoggingListener first("first", log);
    LoggingListener second("second", log);
    LoggingListener third("third", log);
    for (LoggingListener* r : {&first, &second, &third})
        broadcaster.AddListener(r);
    second.SetEnabled(false);
    // The first clears the bit only after its own call: the check after the
    // skipped second listener must still stop the walk.
    first.m_action = [&](CQKNotification* n) { n->StopDelivery(); };
    CQKNotification n(1);
    broadcaster.NotifyAll(&n);
    EXPECT_EQ((std::vector<std::string>{"first"}), log);

    log.clear();
    first.m_action = nullptr;
    // Without this the bit cleared in the first round would keep everybody from being called.
    n.SetFlags(CQKNotification::kContinue);
    broadcaster.NotifyAll(&n);
    EXPECT_EQ((std::vector<std::string>{"first", "third"}), log);
}

TEST_F(BroadcasterTest, NullNotificationReachesEveryone)
{
    LoggingListener first("first", log);
    LoggingListener second("second", log);
    broadcaster.AddListener(&first);
    broadcaster.AddListener(&second);
    // With no notification there is no continue bit to test, so the walk runs to its end.
    broadcaster.NotifyAll(nullptr);
    EXPECT_EQ(2u, log.size());
}

TEST_F(BroadcasterTest, ListenerAddedDuringDeliveryWaitsForTheNextOne)
{
    LoggingListener first("first", log);
    LoggingListener late("late", log);
    broadcaster.AddListener(&first);
    // The walk goes over a copy of the set made at its start: the new listener enters the set at
    // once but not the copy.
    first.m_action = [&](CQKNotification*) { broadcaster.AddListener(&late); };
    CQKNotification n(1);
    broadcaster.NotifyAll(&n);
    EXPECT_EQ((std::vector<std::string>{"first"}), log);
    first.m_action = nullptr;
    broadcaster.NotifyAll(&n);
    // The log was not cleared: one name comes from the first delivery, two from the second.
    EXPECT_EQ((std::vector<std::string>{"first", "first", "late"}), log);
}

TEST_F(BroadcasterTest, UnlinkedListenerLaterInTheCopyIsStillCalled)
{
    LoggingListener first("first", log);
    LoggingListener second("second", log);
    broadcaster.AddListener(&first);
    broadcaster.AddListener(&second);
    // Unlinking changes the set and not the copy being walked. The second listener is still alive,
    // so calling it remains valid.
    first.m_action = [&](CQKNotification*) { broadcaster.RemoveListener(&second); };
    broadcaster.NotifyAll(nullptr);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), log);
    EXPECT_FALSE(broadcaster.HasListener(&second));
}

TEST_F(BroadcasterTest, ListenerDestroyedDuringDeliveryIsNotCalled)
{
    LoggingListener first("first", log);
    auto second = std::make_unique<LoggingListener>("second", log);
    LoggingListener third("third", log);
    broadcaster.AddListener(&first);
    broadcaster.AddListener(second.get());
    broadcaster.AddListener(&third);
    // Unlike a mere unlinking, this frees an object the walk has yet to reach. It must be passed
    // over without being touched, and the third must still get its call.
    first.m_action = [&](CQKNotification*) { second.reset(); };
    broadcaster.NotifyAll(nullptr);
    EXPECT_EQ((std::vector<std::string>{"first", "third"}), log);
    EXPECT_EQ(2u, broadcaster.GetListeners().size());
}

// Sets of every size a delivery copies (one listener alone, a few kept on
// the stack, more in a list): the first listener called destroys the last
// one, which is passed over, and a single delivery answers with the first
// listener's answer that is not zero.
TEST_F(BroadcasterTest, EverySizeOfSetPassesOverTheDestroyedAndStopsAtTheFirstAnswer)
{
    for (std::size_t const size : {1u, 2u, 5u, 6u, 9u}) {
        SCOPED_TRACE(size);
        log.clear();
        CQKBroadcaster source;
        std::vector<std::unique_ptr<LoggingListener>> listeners;
        for (std::size_t i = 0; i < size; ++i) {
            // Each listener answers its own index, so number 0 answers 0 and number 1 gives the
            // first answer that is not zero.
            listeners.push_back(std::make_unique<LoggingListener>(std::to_string(i), log, static_cast<QKLong>(i)));
            source.AddListener(listeners.back().get());
        }
        // With a single listener, front and back are the same object, and the action would destroy
        // the listener that is running it.
        if (size > 1)
            listeners.front()->m_action = [&listeners](CQKNotification*) { listeners.back().reset(); };

        source.NotifyAll(nullptr);
        std::vector<std::string> called;
        // The maximum keeps the lone listener in the list: size 1 expects "0", size 5 expects "0"
        // to "3".
        for (std::size_t i = 0; i < std::max<std::size_t>(size - 1, 1); ++i)
            called.push_back(std::to_string(i));
        EXPECT_EQ(called, log);
        EXPECT_EQ(size == 1 ? 1u : size - 1, source.GetListeners().size());

        log.clear();
        // The action runs again here, but the last pointer is already null and the reset does
        // nothing. With size 5, number 0 answers 0 and number 1 answers 1, which ends the walk
        // after two calls; with size 2 only number 0 is left, so the result is 0 after one call.
        EXPECT_EQ(size > 2 ? 1 : 0, source.Notify(nullptr));
        EXPECT_EQ(size > 2 ? 2u : 1u, log.size());
    }
}

TEST_F(BroadcasterTest, StateWordShowsTheKindOfDelivery)
{
    LoggingListener first("first", log);
    broadcaster.AddListener(&first);
    broadcaster.NotifyAll(nullptr);
    // The value is 3 during a deliver-to-all and 1 during a single delivery, so the bit worth 2
    // tells them apart.
    EXPECT_EQ(3u, first.m_lastState);
    broadcaster.Notify(nullptr);
    EXPECT_EQ(1u, first.m_lastState);
    EXPECT_EQ(0u, broadcaster.GetStateWord());
}

TEST_F(BroadcasterTest, LinksAreRefusedOrRecordedOnBothSides)
{
    LoggingListener a("a", log);
    EXPECT_EQ(0, broadcaster.AddListener(nullptr));
    EXPECT_EQ(1, broadcaster.AddListener(&a));
    EXPECT_EQ(0, broadcaster.AddListener(&a));
    EXPECT_TRUE(a.HasBroadcaster(&broadcaster));
    EXPECT_EQ(1, broadcaster.RemoveListener(&a));
    EXPECT_EQ(0, broadcaster.RemoveListener(&a));
    EXPECT_FALSE(a.HasBroadcaster(&broadcaster));

    // The same link made from the listener's side: it must show up in the broadcaster too, and a
    // repeat is refused with 0.
    EXPECT_EQ(1, a.AddBroadcaster(&broadcaster));
    EXPECT_EQ(0, a.AddBroadcaster(&broadcaster));
    EXPECT_TRUE(broadcaster.HasListener(&a));
    EXPECT_EQ(1, a.RemoveBroadcaster(&broadcaster));
    EXPECT_FALSE(broadcaster.HasListener(&a));
    EXPECT_EQ(0, a.RemoveBroadcaster(&broadcaster));
}

TEST_F(BroadcasterTest, WhicheverSideDiesFirstUnlinksItself)
{
    LoggingListener a("a", log);
    {
        CQKBroadcaster shortLived;
        shortLived.AddListener(&a);
        broadcaster.AddListener(&a);
    }
    // Of the two links only the one to the fixture's broadcaster is left.
    EXPECT_EQ(1u, a.GetBroadcasters().size());
    {
        LoggingListener shortListener("b", log);
        broadcaster.AddListener(&shortListener);
    }
    EXPECT_EQ(1u, broadcaster.GetListeners().size());
    broadcaster.EraseListeners();
    EXPECT_TRUE(a.GetBroadcasters().empty());
}

TEST_F(BroadcasterTest, CopiesCarryNoLinks)
{
    LoggingListener a("a", log);
    a.SetEnabled(false);
    broadcaster.AddListener(&a);
    CQKBroadcaster copy(broadcaster);
    EXPECT_TRUE(copy.GetListeners().empty());
    LoggingListener b("b", log);
    // The cast selects the base class's assignment; LoggingListener has none of its own because of
    // its reference member. The enabled flag is copied, the links are not.
    static_cast<CQKListener&>(b) = a;
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_TRUE(b.GetBroadcasters().empty());
}

// The enabled flag and the state word share their sets' headers: linking and
// unlinking many objects (the sets growing out of their inline room and
// shrinking back) leaves both as they were.
TEST_F(BroadcasterTest, FlagsSurviveTheirSetsGrowingAndShrinking)
{
    LoggingListener a("a", log);
    std::vector<std::unique_ptr<CQKBroadcaster>> others;
    std::vector<std::unique_ptr<LoggingListener>> listeners;
    EXPECT_TRUE(a.IsEnabled());
    // Set to the value that is not the default, so that a flag lost while the set grows would
    // show.
    a.SetEnabled(false);
    for (int n = 0; n < 40; ++n) {
        others.push_back(std::make_unique<CQKBroadcaster>());
        others.back()->AddListener(&a);
        listeners.push_back(std::make_unique<LoggingListener>("l", log));
        broadcaster.AddListener(listeners.back().get());
    }
    EXPECT_FALSE(a.IsEnabled());
    // Each dying broadcaster unlinks itself, which shrinks the listener's set from 40 to none.
    others.clear();
    EXPECT_TRUE(a.GetBroadcasters().empty());
    EXPECT_FALSE(a.IsEnabled());
    a.SetEnabled(true);
    broadcaster.AddListener(&a);
    EXPECT_TRUE(a.IsEnabled());

    // This listener was built before the 40 others and is called first, so its action destroys all
    // that follow it in the walk. Of 41 links one remains.
    a.m_action = [&](CQKNotification*) { listeners.clear(); };
    broadcaster.NotifyAll(nullptr);
    EXPECT_EQ(3u, a.m_lastState);
    EXPECT_EQ(0u, broadcaster.GetStateWord());
    EXPECT_EQ(1u, broadcaster.GetListeners().size());
}

TEST(NotificationTest, RunTimeTypes)
{
    RegisterFrameworkClassRecords();
    CQKNotification n(4);
    EXPECT_EQ(1u, n.GetFlags());
    EXPECT_TRUE(n.IsKindOf(&class_RTTIObject));
    // A cast to an unrelated class gives null.
    EXPECT_EQ(nullptr, QKRttiCast<CQKBroadcaster>(&n));
}

} // namespace
