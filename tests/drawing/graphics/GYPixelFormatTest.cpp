/*
 * Checks the routines that bring raw 32-bit pixels into one form. Normalising works in place and
 * settles whether alpha is missing or colours still need premultiplying; row conversion then
 * reorders bytes from each accepted layout into blue, green, red, alpha. The remaining checks
 * cover which layouts are accepted, their bytes per pixel and the reversal of bytes in a word.
 */
#include "GYPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Pixels = std::vector<unsigned char>;

TEST(NormalizePixelsData, MakesDataWithoutAlphaOpaqueAndPremultipliesStraightData)
{
    struct Case {
        const char* what;
        int format;
        Pixels in;
        Pixels out;
    };
    // A premultiplied colour cannot exceed its alpha, so 200 under alpha 128 marks the data as
    // straight. It is then scaled: 200 * 128 / 255 gives 100, 100 gives 50 and 50 gives 25. Data
    // that respects the limit in every pixel is kept, even when its first pixel is transparent or
    // dim.
    Case const cases[] = {
        {"all-zero alpha, alpha first: opaque, colours kept", GYPF_ARGB_PREMULTIPLIED,
         {10, 20, 30, 0, 200, 100, 50, 0}, {10, 20, 30, 255, 200, 100, 50, 255}},
        {"all-zero alpha, alpha last: opaque, colours kept", GYPF_RGBA_PREMULTIPLIED,
         {0, 10, 20, 30, 0, 200, 100, 50}, {255, 10, 20, 30, 255, 200, 100, 50}},
        {"all-zero alpha in a straight layout: opaque", GYPF_ARGB, {9, 8, 7, 0}, {9, 8, 7, 255}},
        {"straight data in a premultiplied layout is premultiplied", GYPF_ARGB_PREMULTIPLIED,
         {200, 100, 50, 128, 255, 255, 255, 255}, {100, 50, 25, 128, 255, 255, 255, 255}},
        {"premultiplied data with a transparent first pixel stays", GYPF_ARGB_PREMULTIPLIED,
         {0, 0, 0, 0, 60, 60, 60, 128, 255, 0, 0, 255}, {0, 0, 0, 0, 60, 60, 60, 128, 255, 0, 0, 255}},
        {"premultiplied data whose first pixel is dim stays", GYPF_ARGB_PREMULTIPLIED,
         {5, 5, 5, 10, 200, 200, 200, 255}, {5, 5, 5, 10, 200, 200, 200, 255}},
        {"straight layouts are never premultiplied here", GYPF_ARGB, {200, 100, 50, 128}, {200, 100, 50, 128}},
        {"layouts without alpha are left alone", GYPF_XRGB, {1, 2, 3, 0}, {1, 2, 3, 0}},
        {"a trailing partial pixel is ignored", GYPF_ARGB_PREMULTIPLIED, {1, 2, 3, 0, 7}, {1, 2, 3, 255, 7}},
    };
    for (Case const& c : cases) {
        Pixels data = c.in;
        // The length is in bytes. Five bytes hold one whole pixel, and the fifth byte must come
        // back unchanged.
        NormalizePixelsData(data.data(), data.size(), c.format);
        EXPECT_EQ(data, c.out) << c.what;
    }
}

TEST(GYPixelFormat, AcceptedLayoutsConvertToTheWorkingLayout)
{
    // One pixel of half-transparent orange in each accepted layout, as a
    // 32-bit little-endian word: red 200, green 100, blue 0, alpha 128.
    struct Case {
        int format;
        Pixels in;
        Pixels out;
    };
    // The straight layouts come out premultiplied, 200 becoming 100. In the layouts with an unused
    // byte its 77 is dropped and alpha is set to 255, so the colours keep their full values.
    Case const cases[] = {
        {GYPF_RGBA_PREMULTIPLIED, {128, 0, 50, 100}, {0, 50, 100, 128}},
        {GYPF_ARGB_PREMULTIPLIED, {0, 50, 100, 128}, {0, 50, 100, 128}},
        {GYPF_RGBA, {128, 0, 100, 200}, {0, 50, 100, 128}},
        {GYPF_ARGB, {0, 100, 200, 128}, {0, 50, 100, 128}},
        {GYPF_RGBX, {77, 0, 100, 200}, {0, 100, 200, 255}},
        {GYPF_XRGB, {0, 100, 200, 77}, {0, 100, 200, 255}},
    };
    for (Case const& c : cases) {
        EXPECT_TRUE(GYPixelFormatIsAccepted(c.format)) << c.format;
        Pixels out(4);
        GYPixelFormatConvertRow(c.in.data(), out.data(), 1, c.format);
        EXPECT_EQ(out, c.out) << c.format;
    }
    for (int format : {0, 1, 3, 6, 7, 9, 16, 17, -1})
        EXPECT_FALSE(GYPixelFormatIsAccepted(format)) << format;
    // The size of a layout is known even when conversion does not accept it, as with 9; an unknown
    // one gives 0.
    EXPECT_EQ(GYPixelFormatGetBytesPerPixel(9), 3);
    EXPECT_EQ(GYPixelFormatGetBytesPerPixel(17), 0);
}

TEST(GYPixelFormat, ReversesWordBytes)
{
    std::uint32_t words[] = {0x11223344u, 0xA0B0C0D0u};
    // The count is in words, not bytes, and the words are changed in place.
    Convert_1234_2_4321(words, 2);
    EXPECT_EQ(words[0], 0x44332211u);
    EXPECT_EQ(words[1], 0xD0C0B0A0u);
}

}  // namespace
