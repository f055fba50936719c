// The mind-map layer of an opened page: owners, attachments, levels and
// connected objects as the glue formulas say, links that would close a
// cycle refused, and the branch questions the converter asks.

#include <gtest/gtest.h>

#include "CDRect.h"
#include "CGroup.h"
#include "MindMapPage.h"

namespace {

using namespace mind_map_page;
using legacy_test::OnePage;
using legacy_writer::Shape;

std::vector<CPaint*> Attachments(CPaint const* paint)
{
    return paint->GetBranchesAttachments();
}

// A writer's map: main idea 1; branches 2 and 3 on it, 4 on 2, 5 on 4; a
// callout 6 on branch 4 with branch 7 glued to it; a relation line 8 from
// main idea 1's dot to branch 3's dot.
legacy_writer::Document ThreeLevelMap()
{
    Object callout = DotShape(6, 1075, 300.0, 300.0);
    callout.paint.originX = Formula("ObjID4.Width");
    callout.paint.originY = Formula("ObjID4.Height");
    Object relation = Line(8, 10.0, 5.0, 10.0, 5.0);
    // Branch 3's dot is its own (10, 5) moved by its origin.
    Object third = Pinned(Branch(3, 1), 400.0, 0.0);
    relation.paint.ends[2] = Cell(410.0);
    return OnePage(37, {DotShape(1, 1), Branch(2, 1), third, Branch(4, 2), Branch(5, 4), callout, Branch(7, 6),
                        relation});
}

TEST(MindMapLayerTest, AWritersMapOpensWithItsTree)
{
    auto document = legacy_test::Open(ThreeLevelMap());
    ASSERT_NE(document, nullptr);
    auto* main = Find(*document, 1);
    std::vector<CPaint*> const expectedMain{Find(*document, 2), Find(*document, 3)};
    EXPECT_EQ(Attachments(main), expectedMain);
    EXPECT_EQ(Attachments(Find(*document, 2)), std::vector<CPaint*>{Find(*document, 4)});
    struct Level {
        int id;
        int level;
        int owner;
    };
    Level const levels[] = {{1, 0, 0}, {2, 1, 1}, {3, 1, 1}, {4, 2, 2}, {5, 3, 4}, {6, 0, 0}, {7, 1, 6}};
    for (Level const& l : levels) {
        SCOPED_TRACE(l.id);
        EXPECT_EQ(Find(*document, l.id)->GetLevel(), l.level);
        EXPECT_EQ(Find(*document, l.id)->GetOwnerOfBranchAttachment(), l.owner != 0 ? Find(*document, l.owner) : nullptr);
    }
    EXPECT_EQ(Find(*document, 6)->GetConnectTarget(), Find(*document, 4));
    EXPECT_EQ(Find(*document, 4)->GetConnectedObjects(), std::vector<CPaint*>{Find(*document, 6)});
    CPaint const* relation = Find(*document, 8);
    EXPECT_EQ(relation->m_beginTarget, main);
    EXPECT_EQ(relation->m_endTarget, Find(*document, 3));
    EXPECT_EQ(Find(*document, 5)->GetRootOfBranch(), main);

    std::vector<CPaint*> descendants;
    Find(*document, 2)->CollectMyDescendants(descendants);
    std::vector<CPaint*> const expected{Find(*document, 4), Find(*document, 5), Find(*document, 6), Find(*document, 7)};
    EXPECT_EQ(descendants, expected);
    EXPECT_TRUE(main->IsMyDescendant(Find(*document, 5)));
    EXPECT_FALSE(Find(*document, 3)->IsMyDescendant(Find(*document, 5)));
}

TEST(MindMapLayerTest, FindOwnerInArrayFollowsOwnersTargetsAndRelationEnds)
{
    auto document = legacy_test::Open(ThreeLevelMap());
    ASSERT_NE(document, nullptr);
    struct Case {
        char const* name;
        int paint;
        std::vector<int> list;
        bool expected;
    };
    Case const cases[] = {
        {"a branch two owners down", 5, {2}, true},
        {"a branch, its owner's sibling", 5, {3}, false},
        {"a callout by its target's owner", 6, {1}, true},
        {"a relation line by its begin", 8, {1}, true},
        {"a main idea", 1, {1, 2, 3}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPaint*> list;
        for (int id : c.list)
            list.push_back(Find(*document, id));
        EXPECT_EQ(Find(*document, c.paint)->FindOwnerInArray(list), c.expected);
    }
    // A relation line without a begin target answers by its end.
    CPaint* relation = Find(*document, 8);
    relation->m_beginTarget = nullptr;
    EXPECT_TRUE(relation->FindOwnerInArray({Find(*document, 3)}));
}

// Owners come from formulas in the file: every link that would close a
// cycle is refused, and the branch that asked stays ownerless.
TEST(MindMapLayerTest, OwnersThatWouldCloseACycleAreRefused)
{
    struct Case {
        char const* name;
        std::vector<Object> objects;
        int refused;  // the branch left ownerless
        int owned;    // a branch that keeps its owner
    };
    Object calloutOnBranch = DotShape(6, 1075, 300.0, 300.0);
    calloutOnBranch.paint.originX = Formula("ObjID2.Width");
    calloutOnBranch.paint.originY = Formula("ObjID2.Height");
    Case const cases[] = {
        {"two branches owning each other", {Branch(2, 3), Branch(3, 2)}, 3, 2},
        {"a ring of three", {Branch(2, 4), Branch(3, 2), Branch(4, 3)}, 4, 3},
        {"a branch owning the callout hung on it", {Branch(2, 6), calloutOnBranch}, 2, 0},
        {"a branch naming itself", {Branch(2, 2), Branch(3, 2)}, 2, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = legacy_test::Open(OnePage(37, c.objects));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(Find(*document, c.refused)->GetOwnerOfBranchAttachment(), nullptr);
        if (c.owned != 0) {
            EXPECT_NE(Find(*document, c.owned)->GetOwnerOfBranchAttachment(), nullptr);
        }
        // Every walk ends and visits each paint once.
        for (CPaint* paint : {Find(*document, 2), Find(*document, 3)}) {
            if (paint == nullptr)
                continue;
            std::vector<CPaint*> descendants;
            paint->CollectMyDescendants(descendants);
            EXPECT_LE(descendants.size(), c.objects.size());
            paint->GetRootOfBranch();
            paint->IsMyDescendant(paint);
            paint->FindOwnerInArray({});
            paint->IsVisibleLock(3);
            paint->CalcLevel();
        }
    }
}

TEST(MindMapLayerTest, ADeepChainOfBranchesIsWalkedWithoutRecursion)
{
    // Links made directly: the walks must not nest a call per level.
    constexpr int kDepth = 100000;
    std::vector<std::unique_ptr<CPaint>> chain;
    for (int i = 0; i < kDepth; ++i) {
        chain.push_back(std::make_unique<CPaint>());
        chain.back()->m_type = 3;
        if (i > 0) {
            ASSERT_EQ(chain[static_cast<std::size_t>(i - 1)]->InsertBranchAttachment(chain.back().get()), 0);
        }
    }
    chain.front()->CalcLevel();
    EXPECT_EQ(chain.back()->GetLevel(), kDepth - 1);
    EXPECT_EQ(chain.back()->GetRootOfBranch(), chain.front().get());
    EXPECT_TRUE(chain.front()->IsMyDescendant(chain.back().get()));
    EXPECT_TRUE(chain.back()->FindOwnerInArray({chain.front().get()}));
    std::vector<CPaint*> descendants;
    chain.front()->CollectMyDescendants(descendants);
    EXPECT_EQ(descendants.size(), static_cast<std::size_t>(kDepth - 1));
    // Closing the ring is refused.
    EXPECT_EQ(chain.back()->InsertBranchAttachment(chain.front().get()), -1);
}

TEST(MindMapLayerTest, SymbolsGiveNumberAndPriority)
{
    auto symbolGroup = [](std::vector<std::uint16_t> const& types) {
        Object group = Pinned(Object(1));
        group.paint.id = 20;
        int id = 21;
        for (std::uint16_t type : types) {
            Object symbol = Shape(id++);
            symbol.paint.type = type;
            group.children.push_back(symbol);
        }
        return group;
    };
    struct Case {
        char const* name;
        std::vector<std::uint16_t> symbols;  // empty: no symbol group
        int number;
        int priority;
    };
    Case const cases[] = {
        {"numbers 40 then 38", {40, 38}, 5, 0},
        {"no symbol group", {}, 10, 0},
        {"priority 55 before 53", {55, 53, 36}, 9, 2},
        {"44 gives 1", {44}, 1, 0},
        {"priority 54", {54}, 10, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Object branch = Branch(2, 0);
        // Branches 2 to 11 keep their symbols in the first child.
        if (!c.symbols.empty())
            branch.children.insert(branch.children.begin(), symbolGroup(c.symbols));
        auto document = legacy_test::Open(OnePage(37, {branch}));
        ASSERT_NE(document, nullptr);
        CPaint* read = Find(*document, 2);
        EXPECT_EQ(read->GetNumber(), c.number);
        EXPECT_EQ(read->GetPriority(), c.priority);
    }
}

TEST(MindMapLayerTest, RectanglePointsByIndex)
{
    CDRect const box{10.0, 30.0, 100.0, 200.0};
    struct Case {
        int index;
        double x;
        double y;
    };
    Case const cases[] = {{0, 10, 100}, {1, 10, 150}, {2, 10, 200}, {3, 20, 200}, {4, 30, 200},
                          {5, 30, 150}, {6, 30, 100}, {7, 20, 100}, {8, 0, 0},    {-1, 0, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(box.GetPointByIndex(c.index).x, c.x);
        EXPECT_EQ(box.GetPointByIndex(c.index).y, c.y);
    }
}

TEST(MindMapLayerTest, OrientationPositionSettingsAndConnectPoint)
{
    struct Case {
        char const* name;
        double tipX;  // control dot 1's X; dot 0 sits at the owner's dot X 10
        bool left;
    };
    Case const cases[] = {{"leftwards", -40.0, true}, {"equal", 10.0, false}, {"rightwards", 60.0, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = legacy_test::Open(OnePage(37, {DotShape(1, 1), Branch(2, 1, 3, c.tipX)}));
        ASSERT_NE(document, nullptr);
        CPaint* branch = Find(*document, 2);
        // The glue formula's value: the main idea's dot X.
        branch->m_controlDots[0]->x.SetDataDouble(10.0);
        EXPECT_EQ(branch->IsLeftOrientTopic(), c.left);
        EXPECT_EQ(branch->GetConnectPointNumberOfBranch(), 0);
    }
    Object main = DotShape(1, 1);
    main.paint.controlDots = 3;
    main.paint.controlName = "Position Settings";
    auto document = legacy_test::Open(OnePage(37, {main}));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Find(*document, 1)->GetPositionSettings(), 2);
    EXPECT_EQ(Find(*document, 1)->GetPriority(), 0);
}

TEST(MindMapLayerTest, HiddenLevelsHideWhatHangsOnThem)
{
    auto document = legacy_test::Open(ThreeLevelMap());
    ASSERT_NE(document, nullptr);
    CPageData* page = document->SelectPage(0);
    struct Case {
        int maxLevel;  // -1 shows every level
        int paint;
        bool hidden;
    };
    // Branch 4 is at level 2, its callout 6 at 0; relation line 8 runs from
    // the main idea to branch 3 at level 1.
    Case const cases[] = {
        {-1, 4, false}, {-1, 6, false}, {1, 4, true}, {1, 6, true},
        {1, 5, true},   {1, 3, false},  {1, 8, false}, {0, 8, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "levels to " << c.maxLevel << ", paint " << c.paint);
        page->m_maxVisibleLevel = c.maxLevel;
        EXPECT_EQ(Find(*document, c.paint)->IsVisibleLock(1), c.hidden);
        EXPECT_EQ(Find(*document, c.paint)->IsVisibleLock(3), c.hidden);
        EXPECT_FALSE(Find(*document, c.paint)->IsVisibleLock(2));
    }
    EXPECT_FALSE(page->GetRoot()->IsVisibleLock(1));
}

}  // namespace
