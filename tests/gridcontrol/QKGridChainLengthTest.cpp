/*
 * Checks how many distinct objects a linked chain holds, also when it runs into a loop. Chains are
 * written as index tables, which a helper turns into pointers and a step function.
 */
#include "QKGridChainLength.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Links by index into a table; -1 ends the chain.
struct ChainLengthCase {
    char const* name;
    std::vector<int> next;
    std::size_t expected;
};

// The walk starts at entry 0, so a table needs at least one entry.
std::size_t ChainLengthOfTable(std::vector<int> const& next)
{
    auto const step = [&next](int const* at) -> int const* {
        // The distance from the table's start is the index: {1, 2, 2} is walked 0, 1, 2, 2 and
        // counts 3.
        int const following = next[static_cast<std::size_t>(at - next.data())];
        return following < 0 ? nullptr : next.data() + following;
    };
    return QKGridChainLength(next.data(), step);
}

TEST(QKGridChainLengthTest, CountsEachObjectOnceFromTheFirst)
{
    std::vector<ChainLengthCase> const cases{
        {"single", {-1}, 1},
        {"straight", {1, 2, 3, -1}, 4},
        {"self loop", {0}, 1},
        {"loop back to the first", {1, 2, 0}, 3},
        {"lead-in, then a self loop", {1, 2, 2}, 3},
        {"lead-in, then a loop", {1, 2, 3, 4, 5, 6, 2}, 7},
        // Longer than the tortoise's first leaps, the loop entered late.
        {"long lead-in", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 10}, 13},
    };
    for (ChainLengthCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChainLengthOfTable(c.next), c.expected);
    }
    // A null start is an empty chain.
    EXPECT_EQ(QKGridChainLength(static_cast<int const*>(nullptr), [](int const*) -> int const* { return nullptr; }), 0u);
}

}  // namespace
