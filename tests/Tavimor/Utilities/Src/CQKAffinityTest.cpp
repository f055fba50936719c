/*
 * Checks CQKAffinity as a 3 by 3 matrix applied to points: the identity by default, then rotations
 * by radians that build on what the matrix already holds until Reset.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "CQKAffinity.h"

using Vector = PointXD<double, 2u>;

TEST(CQKAffinityTest, DefaultIsTheIdentity) {
  CQKAffinity const t;
  EXPECT_EQ(t * Vector(3.5, -2.0), Vector(3.5, -2.0));
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(t.At(r, c), r == c ? 1.0 : 0.0);
  }
}

TEST(CQKAffinityTest, RotationTurnsCounterClockwiseInMathematicalAxes) {
  CQKAffinity t;
  // A quarter turn takes (1, 0) to (0, 1). The tolerance is needed because the cosine of the
  // rounded pi / 2 is not exactly zero.
  t.RotateByRadians(std::numbers::pi / 2);
  Vector const p = t * Vector(1, 0);
  EXPECT_NEAR(p.x, 0.0, 1e-15);
  EXPECT_NEAR(p.y, 1.0, 1e-15);

  CQKAffinity u;
  u.RotateByRadians(0.3);
  Vector const q = u * Vector(2, 5);
  double const c = std::cos(0.3), s = std::sin(0.3);
  // The expected values are the usual rotation written out: x cos - y sin, and x sin + y cos.
  EXPECT_DOUBLE_EQ(q.x, 2 * c - 5 * s);
  EXPECT_DOUBLE_EQ(q.y, 2 * s + 5 * c);
}

TEST(CQKAffinityTest, RotationsComposeAndUndo) {
  CQKAffinity t;
  t.RotateByRadians(0.7);
  t.RotateByRadians(-0.7);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(t.At(r, c), r == c ? 1.0 : 0.0, 1e-15);
  }

  CQKAffinity twice;
  twice.RotateByRadians(0.25);
  // Adds to the first turn and does not replace it: 0.25 + 0.5 = 0.75.
  twice.RotateByRadians(0.5);
  CQKAffinity once;
  once.RotateByRadians(0.75);
  Vector const a = twice * Vector(1, 2);
  Vector const b = once * Vector(1, 2);
  EXPECT_NEAR(a.x, b.x, 1e-14);
  EXPECT_NEAR(a.y, b.y, 1e-14);
  // The third row is never touched.
  EXPECT_EQ(twice.At(2, 0), 0.0);
  EXPECT_EQ(twice.At(2, 1), 0.0);
  EXPECT_EQ(twice.At(2, 2), 1.0);

  twice.Reset();
  EXPECT_EQ(twice * Vector(1, 2), Vector(1, 2));
}
