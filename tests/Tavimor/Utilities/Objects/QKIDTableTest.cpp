#include "QKIDTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

// Every int is a key, the table grows past its first size without losing a
// pair, and the first value given for a key stays.
TEST(QKIDTable, KeepsEveryPairThroughGrowth)
{
    QKIDTable table;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(nullptr, table.Find(0));
    std::map<int, int> expected;
    auto add = [&](int key, int value) {
        table.Add(key, value);
        expected.try_emplace(key, value);
    };
    for (int key : {INT_MIN, INT_MAX, 0, -1, 1})
        add(key, key / 2);
    // Neighbouring IDs in a scrambled order, as a paste meets them, and
    // IDs a power of two apart, which a plain mask would pile into a slot.
    for (int n = 0; n < 5000; ++n)
        add(100 + (n * 7919) % 5000, n);
    for (int n = 1; n < 200; ++n)
        add(n << 12, -n);
    add(100, 12345);  // again: the first stays
    add(INT_MIN, 1);
    ASSERT_EQ(expected.size(), table.size());
    for (auto const& [key, value] : expected) {
        ASSERT_NE(nullptr, table.Find(key)) << key;
        EXPECT_EQ(value, *table.Find(key)) << key;
    }
    for (int key : {-2, 99, 5100, INT_MIN + 1, INT_MAX - 1})
        EXPECT_EQ(nullptr, table.Find(key)) << key;
    std::map<int, int> visited;
    table.ForEach([&](int key, int value) { EXPECT_TRUE(visited.emplace(key, value).second); });
    EXPECT_EQ(expected, visited);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(nullptr, table.Find(100));
}
