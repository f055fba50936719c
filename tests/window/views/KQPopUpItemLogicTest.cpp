// A pop-up toolbar item's answers to presses, its timer and menu choices.

#include <gtest/gtest.h>

#include "KQPopUpItemLogic.h"

using EAnswer = KQPopUpItemLogic::EAnswer;

TEST(KQPopUpItemLogicTest, AShortClickSendsTheActionOnceAndAHeldPressOpensTheMenu)
{
    KQPopUpItemLogic item;
    item.SetDelay(0.5);
    item.SetMenuFirstAction("win.insert-topic");
    // The press only starts the timer; whichever comes first, the release or the timer, decides
    // between action and menu, and the later one gets Nothing.
    EXPECT_EQ(item.Press(true), EAnswer::StartTimer);
    EXPECT_EQ(item.Release(true), EAnswer::SendAction);
    EXPECT_EQ(item.TimerFired(), EAnswer::Nothing) << "the released press's timer opens nothing";
    EXPECT_EQ(item.Release(true), EAnswer::Nothing) << "one action per click";

    EXPECT_EQ(item.Press(true), EAnswer::StartTimer);
    EXPECT_EQ(item.TimerFired(), EAnswer::OpenMenu);
    EXPECT_EQ(item.Release(true), EAnswer::Nothing) << "the press itself sends nothing once the menu opened";

    // A press given false starts no timer, so its release has nothing to send.
    EXPECT_EQ(item.Press(false), EAnswer::Nothing);
    EXPECT_EQ(item.Release(false), EAnswer::Nothing);
    EXPECT_FALSE(item.TimerPending());

    // Without a delay the press opens the menu itself, with no timer step, and the release again
    // sends nothing.
    item.SetDelay(0);
    EXPECT_EQ(item.Press(true), EAnswer::OpenMenu);
    EXPECT_EQ(item.Release(true), EAnswer::Nothing);
}

TEST(KQPopUpItemLogicTest, AChosenCommandBecomesTheActionUnlessTheItemHasItsOwn)
{
    KQPopUpItemLogic item;
    item.SetMenuFirstAction("win.first");
    item.Choose("win.second");
    EXPECT_EQ(item.Action(), "win.second");

    KQPopUpItemLogic own;
    // The item's own action wins over both the menu's first action and a later choice.
    own.SetOwnAction("win.own");
    own.SetMenuFirstAction("win.first");
    own.Choose("win.second");
    EXPECT_EQ(own.Action(), "win.own");
}
