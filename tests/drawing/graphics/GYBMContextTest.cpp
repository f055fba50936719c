/*
 * Creates bitmaps blank or from given pixels and checks their size, fill, colours and row order,
 * and what is left after a refused creation. Pixels are read back through StoredAt, which shows
 * the premultiplied values in memory with row 0 at the top. The tests also fix how bitmaps
 * compare, with null and empty ones included, and that drawing reaches the expected rows.
 */
#include "GYBMContext.h"

#include "BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace bitmap_test;

TEST(GYBMContext, CreateRoundsTheSizeAndFillsByLayout)
{
    struct Case {
        double width, height;
        GYPixelFormat format;
        int expectedWidth, expectedHeight;
        Rgba fill;
    };
    // Sizes go to the nearest whole number, with halves upward: 10.5 gives 11, 10.4 gives 10 and
    // 2.49 gives 2. Layouts with an alpha channel start transparent, while the X layouts, which
    // have none, start white.
    Case const cases[] = {
        {10.5, 10.4, GYPF_ARGB_PREMULTIPLIED, 11, 10, kTransparent},
        {10, 10, GYPF_RGBX, 10, 10, kWhite},
        {3, 2, GYPF_XRGB, 3, 2, kWhite},
        {2.49, 1, GYPF_RGBA, 2, 1, kTransparent},
        {1, 1, GYPF_RGBA_PREMULTIPLIED, 1, 1, kTransparent},
        {32767, 1, GYPF_ARGB, 32767, 1, kTransparent},
    };
    for (Case const& c : cases) {
        GYBMContext bitmap;
        ASSERT_TRUE(bitmap.Create(c.width, c.height, c.format)) << c.width << " x " << c.height;
        EXPECT_TRUE(bitmap.IsValid());
        EXPECT_EQ(bitmap.GetWidth(), c.expectedWidth);
        EXPECT_EQ(bitmap.GetHeight(), c.expectedHeight);
        EXPECT_EQ(StoredAt(bitmap, 0, 0), c.fill);
        // The last pixel is checked as well as the first, so a fill that stops early is noticed.
        EXPECT_EQ(StoredAt(bitmap, c.expectedWidth - 1, c.expectedHeight - 1), c.fill);
    }
}

TEST(GYBMContext, CreateRefusesEmptyHugeAndUnsupportedBitmaps)
{
    struct Case {
        const char* what;
        double width, height;
        // An int rather than the enum, so that the table can hold 17, a value outside the known
        // formats; the cast happens at the call.
        int format;
    };
    // 0.4 is positive but rounds to 0. For 20000 x 20000 each side is allowed and only the
    // product, 400,000,000, passes 2^28 (268,435,456).
    Case const cases[] = {
        {"zero width", 0, 10, GYPF_ARGB_PREMULTIPLIED},
        {"rounds to zero", 0.4, 10, GYPF_ARGB_PREMULTIPLIED},
        {"negative height", 10, -3, GYPF_ARGB_PREMULTIPLIED},
        {"not a number", NAN, 10, GYPF_ARGB_PREMULTIPLIED},
        {"infinite", INFINITY, 10, GYPF_ARGB_PREMULTIPLIED},
        {"a side beyond 32767", 32768, 1, GYPF_ARGB_PREMULTIPLIED},
        {"more than 2^28 pixels", 20000, 20000, GYPF_ARGB_PREMULTIPLIED},
        {"larger than any int", 1e300, 1e300, GYPF_ARGB_PREMULTIPLIED},
        {"grey", 10, 10, GYPF_GRAY_8},
        {"indexed", 10, 10, GYPF_INDEXED_8},
        {"16-bit", 10, 10, GYPF_RGB_555},
        {"24-bit", 10, 10, GYPF_RGB_24},
        {"CMYK", 10, 10, GYPF_CMYK},
        {"beyond the table", 10, 10, 17},
    };
    for (Case const& c : cases) {
        GYBMContext bitmap;
        // A valid bitmap comes first, so the checks below show that a refused Create drops the old
        // pixels instead of keeping them.
        ASSERT_TRUE(bitmap.Create(4, 4, GYPF_ARGB_PREMULTIPLIED));
        EXPECT_FALSE(bitmap.Create(c.width, c.height, static_cast<GYPixelFormat>(c.format))) << c.what;
        EXPECT_FALSE(bitmap.IsValid()) << c.what << ": the old bitmap is gone";
        EXPECT_EQ(bitmap.GetWidth(), 0) << c.what;
        EXPECT_EQ(bitmap.GetContext(), nullptr) << c.what;
        EXPECT_EQ(bitmap.GetImagePixels(), nullptr) << c.what;
    }
}

TEST(GYBMContext, CreateOverPixelsCopiesConvertsAndReverses)
{
    // Two rows of two pixels, straight alpha first, with padding bytes at
    // the end of each row.
    std::vector<unsigned char> const pixels = {
        0, 0, 255, 255, 0, 255, 0, 255, 0xEE, 0xEE,  // red, green
        255, 0, 0, 255, 0, 0, 200, 128, 0xEE, 0xEE,  // blue, half-transparent red
    };
    GYBMContext upright;
    // A row is 10 bytes: two pixels of four and two of padding, which must not be taken for
    // pixels. Within a pixel the bytes run blue, green, red, alpha, so 0, 0, 255, 255 is opaque
    // red.
    ASSERT_TRUE(upright.Create(2, 2, 10, GYPF_ARGB, pixels.data(), false));
    EXPECT_EQ(StoredAt(upright, 0, 0), kRed);
    EXPECT_EQ(StoredAt(upright, 1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(StoredAt(upright, 0, 1), kBlue);
    // Straight red 200 at alpha 128 is stored as 200 * 128 / 255, which rounds to 100.
    EXPECT_EQ(StoredAt(upright, 1, 1), (Rgba{100, 0, 0, 128}));

    GYBMContext reversed;
    ASSERT_TRUE(reversed.Create(2, 2, 10, GYPF_ARGB, pixels.data(), true));
    EXPECT_EQ(StoredAt(reversed, 0, 0), kBlue);
    EXPECT_EQ(StoredAt(reversed, 0, 1), kRed);

    // A bottom-up premultiplied picture whose first pixel is transparent is
    // turned over without being premultiplied a second time.
    std::vector<unsigned char> const bottomUp = {
        0, 0, 100, 128,  // bottom row: half-transparent red, premultiplied
        0, 0, 0, 0,      // top row: transparent
    };
    GYBMContext dib;
    ASSERT_TRUE(dib.Create(1, 2, 4, GYPF_ARGB_PREMULTIPLIED, bottomUp.data(), true));
    EXPECT_EQ(StoredAt(dib, 0, 0), kTransparent);
    // Premultiplying again would have turned 100 into 50.
    EXPECT_EQ(StoredAt(dib, 0, 1), (Rgba{100, 0, 0, 128}));

    // Two pixels of four bytes need 8 bytes a row, so a stride of 7 is refused.
    EXPECT_FALSE(dib.Create(2, 2, 7, GYPF_ARGB, pixels.data(), false)) << "rows shorter than the width";
    EXPECT_FALSE(dib.Create(2, 2, -8, GYPF_ARGB, pixels.data(), false));
    EXPECT_FALSE(dib.Create(2, 2, 10, GYPF_ARGB, nullptr, false));
    EXPECT_FALSE(dib.Create(2, 2, 10, GYPF_RGB_24, pixels.data(), false));
    // The object held a valid picture before these calls, so this also shows that the refusals
    // cleared it.
    EXPECT_FALSE(dib.IsValid());
}

TEST(GYBMContext, AreEqualComparesSizeAndPixels)
{
    auto first = RedOverBlue(5, 4);
    auto same = RedOverBlue(5, 4);
    auto otherPixel = RedOverBlue(5, 4);
    // The very last pixel differs by a single step of blue, so the comparison has to reach the end
    // and be exact.
    Store(*otherPixel, 4, 3, Rgba{0, 0, 254, 255});
    // 4 x 5 has as many pixels as 5 x 4, so comparing the amount of data would not tell them
    // apart.
    auto otherSize = RedOverBlue(4, 5);
    GYBMContext empty;

    EXPECT_TRUE(GYBMContext::AreEqual(first.get(), first.get()));
    EXPECT_TRUE(GYBMContext::AreEqual(first.get(), same.get()));
    EXPECT_FALSE(GYBMContext::AreEqual(first.get(), otherPixel.get()));
    EXPECT_FALSE(GYBMContext::AreEqual(first.get(), otherSize.get()));
    EXPECT_FALSE(GYBMContext::AreEqual(first.get(), &empty));
    EXPECT_FALSE(GYBMContext::AreEqual(first.get(), nullptr));
    EXPECT_TRUE(GYBMContext::AreEqual(nullptr, nullptr));
}

TEST(GYBMContext, DrawingLandsTopRowFirstInMemory)
{
    auto bitmap = RedOverBlue(6, 4);
    EXPECT_EQ(StoredAt(*bitmap, 0, 0), kRed);
    // Of the four rows, 0 and 1 are red and 2 and 3 blue; this check and the next lie on either
    // side of the border.
    EXPECT_EQ(StoredAt(*bitmap, 5, 1), kRed);
    EXPECT_EQ(StoredAt(*bitmap, 0, 2), kBlue);
    EXPECT_EQ(StoredAt(*bitmap, 5, 3), kBlue);
}

}  // namespace
