/*
 * Checks the tree of paints and the helpers that swap, split and reverse paint lists. Both store
 * bare paint pointers, so made-up addresses stand in for real paints. The tree tests cover search
 * order, pruning and a very deep chain; the list test carries one list through several changes, so
 * its steps depend on their order.
 */
#include "CPaintTree.h"

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"

#include "PaintListFunctions.h"

namespace {

class PaintTree : public NumericLocaleTest {};
class PaintListFunctions : public NumericLocaleTest {};

// Paints are only compared here, never used: distinct addresses suffice.
class PaintAddresses {
public:
    // The index must stay below 16, and the pointer must not be dereferenced, as no paint lives
    // there.
    CPaint* operator[](int index) { return reinterpret_cast<CPaint*>(&m_anchors[index]); }

private:
    char m_anchors[16] = {};
};

TEST_P(PaintTree, FindCountAndPrune)
{
    PaintAddresses paints;
    CPaintTree tree(paints[0]);
    CPaintTree::CPaintNode* root = tree.GetRoot();
    EXPECT_EQ(root->CalcNodes(), 1);
    EXPECT_EQ(root->GetParent(), nullptr);
    CPaintTree::CPaintNode* a = root->AddChild(paints[1]);
    CPaintTree::CPaintNode* b = root->AddChild(paints[2]);
    a->AddChild(paints[3]);
    CPaintTree::CPaintNode* deep = a->AddChild(paints[4]);
    // Paint 4 now stands under both a and b, which lets the search below show its order.
    b->AddChild(paints[4]);
    EXPECT_EQ(root->CalcNodes(), 6);
    EXPECT_EQ(root->Find(paints[0]), root);
    EXPECT_EQ(root->Find(paints[4]), deep) << "depth first, in child order";
    EXPECT_EQ(deep->GetParent(), a);
    EXPECT_EQ(root->Find(paints[9]), nullptr);
    // Removes a with its two children, leaving 6 - 3 = 3 nodes. The pointers a and deep must not
    // be used afterwards, and b moves to index 0.
    root->RemoveAt(0);
    EXPECT_EQ(root->CalcNodes(), 3);
    EXPECT_EQ((*root)[0], b);
    b->AddChild(paints[5]);
    b->AddChild(paints[6]);
    // Giving a node another paint also drops its children.
    b->Assign(paints[7]);
    EXPECT_EQ(b->GetSize(), 0);
    EXPECT_EQ(b->GetPaint(), paints[7]);
}

TEST_P(PaintTree, ADeepTreeIsFreedWithoutRecursion)
{
    PaintAddresses paints;
    auto tree = std::make_unique<CPaintTree>(paints[0]);
    CPaintTree::CPaintNode* last = tree->GetRoot();
    // With one nested call per level, a chain this long could exhaust the stack, so counting,
    // searching and freeing must all work without recursion.
    for (int level = 0; level < 200000; ++level)
        last = last->AddChild(paints[1]);
    EXPECT_EQ(tree->GetRoot()->CalcNodes(), 200001);
    EXPECT_EQ(tree->GetRoot()->Find(paints[2]), nullptr);
    tree.reset();
}

TEST_P(PaintListFunctions, SwapSplitAndInvert)
{
    PaintAddresses paints;
    CTypedPtrArray<CPaint*> list;
    for (int at = 0; at < 5; ++at)
        list.Add(paints[at]);
    // The last argument decides about equal indices: with true a swap with itself is refused, with
    // false it succeeds. Index 5 is refused because the list ends at 4.
    EXPECT_FALSE(SwapInArray(list, 2, 2, true));
    EXPECT_FALSE(SwapInArray(list, 1, 5, true));
    EXPECT_TRUE(SwapInArray(list, 2, 2, false));
    EXPECT_TRUE(SwapInArray(list, 0, 4, true));
    EXPECT_EQ(list[0], paints[4]);
    CTypedPtrArray<CPaint*> first, second;
    first.Add(paints[9]);
    // The list is now 4, 1, 2, 3, 0. The first three join paint 9 in first, which makes the 4
    // returned, and second gets the remaining 3 and 0.
    EXPECT_EQ(DivArray(list, first, second), 4);
    EXPECT_EQ(second.GetSize(), 2);
    EXPECT_EQ(second[0], paints[3]);
    CTypedPtrArray<CPaint*> reversed;
    EXPECT_EQ(InvertArray(list, &reversed), 5);
    EXPECT_EQ(reversed[0], paints[0]);
    // Without a target the list is reversed in place. It still began with paint 4, so the call
    // before had left it alone.
    EXPECT_EQ(InvertArray(list, nullptr), 5);
    EXPECT_EQ(list[0], paints[0]);
    EXPECT_EQ(list[4], paints[4]);
}

INSTANTIATE_NUMERIC_LOCALES(PaintTree);
INSTANTIATE_NUMERIC_LOCALES(PaintListFunctions);

}  // namespace
