#include "CQKEventManagerT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CQKEventHandlerMapT.h"
#include "CQKEventListener.h"
#include "CQKEventUpdateKernelProp.h"
#include "CQKKernelEventManager.h"

namespace {

constexpr CQKEventEnum kTaskAdded = static_cast<CQKEventEnum>(0x010401);
constexpr CQKEventEnum kTaskMoved = static_cast<CQKEventEnum>(0x010403);
constexpr CQKEventEnum kTaskKind = static_cast<CQKEventEnum>(0x010400);

class TestEvent : public CQKKernelEventBase {
public:
    explicit TestEvent(CQKEventEnum code, int tag = 0) : m_code(code), m_tag(tag) {}
    CQKEventEnum GetClassID() const override { return m_code; }
    bool IsKindOf(CQKEventEnum code) const override { return code == m_code || code == QKEventGroupOf(m_code); }
    CQKKernelEventBase* Duplicate() const override { return new TestEvent(*this); }
    int Tag() const { return m_tag; }

private:
    CQKEventEnum m_code;
    int m_tag;
};

using EventManager = CQKEventManagerT<CQKEventEnum>;

// Records what it hears as text; a hook may post further events.
class RecordingEventListener : public CQKEventListener {
public:
    RecordingEventListener(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}

    QKLong OnBeginFlushEvents() override { return m_log += m_name + "<", 0; }
    QKLong OnEndFlushEvents() override { return m_log += m_name + ">", 0; }
    QKLong BeforeEventProcess(EventArray&) override { return m_log += m_name + "[", 0; }
    QKLong AfterEventProcess(EventArray&) override { return m_log += m_name + "]", 0; }
    QKLong OnEventHandler(Event* e) override
    {
        m_log += std::to_string(static_cast<TestEvent*>(e)->Tag());
        ++received;
        if (onEvent)
            onEvent(static_cast<TestEvent*>(e));
        return 0;
    }

    std::string m_name;
    std::string& m_log;
    int received = 0;
    std::function<void(TestEvent*)> onEvent;
};

class EventManagerTest : public ::testing::Test {
protected:
    void Post(EventManager& m, int tag) { m.AddEvent(new TestEvent(kTaskAdded, tag)); }

    // What `read` answers of a kernel manager while its mirror, which
    // refuses events meanwhile, delivers; and what it answers after.
    template <class Read>
    std::pair<std::uint64_t, std::uint64_t> DuringALockedMirrorsDelivery(Read read)
    {
        EventManager locked;
        CQKKernelEventManager kernelManager;
        kernelManager.SetMirror(&locked);
        RecordingEventListener c("c", log);
        locked.AddListener(&c);
        std::uint64_t during = 1;
        c.onEvent = [&](TestEvent*) { during = read(kernelManager); };
        locked.AddEvent(new TestEvent(kTaskMoved, 4));
        locked.FlushEvents();
        return {during, read(kernelManager)};
    }

    std::string log;
    RecordingEventListener a{"a", log};
    RecordingEventListener b{"b", log};
};

TEST_F(EventManagerTest, FlushHandsEachListenerTheBatchInRegistrationOrder)
{
    EventManager m;
    m.AddListener(&b);
    m.AddListener(&a);
    m.AddListener(&b);
    EXPECT_FALSE(m.IsWaitingEvents());
    Post(m, 1);
    Post(m, 2);
    EXPECT_TRUE(m.IsWaitingEvents());
    m.FlushEvents();
    EXPECT_EQ("b<a<b[12b]a[12a]b>a>", log);
    EXPECT_FALSE(m.IsWaitingEvents());
}

TEST_F(EventManagerTest, LockedManagerRefusesWhatListenersPostWhileFlushing)
{
    EventManager m;
    m.AddListener(&a);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() == 1)
            m.AddEvent(new TestEvent(kTaskAdded, 2), true);  // no nested flush either
    };
    Post(m, 1);
    m.FlushEvents();
    EXPECT_EQ(1, a.received);
    EXPECT_EQ(1u, m.GetRefusedCount());
    EXPECT_FALSE(m.IsWaitingEvents());
}

TEST_F(EventManagerTest, RepeatingManagerDeliversFollowUpsInFurtherPasses)
{
    EventManager m;
    m.m_bLockWhileFlushing = 0;
    m.m_bRepeat = 1;
    m.AddListener(&a);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() < 3)
            Post(m, e->Tag() + 1);
    };
    Post(m, 1);
    m.FlushEvents();
    EXPECT_EQ("a<a[1a]a[2a]a[3a]a>", log);
}

TEST_F(EventManagerTest, SinglePassManagerKeepsLateEventsForTheNextFlush)
{
    EventManager m;
    m.m_bLockWhileFlushing = 0;
    m.AddListener(&a);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() == 1)
            Post(m, 2);
    };
    Post(m, 1);
    m.FlushEvents();
    EXPECT_TRUE(m.IsWaitingEvents());
    m.FlushEvents();
    EXPECT_EQ(2, a.received);
    EXPECT_EQ(0u, m.GetOverrunCount());
}

TEST_F(EventManagerTest, PingPongStopsAtThePassLimitWithoutLosingEvents)
{
    EventManager m;
    m.m_bBounded = 1;
    m.m_nPassLimit = 4;
    std::vector<std::size_t> reports;
    m.SetOverrunReporter([&](QKLong passes, std::size_t waiting) {
        EXPECT_EQ(4, passes);
        reports.push_back(waiting);
    });
    m.AddListener(&a);
    a.onEvent = [&](TestEvent* e) { Post(m, e->Tag() + 1); };
    Post(m, 1);
    m.FlushEvents();
    EXPECT_EQ(4, a.received);
    EXPECT_EQ(std::vector<std::size_t>{1}, reports);
    // The event of the fourth pass is still queued and comes first next time.
    a.onEvent = nullptr;
    log.clear();
    m.FlushEvents();
    EXPECT_EQ("a<a[5a]a>", log);
    EXPECT_EQ(1u, m.GetOverrunCount());
}

TEST_F(EventManagerTest, BoundedManagerAcceptsMoreThanItsBudget)
{
    EventManager m;
    m.m_bBounded = 1;
    m.AddListener(&a);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() == 0)
            for (int i = 0; i < 10001; ++i)
                Post(m, 1);
    };
    Post(m, 0);
    m.FlushEvents();
    EXPECT_EQ(10002, a.received);
    EXPECT_EQ(0u, m.GetRefusedCount());
}

TEST_F(EventManagerTest, DisabledAndSuspendedListenersSitOut)
{
    EventManager m;
    m.AddListener(&a);
    m.AddListener(&b);
    a.SetEnabled(false);
    b.SetSuspended(true);
    Post(m, 1);
    m.FlushEvents();
    EXPECT_EQ("", log);
    EXPECT_FALSE(b.IsSuspended());
    Post(m, 2);
    m.FlushEvents();
    EXPECT_EQ("b<b[2b]b>", log);
}

TEST_F(EventManagerTest, ClearEventsDropsTheQueue)
{
    EventManager m;
    m.AddListener(&a);
    Post(m, 1);
    m.ClearEvents();
    EXPECT_FALSE(m.IsWaitingEvents());
    m.FlushEvents();
    EXPECT_EQ(0, a.received);
}

TEST_F(EventManagerTest, ClearEventsDuringAFlushSparesTheBatchBeingRead)
{
    EventManager m;
    m.m_bLockWhileFlushing = 0;
    m.AddListener(&a);
    m.AddListener(&b);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() == 1) {
            Post(m, 9);
            m.ClearEvents();
        }
    };
    Post(m, 1);
    Post(m, 2);
    m.FlushEvents();
    EXPECT_EQ(2, b.received);
    EXPECT_FALSE(m.IsWaitingEvents());
}

TEST_F(EventManagerTest, ListenerDestroyedDuringAFlushIsNotCalledAgain)
{
    EventManager m;
    auto doomed = std::make_unique<RecordingEventListener>("d", log);
    m.AddListener(&a);
    m.AddListener(doomed.get());
    m.AddListener(&b);
    a.onEvent = [&](TestEvent*) { doomed.reset(); };
    Post(m, 1);
    m.FlushEvents();
    EXPECT_EQ("a<d<b<a[1a]b[1b]a>b>", log);
    EXPECT_EQ(2u, m.GetListenerCount());
}

TEST_F(EventManagerTest, ListenerThatDestroysItselfStopsReadingItsBatch)
{
    EventManager m;
    auto self = std::make_unique<RecordingEventListener>("s", log);
    self->onEvent = [&](TestEvent*) { self.reset(); };
    m.AddListener(self.get());
    Post(m, 1);
    Post(m, 2);
    m.FlushEvents();
    EXPECT_EQ("s<s[1", log);
}

// Listeners keep their copy of the batch from flush to flush: a delivery
// nested in a handler (the listener hears a second manager that flushes)
// must not overwrite the batch being read, and no flush sees what an
// earlier one left.
TEST_F(EventManagerTest, ANestedDeliveryLeavesTheOuterBatchAlone)
{
    EventManager outer;
    EventManager inner;
    outer.AddListener(&a);
    outer.AddListener(&b);
    inner.AddListener(&a);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() != 1)
            return;
        Post(inner, 7);
        Post(inner, 8);
        inner.FlushEvents();
    };
    for (int n = 1; n <= 3; ++n)
        Post(outer, n);
    outer.FlushEvents();
    EXPECT_EQ("a<b<a[1a<a[78a]a>23a]b[123b]a>b>", log);
    log.clear();
    Post(outer, 4);
    outer.FlushEvents();
    EXPECT_EQ("a<b<a[4a]b[4b]a>b>", log);
}

// Each listener may change its batch; the next one reads the whole batch.
TEST_F(EventManagerTest, AListenerChangingItsBatchLeavesTheOthersTheirs)
{
    class Trimmer : public RecordingEventListener {
    public:
        using RecordingEventListener::RecordingEventListener;
        QKLong BeforeEventProcess(EventArray& events) override
        {
            events.pop_back();
            return RecordingEventListener::BeforeEventProcess(events);
        }
    };
    Trimmer trimmer("t", log);
    EventManager m;
    m.AddListener(&trimmer);
    m.AddListener(&b);
    Post(m, 1);
    Post(m, 2);
    m.FlushEvents();
    EXPECT_EQ("t<b<t[1t]b[12b]t>b>", log);
}

// A listener that declared its codes gets only those events, in order, yet
// still its before and after for a batch with none of them; the others
// still get every event.
TEST_F(EventManagerTest, AListenerWithDeclaredCodesGetsOnlyThose)
{
    class Picky : public RecordingEventListener {
    public:
        Picky(std::string name, std::string& log) : RecordingEventListener(std::move(name), log)
        {
            SetHandledCodes({kTaskMoved, kTaskMoved});
        }
        void Widen() { ClearHandledCodes(); }
    };
    Picky picky("p", log);
    EventManager m;
    m.AddListener(&picky);
    m.AddListener(&b);
    EXPECT_TRUE(picky.IsHandledCode(kTaskMoved));
    EXPECT_FALSE(picky.IsHandledCode(kTaskAdded));
    EXPECT_TRUE(b.IsHandledCode(kTaskAdded));
    m.AddEvent(new TestEvent(kTaskAdded, 1));
    m.AddEvent(new TestEvent(kTaskMoved, 2));
    m.AddEvent(new TestEvent(kTaskMoved, 3));
    m.AddEvent(new TestEvent(kTaskAdded, 4));
    m.AddEvent(new TestEvent(kTaskMoved, 5));
    m.FlushEvents();
    EXPECT_EQ("p<b<p[235p]b[12345b]p>b>", log);
    log.clear();
    Post(m, 6);
    m.FlushEvents();
    EXPECT_EQ("p<b<p[p]b[6b]p>b>", log);
    log.clear();
    picky.Widen();
    Post(m, 7);
    m.FlushEvents();
    EXPECT_EQ("p<b<p[7p]b[7b]p>b>", log);
}

// A delivery nested in a running step (the draw manager hands a veto to
// its listeners at once) leaves the step's listeners and stretches alone:
// the listeners after the one that nested it still get their own batch.
TEST_F(EventManagerTest, ADeliveryNestedInAStepLeavesTheStepsListsAlone)
{
    class NestingManager : public EventManager {
    public:
        void DeliverNow(Event* e)
        {
            EventArray batch{e};
            DoReciveEvents(batch);
            ClearEvents(batch);
        }
    };
    class Picky : public RecordingEventListener {
    public:
        Picky(std::string name, std::string& log) : RecordingEventListener(std::move(name), log)
        {
            SetHandledCodes({kTaskMoved});
        }
    };
    Picky picky("p", log);
    NestingManager m;
    m.AddListener(&a);
    m.AddListener(&picky);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() == 2)
            m.DeliverNow(new TestEvent(kTaskAdded, 9));
    };
    m.AddEvent(new TestEvent(kTaskAdded, 1));
    m.AddEvent(new TestEvent(kTaskMoved, 2));
    m.AddEvent(new TestEvent(kTaskAdded, 3));
    m.AddEvent(new TestEvent(kTaskMoved, 4));
    m.FlushEvents();
    EXPECT_EQ("a<p<a[12a[9a]p[p]34a]p[24p]a>p>", log);
}

// Each pass judges its own batch (a long first pass, then a short one of
// other codes) for a listener that declared its codes, and a listener
// that joins or leaves during a flush counts from the next step on.
TEST_F(EventManagerTest, EachPassAndStepWorksOnItsOwnBatchAndListeners)
{
    class Picky : public RecordingEventListener {
    public:
        Picky(std::string name, std::string& log) : RecordingEventListener(std::move(name), log)
        {
            SetHandledCodes({kTaskMoved});
        }
    };
    Picky picky("p", log);
    RecordingEventListener late("l", log);
    EventManager m;
    m.m_bLockWhileFlushing = 0;
    m.m_bRepeat = 1;
    m.AddListener(&picky);
    m.AddListener(&a);
    a.onEvent = [&](TestEvent* e) {
        // The first pass's last event posts a move and an addition, and
        // brings a listener in and b out for the steps to come.
        if (e->Tag() == 4) {
            m.AddEvent(new TestEvent(kTaskAdded, 5));
            m.AddEvent(new TestEvent(kTaskMoved, 6));
            m.AddListener(&late);
        }
    };
    m.AddEvent(new TestEvent(kTaskMoved, 1));
    m.AddEvent(new TestEvent(kTaskAdded, 2));
    m.AddEvent(new TestEvent(kTaskMoved, 3));
    m.AddEvent(new TestEvent(kTaskAdded, 4));
    m.FlushEvents();
    EXPECT_EQ("p<a<p[13p]a[1234a]p[6p]a[56a]l[56l]p>a>l>", log);
    log.clear();
    m.RemoveListener(&a);
    m.AddEvent(new TestEvent(kTaskAdded, 7));
    m.FlushEvents();
    EXPECT_EQ("p<l<p[p]l[7l]p>l>", log);
}

// A listener may pass over a handled code for a batch: it is asked before
// its BeforeEventProcess (which here ends the idle spell, as a manager
// turns a posted round into the batch's), and gets the other codes alone.
TEST_F(EventManagerTest, AListenerPassingOverACodeGetsTheBatchWithoutIt)
{
    class Idle : public RecordingEventListener {
    public:
        Idle(std::string name, std::string& log) : RecordingEventListener(std::move(name), log)
        {
            SetHandledCodes({kTaskMoved, kTaskAdded});
        }
        bool PassesOver(CQKEventEnum code) const override { return code == kTaskMoved && idle; }
        QKLong BeforeEventProcess(EventArray& events) override
        {
            idle = false;
            return RecordingEventListener::BeforeEventProcess(events);
        }
        bool idle = true;
    };
    Idle idle("i", log);
    EventManager m;
    m.AddListener(&idle);
    m.AddListener(&b);
    for (int nTag : {1, 2, 3})
        m.AddEvent(new TestEvent(nTag == 2 ? kTaskAdded : kTaskMoved, nTag));
    m.FlushEvents();
    EXPECT_EQ("i<b<i[2i]b[123b]i>b>", log);
    log.clear();
    m.AddEvent(new TestEvent(kTaskMoved, 4));
    m.FlushEvents();
    EXPECT_EQ("i<b<i[4i]b[4b]i>b>", log);
}

// A batch of any size hands a listener with declared codes exactly the
// stretches of those codes, in order: a small one is copied as its
// stretches are judged, a large one (a bracket's) counted first.
TEST_F(EventManagerTest, ADeclaredListenerGetsItsCodesInOrderFromBatchesOfAnySize)
{
    constexpr CQKEventEnum kTaskRenamed = static_cast<CQKEventEnum>(0x010405);
    class Tally : public CQKEventListener {
    public:
        Tally() { SetHandledCodes({kTaskMoved, kTaskRenamed}); }
        bool PassesOver(CQKEventEnum code) const override { return code == kTaskRenamed; }
        QKLong OnEventHandler(Event* e) override
        {
            tags.push_back(static_cast<TestEvent*>(e)->Tag());
            return 0;
        }
        std::vector<int> tags;
    };
    for (int count : {7, 4095, 4096, 9001}) {
        Tally tally;
        EventManager m;
        m.AddListener(&tally);
        std::vector<int> expected;
        // Stretches of two moves, three additions and two renames.
        for (int n = 0; n < count; ++n) {
            int const step = n % 7;
            CQKEventEnum const code = step < 2 ? kTaskMoved : step < 5 ? kTaskAdded : kTaskRenamed;
            m.AddEvent(new TestEvent(code, n));
            if (code == kTaskMoved)
                expected.push_back(n);
        }
        m.FlushEvents();
        EXPECT_EQ(expected, tally.tags) << count << " events";
    }
}

// The manager finds each stretch's listeners once per pass for the first
// 64 in its list; every listener still gets exactly the codes it declares
// at its turn: past the 64th, after the list shifts, after it declares
// others between flushes, and when an earlier listener of the same pass
// changes them.
TEST_F(EventManagerTest, EachListenerGetsTheCodesItDeclaresAtItsTurnWhereverItStands)
{
    constexpr CQKEventEnum kTaskRenamed = static_cast<CQKEventEnum>(0x010405);
    class Declaring : public CQKEventListener {
    public:
        explicit Declaring(std::vector<CQKEventEnum> codes) { Declare(std::move(codes)); }
        void Declare(std::vector<CQKEventEnum> codes)
        {
            m_codes = codes;
            SetHandledCodes(std::move(codes));
        }
        QKLong OnEventHandler(Event* e) override
        {
            tags.push_back(static_cast<TestEvent*>(e)->Tag());
            if (onEvent)
                onEvent();
            return 0;
        }
        std::vector<CQKEventEnum> m_codes;
        std::vector<int> tags;
        std::function<void()> onEvent;
    };
    CQKEventEnum const aCodes[] = {kTaskMoved, kTaskAdded, kTaskRenamed};
    std::vector<std::unique_ptr<Declaring>> listeners;
    EventManager m;
    for (int n = 0; n < 70; ++n) {
        listeners.push_back(std::make_unique<Declaring>(std::vector<CQKEventEnum>{aCodes[n % 3]}));
        m.AddListener(listeners.back().get());
    }
    // Stretches of every code, one of them twice.
    std::vector<std::pair<CQKEventEnum, int>> const batch = {
        {kTaskAdded, 1}, {kTaskMoved, 2}, {kTaskMoved, 3}, {kTaskRenamed, 4}, {kTaskAdded, 5}, {kTaskMoved, 6}};
    auto flush = [&] {
        for (auto const& listener : listeners)
            listener->tags.clear();
        for (auto const& [code, tag] : batch)
            m.AddEvent(new TestEvent(code, tag));
        m.FlushEvents();
    };
    // What a listener declaring `codes` gets of the batch.
    auto expected = [&](std::vector<CQKEventEnum> const& codes) {
        std::vector<int> tags;
        for (auto const& entry : batch)
            if (std::find(codes.begin(), codes.end(), entry.first) != codes.end())
                tags.push_back(entry.second);
        return tags;
    };
    auto check = [&](char const* step, std::size_t from) {
        for (std::size_t n = from; n < listeners.size(); ++n)
            EXPECT_EQ(listeners[n]->tags, expected(listeners[n]->m_codes)) << step << ", listener " << n;
    };

    flush();
    check("all 70", 0);
    // The list shifts by one: each keeps its own codes.
    m.RemoveListener(listeners[0].get());
    flush();
    EXPECT_TRUE(listeners[0]->tags.empty());
    check("the first one gone", 1);
    // Two declare other codes between flushes, one inside the first 64.
    listeners[10]->Declare({kTaskAdded, kTaskRenamed});
    listeners[66]->Declare({kTaskMoved});
    flush();
    check("two declaring others", 1);
    // The first listener's first event makes a later one, inside and past
    // the first 64, declare others: they get them in this pass.
    std::vector<CQKEventEnum> const aChanged = {kTaskMoved, kTaskAdded};
    listeners[1]->onEvent = [&] {
        listeners[1]->onEvent = nullptr;
        listeners[40]->Declare(aChanged);
        listeners[69]->Declare(aChanged);
    };
    flush();
    check("two declaring others in the pass", 1);
    EXPECT_EQ(listeners[40]->tags, expected(aChanged));
}

TEST_F(EventManagerTest, ManagerAndListenerUnlinkWhicheverDiesFirst)
{
    auto m = std::make_unique<EventManager>();
    {
        RecordingEventListener shortLived("x", log);
        m->AddListener(&shortLived);
        m->AddListener(&a);
    }
    EXPECT_EQ(1u, m->GetListenerCount());
    m.reset();
    EXPECT_TRUE(a.GetManagers().empty());
}

TEST_F(EventManagerTest, KernelManagerMirrorsEveryAcceptedEvent)
{
    CQKKernelEventManager internal;
    EventManager external;
    internal.m_bLockWhileFlushing = 0;
    internal.m_bRepeat = 1;
    external.m_bBounded = 1;
    internal.SetMirror(&external);
    internal.AddListener(&a);
    external.AddListener(&b);
    internal.AddEvent(new TestEvent(kTaskAdded, 1));
    internal.AddEventChangeKernelProperty(7);
    EXPECT_TRUE(external.IsWaitingEvents());
    EXPECT_EQ(2u, external.GetCurrentEventArray().size());
    auto* prop = dynamic_cast<CQKEventUpdateKernelProp*>(external.GetCurrentEventArray()[1]);
    ASSERT_NE(nullptr, prop);
    EXPECT_EQ(7, prop->GetPropertyID());
    EXPECT_TRUE(prop->IsKindOf(kQKEventUpdateKernelProp));

    // A mirror that refuses does not stop the event in the kernel manager.
    EventManager refusing;
    CQKKernelEventManager second;
    second.SetMirror(&refusing);
    RecordingEventListener c("c", log);
    refusing.AddListener(&c);
    c.onEvent = [&](TestEvent*) { second.AddEvent(new TestEvent(kTaskMoved, 5)); };
    refusing.AddEvent(new TestEvent(kTaskMoved, 4));
    refusing.FlushEvents();
    EXPECT_TRUE(second.IsWaitingEvents());
    EXPECT_FALSE(refusing.IsWaitingEvents());
}

// The views' queue holds the kernel's event itself, whichever queue is
// flushed or dropped first; the last to let go destroys it (a double free
// or a leak shows in the sanitizer build). An event the kernel manager
// refuses still reaches the views.
TEST_F(EventManagerTest, KernelManagerAndMirrorShareEachEventUntilBothLetGo)
{
    enum class Order { InternalFirst, MirrorFirst, InternalDropped, MirrorDropped };
    for (Order order : {Order::InternalFirst, Order::MirrorFirst, Order::InternalDropped, Order::MirrorDropped}) {
        std::string heard;
        RecordingEventListener inside("i", heard);
        RecordingEventListener outside("o", heard);
        CQKKernelEventManager internal;
        EventManager external;
        internal.SetMirror(&external);
        internal.AddListener(&inside);
        external.AddListener(&outside);
        auto* pEvent = new TestEvent(kTaskAdded, 1);
        internal.AddEvent(pEvent);
        ASSERT_EQ(1u, external.GetCurrentEventArray().size());
        EXPECT_EQ(pEvent, external.GetCurrentEventArray()[0]);
        std::unique_ptr<CQKKernelEventBase> copy(pEvent->Duplicate());
        EXPECT_TRUE(copy->LetGo()) << "a copy is an event of its own";
        switch (order) {
        case Order::InternalFirst: internal.FlushEvents(); external.FlushEvents(); break;
        case Order::MirrorFirst: external.FlushEvents(); internal.FlushEvents(); break;
        case Order::InternalDropped: internal.ClearEvents(); external.FlushEvents(); break;
        case Order::MirrorDropped: external.ClearEvents(); internal.FlushEvents(); break;
        }
        bool const bInside = order != Order::InternalDropped;
        bool const bOutside = order != Order::MirrorDropped;
        EXPECT_EQ(bInside ? 1 : 0, inside.received);
        EXPECT_EQ(bOutside ? 1 : 0, outside.received);
    }

    // Posted while the kernel manager delivers (it is locked then): refused
    // there, still queued for the views.
    CQKKernelEventManager internal;
    EventManager external;
    internal.SetMirror(&external);
    internal.AddListener(&a);
    external.AddListener(&b);
    a.onEvent = [&](TestEvent* e) {
        if (e->Tag() == 1)
            internal.AddEvent(new TestEvent(kTaskMoved, 2));
    };
    internal.AddEvent(new TestEvent(kTaskAdded, 1));
    internal.FlushEvents();
    EXPECT_EQ(1u, internal.GetRefusedCount());
    external.FlushEvents();
    EXPECT_EQ("a<a[1a]a>b<b[12b]b>", log);
}

// An event queued under a generation is still undelivered in both queues
// while the generation stays; any new array, of either manager, moves it.
TEST_F(EventManagerTest, PendingGenerationMovesWheneverEitherQueueStartsAfresh)
{
    CQKKernelEventManager internal;
    EventManager external;
    internal.m_bLockWhileFlushing = 0;
    internal.m_bRepeat = 1;
    external.m_bBounded = 1;
    std::uint64_t const alone = internal.GetPendingGeneration();
    EXPECT_NE(0u, alone);
    internal.SetMirror(&external);
    EXPECT_GT(internal.GetPendingGeneration(), alone) << "a new mirror starts afresh";

    std::vector<std::uint64_t> seen{internal.GetPendingGeneration()};
    auto moved = [&] {
        std::uint64_t const now = internal.GetPendingGeneration();
        bool const fresh = now != seen.back();
        if (fresh)
            seen.push_back(now);
        return fresh;
    };
    internal.AddEvent(new TestEvent(kTaskAdded, 1));
    EXPECT_FALSE(moved()) << "posting";
    // The internal manager's passes, each seen by its listener.
    std::vector<std::uint64_t> inPasses;
    a.onEvent = [&](TestEvent* e) {
        inPasses.push_back(internal.GetPendingGeneration());
        if (e->Tag() == 1)
            internal.AddEvent(new TestEvent(kTaskAdded, 2));
    };
    internal.AddListener(&a);
    internal.FlushEvents();
    ASSERT_EQ(2u, inPasses.size());
    EXPECT_NE(seen.back(), inPasses[0]);
    EXPECT_NE(inPasses[0], inPasses[1]);
    EXPECT_TRUE(moved()) << "the internal flush";
    external.FlushEvents();
    EXPECT_TRUE(moved()) << "the mirror's flush alone";
    internal.AddEvent(new TestEvent(kTaskAdded, 3));
    internal.ClearEvents();
    EXPECT_TRUE(moved()) << "dropping the queue";
    external.ClearEvents();
    EXPECT_TRUE(moved()) << "dropping the mirror's queue";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // While the mirror would refuse, nothing waits in both.
    auto const [during, after] =
        DuringALockedMirrorsDelivery([](CQKKernelEventManager& m) { return m.GetPendingGeneration(); });
    EXPECT_EQ(0u, during);
    EXPECT_NE(0u, after);
}

// The mirror's own generation: an event mirrored under it still waits in
// the mirror, whatever the kernel manager's passes did meanwhile; an event
// queued unmirrored reaches the kernel manager's listeners alone.
TEST_F(EventManagerTest, MirrorGenerationMovesOnlyWithTheMirrorsQueue)
{
    CQKKernelEventManager internal;
    EventManager external;
    external.m_bBounded = 1;
    EXPECT_EQ(0u, internal.GetMirrorGeneration()) << "no mirror";
    internal.SetMirror(&external);
    internal.AddListener(&a);
    external.AddListener(&b);
    std::uint64_t const first = internal.GetMirrorGeneration();
    EXPECT_NE(0u, first);
    internal.AddEvent(new TestEvent(kTaskMoved, 1));
    internal.FlushEvents();
    EXPECT_EQ(first, internal.GetMirrorGeneration()) << "the kernel manager's pass leaves the mirror's queue";
    internal.AddEventUnmirrored(new TestEvent(kTaskMoved, 2));
    EXPECT_EQ(1u, external.GetCurrentEventArray().size());
    internal.FlushEvents();
    external.FlushEvents();
    EXPECT_EQ("a<a[1a]a>a<a[2a]a>b<b[1b]b>", log);
    std::uint64_t const delivered = internal.GetMirrorGeneration();
    EXPECT_GT(delivered, first) << "the mirror's delivery";
    external.ClearEvents();
    EXPECT_GT(internal.GetMirrorGeneration(), delivered) << "dropping the mirror's queue";

    // A new mirror, even one that has never queued, moves it forward.
    std::uint64_t const before = internal.GetMirrorGeneration();
    EventManager replacement;
    internal.SetMirror(&replacement);
    EXPECT_GT(internal.GetMirrorGeneration(), before);

    // While the mirror would refuse, none can be relied on.
    EXPECT_EQ(0u, DuringALockedMirrorsDelivery([](CQKKernelEventManager& m) { return m.GetMirrorGeneration(); }).first);
}

// A listener whose reactions are a table written as data.
class TableListener : public CQKEventListener {
public:
    TableListener() { QKInitEventHandlersMap(); }

    QKLong OnEventHandler(Event* e) override { return m_handlers.Dispatch(this, e); }

    QKLong OnTaskAdded(Event*) { return 11; }
    QKLong OnTaskMoved(Event* e) { return e->IsKindOf(kTaskKind) ? 12 : 0; }

private:
    using Map = CQKEventHandlerMapT<TableListener, CQKEventEnum>;
    static constexpr Map::Entry kHandlers[] = {
        {kTaskMoved, &TableListener::OnTaskMoved},
        {kTaskAdded, &TableListener::OnTaskAdded},
        {kTaskAdded, &TableListener::OnTaskMoved},
    };
    void QKInitEventHandlersMap() { m_handlers.Assign(kHandlers); }

    Map m_handlers;
};

TEST(EventHandlerMapTest, DispatchesByCodeAndAnswersMinusOneOtherwise)
{
    TableListener listener;
    TestEvent added(kTaskAdded), moved(kTaskMoved), other(kQKEventUpdateKernelProp);
    EXPECT_EQ(11, listener.OnEventHandler(&added));
    EXPECT_EQ(12, listener.OnEventHandler(&moved));
    EXPECT_EQ(-1, listener.OnEventHandler(&other));
    EXPECT_EQ(-1, listener.OnEventHandler(nullptr));
}

// A kernel manager lists dozens of codes, neighbours within event groups:
// every listed code finds its own entry, every code between and around
// them none, and an empty table answers nothing.
TEST(EventHandlerMapTest, ManyNeighbouringCodesEachFindTheirOwnEntry)
{
    using Map = CQKEventHandlerMapT<TableListener, CQKEventEnum>;
    std::vector<Map::Entry> aEntries;
    for (QKLong nGroup = 1; nGroup <= 6; ++nGroup)
        for (QKLong nCode = 1; nCode <= 12; nCode += 2)
            aEntries.push_back({static_cast<CQKEventEnum>((nGroup << 16) | (nCode << 8) | nCode),
                                (nCode & 2) != 0 ? &TableListener::OnTaskAdded : &TableListener::OnTaskMoved});
    Map const map(aEntries);
    ASSERT_EQ(map.GetCount(), aEntries.size());
    for (Map::Entry const& entry : aEntries) {
        EXPECT_TRUE(map.Find(entry.code) == entry.handler) << entry.code;
        EXPECT_EQ(map.Find(static_cast<CQKEventEnum>(entry.code + 1)), nullptr) << entry.code + 1;
        EXPECT_EQ(map.Find(static_cast<CQKEventEnum>(entry.code - 1)), nullptr) << entry.code - 1;
    }
    EXPECT_EQ(map.Find(static_cast<CQKEventEnum>(0)), nullptr);
    EXPECT_EQ(Map().Find(kTaskAdded), nullptr);
}

} // namespace
