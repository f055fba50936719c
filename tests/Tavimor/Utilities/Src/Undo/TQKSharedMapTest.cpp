#include "TQKSharedMap.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Map = TQKSharedMap<int, int>;
using Reference = std::map<int, int>;

std::vector<std::pair<int, int>> EntriesOf(Map const& map)
{
    std::vector<std::pair<int, int>> entries;
    for (auto const& [key, value] : map)
        entries.emplace_back(key, value);
    return entries;
}

std::vector<std::pair<int, int>> EntriesOf(Reference const& map)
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

class SharedMapTest : public ::testing::TestWithParam<MapCase> {};

// Each step is checked against std::map, and a copy taken before it (as an
// undo record's copy) still holds what it held: the order of the entries,
// their values, and the look-ups.
TEST_P(SharedMapTest, FollowsAnOrderedMapAndLeavesItsCopiesAsTheyWere)
{
    Map map;
    Reference reference;
    for (Step const& step : GetParam().steps) {
        Map const before = map;
        auto const beforeEntries = EntriesOf(reference);
        if (step.value < 0) {
            EXPECT_EQ(reference.erase(step.key), map.erase(step.key)) << step.key;
        } else {
            reference[step.key] = step.value;
            map.Set(step.key, step.value);
        }
        ASSERT_EQ(EntriesOf(reference), EntriesOf(map)) << step.key;
        EXPECT_EQ(beforeEntries, EntriesOf(before)) << step.key;
        EXPECT_EQ(reference.size(), map.size());
        EXPECT_EQ(reference.count(step.key), map.count(step.key));
        EXPECT_EQ(beforeEntries == EntriesOf(reference), before == map) << step.key;
    }
    for (auto const& [key, value] : reference) {
        EXPECT_EQ(value, map.at(key));
        EXPECT_EQ(key, map.find(key)->first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SharedMapTest,
    ::testing::Values(MapCase{"Appended", Run(0, 300, 1, 0)}, MapCase{"Prepended", Run(300, 0, -1, 0)},
                      MapCase{"Interleaved", Joined({Run(0, 400, 2, 0), Run(1, 400, 2, 1000)})},
                      MapCase{"ValuesReplaced", Joined({Run(0, 200, 1, 0), Run(199, -1, -3, 5000)})},
                      MapCase{"Erased", Joined({Run(0, 300, 1, 0), Run(0, 300, 7, -1), Run(299, -1, -2, -1),
                                                Run(-5, 5, 1, 100)})},
                      MapCase{"MissingKeysErased", Joined({Run(0, 10, 2, 0), Run(1, 11, 2, -1)})}),
    [](auto const& info) { return std::string(info.param.name); });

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
