// Connectors: their saved segment positions and the control dots a routed
// one puts on its path. Groups: their bounds, placement and structure.

#include <gtest/gtest.h>

#include "CConnector.h"
#include "CGroup.h"
#include "CGuides.h"
#include "CShape.h"
#include "MindMapPage.h"

namespace {

using namespace mind_map_page;
using legacy_test::OnePage;
using legacy_writer::LineTo;
using legacy_writer::Section;
using legacy_writer::Shape;
using legacy_writer::StartAt;

TEST(ConnectorAndGroupTest, SavedPositionsAreThreeDigits)
{
    struct Case {
        int value;
        std::int32_t digits[3];
    };
    // The last two positions take one digit each and the first takes all the hundreds, so 1234
    // becomes 12, 3, 4 and still comes back whole.
    Case const cases[] = {{105, {1, 0, 5}}, {1234, {12, 3, 4}}, {0, {0, 0, 0}}, {999, {9, 9, 9}}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        CConnector connector;
        connector.SetConnSavePos(c.value);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(connector.m_savedPositions[k], c.digits[k]);
        EXPECT_EQ(connector.GetConnSavePos(), c.value);
    }
}

// A connector from (0, 0) through the given points.
Object ConnectorThrough(std::vector<std::pair<double, double>> const& points, std::uint8_t behaviour, int dots)
{
    Object connector = Pinned(Shape(1));
    // The object starts out as a shape. Class code 5 is what makes the reader build a CConnector
    // from it, which the tests check with their casts.
    connector.classCode = 5;
    connector.behaviour = behaviour;
    connector.paint.twoDimensional = false;
    connector.paint.controlDots = dots;
    Section path;
    path.filled = 0;
    // The start point is a segment of its own, so n points give n + 1 segments.
    path.segments = {StartAt(0, 0)};
    for (auto const& point : points)
        path.segments.push_back(LineTo(point.first, point.second));
    connector.sections = {path};
    return connector;
}

TEST(ConnectorAndGroupTest, RoutedConnectorsPutTheirDotsOnTheirPath)
{
    // Six segments: the dots sit on the middles of segments 4, 3 and 2
    // (counted from 0), the three before the last.
    std::vector<std::pair<double, double>> const path{{0, 20}, {40, 20}, {40, 60}, {80, 60}, {80, 80}};
    struct Case {
        char const* name;
        std::uint8_t behaviour;
        int dots;
        std::size_t expectedDots;
        double firstX;  // control dot 0's X afterwards
        double firstY;
    };
    // Segment 4 runs from (40, 60) to (80, 60), so its middle is (60, 60), the place of dot 0. The
    // plain connector's dot 0 stays at the written (1, 2).
    Case const cases[] = {
        {"a plain connector keeps its dots", 0, 2, 2, 1.0, 2.0},
        {"a routed one with two dots gets three on its path", 1, 2, 3, 60.0, 60.0},
        {"a routed one with three keeps them, moved to its path", 1, 3, 3, 60.0, 60.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = legacy_test::Open(OnePage(37, {ConnectorThrough(path, c.behaviour, c.dots)}));
        ASSERT_NE(document, nullptr);
        // Find answers a base paint. The cast gives null if the object was read as another class,
        // so it is checked before use.
        auto* read = dynamic_cast<CConnector*>(Find(*document, 1));
        ASSERT_NE(read, nullptr);
        // The dots are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(read->m_controlDots.size(), c.expectedDots);
        EXPECT_DOUBLE_EQ(read->m_controlDots[0]->x.GetDataDouble(), c.firstX);
        EXPECT_DOUBLE_EQ(read->m_controlDots[0]->y.GetDataDouble(), c.firstY);
        if (c.behaviour != 0) {
            // The dots run backwards along the path: dot 2 lies on segment 2, from (0, 20) to (40,
            // 20), whose middle is (20, 20).
            EXPECT_DOUBLE_EQ(read->m_controlDots[2]->x.GetDataDouble(), 20.0);
            EXPECT_DOUBLE_EQ(read->m_controlDots[2]->y.GetDataDouble(), 20.0);
            // Dot 0 sits on a horizontal segment and gets X behaviour 1 and Y behaviour 0.
            EXPECT_EQ(read->m_controlDots[0]->xBehaviour.GetDataDouble(), 1.0);
            EXPECT_EQ(read->m_controlDots[0]->yBehaviour.GetDataDouble(), 0.0);
            // The start point is not counted: six segments give 5.
            EXPECT_EQ(read->GetContSeg(), 5);
        }
    }
}

TEST(ConnectorAndGroupTest, ARoutedConnectorShortOfFiveSegmentsKeepsItsDots)
{
    // Its path has no three segments before the last to read.
    auto document = legacy_test::Open(OnePage(37, {ConnectorThrough({{0, 20}, {40, 20}}, 1, 3)}));
    ASSERT_NE(document, nullptr);
    auto* read = dynamic_cast<CConnector*>(Find(*document, 1));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_controlDots.size(), 3u);
    EXPECT_DOUBLE_EQ(read->m_controlDots[0]->x.GetDataDouble(), 1.0);
    EXPECT_EQ(read->GetContSeg(), 2);
}

TEST(ConnectorAndGroupTest, GroupBounds)
{
    // An empty group: its clip box is its frame, and MinMax says false so
    // an enclosing group ignores it.
    Object empty = Pinned(Object(1), 100.0, 50.0);
    empty.paint.id = 2;
    empty.paint.width = Cell(30.0);
    empty.paint.height = Cell(20.0);
    Object guides(4);
    guides.paint = Pinned(Shape(4)).paint;
    // The clip box is stored as left, top, right, bottom: -5 is read back as the minimum's X and 8
    // as the maximum's Y.
    guides.paint.clip[0] = -5.0, guides.paint.clip[1] = -6.0, guides.paint.clip[2] = 7.0, guides.paint.clip[3] = 8.0;
    Object guideOnly = Pinned(Object(1), 10.0, 10.0);
    guideOnly.paint.id = 3;
    guideOnly.paint.width = Cell(5.0);
    guideOnly.paint.height = Cell(5.0);
    // The guides are this group's sole child, so whatever box it reports comes from them or from
    // its own frame.
    guideOnly.children = {guides};
    auto document = legacy_test::Open(PinnedPage({empty, guideOnly}));
    ASSERT_NE(document, nullptr);

    CPaint* read = Find(*document, 2);
    EXPECT_EQ(read->GetClipMin().x, 100.0);
    EXPECT_EQ(read->GetClipMin().y, 50.0);
    EXPECT_EQ(read->GetClipMax().x, 130.0);
    EXPECT_EQ(read->GetClipMax().y, 70.0);
    CDPoint min;
    CDPoint max;
    // The answer is false, yet the box is still filled with the frame. A caller has to look at the
    // answer, not at the box, to know whether to merge it.
    EXPECT_FALSE(read->MinMax(nullptr, &min, &max, false));
    EXPECT_EQ(max.x, 130.0);

    // Guides count for the clip box, not for MinMax.
    CPaint* onlyGuides = Find(*document, 3);
    // The box is the frame's, 10 to 10 + 5 = 15, untouched by the guides' -5 to 7.
    EXPECT_FALSE(onlyGuides->MinMax(nullptr, &min, &max, false));
    EXPECT_EQ(min.x, 10.0);
    EXPECT_EQ(max.x, 15.0);
    // The clip box is the guides' own and not a union with the frame, which would reach down to 15
    // instead of 8.
    EXPECT_EQ(onlyGuides->GetClipMin().x, -5.0);
    EXPECT_EQ(onlyGuides->GetClipMax().y, 8.0);
}

TEST(ConnectorAndGroupTest, AFlippedGroupNegatesItsOwnPositionsX)
{
    struct Case {
        double flipX;
        double expectedX;
    };
    // Origin 100, own position (-20, 0): 80 unflipped, 120 flipped.
    Case const cases[] = {{0.0, 80.0}, {1.0, 120.0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.flipX);
        Object group = Pinned(Object(1), 100.0, 0.0);
        group.paint.id = 2;
        // The pin of 20 is what puts the group's own X at -20. The flip turns that into +20, so
        // the child's zero point lands at 100 + 20 instead of 100 - 20.
        group.paint.pinX = Cell(20.0);
        group.paint.flipX = Cell(c.flipX);
        group.children = {Pinned(Shape(3))};
        auto document = legacy_test::Open(PinnedPage({group}));
        ASSERT_NE(document, nullptr);
        EXPECT_DOUBLE_EQ(Find(*document, 3)->Global(CDPoint{0.0, 0.0}).x, c.expectedX);
    }
}

TEST(ConnectorAndGroupTest, ThePageRootIsNeverPrepared)
{
    legacy_writer::Document written = OnePage(37, {Shape(1)});
    // A text that does not compile: a prepared paint would lose it.
    written.pages.front().root.paint.width = Formula("((");
    auto document = legacy_test::Open(written);
    ASSERT_NE(document, nullptr);
    CGroup* root = document->GetPage(0)->GetRoot();
    EXPECT_EQ(root->m_transform.width.GetFormulaText(), CString("(("));
    // Nor recompiled; its children are.
    Find(*document, 1)->m_transform.angle.SetFormula(CString("(("));
    root->CompileFormulas();
    EXPECT_EQ(root->m_transform.width.GetFormulaText(), CString("(("));
    EXPECT_EQ(Find(*document, 1)->m_transform.angle.GetFormulaText(), CString(""));
    // The root answers false to kind 1 and to kind 3 alike.
    EXPECT_FALSE(root->IsVisibleLock(1));
    EXPECT_FALSE(root->IsVisibleLock(3));
}

TEST(ConnectorAndGroupTest, TextsAndChildrenOfGroups)
{
    CGroup group;
    // Makes a shape with the given ID and text. The caller owns it until ObjAdd takes it over.
    auto shape = [](int id, char const* text) {
        auto paint = std::make_unique<CShape>();
        paint->m_id = id;
        paint->m_text.m_text.SetData(CString(text));
        return paint;
    };
    group.ObjAdd(shape(1, "first"));
    group.ObjAdd(shape(2, ""));
    // The second child's empty text adds nothing to the group's answer.
    EXPECT_EQ(group.GetTextStr(), CString("first"));
    // The argument is an index and not an ID: index 1 holds the paint whose ID is 2. Indexes
    // outside the list give null.
    EXPECT_EQ(group.FindChild(1)->m_id, 2);
    EXPECT_EQ(group.FindChild(2), nullptr);
    EXPECT_EQ(group.FindChild(-1), nullptr);

    struct Case {
        char const* name;
        std::vector<int> before;  // class codes: 2 shape, 4 guide
        int added;
        int expectedIndex;
    };
    // Guides stay behind the shapes. A shape added to [shape, guide] takes index 1 and pushes the
    // guide to 2, while a second guide goes to the end, at 2.
    Case const cases[] = {
        {"a shape into [shape, guide]", {2, 4}, 2, 1},
        {"a shape into [guide]", {4}, 2, 0},
        {"a guide into [shape, guide]", {2, 4}, 4, 2},
    };
    // The return type is spelled out because the two branches return pointers to different
    // classes, from which no common type could be deduced.
    auto make = [](int code) -> std::unique_ptr<CPaint> {
        if (code == CPaint::kGuides)
            return std::make_unique<CGuides>();
        return std::make_unique<CShape>();
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CGroup target;
        for (int code : c.before)
            target.ObjAdd(make(code));
        EXPECT_EQ(target.ObjAdd(make(c.added)), c.expectedIndex);
        // Each target holds at least one guide, so the last child has to be a guide wherever the
        // new paint went.
        EXPECT_EQ(target.GetChild(target.GetChildCount() - 1)->GetIDClass(), CPaint::kGuides);
    }
}

}  // namespace

namespace {

TEST(ConnectorAndGroupTest, ShapesTextBoxesAndLinesOfGroups)
{
    struct Case {
        char const* name;
        std::uint16_t type;
        int children;
        bool shape;  // whether a shape is found
    };
    // Types 1070 and 1075 have no shape to offer until a child is added. The type alone does not
    // supply one.
    Case const cases[] = {
        {"a plain group with a shape", 0, 1, true},
        {"a newer branch without children", 1070, 0, false},
        {"a callout without children", 1075, 0, false},
        {"a callout with its shape", 1075, 1, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CGroup group;
        group.m_type = c.type;
        for (int i = 0; i < c.children; ++i)
            group.ObjAdd(std::make_unique<CShape>());
        EXPECT_EQ(group.GetShapePtr(false) != nullptr, c.shape);
        // With true the search finds nothing in any of these groups, even where false finds the
        // child.
        EXPECT_EQ(group.GetShapePtr(true), nullptr);
        // Without a shape the group stands in for itself, so the caller gets a paint rather than
        // null.
        EXPECT_EQ(group.GetInitialShapePtr(), c.shape ? group.GetChild(0) : &group);
        // The line properties come from the first child, and from the group itself when it has no
        // children.
        EXPECT_EQ(group.GetLineProp(), c.children > 0 ? &group.GetChild(0)->m_line : &group.m_line);
    }
    CGroup group;
    auto shown = std::make_unique<CShape>();
    auto hidden = std::make_unique<CShape>();
    hidden->SetTextVisible(false);
    // The address is taken before the move. Moving the unique_ptr passes on ownership but leaves
    // the shape where it is, so the pointer still holds for the comparison.
    CText* shownText = &shown->m_text;
    group.ObjAdd(std::move(shown));
    group.ObjAdd(std::move(hidden));
    // The hidden shape is the later child and is passed over, so the text found is the first
    // one's.
    EXPECT_EQ(group.GetTextBoxPtr(), shownText);
}

TEST(ConnectorAndGroupTest, AbsolutePositionsMoveChildrenByTheGroupsOrigin)
{
    CGroup group;
    group.m_transform.originX.SetDataDouble(10);
    group.m_transform.originY.SetDataDouble(20);
    auto line = std::make_unique<CShape>();
    // A paint that is not two-dimensional is placed by its begin and end points, so these have to
    // move along with its origin.
    line->m_twoDimensional = false;
    line->m_endX.SetDataDouble(5);
    CPaint* read = line.get();
    group.ObjAdd(std::move(line));
    group.ObjAdd(std::make_unique<CShape>());
    // The answer counts both children, the line and the shape.
    EXPECT_EQ(group.SetAbsolutePos(), 2);
    EXPECT_EQ(read->m_transform.originX.GetDataDouble(), 10.0);
    // The line's end moves from 5 to 5 + 10 = 15 and its begin Y from 0 to 20. The two-dimensional
    // shape's begin X keeps its 0.
    EXPECT_EQ(read->m_endX.GetDataDouble(), 15.0);
    EXPECT_EQ(read->m_beginY.GetDataDouble(), 20.0);
    EXPECT_EQ(group.GetChild(1)->m_beginX.GetDataDouble(), 0.0);
}

}  // namespace
