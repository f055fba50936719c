// The clipart accordion's layout and clicks as a table of cases: the bars
// up to the expanded one at the top, the scrolling area below them (60 high
// at least), the rest at the bottom.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQClipartAccordion.h"

namespace clipart_accordion_test {

using Frame = KQClipartAccordion::Frame;

// Bars "0", "1", ... top to bottom (each new bar goes on top).
KQClipartAccordion Stack(double height, int bars, std::vector<std::wstring>* told = nullptr)
{
    KQClipartAccordion stack;
    stack.SetTabsHeight(24.0);
    stack.SetBounds(200.0, height);
    for (int k = bars - 1; k >= 0; --k)
        stack.AddTab(std::to_wstring(k));
    if (told != nullptr)
        stack.SetOwner([told](std::wstring const& title) { told->push_back(title); });
    return stack;
}

TEST(ClipartAccordion, TheExpandedBarSplitsTheBarsAroundTheScrollingArea)
{
    struct Case {
        double height;
        int bars;
        int expanded;
        std::vector<double> barY;
        Frame scroll;
    } const cases[] = {
        {300.0, 3, 1, {276.0, 252.0, 0.0}, {0.0, 24.0, 200.0, 228.0}},
        // Too little room: the area keeps 60 and pushes the last bar out.
        {100.0, 4, 2, {76.0, 52.0, 28.0, -56.0}, {0.0, -32.0, 200.0, 60.0}},
        {300.0, 1, 0, {276.0}, {0.0, 0.0, 200.0, 276.0}},
        {300.0, 3, 2, {276.0, 252.0, 228.0}, {0.0, 0.0, 200.0, 228.0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.height + c.bars);
        KQClipartAccordion stack = Stack(c.height, c.bars);
        stack.ExpandItemAtIndex(c.expanded);
        ASSERT_EQ(stack.GetBars().size(), c.barY.size());
        for (std::size_t k = 0; k < c.barY.size(); ++k) {
            EXPECT_EQ(stack.GetBars()[k].frame.y, c.barY[k]) << k;
            EXPECT_EQ(stack.GetBars()[k].expanded, static_cast<int>(k) == c.expanded) << k;
        }
        EXPECT_EQ(stack.GetScrollFrame(), c.scroll);
        EXPECT_EQ(stack.GetExpandedIndex(), c.expanded);
    }
}

// The pane resized: the same expansion laid out again for the new size,
// as if it had been made at that size.
TEST(ClipartAccordion, AResizedStackIsLaidOutAgainForItsNewSize)
{
    struct Case {
        double height;
        double width;
        std::vector<double> barY;
        Frame scroll;
    } const cases[] = {
        {300.0, 200.0, {276.0, 252.0, 0.0}, {0.0, 24.0, 200.0, 228.0}},
        {500.0, 320.0, {476.0, 452.0, 0.0}, {0.0, 24.0, 320.0, 428.0}},
        // Too low: the area keeps 60 and the last bar leaves the stack.
        {100.0, 150.0, {76.0, 52.0, -32.0}, {0.0, -8.0, 150.0, 60.0}},
        {300.0, 200.0, {276.0, 252.0, 0.0}, {0.0, 24.0, 200.0, 228.0}},
    };
    KQClipartAccordion stack = Stack(300.0, 3);
    stack.ExpandItemAtIndex(1);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.height);
        stack.SetBounds(c.width, c.height);
        ASSERT_EQ(stack.GetBars().size(), c.barY.size());
        for (std::size_t k = 0; k < c.barY.size(); ++k) {
            EXPECT_EQ(stack.GetBars()[k].frame, (Frame{0.0, c.barY[k], c.width, 24.0})) << k;
            EXPECT_EQ(stack.GetBars()[k].expanded, k == 1) << k;
        }
        EXPECT_EQ(stack.GetScrollFrame(), c.scroll);
        KQClipartAccordion fresh = Stack(c.height, 3);
        fresh.SetBounds(c.width, c.height);
        fresh.ExpandItemAtIndex(1);
        EXPECT_EQ(fresh.GetScrollFrame(), stack.GetScrollFrame()) << "as if made at that size";
    }
    // A bar deleted after a resize closes up within the new size.
    stack.SetBounds(200.0, 400.0);
    stack.DeleteItem(2);
    EXPECT_EQ(stack.GetScrollFrame(), (Frame{0.0, 0.0, 200.0, 352.0}));
    EXPECT_EQ(stack.GetBars()[1].frame.y, 352.0);
}

TEST(ClipartAccordion, ClicksAndDeletionsMoveTheExpansion)
{
    enum class Act { Click, Delete, Add };
    struct Case {
        int bars;
        int expanded;
        Act act;
        int index;
        std::wstring added;
        int expandedAfter;
        std::size_t barsAfter;
        std::vector<std::wstring> told;
    } const cases[] = {
        {1, 0, Act::Click, 0, L"", 0, 1, {}},                  // the only bar stays expanded
        {3, 2, Act::Click, 2, L"", 0, 3, {L"0"}},              // the last passes to the first
        {3, 0, Act::Click, 0, L"", 1, 3, {L"1"}},              // the expanded passes to the next
        {3, 0, Act::Click, 2, L"", 2, 3, {L"2"}},              // a collapsed bar expands
        {3, 1, Act::Delete, 1, L"", 1, 2, {L"2"}},             // its successor takes its place
        {3, 2, Act::Delete, 2, L"", 1, 2, {L"1"}},             // the last: the one before
        {3, 2, Act::Delete, 0, L"", 1, 2, {}},                 // above the expanded one
        {2, 1, Act::Add, 0, L"1", 1, 2, {}},                   // a title present adds nothing
        {2, 1, Act::Add, 0, L"new", 0, 3, {L"new"}},           // a new bar goes on top, expanded
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.act) * 100 + c.bars * 10 + c.index);
        std::vector<std::wstring> told;
        KQClipartAccordion stack = Stack(300.0, c.bars);
        stack.ExpandItemAtIndex(c.expanded);
        stack.SetOwner([&told](std::wstring const& title) { told.push_back(title); });
        switch (c.act) {
        case Act::Click: stack.TabActionClicked(c.index); break;
        case Act::Delete: stack.DeleteItem(c.index); break;
        case Act::Add: stack.AddTab(c.added); break;
        }
        EXPECT_EQ(stack.GetExpandedIndex(), c.expandedAfter);
        EXPECT_EQ(stack.GetBars().size(), c.barsAfter);
        EXPECT_EQ(told, c.told);
        int expandedBars = 0;
        for (auto const& bar : stack.GetBars())
            expandedBars += bar.expanded ? 1 : 0;
        EXPECT_EQ(expandedBars, 1);
    }
}

TEST(ClipartAccordion, DeletingTheLastBarLeavesAnEmptyStackWithoutArea)
{
    KQClipartAccordion stack = Stack(300.0, 1);
    stack.DeleteExpandedTab();
    EXPECT_TRUE(stack.GetBars().empty());
    EXPECT_EQ(stack.GetScrollFrame(), Frame{});
    EXPECT_EQ(stack.GetExpandedIndex(), -1);
}

}  // namespace clipart_accordion_test
