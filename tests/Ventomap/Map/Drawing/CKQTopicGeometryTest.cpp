/*
 * Checks topic geometry: where connection lines start and end, which drop area a point falls in,
 * and how a topic's size and wrap width answer to resizing. The tests build topics through the
 * fixture, change them mainly inside Step, and read back points, sizes and logged events. In
 * spread mode a line's start depends on extents the parent keeps by quadrant, so UpdateChildTails
 * runs before those points are read. The resize tests compare against the fixture's calculator,
 * whose size is the content size a topic takes on layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MapDrawingFixture.h"
#include "QKDResizeActiveZone.h"

using namespace maptest;

namespace {

class TopicGeometryTest : public MapDrawingFixture {};

}  // namespace

// The result reads as two bits: 1 when the second point lies to the right of the first, 2 when it
// lies below, so (5, 5) gives 3. A zero difference sets no bit, so (5, 0) is 1 and (0, 5) is 2.
TEST(TopicRelativePos, QuadrantsAreSeenFromTheFirstPoint)
{
    struct Case {
        Pt a, b;
        int quadrant;
    };
    Case const cases[] = {
        {Pt(0, 0), Pt(0, 0), 0},  {Pt(0, 0), Pt(5, 5), 3},  {Pt(0, 0), Pt(5, -5), 1},
        {Pt(0, 0), Pt(5, 0), 1},  {Pt(0, 0), Pt(-5, 5), 2}, {Pt(0, 0), Pt(0, 5), 2},
        {Pt(0, 0), Pt(-5, -5), 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(GetTopicRelativePos(c.a, c.b), c.quadrant) << c.b.x << ", " << c.b.y;
}

TEST_F(TopicGeometryTest, TheLineLeavesTheCentralTopicByItsAnchor)
{
    CKQTopicDrawing* central = Topic(0, 0, 100, 40);
    CKQTopicDrawing* near = Child(central, 250, -100, 100, 40);
    CKQTopicDrawing* far = Child(central, 250, 100, 100, 40);
    SetInteger(central, 285, 2);
    struct Case {
        int anchor;
        double x;
    };
    // The topic is 100 wide and 40 high: anchor 0 is its right side at x 100, anchor 1 its centre
    // at x 50, both at mid-height 20.
    for (Case const& c : {Case{0, 100.0}, Case{1, 50.0}}) {
        SetInteger(central, 287, c.anchor);
        EConnectionStyle style = eConnectionNoLine;
        Pt point;
        ASSERT_TRUE(central->GetDstConnectPoint(far, style, point));
        EXPECT_EQ(point.x, c.x) << c.anchor;
        EXPECT_EQ(point.y, 20.0) << c.anchor;
        EXPECT_EQ(style, eConnectionStraight);
    }
    // Spread: the line leaves at 100 - 50 k, k from the extents.
    SetInteger(central, 287, 2);
    Step([&] { central->UpdateChildTails(); });
    for (CKQTopicDrawing* child : {near, far}) {
        EConnectionStyle style = eConnectionNoLine;
        Pt point;
        ASSERT_TRUE(central->GetDstConnectPoint(child, style, point));
        Pt const end = child->GetTopicTail()->GetPageEndPoint();
        double const k = central->GetSpreadPosK(central->GetCentre(), end);
        EXPECT_DOUBLE_EQ(point.x, 100.0 - 50.0 * k);
    }
    // Both children of a quadrant at one distance: no range, k is 0.
    EXPECT_EQ(central->GetSpreadPosK(central->GetCentre(), far->GetTopicTail()->GetPageEndPoint()), 0.0);
}

TEST_F(TopicGeometryTest, SpreadPointsDoNotDependOnTheOrderOfTheLines)
{
    CKQTopicDrawing* central = Topic(0, 0, 100, 40);
    SetInteger(central, 287, 2);
    std::vector<CKQTopicDrawing*> children;
    for (int n = 0; n < 4; ++n)
        children.push_back(Child(central, 300, 40.0 + 60.0 * n, 100, 30));
    // Every child moves down; the lines are then brought up to date.
    Step([&] {
        for (CKQTopicDrawing* child : children)
            child->SetOrigin(Pt(300, child->GetOrigin().y + 100));
        central->UpdateChildTails();
    });
    std::vector<double> const forward = [&] {
        std::vector<double> xs;
        for (CKQTopicDrawing* child : children)
            xs.push_back(child->GetTopicTail()->GetPageBeginPoint().x);
        return xs;
    }();
    // Extents by quadrant in the record's order, down-right being stored last.
    EXPECT_GT(central->GetSubExtent()[3], 0.0);
    EXPECT_EQ(central->GetSubExtent()[0], 0.0);
    // The nearest child leaves at the side's end, the farthest at its middle.
    EXPECT_DOUBLE_EQ(forward.front(), 100.0);
    // In 100 - 50 k the nearest child has k 0 and the farthest k 1.
    EXPECT_DOUBLE_EQ(forward.back(), 50.0);
    // Refreshing the lines singly from last to first must give the same starts; a start that
    // leaned on which sibling was refreshed before it would differ from the forward run.
    Step([&] {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            (*it)->GetTopicTail()->UpdateAll(false);
    });
    for (std::size_t n = 0; n < children.size(); ++n)
        EXPECT_DOUBLE_EQ(children[n]->GetTopicTail()->GetPageBeginPoint().x, forward[n]) << n;
}

TEST_F(TopicGeometryTest, LinesMeetLineShapesAtTheirFootAndOthersAtMidHeight)
{
    CKQTopicDrawing* parent = Topic(0, 0, 100, 40);
    CKQTopicDrawing* child = Child(parent, 300, 100, 80, 30);
    // The child spans y 100 to 130, so shape 1 is met at its foot, 130, and shapes 2 and 7 at the
    // middle, 115. It lies to the right of its parent, so x is its left side.
    for (auto [shape, y] : {std::pair{1, 130.0}, std::pair{2, 115.0}, std::pair{7, 115.0}}) {
        SetInteger(child, 285, shape);
        Pt point;
        ASSERT_TRUE(child->GetSrcConnectPoint(point));
        EXPECT_EQ(point.y, y) << shape;
        EXPECT_EQ(point.x, 300.0) << shape;
    }
    // A subtopic on the parent's left meets its line on its right side.
    Step([&] { child->SetOrigin(Pt(-300, 100)); });
    Pt point;
    ASSERT_TRUE(child->GetSrcConnectPoint(point));
    EXPECT_EQ(point.x, -220.0);
    // Without a parent there is no end point.
    EXPECT_FALSE(parent->GetSrcConnectPoint(point));
    EConnectionStyle style = eConnectionStraight;
    EXPECT_FALSE(parent->GetDstConnectPoint(nullptr, style, point));
}

TEST_F(TopicGeometryTest, AnImportedCalloutGetsNoLineFromItsParent)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* child = Child(parent, 300, 100);
    Step([&] {
        child->SetCallout(true);
        child->GetTopicTail()->UpdateAll(false);
    });
    EXPECT_EQ(child->GetTopicTail()->GetConnectionStyle(), eConnectionNoLine);
}

TEST_F(TopicGeometryTest, DropAreasAndTheRepaintRectangle)
{
    CKQTopicDrawing* topic = Topic(0, 0, 100, 50);
    struct Case {
        Pt point;
        int area;
    };
    // The 100 by 50 topic has an outer margin (1), a band inside it (2) and an inner box with a
    // left part (3), a right part (4) and a middle split into upper (5) and lower (6). A point
    // beyond the topic gives 0.
    for (Case const& c : {Case{Pt(20, 25), 3}, Case{Pt(80, 25), 4}, Case{Pt(50, 40), 6}, Case{Pt(50, 10), 5},
                          Case{Pt(10, 5), 2}, Case{Pt(2, 2), 1}, Case{Pt(120, 10), 0}})
        EXPECT_EQ(topic->GetHighlitedArea(c.point), c.area) << c.point.x << ", " << c.point.y;

    CKQTopicDrawing* narrow = Topic(100, 100, 40, 20);
    TQKRect<double> rect(100, 100, 140, 120);
    // The rectangle is widened in place and unevenly: 19 to the left, 15 up, 16 to the right and 8
    // down.
    narrow->AdjustInvalidateRect(rect);
    EXPECT_EQ(rect.right, 156.0);
    EXPECT_EQ(rect.left, 81.0);
    EXPECT_EQ(rect.top, 85.0);
    EXPECT_EQ(rect.bottom, 128.0);
}

TEST_F(TopicGeometryTest, ResizingRewrapsTheTextNeverBelowThirty)
{
    CKQTopicDrawing* topic = Topic(0, 0, 100, 40);
    Step([&] { topic->InitTopicParams(); });
    CQKDActiveZone* text = topic->GetZone(CKQTopicDrawing::kTextZone);
    ASSERT_NE(text, nullptr);
    Step([&] { text->SetSize(Sz(50, 14)); });
    // 50 - 40 would leave 10, so the wrap width stops at 30.
    Step([&] { topic->OnResizeRight(-40, false); });
    EXPECT_EQ(topic->GetPreferredTextAZWidth(), 30.0);
    Step([&] { text->SetSize(Sz(50, 14)); });
    // A left edge moved by -20 goes outward, so 50 becomes 70.
    Step([&] { topic->OnResizeLeft(-20, false); });
    EXPECT_EQ(topic->GetPreferredTextAZWidth(), 70.0);

    // In a preview the drawing itself resizes and the wrap width stays.
    Step([&] {
        topic->SetWYSIWYGMode(true);
        topic->OnResizeRight(30, false);
        topic->SetWYSIWYGMode(false);
    });
    EXPECT_EQ(topic->GetPreferredTextAZWidth(), 70.0);
    EXPECT_EQ(topic->GetSize().Width(), calculator.size.Width() + 30.0);
}

TEST_F(TopicGeometryTest, ASizeChangeIsReportedOnlyForATopicThatHadOne)
{
    EventLog log;
    Manager()->AddListener(&log);
    // Width 2 counts as having no size yet, so the first layout to 100 raises no event. Going from
    // 100 to 140 raises one, and a layout that ends at the same size adds none.
    CKQTopicDrawing* tiny = Topic(0, 0, 2, 10);
    Step([&] { tiny->ResizeToContent(); });
    EXPECT_EQ(tiny->GetSize().Width(), 100.0);
    EXPECT_EQ(log.Count(kDKResizeDrawing), 0);
    calculator.size = Sz(140, 40);
    Step([&] { tiny->ResizeToContent(); });
    EXPECT_EQ(log.Count(kDKResizeDrawing), 1);
    Step([&] { tiny->ResizeToContent(); });
    EXPECT_EQ(log.Count(kDKResizeDrawing), 1);
    // The log is a local object, so it has to leave the manager before the test ends.
    Manager()->RemoveListener(&log);
}

TEST_F(TopicGeometryTest, TextIsMeasuredOnlyWhenItChangedAtThePendingWidthFirst)
{
    CKQTopicDrawing* topic = Topic(0, 0, 100, 40);
    Step([&] { topic->SetText(L"{\\rtf1 abcdefghij}"); });
    Sz size;
    Step([&] { topic->CalcTextDim(size, 35.0); });
    EXPECT_EQ(size.Width(), 35.0);
    EXPECT_EQ(size.Height(), 28.0);
    // A marker size: finding it unchanged shows that the call skipped the measuring.
    Sz same(1, 1);
    Step([&] { topic->CalcTextDim(same, 70.0); });
    EXPECT_EQ(same.Width(), 1.0);  // clean: nothing measured
    Step([&] { topic->mSetSize(Pt(120, 40)); });
    EXPECT_EQ(topic->TopicProps().m_dPendingTextWidth, 1.0 + 20.0);
    Sz pending;
    Step([&] { topic->CalcTextDim(pending, 200.0); });
    // The pending 21 takes precedence over the 200 passed in, and it serves once: afterwards the
    // field holds -1, so no width is waiting.
    EXPECT_EQ(pending.Width(), 21.0);
    EXPECT_EQ(topic->TopicProps().m_dPendingTextWidth, -1.0);
}

TEST_F(TopicGeometryTest, DraggingTheRightEdgeFortyLeftWrapsAtThirtyAndAPreviewKeepsTheWidth)
{
    CKQTopicDrawing* topic = Topic(0, 0, 100, 40);
    Step([&] { topic->InitTopicParams(); });
    CQKDActiveZone* text = topic->GetZone(CKQTopicDrawing::kTextZone);
    ASSERT_NE(text, nullptr);
    Step([&] { text->SetSize(Sz(50, 14)); });
    CQKDActiveZone* edge = topic->azFindByClassID(&class_CQKDHRActiveZone);
    ASSERT_NE(edge, nullptr);
    // Moving the edge zone resizes the topic from the right: 50 - 40 gives 10, raised to 30. The
    // topic then takes the calculator's width and not one that is 40 smaller.
    Step([&] { edge->mOffset(Pt(-40, 0)); });
    EXPECT_EQ(topic->GetPreferredTextAZWidth(), 30.0);
    EXPECT_EQ(topic->GetSize().Width(), calculator.size.Width());

    // The preview of a drag stretches; only the drop re-wraps the topic.
    auto* copy = dynamic_cast<CKQTopicDrawing*>(topic->Clone());
    ASSERT_NE(copy, nullptr);
    copy->SetWYSIWYGMode(true);
    CQKDActiveZone* copyEdge = copy->azFindByClassID(&class_CQKDHRActiveZone);
    ASSERT_NE(copyEdge, nullptr);
    Step([&] { copyEdge->mOffset(Pt(25, 0)); });
    EXPECT_EQ(copy->GetPreferredTextAZWidth(), 30.0);
    EXPECT_EQ(copy->GetSize().Width(), calculator.size.Width() + 25.0);
    EXPECT_EQ(topic->GetPreferredTextAZWidth(), 30.0);
    Step([&] { copy->Delete(); });
}
