// The state machine itself: switching, numbers outside the table, the
// active zone and its drawing's deletion, the strategies and their factory,
// and what one draw manager's gestures keep from another's.

#include <gtest/gtest.h>

#include "IQKDStateStrategyFactory.h"
#include "InteractionTestSupport.h"
#include "QKDSelectionManager.h"
#include "QKDStateStrategies.h"

namespace interaction {

namespace {

class StateManagerTest : public InteractionFixture {
protected:
    CQKDStateManager* States() const { return manager->GetStateManager(); }
};

// Gives the strategies a test asks for and nothing for every other state.
class SparseFactory : public IQKDStateStrategyFactory {
public:
    IQKDStateStrategy* GetStateStrategy(TQKDState state, CQKDState* object) override
    {
        if (state == kQKDStateNothing && nothingCursor != 0)
            return new NothingWithCursor(object, nothingCursor);
        return nullptr;
    }

    class NothingWithCursor : public CQKDStateStrategyNothing {
    public:
        NothingWithCursor(CQKDState* state, QKULong cursor) : CQKDStateStrategyNothing(state), m_cursor(cursor) {}
        QKULong GetCursor() const override { return m_cursor; }

    private:
        QKULong m_cursor;
    };

    QKULong nothingCursor = 0;
};

class FactoryTest : public StateManagerTest {
protected:
    void SetUp() override { IQKDStateStrategyFactory::SetFactory(&factory); }
    void TearDown() override { IQKDStateStrategyFactory::SetFactory(nullptr); }

    SparseFactory factory;
};

}  // namespace

TEST_F(StateManagerTest, SettingTheCurrentStateAgainOnlySetsTheCursor)
{
    States()->SetState(kQKDStateZoomBox);
    log.clear();
    int const cursorsBefore = host.calls;
    States()->SetState(kQKDStateZoomBox);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.calls, cursorsBefore + 1);
    EXPECT_EQ(host.shown, QKDCursorCode("zoom"));
}

TEST_F(StateManagerTest, ANumberAboveTheTableIsAnIdleStateOfItsOwn)
{
    States()->SetState(static_cast<TQKDState>(17));
    EXPECT_EQ(log, (Log{"state 17"}));
    CQKDState* odd = States()->GetState();
    EXPECT_NE(dynamic_cast<CQKDStateNothing*>(odd), nullptr);
    EXPECT_EQ(States()->GetStateID(odd), 17);
    States()->SetState(kQKDStateNothing);
    EXPECT_NE(States()->GetState(), odd);
    EXPECT_EQ(States()->GetStateID(odd), 17);
    EXPECT_EQ(States()->GetStateID(nullptr), -1);
    // It behaves as the idle state: a move onto a box hovers it.
    States()->SetState(static_cast<TQKDState>(40));
    Play({MoveTo(30, 50)});
    EXPECT_EQ(State(), kQKDStateMouseOn);
}

TEST_F(StateManagerTest, TheActiveZoneShowsTheTipAndHearsItsDrawingGo)
{
    States()->SetActiveZone(a);
    States()->SetActiveZone(a);
    EXPECT_EQ(listener.tipsShown, 1);
    States()->SetActiveZone(nullptr);
    EXPECT_EQ(listener.tipsHidden, 1);

    Play({MoveTo(30, 20)});
    ASSERT_EQ(ActiveZone(), text);
    Step([&] { manager->drDelete(a); });
    EXPECT_EQ(State(), kQKDStateNothing);
    EXPECT_EQ(ActiveZone(), nullptr);
    // The other drawing's deletion is none of its business.
    Play({MoveTo(120, 30)});
    Step([&] { manager->drDelete(a); });
    EXPECT_EQ(ActiveZone(), b);
}

TEST_F(StateManagerTest, DefaultCursorsFollowTheStateAndItsZone)
{
    struct Expected {
        TQKDState state;
        QKULong cursor;
    };
    Expected const table[] = {
        {kQKDStateNothing, 1},
        {kQKDStateMouseOn, 1},
        {kQKDStateHolding, 5},
        {kQKDStateWYSIWYG, 5},
        {kQKDStateSelecting, 1},
        {kQKDStateTextAZMouseDown, 6},
        {kQKDStateUserDrag, 5},
        {kQKDStateHandScroll, QKDCursorCode("scrl")},
        {kQKDStateZoomBox, 0x7A6F6F6Du},
        {kQKDStateBeginDraw, 1},
        {kQKDStateLineTo, 1},
        {kQKDStateSplineTo, 1},
        {kQKDStateActivePointDrag, 1},
        {kQKDStatePrepareRelation, QKDCursorCode("reln")},
        {kQKDStateProcessRelation, QKDCursorCode("reln")},
    };
    for (Expected const& row : table) {
        States()->SetState(row.state);
        EXPECT_EQ(States()->GetState()->GetCursor(), row.cursor) << row.state;
        EXPECT_EQ(host.shown, row.cursor) << row.state;
    }
    // Over a zone the hovering and holding states show the zone's cursor.
    States()->SetState(kQKDStateNothing);
    Play({MoveTo(30, 20)});
    EXPECT_EQ(host.shown, 6u);
    States()->SetState(kQKDStateHolding);
    EXPECT_EQ(host.shown, 6u);
}

TEST_F(StateManagerTest, AStrategyBindsOnlyToItsStatesClass)
{
    CQKDState* idle = States()->GetState();
    CQKDStateStrategyHolding holding(idle);
    EXPECT_FALSE(holding.IsBound());
    EXPECT_EQ(holding.GetState(), nullptr);
    EXPECT_EQ(holding.GetCursor(), 5u);
    CQKDStateStrategyNothing nothing(idle);
    EXPECT_TRUE(nothing.IsBound());
    EXPECT_EQ(nothing.GetState(), idle);
}

TEST_F(FactoryTest, StatesTheFactoryLeavesOutGetTheDefaults)
{
    factory.nothingCursor = 42;
    Play({MoveTo(200, 200)});
    EXPECT_EQ(host.shown, 42u);
    // Everything else is the defaults': cursors and clicks alike.
    Play({MoveTo(30, 20)});
    EXPECT_EQ(host.shown, 6u);
    States()->SetState(kQKDStateZoomBox);
    EXPECT_EQ(host.shown, 0x7A6F6F6Du);
    States()->SetState(kQKDStateNothing);
    log.clear();
    Play({DoubleClick(5, 80), MoveTo(30, 50), DoubleClick(30, 50)});
    EXPECT_EQ(log, (Log{"event 4 (5,80) 0", "state 1", "cursor 1", "event 5"}));
    EXPECT_EQ(Selected(), std::vector<CQKDDrawing*>{a});
}

TEST_F(StateManagerTest, EveryListenerReadsTheReleasePointAndNoneOwnsIt)
{
    // Two listeners take the press on free space and read the point the
    // release offers; the point lives on the sender's side for the call.
    class PointReader : public CQKListener {
    public:
        QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
        {
            auto* message = dynamic_cast<CQKDrawKernelNotificationMessage*>(n);
            if (message == nullptr || message->GetID() != CQKDState::kAskPressOnFreeSpace)
                return 0;
            message->SetSecond(1);
            if (message->GetFirst() != 0)
                points.push_back(*reinterpret_cast<TQKPoint<double> const*>(message->GetFirst()));
            return 0;
        }
        std::vector<TQKPoint<double>> points;
    };
    PointReader first;
    PointReader second;
    manager->AddListener(&first);
    manager->AddListener(&second);
    Play({MoveTo(5, 80), Press(5, 80), Release(7, 82)});
    EXPECT_EQ(first.points, (std::vector<TQKPoint<double>>{{7, 82}}));
    EXPECT_EQ(second.points, first.points);
    EXPECT_EQ(State(), kQKDStateNothing);
    manager->RemoveListener(&first);
    manager->RemoveListener(&second);
}

TEST(InterleavedGestures, EachDrawManagerKeepsItsOwnGesture)
{
    Page one;
    Page two;
    one.listener.answers = {3};
    // A band in one view and a press in the other: the band starts where
    // its own press was.
    one.Play({MoveTo(5, 5), Press(5, 5)});
    two.Play({MoveTo(120, 30), Press(120, 30)});
    one.Play({MoveTo(55, 55), Release(55, 55)});
    EXPECT_EQ(one.Selected(), std::vector<CQKDDrawing*>{one.a});
    two.Play({Release(120, 30), MoveTo(300, 250)});

    // Hovering: one view's highlight is its own to take back.
    one.Play({MoveTo(30, 50), MoveTo(31, 50)});
    EXPECT_TRUE(one.a->IsHighlighted());
    two.Play({MoveTo(120, 30), MoveTo(121, 30), MoveTo(300, 250)});
    one.Play({MoveTo(300, 250)});
    EXPECT_FALSE(one.a->IsHighlighted());

    // The first click on a text selects it; the other view's click in
    // between does not turn the release into a click on the text.
    RecordingEditor editor;
    one.a->editor = &editor;
    one.manager->ClearSelection();
    one.Play({MoveTo(30, 20), Press(30, 20)});
    two.Play({MoveTo(120, 30), Press(120, 30), Release(120, 30)});
    one.Play({Release(30, 20)});
    EXPECT_TRUE(editor.shown.empty());
    EXPECT_EQ(one.manager->GetActiveInplaceEdit(), nullptr);
    one.Play({Press(30, 20), Release(30, 20)});
    EXPECT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(one.manager->GetActiveInplaceEdit(), &editor);
    one.manager->CancelEdit();
}

}  // namespace interaction
