// The exchange records: levels from the parent, a root freeing its whole
// tree without recursing, and the assignments that keep a field.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "VORERecords.h"
#include "VORETopicWalk.h"

namespace {

TEST(ExchangeRecords, LevelsFollowTheParent)
{
    VORE_TOPIC orphan(nullptr);
    EXPECT_EQ(orphan.m_nLevel, -1);
    VORE_TOPIC* child = orphan.AddChild();
    EXPECT_EQ(child->m_nLevel, 0);
    EXPECT_EQ(child->m_pParent, &orphan);
    EXPECT_EQ(child->AddChild()->m_nLevel, 1);
    VORE_FONT const run;
    EXPECT_EQ(run.m_nBackColor, 0xFFFFFF);
    EXPECT_TRUE(run.m_bNoBackColor);
    EXPECT_EQ(run.m_nFrom, 0);
    EXPECT_EQ(run.m_nTo, -1);
    EXPECT_EQ(VORE_CENTRAL_TOPIC().m_nAutoNumbering, 0);
}

// The address sanitizer's leak check proves the frees; the bitmaps stay
// with their owner.
TEST(ExchangeRecords, ARootFreesItsTreeFloatingAndFreeTopicsButNoBitmap)
{
    int bitmapStandIn = 7;
    auto* bitmap = reinterpret_cast<GYBMContext*>(&bitmapStandIn);
    auto root = std::make_unique<VORE_CENTRAL_TOPIC>();
    root->m_pImage = bitmap;
    root->m_Shape.m_pImage = bitmap;
    VORE_TOPIC* main = root->AddChild();
    main->m_pBoundary = new VORE_BOUNDARY;
    main->AddChild()->m_pImage = bitmap;
    root->m_arFloatingTopics.push_back(new VORE_TOPIC(nullptr));
    root->m_arFloatingTopics.back()->AddChild();
    root->m_arFreeTopics.push_back(new VORE_TOPIC(nullptr));
    root->m_arFreeTopics.back()->AddChild()->AddChild();
    root.reset();
    EXPECT_EQ(bitmapStandIn, 7);

    // A chain far deeper than any stack would take one frame per topic.
    auto deep = std::make_unique<VORE_CENTRAL_TOPIC>();
    VORE_TOPIC* last = deep.get();
    for (int n = 0; n < 100000; ++n)
        last = last->AddChild();
    EXPECT_EQ(last->m_nLevel, 99999);
    deep.reset();
}

TEST(ExchangeRecords, AWalkTakesAnyDepthParentsFirstAndEachTopicOnce)
{
    // A chain far deeper than a stack of one frame per topic would take,
    // and a small tree: parents first, children in order.
    auto deep = std::make_unique<VORE_CENTRAL_TOPIC>();
    VORE_TOPIC* last = deep.get();
    constexpr int kDepth = 100000;
    for (int n = 0; n < kDepth; ++n)
        last = last->AddChild();
    int visited = 0;
    bool parentsFirst = true;
    ForEachVORETopic(deep.get(), [&](VORE_TOPIC& topic, VORE_TOPIC* parent) {
        ++visited;
        parentsFirst = parentsFirst && parent == topic.m_pParent && topic.m_nLevel == visited - 2;
    });
    EXPECT_EQ(visited, kDepth + 1);
    EXPECT_TRUE(parentsFirst);

    VORE_TOPIC tree(nullptr);
    VORE_TOPIC* a = tree.AddChild();
    VORE_TOPIC* a1 = a->AddChild();
    VORE_TOPIC* b = tree.AddChild();
    // A reader that linked the tree into itself: the walk still ends.
    a1->m_arChildren.push_back(&tree);
    b->m_arChildren.push_back(a);
    std::vector<std::pair<VORE_TOPIC*, VORE_TOPIC*>> order;
    ForEachVORETopic(&tree, [&](VORE_TOPIC& topic, VORE_TOPIC* parent) { order.emplace_back(&topic, parent); });
    EXPECT_EQ(order, (std::vector<std::pair<VORE_TOPIC*, VORE_TOPIC*>>{{&tree, nullptr}, {a, &tree}, {a1, a}, {b, &tree}}));
    a1->m_arChildren.clear();
    b->m_arChildren.clear();
}

TEST(ExchangeRecords, AssignmentsKeepTheFieldsTheyOwn)
{
    int a = 1;
    int b = 2;
    VORE_SHAPE target;
    target.m_nSubTopicsAlign = 3;
    target.m_pImage = reinterpret_cast<GYBMContext*>(&a);
    VORE_SHAPE source;
    source.m_nSubTopicsAlign = -1;
    source.m_pImage = reinterpret_cast<GYBMContext*>(&b);
    source.m_nShape = 7;
    source.m_sImagePath = "shape.png";
    source.m_Margins.top = 2.5;
    target = source;
    EXPECT_EQ(target.m_nSubTopicsAlign, 3);
    EXPECT_EQ(target.m_pImage, reinterpret_cast<GYBMContext*>(&a));
    EXPECT_EQ(target.m_nShape, 7);
    EXPECT_EQ(target.m_sImagePath, "shape.png");
    EXPECT_EQ(target.m_Margins.top, 2.5);
    EXPECT_EQ(VORE_SHAPE(source).m_nSubTopicsAlign, -1) << "a copy takes every field";

    VORE_TOPIC one(nullptr);
    VORE_TOPIC two(nullptr);
    VORE_RELATION relation;
    relation.m_pTarget = &one;
    VORE_RELATION other;
    other.m_pTarget = &two;
    other.m_nEndShape = 4;
    relation = other;
    EXPECT_EQ(relation.m_pTarget, &one);
    EXPECT_EQ(relation.m_nEndShape, 4);
}

}  // namespace
