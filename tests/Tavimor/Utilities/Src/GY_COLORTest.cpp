/*
 * Covers the colour value in memory: how its kinds store and compare, and how ARGB, CMYK and
 * QuickDraw forms convert into one another. The conversion tests begin with worked examples and
 * end with a run over all RGB values, there and back through CMYK.
 */
#include <gtest/gtest.h>

#include "GY_COLOR.h"
#include "ValueMakers.h"

namespace {

// The casts let int arguments into the braces, which would otherwise reject them as narrowing.
GY_ARGB Argb(int a, int r, int g, int b) {
  return GY_ARGB{std::uint8_t(a), std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
}

}  // namespace

TEST(GY_COLORTest, DefaultIsOpaqueBlackOfTheRgbKind) {
  GY_COLOR const c;
  EXPECT_EQ(c.GetKind(), GY_COLOR::kRGB);
  EXPECT_EQ(c.GetARGB(), Argb(0, 0, 0, 0));
  GY_COLOR fromZero;
  fromZero = 0u;
  EXPECT_EQ(c, fromZero);
}

TEST(GY_COLORTest, ColorrefPutsRedInTheLowByteAndAlphaOnTop) {
  GY_COLOR c;
  // Blue sits in bits 16 to 23, so only blue is set here. In 0x80332211 below, alpha is 0x80 and
  // red is the low byte 0x11.
  c = 0x00FF0000u;
  EXPECT_EQ(c.GetKind(), GY_COLOR::kRGB);
  EXPECT_EQ(c.GetARGB(), Argb(0, 0, 0, 255));
  c = 0x80332211u;
  EXPECT_EQ(c.GetARGB(), Argb(0x80, 0x11, 0x22, 0x33));
}

TEST(GY_COLORTest, EqualityComparesKindAndValueOnly) {
  GY_COLOR rgb, argb;
  rgb.SetColorRGB(Argb(1, 2, 3, 4));
  argb.SetColorARGB(Argb(1, 2, 3, 4));
  // The four bytes agree, so the kind alone makes these unequal.
  EXPECT_FALSE(rgb == argb);
  GY_COLOR same;
  same.SetColorRGB(Argb(1, 2, 3, 4));
  EXPECT_TRUE(rgb == same);
  same.SetColorRGB(Argb(1, 2, 3, 5));
  EXPECT_FALSE(rgb == same);

  GY_COLOR plainA, plainB;
  plainA.SetValue(0x12345678u);
  plainB.SetValue(0x12345678u);
  EXPECT_TRUE(plainA == plainB);
  EXPECT_EQ(plainA.GetValue(), 0x12345678u);
}

TEST(GY_COLORTest, ConvertedArgbByKind) {
  GY_COLOR c;
  c.SetColorARGB(Argb(10, 20, 30, 40));
  EXPECT_EQ(c.GetConvertedARGB(), Argb(10, 20, 30, 40));
  c.SetColorRGB(Argb(10, 20, 30, 40));
  EXPECT_EQ(c.GetConvertedRGB(), Argb(10, 20, 30, 40));
  // A plain value has no components to convert: even with all bits set the result is zero
  // throughout.
  c.SetValue(0xFFFFFFFFu);
  EXPECT_EQ(c.GetConvertedARGB(), Argb(0, 0, 0, 0));
  // CMYK converts opaque.
  c.SetColorCMYK(MakeCmyk(100, 0, 0, 155));
  // Each component is 255 less its ink and black: red is 255 - 100 - 155 = 0, green and blue are
  // 255 - 0 - 155 = 100.
  EXPECT_EQ(c.GetConvertedARGB(), Argb(255, 0, 100, 100));
}

TEST(GY_COLORTest, ArgbToCmykExamples) {
  struct Case {
    GY_ARGB argb;
    GY_CMYK cmyk;
  };
  // Black is 255 less the largest component, and the inks are what remains. For 100, 150, 200
  // black is 55, cyan 255 - 100 - 55 = 100, magenta 50 and yellow 0.
  Case const cases[] = {
      {Argb(0, 255, 255, 255), MakeCmyk(0, 0, 0, 0)},
      {Argb(0, 0, 0, 0), MakeCmyk(0, 0, 0, 255)},
      {Argb(0, 255, 0, 0), MakeCmyk(0, 255, 255, 0)},
      {Argb(77, 100, 150, 200), MakeCmyk(100, 50, 0, 55)},  // alpha ignored
  };
  for (Case const& c : cases) {
    // Starts from ones so that a component the conversion leaves unwritten shows up.
    GY_CMYK out{1, 1, 1, 1};
    c.argb.ConvertToCMYK(out);
    EXPECT_EQ(out, c.cmyk);
    EXPECT_EQ(GY_CMYK(c.argb), c.cmyk);
  }
}

TEST(GY_COLORTest, CmykToArgbSetsOnlyTheColourComponents) {
  GY_ARGB out = Argb(42, 1, 1, 1);
  MakeCmyk(100, 0, 0, 155).ConvertToARGB(out);
  EXPECT_EQ(out, Argb(42, 0, 100, 100));
  MakeCmyk(0, 0, 0, 0).ConvertToARGB(out);
  EXPECT_EQ(out, Argb(42, 255, 255, 255));
  MakeCmyk(200, 254, 255, 0).ConvertToARGB(out);
  EXPECT_EQ(out, Argb(42, 55, 1, 0));
  // Ink and black add up to 510 here; the result must stop at 0 and not wrap.
  MakeCmyk(255, 255, 255, 255).ConvertToARGB(out);  // sums beyond a byte
  EXPECT_EQ(out, Argb(42, 0, 0, 0));
  // Constructing from CMYK sets alpha to 255, whereas ConvertToARGB keeps the alpha already there.
  EXPECT_EQ(GY_ARGB(MakeCmyk(0, 0, 0, 0)), Argb(255, 255, 255, 255));
}

// Every RGB colour survives a trip through CMYK, and the CMYK form always
// has its grey in the black component.
TEST(GY_COLORTest, EveryRgbValueRoundTripsThroughCmyk) {
  int failures = 0;
  for (int r = 0; r < 256 && failures < 5; ++r) {
    for (int g = 0; g < 256; ++g) {
      for (int b = 0; b < 256; ++b) {
        // Alpha has to be 255, because the way back through CMYK yields 255 and the comparison
        // includes it.
        GY_ARGB const in = Argb(255, r, g, b);
        GY_CMYK const cmyk(in);
        GY_ARGB const back(cmyk);
        // The largest RGB component leaves its ink at zero, so at least one of the three must be
        // zero.
        bool const greyInBlack = cmyk.cyan == 0 || cmyk.magenta == 0 || cmyk.yellow == 0;
        if (!(back == in) || !greyInBlack) {
          ADD_FAILURE() << r << "," << g << "," << b;
          ++failures;
        }
      }
    }
  }
}

TEST(GY_COLORTest, QuickDrawColourRepeatsEachByte) {
  GY_COLOR c;
  c.SetColorARGB(Argb(9, 255, 0x12, 0));
  RGBColor out;
  GY_COLOR2RGBColor(c, out);
  // Repeating a byte is multiplying by 257: 0x12 becomes 0x1212, and 255 reaches the full 0xFFFF.
  EXPECT_EQ(out.red, 0xFFFF);
  EXPECT_EQ(out.green, 0x1212);
  EXPECT_EQ(out.blue, 0);
}

TEST(GY_COLORTest, CopiesAreIndependentValues) {
  GY_COLOR a;
  a.SetColorCMYK(MakeCmyk(1, 2, 3, 4));
  GY_COLOR b = a;
  EXPECT_TRUE(a == b);
  b.SetColorCMYK(MakeCmyk(1, 2, 3, 5));
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.GetCMYK(), MakeCmyk(1, 2, 3, 4));
}
