// The quick road to a PNG's thumbnail gives the streaming reader's pixels
// for every plain kind (colour types, transparency, each row filter, odd
// sizes), leaves the other kinds to the streaming reader, and makes
// nothing of a damaged file: truncated or with a flipped bit anywhere, it
// is a blank cell, from memory or from a file.

#include "GYPngInflatedThumbnail.h"
#include "GYPngThumbnail.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace png_inflated_thumbnail_test {

using Bytes = std::vector<unsigned char>;

// The tables fill this in by position and stop early where the defaults will do, so a new field
// belongs at the end. The filter is a libpng mask: PNG_ALL_FILTERS lets the encoder choose for
// each row, while a single flag forces one filter on them all.
struct SKind {
    char const* what;
    int colourType;
    int width;
    int height;
    int filter = PNG_ALL_FILTERS;
    int depth = 8;
    bool interlaced = false;
    // Transparency: a key colour for grey and RGB, entry alphas for a
    // palette.
    bool transparency = false;
};

void AppendTo(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the one handed to png_set_write_fn, so the byte vector given there has to
    // stay alive until writing ends. libpng calls this many times, with a piece of the file each
    // time.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

int ChannelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    // Grey has one sample, and so has a palette pixel, which is just an index.
    default:
        return 1;
    }
}

// Gradients with grain, so that every filter has work to do; the key
// colour (grey 40, RGB 40/40/40) shows up now and then, alpha varies.
Bytes Write(SKind const& kind)
{
    int const channels = ChannelsOf(kind.colourType);
    int const sampleBytes = kind.depth == 16 ? 2 : 1;
    // Depths below 8 still get a byte per pixel here, so those rows are longer than libpng needs:
    // 40 pixels of 4 bits take up only the first 20 of 40 bytes.
    std::size_t const rowBytes = static_cast<std::size_t>(kind.width) * channels * sampleBytes;
    std::vector<unsigned char> rows(rowBytes * kind.height);
    // The fixed start value makes the same picture on every run, so a failure can be repeated. The
    // arithmetic is unsigned and may wrap freely.
    std::uint32_t grain = 12345;
    for (int y = 0; y < kind.height; ++y)
        for (int x = 0; x < kind.width; ++x) {
            grain = grain * 1103515245u + 12345u;
            bool const key = (x + y) % 7 == 0;
            for (int c = 0; c < channels; ++c) {
                // Palette values are cut to below 200, the number of entries in an 8-bit palette
                // here. Otherwise every seventh diagonal gets the key value 40 if there is no
                // alpha channel. An alpha sample is 0 in columns 0, 5, 10, 255 in the columns
                // after those, and varied elsewhere, so fully clear, opaque and partial pixels all
                // occur.
                unsigned value = (x * 9 + y * 5 + c * 60 + (grain >> 16) % 13) & 0xFF;
                if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
                    value %= 200;
                else if (key && c < 3 && channels != 2 && channels != 4)
                    value = 40;
                else if ((channels == 2 && c == 1) || (channels == 4 && c == 3))
                    value = x % 5 == 0 ? 0 : (x % 5 == 1 ? 255 : (y * 31 + x) & 0xFF);
                unsigned char* at =
                    rows.data() + static_cast<std::size_t>(y) * rowBytes + (x * channels + c) * sampleBytes;
                // PNG stores 16-bit samples with the high byte first. The low byte is made to
                // differ from it, so the two cannot be confused.
                at[0] = static_cast<unsigned char>(value);
                if (sampleBytes == 2)
                    at[1] = static_cast<unsigned char>(value ^ 0x5A);
            }
        }
    // libpng wants one pointer per row into the pixel buffer, which must not be resized from here
    // until the file is written.
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kind.height; ++y)
        pointers.push_back(rows.data() + static_cast<std::size_t>(y) * rowBytes);
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_IHDR(png, info, kind.width, kind.height, kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kind.filter);
    std::vector<png_color> palette;
    // The palette may not have more entries than the depth can address: 200 at 8 bits, but 16 at 4
    // bits.
    for (int k = 0; k < std::min(200, 1 << kind.depth); ++k)
        palette.push_back({static_cast<png_byte>(k), static_cast<png_byte>(255 - k), static_cast<png_byte>(k * 7)});
    std::vector<png_byte> alphas;
    // Only 150 alphas are given for 200 entries; PNG treats the entries without one as opaque. The
    // values cycle through 0, 255 and the index itself.
    for (int k = 0; k < 150; ++k)
        alphas.push_back(static_cast<png_byte>(k % 3 == 0 ? 0 : k % 3 == 1 ? 255 : k));
    png_color_16 key{};
    // Setting every field lets one key serve both grey and RGB files.
    key.gray = key.red = key.green = key.blue = 40;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // For a palette the 150 alphas count. For other colour types the count is 0 and the key colour
    // is what gets written.
    if (kind.transparency)
        png_set_tRNS(png, info, alphas.data(), kind.colourType == PNG_COLOR_TYPE_PALETTE ? 150 : 0, &key);
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void ExpectSamePicture(GYPngThumbnail::SPicture const& quick, GYPngThumbnail::SPicture const& streamed)
{
    cairo_surface_t* const a = quick.picture.get();
    cairo_surface_t* const b = streamed.picture.get();
    EXPECT_EQ(quick.fileWidth, streamed.fileWidth);
    EXPECT_EQ(quick.fileHeight, streamed.fileHeight);
    // The sizes are asserted before the rows are compared, since a smaller second surface would be
    // read past its end.
    ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
    ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
    // Only the pixels of a row are compared, four bytes each. The stride may add padding whose
    // content means nothing, and each surface steps by its own stride.
    int const rowBytes = cairo_image_surface_get_width(a) * 4;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
        ASSERT_EQ(std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                              cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b), rowBytes),
                  0)
            << "row " << y;
}

TEST(GYPngInflatedThumbnail, EveryPlainKindGivesTheStreamingReadersPixels)
{
    // In the last group, five RGB pixels make 15 bytes and four RGBA pixels exactly 16. 23 RGB
    // pixels make 69 bytes, four blocks and 5 over, and 13 RGBA pixels make 52, three blocks and 4
    // over.
    SKind const kinds[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, 33, 17},
        {"grey with a key", PNG_COLOR_TYPE_GRAY, 33, 17, PNG_ALL_FILTERS, 8, false, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 31, 19},
        {"RGB", PNG_COLOR_TYPE_RGB, 130, 97},
        {"RGB with a key", PNG_COLOR_TYPE_RGB, 45, 29, PNG_ALL_FILTERS, 8, false, true},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 97, 130},
        {"palette", PNG_COLOR_TYPE_PALETTE, 40, 23},
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 40, 23, PNG_ALL_FILTERS, 8, false, true},
        {"one pixel", PNG_COLOR_TYPE_RGB, 1, 1},
        {"one column", PNG_COLOR_TYPE_RGB_ALPHA, 1, 77},
        {"one row", PNG_COLOR_TYPE_GRAY, 300, 1},
        {"RGB, none", PNG_COLOR_TYPE_RGB, 67, 41, PNG_FILTER_NONE},
        {"RGB, sub", PNG_COLOR_TYPE_RGB, 67, 41, PNG_FILTER_SUB},
        {"RGB, up", PNG_COLOR_TYPE_RGB, 67, 41, PNG_FILTER_UP},
        {"RGB, average", PNG_COLOR_TYPE_RGB, 67, 41, PNG_FILTER_AVG},
        {"RGB, paeth", PNG_COLOR_TYPE_RGB, 67, 41, PNG_FILTER_PAETH},
        {"RGBA, average", PNG_COLOR_TYPE_RGB_ALPHA, 67, 41, PNG_FILTER_AVG},
        {"RGBA, paeth", PNG_COLOR_TYPE_RGB_ALPHA, 67, 41, PNG_FILTER_PAETH},
        {"grey, paeth", PNG_COLOR_TYPE_GRAY, 67, 41, PNG_FILTER_PAETH},
        {"grey and alpha, average", PNG_COLOR_TYPE_GRAY_ALPHA, 67, 41, PNG_FILTER_AVG},
        {"grey and alpha, paeth", PNG_COLOR_TYPE_GRAY_ALPHA, 67, 41, PNG_FILTER_PAETH},
        {"palette, sub", PNG_COLOR_TYPE_PALETTE, 67, 41, PNG_FILTER_SUB},
        {"RGBA, none", PNG_COLOR_TYPE_RGB_ALPHA, 67, 41, PNG_FILTER_NONE},
        {"RGBA, sub", PNG_COLOR_TYPE_RGB_ALPHA, 67, 41, PNG_FILTER_SUB},
        {"RGBA, up", PNG_COLOR_TYPE_RGB_ALPHA, 67, 41, PNG_FILTER_UP},
        // Rows shorter than a block of sixteen bytes, one block with a
        // pixel over, exactly one block, several with a few bytes over.
        {"RGB, average, five wide", PNG_COLOR_TYPE_RGB, 5, 9, PNG_FILTER_AVG},
        {"RGB, paeth, six wide", PNG_COLOR_TYPE_RGB, 6, 9, PNG_FILTER_PAETH},
        {"RGB, sub, 23 wide", PNG_COLOR_TYPE_RGB, 23, 9, PNG_FILTER_SUB},
        {"RGBA, average, four wide", PNG_COLOR_TYPE_RGB_ALPHA, 4, 9, PNG_FILTER_AVG},
        {"RGBA, paeth, 13 wide", PNG_COLOR_TYPE_RGB_ALPHA, 13, 9, PNG_FILTER_PAETH},
        {"RGBA, sub, three wide", PNG_COLOR_TYPE_RGB_ALPHA, 3, 9, PNG_FILTER_SUB},
    };
    for (SKind const& kind : kinds) {
        SCOPED_TRACE(kind.what);
        Bytes const png = Write(kind);
        // 1000 exceeds the longest side in the table, 300, so nothing has to shrink. At 16 the
        // single row and the single column are the hard cases: scaling their short side in
        // proportion gives less than one pixel.
        for (int const maxSide : {16, 64, 1000}) {
            auto const quick = GYPngInflatedThumbnail::Read(png.data(), png.size(), maxSide);
            // The streaming reader is called directly, so that the comparison is between the two
            // roads and not between one and itself.
            auto const streamed = GYPngThumbnail::ReadStreaming(png.data(), png.size(), maxSide);
            ASSERT_TRUE(quick.has_value()) << maxSide;
            ASSERT_TRUE(streamed.has_value()) << maxSide;
            ExpectSamePicture(*quick, *streamed);
        }
    }
}

TEST(GYPngInflatedThumbnail, OtherKindsAreLeftToTheStreamingReader)
{
    SKind const kinds[] = {
        {"interlaced", PNG_COLOR_TYPE_RGB, 40, 30, PNG_ALL_FILTERS, 8, true},
        {"16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 40, 30, PNG_ALL_FILTERS, 16},
        {"4-bit palette", PNG_COLOR_TYPE_PALETTE, 40, 30, PNG_ALL_FILTERS, 4},
        {"1-bit grey", PNG_COLOR_TYPE_GRAY, 40, 30, PNG_ALL_FILTERS, 1},
    };
    for (SKind const& kind : kinds) {
        SCOPED_TRACE(kind.what);
        Bytes const png = Write(kind);
        // An empty result here means that the quick road declines the file, not that it is
        // damaged; the general Read must still deliver a picture.
        EXPECT_FALSE(GYPngInflatedThumbnail::Read(png.data(), png.size(), 16).has_value());
        auto const read = GYPngThumbnail::Read(png.data(), png.size(), 16);
        ASSERT_TRUE(read.has_value());
        // The reported width is that of the file, although the thumbnail was limited to 16.
        EXPECT_EQ(read->fileWidth, 40);
    }
}

// A picture whose inflated rows would pass the quick road's cap (here
// 5200 x 5000 RGBA, black, written row by row) is read by the stream,
// which holds one row at a time.
TEST(GYPngInflatedThumbnail, APictureOverTheCapIsLeftToTheStreamingReader)
{
    int const width = 5200, height = 5000;
    // Each inflated row carries one filter byte before its pixels, so the total is (5200 * 4 + 1)
    // * 5000 = 104,005,000 bytes. If the cap is ever raised beyond that, the test stops here
    // instead of quietly checking nothing.
    ASSERT_GT((std::size_t{width} * 4 + 1) * height, GYPngInflatedThumbnail::kMaxInflatedBytes);
    Bytes png;
    // One black row is written 5000 times, so the test never holds the whole picture in memory.
    std::vector<unsigned char> const row(std::size_t{width} * 4, 0);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    png_set_write_fn(writer, &png, AppendTo, nullptr);
    png_set_IHDR(writer, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The lowest compression effort keeps the encoding of about 100 megabytes quick, and black
    // rows still shrink to little.
    png_set_compression_level(writer, 1);
    png_write_info(writer, info);
    for (int y = 0; y < height; ++y)
        png_write_row(writer, row.data());
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);

    EXPECT_FALSE(GYPngInflatedThumbnail::Read(png.data(), png.size(), 64).has_value());
    auto const read = GYPngThumbnail::Read(png.data(), png.size(), 64);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->fileWidth, width);
    // The width is the longer side, so it is the one brought to the limit of 64.
    EXPECT_EQ(cairo_image_surface_get_width(read->picture.get()), 64);
}

// Every truncation and a flipped bit in every byte of the signature, the
// header, the pixel chunks and the end: no picture, whichever road.
TEST(GYPngInflatedThumbnail, ADamagedFileGivesNoPicture)
{
    Bytes const whole = Write({"RGB", PNG_COLOR_TYPE_RGB, 45, 29});
    // The undamaged file must load first; otherwise a reader that refused everything would pass
    // all the checks below.
    ASSERT_TRUE(GYPngInflatedThumbnail::Read(whole.data(), whole.size(), 16).has_value());
    // The lengths run from nothing up to one byte short of the whole, so even a file that lacks
    // only the last byte of its closing checksum has to be refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(GYPngInflatedThumbnail::Read(whole.data(), length, 16).has_value()) << length;
        EXPECT_FALSE(GYPngThumbnail::Read(whole.data(), length, 16).has_value()) << length;
    }
    for (std::size_t at = 0; at < whole.size(); ++at)
        for (int const bit : {0, 3, 7}) {
            // A fresh copy each time keeps the damage to a single bit. The checksum of a chunk
            // covers its type and data but not its length field, so a changed length has to be
            // caught in another way.
            Bytes flipped = whole;
            flipped[at] ^= static_cast<unsigned char>(1 << bit);
            EXPECT_FALSE(GYPngInflatedThumbnail::Read(flipped.data(), flipped.size(), 16).has_value()) << at;
            EXPECT_FALSE(GYPngThumbnail::Read(flipped.data(), flipped.size(), 16).has_value()) << at;
        }
}

// From a file, as a folder's photos are read: whole, then cut short.
TEST(GYPngInflatedThumbnail, ATruncatedFileGivesNoPicture)
{
    Bytes const whole = Write({"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 97, 130});
    std::string path = testing::TempDir() + "/truncatedXXXXXX";
    // mkstemp replaces the six X characters in the string itself, which is why the path is not
    // const and why unlink can use it later.
    int const file = ::mkstemp(path.data());
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, whole.data(), whole.size()), static_cast<ssize_t>(whole.size()));
    // Writing leaves the file offset at the end, so it is moved back before the descriptor is
    // read. The same is done before each later read.
    ASSERT_EQ(::lseek(file, 0, SEEK_SET), 0);
    auto const read = GYPngThumbnail::ReadFile(file, 64);
    ASSERT_TRUE(read.has_value());
    auto const streamed = GYPngThumbnail::ReadStreaming(whole.data(), whole.size(), 64);
    ExpectSamePicture(*read, *streamed);
    // The lengths fall from one to the next, so ftruncate always cuts and never pads with zeros.
    // Taking off 12 bytes removes just the closing IEND chunk and leaves all pixel data in place.
    // At 40 bytes the signature and header, 33 bytes together, survive, but the next chunk's
    // length and type are one byte short.
    for (std::size_t const length : {whole.size() - 1, whole.size() - 12, whole.size() / 2, std::size_t{40}}) {
        ASSERT_EQ(::ftruncate(file, static_cast<off_t>(length)), 0);
        ASSERT_EQ(::lseek(file, 0, SEEK_SET), 0);
        EXPECT_FALSE(GYPngThumbnail::ReadFile(file, 64).has_value()) << length;
    }
    ::close(file);
    ::unlink(path.c_str());
}

}  // namespace png_inflated_thumbnail_test
