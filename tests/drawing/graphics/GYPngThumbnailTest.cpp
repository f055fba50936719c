// A PNG read straight into a small picture: each target pixel is the mean
// of its box of the file's pixels (premultiplied, so transparency adds no
// colour), interlaced files come out as plain ones, damaged pixel data is
// refused while a damaged ancillary chunk is skipped, and the text chunks
// a thumbnail cache keeps come back as written.

#include "GYPngThumbnail.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace png_thumbnail_test {

using Bytes = std::vector<unsigned char>;
using Pixel = std::vector<unsigned char>;  // red, green, blue[, alpha]

// libpng calls this for each piece of the file it writes. The io pointer is the Bytes given to
// png_set_write_fn, and the data is copied at once because it is only lent for the length of the
// call.
void AppendTo(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A picture of two halves, left and right, written by libpng itself.
Bytes Halves(int width, int height, Pixel const& left, Pixel const& right, bool interlaced = false,
             bool withText = false)
{
    // The left pixel alone decides between RGB (three samples) and RGBA (four), so the right pixel
    // must have the same number of samples or the rows lose their even length.
    int const channels = static_cast<int>(left.size());
    std::vector<unsigned char> rows;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel const& pixel = x < width / 2 ? left : right;
            rows.insert(rows.end(), pixel.begin(), pixel.end());
        }
    // The row pointers are taken only once rows is complete, since a later insert could move its
    // storage and leave them dangling.
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y)
        pointers.push_back(rows.data() + static_cast<std::size_t>(y) * width * channels);
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Set on info before png_write_png, the text goes out ahead of the image data, so a reader
    // meets the comment chunk before any pixel.
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>("a comment before the pixels");
    if (withText)
        png_set_text(png, info, &text, 1);
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::uint32_t PixelAt(cairo_surface_t* picture, int x, int y)
{
    // Rows are stepped by the stride, which cairo may make wider than four bytes a pixel. The word
    // comes back in native order, alpha in the top byte, then red, green and blue: opaque red is
    // 0xFFFF0000.
    auto const* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * 4, 4);
    return pixel;
}

// Where a chunk's data starts.
std::size_t ChunkData(Bytes const& png, char const* type)
{
    // The first chunk follows the 8-byte signature. Each chunk is a big-endian length, a 4-byte
    // type, the data and a 4-byte CRC, and the loop condition keeps the length and type reads
    // inside the file.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::size_t const length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                   std::size_t{png[at + 2]} << 8 | png[at + 3];
        if (std::memcmp(png.data() + at + 4, type, 4) == 0)
            return at + 8;
        // The 12 bytes are length, type and CRC. IHDR at 8 with 13 bytes of data puts the next
        // chunk at 8 + 13 + 12 = 33.
        at += length + 12;
    }
    // A missing chunk fails the test but does not stop it; the caller goes on with offset 0.
    ADD_FAILURE() << type;
    return 0;
}

Pixel const kRed = {255, 0, 0};
Pixel const kBlue = {0, 0, 255};

// The expected words follow from the boxes. With 160 columns on 64, the colours meet at column 80
// = 32 × 2.5, so target columns 31 and 32 stay pure. In the 2 by 2 picture red sums to 510 over
// four pixels, and (510 + 2) / 4 = 128 gives 0x80. Opaque red beside transparent blue gives alpha
// and red 0x80 but no blue, because that blue is multiplied by zero before it is summed.
TEST(GYPngThumbnail, EachPixelIsTheMeanOfItsBox)
{
    struct Case {
        char const* what;
        Bytes png;
        int maxSide;
        // The size expected of the thumbnail: the longer side shrinks to maxSide and the other in
        // proportion, so 30 by 90 at 30 becomes 10 by 30. A picture already within maxSide is not
        // enlarged.
        int width, height;
        // x, y, expected working-layout pixel
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    } const cases[] = {
        {"halves, 2.5 columns a box", Halves(160, 120, kRed, kBlue), 64, 64, 48,
         {{0, 0, 0xFFFF0000u}, {31, 47, 0xFFFF0000u}, {32, 0, 0xFF0000FFu}, {63, 47, 0xFF0000FFu}}},
        {"interlaced alike", Halves(160, 120, kRed, kBlue, true), 64, 64, 48,
         {{31, 20, 0xFFFF0000u}, {32, 20, 0xFF0000FFu}}},
        {"taller than wide", Halves(30, 90, kRed, kBlue), 30, 10, 30, {{0, 0, 0xFFFF0000u}, {9, 29, 0xFF0000FFu}}},
        {"red and blue in one box", Halves(2, 2, kRed, kBlue), 1, 1, 1, {{0, 0, 0xFF800080u}}},
        {"transparent half adds no colour", Halves(2, 1, {255, 0, 0, 255}, {0, 0, 255, 0}), 1, 1, 1,
         {{0, 0, 0x80800000u}}},
        {"a small picture keeps its size", Halves(8, 4, kRed, kBlue), 64, 8, 4,
         {{3, 3, 0xFFFF0000u}, {4, 0, 0xFF0000FFu}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto const read = GYPngThumbnail::Read(c.png.data(), c.png.size(), c.maxSide);
        // The picture is dereferenced next, so a refused read has to end the test here.
        ASSERT_TRUE(read.has_value());
        cairo_surface_t* picture = read->picture.get();
        EXPECT_EQ(cairo_image_surface_get_width(picture), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(picture), c.height);
        for (auto const& [x, y, expected] : c.pixels)
            EXPECT_EQ(PixelAt(picture, x, y), expected) << x << "," << y;
    }
}

TEST(GYPngThumbnail, DamagedPixelsAreRefusedADamagedCommentIsSkipped)
{
    Bytes const whole = Halves(40, 30, kRed, kBlue, false, true);
    // The undamaged file must be readable first, or the refusals below would prove nothing about
    // the damage.
    ASSERT_TRUE(GYPngThumbnail::Read(whole.data(), whole.size(), 16).has_value());

    // Cut ten bytes into the first IDAT's data: header and comment are whole, but the compressed
    // pixels stop short.
    Bytes truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(ChunkData(whole, "IDAT") + 10));
    EXPECT_FALSE(GYPngThumbnail::Read(truncated.data(), truncated.size(), 16).has_value());

    Bytes flippedPixels = whole;
    // One bit changes and the chunk's stored CRC does not, so the two no longer agree.
    flippedPixels[ChunkData(flippedPixels, "IDAT") + 5] ^= 0x10;
    EXPECT_FALSE(GYPngThumbnail::Read(flippedPixels.data(), flippedPixels.size(), 16).has_value());

    Bytes flippedComment = whole;
    // The data opens with the keyword "Comment" and its zero byte, eight bytes in all, so offset
    // 12 falls inside the text. The keyword stays valid and only the CRC betrays the change.
    flippedComment[ChunkData(flippedComment, "tEXt") + 12] ^= 0x10;
    EXPECT_TRUE(GYPngThumbnail::Read(flippedComment.data(), flippedComment.size(), 16).has_value());

    // A header that declares a side beyond the limits is refused before
    // anything else is read.
    Bytes huge = whole;
    // The first four data bytes of IHDR are the big-endian width, so this turns 40 into
    // 0x7F000028, over two thousand million columns.
    huge[ChunkData(huge, "IHDR")] = 0x7F;
    EXPECT_FALSE(GYPngThumbnail::Read(huge.data(), huge.size(), 16).has_value());
}

TEST(GYPngThumbnail, TextsAndPixelsComeBackAsWritten)
{
    // At a limit of 20 each box is 2 by 2 and the halves meet between target columns 9 and 10, so
    // no box mixes colours. Blue at alpha 128 makes the round trip cover premultiplied pixels as
    // well as opaque ones.
    Bytes const source = Halves(40, 30, {255, 0, 0, 255}, {0, 0, 255, 128});
    auto const small = GYPngThumbnail::Read(source.data(), source.size(), 20);
    ASSERT_TRUE(small.has_value());
    // These are the file's own dimensions, not the 20 by 15 of the reduced picture.
    EXPECT_EQ(small->fileWidth, 40);
    EXPECT_EQ(small->fileHeight, 30);
    GYPngThumbnail::Texts const texts = {{"Thumb::URI", "file:///pictures/a%20b.png"}, {"Thumb::MTime", "1700000000"}};
    std::optional<std::string> const encoded = GYPngThumbnail::Encode(small->picture.get(), texts);
    ASSERT_TRUE(encoded.has_value());

    auto const* bytes = reinterpret_cast<unsigned char const*>(encoded->data());
    // The encoded picture is 20 by 15, within the limit of 20, so it is read one to one and can be
    // compared pixel by pixel. The last argument asks for the texts.
    auto const again = GYPngThumbnail::Read(bytes, encoded->size(), 20, true);
    ASSERT_TRUE(again.has_value());
    // Going through a map makes the comparison independent of the order in which the texts were
    // listed.
    EXPECT_EQ(again->texts, (std::map<std::string, std::string>(texts.begin(), texts.end())));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(PixelAt(again->picture.get(), x, y), PixelAt(small->picture.get(), x, y)) << x << "," << y;
    EXPECT_TRUE(GYPngThumbnail::Read(bytes, encoded->size(), 20)->texts.empty()) << "texts only when asked for";
}

}  // namespace png_thumbnail_test
