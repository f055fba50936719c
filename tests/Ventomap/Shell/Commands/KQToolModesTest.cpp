// The window's tool modes over a fake draw manager: each tool command's
// transitions, what the toolbar shows, the pop-up items' remembered
// commands, and the page hand-over that puts the new page's draw manager
// into the window's mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IKQToolFeedback.h"
#include "IKQToolTarget.h"
#include "KQToolModes.h"

namespace tool_modes_test {

// A draw manager with the states the modes switch between: hand scroll 7,
// zoom box 8, drawing 10 to 13, a relation 15 and 16.
class FakeDrawManager : public IKQToolTarget {
public:
    // Logs each call besides storing the value, since some tests check the order of the calls and
    // not only the final state.
    void SetDrawingTool(int value) override
    {
        tool = value;
        calls.push_back("tool " + std::to_string(value));
    }
    int GetDrawingTool() const override { return tool; }
    // Leaves only the drawing states 10 to 13. Hand scrolling, the zoom box and a relation stay as
    // they are, so a mode that ends one of those has to do it by its own call.
    void ResetDrawingTool() override
    {
        if (state >= 10 && state <= 13)
            state = 0;
    }
    void UpdateAllSelectedShapeDrawings() override {}
    bool GetFreehandMode() const override { return freehand; }
    void SetFreehandMode(bool on) override
    {
        freehand = on;
        calls.push_back(on ? "freehand on" : "freehand off");
    }
    bool GetFloatingMode() const override { return floating; }
    void SetFloatingMode(bool on) override
    {
        floating = on;
        calls.push_back(on ? "floating on" : "floating off");
    }
    // Turning this off sets the state to 0 whatever it was before, a running relation included.
    // Unlike the zoom box, it writes nothing to the log.
    void EnableHandScroll(bool on) override { state = on ? 7 : 0; }
    void EnableZoomBox(bool on) override
    {
        state = on ? 8 : 0;
        calls.push_back(on ? "zoom box on" : "zoom box off");
    }
    int GetStateNumber() const override { return state; }
    void StartRelation() override { state = 15; }
    bool IsProcessRelation() const override { return state == 15 || state == 16; }

    int tool = 0;
    int state = 0;
    bool freehand = false;
    bool floating = false;
    // The calls in the order they came; a test clears it to look at one transition alone.
    std::vector<std::string> calls;
};

class Toolbar : public IKQToolFeedback {
public:
    void SelectToolbarItem(std::string_view identifier) override { selected = identifier; }
    void RememberChoice(std::string_view item, std::string_view image) override
    {
        // Item and image are joined by a space, so one string comparison checks both.
        remembered.emplace_back(std::string(item) + " " + std::string(image));
    }
    void InvalidateCursor() override { ++cursors; }

    std::string selected = "TBI_Select";
    std::vector<std::string> remembered;
    int cursors = 0;
};

// Every test starts with a page already handed over and the window in the selection mode.
class ToolModesTest : public ::testing::Test {
protected:
    ToolModesTest() { modes.HandOver(&map); }

    FakeDrawManager map;
    Toolbar toolbar;
    // Must stay declared after the toolbar: members are built in order, and the modes are given
    // the toolbar when they are made.
    KQToolModes modes{toolbar};
};

TEST_F(ToolModesTest, TheSameShapeTwiceReturnsToTheSelection)
{
    modes.Toggle(KQToolModes::kRectangle);
    EXPECT_EQ(modes.Mode(), 5);
    // Mode numbers and tool numbers differ: modes 5, 6, 7 and 8 set the tools 2, 3, 1 and 4.
    EXPECT_EQ(map.tool, 2);
    EXPECT_EQ(toolbar.selected, "TBI_Shapes");
    modes.Toggle(KQToolModes::kRectangle);
    EXPECT_EQ(modes.Mode(), 0);
    EXPECT_EQ(map.tool, 0);
    EXPECT_EQ(toolbar.selected, "TBI_Select");
}

TEST_F(ToolModesTest, AnotherShapeTakesTheToolAndTheShapesItemRemembersIt)
{
    modes.Toggle(KQToolModes::kRectangle);
    modes.Toggle(KQToolModes::kEllipse);
    EXPECT_EQ(modes.Mode(), 6);
    EXPECT_EQ(map.tool, 3);
    EXPECT_EQ(toolbar.selected, "TBI_Shapes");
    EXPECT_EQ(toolbar.remembered.back(), "TBI_Shapes TBI_Shapes_Ellipse");
    // One cursor refresh for each of the two toggles.
    EXPECT_EQ(toolbar.cursors, 2);
}

TEST_F(ToolModesTest, FreehandEndsBeforeFloatingBegins)
{
    modes.Toggle(KQToolModes::kFreehand);
    EXPECT_EQ(toolbar.selected, "TBI_Freehand");
    // Drops the calls made on entering freehand, so the log holds only the change to floating.
    map.calls.clear();
    modes.Toggle(KQToolModes::kFloating);
    EXPECT_EQ(modes.Mode(), 3);
    EXPECT_FALSE(map.freehand);
    EXPECT_TRUE(map.floating);
    // The first call of the change is left out of the comparison; what follows must be exactly
    // freehand off and then floating on.
    std::vector<std::string> const order(map.calls.begin() + 1, map.calls.end());
    EXPECT_EQ(order, (std::vector<std::string>{"freehand off", "floating on"}));
    // Floating leaves the toolbar as it was and is remembered on Insert.
    EXPECT_EQ(toolbar.selected, "TBI_Freehand");
    EXPECT_EQ(toolbar.remembered.back(), "TBI_Insert TBI_Insert_Floating");
}

TEST_F(ToolModesTest, ScrollHandTwiceEndsHandScrolling)
{
    modes.ScrollHand();
    EXPECT_EQ(modes.Mode(), 2);
    EXPECT_EQ(map.state, 7);
    EXPECT_EQ(toolbar.selected, "TBI_Scroll_Hand_Tool");
    modes.ScrollHand();
    EXPECT_EQ(modes.Mode(), 0);
    EXPECT_EQ(map.state, 0);
    EXPECT_EQ(toolbar.selected, "TBI_Select");
}

TEST_F(ToolModesTest, ARectangleEndsTheZoomBox)
{
    modes.Toggle(KQToolModes::kZoomBox);
    EXPECT_EQ(map.state, 8);
    EXPECT_EQ(toolbar.selected, "TBI_Zoom_Box");
    // The zoom box must be switched off on the way to the rectangle. State 0 with tool 2 shows
    // that both steps reached the draw manager.
    modes.Toggle(KQToolModes::kRectangle);
    EXPECT_EQ(map.state, 0);
    EXPECT_EQ(map.tool, 2);
    EXPECT_EQ(modes.Mode(), 5);
}

TEST_F(ToolModesTest, WithoutAPageNothingChanges)
{
    // These modes never get a page, so each command must return without touching the mode, the
    // remembered choices or the cursor.
    KQToolModes alone(toolbar);
    for (int mode : {1, 3, 4, 5, 6, 7, 8})
        alone.Toggle(mode);
    alone.ScrollHand();
    alone.Select();
    EXPECT_EQ(alone.Mode(), 0);
    EXPECT_TRUE(toolbar.remembered.empty());
    EXPECT_EQ(toolbar.cursors, 0);
    // Relationship without a page resets to the selection.
    alone.Relationship();
    EXPECT_EQ(alone.Mode(), 0);
}

TEST_F(ToolModesTest, RelationshipStartsARelationAndASecondPressEndsIt)
{
    modes.Toggle(KQToolModes::kLine);
    modes.Relationship();
    EXPECT_EQ(modes.Mode(), 9);
    // Starting a relation also puts away the line tool that was active.
    EXPECT_EQ(map.tool, 0);
    EXPECT_TRUE(map.IsProcessRelation());
    EXPECT_EQ(toolbar.selected, "TBI_Relationship");
    modes.Relationship();
    EXPECT_EQ(modes.Mode(), 0);
    EXPECT_FALSE(map.IsProcessRelation());
    EXPECT_EQ(toolbar.selected, "TBI_Select");
}

TEST_F(ToolModesTest, AnEndedRelationShowsTheSelection)
{
    modes.Relationship();
    // The relation is still running at state 15, so this first check must change nothing.
    modes.CheckRelationEnded();
    EXPECT_EQ(toolbar.selected, "TBI_Relationship");
    map.state = 0;  // the relation was drawn
    modes.CheckRelationEnded();
    EXPECT_EQ(modes.Mode(), 0);
    EXPECT_EQ(toolbar.selected, "TBI_Select");
}

TEST_F(ToolModesTest, TheToolbarFollowsAResetOnlyInTheActiveWindow)
{
    struct Case {
        int state;
        int mode;
        char const* item;
    };
    // Each case pairs a draw manager state with the mode it stands for. The order is not parallel:
    // state 12 is mode 5, 11 is mode 6, 10 is mode 7 and 13 is mode 8.
    for (Case const c : {Case{0, 0, "TBI_Select"}, Case{12, 5, "TBI_Shapes"}, Case{11, 6, "TBI_Shapes"},
                         Case{10, 7, "TBI_Shapes"}, Case{13, 8, "TBI_Shapes"}, Case{15, 9, "TBI_Relationship"}}) {
        // Starting in mode 1, which no case expects, makes it visible whether the update changed
        // the mode.
        modes.Toggle(KQToolModes::kZoomBox);
        map.state = c.state;
        // False stands for a window that is not active: the state has already changed, but the
        // mode must stay.
        modes.UpdateToolbarMode(false);
        EXPECT_EQ(modes.Mode(), 1) << c.state;
        modes.UpdateToolbarMode(true);
        EXPECT_EQ(modes.Mode(), c.mode) << c.state;
        EXPECT_EQ(toolbar.selected, c.item) << c.state;
        modes.Select();
    }
    // A state of no tool of its own (hand scrolling held by the space bar)
    // leaves the mode.
    modes.Toggle(KQToolModes::kEllipse);
    // State 7 maps to no mode in this update, so the ellipse stays chosen.
    map.state = 7;
    modes.UpdateToolbarMode(true);
    EXPECT_EQ(modes.Mode(), 6);
}

TEST_F(ToolModesTest, APlacedFloatingTopicEndsTheFloatingMode)
{
    modes.Toggle(KQToolModes::kFloating);
    // The draw manager still has floating on, so nothing was placed yet and the mode holds.
    modes.UpdateInsertFloating();
    EXPECT_EQ(modes.Mode(), 3);
    // Plays the draw manager dropping its flag after a topic is placed; the next update must
    // notice and go back to mode 0.
    map.floating = false;
    modes.UpdateInsertFloating();
    EXPECT_EQ(modes.Mode(), 0);
}

TEST_F(ToolModesTest, TheNewPageTakesTheWindowsMode)
{
    struct Case {
        int mode;
        int tool;
        int state;
        bool freehand;
        bool floating;
    };
    for (Case const c : {Case{1, 0, 8, false, false}, Case{2, 0, 7, false, false}, Case{3, 0, 0, false, true},
                         Case{4, 0, 0, true, false}, Case{5, 2, 0, false, false}, Case{6, 3, 0, false, false},
                         Case{7, 1, 0, false, false}, Case{8, 4, 0, false, false}}) {
        // Goes back to the selection first, so that each mode is entered afresh and not toggled
        // off.
        modes.Select();
        // The scroll hand is entered through its own method here, the other modes through Toggle.
        if (c.mode == KQToolModes::kScrollHand)
            modes.ScrollHand();
        else
            modes.Toggle(c.mode);
        FakeDrawManager next;
        next.tool = 4;  // left with a tool of its own
        // The leftover tool 4 has to give way to the window's mode: mode 5 sets 2, and modes 1 to
        // 4 set 0.
        modes.HandOver(&next);
        EXPECT_EQ(modes.Mode(), c.mode);
        EXPECT_EQ(next.tool, c.tool) << c.mode;
        EXPECT_EQ(next.state, c.state) << c.mode;
        EXPECT_EQ(next.freehand, c.freehand) << c.mode;
        EXPECT_EQ(next.floating, c.floating) << c.mode;
        // `next` ends with this round, so the modes must point back to the fixture's page before
        // it is gone.
        modes.HandOver(&map);
    }
}

TEST_F(ToolModesTest, AHandOverEndsTheRelationMode)
{
    modes.Relationship();
    FakeDrawManager next;
    modes.HandOver(&next);
    EXPECT_EQ(modes.Mode(), 0);
    // The relation belongs to the page left behind, so none is started on the new one and the mode
    // falls back to the selection.
    EXPECT_EQ(next.state, 0);
    EXPECT_EQ(toolbar.selected, "TBI_Select");
    // The page left behind: its relation is not drawn on in the dark.
    modes.HandOver(nullptr);
    // With no page handed over, the toggle must be ignored just as it is in a window that never
    // had one.
    modes.Toggle(KQToolModes::kRectangle);
    EXPECT_EQ(modes.Mode(), 0);
}

}  // namespace tool_modes_test
