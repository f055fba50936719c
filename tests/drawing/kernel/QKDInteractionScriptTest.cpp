// Scripted gestures over two boxes: each case sets which questions the
// listeners answer and where the selection starts, runs a sequence of
// pointer and key input, and compares the whole log and the final state.

#include <gtest/gtest.h>

#include "InteractionTestSupport.h"
#include "QKDSelectionManager.h"
#include "QKDState.h"

namespace interaction {

namespace {

// These values are passed as the key state of a gesture and can come back in the log: the double
// click made with kShiftKey expects an entry that ends in 1.
constexpr unsigned kShiftKey = 1;
constexpr unsigned kControlKey = 2;

struct ScriptCase {
    char const* name;
    // Numbers of the questions a listener takes, the same numbers that follow "ask" in the log.
    // Taking 3 turns the live drag of the 54.001 move into a drag for the application.
    std::set<QKLong> answers;
    // Selected in this order before the log is cleared, so events of this setup are not part of
    // the expected log.
    std::vector<char> selectedFirst;  // 'A', 'B'
    bool wysiwyg;
    std::vector<Input> script;
    // The complete log in order: an extra entry fails the case just as a missing one does.
    Log expected;
    // Checked apart from the log because a script can run without a single state entry, as the
    // right release on free space does.
    TQKDState finalState;
    // Order counts: {'B', 'A'} says that B stayed selected and A was added behind it, while {'A'}
    // after a start with B says that B was dropped.
    std::vector<char> selectedAfter;
};

// Two cases straddle the drag distance: from (30, 50) to (33, 54) is the root of 9 + 16, exactly
// 5.0, and the press is still held; with y at 54.001 the distance passes 5.0 and the drag starts.
// The bands from (5, 5) to (70, 70) take in A but not B, so whether B stays selected depends on
// the keys alone.
std::vector<ScriptCase> const kScripts = {
    {"hovering a box and leaving it", {}, {}, false,
     {MoveTo(30, 50), MoveTo(31, 50), MoveTo(200, 200)},
     {"state 1", "ask 3 A", "state 0"}, kQKDStateNothing, {}},
    {"a highlighted box keeps the zone found first", {3}, {}, false,
     {MoveTo(30, 50), MoveTo(30, 20), MoveTo(30, 50)},
     {"state 1", "ask 3 A", "cursor 6", "ask 3 A"}, kQKDStateMouseOn, {}},
    {"a click on a box selects it alone", {}, {'B'}, false,
     {MoveTo(30, 50), Press(30, 50), Release(30, 50)},
     {"state 1", "event 5", "event 5", "ask 2 A", "state 2", "state 1"},
     kQKDStateMouseOn, {'A'}},
    {"a press that a listener takes stays over the box", {2}, {}, false,
     {MoveTo(30, 50), Press(30, 50)},
     {"state 1", "event 5", "ask 2 A"}, kQKDStateMouseOn, {'A'}},
    {"a move of exactly 5.0 holds on", {}, {}, true,
     {MoveTo(30, 50), Press(30, 50), MoveTo(33, 54)},
     {"state 1", "event 5", "ask 2 A", "state 2", "ask 6 A"}, kQKDStateHolding, {'A'}},
    {"a little more drags live", {}, {}, true,
     {MoveTo(30, 50), Press(30, 50), MoveTo(33, 54.001)},
     {"state 1", "event 5", "ask 2 A", "state 2", "ask 6 A", "ask 3 A", "state 3", "event 3 A(0,0)"},
     kQKDStateWYSIWYG, {'A'}},
    {"a little more with the drawing taken drags for the application", {3}, {}, true,
     {MoveTo(30, 50), Press(30, 50), MoveTo(33, 54.001)},
     {"state 1", "event 5", "ask 2 A", "state 2", "ask 6 A", "ask 3 A", "ask 3 A", "state 6", "cursor 5"},
     kQKDStateUserDrag, {'A'}},
    {"a held press a listener cancels goes back to idle", {6}, {}, true,
     {MoveTo(30, 50), Press(30, 50), MoveTo(40, 50)},
     {"state 1", "event 5", "ask 2 A", "state 2", "ask 6 A", "state 0", "state 1"},
     kQKDStateMouseOn, {'A'}},
    {"rubber band with neither key drops what it leaves", {}, {'B'}, false,
     {MoveTo(5, 5), Press(5, 5), MoveTo(70, 70), Release(70, 70)},
     {"ask 4", "state 4", "event 5", "state 0"}, kQKDStateNothing, {'A'}},
    {"rubber band with Control keeps what was selected", {}, {'B'}, false,
     {MoveTo(5, 5), Press(5, 5, kControlKey), MoveTo(70, 70), Release(70, 70)},
     {"ask 4", "state 4", "event 5", "state 0"}, kQKDStateNothing, {'B', 'A'}},
    {"rubber band with Shift while moving keeps what was selected", {}, {'B'}, false,
     {MoveTo(5, 5), Press(5, 5), MoveTo(70, 70, kShiftKey), Release(70, 70, kShiftKey)},
     {"ask 4", "state 4", "event 5", "state 0"}, kQKDStateNothing, {'B', 'A'}},
    {"a click on free space clears the selection once", {}, {'A', 'B'}, false,
     {MoveTo(5, 80), Press(5, 80), Release(5, 80)},
     {"ask 4", "state 4", "event 5", "state 0"}, kQKDStateNothing, {}},
    {"a click on free space with nothing selected reports nothing", {}, {}, false,
     {MoveTo(5, 80), Press(5, 80), Release(5, 80)},
     {"ask 4", "state 4", "state 0"}, kQKDStateNothing, {}},
    {"a press on free space a listener takes offers the release point", {4}, {}, false,
     {MoveTo(5, 80), Press(5, 80), Release(6, 81)},
     {"ask 4", "ask 4 (6,81)"}, kQKDStateNothing, {}},
    {"a right release on an unselected box selects it alone first", {}, {'A'}, false,
     {MoveTo(120, 30), RightPress(120, 30), RightRelease(120, 30)},
     {"state 1", "event 5", "event 5", "event 7 (120,30) B"}, kQKDStateMouseOn, {'B'}},
    {"a right release on free space clears the selection", {}, {'A'}, false,
     {MoveTo(5, 80), RightPress(5, 80), RightRelease(5, 80)},
     {"event 5", "event 7 (5,80) none"}, kQKDStateNothing, {}},
    {"a double click on free space asks for a click there", {}, {}, false,
     {MoveTo(5, 80), DoubleClick(5, 80, kShiftKey)},
     {"event 4 (5,80) 1"}, kQKDStateNothing, {}},
    {"leaving the view ends a rubber band where the pointer was", {}, {}, false,
     {MoveTo(5, 5), Press(5, 5), MoveTo(70, 70), LeaveView()},
     {"ask 4", "state 4", "event 5", "state 0"}, kQKDStateNothing, {'A'}},
    {"leaving the view in a band over nothing selects nothing", {}, {}, false,
     {MoveTo(200, 200), Press(200, 200), MoveTo(210, 210), LeaveView()},
     {"ask 4", "state 4", "state 0"}, kQKDStateNothing, {}},
};

// GoogleTest finds this function through the namespace of ScriptCase, so the two must stay
// together; without it a failure would print the parameter as raw bytes.
void PrintTo(ScriptCase const& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class ScriptTest : public InteractionFixture, public ::testing::WithParamInterface<ScriptCase> {};

// Quotes and separates the entries as the table does, so that a failing log can be held against
// the expected list entry by entry.
std::string Joined(Log const& log)
{
    std::string text;
    for (std::string const& entry : log)
        text += "\"" + entry + "\", ";
    return text;
}

}  // namespace

TEST_P(ScriptTest, LogAndStateFollowTheScript)
{
    ScriptCase const& c = GetParam();
    listener.answers = c.answers;
    if (c.wysiwyg)
        manager->EnableWYSIWYG();
    // Any letter other than 'A' stands for box B.
    auto box = [this](char name) -> CQKDDrawing* { return name == 'A' ? a : b; };
    for (char name : c.selectedFirst)
        manager->SelectDrawing(box(name));
    // Must come after the setup and before the script, so that the log holds only what the
    // gestures cause.
    log.clear();
    Play(c.script);
    EXPECT_EQ(log, c.expected) << c.name << "\nlog: " << Joined(log);
    EXPECT_EQ(State(), c.finalState) << c.name;
    std::vector<CQKDDrawing*> expectedSelection;
    for (char name : c.selectedAfter)
        expectedSelection.push_back(box(name));
    EXPECT_EQ(Selected(), expectedSelection) << c.name;
}

// Without a name generator the tests are numbered by their place in the table, so a case put in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Gestures, ScriptTest, ::testing::ValuesIn(kScripts));

}  // namespace interaction
