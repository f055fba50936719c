#include "TQKSharedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Map = TQKSharedMap<int, int>;
// Chunks of four entries: a few steps cut, empty or merge one.
using SmallMap = TQKSharedMap<int, int, 4>;
using Reference = std::map<int, int>;
using Entries = std::vector<std::pair<int, int>>;

template <class TMap>
Entries EntriesOf(TMap const& map)
{
    Entries entries;
    for (auto const& [key, value] : map)
        entries.emplace_back(key, value);
    return entries;
}

// The entries walked from the end, put back in key order.
template <class TMap>
Entries EntriesWalkedBack(TMap const& map)
{
    Entries entries;
    for (auto it = map.end(); it != map.begin();) {
        --it;
        entries.emplace_back(it->first, it->second);
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
}

Entries EntriesOf(Reference const& map)
{
    return {map.begin(), map.end()};
}

// A step: a key set to a value, or erased (value < 0).
struct Step {
    int key;
    int value;
};

struct MapCase {
    char const* name;
    std::vector<Step> steps;
};

std::vector<Step> Run(int first, int last, int stride, int value)
{
    std::vector<Step> steps;
    for (int key = first; stride > 0 ? key < last : key > last; key += stride)
        steps.push_back({key, value < 0 ? value : value + key});
    return steps;
}

std::vector<Step> Joined(std::vector<std::vector<Step>> const& runs)
{
    std::vector<Step> steps;
    for (auto const& run : runs)
        steps.insert(steps.end(), run.begin(), run.end());
    return steps;
}

// Keys drawn at random below nKeys, erased one time in nErase.
std::vector<Step> Drawn(int nSteps, int nKeys, int nErase, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Step> steps;
    for (int n = 0; n < nSteps; ++n) {
        int const key = static_cast<int>(random() % static_cast<unsigned>(nKeys));
        bool const erased = random() % static_cast<unsigned>(nErase) == 0;
        steps.push_back({key, erased ? -1 : n});
    }
    return steps;
}

// Every key below nKeys set in a random order, then erased in another.
std::vector<Step> FilledAndDrained(int nKeys, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<int> keys(static_cast<std::size_t>(nKeys));
    std::iota(keys.begin(), keys.end(), 0);
    std::vector<Step> steps;
    std::shuffle(keys.begin(), keys.end(), random);
    for (int key : keys)
        steps.push_back({key, key + 1});
    std::shuffle(keys.begin(), keys.end(), random);
    for (int key : keys)
        steps.push_back({key, -1});
    return steps;
}

// Sets the key through Set, or through lower_bound and insert or SetAt,
// checking the entry insert returns.
template <class TMap>
void SetKey(TMap& map, Step const& step, bool byPlace)
{
    if (!byPlace) {
        map.Set(step.key, step.value);
        return;
    }
    auto const place = map.lower_bound(step.key);
    if (place != map.end() && place->first == step.key) {
        map.SetAt(place, step.value);
        return;
    }
    auto const made = map.insert(place, step.key, step.value);
    EXPECT_EQ(step.key, made->first);
    EXPECT_EQ(step.value, made->second);
}

// Erases the key through erase(key), or through find and erase(iterator),
// checking that the entry erase returns is the one std::map returns.
template <class TMap>
void EraseKey(TMap& map, Reference& reference, int key, bool byPlace)
{
    if (!byPlace) {
        EXPECT_EQ(reference.erase(key), map.erase(key)) << key;
        return;
    }
    auto const found = map.find(key);
    auto const expected = reference.find(key);
    ASSERT_EQ(expected == reference.end(), found == map.end()) << key;
    if (expected == reference.end())
        return;
    auto const next = map.erase(found);
    auto const expectedNext = reference.erase(expected);
    ASSERT_EQ(expectedNext == reference.end(), next == map.end()) << key;
    if (expectedNext != reference.end()) {
        EXPECT_EQ(expectedNext->first, next->first) << key;
    }
}

// Each step is checked against std::map, and a copy taken before it (as an
// undo record's copy) still holds what it held: the order of the entries,
// their values, and the look-ups. Copies taken along the way are checked
// again at the end, after all the changes made since.
template <class TMap>
void FollowSteps(std::vector<Step> const& steps)
{
    TMap map;
    Reference reference;
    std::vector<std::pair<TMap, Entries>> kept;
    for (std::size_t n = 0; n < steps.size(); ++n) {
        Step const& step = steps[n];
        bool const byPlace = n % 2 == 1;
        TMap const before = map;
        auto const beforeEntries = EntriesOf(reference);
        if (step.value < 0) {
            EraseKey(map, reference, step.key, byPlace);
        } else {
            reference[step.key] = step.value;
            SetKey(map, step, byPlace);
        }
        auto const entries = EntriesOf(reference);
        ASSERT_EQ(entries, EntriesOf(map)) << step.key;
        ASSERT_EQ(entries, EntriesWalkedBack(map)) << step.key;
        EXPECT_EQ(beforeEntries, EntriesOf(before)) << step.key;
        EXPECT_EQ(reference.size(), map.size());
        EXPECT_EQ(reference.empty(), map.empty());
        EXPECT_EQ(reference.count(step.key), map.count(step.key));
        EXPECT_EQ(beforeEntries == entries, before == map) << step.key;
        if (n % 37 == 0)
            kept.emplace_back(map, entries);
    }
    for (auto const& copy : kept)
        EXPECT_EQ(copy.second, EntriesOf(copy.first));
    for (auto const& [key, value] : reference) {
        EXPECT_EQ(value, map.at(key));
        EXPECT_EQ(key, map.find(key)->first);
    }
    int const top = reference.empty() ? 0 : reference.rbegin()->first;
    for (int key = -1; key <= top + 1; ++key) {
        auto const expected = reference.lower_bound(key);
        auto const found = map.lower_bound(key);
        ASSERT_EQ(expected == reference.end(), found == map.end()) << key;
        if (expected != reference.end()) {
            EXPECT_EQ(expected->first, found->first) << key;
        }
    }
}

class SharedMapTest : public ::testing::TestWithParam<MapCase> {};

// With chunks of the size the program uses, and of four entries so that
// chunks are cut, emptied and merged all along.
TEST_P(SharedMapTest, FollowsAnOrderedMapAndLeavesItsCopiesAsTheyWere)
{
    {
        SCOPED_TRACE("chunks of 128");
        FollowSteps<Map>(GetParam().steps);
    }
    {
        SCOPED_TRACE("chunks of 4");
        FollowSteps<SmallMap>(GetParam().steps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SharedMapTest,
    ::testing::Values(MapCase{"Appended", Run(0, 300, 1, 0)}, MapCase{"Prepended", Run(300, 0, -1, 0)},
                      MapCase{"Interleaved", Joined({Run(0, 400, 2, 0), Run(1, 400, 2, 1000)})},
                      MapCase{"ValuesReplaced", Joined({Run(0, 200, 1, 0), Run(199, -1, -3, 5000)})},
                      MapCase{"Erased", Joined({Run(0, 300, 1, 0), Run(0, 300, 7, -1), Run(299, -1, -2, -1),
                                                Run(-5, 5, 1, 100)})},
                      MapCase{"MissingKeysErased", Joined({Run(0, 10, 2, 0), Run(1, 11, 2, -1)})},
                      MapCase{"DrawnMostlySet", Drawn(2000, 800, 5, 3)},
                      MapCase{"DrawnHalfErased", Drawn(3000, 400, 2, 5)},
                      MapCase{"FilledAndDrainedAtRandom", FilledAndDrained(1000, 9)},
                      MapCase{"DrainedFromTheMiddle", Joined({Run(0, 600, 1, 0), Run(300, 600, 1, -1),
                                                              Run(299, -1, -1, -1), Run(0, 600, 3, 7)})}),
    [](auto const& info) { return std::string(info.param.name); });

struct ChunkCase {
    char const* name;
    std::vector<Step> steps;
    std::size_t nChunks;
};

class SharedMapChunkTest : public ::testing::TestWithParam<ChunkCase> {};

// How entries fill the chunks: keys made in order (either way) fill them,
// a key made inside a full chunk cuts it in two, an emptied chunk goes, and
// small neighbours are merged.
TEST_P(SharedMapChunkTest, CutsDropsAndMergesChunks)
{
    SmallMap map;
    Reference reference;
    for (Step const& step : GetParam().steps) {
        if (step.value < 0) {
            map.erase(step.key);
            reference.erase(step.key);
        } else {
            map.Set(step.key, step.value);
            reference[step.key] = step.value;
        }
    }
    EXPECT_EQ(GetParam().nChunks, map.ChunkCount());
    EXPECT_EQ(EntriesOf(reference), EntriesOf(map));
    EXPECT_EQ(map.begin() == map.end(), reference.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, SharedMapChunkTest,
    ::testing::Values(ChunkCase{"KeysInOrder", Run(0, 400, 10, 0), 10},
                      ChunkCase{"KeysInReverse", Run(390, -1, -10, 0), 10},
                      ChunkCase{"CutInTwo", Joined({Run(0, 400, 10, 0), {{205, 1}}}), 11},
                      ChunkCase{"EmptiedChunkDropped", Joined({Run(0, 400, 10, 0), Run(120, 160, 10, -1)}), 9},
                      ChunkCase{"SmallNeighboursMerged", Joined({Run(0, 8, 1, 0), Run(0, 3, 1, -1), Run(5, 8, 1, -1)}),
                                1},
                      ChunkCase{"AllErased", Joined({Run(0, 400, 10, 0), Run(0, 400, 10, -1)}), 0}),
    [](auto const& info) { return std::string(info.param.name); });

// An undo record's copy keeps every chunk the working map leaves alone, and
// loses only those a change writes: a value set, a chunk cut in two.
TEST(SharedMapSharingTest, ACopySharesTheChunksLeftAlone)
{
    SmallMap map;
    for (int key = 0; key < 400; key += 10)
        map.Set(key, key);
    SmallMap const copy = map;
    Entries const copied = EntriesOf(copy);
    EXPECT_EQ(10u, map.SharedChunkCount(copy));
    EXPECT_TRUE(copy == map);

    map.Set(50, 1);
    EXPECT_EQ(9u, map.SharedChunkCount(copy));
    map.Set(205, 1);
    EXPECT_EQ(11u, map.ChunkCount());
    EXPECT_EQ(8u, map.SharedChunkCount(copy));
    map.erase(390);
    EXPECT_EQ(7u, map.SharedChunkCount(copy));
    EXPECT_FALSE(copy == map);
    EXPECT_EQ(copied, EntriesOf(copy));

    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(copied, EntriesOf(copy));
}

// Maps made in different orders hold their entries in different chunks,
// and are equal when the entries are.
TEST(SharedMapSharingTest, ComparesEntriesWhateverTheirChunks)
{
    SmallMap inOrder;
    SmallMap drawn;
    for (Step const& step : FilledAndDrained(50, 4)) {
        if (step.value >= 0)
            drawn.Set(step.key, step.value);
    }
    for (int key = 0; key < 50; ++key)
        inOrder.Set(key, key + 1);
    EXPECT_NE(inOrder.ChunkCount(), drawn.ChunkCount());
    EXPECT_TRUE(inOrder == drawn);
    SmallMap changed = drawn;
    changed.SetAt(changed.find(25), 26);
    EXPECT_TRUE(changed == drawn);
    changed.SetAt(changed.find(25), 0);
    EXPECT_FALSE(changed == drawn);
    EXPECT_FALSE(inOrder == changed);
    changed.erase(25);
    EXPECT_FALSE(inOrder == changed);
}

TEST(SharedMapLookUpTest, FindsTheLowerBoundAndRefusesAMissingKey)
{
    Map map;
    for (int key : {10, 30, 20})
        map.Set(key, key * 2);
    EXPECT_EQ(20, map.lower_bound(15)->first);
    EXPECT_EQ(20, map.lower_bound(20)->first);
    EXPECT_EQ(map.end(), map.lower_bound(31));
    EXPECT_EQ(map.end(), map.find(15));
    EXPECT_EQ(0u, map.count(15));
    EXPECT_THROW(map.at(15), std::out_of_range);
    // An entry made at its lower bound, and a value set in place.
    Map::const_iterator const place = map.lower_bound(15);
    map.insert(place, 15, 1);
    map.SetAt(map.find(30), 7);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 20}, {15, 1}, {20, 40}, {30, 7}}), EntriesOf(map));
    map.clear();
    EXPECT_TRUE(map.empty());
}

} // namespace
