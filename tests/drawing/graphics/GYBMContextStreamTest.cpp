/*
 * Takes bitmaps through an archive and back and checks the stored bytes, the decoded pixels and
 * how far the archive moved. Saved writes one record (width, height, byte count, PNG) with a
 * sentinel behind it, and LoadedKeepingStep loads the record and then expects that sentinel, so a
 * loader that reads too little or too much is noticed even when it returns null. Later tests build
 * records and PNGs by hand to reach the size limits, the pixel budget that the pictures of one
 * archive share, and chunk lengths that pass the end of the file.
 */
#include "GYBMContext.h"

#include "BitmapTestSupport.h"
#include "CraftedPictures.h"
#include "GYPictureFile.h"
#include "GYPngCodec.h"
#include "GYPngStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace bitmap_test;

// Takes four bytes in the archive, hence the 4 subtracted from record sizes below. The value fits
// in 32 bits, so PutUInt can write the same sentinel behind records built by hand.
constexpr QKLong kSentinel = 0x5EA1ED;

Bytes Saved(GYBMContext const* bitmap, bool* result = nullptr)
{
    // The sentinel goes in whether or not the save succeeded, so a failed save can be passed to
    // LoadedKeepingStep as well.
    auto archive = StoreArchive();
    bool const saved = GYBMContext::SaveToStream(bitmap, archive.get());
    if (result)
        *result = saved;
    *archive << kSentinel;
    return BytesOf(*archive);
}

// Loads one bitmap and checks that the archive stands right after its
// record: the sentinel written behind it reads back.
std::unique_ptr<GYBMContext> LoadedKeepingStep(Bytes bytes)
{
    auto archive = LoadArchive(bytes);
    auto bitmap = GYBMContext::LoadFromStream(archive.get());
    // Starting from zero, a read that leaves the variable untouched cannot pass for the sentinel.
    QKLong sentinel = 0;
    *archive >> sentinel;
    EXPECT_EQ(sentinel, kSentinel) << "the archive slipped";
    // This holds for null results too: a picture that does not decode is lost on its own, without
    // putting the archive in error.
    EXPECT_FALSE(archive->HasError());
    return bitmap;
}

std::unique_ptr<GYBMContext> RoundTrip(GYBMContext const& bitmap)
{
    return LoadedKeepingStep(Saved(&bitmap));
}

// The PNG of a stream record: after width, height and byte count.
DecodedPng PngOf(Bytes const& record)
{
    // Three four-byte fields come first, with the byte count at offset 8, so the PNG starts at
    // offset 12.
    return DecodePng(record.data() + 12, GetUInt(record, 8));
}

TEST(GYBMContextStream, RecordHoldsSizeLengthAndAnUprightRgbaPng)
{
    auto bitmap = RedOverBlue(2, 1);
    bool saved = false;
    Bytes const record = Saved(bitmap.get(), &saved);
    ASSERT_TRUE(saved);
    // 12 bytes of fields, 33 of PNG signature and IHDR chunk (8 + 25) and 4 of sentinel. The
    // ranges compared below end at byte 41, so this must hold before they are taken.
    ASSERT_GT(record.size(), 12u + 33u + 4u);
    EXPECT_EQ(GetUInt(record, 8), record.size() - 12 - 4) << "the byte count covers the PNG exactly";
    Bytes const expectedHead = {
        2, 0, 0, 0, 1, 0, 0, 0,                          // width, height
    };
    Bytes const expectedPngHead = {
        0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,    // signature
        0, 0, 0, 13, 'I', 'H', 'D', 'R',                 // header chunk
        0, 0, 0, 2, 0, 0, 0, 1,                          // width, height (big-endian)
        8, 6, 0, 0, 0,                                   // 8-bit RGBA, no interlacing
    };
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), expectedHead);
    // The 29 bytes are the signature (8), the chunk's length and type (8) and its data (13); the
    // CRC behind them is not compared.
    EXPECT_EQ(Bytes(record.begin() + 12, record.begin() + 12 + 29), expectedPngHead);
}

TEST(GYBMContextStream, RedTopHalfIsRowZeroInMemoryAndInThePng)
{
    auto bitmap = RedOverBlue(3, 4);
    ASSERT_EQ(StoredAt(*bitmap, 1, 0), kRed);
    // The PNG is examined directly because a flip on saving and another on loading would cancel
    // out in a round trip.
    DecodedPng const png = PngOf(Saved(bitmap.get()));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 4);
    EXPECT_EQ(png.At(1, 0), kRed);
    EXPECT_EQ(png.At(1, 3), kBlue);
}

TEST(GYBMContextStream, RoundTripKeepsSizeRowOrderAndOpaqueColours)
{
    auto bitmap = NewBitmap(7, 5);
    // Red steps by 36 up to 216 and green by 60 up to 240, so no two pixels share a colour and a
    // swapped row or column makes AreEqual fail.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            Store(*bitmap, x, y, Rgba{x * 36, y * 60, (x * 7 + y * 13) % 256, 255});
    auto loaded = RoundTrip(*bitmap);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 7);
    EXPECT_EQ(loaded->GetHeight(), 5);
    EXPECT_TRUE(GYBMContext::AreEqual(bitmap.get(), loaded.get()));
    EXPECT_NE(loaded->GetContext(), nullptr) << "a loaded bitmap can be drawn into";
}

TEST(GYBMContextStream, BothEncodingEffortsDecodeToTheSamePixels)
{
    auto bitmap = NewBitmap(64, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x)
            Store(*bitmap, x, y, Rgba{(x * 4) % 256, (y * 6) % 256, x < 32 ? 200 : 20, 255});
    // Encode reads the surface's memory directly, and cairo asks for a flush before that so that
    // pending drawing has reached the pixels.
    cairo_surface_flush(bitmap->GetSurface());
    for (GYPngCodec::EEffort const effort : {GYPngCodec::EEffort::Compact, GYPngCodec::EEffort::Fast}) {
        std::optional<std::string> const png = GYPngCodec::Encode(bitmap->GetImagePixels(), 64, 40,
                                                                   bitmap->GetBytesPerRow(), effort);
        ASSERT_TRUE(png);
        GYBMContext decoded;
        ASSERT_TRUE(decoded.Adopt(GYPngCodec::Decode(reinterpret_cast<unsigned char const*>(png->data()), png->size())));
        EXPECT_TRUE(GYBMContext::AreEqual(bitmap.get(), &decoded)) << static_cast<int>(effort);
    }
}

TEST(GYBMContextStream, TranslucentPixelsDoNotDriftOverRepeatedSaves)
{
    // These are premultiplied values, so no colour exceeds its alpha. PNG holds straight colours,
    // which means a division on saving and a multiplication on loading: 100 at alpha 128 becomes
    // 199, and 199 * 128 / 255 rounds back to 100.
    Rgba const cases[] = {{100, 40, 7, 128}, {3, 2, 1, 5}, {200, 200, 200, 200}, {1, 0, 1, 254}};
    auto bitmap = NewBitmap(4, 1);
    for (int x = 0; x < 4; ++x)
        Store(*bitmap, x, 0, cases[x]);
    std::unique_ptr<GYBMContext> current = RoundTrip(*bitmap);
    // Counting from 1 makes ten trips with the one above. A null result ends the loop, so the
    // assertion after it reports the failure instead of a crash.
    for (int trip = 1; trip < 10 && current; ++trip)
        current = RoundTrip(*current);
    ASSERT_NE(current, nullptr);
    for (int x = 0; x < 4; ++x) {
        Rgba const after = StoredAt(*current, x, 0);
        EXPECT_EQ(after.alpha, cases[x].alpha);
        // The tolerance of 1 covers the ten trips together, not each of them, so a rounding error
        // that added up from save to save would fail.
        EXPECT_LE(std::abs(after.red - cases[x].red), 1) << cases[x];
        EXPECT_LE(std::abs(after.green - cases[x].green), 1) << cases[x];
        EXPECT_LE(std::abs(after.blue - cases[x].blue), 1) << cases[x];
    }
}

TEST(GYBMContextStream, TransparentBitmapStaysTransparent)
{
    auto bitmap = NewBitmap(5, 3);
    Bytes const record = Saved(bitmap.get());
    DecodedPng const png = PngOf(record);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.At(2, 1).alpha, 0) << "stored as it is, not made opaque";
    auto loaded = LoadedKeepingStep(record);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(StoredAt(*loaded, 4, 2), kTransparent);
}

TEST(GYBMContextStream, BitmapThatCannotBeEncodedKeepsTheArchiveInStep)
{
    GYBMContext empty;
    // Set to true beforehand so that the false checked below must come from SaveToStream.
    bool saved = true;
    Bytes const record = Saved(&empty, &saved);
    EXPECT_FALSE(saved);
    // Three zero fields and the sentinel: a failed save still leaves a complete header with a
    // count of 0, which the loader can step over.
    ASSERT_EQ(record.size(), 16u);
    EXPECT_EQ(GetUInt(record, 0), 0u);
    EXPECT_EQ(GetUInt(record, 4), 0u);
    EXPECT_EQ(GetUInt(record, 8), 0u);
    EXPECT_EQ(LoadedKeepingStep(record), nullptr);

    auto archive = StoreArchive();
    EXPECT_FALSE(GYBMContext::SaveToStream(nullptr, archive.get()));
    EXPECT_EQ(archive->GetLength(), 0u) << "a null bitmap writes nothing";
    EXPECT_FALSE(GYBMContext::SaveToStream(&empty, nullptr));
    EXPECT_EQ(GYBMContext::LoadFromStream(nullptr), nullptr);
}

TEST(GYBMContextStream, DamagedPngIsSkippedWhole)
{
    // The temporary bitmap lives until the end of the full expression, so its pointer is valid
    // throughout the call.
    Bytes const good = Saved(RedOverBlue(8, 8).get());
    std::size_t const pngLength = GetUInt(good, 8);
    struct Case {
        const char* what;
        std::size_t offset;
    };
    // Offsets count from the start of the record, hence the 12. The header case hits the low byte
    // of the big-endian width. IEND fills the last 12 bytes, so 6 from the end is the N of its
    // type, and 20 from the end lies in the data just before the 4-byte CRC of the preceding
    // chunk.
    Case const cases[] = {
        {"signature", 12 + 1},
        {"header chunk", 12 + 8 + 8 + 3},
        {"image data", 12 + pngLength - 20},
        {"end chunk", 12 + pngLength - 6},
    };
    for (Case const& c : cases) {
        Bytes damaged = good;
        // XOR with a non-zero value changes the byte whatever it held. The byte count at offset 8
        // stays intact, which is what lets the loader reach the sentinel past a broken PNG.
        damaged[c.offset] ^= 0x5A;
        EXPECT_EQ(LoadedKeepingStep(damaged), nullptr) << c.what;
    }
}

TEST(GYBMContextStream, LengthBeyondTheBytesLeftAllocatesNothing)
{
    Bytes record;
    PutUInt(record, 4);
    PutUInt(record, 4);
    PutUInt(record, 0xFFFFFFF0u);
    record.insert(record.end(), {0x89, 'P', 'N', 'G'});
    auto archive = LoadArchive(record);
    EXPECT_EQ(GYBMContext::LoadFromStream(archive.get()), nullptr);
    // A count larger than the remaining bytes gives no place to continue from, so here the archive
    // is put in error, unlike with a damaged PNG of known length.
    EXPECT_EQ(archive->GetError(), EQKArchError::CountTooLarge);

    // A whole width and two of the four bytes of the height; the short header is expected to raise
    // the same error as the oversized count.
    Bytes truncatedHeader = {1, 0, 0, 0, 1, 0};
    auto shortArchive = LoadArchive(truncatedHeader);
    EXPECT_EQ(GYBMContext::LoadFromStream(shortArchive.get()), nullptr);
    EXPECT_EQ(shortArchive->GetError(), EQKArchError::CountTooLarge);
}

// A PNG that declares a size and holds no pixels.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height)
{
    using crafted_pictures::PutChunk;
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    crafted_pictures::PutBigEndian(header, width);
    crafted_pictures::PutBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PutChunk(png, "IEND", {});
    return png;
}

TEST(GYBMContextStream, SizesBeyondTheLimitsAreRefusedBeforeDecoding)
{
    struct Case {
        std::uint32_t width, height;
    };
    // 32768 is one past the longest side. 20000 x 20000 has both sides below that but 400,000,000
    // pixels. 0xFFFFFFFF would turn into -1 in a signed 32-bit integer.
    Case const cases[] = {{32768, 1},           {1, 40000}, {20000, 20000}, {0x7FFFFFFF, 0x7FFFFFFF},
                          {0xFFFFFFFF, 0xFFFFFFFF}, {0, 5}};
    for (Case const& c : cases) {
        Bytes const png = PngDeclaring(c.width, c.height);
        Bytes record;
        // The record itself claims 1 x 1, so the size to refuse appears only in the PNG's header.
        PutUInt(record, 1);
        PutUInt(record, 1);
        PutUInt(record, static_cast<std::uint32_t>(png.size()));
        record.insert(record.end(), png.begin(), png.end());
        PutUInt(record, kSentinel);
        EXPECT_EQ(LoadedKeepingStep(record), nullptr) << c.width << " x " << c.height;
    }
}

// Whole, valid PNGs of a few kilobytes whose pixels would take a gigabyte:
// refused from their header by every reader, nothing allocated.
TEST(GYBMContextStream, ValidPicturesBeyondTheDecodedBudgetAreRefused)
{
    struct Case {
        std::uint32_t width, height;
    };
    // The sides stay within 32767, leaving the pixel count as the reason to refuse. 16384 x 16384
    // is 2^28 pixels, or 1 GiB at four bytes each; 8192 x 8193 is one row more than 2^26.
    Case const cases[] = {{16384, 16384}, {8192, 8193}, {32767, 2049}};
    for (Case const& c : cases) {
        Bytes const png = crafted_pictures::BlankPng(c.width, c.height);
        EXPECT_LT(png.size(), 40000u);
        EXPECT_EQ(GYPngCodec::Decode(png.data(), png.size()), nullptr) << c.width << " x " << c.height;
        EXPECT_EQ(GYPictureFile::Decode(png.data(), png.size()), nullptr) << c.width << " x " << c.height;
        Bytes record;
        PutUInt(record, c.width);
        PutUInt(record, c.height);
        PutUInt(record, static_cast<std::uint32_t>(png.size()));
        record.insert(record.end(), png.begin(), png.end());
        PutUInt(record, kSentinel);
        EXPECT_EQ(LoadedKeepingStep(record), nullptr) << c.width << " x " << c.height;
    }
    // The same kind of file within the budget reads.
    Bytes const small = crafted_pictures::BlankPng(300, 200);
    auto const read = GYPngCodec::Decode(small.data(), small.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(read.get()), 300);
    EXPECT_EQ(GYPngCodec::DeclaredPixels(small.data(), small.size()), 300 * 200);
    // 20 bytes hold the signature (8), the chunk's length and type (8) and the width (4), so the
    // height is missing and there is no count to give.
    EXPECT_EQ(GYPngCodec::DeclaredPixels(small.data(), 20), std::nullopt);
    // PNG limits a side to 2^31 - 1, and 0x80000000 is one more.
    Bytes const beyond = PngDeclaring(0x80000000u, 2);
    EXPECT_EQ(GYPngCodec::DeclaredPixels(beyond.data(), beyond.size()), std::nullopt);
}

// The pictures read through one archive share its budget: the one that
// passes what is left fails the load, before its pixels are allocated.
TEST(GYBMContextStream, PicturesOfOneArchiveShareItsBudget)
{
    Bytes bytes;
    for (int i = 0; i < 3; ++i) {
        Bytes const record = Saved(RedOverBlue(8, 8).get());
        bytes.insert(bytes.end(), record.begin(), record.end() - 4);  // without the sentinel
    }
    auto archive = LoadArchive(bytes);
    // Each picture costs 8 * 8 = 64 pixels. Two fit into 150 and leave 22, too few for the third.
    archive->SetPicturePixelsLeft(150);
    EXPECT_NE(GYBMContext::LoadFromStream(archive.get()), nullptr);
    EXPECT_NE(GYBMContext::LoadFromStream(archive.get()), nullptr);
    EXPECT_EQ(archive->GetPicturePixelsLeft(), 150 - 2 * 64);
    EXPECT_FALSE(archive->HasError());
    EXPECT_EQ(GYBMContext::LoadFromStream(archive.get()), nullptr);
    // Passing the shared budget is an error of the archive, whereas a single picture beyond the
    // size limits, as in the tests above, gives null and leaves the archive readable.
    EXPECT_EQ(archive->GetError(), EQKArchError::PictureTooLarge);
    // The refused picture is not charged: the 22 pixels are still there.
    EXPECT_EQ(archive->GetPicturePixelsLeft(), 150 - 2 * 64);

    // A new archive starts with the whole budget.
    auto fresh = LoadArchive(bytes);
    EXPECT_EQ(fresh->GetPicturePixelsLeft(), CQKArch::kPicturePixelBudget);
}

// libpng takes memory for a text as its header declares before reading
// it: a length past the bytes is refused first.
TEST(GYBMContextStream, AChunkLongerThanTheFileIsRefusedBeforeLibpngSeesIt)
{
    Bytes const whole = crafted_pictures::BlankPng(30, 20);
    // The 25 bytes of the IHDR chunk are length (4), type (4), data (13) and CRC (4).
    constexpr std::size_t kAfterHeader = 8 + 25;  // signature, IHDR
    Bytes huge(whole.begin(), whole.begin() + kAfterHeader);
    // A text chunk declaring nearly 2 GiB, with a few bytes of it.
    Bytes const text{0x7F, 0xFF, 0xFF, 0xF0, 't', 'E', 'X', 't', 'a', 0, 'b', 0, 0, 0, 0};
    huge.insert(huge.end(), text.begin(), text.end());
    // The remaining chunks follow the text, but a reader going by its declared length of
    // 0x7FFFFFF0 would land far beyond them.
    huge.insert(huge.end(), whole.begin() + kAfterHeader, whole.end());
    struct Case {
        char const* what;
        Bytes bytes;
        bool within;
    };
    // Ten bytes past the header leave a chunk's length, its type and two bytes of data. Dropping
    // the last 12 bytes removes exactly IEND, so there no chunk is cut, yet the file must be
    // refused for lacking its end.
    Case const cases[] = {
        {"whole", whole, true},
        {"a text longer than the file", huge, false},
        {"cut in its pixels", Bytes(whole.begin(), whole.begin() + kAfterHeader + 10), false},
        {"ended before IEND", Bytes(whole.begin(), whole.end() - 12), false},
    };
    for (Case const& c : cases) {
        // The chunk check and the decoder are held to the same answer, so neither may accept a
        // file that the other refuses.
        EXPECT_EQ(gy_png_streams::AreChunksWithin(c.bytes.data(), c.bytes.size()), c.within) << c.what;
        EXPECT_EQ(GYPngCodec::Decode(c.bytes.data(), c.bytes.size()) != nullptr, c.within) << c.what;
    }
}

}  // namespace
