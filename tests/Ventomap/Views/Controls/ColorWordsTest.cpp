/*
 * Checks the conversion between packed colour words and floating-point components in both
 * directions. Red sits in the lowest byte, then green, blue and alpha; a top byte of 0 is read as
 * opaque, so such words do not survive the round trip unchanged.
 */
#include "ColorWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ColorWords, WordsBecomeComponents)
{
    EXPECT_EQ(COLORREF2RGBA(0x000000FFu), (SQKColorRGBA{1.0, 0.0, 0.0, 1.0})) << "opaque red";
    const SQKColorRGBA blue = COLORREF2RGBA(0x80FF0000u);
    EXPECT_EQ(blue.blue, 1.0);
    EXPECT_DOUBLE_EQ(blue.alpha, 128.0 / 255.0);
    EXPECT_EQ(COLORREF2RGBA(0x00336699u).alpha, 1.0) << "a top byte of 0 is opaque";
    EXPECT_DOUBLE_EQ(COLORREF2RGBA(0x00336699u).green, 0x66 / 255.0);
    EXPECT_EQ(COLORREF2RGBA(0x01000000u).alpha, 1.0 / 255.0);
}

TEST(ColorWords, ComponentsBecomeWords)
{
    EXPECT_EQ(RGBA2COLORREF({1.0, 1.0, 1.0, 1.0}), 0xFFFFFFFFu) << "opaque white";
    // 0.5 * 255 is 127.5, cut to 127, or 0x7F.
    EXPECT_EQ(RGBA2COLORREF({0.5, 0.0, 0.0, 1.0}), 0xFF00007Fu) << "0.5 truncates to 127";
    EXPECT_EQ(RGBA2COLORREF({-0.5, 2.0, 0.0, 0.0}), 0x0000FF00u) << "held at the ends";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One component that is not a number makes the whole word 0, although the others are valid.
    EXPECT_EQ(RGBA2COLORREF({nan, 1.0, 1.0, 1.0}), 0u);

    // Every opaque word comes back with its top byte set; a transparent one
    // comes back opaque.
    for (QKULong word : {0xFF123456u, 0x80ABCDEFu, 0xFF000000u}) EXPECT_EQ(RGBA2COLORREF(COLORREF2RGBA(word)), word);
    EXPECT_EQ(RGBA2COLORREF(COLORREF2RGBA(0x00123456u)), 0xFF123456u);
}
