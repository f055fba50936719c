// BMP files of every kind the format allows, written here by a small
// encoder, load upright with their colours; damaged ones (short pixel data,
// runs outside the picture, impossible palettes and bit counts) and ones
// whose size passes the budget for decoded pictures do not load at all.

#include "GYPictureFile.h"

#include "BitmapTestSupport.h"
#include "GYBMContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

// Named, not anonymous: the test programs build in unity files.
namespace bmp_files_test {

using namespace bitmap_test;

constexpr int kWidth = 7;  // odd, so rows need padding at every depth
constexpr int kHeight = 5;

Rgba const kGreen{0, 255, 0, 255};
// They serve as the palette of the indexed kinds and as the pixel values of the others, so one
// expectation fits them all. Full components survive 16 bits: 255 >> 3 is 31, the largest five-bit
// value.
Rgba const kColours[] = {kRed, kGreen, kBlue, kWhite};

// Encode writes these numbers into the header's compression field as they are, so they must stay
// the values of the BMP format.
enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// The defaults describe an uncompressed bottom-up file with a 40-byte header. The tables below
// fill the fields by position, so reordering them would change the meaning of the entries.
struct BmpKind {
    const char* name;
    int bits;
    std::uint32_t compression = kRgb;
    bool topDown = false;
    std::uint32_t headerSize = 40;
    std::uint32_t coloursUsed = 0;  // 0: every colour of the depth
    // 16 bits: 5-6-5 through bit fields rather than the plain 5-5-5.
    bool sixBitGreen = false;
};

// GoogleTest finds this by argument lookup and prints the name in messages; without it a failure
// would show the raw bytes of the struct.
void PrintTo(BmpKind const& kind, std::ostream* out)
{
    *out << kind.name;
}

// The colour index of a pixel (row 0 at the top): every colour in every
// row, two only at one bit per pixel.
int IndexAt(int x, int y, int bits)
{
    // At two colours or more bits the pattern moves by two per row: row 0 reads 0 1 2 3 0 1 2 and
    // row 1 reads 2 3 0 1 2 3 0.
    return (x + 2 * y) % (bits == 1 ? 2 : 4);
}

// Low byte first, as BMP stores its numbers, independent of the byte order of the machine.
void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Overwrites four bytes in place, low byte first; they must already exist, since nothing is
// appended.
void Set32(Bytes& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// One row of packed pixels, padded to a whole word.
Bytes PackedRow(BmpKind const& kind, int y)
{
    Bytes row;
    std::uint32_t bitsHeld = 0, held = 0;
    for (int x = 0; x < kWidth; ++x) {
        int const index = IndexAt(x, y, kind.bits);
        Rgba const c = kColours[index];
        switch (kind.bits) {
        case 1:
        case 2:
        case 4:
            // Earlier pixels move to the higher bits, so the leftmost pixel ends up at the top of
            // the byte: indices 2 and 3 at four bits give 0x23. Depths 1, 2 and 4 divide 8, so
            // bitsHeld meets 8 exactly.
            held = held << kind.bits | static_cast<std::uint32_t>(index);
            bitsHeld += static_cast<std::uint32_t>(kind.bits);
            if (bitsHeld == 8) {
                row.push_back(static_cast<unsigned char>(held));
                bitsHeld = held = 0;
            }
            break;
        case 8: row.push_back(static_cast<unsigned char>(index)); break;
        case 16:
            // Each component is first cut to its width and then moved into place: green 255
            // becomes 63 in six bits and 0x07E0 after the shift. The masks written by Encode must
            // match these positions.
            if (kind.sixBitGreen)
                Put16(row, static_cast<std::uint32_t>(c.red >> 3 << 11 | c.green >> 2 << 5 | c.blue >> 3));
            else
                Put16(row, static_cast<std::uint32_t>(c.red >> 3 << 10 | c.green >> 3 << 5 | c.blue >> 3));
            break;
        case 24: row.insert(row.end(), {static_cast<unsigned char>(c.blue), static_cast<unsigned char>(c.green),
                                        static_cast<unsigned char>(c.red)});
            break;
        case 32: row.insert(row.end(), {static_cast<unsigned char>(c.blue), static_cast<unsigned char>(c.green),
                                        static_cast<unsigned char>(c.red), 255});
            break;
        }
    }
    // The seventh pixel leaves a byte partly filled, and its bits belong at the top: a lone
    // four-bit index 2 becomes 0x20.
    if (bitsHeld != 0) row.push_back(static_cast<unsigned char>(held << (8 - bitsHeld)));
    // For example, 7 pixels of 3 bytes are 21 bytes and grow to 24.
    row.resize((row.size() + 3) / 4 * 4, 0);
    return row;
}

// Even rows as runs of one colour, odd rows as literal pixels; one end of
// line per row and the end mark after the last.
Bytes RunRow(BmpKind const& kind, int y)
{
    Bytes row;
    bool const four = kind.compression == kRle4;
    if (y % 2 == 1) {
        // A zero followed by a count announces literal pixels. The count is in pixels, not bytes,
        // so it is 7 at both depths. It must be at least 3, because 0, 1 and 2 in that place mean
        // end of line, end of picture and jump.
        row.insert(row.end(), {0, static_cast<unsigned char>(kWidth)});
        Bytes literal;
        for (int x = 0; x < kWidth; x += four ? 2 : 1) {
            // With an odd width the last four-bit pixel has no partner, so the low half of its
            // byte is filled with 0.
            int const next = x + 1 < kWidth ? IndexAt(x + 1, y, kind.bits) : 0;
            literal.push_back(static_cast<unsigned char>(four ? IndexAt(x, y, kind.bits) << 4 | next
                                                              : IndexAt(x, y, kind.bits)));
        }
        // Literal data is padded to an even length: seven bytes at eight bits get one more, while
        // the four bytes at four bits need none.
        if (literal.size() % 2 == 1) literal.push_back(0);
        row.insert(row.end(), literal.begin(), literal.end());
    } else {
        // Each pixel gets a run of its own, so the row takes 2 * 7 bytes plus 2 for the end of
        // line. The damage cases below count on this length.
        for (int x = 0; x < kWidth; ++x) {
            int const index = IndexAt(x, y, kind.bits);
            // A four-bit run alternates between the two halves of its value byte, so the index is
            // put into both.
            row.insert(row.end(), {1, static_cast<unsigned char>(four ? index << 4 | index : index)});
        }
    }
    row.insert(row.end(), {0, 0});
    return row;
}

Bytes Encode(BmpKind const& kind)
{
    bool const runs = kind.compression == kRle8 || kind.compression == kRle4;
    // The 12-byte header has 16-bit sizes, no compression or colour count, and palette entries of
    // three bytes instead of four.
    bool const core = kind.headerSize == 12;
    Bytes pixels;
    for (int i = 0; i < kHeight; ++i) {
        // Files are stored bottom row first unless topDown is set, so the first stored row is
        // normally y = 4.
        int const y = kind.topDown ? i : kHeight - 1 - i;
        Bytes const row = runs ? RunRow(kind, y) : PackedRow(kind, y);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    if (runs) pixels.insert(pixels.end(), {0, 1});

    Bytes info;
    Put32(info, kind.headerSize);
    if (core) {
        Put16(info, kWidth);
        Put16(info, kHeight);
        Put16(info, 1);
        Put16(info, static_cast<std::uint32_t>(kind.bits));
    } else {
        Put32(info, kWidth);
        // A negative height marks a top-down file; the cast keeps its two's complement bits.
        Put32(info, static_cast<std::uint32_t>(kind.topDown ? -kHeight : kHeight));
        Put16(info, 1);
        Put16(info, static_cast<std::uint32_t>(kind.bits));
        Put32(info, kind.compression);
        Put32(info, static_cast<std::uint32_t>(pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, kind.coloursUsed);
        Put32(info, 0);
        // The fields above fill exactly 40 bytes, so this changes nothing for the 40-byte header
        // and pads the longer ones with zeros.
        info.resize(kind.headerSize, 0);
        if (kind.compression == kBitFields) {
            std::uint32_t const masks16[] = {0xF800, 0x07E0, 0x001F};
            std::uint32_t const masks32[] = {0xFF0000, 0xFF00, 0xFF};
            Bytes masks;
            for (int i = 0; i < 3; ++i) Put32(masks, kind.bits == 16 ? masks16[i] : masks32[i]);
            // Behind a 40-byte header the masks are extra bytes before the pixels; the longer
            // headers have their own fields for them at the same offset, 40, so nothing may be
            // inserted there.
            if (kind.headerSize == 40)
                info.insert(info.end(), masks.begin(), masks.end());
            else
                std::copy(masks.begin(), masks.end(), info.begin() + 40);
        }
    }
    if (kind.bits <= 8) {
        // A count of 0 stands for the full palette of the depth, such as 256 entries at eight
        // bits; the four colours then repeat.
        int const count = kind.coloursUsed != 0 ? static_cast<int>(kind.coloursUsed) : 1 << kind.bits;
        for (int i = 0; i < count; ++i) {
            Rgba const c = kColours[i % 4];
            info.insert(info.end(), {static_cast<unsigned char>(c.blue), static_cast<unsigned char>(c.green),
                                     static_cast<unsigned char>(c.red)});
            if (!core) info.push_back(0);
        }
    }
    Bytes bmp{'B', 'M'};
    Put32(bmp, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
    Put32(bmp, 0);
    // By now info holds header, masks and palette, so the pixels start right behind it: 14 + 40 +
    // 1024 = 1078 for a plain eight-bit file.
    Put32(bmp, static_cast<std::uint32_t>(14 + info.size()));
    bmp.insert(bmp.end(), info.begin(), info.end());
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());
    return bmp;
}

// Gives null when Adopt refuses what the decoder returned, so the tests can treat a picture that
// does not load as a null pointer.
std::unique_ptr<GYBMContext> Decoded(Bytes const& bytes)
{
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Adopt(GYPictureFile::Decode(bytes.data(), bytes.size())))
        return nullptr;
    return bitmap;
}

// The names become parts of test names, so they must be unique and free of spaces and punctuation.
BmpKind const kValidKinds[] = {
    {"Indexed1", 1},
    {"Indexed4", 4},
    {"Indexed8", 8},
    {"Indexed8FewColours", 8, kRgb, false, 40, 4},
    {"Indexed8TopDown", 8, kRgb, true},
    {"Indexed8CoreHeader", 8, kRgb, false, 12},
    {"Indexed8Version5Header", 8, kRgb, false, 124},
    {"Rle8", 8, kRle8},
    {"Rle8FewColours", 8, kRle8, false, 40, 4},
    {"Rle4", 4, kRle4},
    {"Rle4FewColours", 4, kRle4, false, 40, 4},
    {"Indexed4FewColours", 4, kRgb, false, 40, 4},
    {"Rgb555", 16},
    {"Rgb565BitFields", 16, kBitFields, false, 40, 0, true},
    {"Rgb565BitFieldsVersion4Header", 16, kBitFields, false, 108, 0, true},
    {"Rgb24", 24},
    {"Rgb24TopDown", 24, kRgb, true},
    {"Rgb24CoreHeader", 24, kRgb, false, 12},
    {"Rgb32", 32},
    {"Rgb32BitFields", 32, kBitFields},
};

class ValidBmp : public testing::TestWithParam<BmpKind> {};

TEST_P(ValidBmp, LoadsUprightWithItsColours)
{
    BmpKind const& kind = GetParam();
    auto const bitmap = Decoded(Encode(kind));
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->GetWidth(), kWidth);
    ASSERT_EQ(bitmap->GetHeight(), kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(StoredAt(*bitmap, x, y), kColours[IndexAt(x, y, kind.bits)]) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValidBmp, testing::ValuesIn(kValidKinds),
                         [](testing::TestParamInfo<BmpKind> const& info) { return info.param.name; });

// Offsets into a file of the encoder's with a 40-byte header.
constexpr std::size_t kWidthAt = 18, kHeightAt = 22, kPlanesAt = 26, kBitsAt = 28, kCompressionAt = 30,
                      kColoursUsedAt = 46, kPaletteAt = 54;

std::size_t DataStart(Bytes const& bmp)
{
    // The top byte is widened before its shift because a value of 0x80 or more moved by 24 would
    // not fit into an int.
    return bmp[10] | bmp[11] << 8 | bmp[12] << 16 | static_cast<std::size_t>(bmp[13]) << 24;
}

// The kind is encoded into a valid file first, and damage then edits those bytes in place.
struct DamagedCase {
    const char* name;
    BmpKind kind;
    std::function<void(Bytes&)> damage;
};

// The bottom row, y = 4, comes first and consists of runs: 14 bytes and a 2-byte end of line. The
// literal row after it therefore starts 16 bytes into the data, with its count at 2 * kWidth + 2 +
// 1 = 17 and its first index at 18. Where the palette is cut to four colours, 4 is the first index
// outside it.
DamagedCase const kDamagedCases[] = {
    {"RowsCutShort", {"", 24}, [](Bytes& b) { b.resize(b.size() - 12); }},
    {"IndexedRowsCutShort", {"", 8}, [](Bytes& b) { b.resize(b.size() - 9); }},
    {"NoPixelsAtAll", {"", 1}, [](Bytes& b) { b.resize(DataStart(b)); }},
    {"DataStartPastTheEnd", {"", 24}, [](Bytes& b) { Set32(b, 10, static_cast<std::uint32_t>(b.size() + 1)); }},
    {"DataStartInsideTheHeader", {"", 24}, [](Bytes& b) { Set32(b, 10, 20); }},
    {"RunPastTheRowEnd", {"", 8, kRle8}, [](Bytes& b) { b[DataStart(b)] = 9; }},
    {"LiteralPastTheRowEnd", {"", 8, kRle8}, [](Bytes& b) { b[DataStart(b) + 2 * kWidth + 2 + 1] = 9; }},
    {"JumpBelowThePicture", {"", 8, kRle8},
     [](Bytes& b) { b.insert(b.begin() + static_cast<std::ptrdiff_t>(DataStart(b)), {0, 2, 0, 9}); }},
    {"RunsCutBeforeTheirEnd", {"", 8, kRle8}, [](Bytes& b) { b.resize(b.size() - 20); }},
    {"RowsAfterTheLastRow", {"", 8, kRle8},
     [](Bytes& b) { b.insert(b.end() - 2, {1, 0, 0, 0, 1, 0, 0, 0}); }},
    {"IndexBeyondThePalette", {"", 8, kRgb, false, 40, 4}, [](Bytes& b) { b[DataStart(b) + 1] = 4; }},
    {"FourBitIndexBeyondThePalette", {"", 4, kRgb, false, 40, 4}, [](Bytes& b) { b[DataStart(b)] = 0x0E; }},
    {"RunIndexBeyondThePalette", {"", 8, kRle8, false, 40, 4}, [](Bytes& b) { b[DataStart(b) + 1] = 200; }},
    {"LiteralIndexBeyondThePalette", {"", 8, kRle8, false, 40, 4},
     [](Bytes& b) { b[DataStart(b) + 2 * kWidth + 2 + 2] = 4; }},
    {"Rle4SecondIndexBeyondThePalette", {"", 4, kRle4, false, 40, 4},
     [](Bytes& b) {
         // The first two runs of one pixel become one of two.
         auto const first = b.begin() + static_cast<std::ptrdiff_t>(DataStart(b));
         // Only elements behind first are removed, so the iterator stays valid for the two writes
         // below.
         b.erase(first + 2, first + 4);
         first[0] = 2;
         // The run covers two pixels, index 0 from the high half and 15 from the low half. The row
         // still adds up to seven pixels, so the second index is the only thing wrong with it.
         first[1] = 0x0F;
     }},
    {"TopDownRuns", {"", 8, kRle8}, [](Bytes& b) { Set32(b, kHeightAt, static_cast<std::uint32_t>(-kHeight)); }},
    {"Rle4RunPastTheRowEnd", {"", 4, kRle4}, [](Bytes& b) { b[DataStart(b)] = 8; }},
    {"MoreColoursThanTheDepthHolds", {"", 8}, [](Bytes& b) { Set32(b, kColoursUsedAt, 300); }},
    {"FourBitPaletteOfSeventeen", {"", 4}, [](Bytes& b) { Set32(b, kColoursUsedAt, 17); }},
    {"PaletteBeyondTheFile", {"", 8, kRle8, false, 40, 4}, [](Bytes& b) { Set32(b, kColoursUsedAt, 0); }},
    {"BitCountSeven", {"", 8}, [](Bytes& b) { b[kBitsAt] = 7; }},
    {"BitCountZero", {"", 24}, [](Bytes& b) { b[kBitsAt] = 0; }},
    {"RunsOfEightBitsAtFour", {"", 4}, [](Bytes& b) { b[kCompressionAt] = kRle8; }},
    {"BitFieldsAtTwentyFour", {"", 24}, [](Bytes& b) { b[kCompressionAt] = kBitFields; }},
    {"UnknownCompression", {"", 24}, [](Bytes& b) { b[kCompressionAt] = 9; }},
    {"TwoPlanes", {"", 24}, [](Bytes& b) { b[kPlanesAt] = 2; }},
    {"NegativeWidth", {"", 24}, [](Bytes& b) { Set32(b, kWidthAt, static_cast<std::uint32_t>(-kWidth)); }},
    {"ZeroHeight", {"", 24}, [](Bytes& b) { Set32(b, kHeightAt, 0); }},
    {"HeaderLongerThanTheFile", {"", 24}, [](Bytes& b) { Set32(b, 14, 100000); }},
};

void PrintTo(DamagedCase const& damaged, std::ostream* out)
{
    *out << damaged.name;
}

class DamagedBmp : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBmp, DoesNotLoad)
{
    Bytes bmp = Encode(GetParam().kind);
    // Loading the intact file first ties the refusal below to the damage rather than to the kind
    // of file.
    ASSERT_NE(Decoded(bmp), nullptr) << "the file before its damage";
    GetParam().damage(bmp);
    EXPECT_EQ(Decoded(bmp), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBmp, testing::ValuesIn(kDamagedCases),
                         [](testing::TestParamInfo<DamagedCase> const& info) { return info.param.name; });

// A header that declares a size, with pixel data of a few bytes: the
// picture is refused from its header, before any pixel is allocated.
Bytes HugeBmp(std::int32_t width, std::int32_t height, std::uint32_t compression, Bytes const& pixels)
{
    // The small 7 x 5 file supplies a valid header and a full palette; only its size and its pixel
    // data are replaced.
    BmpKind const kind{"", 8, compression};
    Bytes bmp = Encode(kind);
    // Cuts the file right behind the palette, dropping the pixels of the small picture.
    bmp.resize(DataStart(bmp));
    Set32(bmp, kWidthAt, static_cast<std::uint32_t>(width));
    Set32(bmp, kHeightAt, static_cast<std::uint32_t>(height));
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());
    // The file size at offset 2 is brought up to date, so it does not contradict the new length.
    Set32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
    return bmp;
}

TEST(BmpFiles, SizesBeyondTheBudgetForDecodedPicturesAreRefused)
{
    struct Case {
        const char* name;
        Bytes bmp;
    };
    // The sizes come to 268,435,456, 67,117,056 and 256,000,000 pixels, declared by files that
    // carry only 2 or 64 bytes of pixel data.
    Case const cases[] = {
        // Runs that end at once leave the rest of the picture empty, which
        // the format allows: only the budget refuses it.
        {"Rle8EndingAtOnce", HugeBmp(16384, 16384, kRle8, {0, 1})},
        {"Rle8EndingAtOnceJustOverTheBudget", HugeBmp(8192, 8193, kRle8, {0, 1})},
        {"TruncatedRgb", HugeBmp(16000, 16000, kRgb, Bytes(64, 0))},
    };
    for (Case const& c : cases) EXPECT_EQ(Decoded(c.bmp), nullptr) << c.name;

    // The same runs in a picture within the budget load, empty.
    auto const small = Decoded(HugeBmp(300, 200, kRle8, {0, 1}));
    // Success here shows that an end mark right at the start is accepted, so it cannot be what
    // refuses the large pictures above.
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetWidth(), 300);
}

}  // namespace bmp_files_test
