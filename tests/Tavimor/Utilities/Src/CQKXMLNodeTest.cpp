/*
 * Checks the in-memory XML tree: tags with sorted attributes, and nodes that own an ordered list
 * of children. A node also remembers one search, made of the wanted names and the index of the
 * child last found. FindFirstNode starts it, FindNextNode continues it, and inserting or deleting
 * children adjusts the index so that a walk may edit the list it runs over. Child pointers stay
 * owned by the parent, and calls with a bad index or an empty name answer null or do nothing.
 */
#include "CQKXMLNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::unique_ptr<CQKXMLNode> NodeWithChildren(const std::vector<std::wstring>& names)
{
    auto node = std::make_unique<CQKXMLNode>(L"parent");
    for (const auto& name : names)
        node->AddNode(name);
    return node;
}

// Reads the children by index, which leaves a search in progress on the node untouched.
std::vector<std::wstring> ChildNames(const CQKXMLNode& node)
{
    std::vector<std::wstring> names;
    for (QKLong i = 0; i < node.GetNodeCount(); ++i)
        names.push_back(node.GetNode(i)->GetName());
    return names;
}

}  // namespace

TEST(CQKXMLTag, AttributesAreKeptInNameOrderAndReplaced)
{
    CQKXMLTag tag(L"t");
    tag.AddAttribute(L"b", L"2");
    tag.AddAttribute({L"a", L"1"});
    tag.AddAttribute(L"B", L"upper");
    tag.AddAttribute(L"b", L"two");
    // Four calls leave three attributes: the second b replaces the value of the first, while B is
    // a different name.
    ASSERT_EQ(tag.GetAttributeCount(), 3);

    CQKXMLAttribute attribute;
    // Names are ordered by character code, so the capital B (0x42) comes before a (0x61).
    const std::vector<CQKXMLAttribute> expected{{L"B", L"upper"}, {L"a", L"1"}, {L"b", L"two"}};
    for (QKLong i = 0; i < 3; ++i) {
        ASSERT_TRUE(tag.GetAttribute(i, attribute));
        EXPECT_EQ(attribute, expected[static_cast<size_t>(i)]);
    }
    EXPECT_FALSE(tag.GetAttribute(3, attribute));
    EXPECT_FALSE(tag.GetAttribute(-1, attribute));

    // A failed lookup must leave the output as it was, so callers can preset a default.
    std::wstring value = L"kept";
    EXPECT_FALSE(tag.GetAttribute(L"c", value));
    EXPECT_EQ(value, L"kept");
    tag.DeleteAttribute(L"a");
    tag.DeleteAttribute(L"missing");
    EXPECT_FALSE(tag.GetAttribute(L"a", value));
    EXPECT_TRUE(tag.GetAttribute(L"b", value));
    EXPECT_EQ(value, L"two");

    CQKXMLTag copy;
    copy = tag;
    EXPECT_EQ(copy.GetName(), L"t");
    EXPECT_EQ(copy.Attributes(), tag.Attributes());
}

TEST(CQKXMLNode, FindWalksChildrenByNameAndStartsOver)
{
    auto node = NodeWithChildren({L"A", L"String", L"B", L"String"});
    EXPECT_EQ(node->FindNextNode(), nullptr);  // no search started

    EXPECT_EQ(node->FindFirstNode(L"String"), node->GetNode(1));
    EXPECT_EQ(node->FindNextNode(), node->GetNode(3));
    EXPECT_EQ(node->GetFindIndex(), 3);
    EXPECT_EQ(node->FindNextNode(), nullptr);
    // The index -1 means that no child is currently found. The name is remembered, so the next
    // call begins again at the first match; a loop has to stop at the first null.
    EXPECT_EQ(node->GetFindIndex(), -1);
    EXPECT_EQ(node->FindNextNode(), node->GetNode(1));

    EXPECT_EQ(node->FindFirstNode(L"string"), nullptr);  // exact comparison
    // An empty name matches nothing and also forgets the earlier search, so the call after it
    // finds nothing either.
    EXPECT_EQ(node->FindFirstNode(L""), nullptr);
    EXPECT_EQ(node->FindNextNode(), nullptr);

    auto either = NodeWithChildren({L"b", L"c", L"a"});
    // Either name will do and the order of the children decides: b at position 0 comes before a,
    // although a is the first argument.
    EXPECT_EQ(either->FindFirstNode2(L"a", L"b"), either->GetNode(0));
    EXPECT_EQ(either->FindNextNode(), either->GetNode(2));
    EXPECT_EQ(either->FindNextNode(), nullptr);
    // One empty name cancels the whole search, although a child named a exists.
    EXPECT_EQ(either->FindFirstNode2(L"a", L""), nullptr);
    EXPECT_EQ(either->FindNextNode(), nullptr);
}

TEST(CQKXMLNode, DeletingDuringAWalkNeitherSkipsNorRepeats)
{
    // Deleting the found child: the one that moves into its place is next.
    auto node = NodeWithChildren({L"x", L"k", L"k", L"y", L"k"});
    std::vector<QKLong> visitedPositions;
    for (CQKXMLNode* found = node->FindFirstNode(L"k"); found != nullptr; found = node->FindNextNode()) {
        visitedPositions.push_back(node->GetFindIndex());
        // The positions run 1, 1, 2: deleting at 1 moves the second k to 1, and deleting that
        // leaves x, y, k with the last one at 2. Stepping on from the old index would skip the
        // second k.
        node->DeleteNode(node->GetFindIndex());
    }
    EXPECT_EQ(visitedPositions, (std::vector<QKLong>{1, 1, 2}));
    EXPECT_EQ(ChildNames(*node), (std::vector<std::wstring>{L"x", L"y"}));

    // Deleting an earlier child: the walk goes on after the same child.
    auto other = NodeWithChildren({L"x", L"k", L"k"});
    ASSERT_EQ(other->FindFirstNode(L"k"), other->GetNode(1));
    other->DeleteNode(0);
    // The found child moved from 1 to 0, and the index moved with it. Left at 1, the search would
    // skip the last k.
    EXPECT_EQ(other->GetFindIndex(), 0);
    EXPECT_EQ(other->FindNextNode(), other->GetNode(1));
    EXPECT_EQ(other->FindNextNode(), nullptr);

    // Inserting before the found child keeps it.
    auto inserted = NodeWithChildren({L"k", L"k"});
    ASSERT_EQ(inserted->FindFirstNode(L"k"), inserted->GetNode(0));
    inserted->InsertNode(0, L"k");
    // The new child also matches but sits before the found one, so the walk does not return to it
    // and goes on to position 2.
    EXPECT_EQ(inserted->GetFindIndex(), 1);
    EXPECT_EQ(inserted->FindNextNode(), inserted->GetNode(2));
}

TEST(CQKXMLNode, BuildingOperations)
{
    auto node = NodeWithChildren({L"a", L"b"});
    // Valid positions run from 0 to the number of children, here 2; the count itself appends, as
    // the next insertion shows.
    EXPECT_EQ(node->InsertNode(3, L"z"), nullptr);
    EXPECT_EQ(node->InsertNode(-1, L"z"), nullptr);
    CQKXMLNode* appended = node->InsertNode(2, L"c");
    EXPECT_EQ(appended, node->GetNode(2));
    CQKXMLNode* first = node->InsertNode(0, L"first");
    EXPECT_EQ(first, node->GetNode(0));
    EXPECT_EQ(ChildNames(*node), (std::vector<std::wstring>{L"first", L"a", L"b", L"c"}));

    // Returns the first child of that name and adds one at the end only if there is none. Asking
    // for d twice therefore gives the same node and a count of 5.
    EXPECT_EQ(node->ProvideNode(L"b"), node->GetNode(2));
    EXPECT_EQ(node->ProvideNode(L""), nullptr);
    CQKXMLNode* added = node->ProvideNode(L"d");
    EXPECT_EQ(added, node->GetNode(4));
    EXPECT_EQ(node->ProvideNode(L"d"), added);
    EXPECT_EQ(node->GetNodeCount(), 5);

    // The last valid index is 4. Positions outside the range are ignored and no child is removed.
    node->DeleteNode(5);
    node->DeleteNode(-1);
    EXPECT_EQ(node->GetNodeCount(), 5);
    EXPECT_EQ(node->GetNode(5), nullptr);
}

TEST(CQKXMLNode, CloneCopiesNamesAttributesAndStructure)
{
    CQKXMLNode source(L"outline");
    source.AddAttribute(L"title", L"T");
    // Text is left out of a clone, so this must not appear in the copy.
    source.SetText(L"not copied");
    CQKXMLNode* child = source.AddNode(L"item");
    child->AddAttribute(L"n", L"1");
    child->AddNode(L"leaf");
    source.AddNode(L"item2");

    CQKXMLNode target(L"target");
    // A null source adds no child and answers null.
    EXPECT_EQ(target.AddCloneNode(nullptr), nullptr);
    CQKXMLNode* clone = target.AddCloneNode(&source);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), L"outline");
    EXPECT_EQ(clone->Attributes(), source.Attributes());
    EXPECT_EQ(clone->GetText(), L"");
    EXPECT_EQ(ChildNames(*clone), (std::vector<std::wstring>{L"item", L"item2"}));
    EXPECT_EQ(clone->GetNode(0)->Attributes(), child->Attributes());
    // The grandchild shows that cloning covers the whole subtree and not just the direct children.
    EXPECT_EQ(ChildNames(*clone->GetNode(0)), (std::vector<std::wstring>{L"leaf"}));
}

TEST(CQKXMLNode, ManySiblingsAndDeepTrees)
{
    // A walk over many siblings and the teardown of a very deep chain both
    // finish (and under the sanitizers, without a stack overflow).
    CQKXMLNode wide(L"wide");
    for (int i = 0; i < 20000; ++i)
        wide.AddNode(i % 2 ? L"odd" : L"even");
    int found = 0;
    // Each step has to continue from the stored index. Starting at the front every time would cost
    // about a hundred million comparisons for these 10000 matches.
    for (CQKXMLNode* n = wide.FindFirstNode(L"odd"); n != nullptr; n = wide.FindNextNode())
        ++found;
    EXPECT_EQ(found, 10000);

    auto deep = std::make_unique<CQKXMLNode>(L"deep");
    CQKXMLNode* tip = deep.get();
    // Each node becomes the sole child of the one before, giving 100000 levels. One recursive call
    // per level could exhaust the stack.
    for (int i = 0; i < 100000; ++i)
        tip = tip->AddNode(L"level");
    CQKXMLNode copy(L"copy");
    // Cloning has to cope with the same depth. The clone belongs to copy and is torn down at the
    // end of the test, after the original chain.
    EXPECT_NE(copy.AddCloneNode(deep.get()), nullptr);
    deep.reset();
}
