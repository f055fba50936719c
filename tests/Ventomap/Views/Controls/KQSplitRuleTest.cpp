// The outline and map split: collapsing and restoring the left pane on
// the divider, and the grip's drag.

#include <gtest/gtest.h>

#include "KQSplitRule.h"

TEST(KQSplitRuleTest, ADoubleClickCollapsesAndASecondBringsBackTheWidth)
{
    // The divider is 2 wide and starts where the left pane ends, at 240, so 241 is on it and 243
    // is past it.
    KQSplitRule split(240);
    EXPECT_TRUE(split.OnDivider(241));
    EXPECT_FALSE(split.OnDivider(243));
    EXPECT_EQ(split.ToggleCollapse(900), 0);
    EXPECT_EQ(split.RightWidth(900), 898) << "the map takes all but the divider";
    EXPECT_EQ(split.ToggleCollapse(900), 240);
    EXPECT_EQ(split.RightWidth(900), 900 - 240 - 2);
}

TEST(KQSplitRuleTest, APaneCollapsedFromTheStartComesBackAtFortyPercentLessTheDivider)
{
    KQSplitRule split(0);
    // With no earlier width to restore, 40% of 1000 less the 2 of the divider gives 398. For a
    // container of 1 the same sum is negative and is held at 0.
    EXPECT_EQ(split.ToggleCollapse(1000), 398);
    EXPECT_EQ(split.RightWidth(1000), 600) << "the right pane makes room for the restored one";
    KQSplitRule narrow(0);
    EXPECT_EQ(narrow.ToggleCollapse(1), 0) << "never below nothing";
}

TEST(KQSplitRuleTest, TheGripStopsAtTheMinimumAndTheContainer)
{
    KQSplitRule split(300);
    // The offset is the distance from the pointer to the pane's edge, 10 - 4 = 6, and is added to
    // each drag position: 400 becomes 406. The result is then held between 100 and 900.
    double const offset = KQSplitRule::GripOffset(10, 4);
    EXPECT_EQ(offset, 6);
    EXPECT_EQ(split.DragGrip(-500, offset, 100, 900), 100) << "dragged far left";
    EXPECT_EQ(split.DragGrip(400, offset, 100, 900), 406);
    EXPECT_EQ(split.DragGrip(5000, offset, 100, 900), 900);
    EXPECT_EQ(split.LeftWidth(), 900);
}
