/*
 * Pins the archived byte form of a colour: a kind byte, three spare bytes, then either four value
 * bytes or, for CMYK, four doubles holding percentages. Expected bytes are written out by hand and
 * compared with what Store gives, and ReadColor takes bytes the other way, checking the archive's
 * error state as it goes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GY_COLOR.h"
#include "ValueArchive.h"
#include "ValueMakers.h"

using value_archive::Bytes;
using value_archive::Loader;

namespace {

// Loads one colour and checks the error the archive ends with. Leftover bytes count as a failure
// only when the read should succeed, as a failed read may stop early.
GY_COLOR ReadColor(Bytes const& bytes, EQKArchError expectedError = EQKArchError::None) {
  Loader loader(bytes);
  GY_COLOR c;
  c.Serialize(loader.archive());
  EXPECT_EQ(loader.archive().GetError(), expectedError);
  if (expectedError == EQKArchError::None) {
    EXPECT_EQ(loader.Remaining(), 0u);
  }
  return c;
}

}  // namespace

TEST(GY_COLORArchiveTest, EachKindWritesItsValueForm) {
  GY_COLOR plain;
  plain.SetValue(0x11223344u);
  // The plain value is stored low byte first, so 0x11223344 ends in 44 33 22 11.
  EXPECT_EQ(value_archive::Store(plain), (Bytes{0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}));

  GY_COLOR rgb;
  rgb.SetColorRGB(GY_ARGB{1, 2, 3, 4});
  EXPECT_EQ(value_archive::Store(rgb), (Bytes{1, 0, 0, 0, 1, 2, 3, 4}));

  GY_COLOR argb;
  argb.SetColorARGB(GY_ARGB{255, 0x10, 0x20, 0x30});
  EXPECT_EQ(value_archive::Store(argb), (Bytes{2, 0, 0, 0, 255, 0x10, 0x20, 0x30}));

  GY_COLOR cmyk;
  cmyk.SetColorCMYK(MakeCmyk(0, 255, 51, 1));
  // Each component is stored as a percentage of 255: 51 gives 20.0 and 1 gives 100/255.
  Bytes expected{3, 0, 0, 0};
  for (double percent : {0.0, 100.0, 20.0, 100.0 / 255.0}) value_archive::PutDouble(expected, percent);
  EXPECT_EQ(value_archive::Store(cmyk), expected);

  for (GY_COLOR const* c : {&plain, &rgb, &argb, &cmyk}) {
    GY_COLOR copy = *c;
    EXPECT_TRUE(ReadColor(value_archive::Store(copy)) == *c);
  }
}

TEST(GY_COLORArchiveTest, SpareBytesAreKeptAsTheyCame) {
  Bytes const bytes{1, 7, 8, 9, 10, 20, 30, 40};
  GY_COLOR c = ReadColor(bytes);
  EXPECT_EQ(c.GetARGB(), (GY_ARGB{10, 20, 30, 40}));
  EXPECT_EQ(value_archive::Store(c), bytes);
}

// Every byte value of every CMYK component survives a write and a read.
TEST(GY_COLORArchiveTest, EveryCmykByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    GY_COLOR c;
    // 7 and 13 are odd, so modulo 256 each component takes every byte value once over the loop.
    c.SetColorCMYK(MakeCmyk(b, 255 - b, (b * 7) & 255, (b * 13 + 5) & 255));
    GY_COLOR const back = ReadColor(value_archive::Store(c));
    ASSERT_TRUE(back == c) << "byte " << b;
  }
}

TEST(GY_COLORArchiveTest, DamagedPercentagesStayInTheByteRange) {
  Bytes bytes{3, 0, 0, 0};
  for (double percent : {std::nan(""), -5.0, 1000.0, 50.0}) value_archive::PutDouble(bytes, percent);
  GY_COLOR const c = ReadColor(bytes);
  // NaN and -5 become 0, 1000 is held at 255, and 50 percent is 127.5, which is cut to 127.
  EXPECT_EQ(c.GetCMYK(), MakeCmyk(0, 0, 255, 127));
}

TEST(GY_COLORArchiveTest, UnknownKindOrMissingBytesFailTheRead) {
  GY_COLOR const unknown = ReadColor(Bytes{4, 0, 0, 0, 1, 2, 3, 4}, EQKArchError::InvalidValue);
  // After a failed read the colour equals a default one, with no partly read value left in it.
  EXPECT_TRUE(unknown == GY_COLOR());

  GY_COLOR const shortRgb = ReadColor(Bytes{2, 0, 0, 0, 1, 2}, EQKArchError::CountTooLarge);
  EXPECT_TRUE(shortRgb == GY_COLOR());

  // Four bytes follow the kind where four doubles are needed.
  GY_COLOR const shortCmyk = ReadColor(Bytes{3, 0, 0, 0, 0, 0, 0, 0}, EQKArchError::CountTooLarge);
  EXPECT_TRUE(shortCmyk == GY_COLOR());
}
