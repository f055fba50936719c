#include "HeapReservation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using platform::memory::HeapReservation;

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

}  // namespace

// The blocks of the burst that follows come from the reserved heap, big
// ones too, and the reservation lets go of nothing they hold when it ends.
TEST(HeapReservationTest, TheBurstThatFollowsLiesInTheAdvisedHeap)
{
    if (!HeapReservation::IsSupported())
        GTEST_SKIP() << "the allocator of this build is not the C library's";
    std::vector<std::unique_ptr<char[]>> blocks;
    {
        HeapReservation const heap(64 * kMegabyte);
        ASSERT_GE(heap.GetAdvisedBytes(), 48 * kMegabyte);
        std::size_t held = 0;
        for (int i = 0; i < 200000; ++i) {
            blocks.push_back(std::make_unique<char[]>(200));
            held += heap.Holds(blocks.back().get()) ? 1 : 0;
        }
        EXPECT_GT(held, blocks.size() * 9 / 10);
        // A block the C library would otherwise map on its own.
        blocks.push_back(std::make_unique<char[]>(12 * kMegabyte));
        EXPECT_TRUE(heap.Holds(blocks.back().get() + 6 * kMegabyte));
    }
    std::size_t intact = 0;
    for (auto const& block : blocks)
        intact += block[199] == 0 ? 1 : 0;
    EXPECT_EQ(intact, blocks.size());
}

// Too small a burst, or none, changes nothing.
TEST(HeapReservationTest, SmallBurstsAreLeftAlone)
{
    for (std::size_t bytes : {std::size_t{0}, kMegabyte, 8 * kMegabyte}) {
        HeapReservation const heap(bytes);
        EXPECT_EQ(heap.GetAdvisedBytes(), 0u) << bytes;
        int local = 0;
        EXPECT_FALSE(heap.Holds(&local));
    }
}

// A reservation made while another lasts does nothing, and its end leaves
// the outer one in force: a big block after it still lands in the outer
// heap rather than in a mapping of its own.
TEST(HeapReservationTest, AnInnerReservationLeavesTheOuterInForce)
{
    if (!HeapReservation::IsSupported())
        GTEST_SKIP() << "the allocator of this build is not the C library's";
    HeapReservation const outer(64 * kMegabyte);
    ASSERT_GT(outer.GetAdvisedBytes(), 0u);
    {
        HeapReservation const inner(64 * kMegabyte);
        EXPECT_EQ(inner.GetAdvisedBytes(), 0u);
    }
    auto const big = std::make_unique<char[]>(12 * kMegabyte);
    EXPECT_TRUE(outer.Holds(big.get() + 6 * kMegabyte));
}
