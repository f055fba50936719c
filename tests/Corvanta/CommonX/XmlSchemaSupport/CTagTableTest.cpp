// The string-keyed hash table and the tag table built on it: bucket and
// check values that other stored tables rely on, ownership of chained
// items, and the registration of one element under several parents.

#include "CHashItem.h"
#include "CHashTable.h"
#include "CNewParamCell.h"
#include "CTagDelegate.h"
#include "CTagItem.h"
#include "CTagTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The bucket depends on the size of the table asked, here 512. The second value comes from a
// static function and is the same for a table of any size.
struct HashCase {
    std::string name;
    unsigned short bucket;
    std::uint32_t second;
};

TEST(CHashTableTest, BucketsAndCheckValuesOf512Buckets)
{
    // These are fixed numbers on purpose: a changed hash would still work within one run but would
    // no longer agree with tables stored earlier.
    const std::vector<HashCase> cases = {
        {"ab", 160, 874},
        {"abc", 291, 6963},
        {"Task", 425, 46001},
    };
    CHashTable table(512);
    for (HashCase const& c : cases) {
        EXPECT_EQ(table.HashFunc(c.name.c_str()), c.bucket) << c.name;
        EXPECT_EQ(CHashTable::HashFuncSecond(c.name.c_str()), c.second) << c.name;
    }
    // A high byte is widened with its sign, flipping the high eight bits.
    const char high[] = {static_cast<char>(0xE9), '\0'};
    // The byte 0xE9 widens to 0xFFE9, which is 65513. Its remainder by 512 is 489, the bucket
    // expected next.
    EXPECT_EQ(CHashTable::HashValue(high), 65513);
    EXPECT_EQ(table.HashFunc(high), 489);
}

// Counts the items destroyed, to see what the table frees and what it keeps.
struct CountedItem : CHashItem {
    // The counter is held by reference and written by the destructor, so it must outlive the
    // table. The tests declare it before the table for that reason.
    CountedItem(char const* name, int& destroyed) : CHashItem(name), m_destroyed(destroyed) {}
    ~CountedItem() override { ++m_destroyed; }
    int& m_destroyed;
};

// Names that share one bucket of a table with a single bucket.
TEST(CHashTableTest, ChainsKeepTheirItemsThroughDuplicatesAndDeletes)
{
    int destroyed = 0;
    // A single bucket forces all the names into one chain, so each lookup and deletion has to walk
    // past the others.
    CHashTable table(1);
    ASSERT_TRUE(table.AddItem(new CountedItem("first", destroyed)));
    ASSERT_TRUE(table.AddItem(new CountedItem("second", destroyed)));
    ASSERT_TRUE(table.AddItem(new CountedItem("third", destroyed)));

    CHashItem* original = table.FindItem("second");
    // The table takes ownership even when it refuses: the duplicate is destroyed at once, which
    // brings the count to 1, and the caller must not use or delete it. The item already stored
    // stays at its address.
    EXPECT_FALSE(table.AddItem(new CountedItem("second", destroyed)));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(table.FindItem("second"), original);

    EXPECT_TRUE(table.DeleteItem("first"));
    EXPECT_EQ(destroyed, 2);
    EXPECT_NE(table.FindItem("second"), nullptr);
    EXPECT_NE(table.FindItem("third"), nullptr);
    EXPECT_EQ(table.FindItem("first"), nullptr);
    EXPECT_FALSE(table.DeleteItem("absent"));

    // The first and the last added have now been removed in turn, and the one between them must
    // stay reachable after each removal.
    EXPECT_TRUE(table.DeleteItem("third"));
    EXPECT_EQ(destroyed, 3);
    EXPECT_NE(table.FindItem("second"), nullptr);

    // Destroys what is left, the single item second, and so takes the count from 3 to 4.
    table.ClearAll();
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(table.FindItem("second"), nullptr);
}

TEST(CHashTableTest, ResetEmptiesTheTableWithoutDestroying)
{
    int destroyed = 0;
    CHashTable table(512);
    ASSERT_TRUE(table.AddItem(new CountedItem("kept", destroyed)));
    // The pointer has to be fetched before the reset, since afterwards the table no longer leads
    // to the item. The reset hands the duty to delete it back to the caller.
    CHashItem* kept = table.FindItem("kept");
    table.ResetHashTable();
    EXPECT_EQ(table.FindItem("kept"), nullptr);
    EXPECT_EQ(destroyed, 0);
    delete kept;
    EXPECT_EQ(destroyed, 1);
}

TEST(CHashTableTest, NoBucketsFindsAndAcceptsNothing)
{
    // With no buckets there is no index to reduce a hash to, so each operation has to answer
    // without choosing one.
    CHashTable table(0);
    EXPECT_FALSE(table.AddItem("a"));
    EXPECT_EQ(table.FindItem("a"), nullptr);
    EXPECT_FALSE(table.DeleteItem("a"));
}

class RegistrationSchema : public CTagTable {
public:
    // Registers nothing, so each test builds exactly the elements it needs. Start and Other record
    // into separate lists, which shows which delegate was called.
    bool Initialize() override { return true; }
    void Start(wchar_t const* name) { started.emplace_back(name); }
    void Other(wchar_t const* name) { others.emplace_back(name); }
    std::vector<std::wstring> started;
    std::vector<std::wstring> others;
};

TEST(CTagTableTest, OneNameUnderThreeParentsKeepsItsFirstDelegate)
{
    RegistrationSchema schema;
    ASSERT_TRUE(schema.AddItem("Project", CTagTable::kNoParent, nullptr));
    ASSERT_TRUE(schema.AddItem("Calendar", "Project", nullptr));
    ASSERT_TRUE(schema.AddItem("Task", "Project", nullptr));
    // This delegate comes with the first registration of Name and is the one that stays. The next
    // two registrations succeed as well, but they add only a parent to the same item.
    ASSERT_TRUE(schema.AddItem("Name", "Project", new CTagDelegate<RegistrationSchema>(&schema, &RegistrationSchema::Start, nullptr)));
    ASSERT_TRUE(schema.AddItem("Name", "Calendar", new CTagDelegate<RegistrationSchema>(&schema, &RegistrationSchema::Other, nullptr)));
    ASSERT_TRUE(schema.AddItem("Name", "Task", new CTagDelegate<RegistrationSchema>(&schema, &RegistrationSchema::Other, nullptr)));

    CTagItem* name = schema.Find("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetParents().size(), 3u);
    EXPECT_TRUE(name->IsParent(schema.Find("Calendar")));
    // A null parent asks whether the element may stand at the top level, and Name was never
    // registered there.
    EXPECT_FALSE(name->IsParent(nullptr));
    name->GetDelegate()->OnStartElement(L"Name");
    EXPECT_EQ(schema.started, std::vector<std::wstring>{L"Name"});
    EXPECT_TRUE(schema.others.empty());
}

TEST(CTagTableTest, ARootIsAcceptedOnlyAtTheTopLevel)
{
    RegistrationSchema schema;
    ASSERT_TRUE(schema.AddItem("Project", CTagTable::kNoParent, nullptr));
    ASSERT_TRUE(schema.AddItem("Task", "Project", nullptr));
    CTagItem* project = schema.Find("Project");
    EXPECT_TRUE(project->IsParent(nullptr));
    EXPECT_FALSE(project->IsParent(schema.Find("Task")));
    EXPECT_FALSE(schema.Find("Task")->IsParent(nullptr));
}

TEST(CTagTableTest, RepeatedLookupAnswersFromTheLastAccessed)
{
    RegistrationSchema schema;
    ASSERT_TRUE(schema.AddItem("Task", CTagTable::kNoParent, nullptr));
    // Wide and narrow names lead to the same item. A successful lookup is remembered, and the miss
    // below leaves that memory unchanged.
    CTagItem* task = schema.Find(L"Task");
    EXPECT_EQ(schema.GetLastAccessed(), task);
    EXPECT_EQ(schema.Find("Task"), task);
    EXPECT_EQ(schema.Find("Nothing"), nullptr);
    EXPECT_EQ(schema.GetLastAccessed(), task);
    // Clearing must also forget the remembered item, because the pointer would otherwise refer to
    // an element no longer in the table.
    schema.ClearAll();
    EXPECT_EQ(schema.GetLastAccessed(), nullptr);
}

TEST(CTagTableTest, DataMergesIntoTheDefault)
{
    RegistrationSchema schema;
    // The attributes are a flat list of names and values in turn: unit is h and kind is a.
    const CNewParamCell defaults(CNewParamCell::kAll, L"", {L"unit", L"h", L"kind", L"a"});
    ASSERT_TRUE(schema.AddItem("Work", CTagTable::kNoParent, nullptr, &defaults));
    CTagItem* work = schema.Find("Work");
    // Merging overrides only what the new cell names: the text becomes 8, kind changes from a to
    // b, and unit keeps h from the default.
    work->SetData(CNewParamCell(CNewParamCell::kAll, L"8", {L"kind", L"b"}));
    ASSERT_NE(work->GetData(), nullptr);
    EXPECT_EQ(work->GetData()->GetText(), L"8");
    EXPECT_STREQ(work->GetData()->GetAttribute(L"unit"), L"h");
    EXPECT_STREQ(work->GetData()->GetAttribute(L"kind"), L"b");
    // After clearing, the element has no data at all. It does not fall back to the default it was
    // registered with.
    work->ClearData();
    EXPECT_EQ(schema.GetData("Work"), nullptr);
}

}  // namespace
