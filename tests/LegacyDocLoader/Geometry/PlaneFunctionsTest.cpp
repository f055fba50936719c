/*
 * Checks plane geometry on integer and floating point types: segments against rectangles,
 * quadratic roots and rotations. The tests record what comes back in degenerate cases, such as an
 * equation without a real root or a rectangle whose sides change places. The suite runs through
 * the instantiation at the end.
 */
#include "PlaneFunctions.h"

#include <numbers>

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"

namespace {

class PlaneFunctions : public NumericLocaleTest {};

TEST_P(PlaneFunctions, SegmentsAgainstRectangles)
{
    CDRect const r{0, 10, 0, 10};
    CDPoint out;
    // The segment runs through the corner (0, 0), so both sides give the same point; the next
    // segment shows which side is asked first.
    EXPECT_TRUE(CheckSegmentRectIntersect({-5, 5}, {5, -5}, r, out)) << "crosses left and top";
    EXPECT_EQ(out, (CDPoint{0, 0}));
    EXPECT_TRUE(CheckSegmentRectIntersect({-4, 3}, {4, -1}, r, out)) << "crosses left at (0, 1) and top at (2, 0)";
    EXPECT_NEAR(out.x, 0, 1e-9) << "the left side's crossing first";
    EXPECT_NEAR(out.y, 1, 1e-9);
    EXPECT_FALSE(CheckSegmentRectIntersect({2, 2}, {3, 3}, r, out));

    // This overload takes integers, and here a segment that merely ends on a side counts as
    // crossing.
    CRect const box(0, 0, 10, 10);
    struct Case {
        char const* name;
        CPoint a, b;
        bool crossed;
    } const cases[] = {
        {"inside", {2, 2}, {8, 8}, false},
        {"from the centre out", {5, 5}, {15, 5}, true},
        {"ending on a side", {5, 5}, {10, 5}, true},
        {"outside", {20, 20}, {30, 25}, false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(AreCrossed(c.a, c.b, box), c.crossed) << c.name;
}

TEST_P(PlaneFunctions, QuadraticRoots)
{
    struct Case {
        double a, b, c, x1, x2;
    } const cases[] = {
        {1, -3, 2, 1, 2},
        {1, 0, 1, 1, 1},    // no real root
        {0, 2, -4, 2, 2},   // linear: its root twice
        {0, 0, 5, 1, 1},    // no equation left
        {1, -2, 1, 1, 1},
    };
    for (auto const& c : cases) {
        // No row has -9 as a root, so this shows that both results are written, even when there is
        // no solution and both become 1.
        double x1 = -9, x2 = -9;
        SqrEq(c.a, c.b, c.c, x1, x2);
        EXPECT_DOUBLE_EQ(x1, c.x1) << c.a << " " << c.b << " " << c.c;
        EXPECT_DOUBLE_EQ(x2, c.x2) << c.a << " " << c.b << " " << c.c;
    }
}

TEST_P(PlaneFunctions, RotationsTurnTwoCorners)
{
    TQKPoint<double> const p = RotatePoint({1, 1}, {2, 1}, std::numbers::pi / 2);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 2, 1e-12);
    TQKRect<double> r(0, 0, 2, 1);
    // Half a turn takes the corner (2, 1) to (-2, -1), so right ends up less than left. A caller
    // that needs ordered sides must sort them.
    RotateRect({0, 0}, r, std::numbers::pi);
    EXPECT_NEAR(r.left, 0, 1e-12);
    EXPECT_NEAR(r.right, -2, 1e-12);
    EXPECT_NEAR(r.bottom, -1, 1e-12) << "not normalised";
}

INSTANTIATE_NUMERIC_LOCALES(PlaneFunctions);

}  // namespace
