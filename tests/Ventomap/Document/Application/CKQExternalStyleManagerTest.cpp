#include "CKQExternalStyleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace external_style_test {

// Styles are only held, never touched: distinct addresses stand in for them.
CQKDStyle* FakeStyle(std::uintptr_t n) { return reinterpret_cast<CQKDStyle*>(n * 16); }

constexpr EPresetType kTopics = static_cast<EPresetType>(0);
constexpr EPresetType kLines = static_cast<EPresetType>(3);

// Fills the registry so that exactly the given IDs are registered: each
// add takes the next free ID, and removing the filler leaves the holes.
void RegisterExactly(CKQExternalStyleManager& manager, const std::vector<std::int32_t>& ids)
{
    const std::int32_t largest = ids.empty() ? -1 : ids.back();
    for (std::int32_t id = 0; id <= largest; ++id) manager.AddPreset(kTopics, id, FakeStyle(static_cast<std::uintptr_t>(id) + 1));
    for (std::int32_t id = 0; id <= largest; ++id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) manager.RemovePresetByID(id);
    }
}

TEST(ExternalStyleManager, FreeIDFillsAHoleOfOneOrGoesPastTheLargest)
{
    struct Case {
        std::vector<std::int32_t> registered;
        std::int32_t free;
    };
    const Case cases[] = {
        {{}, 0}, {{0, 2}, 1}, {{0, 3}, 4}, {{1}, 0}, {{2}, 3}, {{0, 1, 2}, 3}, {{0, 1, 3, 5}, 2},
    };
    for (const Case& c : cases) {
        CKQExternalStyleManager manager;
        RegisterExactly(manager, c.registered);
        EXPECT_EQ(manager.FindFreeID(), c.free) << "registered " << ::testing::PrintToString(c.registered);
    }
}

TEST(ExternalStyleManager, ListsPlaceIDsByIndexPerType)
{
    CKQExternalStyleManager manager;
    // A type without a list starts it at position 0 whatever the index.
    manager.AddPreset(kLines, 7, FakeStyle(1));
    EXPECT_EQ(manager.GetPresetID(kLines, 0), 0);
    EXPECT_EQ(manager.GetPreset(kLines, 0), FakeStyle(1));
    // Past the end appends; inside the list replaces, the old ID stays registered.
    manager.AddPreset(kLines, 5, FakeStyle(2));
    manager.AddPreset(kLines, 0, FakeStyle(3));
    EXPECT_EQ(manager.GetPresetID(kLines, 0), 2);
    EXPECT_EQ(manager.GetPresetID(kLines, 1), 1);
    EXPECT_EQ(manager.GetPreset(kLines, 0), FakeStyle(3));
    EXPECT_EQ(manager.FindFreeID(), 3);
    // Other types, and positions outside a list, hold nothing.
    EXPECT_EQ(manager.GetPresetID(kTopics, 0), -1);
    EXPECT_EQ(manager.GetPreset(kTopics, 0), nullptr);
    EXPECT_EQ(manager.GetPresetID(kLines, 2), -1);
    EXPECT_EQ(manager.GetPresetID(kLines, -1), -1);
}

TEST(ExternalStyleManager, RemovedPresetLeavesAHoleAtItsPosition)
{
    CKQExternalStyleManager manager;
    manager.AddPreset(kTopics, 0, FakeStyle(1));
    manager.AddPreset(kTopics, 1, FakeStyle(2));
    manager.AddPreset(kLines, 0, FakeStyle(3));
    manager.RemovePresetByID(1);
    EXPECT_EQ(manager.GetPresetID(kTopics, 1), -1);
    EXPECT_EQ(manager.GetPreset(kTopics, 1), nullptr);
    EXPECT_EQ(manager.GetPreset(kTopics, 0), FakeStyle(1));
    EXPECT_EQ(manager.GetPreset(kLines, 0), FakeStyle(3));
    // The freed ID is taken again, and the hole keeps its place.
    EXPECT_EQ(manager.FindFreeID(), 1);
    manager.AddPreset(kTopics, 5, FakeStyle(4));
    EXPECT_EQ(manager.GetPresetID(kTopics, 2), 1);
    EXPECT_EQ(manager.GetPresetID(kTopics, 1), -1);
}

TEST(ExternalStyleManager, AnIDReplacedInItsListStaysRegistered)
{
    CKQExternalStyleManager manager;
    manager.AddPreset(kTopics, 0, FakeStyle(1));
    manager.AddPreset(kTopics, 0, FakeStyle(2));  // ID 1 replaces ID 0 at position 0
    manager.RemovePresetByID(0);                  // in no list: nothing happens
    EXPECT_EQ(manager.FindFreeID(), 2);
    manager.RemovePresetByID(1);
    EXPECT_EQ(manager.GetPreset(kTopics, 0), nullptr);
    EXPECT_EQ(manager.FindFreeID(), 1);  // ID 0 is still held
}

}  // namespace external_style_test
