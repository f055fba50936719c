#include "QKIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

// Threads making objects at once never share an identity, and each thread's
// identities grow in the order it asked for them, across the blocks the
// threads take turns in.
TEST(QKIdentity, UniqueAcrossThreadsAndGrowingWithinOne)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 20000;
    std::vector<std::vector<QKIdentity>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&taken, t] {
            taken[t].reserve(kPerThread);
            for (int n = 0; n < kPerThread; ++n)
                taken[t].push_back(QKNextIdentity());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<QKIdentity> all;
    for (auto const& ids : taken) {
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
        all.insert(all.end(), ids.begin(), ids.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_GT(all.front(), 0u);
}
