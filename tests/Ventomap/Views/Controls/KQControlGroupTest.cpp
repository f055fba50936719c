// Group buttons: one active at a time.

#include <gtest/gtest.h>

#include <array>

#include "KQControlGroup.h"
#include "KQGroupMember.h"

TEST(KQControlGroupTest, ActivatingOneDeactivatesTheOthersAndTheActiveOneStays)
{
    KQControlGroup group;
    std::array<KQGroupMember, 3> buttons;
    int changes = 0;
    for (KQGroupMember& button : buttons) {
        group.AddControl(&button);
        button.SetChanged([&changes] { ++changes; });
    }
    // Adding a member again or adding null must leave the list and the indexes as they are.
    group.AddControl(&buttons[1]);
    group.AddControl(nullptr);
    ASSERT_EQ(group.Members().size(), 3U) << "no duplicates, no null";
    // The index follows the order of adding, counted from 0.
    EXPECT_EQ(buttons[2].Index(), 2);
    EXPECT_EQ(buttons[2].Parent(), &group);
    EXPECT_FALSE(buttons[0].IsActive()) << "a button starts inactive";

    buttons[0].Activate();
    buttons[1].Activate();
    buttons[2].Click();
    EXPECT_FALSE(buttons[0].IsActive());
    EXPECT_FALSE(buttons[1].IsActive());
    EXPECT_TRUE(buttons[2].IsActive());

    // Only the difference matters here: the count so far is not checked, but a click on the button
    // that is already active must not call the changed callback again.
    int const before = changes;
    buttons[2].Click();
    EXPECT_TRUE(buttons[2].IsActive()) << "a click on the active one keeps it";
    EXPECT_EQ(changes, before);
}

TEST(KQControlGroupTest, AButtonWithoutAGroupActivatesAlone)
{
    KQGroupMember alone;
    // With no parent to route the click through, the button has to switch itself on.
    alone.Click();
    EXPECT_TRUE(alone.IsActive());
    alone.Deactivate();
    EXPECT_FALSE(alone.IsActive());
}
