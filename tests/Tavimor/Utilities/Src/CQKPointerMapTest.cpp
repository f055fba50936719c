#include "CQKPointerMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keys are the addresses of these, so neighbouring keys share their low bits
// as real objects do.
struct KeyObject {
    int m_n = 0;
};

std::map<KeyObject*, int> Contents(CQKPointerMap<KeyObject*, int> const& map)
{
    std::map<KeyObject*, int> result;
    map.ForEach([&result](KeyObject* pKey, int nValue) { result.emplace(pKey, nValue); });
    return result;
}

// Random insertions, overwrites, removals and takes on the map and on a
// reference map, over a key set far larger than the first table, so that
// runs wrap around the end of the table and removals shift entries back
// across it; after each step every key is looked up.
TEST(CQKPointerMap, AgreesWithAnOrderedMapThroughGrowthAndRemoval)
{
    std::vector<KeyObject> aItems(3000);
    CQKPointerMap<KeyObject*, int> map;
    std::map<KeyObject*, int> reference;
    std::mt19937 random(7);
    for (int nStep = 0; nStep < 40000; ++nStep) {
        KeyObject* pKey = &aItems[random() % aItems.size()];
        int const nValue = static_cast<int>(random() % 1000);
        switch (random() % 5) {
        case 0: {
            auto const [pValue, bNew] = map.Insert(pKey, nValue);
            auto const [itRef, bRefNew] = reference.emplace(pKey, nValue);
            ASSERT_EQ(bNew, bRefNew);
            ASSERT_EQ(*pValue, itRef->second) << "an existing entry keeps its value";
            break;
        }
        case 1:
            map[pKey] = nValue;
            reference[pKey] = nValue;
            break;
        case 2:
            ASSERT_EQ(map.Erase(pKey), reference.erase(pKey) == 1);
            break;
        case 3: {
            std::optional<int> const taken = map.Take(pKey);
            auto const found = reference.find(pKey);
            ASSERT_EQ(taken.has_value(), found != reference.end());
            if (found != reference.end()) {
                EXPECT_EQ(*taken, found->second);
                reference.erase(found);
            }
            break;
        }
        default:
            ASSERT_EQ(map.Contains(pKey), reference.count(pKey) == 1);
            break;
        }
        ASSERT_EQ(map.Size(), reference.size());
        if (nStep % 1000 == 0)
            for (KeyObject& item : aItems) {
                auto const found = reference.find(&item);
                int const* pValue = map.Find(&item);
                ASSERT_EQ(pValue != nullptr, found != reference.end());
                if (pValue != nullptr) {
                    ASSERT_EQ(*pValue, found->second);
                }
            }
    }
    EXPECT_EQ(Contents(map), reference);
}

TEST(CQKPointerMap, NullIsNoKey)
{
    CQKPointerMap<KeyObject*, int> map;
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_FALSE(map.Erase(nullptr));
    EXPECT_THROW(map.Insert(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(map[nullptr], std::invalid_argument);
    EXPECT_TRUE(map.IsEmpty());
}

// A map cleared after each use, as a per-pass record is, keeps its table
// while the uses are alike: no pass after the first allocates.
TEST(CQKPointerMap, ClearKeepsTheTableAndReserveMakesRoom)
{
    std::vector<KeyObject> aItems(1000);
    CQKPointerMap<KeyObject*, std::string> map;
    map.Reserve(aItems.size());
    std::size_t const nCapacity = map.Capacity();
    EXPECT_GE(nCapacity, aItems.size());
    for (int nPass = 0; nPass < 3; ++nPass) {
        for (KeyObject& item : aItems)
            map[&item] = "value";
        EXPECT_EQ(map.Capacity(), nCapacity);
        map.Clear();
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.Find(&aItems.front()), nullptr);
    }
    EXPECT_EQ(map.Capacity(), nCapacity);
    // Used lightly after being filled, the map lets the large table go at
    // the next Clear, and works on in the smaller one.
    for (int n = 0; n < 3; ++n)
        map[&aItems[n]] = "few";
    map.Clear();
    EXPECT_LT(map.Capacity(), nCapacity / 8);
    for (KeyObject& item : aItems)
        map[&item] = "again";
    EXPECT_EQ(map.Size(), aItems.size());
    EXPECT_EQ(*map.Find(&aItems.back()), "again");
}

// Values that own memory move with their entries when the table grows and
// when a removal shifts a run back, and a removed value is released.
TEST(CQKPointerMap, OwningValuesSurviveGrowthAndShifts)
{
    std::vector<KeyObject> aItems(500);
    CQKPointerMap<KeyObject*, std::unique_ptr<int>> map;
    auto const pWatched = std::make_shared<int>(0);
    for (std::size_t n = 0; n < aItems.size(); ++n)
        map.Insert(&aItems[n], std::make_unique<int>(static_cast<int>(n)));
    for (std::size_t n = 0; n < aItems.size(); n += 2)
        EXPECT_TRUE(map.Erase(&aItems[n]));
    for (std::size_t n = 0; n < aItems.size(); ++n) {
        auto* pValue = map.Find(&aItems[n]);
        ASSERT_EQ(pValue != nullptr, n % 2 == 1);
        if (pValue != nullptr) {
            EXPECT_EQ(**pValue, static_cast<int>(n));
        }
    }
    CQKPointerMap<KeyObject*, std::shared_ptr<int>> shared;
    shared.Insert(&aItems[0], pWatched);
    EXPECT_EQ(pWatched.use_count(), 2);
    shared.Erase(&aItems[0]);
    EXPECT_EQ(pWatched.use_count(), 1);
}

}  // namespace
