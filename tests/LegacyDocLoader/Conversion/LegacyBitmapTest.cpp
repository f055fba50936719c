/*
 * Assembles device-independent bitmaps in memory, converts them to a GYBMContext and compares the
 * resulting pixels with hand-written rows. One table holds bitmaps that convert, the other holds
 * headers or data that must yield null. Both go through Convert, which passes the byte count along
 * so that declared sizes can be checked against the data. The last test takes the other entry,
 * where the bytes sit in a paint's memory handle.
 */
#include "LegacyBitmap.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "CBmp.h"
#include "GYBMContext.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the lowest byte first and does not grow the vector, so at + count must lie within it;
// count may be at most 4, the width of the value. A height of -2 arrives as 0xFFFFFFFE and is
// stored as FE FF FF FF.
void PutLE(Bytes& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// An information header followed by the rows as given (padding included).
Bytes Dib(std::int32_t width, std::int32_t height, int bitsPerPixel, std::vector<Bytes> const& rows,
          std::uint32_t compression = 0)
{
    // The 40 bytes start as zero, so header fields not set below stay 0.
    Bytes bytes(40, 0);
    PutLE(bytes, 0, 40, 4);
    PutLE(bytes, 4, static_cast<std::uint32_t>(width), 4);
    PutLE(bytes, 8, static_cast<std::uint32_t>(height), 4);
    PutLE(bytes, 12, 1, 2);
    PutLE(bytes, 14, static_cast<std::uint32_t>(bitsPerPixel), 2);
    PutLE(bytes, 16, compression, 4);
    // Rows are appended unchecked against width, height or depth, which lets the refusal cases
    // declare more than they carry.
    for (Bytes const& row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

// The bitmap's pixels, top row first, as blue, green, red, alpha
// (premultiplied, as the working layout keeps them).
std::vector<Bytes> Pixels(GYBMContext const& bitmap)
{
    std::vector<Bytes> rows;
    unsigned char const* pixels = bitmap.GetImagePixels();
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        // Rows are stepped by the bitmap's own stride, which may exceed 4 * width; only the pixel
        // bytes are copied, so padding cannot disturb the comparison.
        unsigned char const* row = pixels + static_cast<std::size_t>(y) * bitmap.GetBytesPerRow();
        rows.emplace_back(row, row + 4 * bitmap.GetWidth());
    }
    return rows;
}

std::unique_ptr<GYBMContext> Convert(Bytes const& dib)
{
    return legacy_picture::CreateContextFromDib(dib.data(), dib.size());
}

struct ConversionCase {
    char const* name;
    Bytes dib;
    std::vector<Bytes> expected;  // top row first
};

class BitmapConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(BitmapConversion, GivesThePixelsTopRowFirst)
{
    auto const bitmap = Convert(GetParam().dib);
    ASSERT_NE(bitmap, nullptr);
    // Worked 16-bit case: bytes 0x11 0x42 form the word 0x4211, giving red 16, green 16 and blue
    // 17. Repeating the top bits below, 17 becomes 136 | 4 = 140 and 16 becomes 128 | 4 = 132. In
    // the 32-bit case with mixed alpha, the pixel with alpha 0 turns into four zeros because
    // colours are premultiplied.
    EXPECT_EQ(Pixels(*bitmap), GetParam().expected);
}

// Stored rows: the bottom one first unless the height is negative.
ConversionCase const kConversions[] = {
    {"TrueColourRowsLoseTheirPadding",
     Dib(3, 2, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE}}),
     {{11, 12, 13, 255, 14, 15, 16, 255, 17, 18, 19, 255}, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}}},
    {"NegativeHeightIsTopDown",
     Dib(3, -2, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE}}),
     {{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}, {11, 12, 13, 255, 14, 15, 16, 255, 17, 18, 19, 255}}},
    {"FullWordPixelsAreOnlyTurnedOver",
     Dib(2, 2, 32, {{1, 2, 3, 255, 4, 5, 6, 255}, {7, 8, 9, 255, 10, 11, 12, 255}}),
     {{7, 8, 9, 255, 10, 11, 12, 255}, {1, 2, 3, 255, 4, 5, 6, 255}}},
    {"FullWordPixelsWithoutAnyAlphaAreOpaque",
     Dib(2, 1, 32, {{1, 2, 3, 0, 4, 5, 6, 0}}),
     {{1, 2, 3, 255, 4, 5, 6, 255}}},
    {"FullWordPixelsKeepTheirAlphaWhenAnyIsSet",
     Dib(2, 1, 32, {{1, 2, 3, 0, 4, 5, 6, 255}}),
     {{0, 0, 0, 0, 4, 5, 6, 255}}},
    // 0x7C00 red, 0x03E0 green, 0x001F blue, 0x7FFF white, little-endian,
    // into the blue, green, red order of the other depths.
    {"HighColourWordsAreLittleEndianFiveFiveFive",
     Dib(3, 2, 16, {{0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00, 0xEE, 0xEE}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xEE, 0xEE}}),
     {{0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255}, {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255}}},
    {"HighColourChannelsSpreadOverEightBits",
     Dib(1, 1, 16, {{0x10 | 0x01, 0x40 | 0x02, 0, 0}}),  // red 16, green 16, blue 17
     {{17 << 3 | 17 >> 2, 16 << 3 | 16 >> 2, 16 << 3 | 16 >> 2, 255}}},
};

// The case name becomes part of the test name, so it must be unique within the table and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Depths, BitmapConversion, testing::ValuesIn(kConversions),
                         [](testing::TestParamInfo<ConversionCase> const& info) { return info.param.name; });

struct RefusalCase {
    char const* name;
    Bytes dib;
};

class BitmapRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(BitmapRefusal, GivesNoBitmap)
{
    EXPECT_EQ(Convert(GetParam().dib), nullptr);
}

// Takes its argument by value, so the shared sample stays whole. count must not exceed the size,
// or the unsigned subtraction wraps.
Bytes Cut(Bytes bytes, std::size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

// A row is 2 * 3 = 6 bytes padded to 8, so the whole is 40 + 16 = 56 bytes. It must be defined
// above kRefusals, whose initialiser copies it.
Bytes const kTwoByTwo = Dib(2, 2, 24, {{1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}});

// The lowest 32-bit height has no positive counterpart, so negating it would overflow. Three
// declared rows of 8 bytes need 24, but only 16 follow the header.
RefusalCase const kRefusals[] = {
    {"EmptyData", {}},
    {"HeaderCutShort", Bytes(39, 0)},
    {"PalettedDepth", Dib(4, 1, 8, {{1, 2, 3, 4}})},
    {"CompressedHighColour", Dib(2, 1, 16, {{0, 0, 0, 0}}, 3)},
    {"ZeroWidth", Dib(0, 1, 24, {{0, 0, 0, 0}})},
    {"ZeroHeight", Dib(1, 0, 24, {{0, 0, 0, 0}})},
    {"NegativeWidth", Dib(-1, 1, 24, {{0, 0, 0, 0}})},
    {"LowestHeight", Dib(1, std::numeric_limits<std::int32_t>::min(), 24, {{0, 0, 0, 0}})},
    {"LastRowCutByOneByte", Cut(kTwoByTwo, 1)},
    {"RowsDeclaredBeyondTheData", Dib(2, 3, 24, {{1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}})},
    // A header of a few bytes may declare any size: refused before memory
    // for it is taken.
    {"SideBeyondTheLimit", Dib(40000, 1, 32, {})},
    {"PixelCountBeyondTheLimit", Dib(30000, 30000, 32, {})},
    {"HugeSizeOverflowsNoCount", Dib(0x7FFFFFFF, 0x7FFFFFFF, 32, {})},
};

INSTANTIATE_TEST_SUITE_P(Headers, BitmapRefusal, testing::ValuesIn(kRefusals),
                         [](testing::TestParamInfo<RefusalCase> const& info) { return info.param.name; });

TEST(BitmapPaintConversion, TakesThePaintsHandleAndRefusesAnEmptyOne)
{
    CBmp paint;
    // A new CBmp has nothing allocated in its handle, which must give null just as a null paint
    // does.
    EXPECT_EQ(legacy_picture::CreateContextFromBmp(&paint), nullptr);
    EXPECT_EQ(legacy_picture::CreateContextFromBmp(nullptr), nullptr);

    auto* data = static_cast<unsigned char*>(paint.m_hBitmap.Allocate(static_cast<std::uint32_t>(kTwoByTwo.size())));
    ASSERT_NE(data, nullptr);
    std::copy(kTwoByTwo.begin(), kTwoByTwo.end(), data);
    auto const bitmap = legacy_picture::CreateContextFromBmp(&paint);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 2);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    // The second stored row comes out first, so this path turns the rows over as the direct one
    // does.
    EXPECT_EQ(Pixels(*bitmap).front(), (Bytes{7, 8, 9, 255, 10, 11, 12, 255}));
}

}  // namespace
