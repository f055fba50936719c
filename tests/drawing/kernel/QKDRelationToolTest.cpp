// The relation tool over boxes A, B and C: scripted gestures checked by
// the log (questions, states, the AddRelation queued), the highlights left
// behind, and two views whose hovering never clears each other's lights.

#include <gtest/gtest.h>

#include "CGYPen.h"
#include "IGYGraphics.h"
#include "InteractionTestSupport.h"
#include "QKDStateProcessRelation.h"

namespace relationtool {

using namespace interaction;

// One scripted gesture: the boxes whose questions are refused, the state it starts from, the input
// played, and the log and state expected at the end. Cursor entries do not belong in the expected
// log, as the test filters them out.
struct RelationCase {
    char const* name;
    std::set<std::string> refused;
    TQKDState start;
    std::vector<Input> script;
    Log expected;
    TQKDState finalState;
};

// In the logs, state 16 is the running drag and state 0 the tool left. A press on a box gives "ask
// 1 A" twice, once for the move onto it and once for the press. Event 8 names the source, then the
// target, and comes after state 0, so the tool has ended by then.
std::vector<RelationCase> const kRelationCases = {
    {"a press and release on one accepted box queue nothing", {}, kQKDStatePrepareRelation,
     {MoveTo(30, 50), Press(30, 50), Release(30, 50)},
     {"ask 1 A", "ask 1 A", "state 16", "state 0"}, kQKDStateNothing},
    {"a release on another box queues one relation", {}, kQKDStatePrepareRelation,
     {MoveTo(30, 50), Press(30, 50), MoveTo(120, 30), Release(120, 30)},
     {"ask 1 A", "ask 1 A", "state 16", "ask 1 B", "state 0", "event 8 A B 1 0"}, kQKDStateNothing},
    {"a release on a box the listeners refused still queues the relation", {"B"}, kQKDStatePrepareRelation,
     {MoveTo(30, 50), Press(30, 50), MoveTo(120, 30), Release(120, 30)},
     {"ask 1 A", "ask 1 A", "state 16", "ask 1 B", "state 0", "event 8 A B 1 0"}, kQKDStateNothing},
    {"a release on free space queues nothing", {}, kQKDStatePrepareRelation,
     {MoveTo(30, 50), Press(30, 50), MoveTo(200, 120), Release(200, 120)},
     {"ask 1 A", "ask 1 A", "state 16", "state 0"}, kQKDStateNothing},
    {"a release back on the source queues nothing", {}, kQKDStatePrepareRelation,
     {MoveTo(30, 50), Press(30, 50), MoveTo(120, 30), MoveTo(40, 50), Release(40, 50)},
     {"ask 1 A", "ask 1 A", "state 16", "ask 1 B", "ask 1 A", "state 0"}, kQKDStateNothing},
    {"a press on empty space leaves the tool", {}, kQKDStatePrepareRelation,
     {MoveTo(200, 120), Press(200, 120)}, {"state 0"}, kQKDStateNothing},
    {"a press on a refused box keeps the tool", {"A"}, kQKDStatePrepareRelation,
     {MoveTo(30, 50), Press(30, 50)}, {"ask 1 A", "ask 1 A"}, kQKDStatePrepareRelation},
    {"a drag entered without a source queues nothing", {}, kQKDStateProcessRelation,
     {Release(120, 30)}, {"state 0"}, kQKDStateNothing},
};

// gtest finds this by argument type, so it must stay in the namespace of RelationCase; without it
// a failing case would be printed as raw bytes.
void PrintTo(RelationCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Adds a third box to the two of the base fixture and has the listener accept question 1. It
// serves the plain tests directly and the scripted ones through RelationTest.
class RelationFixture : public InteractionFixture {
protected:
    void SetUp() override
    {
        c = Box({100, 100, 150, 150});
        names.Add(c, "C");
        // The interface pointer may hold another address than the box pointer, so both are
        // registered under the same name.
        names.Add(static_cast<IQKDDrawing*>(c), "C");
        listener.answers = {1};
    }
    // The boxes lit now, by name.
    std::string Lit() const
    {
        std::string lit;
        for (auto [box, name] : {std::pair<CQKDDrawing*, char>{a, 'A'}, {b, 'B'}, {c, 'C'}}) {
            if (box->IsHighlighted())
                lit += name;
        }
        return lit;
    }
    PaintedBox* c = nullptr;
};

class RelationTest : public RelationFixture, public ::testing::WithParamInterface<RelationCase> {};

TEST_P(RelationTest, LogStateAndLightsFollowTheScript)
{
    RelationCase const& rc = GetParam();
    listener.refused = rc.refused;
    manager->GetStateManager()->SetState(rc.start);
    // Cleared after the start state is set, so the expected lists hold only what the script
    // causes.
    log.clear();
    Play(rc.script);
    Log events;
    for (std::string const& entry : log) {
        if (entry.rfind("cursor", 0) != 0)
            events.push_back(entry);
    }
    EXPECT_EQ(events, rc.expected) << rc.name;
    EXPECT_EQ(State(), rc.finalState) << rc.name;
    // Each gesture must end dark, including the refused press that keeps the tool: a refused box
    // is not lit at all.
    EXPECT_EQ(Lit(), "") << rc.name;
}

INSTANTIATE_TEST_SUITE_P(Gestures, RelationTest, ::testing::ValuesIn(kRelationCases));

TEST_F(RelationFixture, AcceptedBoxesLightOneAtATimeBesideTheSource)
{
    listener.refused = {"C"};
    manager->GetStateManager()->SetState(kQKDStatePrepareRelation);
    Play({MoveTo(30, 50)});
    EXPECT_EQ(Lit(), "A");
    Play({MoveTo(200, 120)});
    EXPECT_EQ(Lit(), "");
    Play({MoveTo(30, 50), Press(30, 50)});
    EXPECT_EQ(Lit(), "A");
    Play({MoveTo(120, 30)});
    // From the press on, A stays lit as the source and only the second light follows the pointer.
    EXPECT_EQ(Lit(), "AB");
    Play({MoveTo(120, 120)});
    EXPECT_EQ(Lit(), "A") << "C is refused";
    Play({MoveTo(120, 40)});
    EXPECT_EQ(Lit(), "AB");
    Play({MoveTo(40, 40)});
    EXPECT_EQ(Lit(), "A") << "back on the source";
    Play({MoveTo(200, 120)});
    EXPECT_EQ(Lit(), "A");
    // Escape ends the drag and puts every light out.
    Play({Key(53)});
    EXPECT_EQ(State(), kQKDStateNothing);
    EXPECT_EQ(Lit(), "");
}

TEST_F(RelationFixture, ADeletedSourceEndsTheDragWithoutARelation)
{
    manager->GetStateManager()->SetState(kQKDStatePrepareRelation);
    Play({MoveTo(30, 50), Press(30, 50), MoveTo(120, 30)});
    ASSERT_EQ(State(), kQKDStateProcessRelation);
    // The pointer is over B with the drag running, so the release below would make a relation if
    // the source still existed.
    Step([&] { a->Delete(); });
    log.clear();
    Play({MoveTo(125, 30), Release(125, 30)});
    EXPECT_EQ(State(), kQKDStateNothing);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](std::string const& e) { return e.rfind("event 8", 0) == 0; }),
              0);
    EXPECT_EQ(Lit(), "");
}

TEST_F(RelationFixture, TheDragDrawsADashedLineFromTheSourcesCentre)
{
    struct Lines : viewtest::RecordingGraphics {
        void AddLine(TQKPoint<double> const& from, TQKPoint<double> const& to) override { lines.push_back({from, to}); }
        void DrawPath(CGYPen const& pen) override { pens.push_back(pen); }
        std::vector<std::pair<TQKPoint<double>, TQKPoint<double>>> lines;
        std::vector<CGYPen> pens;
    } graphics;
    manager->GetStateManager()->SetState(kQKDStatePrepareRelation);
    Play({MoveTo(30, 50), Press(30, 50), MoveTo(120, 30)});
    manager->GetState()->DoDraw(&graphics);
    ASSERT_EQ(graphics.lines.size(), 1u);
    // The line runs from the middle of A, not from the press at (30, 50), to the pointer.
    EXPECT_EQ(graphics.lines[0].first, TQKPoint<double>(35, 35));
    EXPECT_EQ(graphics.lines[0].second, TQKPoint<double>(120, 30));
    ASSERT_EQ(graphics.pens.size(), 1u);
    EXPECT_EQ(graphics.pens[0].GetWidth(), 2.0);
    EXPECT_NE(graphics.pens[0].GetPattern(), lpSolid);
}

// Each view keeps whether it lit the drawing it hovers: one view moving
// off a refused box never makes the other forget its own light.
TEST(RelationLights, TwoViewsKeepTheirOwnHighlights)
{
    Page first;
    Page second;
    first.listener.answers = {1};
    second.listener.answers = {1};
    second.listener.refused = {"A"};
    first.manager->GetStateManager()->SetState(kQKDStatePrepareRelation);
    second.manager->GetStateManager()->SetState(kQKDStatePrepareRelation);
    first.Play({MoveTo(30, 50)});
    // The second view hovers its own A, which is refused and so not lit, and moves off again. That
    // must not wipe the first view's record of its light, or the next move off A would leave the
    // box lit.
    second.Play({MoveTo(30, 50), MoveTo(200, 120)});
    EXPECT_TRUE(first.a->IsHighlighted());
    first.Play({MoveTo(200, 120)});
    EXPECT_FALSE(first.a->IsHighlighted());
    second.Play({MoveTo(120, 30)});
    EXPECT_TRUE(second.b->IsHighlighted());
    // The same the other way round: the first view lights and clears its B while the second's B
    // stays lit.
    first.Play({MoveTo(120, 30), MoveTo(200, 120)});
    EXPECT_TRUE(second.b->IsHighlighted());
}

}  // namespace relationtool
