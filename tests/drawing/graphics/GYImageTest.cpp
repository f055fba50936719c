/*
 * Checks images on their way in and out: from files, memory, raster blocks and named resources,
 * and back to files or bytes in each format. Most tests start from a small bitmap or file of known
 * colours, pass it through GYImage and turn the result back into a GYBMContext to read single
 * pixels. Files live in a TemporaryFolder made by each test that needs one. The named-image test
 * also swaps the static GYImage::m_pImageMap and has to put it back.
 */
#include "GYImage.h"

#include "BitmapTestSupport.h"
#include "GYImageMap.h"
#include "GYRaster.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using namespace bitmap_test;
using namespace picture_fixtures;

// Colours of lossy files are compared with a tolerance.
void ExpectNear(Rgba actual, Rgba expected, int tolerance, std::string const& what)
{
    EXPECT_LE(std::abs(actual.red - expected.red), tolerance) << what << ": " << actual;
    EXPECT_LE(std::abs(actual.green - expected.green), tolerance) << what << ": " << actual;
    EXPECT_LE(std::abs(actual.blue - expected.blue), tolerance) << what << ": " << actual;
    // Alpha gets no tolerance: a JPEG stores none, so compression loss cannot excuse a different
    // value.
    EXPECT_EQ(actual.alpha, expected.alpha) << what;
}

TEST(GYImage, PictureFilesLoadUpright)
{
    struct Case {
        const char* name;
        Bytes bytes;
        int tolerance;
    };
    // Only the JPEG needs a tolerance. The entry without an extension shows that the content, not
    // the name, tells the loader what the file is.
    Case const cases[] = {
        {"picture.png", Png(), 0},       {"picture.jpg", Jpeg(), 12}, {"first-frame.gif", AnimatedGif(), 0},
        {"picture.tif", Tiff(), 0},      {"picture.bmp", Bmp(), 0},
        {"no-extension", Png(), 0},
    };
    TemporaryFolder folder;
    for (Case const& c : cases) {
        folder.Write(c.name, c.bytes);
        GYImage image;
        ASSERT_TRUE(image.LoadFromFile(folder.WidePath(c.name).c_str())) << c.name;
        EXPECT_EQ(image.GetWidth(), kWidth) << c.name;
        EXPECT_EQ(image.GetHeight(), kHeight) << c.name;
        auto bitmap = GYBMContext::FromImage(&image);
        ASSERT_NE(bitmap, nullptr) << c.name;
        // Two pixels near the top and two near the bottom are read, at opposite sides, so a
        // picture loaded with its rows reversed would show blue where red is expected.
        ExpectNear(StoredAt(*bitmap, 0, 0), kRed, c.tolerance, c.name);
        ExpectNear(StoredAt(*bitmap, kWidth - 1, 1), kRed, c.tolerance, c.name);
        ExpectNear(StoredAt(*bitmap, 0, kHeight - 1), kBlue, c.tolerance, c.name);
        ExpectNear(StoredAt(*bitmap, kWidth - 1, kHeight - 2), kBlue, c.tolerance, c.name);
    }
}

TEST(GYImage, FilesThatHoldNoUsablePictureDoNotLoad)
{
    Bytes png = Png();
    Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    Bytes flipped = png;
    // A PNG ends with a 12-byte IEND chunk, and the chunk before that ends with a 4-byte checksum.
    // Twenty bytes from the end therefore lies in that chunk's data, which the checksum covers.
    flipped[png.size() - 20] ^= 0xFF;
    Bytes gifWithoutFrames = AnimatedGif();
    // The signature and screen descriptor of a GIF take 13 bytes, and 12 more make room for four
    // colours of three bytes. The file stops there, before a frame begins.
    gifWithoutFrames.resize(13 + 12);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // 20000 by 20000 declares 400 million pixels. In a BMP a negative height means that the top
    // row comes first, so -40000 still stands for 40,000 rows.
    Case const cases[] = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated.png", truncated},
        {"flipped.png", flipped},
        {"frameless.gif", gifWithoutFrames},
        {"picture.xpm", {'/', '*', ' ', 'X', 'P', 'M', ' ', '*', '/', '\n'}},
        {"picture.svg", {'<', 's', 'v', 'g', '/', '>'}},
        {"huge.bmp", BmpDeclaring(30000, 30000)},
        {"too-many-pixels.bmp", BmpDeclaring(20000, 20000)},
        {"upside-down-huge.bmp", BmpDeclaring(100, -40000)},
    };
    TemporaryFolder folder;
    for (Case const& c : cases) {
        folder.Write(c.name, c.bytes);
        GYImage image;
        // The image holds a picture before the load, so finding it empty afterwards proves that
        // the failed load cleared it. LoadFromResource behaves differently and keeps the old
        // picture.
        ASSERT_TRUE(image.CreateFromBMContext(RedOverBlue(2, 2).get()));
        EXPECT_FALSE(image.LoadFromFile(folder.WidePath(c.name).c_str())) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
    GYImage image;
    EXPECT_FALSE(image.LoadFromFile(folder.WidePath("missing.png").c_str()));
    EXPECT_FALSE(image.LoadFromFile(nullptr));
    EXPECT_FALSE(image.LoadFromFile(std::wstring(folder.Path().begin(), folder.Path().end()).c_str()))
        << "a folder";
    EXPECT_EQ(GYImage::FromFile(folder.WidePath("missing.png").c_str()), nullptr);
}

TEST(GYImage, SaveToFileTakesTheTypeFromTheExtension)
{
    TemporaryFolder folder;
    auto bitmap = RedOverBlue(kWidth, kHeight);
    // GYGFT_UNKNOWN leaves the choice of format to the extension; an explicit type would override
    // it.
    ASSERT_TRUE(bitmap->SaveToFile(folder.WidePath("saved.png").c_str(), GYGFT_UNKNOWN, 1.0));
    ASSERT_TRUE(bitmap->SaveToFile(folder.WidePath("saved.jpg").c_str(), GYGFT_UNKNOWN, 1.0));

    Bytes const png = ReadFile(folder.Path() + "/saved.png");
    DecodedPng const decoded = DecodePng(png.data(), png.size());
    ASSERT_TRUE(decoded.ok) << "a PNG";
    EXPECT_EQ(decoded.At(0, 0), kRed) << "row 0 of the file is row 0 in memory";
    EXPECT_EQ(decoded.At(0, kHeight - 1), kBlue);

    Bytes const jpeg = ReadFile(folder.Path() + "/saved.jpg");
    // The length is asserted first because the next line reads three bytes from the start.
    ASSERT_GE(jpeg.size(), 3u);
    EXPECT_EQ(Bytes(jpeg.begin(), jpeg.begin() + 3), (Bytes{0xFF, 0xD8, 0xFF})) << "a JPEG";
    auto reloaded = GYImage::FromFile(folder.WidePath("saved.jpg").c_str());
    ASSERT_NE(reloaded, nullptr);
    auto back = GYBMContext::FromImage(reloaded.get());
    ExpectNear(StoredAt(*back, 1, 0), kRed, 12, "JPEG top");
    ExpectNear(StoredAt(*back, 1, kHeight - 1), kBlue, 12, "JPEG bottom");

    // These formats keep every pixel, so the reloaded picture must equal the source with no
    // tolerance.
    for (const char* name : {"saved.tif", "saved.bmp", "saved.ico"}) {
        EXPECT_TRUE(bitmap->SaveToFile(folder.WidePath(name).c_str(), GYGFT_UNKNOWN, 1.0)) << name;
        auto image = GYImage::FromFile(folder.WidePath(name).c_str());
        ASSERT_NE(image, nullptr) << name;
        auto copy = GYBMContext::FromImage(image.get());
        EXPECT_TRUE(GYBMContext::AreEqual(copy.get(), bitmap.get())) << name;
    }
}

TEST(GYImage, GifHoldsTheMostUsedColoursOfAnyPicture)
{
    TemporaryFolder folder;
    // Few colours are kept exactly.
    auto flat = RedOverBlue(kWidth, kHeight);
    // The capital extension shows that letter case does not matter. Two colours fit easily in a
    // GIF palette of at most 256.
    ASSERT_TRUE(flat->SaveToFile(folder.WidePath("flat.GIF").c_str(), GYGFT_UNKNOWN, 1.0));
    auto image = GYImage::FromFile(folder.WidePath("flat.GIF").c_str());
    ASSERT_NE(image, nullptr);
    auto copy = GYBMContext::FromImage(image.get());
    EXPECT_TRUE(GYBMContext::AreEqual(copy.get(), flat.get()));

    // 65,536 colours: a large flat area keeps its colour, a gradient stays
    // near, and the picture keeps its size.
    auto many = NewBitmap(256, 320);
    // Rows 0 to 255 hold each red and green pair once. Rows 256 to 319 repeat one colour 64 * 256
    // = 16,384 times, which makes it by far the most used.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 256; ++x)
            Store(*many, x, y, y < 256 ? Rgba{x, y, 128, 255} : Rgba{40, 160, 90, 255});
    ASSERT_TRUE(many->SaveToFile(folder.WidePath("many.gif").c_str(), GYGFT_UNKNOWN, 1.0));
    auto reloaded = GYImage::FromFile(folder.WidePath("many.gif").c_str());
    ASSERT_NE(reloaded, nullptr);
    auto back = GYBMContext::FromImage(reloaded.get());
    ASSERT_EQ(back->GetWidth(), 256);
    ASSERT_EQ(back->GetHeight(), 320);
    EXPECT_EQ(StoredAt(*back, 100, 300), (Rgba{40, 160, 90, 255}));
    // The gradient's colours share the palette entries left over, so each pixel gets a
    // neighbouring colour and may be off by up to 40 in a channel.
    ExpectNear(StoredAt(*back, 128, 128), Rgba{128, 128, 128, 255}, 40, "gradient");
    ExpectNear(StoredAt(*back, 20, 230), Rgba{20, 230, 128, 255}, 40, "gradient");
}

TEST(GYImage, JpegQualityChangesTheSize)
{
    auto bitmap = NewBitmap(64, 64);
    // The products and the XOR wrap around, which gives strong detail everywhere. A flat picture
    // would compress to much the same size at either quality.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            Store(*bitmap, x, y, Rgba{(x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 4 % 256, 255});
    GYImage image;
    ASSERT_TRUE(image.CreateFromBMContext(bitmap.get()));
    std::size_t const high = image.SaveToMemory(GYGFT_JPEG, 1.0).size();
    std::size_t const low = image.SaveToMemory(GYGFT_JPG, 0.2).size();
    // An empty result from a failed save would satisfy the comparison below, so the smaller size
    // is checked first.
    EXPECT_GT(low, 0u);
    EXPECT_GT(high, low * 2);
}

TEST(GYImage, TransparencyBecomesWhiteWhereTheFileCannotHoldIt)
{
    auto bitmap = NewBitmap(4, 4);
    // Stored colours are premultiplied: 128 under alpha 128 is full red at half strength. Over
    // white, red becomes 128 + 127 = 255 and the other channels 0 + 127 = 127. The PNG holds
    // straight colours, so there the same pixel reads 255, 0, 0 with alpha 128.
    Store(*bitmap, 0, 0, Rgba{128, 0, 0, 128});
    GYImage image;
    ASSERT_TRUE(image.CreateFromBMContext(bitmap.get()));
    std::string const bmp = image.SaveToMemory(GYGFT_BMP, 1.0);
    auto loaded = GYImage::FromMemory(reinterpret_cast<unsigned char const*>(bmp.data()), bmp.size());
    ASSERT_NE(loaded, nullptr);
    auto back = GYBMContext::FromImage(loaded.get());
    EXPECT_EQ(StoredAt(*back, 3, 3), kWhite);
    ExpectNear(StoredAt(*back, 0, 0), Rgba{255, 127, 127, 255}, 1, "half-transparent red over white");

    std::string const png = image.SaveToMemory(GYGFT_PNG, 1.0);
    DecodedPng const decoded = DecodePng(reinterpret_cast<unsigned char const*>(png.data()), png.size());
    EXPECT_EQ(decoded.At(3, 3).alpha, 0) << "PNG keeps transparency";
    EXPECT_EQ(decoded.At(0, 0), (Rgba{255, 0, 0, 128}));
}

TEST(GYImage, FailedSavesLeaveNoFileAndKeepTheOldOne)
{
    TemporaryFolder folder;
    Bytes const old = {'o', 'l', 'd'};
    struct Case {
        const char* name;
        GYGraphicFileTypes type;
    };
    // The second entry has a usable extension, but the explicit type wins and cannot be written.
    // The last fails on size, as the bitmap is 300 wide and an icon side goes up to 256.
    Case const cases[] = {
        {"picture.tga", GYGFT_UNKNOWN},  {"picture.png", GYGFT_SGI}, {"picture.xyz", GYGFT_UNKNOWN},
        {"picture.pdf", GYGFT_UNKNOWN},  {"big.ico", GYGFT_ICO},
    };
    auto big = NewBitmap(300, 10);
    for (Case const& c : cases) {
        // An old file is in place before each save, so the check covers both a refused save and
        // one that would empty the target first.
        folder.Write(c.name, old);
        EXPECT_FALSE(big->SaveToFile(folder.WidePath(c.name).c_str(), c.type, 1.0)) << c.name;
        EXPECT_EQ(ReadFile(folder.Path() + "/" + c.name), old) << c.name;
    }
    EXPECT_FALSE(big->SaveToFile(folder.WidePath("no-folder/picture.png").c_str(), GYGFT_UNKNOWN, 1.0));
    EXPECT_FALSE(GYImage().SaveToFile(folder.WidePath("empty.png").c_str(), GYGFT_PNG, 1.0));
    // Each case left exactly one file, so the count equals the number of cases. A stray temporary
    // file, or an empty.png from the save of an empty image, would raise it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}),
              static_cast<std::ptrdiff_t>(std::size(cases)))
        << "no temporary file is left behind";
}

TEST(GYImage, RawPixelsAndRasterBlocks)
{
    // Two pixels of four bytes in the order blue, green, red, alpha, making one row of 8 bytes.
    // The third byte, 200, is the red of the first pixel.
    std::vector<unsigned char> pixels = {0, 0, 200, 0, 255, 0, 0, 0};  // straight alpha first, no alpha set
    std::vector<unsigned char> const original = pixels;
    auto image = GYImage::FromMemory(pixels.data(), 2, 1, 8, GYPF_ARGB, nullptr, 0, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixels, original) << "the caller's pixels are not touched";
    auto bitmap = GYBMContext::FromImage(image.get());
    EXPECT_EQ(StoredAt(*bitmap, 0, 0), (Rgba{200, 0, 0, 255})) << "all-zero alpha means opaque";
    EXPECT_EQ(GYImage::FromMemory(pixels.data(), 2, 1, 8, GYPF_INDEXED_8, nullptr, 0, false), nullptr);

    GYRasterPtr raster = GYRasterCreate(pixels.data(), 2, 1, 8, GYPF_XRGB);
    ASSERT_NE(raster, nullptr);
    // The total counts the 24-byte header as well as the single row of 8 bytes.
    EXPECT_EQ(raster->totalSize, 24u + 8u);
    auto fromRaster = GYImage::FromRasterHeader(raster.get());
    ASSERT_NE(fromRaster, nullptr);
    EXPECT_EQ(fromRaster->GetWidth(), 2);
    GYRasterPtr copy = GYRasterCopy(raster.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy.get(), raster.get(), raster->totalSize), 0);

    struct Case {
        const char* what;
        GYRasterHeader header;
    };
    // Each header breaks one rule. Two rows of 8 need 16 bytes where 8 follow the header; four
    // pixels need 16 bytes a row, not 8; a total of 8 is less than the header itself; and
    // 0x40000001 rows of 0x40000000 bytes come to more than 32 bits can hold, so the product needs
    // a wider type.
    Case const damaged[] = {
        {"rows beyond the total", {24 + 8, 2, 2, 8, GYPF_XRGB, 0}},
        {"rows shorter than the width", {24 + 8, 4, 1, 8, GYPF_XRGB, 0}},
        {"total below the header", {8, 1, 1, 4, GYPF_XRGB, 0}},
        {"sizes that overflow 32 bits", {24 + 8, 2, 0x40000001, 0x40000000, GYPF_XRGB, 0}},
    };
    for (Case const& c : damaged) {
        // The block really holds only eight bytes after the header, so the sizes have to be judged
        // before a pixel is read.
        std::vector<unsigned char> block(sizeof(GYRasterHeader) + 8, 0);
        std::memcpy(block.data(), &c.header, sizeof c.header);
        auto const* header = reinterpret_cast<GYRasterHeader const*>(block.data());
        EXPECT_EQ(GYImage::FromRasterHeader(header), nullptr) << c.what;
        EXPECT_EQ(GYRasterCopy(header), nullptr) << c.what;
    }
}

TEST(GYImage, CopiesAreIndependent)
{
    auto bitmap = RedOverBlue(4, 4);
    GYImage image;
    ASSERT_TRUE(image.CreateFromBMContext(bitmap.get()));
    // The bitmap is painted over after the image was made, and the image is destroyed after it was
    // copied. Shared pixels at either step would show up as white or as a missing picture.
    Paint(*bitmap, 0, 0, 4, 4, kWhite);
    GYImage copy(image);
    image.Destroy();
    auto back = GYBMContext::FromImage(&copy);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoredAt(*back, 0, 0), kRed) << "the image was a snapshot, and the copy its own";
    EXPECT_EQ(GYBMContext::FromImage(&image), nullptr);
}

TEST(GYImage, NamedImagesComeFromTheApplicationsFolder)
{
    TemporaryFolder folder;
    folder.Write("border_ZV5_05 small.png", Png());
    GYImageMap map;
    map.SetFolder(std::wstring(folder.Path().begin(), folder.Path().end()));
    // The registered name has no extension, yet the file is stored with .png, so the lookup
    // supplies it.
    map.Register(396, L"border_ZV5_05 small");
    map.Register(397, L"missing");
    GYImageMap* const previous = GYImage::m_pImageMap;
    // The map is a local object behind a static pointer, so the old pointer must be restored
    // before the test ends. The checks in between are EXPECT and not ASSERT because an early
    // return would leave the pointer dangling for later tests.
    GYImage::m_pImageMap = &map;

    GYImage image;
    EXPECT_TRUE(image.LoadFromResource(396));
    EXPECT_EQ(image.GetWidth(), kWidth);
    EXPECT_EQ(map.GetImageString(395), nullptr);
    EXPECT_FALSE(image.LoadFromResource(395));
    // Number 395 was never registered, while 397 has a name but no file. Both fail without
    // disturbing the picture loaded from 396.
    EXPECT_FALSE(image.LoadFromResource(397));
    EXPECT_EQ(image.GetWidth(), kWidth) << "a failed load leaves the image as it was";

    GYImage::m_pImageMap = previous;
}

}  // namespace
