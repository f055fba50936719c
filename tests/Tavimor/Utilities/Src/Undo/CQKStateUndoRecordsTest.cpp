/*
 * Checks that a CQKStateUndoRecords array keeps its slots in version order and owns each record
 * once while it grows and shrinks. Append fills the array with counted records, the tests erase
 * some by iterator or by predicate, and VersionsOf reads back what is left. The tests share one
 * measure, the alive counter: it must equal the number of slots left after erasing, and be zero
 * once the array is emptied or destroyed.
 */
#include "CQKStateUndoRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// Counts the records alive, so that a record lost or freed twice by a move
// of the array shows.
struct CCountedProp : CQKStateUndoObjectDataT<CCountedProp> {
    explicit CCountedProp(int* alive = nullptr) : m_alive(alive)
    {
        if (m_alive != nullptr)
            ++*m_alive;
    }
    // A copy carries no counter, so it neither adds to the tally nor takes from it when destroyed.
    CCountedProp(CCountedProp const& other) : CQKStateUndoObjectDataT<CCountedProp>(other), m_alive(nullptr) {}
    // Keeps its own m_alive: taking the other's pointer would make the destructor decrement a
    // counter this object never incremented.
    CCountedProp& operator=(CCountedProp const&) { return *this; }
    ~CCountedProp() override
    {
        if (m_alive != nullptr)
            --*m_alive;
    }
    auto Fields() const { return std::tie(); }
    int* m_alive;
};

std::vector<QKLong> VersionsOf(CQKStateUndoRecords const& records)
{
    std::vector<QKLong> versions;
    for (CQKStateUndoRecords::Slot const& slot : records)
        versions.push_back(slot.Version());
    return versions;
}

void Append(CQKStateUndoRecords& records, QKLong version, int* alive)
{
    auto record = std::make_unique<CCountedProp>(alive);
    record->SetVersion(version);
    // The use count equals the version, so a count separated from its record shows as a mismatch
    // after the erasures.
    records.push_back(CQKStateUndoRecords::Slot{std::move(record), static_cast<QKULong>(version)});
}

struct RecordsCase {
    char const* name;
    int count;                       // versions 1..count appended
    std::vector<QKLong> erased;      // one by one, by version
    std::vector<QKLong> left;
};

class StateUndoRecordsTest : public ::testing::TestWithParam<RecordsCase> {};

// Each count crosses a different boundary: inside the array itself, the
// first block and blocks grown by half again (six, nine, thirteen, ...).
TEST_P(StateUndoRecordsTest, KeepsVersionsInOrderAndEachRecordOnce)
{
    RecordsCase const& c = GetParam();
    int alive = 0;
    {
        // The inner block destroys the array before the last check, which then covers the records
        // freed by the destructor.
        CQKStateUndoRecords records;
        for (QKLong v = 1; v <= c.count; ++v)
            Append(records, v, &alive);
        EXPECT_EQ(c.count <= 1, records.IsInline());
        for (QKLong v : c.erased) {
            // An erase changes the positions, so each version is searched for from a fresh
            // begin().
            auto* at = records.begin();
            while (at != records.end() && at->Version() != v)
                ++at;
            ASSERT_NE(records.end(), at) << v;
            records.erase(at);
        }
        EXPECT_EQ(c.left, VersionsOf(records));
        EXPECT_EQ(static_cast<int>(c.left.size()), alive);
        // The uses moved with their records.
        for (CQKStateUndoRecords::Slot const& slot : records)
            EXPECT_EQ(static_cast<QKULong>(slot.Version()), slot.Uses());
    }
    EXPECT_EQ(0, alive);
}

INSTANTIATE_TEST_SUITE_P(Counts, StateUndoRecordsTest,
                         ::testing::Values(RecordsCase{"Empty", 0, {}, {}}, RecordsCase{"One", 1, {}, {1}},
                                           RecordsCase{"OneErased", 1, {1}, {}},
                                           RecordsCase{"FirstBlock", 3, {2}, {1, 3}},
                                           RecordsCase{"GrownTwice", 9, {1, 9, 5}, {2, 3, 4, 6, 7, 8}},
                                           RecordsCase{"GrownFourTimes", 20, {20, 1, 14, 13, 10},
                                                       {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16, 17, 18, 19}}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(StateUndoRecordsEraseIfTest, DropsTheMatchingRecordsAndKeepsTheOrder)
{
    int alive = 0;
    CQKStateUndoRecords records;
    for (QKLong v = 1; v <= 7; ++v)
        Append(records, v, &alive);
    // Versions 2, 3, 5 and 6 match, which leaves 1, 4 and 7 to close up over gaps of two.
    records.erase_if([](CQKStateUndoRecords::Slot const& slot) { return slot.Version() % 3 != 1; });
    EXPECT_EQ((std::vector<QKLong>{1, 4, 7}), VersionsOf(records));
    EXPECT_EQ(3, alive);
    // The array is still in scope here, so a zero count shows that erase_if itself frees the
    // records.
    records.erase_if([](CQKStateUndoRecords::Slot const&) { return true; });
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(0, alive);
}

} // namespace
