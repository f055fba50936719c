/*
 * Checks the numeric rules that geometry code relies on: rounding to int, reducing angles in
 * radians and degrees, angles between directions, and combining a child's placement with its
 * parent's. The tables include huge, infinite and NaN inputs, because the results must stay in
 * range and the reductions must end. Both suites run once per parameter supplied by the
 * instantiations at the end.
 */
#include "NumberFunctions.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "CPos.h"
#include "NumericLocaleTest.h"

namespace {

class GeometryNumbers : public NumericLocaleTest {};
class Placement : public NumericLocaleTest {};

constexpr double pi = std::numbers::pi;
double const inf = std::numeric_limits<double>::infinity();
double const nan = std::numeric_limits<double>::quiet_NaN();

struct RoundingCase {
    double x;
    int expected;
};

TEST_P(GeometryNumbers, RoundingIsHalfAwayFromZeroAndSaturated)
{
    // A value a hair below a half still rounds up: 0.49999995 gives 1, but 0.4999998 gives 0. The
    // lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    RoundingCase const cases[] = {
        {2.5, 3},        {-2.5, -3},      {0.49999995, 1},  {-0.4, 0},          {0.4999998, 0},
        {1e300, 2147483647}, {-1e300, -2147483647 - 1}, {inf, 2147483647}, {-inf, -2147483647 - 1}, {nan, 0},
        {2147483646.6, 2147483647},
    };
    for (RoundingCase const& c : cases)
        EXPECT_EQ(Round(c.x), c.expected) << c.x;
    EXPECT_EQ(Sign(-0.0), 0);
    EXPECT_EQ(Sign(-3), -1);
    EXPECT_EQ(Sign(1e-300), 1);
}

struct AngleReductionCase {
    double angle;
    double expected;
};

TEST_P(GeometryNumbers, RadiansNormaliseIntoTheHalfOpenCircle)
{
    // The range excludes -pi and includes pi. A value 1e-7 above -pi already counts as the open
    // end and becomes pi, which the 1e-9 tolerance below can tell apart.
    AngleReductionCase const cases[] = {
        {-pi, pi}, {3 * pi, pi}, {-pi + 1e-7, pi}, {0.5, 0.5}, {pi + 0.5, -pi + 0.5}, {-7 * pi / 2, pi / 2},
    };
    for (AngleReductionCase const& c : cases)
        EXPECT_NEAR(NormalizeAngle(c.angle), c.expected, 1e-9) << c.angle;
    // At this size adding or subtracting one turn does not change the double, so a loop of single
    // turns would not end.
    double const far = NormalizeAngle(1e300);
    EXPECT_TRUE(far > -pi && far <= pi) << far;
    EXPECT_TRUE(std::isnan(NormalizeAngle(inf))) << "and no endless loop";
    EXPECT_TRUE(std::isnan(NormalizeAngle(-inf)));
}

TEST_P(GeometryNumbers, DegreesReduceIntoTheHalfOpenCircle)
{
    // Whole turns of 360 are taken off or added: -190 becomes 170 and 720.5 becomes 0.5, while
    // -180 moves to the closed end, 180.
    AngleReductionCase const cases[] = {
        {-180, 180}, {540, 180}, {-190, 170}, {180, 180}, {720.5, 0.5}, {-179.5, -179.5},
    };
    for (AngleReductionCase const& c : cases)
        EXPECT_DOUBLE_EQ(ReductionAngle(c.angle), c.expected) << c.angle;
    double const far = ReductionAngle(-1e300);
    EXPECT_TRUE(far > -180 && far <= 180) << far;
    EXPECT_TRUE(std::isnan(ReductionAngle(inf)));
}

TEST_P(GeometryNumbers, AnglesBetweenDirections)
{
    EXPECT_DOUBLE_EQ(GetAngle({0, 0}, {0, 1}, {1, 0}), pi / 2);
    EXPECT_DOUBLE_EQ(GetAngle({0, 0}, {0, -1}, {1, 0}), -pi / 2);
    // The result is the first direction's angle minus the second's and is not reduced: -pi/2 less
    // pi stays -3pi/2.
    EXPECT_DOUBLE_EQ(GetAngle({0, 0}, {0, 0}, {-1, 0}), -pi / 2 - pi) << "a zero vector points down";
    double a = 0.5, b = 0.6;
    CheckKoefMargins(a, b);
    EXPECT_EQ(a + b, 0.0);
    // Here the sum is over 1 as well, yet only b, which reaches 1 by itself, is cleared and a
    // survives.
    a = 0.2, b = 1.0;
    CheckKoefMargins(a, b);
    EXPECT_EQ(a, 0.2);
    EXPECT_EQ(b, 0.0);
}

TEST_P(Placement, AParentFlippedInXMirrorsItsChild)
{
    CPos child{3, 4, 0.25, 1, 1};
    CPos const parent{10, 20, 0, -1, 1};
    // The flip turns the child's offset and angle round: x is 10 - 3 = 7 and the angle becomes
    // -0.25, while y is simply 20 + 4 = 24. A null parent, below, changes nothing.
    child.Plus(&parent);
    EXPECT_DOUBLE_EQ(child.x, 7);
    EXPECT_DOUBLE_EQ(child.y, 24);
    EXPECT_DOUBLE_EQ(child.angle, -0.25);
    EXPECT_EQ(child.flipX, -1);
    EXPECT_EQ(child.flipY, 1);
    child.Plus(nullptr);
    EXPECT_DOUBLE_EQ(child.x, 7);
    CPos turned{1, 0, 0, 1, 1};
    CPos const quarter{0, 0, pi / 2, 1, 1};
    turned.Plus(&quarter);
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);
    // Null resets the placement. The x is now compared exactly, where after the turn it was only
    // near zero.
    turned.Eq(nullptr);
    EXPECT_EQ(turned.flipX, 1);
    EXPECT_EQ(turned.x, 0);
    // The first point is the centre: half a turn about (1, 1) takes (2, 1) to (0, 1).
    CDPoint const p = CPos::Rotate_point({1, 1}, {2, 1}, pi);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
}

INSTANTIATE_NUMERIC_LOCALES(GeometryNumbers);
INSTANTIATE_NUMERIC_LOCALES(Placement);

}  // namespace
