// Where printed outline pages begin: every page is filled the same way and
// no page holds more than fits.

#include <gtest/gtest.h>

#include <vector>

#include "KQOutlinePagination.h"

namespace outline_pagination_test {

// The rows of each page, as the starts cut them.
std::vector<double> PageHeights(std::vector<int> const& starts, std::vector<double> const& heights,
                                std::vector<bool> const& skipped)
{
    std::vector<double> pages;
    for (std::size_t page = 0; page + 1 < starts.size(); ++page) {
        double sum = 0.0;
        for (int row = starts[page]; row < starts[page + 1]; ++row)
            sum += skipped[row] ? 0.0 : heights[row];
        pages.push_back(sum);
    }
    return pages;
}

TEST(KQOutlinePaginationTest, EveryPageHoldsWhatFitsAndTheOverflowingRowOpensTheNext)
{
    // A header (skipped), then ten rows of 30 on pages 100 high: three rows
    // a page, the fourth opens the next page and counts there.
    std::vector<double> heights(11, 30.0);
    std::vector<bool> skipped(11, false);
    skipped[0] = true;
    heights[0] = 500.0;
    std::vector<int> const starts = KQOutlinePagination::PageStarts(heights, skipped, 100.0);
    EXPECT_EQ(starts, (std::vector<int>{0, 4, 7, 10, 11}));
    for (double height : PageHeights(starts, heights, skipped))
        EXPECT_LE(height, 100.0);
}

TEST(KQOutlinePaginationTest, MixedHeightsNeverRunPastTheBottom)
{
    std::vector<double> const heights{0.0, 45.0, 20.0, 50.0, 10.0, 90.0, 5.0, 5.0, 60.0, 41.0, 100.0, 1.0};
    std::vector<bool> skipped(heights.size(), false);
    skipped[0] = true;
    std::vector<int> const starts = KQOutlinePagination::PageStarts(heights, skipped, 100.0);
    EXPECT_EQ(starts.front(), 0);
    EXPECT_EQ(starts.back(), static_cast<int>(heights.size()));
    std::vector<double> const pages = PageHeights(starts, heights, skipped);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        EXPECT_LE(pages[n], 100.0) << "page " << n + 1;
        // Each page is as full as the next row allows.
        if (n + 1 < pages.size()) {
            EXPECT_GT(pages[n] + heights[starts[n + 1]], 100.0) << "page " << n + 1;
        }
    }
}

TEST(KQOutlinePaginationTest, ExactFitsEmptyOutlinesAndRowsTallerThanAPage)
{
    struct Case {
        char const* what;
        std::vector<double> heights;
        std::vector<int> starts;
    };
    Case const cases[] = {
        {"fills the page exactly", {0.0, 50.0, 50.0, 50.0}, {0, 3, 4}},
        {"only the header", {0.0}, {0, 1}},
        {"no rows at all", {}, {0, 0}},
        // A row taller than the page stands alone, cut at the bottom.
        {"too tall", {0.0, 10.0, 250.0, 10.0}, {0, 2, 3, 4}},
        {"too tall first", {0.0, 250.0, 10.0}, {0, 2, 3}},
    };
    for (Case const& c : cases) {
        std::vector<bool> skipped(c.heights.size(), false);
        if (!skipped.empty())
            skipped[0] = true;
        EXPECT_EQ(KQOutlinePagination::PageStarts(c.heights, skipped, 100.0), c.starts) << c.what;
    }
}

}  // namespace outline_pagination_test
