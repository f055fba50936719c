/*
 * Checks the arithmetic of points and sizes, their conversion to and from the host's float
 * structs, and the rectangle operations built on them. A rectangle is held as four edges rather
 * than as origin and size, so it can be flipped, with a negative width or height, until Normalize
 * is called. The operations that change a rectangle in place are followed by a look at its four
 * edges through ExpectRect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"

using Point = TQKPoint<double>;
using Size = TQKSize<double>;
using Rect = TQKRect<double>;
using Vector = PointXD<double, 2u>;

namespace {

void ExpectRect(Rect const& r, double l, double t, double right, double b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, b);
}

}  // namespace

TEST(PointXDTest, ArithmeticIsComponentWiseAndEqualityExact) {
  Vector const a(1.0, 2.0);
  Vector const b(3.0, -4.0);
  EXPECT_EQ(a + b, Vector(4.0, -2.0));
  EXPECT_EQ(a - b, Vector(-2.0, 6.0));
  EXPECT_EQ(a * 2.0, Vector(2.0, 4.0));
  EXPECT_EQ(b / 2.0, Vector(1.5, -2.0));
  EXPECT_EQ(-a, Vector(-1.0, -2.0));
  EXPECT_DOUBLE_EQ(b.Abs(), 5.0);
  // Equality has no tolerance: a difference of 1e-12 in one component is enough to make two
  // vectors unequal.
  EXPECT_FALSE(Vector(1.0, 2.0) == Vector(1.0, 2.0 + 1e-12));
  EXPECT_EQ(Vector(), Vector(0.0, 0.0));

  PointXD<double, 3u> v;
  v[0] = 2.0;
  v[1] = 3.0;
  v[2] = 6.0;
  EXPECT_DOUBLE_EQ(v.Abs(), 7.0);
}

TEST(TQKPointTest, DistanceAndHostConversions) {
  EXPECT_DOUBLE_EQ(Point::Distance(Point(1, 1), Point(4, 5)), 5.0);
  Point const p(NSPoint{1.5f, -2.25f});
  EXPECT_EQ(p, Point(1.5, -2.25));
  NSPoint const n = Point(0.1, 3.0).GetNSPoint();
  // 0.1 has different float and double values, so the result is compared with 0.1f: the conversion
  // narrows to float.
  EXPECT_EQ(n.x, 0.1f);
  EXPECT_EQ(n.y, 3.0f);

  Point const q = Point(1, 2) + Point(3, 4);  // vector results become points
  EXPECT_EQ(q, Point(4, 6));
  Vector const raw(7, 8);
  EXPECT_EQ(Point(&raw), Point(7, 8));
  // A null vector pointer gives the origin. The cast is needed to pick the pointer constructor.
  EXPECT_EQ(Point(static_cast<Vector const*>(nullptr)), Point(0, 0));

  Size s(NSSize{2.0f, 3.0f});
  EXPECT_EQ(s.Width(), 2.0);
  EXPECT_EQ(s.Height(), 3.0);
  EXPECT_EQ(s.GetNSSize().height, 3.0f);
}

TEST(TQKRectTest, BuiltFromPointsIsNotNormalisedUntilAsked) {
  Rect r(Point(5, 5), Point(1, 1));
  EXPECT_EQ(r.Width(), -4.0);
  EXPECT_EQ(r.Height(), -4.0);
  // Empty means an extent of zero, not a negative one: -4 by -4 is not empty, while a width or
  // height of exactly 0 is.
  EXPECT_FALSE(r.IsEmpty());
  r.Normalize();
  ExpectRect(r, 1, 1, 5, 5);

  // Each axis is swapped on its own. Here left 10 and right 0 change places, while top 0 and
  // bottom 10 are already in order and stay.
  Rect onlyX(10, 0, 0, 10);
  onlyX.Normalize();
  ExpectRect(onlyX, 0, 0, 10, 10);
}

TEST(TQKRectTest, ConstructionAndDerivedValues) {
  Rect const r(Point(1, 2), Size(10, 20));
  ExpectRect(r, 1, 2, 11, 22);
  EXPECT_EQ(r.Size(), Size(10, 20));
  EXPECT_EQ(r.Centre(), Point(6, 12));
  EXPECT_EQ(r.TopRight(), Point(11, 2));
  EXPECT_EQ(r.BottomLeft(), Point(1, 22));
  EXPECT_TRUE(Rect(0, 0, 0, 5).IsEmpty());
  EXPECT_TRUE(Rect(0, 0, 5, 0).IsEmpty());

  // The host rectangle is origin plus size, so the edges are sums: right is 1 + 3 = 4 and bottom
  // is 2 + 4 = 6. The way back subtracts again.
  NSRect const host{{1.0f, 2.0f}, {3.0f, 4.0f}};
  ExpectRect(Rect(host), 1, 2, 4, 6);
  NSRect const back = Rect(1, 2, 4, 6).GetNSRect();
  EXPECT_EQ(back.origin.x, 1.0f);
  EXPECT_EQ(back.origin.y, 2.0f);
  EXPECT_EQ(back.size.width, 3.0f);
  EXPECT_EQ(back.size.height, 4.0f);

  Rect z(1, 2, 3, 4);
  z.Initialize();
  ExpectRect(z, 0, 0, 0, 0);
}

TEST(TQKRectTest, InflateDeflateOffsetAndExtend) {
  Rect r(0, 0, 10, 10);
  // The four amounts belong to left, top, right and bottom, and each moves its edge outwards: 0 -
  // 1, 0 - 2, 10 + 3, 10 + 4. DeflateRect with the same amounts undoes it.
  r.InflateRect(1, 2, 3, 4);
  ExpectRect(r, -1, -2, 13, 14);
  r.DeflateRect(1, 2, 3, 4);
  ExpectRect(r, 0, 0, 10, 10);
  // With a vector, x applies to both left and right and y to both top and bottom, so the width
  // grows by 2 and the height by 4.
  r.InflateRect(Vector(1, 2));
  ExpectRect(r, -1, -2, 11, 12);
  r.OffsetRect(Vector(1, 2));
  ExpectRect(r, 0, 0, 12, 14);
  r.OffsetRect(-2, 1);
  ExpectRect(r, -2, 1, 10, 15);

  Rect e(0, 0, 10, 10);
  // Only the edges that the point lies beyond are moved: 15 pushes right out and -3 pushes top up,
  // while left and bottom stay.
  e.ExtendToPoint(15, -3);
  ExpectRect(e, 0, -3, 15, 10);
  e.ExtendToPoint(Point(-1, 20));
  ExpectRect(e, -1, -3, 15, 20);
}

TEST(TQKRectTest, UnionOnlyTestsTheOtherRectangle) {
  // The receiver is empty but still counts as a point at the origin, so the union starts at 0, 0
  // and not at 10, 10.
  Rect r;
  EXPECT_TRUE(r.UnionizeWithRect(Rect(10, 10, 20, 20)));
  ExpectRect(r, 0, 0, 20, 20);

  Rect unchanged(1, 1, 2, 2);
  // An argument of zero width is refused: the call returns false and the receiver keeps its edges.
  EXPECT_FALSE(unchanged.UnionizeWithRect(Rect(5, 5, 5, 9)));
  ExpectRect(unchanged, 1, 1, 2, 2);
}

TEST(TQKRectTest, TouchingRectanglesIntersect) {
  Rect r(0, 0, 10, 10);
  // Sharing the edge x = 10 is enough. The intersection then runs from 10 to 10, so the call
  // succeeds although the result has no width.
  Rect const touching(10, 0, 20, 10);
  EXPECT_TRUE(r.IsIntersectedWithRect(touching));
  EXPECT_TRUE(r.IntersectWithRect(touching));
  ExpectRect(r, 10, 0, 10, 10);

  Rect apart(0, 0, 10, 10);
  EXPECT_FALSE(apart.IntersectWithRect(Rect(10.5, 0, 20, 10)));
  EXPECT_FALSE(apart.IntersectWithRect(Rect(2, 2, 2, 8)));  // empty
  ExpectRect(apart, 0, 0, 10, 10);

  Rect overlap(0, 0, 10, 10);
  EXPECT_TRUE(overlap.IntersectWithRect(Rect(5, -5, 15, 5)));
  ExpectRect(overlap, 5, 0, 10, 5);
}

TEST(TQKRectTest, PointInRectAllowsOnlyTheSmallTolerance) {
  Rect const r(0, 0, 10, 10);
  struct Case {
    double x, y;
    bool inside;
  };
  // The tolerance lies between 0.000000005, which is still inside, and 0.00000002, which is not.
  // Edges and corners belong to the rectangle.
  Case const cases[] = {
      {10.000000005, 5, true},  {10.00000002, 5, false}, {-0.000000005, 5, true},
      {-0.00000002, 5, false},  {5, 10.000000005, true}, {5, -0.00000002, false},
      {0, 0, true},             {10, 10, true},          {5, 5, true},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(r.IsPointInRect(c.x, c.y), c.inside) << c.x << ", " << c.y;
    EXPECT_EQ(r.IsPointInRect(Point(c.x, c.y)), c.inside) << c.x << ", " << c.y;
  }
  // Equality never uses the tolerance.
  EXPECT_FALSE(Rect(0, 0, 10, 10) == Rect(0, 0, 10.000000005, 10));
}

TEST(TQKRectTest, SegmentIntersection) {
  Rect const r(0, 0, 10, 10);
  struct Case {
    Point p1, p2;
    bool meets;
  };
  // The slanted cases follow from the line each segment lies on. With x + y = 15 it enters at (5,
  // 10) and leaves at (10, 5). With x - y = 11 it misses the corner (10, 0), where the difference
  // is 10, but with x - y = 1 it enters at (1, 0). With x + y = -1 it misses the origin, and with
  // x + y = 0 it touches it.
  Case const cases[] = {
      {{5, 5}, {50, 50}, true},     // starts inside
      {{-5, 5}, {15, 5}, true},     // crosses through
      {{-5, -5}, {15, 15}, true},   // diagonal through
      {{-5, 5}, {5, -5}, true},     // cuts the corner
      {{-5, 20}, {20, -5}, true},   // passes over the far corner region
      {{-5, 11}, {15, 11}, false},  // passes below
      {{-5, -6}, {6, 5}, true},
      {{-5, -16}, {16, 5}, false},  // line beside the corner
      {{-5, 5}, {-1, 5}, false},    // the line would cross, the segment stops short
      {{15, 5}, {30, 5}, false},
      {{-3, -3}, {-3, -3}, false},  // a point outside
      {{-5, 10}, {15, 10}, true},   // runs along the bottom edge
      {{-1, 0}, {0, -1}, false},
      {{-1, 1}, {1, -1}, true},     // touches the corner
  };
  for (Case const& c : cases) {
    EXPECT_EQ(r.IsIntersectedWithLine(c.p1, c.p2), c.meets)
        << "(" << c.p1.x << "," << c.p1.y << ")-(" << c.p2.x << "," << c.p2.y << ")";
    // The order of the end points must not change the answer, so each case also runs backwards.
    EXPECT_EQ(r.IsIntersectedWithLine(c.p2, c.p1), c.meets) << "reversed";
  }
  // A rectangle that is not normalised answers the same.
  Rect const flipped(10, 10, 0, 0);
  EXPECT_TRUE(flipped.IsIntersectedWithLine(Point(-5, 5), Point(15, 5)));
  EXPECT_FALSE(flipped.IsIntersectedWithLine(Point(-5, 5), Point(-1, 5)));
}
