#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "ShapeTestSupport.h"

using namespace shapetest;
using kerneltest::Load;
using kerneltest::Save;
using kerneltest::TestKernel;

namespace {

constexpr double kPi = std::numbers::pi;

class SegmentTest : public ShapeFixture {};

struct LineCase {
    Pt begin, end, scale, point;
    double tolerance;
    bool onShape;
    int crossings;
};

TEST_F(SegmentTest, LineHitsAndCrossingsFollowTheTable)
{
    LineCase const cases[] = {
        // Nearly horizontal: anywhere in the box grown by half the tolerance.
        {{0, 0}, {1, 0}, {100, 50}, {50, 2}, 5, true, 0},
        {{0, 0}, {1, 0}, {100, 50}, {50, 3}, 5, false, 0},
        // Diagonal: the ray from (60, 50) leftwards crosses, from (40, 50) not.
        {{0, 0}, {1, 1}, {100, 100}, {60, 50}, 4, false, 1},
        {{0, 0}, {1, 1}, {100, 100}, {40, 50}, 4, false, 0},
        {{0, 0}, {1, 1}, {100, 100}, {51, 50}, 4, true, 1},
        // An end exactly at the ray's height counts only for the segment
        // rising above it: the lower end here, the upper one not.
        {{0, 0.5}, {0.5, 1}, {100, 100}, {90, 50}, 1, false, 1},
        {{0, 0}, {0.5, 0.5}, {100, 100}, {90, 50}, 1, false, 0},
        // Horizontal at the ray's height: never a crossing.
        {{0, 0.5}, {1, 0.5}, {100, 100}, {90, 50}, 1, true, 0},
    };
    for (LineCase const& c : cases) {
        CQKDShapeLine* line = Line(c.begin, c.end);
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(line->PtOnShape(c.point, c.scale.x, c.scale.y, c.tolerance), c.onShape);
        EXPECT_EQ(line->GetIntersectionsCount(c.point, c.scale.x, c.scale.y), c.crossings);
    }
}

// A closed polygon's inside test must not flip at its vertices: a ray
// through a vertex of a diamond counts once inside, never outside.
TEST_F(SegmentTest, ARayThroughAVertexCountsOnce)
{
    CQKDShapeLine* edges[] = {Line({0.5, 0}, {1, 0.5}), Line({1, 0.5}, {0.5, 1}), Line({0.5, 1}, {0, 0.5}),
                              Line({0, 0.5}, {0.5, 0})};
    auto count = [&](Pt p) {
        int sum = 0;
        for (CQKDShapeLine* edge : edges)
            sum += edge->GetIntersectionsCount(p, 100, 100);
        return sum;
    };
    EXPECT_EQ(count({50, 50}) % 2, 1);   // the ray passes the left vertex (0, 50)
    EXPECT_EQ(count({150, 50}) % 2, 0);  // outside, through both side vertices
    EXPECT_EQ(count({50, 0}) % 2, 0);    // level with the top vertex
}

TEST_F(SegmentTest, RectangleAndEllipseAnswerAsAreas)
{
    auto* rect = Make<CQKDShapeRectangle>();
    auto* ellipse = Make<CQKDShapeEllipse>();
    Step([&] {
        rect->SetRectangle(Pt(0.8, 0.6), Pt(0.2, 0.1));
        ellipse->SetEllipse(0, 0, 1, 1);
    });
    EXPECT_EQ(rect->GetRectangle().left, 0.2);
    EXPECT_EQ(rect->GetRectangle().bottom, 0.6);
    struct {
        Pt point;
        int inside;
        bool onOutline;
    } const rectCases[] = {{{50, 30}, 1, false}, {{20, 30}, 1, true}, {{80, 60}, 1, true}, {{90, 30}, 0, false},
                           {{50, 8}, 0, false}};
    for (auto const& c : rectCases) {
        EXPECT_EQ(rect->GetIntersectionsCount(c.point, 100, 100), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(rect->PtOnShape(c.point, 100, 100, 4), c.onOutline) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(ellipse->PtOnShape({100, 50}, 100, 100, 4));
    EXPECT_FALSE(ellipse->PtOnShape({50, 50}, 100, 100, 4));
    EXPECT_EQ(ellipse->GetIntersectionsCount({50, 50}, 100, 100), 1);
    EXPECT_EQ(ellipse->GetIntersectionsCount({99, 99}, 100, 100), 0);
    EXPECT_EQ(ellipse->GetEndPoint(), Pt(1, 1));
    // Page tests include the drawing's left-top.
    Rc const bounds(100, 100, 200, 200);
    EXPECT_TRUE(rect->RectOnShape({110, 110, 125, 125}, bounds));
    EXPECT_FALSE(rect->RectOnShape({10, 10, 25, 25}, bounds));
    EXPECT_TRUE(ellipse->RectOnShape({190, 190, 250, 250}, bounds));
}

TEST_F(SegmentTest, NormalizeAngleBringsEveryAngleIntoOneTurn)
{
    struct {
        double in, out;
    } const cases[] = {{7.0, 7.0 - 6.283185307}, {6.283185307, 6.283185307}, {0.0, 0.0}, {-1.0, 6.283185307 - 1.0},
                       {-7.0, 2 * 6.283185307 - 7.0}, {3.0, 3.0}};
    for (auto const& c : cases)
        EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-9) << c.in;
}

struct ArcCase {
    double start, sweep, angle;
    bool inside;
};

// A true angular range: arcs ending between half a turn and a whole turn
// do not take every angle, negative starts and sweeps are ranges too.
TEST_F(SegmentTest, AnArcHoldsExactlyTheAnglesItSweeps)
{
    ArcCase const cases[] = {
        {0, kPi / 2, kPi / 4, true},        {0, kPi / 2, 3 * kPi / 4, false},  {0, kPi / 2, -kPi / 4, false},
        {3.5, 1.0, 0.0, false},             {3.5, 1.0, 4.0, true},             {3.5, 1.0, 4.0 - 2 * kPi, true},
        {-kPi / 2, kPi / 2, -kPi / 4, true}, {-kPi / 2, kPi / 2, kPi / 4, false}, {0, -kPi / 2, -kPi / 4, true},
        {0, -kPi / 2, kPi / 4, false},      {6.0, 1.0, 0.5, true},             {1.0, 7.0, 5.0, true},
    };
    for (ArcCase const& c : cases) {
        CQKDShapeArc* arc = Arc({0, 0, 1, 1}, c.start, c.sweep);
        EXPECT_EQ(arc->IsAngleInArc(c.angle), c.inside) << c.start << " " << c.sweep << " " << c.angle;
    }
}

TEST_F(SegmentTest, ArcHitTestsUseTheArcOnlyAndThePageOffset)
{
    // The lower right quarter of the circle filling 100 x 100 (y down).
    CQKDShapeArc* arc = Arc({0, 0, 1, 1}, 0, kPi / 2);
    Pt const onArc(50 + 50 * std::cos(kPi / 4), 50 + 50 * std::sin(kPi / 4));
    Pt const offArc(50 + 50 * std::cos(-kPi / 4), 50 + 50 * std::sin(-kPi / 4));
    EXPECT_TRUE(arc->PtOnShape(onArc, 100, 100, 4));
    EXPECT_FALSE(arc->PtOnShape(offArc, 100, 100, 4));
    // Ray from the far right at y = 75 crosses only the right-hand point.
    EXPECT_EQ(arc->GetIntersectionsCount({120, 75}, 100, 100), 1);
    EXPECT_EQ(arc->GetIntersectionsCount({120, 25}, 100, 100), 0);
    CQKDShapeArc* whole = Arc({0, 0, 1, 1}, 0, 2 * kPi);
    EXPECT_EQ(whole->GetIntersectionsCount({120, 25}, 100, 100), 2);
    // On the page, the drawing at (300, 300) size 100: the arc's point at
    // angle π/4 is near (335, 335) + offset.
    Rc const bounds(300, 300, 400, 400);
    Pt const page(300 + onArc.x, 300 + onArc.y);
    EXPECT_TRUE(arc->RectOnShape({page.x - 2, page.y - 2, page.x + 2, page.y + 2}, bounds));
    EXPECT_FALSE(arc->RectOnShape({onArc.x - 2, onArc.y - 2, onArc.x + 2, onArc.y + 2}, bounds));
    Pt const offPage(300 + offArc.x, 300 + offArc.y);
    EXPECT_FALSE(arc->RectOnShape({offPage.x - 2, offPage.y - 2, offPage.x + 2, offPage.y + 2}, bounds));
}

// The even-odd count against a brute-force walk of the curve, half-open in
// y as the lines count; curves whose turning points lie outside (0, 1)
// make no phantom crossings.
TEST_F(SegmentTest, BezierCrossingsMatchAFineWalkOfTheCurve)
{
    struct {
        Pt p0, c0, c1, p1;
    } const curves[] = {
        {{0, 0}, {1, 0.3}, {0, 0.7}, {1, 1}},          // monotone in y
        {{0, 0.1}, {0.3, 1.6}, {0.6, -0.6}, {1, 0.9}},  // an S crossing a level three times
        {{0, 0}, {0.3, 0.2}, {0.6, 0.4}, {1, 0.6}},    // turning points far outside (0, 1)
        {{0.1, 0.9}, {0.2, 0.1}, {0.9, 0.1}, {0.8, 0.9}},
    };
    auto bruteForce = [](CQKDShapeBezier const& b, Pt p) {
        auto at = [&](double t) {
            Pt const P0 = b.GetBeginPoint(), P1 = b.GetBeginCtrlPoint(), P2 = b.GetEndCtrlPoint(), P3 = b.GetEndPoint();
            double const u = 1 - t;
            return Pt(100 * (u * u * u * P0.x + 3 * u * u * t * P1.x + 3 * u * t * t * P2.x + t * t * t * P3.x),
                      100 * (u * u * u * P0.y + 3 * u * u * t * P1.y + 3 * u * t * t * P2.y + t * t * t * P3.y));
        };
        int count = 0;
        Pt previous = at(0);
        for (int i = 1; i <= 20000; ++i) {
            Pt const q = at(i / 20000.0);
            if ((previous.y > p.y) != (q.y > p.y)) {
                double const x = previous.x + (q.x - previous.x) * (p.y - previous.y) / (q.y - previous.y);
                count += x <= p.x ? 1 : 0;
            }
            previous = q;
        }
        return count;
    };
    for (auto const& c : curves) {
        CQKDShapeBezier* bezier = Bezier(c.p0, c.c0, c.c1, c.p1);
        for (double y : {13.0, 27.0, 41.0, 50.5, 63.0, 88.0})
            for (double x : {-5.0, 20.0, 45.0, 70.0, 120.0}) {
                Pt const p(x, y);
                EXPECT_EQ(bezier->GetIntersectionsCount(p, 100, 100), bruteForce(*bezier, p))
                    << c.c0.x << " " << x << "," << y;
            }
    }
    // The S curve: three crossings left of a point far to the right.
    CQKDShapeBezier* s = Bezier({0, 0.1}, {0.3, 1.6}, {0.6, -0.6}, {1, 0.9});
    EXPECT_EQ(s->GetIntersectionsCount({120, 50.5}, 100, 100), 3);
}

TEST_F(SegmentTest, BezierOutlineAndRectangleTests)
{
    CQKDShapeBezier* arch = Bezier({0, 1}, {0, 0}, {1, 0}, {1, 1});
    // The top of the arch lies at y = 25 in a 100 x 100 drawing.
    EXPECT_TRUE(arch->PtOnShape({50, 26}, 100, 100, 4));
    EXPECT_FALSE(arch->PtOnShape({50, 30}, 100, 100, 4));
    EXPECT_FALSE(arch->PtOnShape({50, 90}, 100, 100, 4));
    Rc const bounds(0, 0, 100, 100);
    // Both ends inside: no edge test needed.
    EXPECT_TRUE(arch->RectOnShape({-5, 90, 105, 110}, bounds));
    // Only the bottom edge of the rectangle meets the curve.
    EXPECT_TRUE(arch->RectOnShape({40, 0, 60, 26}, bounds));
    // Inside the arch, touching nothing.
    EXPECT_FALSE(arch->RectOnShape({40, 40, 60, 60}, bounds));
    Rc extent(0, 100, 0, 100);
    arch->ExtendRect(extent, bounds);
    EXPECT_NEAR(extent.top, 25.0, 0.5);
    EXPECT_LT(extent.right, 100.0);
}

// Stored documents may carry any doubles; every test still ends and answers.
TEST_F(SegmentTest, BezierTestsEndOnHugeAndNonFiniteCoordinates)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    CQKDShapeBezier* curves[] = {
        Bezier({0, 0}, {1e300, -1e300}, {-1e300, 1e300}, {1, 1}),
        Bezier({0, 0}, {1e12, 1e12}, {-1e12, 3e12}, {1, 1}),
        Bezier({nan, 0}, {1, 1}, {2, 2}, {3, 3}),
        Bezier({0, 0}, {inf, 1}, {2, -inf}, {3, 3}),
    };
    for (CQKDShapeBezier* b : curves) {
        (void)b->PtOnShape({50, 50}, 100, 100, 4);
        (void)b->GetIntersectionsCount({50, 50}, 100, 100);
        (void)b->RectOnShape({10, 10, 90, 90}, {0, 0, 100, 100});
    }
    EXPECT_FALSE(curves[2]->PtOnShape({0, 0}, 100, 100, 4));
    EXPECT_EQ(curves[3]->GetIntersectionsCount({50, 50}, 100, 100), 0);
}

// Every member survives a clone and a store round trip with its values.
TEST_F(SegmentTest, EverySegmentClonesAndStoresItsValues)
{
    CQKDShapeLine* line = Line({0.1, 0.2}, {0.3, 0.4});
    auto* rect = Make<CQKDShapeRectangle>();
    auto* ellipse = Make<CQKDShapeEllipse>();
    CQKDShapeArc* arc = Arc({0.1, 0.2, 0.7, 0.9}, -0.5, 2.25);
    CQKDShapeBezier* bezier = Bezier({0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {0.7, 0.8});
    Step([&] {
        rect->SetRectangle(0.5, 0.6, -0.25, 0.125);
        ellipse->SetEllipse(0.1, 0.2, 0.3, 0.4);
    });
    CQKDShape* originals[] = {line, rect, ellipse, arc, bezier};
    TestKernel other;
    ASSERT_TRUE(Load(other, Save(kernel)));
    for (CQKDShape* original : originals) {
        CQKDShape* clone = nullptr;
        Step([&] { clone = original->Clone(); });
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetClassID(), original->GetClassID());
        EXPECT_TRUE(std::as_const(*clone).data_x()->equal(std::as_const(*original).data_x()));
        EXPECT_NE(clone->GetID(), original->GetID());
        // The store renumbers; the read object is the one of its class
        // with equal values.
        int stored = 0;
        other.GetObjectManager()->ForEachObject([&](CQKObjectT<ClassID const*>* object) {
            auto* shape = dynamic_cast<CQKDShape*>(object);
            if (shape != nullptr && shape->GetClassID() == original->GetClassID() &&
                std::as_const(*shape).data_x()->equal(std::as_const(*original).data_x()))
                ++stored;
        });
        EXPECT_EQ(stored, 1);
    }
}

}  // namespace
