/*
 * Checks responders, which are listeners and broadcasters at once: they hand what they receive on
 * to their own listeners, and can also dispatch it to handler methods through a message table. The
 * first tests count calls, both on a lone responder and on one linked below another broadcaster.
 * The last one uses a class with its own table, whose handlers each leave a telling value behind.
 */
#include "CQKResponder.h"

#include <gtest/gtest.h>

#include <array>

#include "CQKNotificationCenter.h"

namespace {

class Answerer : public CQKListener {
public:
    explicit Answerer(QKLong answer) : m_answer(answer) {}
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification*) override
    {
        ++calls;
        return m_answer;
    }
    QKLong m_answer;
    int calls = 0;
};

TEST(ResponderTest, PassesNotificationsOnToItsListeners)
{
    CQKResponder responder;
    Answerer first(1), second(1);
    responder.AddListener(&first);
    responder.AddListener(&second);
    CQKNotification n(3);
    EXPECT_EQ(1, responder.Notify(&n));
    EXPECT_EQ(1, first.calls);
    // The first answer of 1 already ended the single delivery.
    EXPECT_EQ(0, second.calls);
    responder.NotifyAll(&n);
    EXPECT_EQ(2, first.calls);
    EXPECT_EQ(1, second.calls);
    EXPECT_EQ(0u, responder.GetStateWord());
    EXPECT_FALSE(responder.Dispatch(nullptr));
}

TEST(ResponderTest, ChainKeepsDeliveringToAll)
{
    // top -> middle (a responder) -> leaf listeners: a deliver-to-all from the
    // top reaches both leaves although the first one answers.
    CQKBroadcaster top;
    CQKResponder middle;
    Answerer leafA(1), leafB(1);
    top.AddListener(&middle);
    middle.AddListener(&leafA);
    middle.AddListener(&leafB);
    // The middle responder has to pass the delivery on in the way it came: as a single one it
    // would stop at the 1 from leafA and never reach leafB.
    top.NotifyAll(nullptr);
    EXPECT_EQ(1, leafA.calls);
    EXPECT_EQ(1, leafB.calls);
    top.Notify(nullptr);
    EXPECT_EQ(2, leafA.calls);
    EXPECT_EQ(1, leafB.calls);
}

TEST(ResponderTest, OwnTableRegistersNothing)
{
    CQKResponder responder;
    EXPECT_TRUE(responder.RegisterSelf());
    EXPECT_TRUE(responder.GetBroadcasters().empty());
    EXPECT_TRUE(responder.UnregisterSelf());
}

// A responder with a table of its own, one entry per kind.
class Handling : public CQKResponder {
public:
    void OnPlain() { last = 1; }
    // Keeps the ID in the result, so ID 11 gives 111 and proves that the handler received it.
    void OnRange(QKULong id) { last = 100 + static_cast<int>(id); }
    void OnCmdUI(CQKCmdUI*) { last = 3; }
    void OnMessage(QKParam a, QKParam b) { last = static_cast<int>(a + b); }

    bool Dispatch(CQKNotification* n) override { return QKDispatchMessage<Handling>(this, kMap, n); }

    // Each entry gives a kind, a first and last ID, and a handler. The end entry closes the table
    // and takes the fifth place.
    static inline std::array<QKMessageHandler<Handling>, 5> const kMap{{
        {kQKMessagePlain, 1, 1, &Handling::OnPlain},
        {kQKMessageRange, 10, 12, &Handling::OnRange},
        {kQKMessageCmdUI, 20, 20, &Handling::OnCmdUI},
        {kQKMessageMessage, 30, 30, &Handling::OnMessage},
        QKMessageHandler<Handling>(kQKMessageEnd),
    }};
    int last = 0;
};

TEST(ResponderTest, DispatchPicksTheEntryThatFitsIDAndKind)
{
    RegisterFrameworkClassRecords();
    Handling h;
    struct Case {
        CQKNotification* n;
        bool handled;
        int last;
    };
    // The last one has the ID of the command entry but is a plain notification, so ID alone must
    // not be enough for a match.
    CQKNotification plain(1), inRange(11), outside(13), plainAt20(20);
    CQKCmdUI cmd(20);
    // The first adds up to 4 + 5 = 9; the second has the plain entry's ID but the wrong kind.
    CQKNotificationMessage message(30, 4, 5), messageAt1(1, 0, 0);
    for (Case c : {Case{&plain, true, 1}, Case{&inRange, true, 111}, Case{&outside, false, 0},
                   Case{&plainAt20, false, 0}, Case{&cmd, true, 3}, Case{&message, true, 9},
                   Case{&messageAt1, false, 0}}) {
        // Reset so that a value left by the case before cannot pass for this one's; an unhandled
        // case must leave it at 0.
        h.last = 0;
        EXPECT_EQ(c.handled, h.Dispatch(c.n)) << c.n->GetID();
        EXPECT_EQ(c.last, h.last) << c.n->GetID();
    }
}

} // namespace
