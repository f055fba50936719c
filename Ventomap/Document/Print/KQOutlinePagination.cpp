/*
 * Fills pages greedily in a single pass over the row heights, and skipped rows neither take room
 * nor start a page.
 */
#include "KQOutlinePagination.h"

std::vector<int> KQOutlinePagination::PageStarts(std::vector<double> const& heights,
                                                 std::vector<bool> const& skipped, double printableHeight)
{
    std::vector<int> starts{0};
    double used = 0.0;
    bool pageHasRows = false;
    int const count = static_cast<int>(heights.size());
    for (int row = 0; row < count; ++row) {
        if (row < static_cast<int>(skipped.size()) && skipped[row])
            continue;
        double const height = heights[row] > 0.0 ? heights[row] : 0.0;
        // Heights 40, 70, 30 on a page of 100 give 0, 1, 3: 40 + 70 overflows, 70 + 30 just fits.
        if (pageHasRows && used + height > printableHeight) {
            starts.push_back(row);
            used = 0.0;
        }
        used += height;
        pageHasRows = true;
    }
    starts.push_back(count);
    return starts;
}
