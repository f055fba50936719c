#include "QKIDPairs.h"

#include <gtest/gtest.h>

#include <map>

// Stream IDs in store order append; any other order still finds each pair,
// and the first new ID given for a stream ID is the one kept.
TEST(QKIDPairs, FindsEveryPairInAnyOrderAndKeepsTheFirst)
{
    QKIDPairs pairs;
    EXPECT_TRUE(pairs.empty());
    std::map<int, int> expected;
    auto add = [&](int streamID, int newID) {
        pairs.Add(streamID, newID);
        expected.try_emplace(streamID, newID);
    };
    for (int id = 10; id < 20; ++id)
        add(id, id + 1000);
    add(5, 2005);    // below the run
    add(15, 9999);   // again: the first stays
    add(-3, 7);      // negative
    add(30, 3030);   // back in order
    add(5, 8888);    // again, out of order
    add(25, 2525);   // between the run and the last
    for (int id : {40, 42, 47, 48, 60})  // in order with gaps
        add(id, id + 4000);
    EXPECT_EQ(expected.size(), pairs.size());
    for (auto const& [streamID, newID] : expected) {
        ASSERT_NE(nullptr, pairs.Find(streamID)) << streamID;
        EXPECT_EQ(newID, *pairs.Find(streamID)) << streamID;
    }
    EXPECT_FALSE(pairs.Contains(4));
    EXPECT_FALSE(pairs.Contains(21));
    for (int id : {41, 43, 46, 49, 59, 61})
        EXPECT_FALSE(pairs.Contains(id)) << id;
    std::map<int, int> visited;
    pairs.ForEach([&](int streamID, int newID) { EXPECT_TRUE(visited.emplace(streamID, newID).second); });
    EXPECT_EQ(expected, visited);
    pairs.clear();
    EXPECT_TRUE(pairs.empty());
    EXPECT_FALSE(pairs.Contains(10));
}
