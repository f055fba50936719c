/*
 * Checks the packing of four ink percentages into one word and the conversions to and from RGB,
 * where red is the low byte. The expected words for the conversions are built with the packing
 * function, so its own test has to hold first.
 */
#include "ColorCMYK.h"

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"

namespace {

// Differs from the tested function colorCMYK only in the case of its first letter.
class ColorCMYK : public NumericLocaleTest {};

struct PackCase {
    unsigned char c, m, y, k;
    std::uint32_t word;
};

TEST_P(ColorCMYK, ComponentsArePercentagesInSevenBitsEach)
{
    PackCase const cases[] = {
        {0, 0, 0, 0, 0},
        {100, 0, 0, 0, 100},
        {0, 100, 0, 0, 100u << 7},
        {0, 0, 100, 0, 100u << 14},
        {0, 0, 0, 100, 100u << 21},
        {150, 0, 0, 0, 49},  // taken modulo 101
        {255, 101, 0, 0, 53},
    };
    for (PackCase const& c : cases)
        EXPECT_EQ(colorCMYK(c.c, c.m, c.y, c.k), c.word) << int(c.c) << " " << int(c.m);
}

struct ConversionCase {
    std::uint32_t from;
    std::uint32_t to;
};

TEST_P(ColorCMYK, RgbToCmyk)
{
    // Darkness common to all three colours goes to black alone: 0x808080 lacks 255 - 128 = 127 in
    // each.
    ConversionCase const cases[] = {
        {0xFFFFFF, 0},
        {0x000000, colorCMYK(0, 0, 0, 100)},
        {0x0000FF, colorCMYK(0, 100, 100, 0)},
        {0x808080, colorCMYK(0, 0, 0, 49)},  // 127 / 2.55 truncated
        {0xFF000000, colorCMYK(0, 0, 0, 100)},  // the top byte plays no part
    };
    for (ConversionCase const& c : cases)
        EXPECT_EQ(RGB2CMYK(c.from), c.to) << std::hex << c.from;
}

TEST_P(ColorCMYK, CmykToRgb)
{
    // Cyan 100 with black 50 takes 254 + 127 from red, which stops at 0; green and blue keep 255 -
    // 127 = 0x80.
    ConversionCase const cases[] = {
        {colorCMYK(0, 0, 0, 100), 0x010101},  // 100 scales to 254
        {colorCMYK(100, 0, 0, 0), 0xFFFF01},
        {0, 0xFFFFFF},
        {colorCMYK(100, 0, 0, 50), 0x808000},  // cyan and black beyond 254
        {colorCMYK(0, 0, 0, 100) | 0xF0000000u, 0x010101},
    };
    for (ConversionCase const& c : cases)
        EXPECT_EQ(CMYK2RGB(c.from), c.to) << std::hex << c.from;
}

INSTANTIATE_NUMERIC_LOCALES(ColorCMYK);

}  // namespace
