// The map's interaction strategies: the cursor of every state by tool and
// mode, the resize handles' cursors, and the factory's range.

#include "MapDrawingFixture.h"

#include "CKQDStateStrategies.h"
#include "CKQDStateStrategyFactory.h"
#include "IQKDStateStrategy.h"
#include "QKDState.h"
#include "QKDStateManager.h"

namespace maptest {

namespace {

// A row names every setting that CursorOf applies, so its result does not hang on what the row
// before it left in the manager.
struct SCursorCase {
    TQKDState state;
    int tool;
    bool freehand;
    bool floating;
    QKULong modifiers;
    char const* cursor;  // four characters, or "1" for the kernel's 1
};

// Tells the two kinds of table entry apart by length: exactly four characters become a cursor
// code, anything else is read as a decimal number. So "main" goes through QKDCursorCode while "6"
// gives 6; a number of four digits would be taken for a code.
QKULong Expected(char const* cursor)
{
    if (std::strlen(cursor) != 4)
        return static_cast<QKULong>(std::atoi(cursor));
    char const code[5] = {cursor[0], cursor[1], cursor[2], cursor[3], '\0'};
    return QKDCursorCode(code);
}

class StrategiesTest : public ::testing::Test {
protected:
    StrategiesTest()
    {
        // Installed before the map is built, so the factory is already there for any state the
        // map's manager makes.
        CKQDStateStrategyFactory::Install();
        map = std::make_unique<MapKernel>(&undo);
    }
    ~StrategiesTest() override
    {
        // The map goes first, while the factory and the zone service are still set. Left to its
        // own destructor it would outlive both, because members are destroyed after this body. The
        // two are set through static calls, so clearing them keeps them out of the next test.
        map.reset();
        IQKDStateStrategyFactory::SetFactory(nullptr);
        IQKDActiveZoneService::SetInstance(nullptr);
    }

    // Sets modes, modifiers and tool before it enters the state, then asks the strategy of the
    // state now current. No strategy gives 0, so the row fails on its cursor instead of ending the
    // run on a null pointer.
    QKULong CursorOf(SCursorCase const& c)
    {
        CKQVozuDevDrawManager* manager = map->Manager();
        manager->SetFreehandMode(c.freehand);
        manager->SetFloatingMode(c.floating);
        manager->SetKeyModifiers(c.modifiers);
        manager->SetDrawingTool(c.tool);
        manager->GetStateManager()->SetState(c.state);
        IQKDStateStrategy const* strategy = manager->GetState()->GetStrategy();
        return strategy != nullptr ? strategy->GetCursor() : 0;
    }

    FixedMetricServiceFactory metrics{7.0, 14.0};
    CQKStateUndoManager undo;
    std::unique_ptr<MapKernel> map;
};

}  // namespace

TEST_F(StrategiesTest, EveryStateShowsTheCursorOfItsToolAndMode)
{
    // Floating wins over freehand when both are set, and tool 9 falls back to 1. In the zoom rows
    // modifier 4 alone gives "zmns"; with 1 added, or with no modifier, the cursor is "zpls".
    SCursorCase const cases[] = {
        {kQKDStateNothing, 0, false, false, 0, "main"},
        {kQKDStateNothing, 0, true, false, 0, "free"},
        {kQKDStateNothing, 0, true, true, 0, "flat"},
        {kQKDStateNothing, 1, false, false, 0, "line"},
        {kQKDStateNothing, 2, false, false, 0, "rect"},
        {kQKDStateNothing, 3, false, false, 0, "elip"},
        {kQKDStateNothing, 4, false, false, 0, "spln"},
        {kQKDStateNothing, 9, false, false, 0, "1"},
        // Over nothing the hovering state shows what the idle one shows.
        {kQKDStateMouseOn, 0, false, true, 0, "flat"},
        {kQKDStateMouseOn, 0, false, false, 0, "main"},
        {kQKDStateMouseOn, 1, false, false, 0, "line"},
        {kQKDStateMouseOn, 2, false, false, 0, "rect"},
        {kQKDStateMouseOn, 3, false, false, 0, "elip"},
        {kQKDStateMouseOn, 4, false, false, 0, "spln"},
        {kQKDStateHolding, 0, false, false, 0, "move"},
        {kQKDStateWYSIWYG, 0, false, false, 0, "move"},
        {kQKDStateSelecting, 0, false, false, 0, "main"},
        {kQKDStateTextAZMouseDown, 0, false, false, 0, "6"},
        {kQKDStateUserDrag, 0, true, false, 0, "free"},
        {kQKDStateUserDrag, 0, false, false, 0, "main"},
        {kQKDStateHandScroll, 0, false, false, 0, "scrl"},
        {kQKDStateZoomBox, 0, false, false, 4, "zmns"},
        {kQKDStateZoomBox, 0, false, false, 4 | 1, "zpls"},
        {kQKDStateZoomBox, 0, false, false, 0, "zpls"},
        {kQKDStateBeginDraw, 0, false, false, 0, "main"},
        {kQKDStateBeginDraw, 3, false, false, 0, "elip"},
        {kQKDStateLineTo, 1, false, false, 0, "line"},
        {kQKDStateEllipseTo, 3, false, false, 0, "elip"},
        {kQKDStateRectTo, 2, false, false, 0, "rect"},
        {kQKDStateSplineTo, 4, false, false, 0, "spln"},
        {kQKDStateActivePointDrag, 0, false, false, 0, "1"},
        {kQKDStatePrepareRelation, 0, false, false, 0, "reln"},
        {kQKDStateProcessRelation, 0, false, false, 0, "reln"},
    };
    for (SCursorCase const& c : cases)
        EXPECT_EQ(CursorOf(c), Expected(c.cursor))
            << "state " << c.state << " tool " << c.tool << " freehand " << c.freehand << " floating " << c.floating;
}

TEST_F(StrategiesTest, ResizeHandlesShowTheirDirectionAndTheFactoryEndsAtSixteen)
{
    CKQDActiveZoneService const zones;
    // Each single bit from 1 to 128 has a cursor, shared by two bits at a time. 3, which is bits 1
    // and 2 together, and 0 match no single side and fall back to 1.
    std::pair<unsigned, char const*> const sides[] = {{1, "rhor"}, {2, "rhor"},  {4, "rver"},  {8, "rver"}, {16, "dgrg"},
                                                      {64, "dgrg"}, {32, "dglf"}, {128, "dglf"}, {3, "1"},  {0, "1"}};
    for (auto const& [side, cursor] : sides)
        EXPECT_EQ(zones.GetResizeCursor(side), Expected(cursor)) << side;
    EXPECT_EQ(zones.GetStdCursor(), Expected("main"));

    CKQDStateStrategyFactory factory;
    EXPECT_EQ(factory.GetStateStrategy(static_cast<TQKDState>(17), nullptr), nullptr);
    // The test takes ownership of the strategy it is given, hence the unique_ptr.
    std::unique_ptr<IQKDStateStrategy> const idle(factory.GetStateStrategy(kQKDStateNothing, nullptr));
    EXPECT_NE(idle, nullptr) << "a strategy given no state is made, unbound";
}

}  // namespace maptest
