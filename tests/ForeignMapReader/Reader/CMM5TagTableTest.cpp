// The reader's tag table: registration under parents, lookups, names too
// long to register, handler delegates and default data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMM5TagDelegate.h"
#include "CMM5TagTable.h"

namespace {

// Records which handler ran, with which name and in which order, so that a test can tell the first
// delegate from a later one.
struct Handlers {
    std::vector<std::string> calls;
    void Start(char const* name) { calls.push_back(std::string("start ") + name); }
    void End(char const* name) { calls.push_back(std::string("end ") + name); }
    void Other(char const* name) { calls.push_back(std::string("other ") + name); }
};

using HandlerDelegate = CMM5TagDelegate<Handlers>;

}  // namespace

TEST(CMM5TagTableTest, ASecondRegistrationAddsAParentAndKeepsTheFirstHandlers)
{
    Handlers handlers;
    CMM5TagTable table;
    // The string "NULL" stands for the top of the document. It is the name of a parent, not a null
    // pointer.
    ASSERT_TRUE(table.AddItem("root", "NULL", nullptr));
    ASSERT_TRUE(table.AddItem("group", "root", nullptr));
    ASSERT_TRUE(table.AddItem("item", "root", HandlerDelegate::Make(&handlers, &Handlers::Start, &Handlers::End)));
    // The item gains "group" as a second parent, but this delegate is not used: no "other" entry
    // appears in the calls below.
    ASSERT_TRUE(table.AddItem("item", "group", HandlerDelegate::Make(&handlers, &Handlers::Other, &Handlers::Other)));
    // An unregistered parent is no failure: AddItem returns true but adds nothing, so the count of
    // parents stays at two. Parents therefore have to be registered before their children.
    ASSERT_TRUE(table.AddItem("item", "unknown", nullptr));

    CMM5TagItem* item = table.Find("item");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsParent(table.Find("root")));
    EXPECT_TRUE(item->IsParent(table.Find("group")));
    EXPECT_FALSE(item->IsParent(nullptr));
    EXPECT_FALSE(item->IsParent(item));
    EXPECT_EQ(item->Parents().size(), 2u);
    item->GetDelegate()->OnStartElement("item");
    item->GetDelegate()->OnEndElement("item");
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"start item", "end item"}));
}

TEST(CMM5TagTableTest, AnItemUnderNullStandsOnlyAtTheTop)
{
    CMM5TagTable table;
    ASSERT_TRUE(table.AddItem("root", "NULL", nullptr));
    ASSERT_TRUE(table.AddItem("child", "root", nullptr));
    CMM5TagItem const* root = table["root"];
    ASSERT_NE(root, nullptr);
    // A null parent asks whether the item may stand at the top. That holds for an item under
    // "NULL" and for no other item here.
    EXPECT_TRUE(root->IsParent(nullptr));
    EXPECT_FALSE(root->IsParent(table["child"]));
    EXPECT_FALSE(root->IsParent(root));
    EXPECT_FALSE(table["child"]->IsParent(nullptr));
}

TEST(CMM5TagTableTest, ClearingForgetsTheLastItemFound)
{
    CMM5TagTable table;
    ASSERT_TRUE(table.AddItem("root", "NULL", nullptr));
    ASSERT_NE(table.FindItem("root"), nullptr);
    EXPECT_EQ(table.GetLastAccessed(), table.Find("root"));
    // The table remembers the last item found. Clearing must forget it too, or GetLastAccessed
    // would go on returning a pointer to an item that is gone.
    table.ClearAll();
    EXPECT_EQ(table.GetLastAccessed(), nullptr);
    EXPECT_EQ(table.FindItem("root"), nullptr);

    ASSERT_TRUE(table.AddItem("again", "NULL", nullptr));
    ASSERT_NE(table.Find("again"), nullptr);
    EXPECT_TRUE(table.DeleteItem("again"));
    EXPECT_EQ(table.Find("again"), nullptr);
}

TEST(CMM5TagTableTest, ANameOfSixtyFourBytesOrMoreIsNeverRegisteredNorFound)
{
    CMM5TagTable table;
    // The longest name has 63 bytes; one more and AddItem refuses it with false.
    std::string const longest(63, 'n');
    std::string const tooLong(64, 'n');
    EXPECT_TRUE(table.AddItem(longest.c_str(), "NULL", nullptr));
    EXPECT_FALSE(table.AddItem(tooLong.c_str(), "NULL", nullptr));
    EXPECT_NE(table.Find(longest.c_str()), nullptr);
    EXPECT_EQ(table.Find(tooLong.c_str()), nullptr);
    // The first 63 bytes equal a registered name. A lookup that cut long names to fit would
    // wrongly find that item.
    EXPECT_EQ(table.Find((longest + "suffix").c_str()), nullptr);
    EXPECT_EQ(table.Find(nullptr), nullptr);
}

TEST(CMM5TagTableTest, ADelegateWithoutAnEndHandlerRunsAtTheStartOnly)
{
    Handlers handlers;
    // The end handler may be null. OnEndElement then has to do nothing instead of calling through
    // the null member pointer.
    HandlerDelegate delegate(&handlers, &Handlers::Start, nullptr);
    delegate.OnStartElement("a");
    delegate.OnEndElement("a");
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"start a"}));
}

TEST(CMM5TagTableTest, DataIsTheDefaultWithTheOccurrenceAddedAndStaysUntilCleared)
{
    CMM5TagTable table;
    // Attributes are listed as name and value in turn: a is "1" and b is "2".
    ASSERT_TRUE(table.AddItem("root", "NULL", nullptr, CMM5NewParamCell::eAll, "default", {"a", "1", "b", "2"}));
    ASSERT_TRUE(table.AddItem("plain", "NULL", nullptr, CMM5NewParamCell::eAll, nullptr, {nullptr}));
    CMM5TagItem* root = table.Find("root");
    ASSERT_NE(root->GetDefault(), nullptr);
    // Without default data or attributes there is no default cell at all, so GetDefault can return
    // null for a registered item.
    EXPECT_EQ(table.Find("plain")->GetDefault(), nullptr);

    // The occurrence is laid over a copy of the default: a keeps "1", b becomes "3", and the empty
    // text replaces "default".
    root->SetData(CMM5NewParamCell(CMM5NewParamCell::eAll, "", {"b", "3"}));
    CMM5NewParamCell const* data = table.GetData("root");
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->GetAttribute("a"), "1");
    EXPECT_STREQ(data->GetAttribute("b"), "3");
    EXPECT_STREQ(data->GetData(), "");
    root->ClearData();
    // After clearing, the default does not take the place of the data. Null thus means either no
    // occurrence or, as for "missing", no such item.
    EXPECT_EQ(table.GetData("root"), nullptr);
    EXPECT_EQ(table.GetData("missing"), nullptr);
}
