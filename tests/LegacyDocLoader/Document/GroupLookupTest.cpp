// Lookups of groups over a read page: texts, IDs, protections, symbol
// groups and the place of added children.

#include <gtest/gtest.h>

#include "CGuides.h"
#include "OpenedDocument.h"

namespace {

using namespace legacy_test;
using namespace legacy_writer;

// Builds a group whose ID is 20 plus its number of children, so two children give 22 and three
// give 23. The shapes used in these tests have IDs below 20, so an expected ID can't be met by a
// group by mistake.
Object GroupOf(std::uint16_t type, std::vector<Object> children)
{
    Object group(1);
    // The size has to be read before the move below, which takes the children out of the
    // parameter.
    group.paint.id = 20 + static_cast<std::int32_t>(children.size());
    group.paint.type = type;
    group.children = std::move(children);
    return group;
}

TEST(GroupLookupTest, TextsIDsAndProtections)
{
    Object locked = Shape(9, "");
    // Only this child gets the bit; the group's own protection is not touched, so a true answer
    // from the group has to come through its child.
    locked.paint.protection = 1 << 4;
    Object group = GroupOf(0, {Shape(3, "First"), Shape(12, "Second"), locked});
    auto opened = OpenAsRead(OnePage(37, {group}));
    ASSERT_NE(opened, nullptr);
    auto* read = dynamic_cast<CGroup*>(Child(*opened, 0, 0));
    ASSERT_NE(read, nullptr);
    // The last child's text is empty: the one before answers.
    EXPECT_EQ(read->GetTextStr(), CString("Second"));
    // 23 is the group's own ID (20 + 3), greater than its children's 3, 12 and 9.
    EXPECT_EQ(read->calc_max_id(), 23);
    EXPECT_TRUE(read->IsMyPtr(read->GetChild(2)));
    // The root holds the group, not the other way round, so containment counts downwards only.
    EXPECT_FALSE(read->IsMyPtr(opened->GetPage(0)->GetRoot()));
    EXPECT_TRUE(read->CheckProtect(1));   // a child's answers for kind 1
    EXPECT_FALSE(read->CheckProtect(0));  // not for kind 0

    CPaint paint;
    // Kind 10 needs bit 7 together with bit 0 or bit 1; bit 7 alone is refused below, as is the
    // out-of-range kind 99.
    paint.m_protection = (1 << 7) | 1;
    EXPECT_TRUE(paint.CheckProtect(10));
    paint.m_protection = (1 << 7) | (1 << 1);
    EXPECT_TRUE(paint.CheckProtect(10));
    paint.m_protection = 1 << 7;
    EXPECT_FALSE(paint.CheckProtect(10));
    EXPECT_FALSE(paint.CheckProtect(2));
    EXPECT_FALSE(paint.CheckProtect(99));
}

TEST(GroupLookupTest, SymbolGroupsByTypeMissingChildrenGiveNull)
{
    Object symbols = GroupOf(0, {Shape(1, "icon"), Shape(2, "icon")});
    struct Case {
        char const* name;
        Object group;
        int expectedId;  // -1 for none
    };
    Case const cases[] = {
        {"branch 2 to 11: its first child", GroupOf(3, {Shape(5), Shape(6)}), 5},
        {"branch 12 to 17: its third child", GroupOf(13, {Shape(5), Shape(6), Shape(7)}), 7},
        {"branch 12 to 17 short of a third", GroupOf(13, {Shape(5), Shape(6)}), -1},
        {"type 19: its first child", GroupOf(19, {Shape(5), Shape(6)}), 5},
        {"main idea: its last type-19 child's", GroupOf(1, {Shape(4), GroupOf(19, {Shape(8), Shape(6)})}), 8},
        {"newer main idea: the second child's first", GroupOf(1051, {Shape(4), symbols}), 1},
        {"callout short of children", GroupOf(1075, {Shape(4)}), -1},
        {"plain group", GroupOf(0, {Shape(4)}), -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto opened = OpenAsRead(OnePage(37, {c.group}));
        ASSERT_NE(opened, nullptr);
        // The group under test is the first child of the first page's root.
        CPaint* found = Child(*opened, 0, 0)->GetSymbolGroup();
        if (c.expectedId < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->m_id, c.expectedId);
        }
    }
}

TEST(GroupLookupTest, AddedChildrenStayBeforeTheGuides)
{
    CGroup group;
    auto shape = [](int id) {
        auto paint = std::make_unique<CShape>();
        paint->m_id = id;
        return paint;
    };
    // ObjAdd returns the index where the child landed. Shape 1 takes 0 and pushes the guides to 1,
    // shape 2 takes 1 and pushes them to 2, and the second guides go to the end at 3.
    EXPECT_EQ(group.ObjAdd(std::make_unique<CGuides>()), 0);
    EXPECT_EQ(group.ObjAdd(shape(1)), 0);
    EXPECT_EQ(group.ObjAdd(shape(2)), 1);
    EXPECT_EQ(group.ObjAdd(std::make_unique<CGuides>()), 3);
    EXPECT_EQ(group.GetChild(2)->GetIDClass(), CPaint::kGuides);
    EXPECT_EQ(group.GetChild(1)->m_parent, &group);
}

}  // namespace
