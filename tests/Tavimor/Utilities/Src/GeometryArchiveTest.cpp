/*
 * Pins down how points, sizes and rectangles look in an archive: bare doubles in edge or x-y
 * order, with no header or count in front. Values are stored to bytes, then loaded back through a
 * Loader and compared. The truncated inputs check that a failed load reports an error and leaves
 * the target as it was.
 */
#include <gtest/gtest.h>

#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"
#include "ValueArchive.h"

using value_archive::Bytes;
using value_archive::Loader;

TEST(GeometryArchiveTest, PointIsXThenYAsDoubles) {
  TQKPoint<double> p(1.5, -2.0);
  Bytes const bytes = value_archive::Store(p);
  // 1.5 is 0x3FF8000000000000 and -2.0 is 0xC000000000000000, so in little-endian order the
  // telling bytes come last in each group of eight.
  EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}));

  Loader loader(bytes);
  TQKPoint<double> back;
  back.Serialize(loader.archive());
  EXPECT_EQ(back, p);
  EXPECT_FALSE(loader.archive().HasError());
  EXPECT_EQ(loader.Remaining(), 0u);
}

TEST(GeometryArchiveTest, SizeAndRectangleRoundTrip) {
  TQKSize<double> s(3.25, -7.0);
  Bytes expected;
  value_archive::PutDouble(expected, 3.25);
  value_archive::PutDouble(expected, -7.0);
  EXPECT_EQ(value_archive::Store(s), expected);

  TQKRect<double> r(1, 2, 3, 4);
  Bytes rectBytes;
  for (double d : {1.0, 2.0, 3.0, 4.0}) value_archive::PutDouble(rectBytes, d);
  EXPECT_EQ(value_archive::Store(r), rectBytes);

  // Not normalised: the corners travel as they are.
  TQKRect<double> flipped(10, 20, -1, -2);
  Loader loader(value_archive::Store(flipped));
  TQKRect<double> back;
  back.Serialize(loader.archive());
  EXPECT_EQ(back, flipped);
  EXPECT_FALSE(loader.archive().HasError());
}

TEST(GeometryArchiveTest, TruncatedRectangleFailsAndStaysUnchanged) {
  TQKRect<double> r(1, 2, 3, 4);
  Bytes bytes = value_archive::Store(r);
  // 31 of 32 bytes remain, enough for three whole doubles, yet no edge may be assigned.
  bytes.pop_back();
  Loader loader(bytes);
  TQKRect<double> back(9, 9, 9, 9);
  back.Serialize(loader.archive());
  EXPECT_EQ(back, TQKRect<double>(9, 9, 9, 9));
  EXPECT_EQ(loader.archive().GetError(), EQKArchError::CountTooLarge);

  // One byte short of two doubles: x alone would be readable, but it has to stay 5.
  Loader shortPoint(Bytes(15, 0));
  TQKPoint<double> p(5, 6);
  p.Serialize(shortPoint.archive());
  EXPECT_EQ(p, TQKPoint<double>(5, 6));
  EXPECT_TRUE(shortPoint.archive().HasError());
}
