// The layout a page's view mode asks of its window, the left pane's width
// when it opens, and the mode left after the user drags the divider.

#include <gtest/gtest.h>

#include "KQPageViewMode.h"

namespace {

using namespace kq_page_view_mode;

TEST(PageViewModeTest, EachModeShowsItsPanesAndRecordsTheActivePaneOnlyWhenOneIsHidden)
{
    struct Case {
        int mode;
        bool left, map;
        int tab, focus, active;
    };
    Case const cases[] = {
        {kMapOnly, false, true, kTabUnchanged, kMapPane, kMapPane},
        {kOutlineOnly, true, false, kOutlineTab, kOutlinePane, kOutlinePane},
        {kOutlineAndMap, true, true, kOutlineTab, kPaneUnchanged, kPaneUnchanged},
        {kClipartAndMap, true, true, kClipartTab, kPaneUnchanged, kPaneUnchanged},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(IsViewMode(c.mode));
        Layout const layout = LayoutOf(c.mode);
        EXPECT_EQ(layout.leftShown, c.left);
        EXPECT_EQ(layout.mapShown, c.map);
        EXPECT_EQ(layout.leftTab, c.tab);
        EXPECT_EQ(layout.focus, c.focus);
        EXPECT_EQ(layout.activePane, c.active);
    }
    EXPECT_FALSE(IsViewMode(-1));
    EXPECT_FALSE(IsViewMode(4));
}

TEST(PageViewModeTest, TheLeftPaneOpensAtFortyPercentUpTo245UnlessTheUserLeftItWider)
{
    EXPECT_DOUBLE_EQ(LeftPaneWidth(500.0, 0.0), 200.0);
    EXPECT_DOUBLE_EQ(LeftPaneWidth(1000.0, 0.0), 245.0);
    EXPECT_DOUBLE_EQ(LeftPaneWidth(500.0, 300.0), 300.0);
    EXPECT_DOUBLE_EQ(LeftPaneWidth(1000.0, 300.0), 300.0);
}

TEST(PageViewModeTest, DraggingTheDividerToAnEdgeLeavesTheModeOfWhatStaysShown)
{
    struct Case {
        bool left, map;
        int tab;
        int mode, focus;
    };
    Case const cases[] = {
        {true, false, kOutlineTab, kOutlineOnly, kOutlinePane},
        // The clipart browser alone is no mode: the map comes back.
        {true, false, kClipartTab, kMapOnly, kMapPane},
        {true, true, kOutlineTab, kOutlineAndMap, kPaneUnchanged},
        {true, true, kClipartTab, kClipartAndMap, kPaneUnchanged},
        {false, true, kOutlineTab, kMapOnly, kMapPane},
        {false, true, kClipartTab, kMapOnly, kMapPane},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.map << c.tab);
        int focus = -5;
        EXPECT_EQ(ModeAfterDividerMove(c.left, c.map, c.tab, focus), c.mode);
        EXPECT_EQ(focus, c.focus);
    }
}

TEST(PageViewModeTest, TheMapShowsUntilTheDividerReachesTheRightEdge)
{
    // A split of 900 with a divider of 2: the divider's last place is 898.
    EXPECT_TRUE(MapShownBeside(0.0, 900.0, 2.0));
    EXPECT_TRUE(MapShownBeside(897.0, 900.0, 2.0));
    EXPECT_FALSE(MapShownBeside(898.0, 900.0, 2.0));
    EXPECT_TRUE(MapShownBeside(500.0, 0.0, 2.0)) << "a split not laid out yet hides nothing";
}

}  // namespace
