#include "QKLinkSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// A member: only its identity matters to the set.
struct LinkSetMember {
    QKIdentity id;
    QKIdentity GetIdentity() const { return id; }
};

using LinkSetOfMembers = TQKLinkSet<LinkSetMember>;

std::vector<QKIdentity> LinkSetIDs(LinkSetOfMembers const& set)
{
    std::vector<QKIdentity> ids;
    for (LinkSetMember* member : set)
        ids.push_back(member->id);
    return ids;
}

class LinkSetTest : public ::testing::Test {
protected:
    LinkSetTest()
    {
        for (QKIdentity id = 1; id <= 100; ++id)
            members.push_back(std::make_unique<LinkSetMember>(LinkSetMember{id}));
    }
    LinkSetMember* M(QKIdentity id) { return members[id - 1].get(); }

    std::vector<std::unique_ptr<LinkSetMember>> members;
};

TEST_F(LinkSetTest, KeepsMembersOnceInIdentityOrderWhateverTheOrderAdded)
{
    LinkSetOfMembers set;
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.insert(nullptr));
    for (QKIdentity id : {5, 2, 9, 1, 7})
        EXPECT_TRUE(set.insert(M(id)));
    EXPECT_FALSE(set.insert(M(7)));
    EXPECT_FALSE(set.insert(M(1)));
    EXPECT_EQ((std::vector<QKIdentity>{1, 2, 5, 7, 9}), LinkSetIDs(set));
    EXPECT_EQ(5u, set.size());
    EXPECT_EQ(M(1), set.front());
    EXPECT_TRUE(set.contains(M(9)));
    EXPECT_FALSE(set.contains(M(3)));
    EXPECT_FALSE(set.contains(nullptr));

    EXPECT_EQ(1u, set.erase(M(5)));
    EXPECT_EQ(0u, set.erase(M(5)));
    EXPECT_EQ(0u, set.erase(M(4)));
    EXPECT_EQ(M(1), set.take_front());
    EXPECT_EQ((std::vector<QKIdentity>{2, 7, 9}), LinkSetIDs(set));
}

// A set of one member keeps only the member's pointer inside itself (every
// kernel object holds two sets, so an entry there would cost it 16 bytes);
// the member's identity is asked for when a second one comes, and the set
// answers, grows and shrinks as any other.
TEST_F(LinkSetTest, OneMemberKeptInsideAnswersAndGrowsAsAnyOther)
{
    EXPECT_LE(sizeof(LinkSetOfMembers), 24u);
    struct Case {
        char const* what;
        std::vector<QKIdentity> added;  // in this order, after member 5
        std::vector<QKIdentity> erased;
        std::vector<QKIdentity> left;
    };
    Case const cases[] = {
        {"alone", {}, {}, {5}},
        {"added again", {5}, {}, {5}},
        {"a stranger erased", {}, {4}, {5}},
        {"erased", {}, {5}, {}},
        {"an older one comes", {3}, {}, {3, 5}},
        {"a newer one comes", {8}, {}, {5, 8}},
        {"an older one comes and the first leaves", {3}, {5}, {3}},
        {"many come", {9, 1, 7, 2}, {5, 7}, {1, 2, 9}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        LinkSetOfMembers set;
        EXPECT_TRUE(set.insert(M(5)));
        EXPECT_TRUE(set.contains(M(5)));
        EXPECT_FALSE(set.contains(M(4)));
        EXPECT_EQ(M(5), set.front());
        for (QKIdentity id : c.added)
            EXPECT_EQ(id != 5, set.insert(M(id)));
        for (QKIdentity id : c.erased)
            EXPECT_EQ(id == 5 || std::count(c.added.begin(), c.added.end(), id) != 0 ? 1u : 0u, set.erase(M(id)));
        EXPECT_EQ(c.left, LinkSetIDs(set));
        EXPECT_EQ(c.left.size(), set.size());
        for (QKIdentity id : {1, 2, 3, 4, 5, 7, 8, 9})
            EXPECT_EQ(std::count(c.left.begin(), c.left.end(), id) != 0, set.contains(M(id)));
        LinkSetOfMembers const copy(set);
        EXPECT_EQ(c.left, LinkSetIDs(copy));
        if (!c.left.empty()) {
            EXPECT_EQ(M(c.left.front()), set.take_front());
            EXPECT_EQ(std::vector<QKIdentity>(c.left.begin() + 1, c.left.end()), LinkSetIDs(set));
        }
        EXPECT_TRUE(set.insert(M(6)));
        EXPECT_TRUE(set.contains(M(6)));
    }
}

// A large set leaves holes where members left and closes them up once they
// outnumber the members; a member that comes back fills its hole.
TEST_F(LinkSetTest, LargeSetStaysExactWhileMembersLeaveAndComeBack)
{
    LinkSetOfMembers set;
    for (QKIdentity id = 1; id <= 100; ++id)
        set.insert(M(id));
    std::vector<QKIdentity> expected;
    for (QKIdentity id = 1; id <= 100; ++id) {
        if (id % 3 == 0)
            EXPECT_EQ(1u, set.erase(M(id)));
        else
            expected.push_back(id);
    }
    EXPECT_EQ(expected, LinkSetIDs(set));
    EXPECT_TRUE(set.insert(M(30)));
    EXPECT_FALSE(set.contains(M(33)));
    expected.insert(std::lower_bound(expected.begin(), expected.end(), 30), 30);
    EXPECT_EQ(expected, LinkSetIDs(set));
    EXPECT_EQ(expected.size(), set.size());
    // Emptied from the front, as a dying broadcaster does.
    std::vector<QKIdentity> taken;
    while (!set.empty())
        taken.push_back(set.take_front()->id);
    EXPECT_EQ(expected, taken);
    EXPECT_TRUE(LinkSetIDs(set).empty());
    EXPECT_TRUE(set.insert(M(50)));
    EXPECT_EQ(std::vector<QKIdentity>{50}, LinkSetIDs(set));

    // Members taken from the front leave holes there; a member older than
    // all that are left goes back in front of them.
    LinkSetOfMembers front;
    for (QKIdentity id = 1; id <= 40; ++id)
        front.insert(M(id));
    for (QKIdentity id = 1; id <= 10; ++id)
        EXPECT_EQ(M(id), front.take_front());
    EXPECT_TRUE(front.insert(M(5)));
    EXPECT_EQ(M(5), front.front());
    EXPECT_EQ(1u, front.erase(M(5)));
    EXPECT_EQ(M(11), front.front());
    EXPECT_EQ(30u, front.size());
    EXPECT_EQ(30u, LinkSetIDs(front).size());
}

// An undo brings thousands of members back newest first, each in front of
// the ones that came back before it; the set takes them into holes it opens
// at its front and stays exact through every later change.
TEST(LinkSetLarge, MembersComingBackNewestFirstStayExact)
{
    std::vector<std::unique_ptr<LinkSetMember>> members;
    for (QKIdentity id = 1; id <= 1000; ++id)
        members.push_back(std::make_unique<LinkSetMember>(LinkSetMember{id}));
    auto const M = [&](QKIdentity id) { return members[id - 1].get(); };
    LinkSetOfMembers set;
    std::set<QKIdentity> model;
    auto const Check = [&] {
        EXPECT_EQ(std::vector<QKIdentity>(model.begin(), model.end()), LinkSetIDs(set));
        EXPECT_EQ(model.size(), set.size());
    };
    for (QKIdentity id = 1; id <= 1000; ++id) {
        set.insert(M(id));
        model.insert(id);
    }
    // Every tenth stays, as main topics do when their sub-topics go.
    for (QKIdentity id = 1; id <= 1000; ++id)
        if (id % 10 != 0) {
            EXPECT_EQ(1u, set.erase(M(id)));
            model.erase(id);
        }
    Check();
    for (QKIdentity id = 1000; id >= 1; --id)
        if (id % 10 != 0) {
            EXPECT_TRUE(set.insert(M(id)));
            model.insert(id);
        }
    Check();
    EXPECT_FALSE(set.insert(M(1)));
    EXPECT_FALSE(set.insert(M(999)));
    EXPECT_TRUE(set.contains(M(1)));
    EXPECT_EQ(M(1), set.front());
    // Later changes of every kind: leaving, coming back in both orders,
    // emptied from the front.
    for (QKIdentity id = 3; id <= 1000; id += 7) {
        EXPECT_EQ(1u, set.erase(M(id)));
        model.erase(id);
    }
    Check();
    for (int back = 997; back >= 3; back -= 14) {
        auto const id = static_cast<QKIdentity>(back);
        EXPECT_TRUE(set.insert(M(id)));
        model.insert(id);
    }
    for (QKIdentity id = 10; id <= 1000; id += 14) {
        EXPECT_EQ(model.count(id) == 0, set.insert(M(id)));
        model.insert(id);
    }
    Check();
    for (QKIdentity id : model)
        EXPECT_TRUE(set.contains(M(id)));
    while (!set.empty()) {
        EXPECT_EQ(*model.begin(), set.take_front()->id);
        model.erase(model.begin());
    }
    Check();
}

TEST_F(LinkSetTest, CopiesAndMovesKeepTheMembersAndLeaveTheSourceUsable)
{
    for (int count : {1, 6}) {
        LinkSetOfMembers set;
        for (int n = count; n >= 1; --n)
            set.insert(M(static_cast<QKIdentity>(n)));
        LinkSetOfMembers copy(set);
        EXPECT_EQ(LinkSetIDs(set), LinkSetIDs(copy));
        LinkSetOfMembers moved(std::move(copy));
        EXPECT_EQ(LinkSetIDs(set), LinkSetIDs(moved));
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from set is empty
        EXPECT_TRUE(copy.insert(M(99)));
        LinkSetOfMembers assigned;
        assigned.insert(M(98));
        assigned = moved;
        EXPECT_EQ(LinkSetIDs(set), LinkSetIDs(assigned));
        assigned = std::move(copy);
        EXPECT_EQ(std::vector<QKIdentity>{99}, LinkSetIDs(assigned));
    }
}

// The owner's byte lives in the set's header: whatever the set does with its
// members (grow out of its inline room, be copied, moved, emptied), the byte
// stays the one its owner set, and a copy or move never carries it along.
TEST_F(LinkSetTest, OwnerByteStaysWithItsSetWhateverHappensToTheMembers)
{
    using Members = std::vector<std::unique_ptr<LinkSetMember>>;
    struct Case {
        char const* what;
        void (*act)(LinkSetOfMembers& set, LinkSetOfMembers& other, Members const& m);
    };
    Case const cases[] = {
        {"one member inline", [](LinkSetOfMembers& set, LinkSetOfMembers&, Members const& m) { set.insert(m[0].get()); }},
        {"grown to 100 members",
         [](LinkSetOfMembers& set, LinkSetOfMembers&, Members const& m) {
             for (QKIdentity id = 100; id >= 1; --id)
                 set.insert(m[id - 1].get());
         }},
        {"emptied from the front",
         [](LinkSetOfMembers& set, LinkSetOfMembers&, Members const& m) {
             for (QKIdentity id = 1; id <= 40; ++id)
                 set.insert(m[id - 1].get());
             while (!set.empty())
                 set.take_front();
         }},
        {"copy-assigned", [](LinkSetOfMembers& set, LinkSetOfMembers& other, Members const&) { set = other; }},
        {"move-assigned", [](LinkSetOfMembers& set, LinkSetOfMembers& other, Members const&) { set = std::move(other); }},
        {"moved from", [](LinkSetOfMembers& set, LinkSetOfMembers& other, Members const&) { other = std::move(set); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        LinkSetOfMembers set;
        LinkSetOfMembers other;
        EXPECT_EQ(0u, set.GetOwnerByte());
        for (QKIdentity id = 50; id <= 60; ++id)
            other.insert(M(id));
        set.SetOwnerByte(0xA5);
        other.SetOwnerByte(0x5A);
        c.act(set, other, members);
        EXPECT_EQ(0xA5u, set.GetOwnerByte());
        EXPECT_EQ(0x5Au, other.GetOwnerByte());
        LinkSetOfMembers const copy(set);
        EXPECT_EQ(0u, copy.GetOwnerByte());
        EXPECT_EQ(LinkSetIDs(set), LinkSetIDs(copy));
    }
}

}  // namespace
