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

class QKGridChainLengthTest : public ::testing::TestWithParam<ChainLengthCase> {};

TEST_P(QKGridChainLengthTest, CountsEachObjectOnceFromTheFirst)
{
    ChainLengthCase const& c = GetParam();
    std::vector<int> const& next = c.next;
    auto const step = [&next](int const* at) -> int const* {
        int const following = next[static_cast<std::size_t>(at - next.data())];
        return following < 0 ? nullptr : next.data() + following;
    };
    EXPECT_EQ(QKGridChainLength(next.data(), step), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Chains, QKGridChainLengthTest,
                         ::testing::Values(ChainLengthCase{"Single", {-1}, 1}, ChainLengthCase{"Straight", {1, 2, 3, -1}, 4},
                                           ChainLengthCase{"SelfLoop", {0}, 1}, ChainLengthCase{"LoopBackToFirst", {1, 2, 0}, 3},
                                           ChainLengthCase{"LeadInThenSelfLoop", {1, 2, 2}, 3},
                                           ChainLengthCase{"LeadInThenLoop", {1, 2, 3, 4, 5, 6, 2}, 7},
                                           // Longer than the tortoise's first leaps, loop entered late.
                                           ChainLengthCase{"LongLeadIn", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 10}, 13}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(QKGridChainLengthNull, IsEmpty)
{
    EXPECT_EQ(QKGridChainLength(static_cast<int const*>(nullptr), [](int const*) -> int const* { return nullptr; }), 0u);
}

}  // namespace
