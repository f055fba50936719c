#include "QKIDPairs.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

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
    // Handed over by ascending stream ID, the ones out of order merged in.
    std::vector<QKIDPairs::Pair> const sorted = pairs.TakeSorted();
    EXPECT_EQ((std::vector<QKIDPairs::Pair>(expected.begin(), expected.end())), sorted);
    EXPECT_TRUE(pairs.empty());
    EXPECT_FALSE(pairs.Contains(10));
    for (auto const& [streamID, newID] : expected)
        pairs.Add(streamID, newID);
    pairs.clear();
    EXPECT_TRUE(pairs.empty());
    EXPECT_FALSE(pairs.Contains(10));
}

// However the stream IDs came (close together or far apart, in order or
// not), once sorted every pair is found and they are handed over in order.
TEST(QKIDPairs, SortedFindsEveryPairAndHandsThemOverInOrder)
{
    struct Case {
        char const* name;
        std::vector<int> streamIDs;
    };
    std::vector<Case> cases = {{"ascending", {}}, {"runs, as a paste meets them", {}}, {"far apart", {}}};
    for (int id = 0; id < 300; ++id)
        cases[0].streamIDs.push_back(id * 3);
    for (int run = 0; run < 30; ++run)
        cases[1].streamIDs.push_back(1000 + run * 10);
    for (int run = 0; run < 30; ++run)
        for (int n = 1; n < 10; ++n)
            cases[1].streamIDs.push_back(1000 + run * 10 + n);
    for (int id : {900000, -5, 7, 1 << 30, 3, -(1 << 30), 8})
        cases[2].streamIDs.push_back(id);
    for (Case const& each : cases) {
        QKIDPairs pairs;
        std::map<int, int> expected;
        int made = 100;
        for (int streamID : each.streamIDs) {
            pairs.Add(streamID, made);
            expected.try_emplace(streamID, made++);
        }
        pairs.Sort();
        ASSERT_EQ(expected.size(), pairs.size()) << each.name;
        for (auto const& [streamID, newID] : expected) {
            ASSERT_NE(nullptr, pairs.Find(streamID)) << each.name << " " << streamID;
            EXPECT_EQ(newID, *pairs.Find(streamID)) << each.name << " " << streamID;
            EXPECT_FALSE(pairs.Contains(streamID + 1) && expected.count(streamID + 1) == 0) << each.name;
        }
        // A pair given after the sort still counts, and the first stays.
        pairs.Add(each.streamIDs.front(), -1);
        pairs.Add(-2000000000, 55);
        expected.try_emplace(-2000000000, 55);
        EXPECT_EQ((std::vector<QKIDPairs::Pair>(expected.begin(), expected.end())), pairs.TakeSorted()) << each.name;
    }
}
