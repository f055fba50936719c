/*
 * Checks how MakeSort reorders a topic's children: by position (types 0 to 5), by title (6 and 7)
 * and by completion or symbols (8 and 9), along with the depth limit, the treatment of equal keys
 * and the events posted. A test builds a small map with Child, sorts it inside a kernel edit
 * through Sort, and reads the children back in outline order with Names or Shape. Several tests
 * sort one map repeatedly, so a later case starts from the order an earlier one left. The y axis
 * grows downwards, so a smaller y is higher on the page.
 */
#include "CountingRichText.h"
#include "KJEvents.h"
#include "KQBranchManager.h"
#include "MindMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kernel_test {
namespace {

// A central topic at the origin and topics placed around a parent; the
// names of a parent's children in their outline order.
class TopicSorting : public MindMap {
protected:
    TopicSorting() { m_pCentral = NewMap(&m_pPage); }

    // Answers the appearance and not the task, because placing and sorting both work on
    // appearances. The coordinates are set after creation, so the outline order comes from the
    // order of the calls and not from the positions.
    CKQBranchPos* Child(CKJTask* pParent, std::wstring const& sName, double dX, double dY)
    {
        CKJTask* pTask = NewTask(pParent, sName);
        CKQBranchPos* pPos = Pos(pTask);
        Place(pPos, dX, dY);
        return pPos;
    }

    static std::vector<std::wstring> Names(CKQBranchPos* pParent)
    {
        std::vector<std::wstring> aNames;
        for (int n = 0; n < pParent->GetSubBranchPosCount(); ++n)
            aNames.push_back(pParent->GetSubBranchPosIn(n)->GetBranchIn()->GetTaskIn()->GetName());
        return aNames;
    }

    // The sort runs inside Edit, as the other data changes here do. nDepth counts levels below
    // pPos: 1 sorts its own children only, while 0 and -1 set no limit.
    void Sort(CKQBranchPos* pPos, int nType, int nDepth, int nDirection)
    {
        m_kernel.Edit([&] { Branches()->MakeSort(pPos, nType, nDepth, nDirection); });
    }

    // Looks only at the kernel's own event log; the map's events are logged apart in m_mapEvents,
    // so a test that expects silence has to check both.
    int TreeMoves()
    {
        auto const codes = m_kernel.Events().Codes();
        return static_cast<int>(std::count(codes.begin(), codes.end(), 0x10703));
    }

    CKJProject* m_pPage = nullptr;
    CKJTask* m_pCentral = nullptr;
};

TEST_F(TopicSorting, MainTopicsFollowTheClockSweepOfEachType)
{
    Place(Pos(m_pCentral), 0.0, 0.0);
    // Created out of order: 7, 1, 10, 4 o'clock.
    Child(m_pCentral, L"7", -100.0, 100.0);
    Child(m_pCentral, L"1", 100.0, -200.0);
    Child(m_pCentral, L"10", -100.0, -200.0);
    Child(m_pCentral, L"4", 100.0, 100.0);
    struct SweepCase {
        int type;
        std::vector<std::wstring> order;
    };
    // Types 0 and 1 run clockwise, from 12 and from 3 o'clock; types 2 and 3 run anticlockwise,
    // from 12 and from 9. Type 4 takes the right side from top to bottom and then the left, and
    // type 5 takes the left side first. For example, type 3 starts at 9 o'clock and meets 7, 4, 1
    // and last 10.
    SweepCase const aCases[] = {
        {0, {L"1", L"4", L"7", L"10"}}, {1, {L"4", L"7", L"10", L"1"}}, {2, {L"10", L"7", L"4", L"1"}},
        {3, {L"7", L"4", L"1", L"10"}}, {4, {L"1", L"4", L"10", L"7"}}, {5, {L"10", L"7", L"1", L"4"}},
    };
    // The topics are not put back between cases, so a result must follow from the positions alone
    // and not from the order found.
    for (SweepCase const& c : aCases) {
        Sort(Pos(m_pCentral), c.type, 1, 1);
        EXPECT_EQ(Names(Pos(m_pCentral)), c.order) << "type " << c.type;
    }
}

TEST_F(TopicSorting, SubtopicsGoTopToBottomWhateverThePositionType)
{
    Place(Pos(m_pCentral), 0.0, 0.0);
    CKJTask* pMain = NewTask(m_pCentral, L"M");
    Place(Pos(pMain), 200.0, 0.0);
    // The y values -50, 20 and 90 decide the order; the x values 400, 300 and 150 would give the
    // reverse if they were compared in ascending order.
    Child(pMain, L"low", 150.0, 90.0);
    Child(pMain, L"top", 400.0, -50.0);
    Child(pMain, L"mid", 300.0, 20.0);
    for (int nType = 0; nType <= 5; ++nType) {
        Sort(Pos(pMain), nType, 1, 0);
        EXPECT_EQ(Names(Pos(pMain)), (std::vector<std::wstring>{L"top", L"mid", L"low"})) << "type " << nType;
    }
}

// A topic straight above or below the central topic belongs to one side:
// compared on both, three topics would order in a cycle. Every creation
// order gives the same result.
TEST_F(TopicSorting, ATopicOnTheAxisBelongsToOneSide)
{
    Place(Pos(m_pCentral), 0.0, 0.0);
    struct SPlace {
        std::wstring name;
        double x;
        double y;
    };
    std::vector<SPlace> aPlaces = {{L"axis", 0.0, 0.0}, {L"right", 50.0, 10.0}, {L"left", -50.0, 10.0}};
    // next_permutation stops after the last permutation in sorted order, so all 3! = 6 orders are
    // visited only when the start is sorted. Both calls must compare by name in the same way.
    std::sort(aPlaces.begin(), aPlaces.end(), [](SPlace const& a, SPlace const& b) { return a.name < b.name; });
    do {
        // A new map for each permutation keeps the creation order as the starting order; a map
        // already sorted would hide it.
        CKJTask* pCentral = NewMap();
        Place(Pos(pCentral), 0.0, 0.0);
        for (SPlace const& place : aPlaces)
            Child(pCentral, place.name, place.x, place.y);
        Sort(Pos(pCentral), 0, 1, 0);
        EXPECT_EQ(Names(Pos(pCentral)), (std::vector<std::wstring>{L"axis", L"right", L"left"}));
        // Type 2 sweeps the other way, so left and right change places, but the axis topic still
        // comes first.
        Sort(Pos(pCentral), 2, 1, 0);
        EXPECT_EQ(Names(Pos(pCentral)), (std::vector<std::wstring>{L"axis", L"left", L"right"}));
    } while (std::next_permutation(aPlaces.begin(), aPlaces.end(),
                                   [](SPlace const& a, SPlace const& b) { return a.name < b.name; }));
}

TEST_F(TopicSorting, TitlesSortByTheirPlainTextAndLeadingNumbers)
{
    CKQBranchPos* pCentral = Pos(m_pCentral);
    // Raw strings would put the RTF titles after x, because an opening brace has a higher
    // character code than the letters. Their place in front of the letters shows that the markup
    // is removed before comparing.
    Child(m_pCentral, L"x", 0.0, 0.0);
    Child(m_pCentral, L"{\\rtf1\\ansi {\\b 10} apples}", 0.0, 0.0);
    Child(m_pCentral, L"b", 0.0, 0.0);
    Child(m_pCentral, L"{\\rtf1\\ansi 9 pears}", 0.0, 0.0);
    Child(m_pCentral, L"B", 0.0, 0.0);
    // Strips the markup from the names read back, so that the expected lists can be written as
    // plain text. One CKQTempRTS serves all the names, its text replaced on each turn.
    auto plain = [&] {
        std::vector<std::wstring> aNames;
        CKQTempRTS rts;
        for (std::wstring const& sName : Names(pCentral)) {
            rts.SetText(sName);
            aNames.push_back(rts.GetText(false));
        }
        return aNames;
    };
    // Type 6 compares leading numbers by value, so 9 comes before 10. The topic b was created
    // before B, so B in front of it comes from the comparison and not from a kept order.
    Sort(pCentral, 6, 1, 0);
    EXPECT_EQ(plain(), (std::vector<std::wstring>{L"9 pears", L"10 apples", L"B", L"b", L"x"}));
    // Direction 1 reverses only the numbered titles here; the titles without a number stay behind
    // them in ascending order.
    Sort(pCentral, 6, 1, 1);
    EXPECT_EQ(plain(), (std::vector<std::wstring>{L"10 apples", L"9 pears", L"B", L"b", L"x"}));
    // Type 7 compares the text character by character, so "10 apples" comes before "9 pears"
    // because 1 is less than 9. Direction 1 reverses this whole list.
    Sort(pCentral, 7, 1, 0);
    EXPECT_EQ(plain(), (std::vector<std::wstring>{L"10 apples", L"9 pears", L"B", L"b", L"x"}));
    Sort(pCentral, 7, 1, 1);
    EXPECT_EQ(plain(), (std::vector<std::wstring>{L"x", L"b", L"B", L"9 pears", L"10 apples"}));
}

TEST_F(TopicSorting, TaskDataSortsBothWaysAndEqualKeysKeepTheirOrder)
{
    CKQBranchPos* pCentral = Pos(m_pCentral);
    struct STopic {
        std::wstring name;
        std::vector<int> symbols;
        double complete;
    };
    // The topic none2 has a symbol and none has no symbol, yet they tie under type 9; both are
    // also 0.5 complete, so they tie under type 8 as well.
    STopic const aTopics[] = {
        {L"none", {}, 0.5}, {L"p2", {91}, 0.25}, {L"p0", {12, 99}, 1.0}, {L"p6", {90, 95}, 0.0}, {L"none2", {3}, 0.5},
    };
    for (STopic const& topic : aTopics) {
        CKQBranchPos* pPos = Child(m_pCentral, topic.name, 0.0, 0.0);
        m_kernel.Edit([&] {
            pPos->GetBranchIn()->Data()->m_vecSymbols = topic.symbols;
            pPos->GetBranchIn()->GetTaskIn()->SetComplete(topic.complete);
        });
    }
    struct DataCase {
        int type;
        int direction;
        std::vector<std::wstring> order;
    };
    // Direction 1 reverses the comparison, not the finished list: none stays before none2 in both
    // directions. Reversing the list of type 8 would give p0, none2, none, p2, p6 instead.
    DataCase const aCases[] = {
        {9, 0, {L"none", L"none2", L"p0", L"p2", L"p6"}},
        {9, 1, {L"p6", L"p2", L"p0", L"none", L"none2"}},
        {8, 0, {L"p6", L"p2", L"none", L"none2", L"p0"}},
        {8, 1, {L"p0", L"none", L"none2", L"p2", L"p6"}},
    };
    for (DataCase const& c : aCases) {
        Sort(pCentral, c.type, 1, c.direction);
        EXPECT_EQ(Names(pCentral), c.order) << "type " << c.type << " direction " << c.direction;
    }
    std::vector<std::wstring> const aBefore = Names(pCentral);
    Sort(pCentral, 10, 1, 0);
    EXPECT_EQ(Names(pCentral), aBefore) << "an unknown type changes nothing";
}

// M (right) with children c2 above c1, c1 with grandchildren g2 above g1;
// L (left) placed above M so that the first level is out of order too.
TEST_F(TopicSorting, DepthLimitsTheLevelsSorted)
{
    Place(Pos(m_pCentral), 0.0, 0.0);
    struct DepthCase {
        int depth;
        std::wstring shape;
    };
    // Siblings are created in the wrong order on all three levels, so the shape shows how deep the
    // sort went. Depth 1 swaps only L and M, depth 2 also swaps c1 and c2, and only an unlimited
    // sort reaches g1 and g2.
    DepthCase const aCases[] = {
        {1, L"M(c1(g1,g2),c2),L"},
        {2, L"M(c2,c1(g1,g2)),L"},
        {-1, L"M(c2,c1(g2,g1)),L"},
        {0, L"M(c2,c1(g2,g1)),L"},
    };
    for (DepthCase const& c : aCases) {
        CKJProject* pPage = nullptr;
        // Each depth needs an unsorted map, since levels sorted by an earlier case would stay
        // sorted.
        CKJTask* pCentral = NewMap(&pPage);
        Place(Pos(pCentral), 0.0, 0.0);
        CKJTask* pL = NewTask(pCentral, L"L");
        Place(Pos(pL), -200.0, -300.0);
        CKJTask* pM = NewTask(pCentral, L"M");
        Place(Pos(pM), 200.0, 0.0);
        CKJTask* pC1 = NewTask(pM, L"c1");
        Place(Pos(pC1), 300.0, 50.0);
        Child(pM, L"c2", 300.0, -50.0);
        Child(pC1, L"g1", 400.0, 80.0);
        Child(pC1, L"g2", 400.0, 60.0);
        Sort(Pos(pCentral), 0, c.depth, 0);
        EXPECT_EQ(Shape(Root(pPage)), L"Central(" + c.shape + L")") << "depth " << c.depth;
    }
}

TEST_F(TopicSorting, NothingToReorderPostsNothing)
{
    CKQBranchPos* pLeaf = Child(m_pCentral, L"leaf", 100.0, 0.0);
    Child(m_pCentral, L"below", 100.0, 50.0);
    // Building the map posts events too, so both logs are emptied just before the sorts.
    m_kernel.Events().Clear();
    m_mapEvents.Clear();
    // The leaf has no children to sort, and the central topic's two children already stand in
    // clockwise order.
    Sort(pLeaf, 0, -1, 0);
    Sort(Pos(m_pCentral), 0, -1, 0);
    EXPECT_EQ(TreeMoves(), 0);
    EXPECT_TRUE(m_mapEvents.m_entries.empty());
}

// Each title is read once per sort, not once per comparison.
TEST_F(TopicSorting, EachTitleIsReadOncePerSort)
{
    CountingRichTextScope factory;
    // 17 and 40 share no factor, so the numbers 0 to 39 each occur once in a mixed order: 0, 17,
    // 34, 11 and so on.
    for (int n = 0; n < 40; ++n)
        Child(m_pCentral, L"{\\rtf1 t" + std::to_wstring((n * 17) % 40) + L"}", 0.0, 0.0);
    Sort(Pos(m_pCentral), 7, 1, 0);
    // One read for each of the 40 titles, all through a single rich text object. Reading inside
    // the comparison would raise the first count with the number of comparisons.
    EXPECT_EQ(CountsOfRichText().texts, 40);
    EXPECT_EQ(CountsOfRichText().made, 1);
    // The prefix up to the space has 7 characters and the closing brace 1, so a title of 11
    // characters such as the one for t17 leaves 3. The order expected is that of text, with t10
    // between t1 and t2.
    std::vector<std::wstring> aPlain;
    for (std::wstring const& sName : Names(Pos(m_pCentral)))
        aPlain.push_back(sName.substr(7, sName.size() - 8));
    EXPECT_TRUE(std::is_sorted(aPlain.begin(), aPlain.end()));
}

}  // namespace
}  // namespace kernel_test
