// The press-and-hold toolbar button: clicks toggle once, a held press
// opens the menu and ends there.

#include <gtest/gtest.h>

#include "KQToolBarButtonLogic.h"

namespace kq_toolbar_button_logic_test {

using EAnswer = KQToolBarButtonLogic::EAnswer;

// Builds a button with all four pictures, since a state can be entered only when its pictures are
// there. The button starts in state 1, and 0.5 is the long-press delay that Delay() later returns.
KQToolBarButtonLogic WithPictures(bool menu)
{
    KQToolBarButtonLogic button(0.5);
    button.SetOnOffImage("on", "off");
    button.SetSmallOnOffImage("small-on", "small-off");
    button.SetHasMenu(menu);
    return button;
}


TEST(KQToolBarButtonLogicTest, AShortClickTogglesOnceAndAHeldPressOnlyOpensTheMenu)
{
    KQToolBarButtonLogic button = WithPictures(true);
    EXPECT_EQ(button.GetState(), 1);
    // StartTimer asks the caller to run the timer; the logic only remembers that one is pending.
    // Release clears that mark, so a timer that still fires late is answered with Nothing.
    EXPECT_EQ(button.Press(true), EAnswer::StartTimer);
    EXPECT_EQ(button.Release(true), EAnswer::Clicked);
    EXPECT_EQ(button.GetState(), 0);
    EXPECT_FALSE(button.TimerPending()) << "a short click leaves no menu to come";
    EXPECT_EQ(button.TimerFired(), EAnswer::Nothing);

    // Here the timer fires before the release. Opening the menu uses up the press, so the release
    // neither clicks nor toggles and the state stays 0 from the first click.
    EXPECT_EQ(button.Press(true), EAnswer::StartTimer);
    EXPECT_EQ(button.TimerFired(), EAnswer::OpenMenu);
    EXPECT_EQ(button.Release(true), EAnswer::Nothing) << "the menu ended the press";
    EXPECT_EQ(button.GetState(), 0);

    // A click needs both its press and its release inside the button. Either one outside leaves
    // the state alone.
    EXPECT_EQ(button.Press(true), EAnswer::StartTimer);
    EXPECT_EQ(button.Release(false), EAnswer::Nothing) << "released outside: no click";
    EXPECT_EQ(button.Press(false), EAnswer::Nothing);
    EXPECT_EQ(button.Release(true), EAnswer::Nothing) << "a press outside is no click";
    EXPECT_EQ(button.GetState(), 0);
}

TEST(KQToolBarButtonLogicTest, WithoutAMenuItOnlyTogglesAndWithoutAPictureItKeepsItsState)
{
    KQToolBarButtonLogic button = WithPictures(false);
    EXPECT_EQ(button.Press(true), EAnswer::Nothing) << "no timer without a menu";
    EXPECT_EQ(button.Release(true), EAnswer::Clicked);
    EXPECT_EQ(button.GetState(), 0);

    KQToolBarButtonLogic missing(0.5);
    missing.SetOnOffImage("on", "off");
    // The small off picture is missing, so state 0 is refused both by a click and by
    // SetButtonState, although the regular off picture exists.
    missing.SetSmallOnOffImage("small-on", "");
    missing.Press(true);
    EXPECT_EQ(missing.Release(true), EAnswer::Clicked) << "the click is still sent";
    EXPECT_EQ(missing.GetState(), 1);
    missing.SetButtonState(0);
    EXPECT_EQ(missing.GetState(), 1);
    // The empty first name is skipped rather than stored, so this call only adds the missing off
    // picture. Both sizes are now complete and state 0 is accepted.
    missing.SetSmallOnOffImage("", "small-off");
    missing.SetButtonState(0);
    EXPECT_EQ(missing.GetState(), 0) << "an empty name left the small on picture";
}

TEST(KQToolBarButtonLogicTest, DelaysAndPicturesFollowTheDeferralAndTheToolbarSize)
{
    KQToolBarButtonLogic button = WithPictures(true);
    EXPECT_EQ(button.Delay(), 0.5) << "the toolkit's long-press time";
    // Deferral doubles the delay from 0.5 to 1.0, and switching it off restores the original value
    // instead of halving again.
    button.SetDeferred(true);
    EXPECT_EQ(button.Delay(), 1.0);
    button.SetDeferred(false);
    EXPECT_EQ(button.Delay(), 0.5);

    EXPECT_EQ(button.CurrentImage(), "on");
    // The answer tells whether the mode changed. A new button is already in regular size, hence
    // false here and true for the small size.
    EXPECT_FALSE(button.SetSizeMode(KQToolBarButtonLogic::kRegularSize));
    EXPECT_TRUE(button.SetSizeMode(KQToolBarButtonLogic::kSmallSize));
    EXPECT_EQ(button.CurrentImage(), "small-on");
    button.ChangeState();
    EXPECT_EQ(button.CurrentImage(), "small-off");
    // The button is in state 0 at this point, so 7 is a change, and it is stored as 1 rather than
    // as 7.
    button.SetButtonState(7);
    EXPECT_EQ(button.GetState(), 1) << "any other state shows the on picture after a change";
}

}  // namespace kq_toolbar_button_logic_test
