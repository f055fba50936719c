// PNG files read straight into thumbnails (the photos of a folder the user
// chose, the desktop's cached thumbnails): whatever is read is no larger
// than the square asked for, and nothing crashes or reads past the bytes.
// Both roads are read: the quick one (whole-buffer inflating, its own
// chunk walk and unfiltering) and libpng's stream; where both give a
// picture it is the same one.
// Seeds: PngThumbnailSeeds writes thumbnails with the cache's texts and a
// photo-like picture, plain and interlaced pictures come from the picture
// file seeds.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "GYPngInflatedThumbnail.h"
#include "GYPngThumbnail.h"

namespace png_thumbnail_fuzz {

std::uint32_t Crc32(unsigned char const* bytes, std::size_t length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t k = 0; k < length; ++k) {
        crc ^= bytes[k];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Mutations rarely keep a chunk's checksum right, and a wrong one stops
// both roads at once: the chunks' checksums made right again let the
// inflating, unfiltering and expanding behind them be fuzzed too.
std::vector<unsigned char> WithChecksumsRight(std::vector<unsigned char> bytes)
{
    for (std::size_t at = 8; bytes.size() >= at && bytes.size() - at >= 12;) {
        std::size_t const size = std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
                                 std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (size > bytes.size() - at - 12)
            break;
        std::uint32_t const crc = Crc32(bytes.data() + at + 4, size + 4);
        for (int k = 0; k < 4; ++k)
            bytes[at + 8 + size + static_cast<std::size_t>(k)] = static_cast<unsigned char>(crc >> (24 - 8 * k));
        at += size + 12;
    }
    return bytes;
}

void ReadBothRoads(std::vector<unsigned char> const& bytes)
{
    auto const quick = GYPngInflatedThumbnail::Read(bytes.data(), bytes.size(), 64);
    auto const streamed = GYPngThumbnail::ReadStreaming(bytes.data(), bytes.size(), 64);
    if (!quick || !streamed)
        return;
    cairo_surface_t* const a = quick->picture.get();
    cairo_surface_t* const b = streamed->picture.get();
    int const width = cairo_image_surface_get_width(a);
    int const height = cairo_image_surface_get_height(a);
    FUZZ_CHECK(width <= 64 && height <= 64);
    FUZZ_CHECK(width == cairo_image_surface_get_width(b) && height == cairo_image_surface_get_height(b));
    for (int y = 0; y < height; ++y)
        FUZZ_CHECK(std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                               cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b),
                               static_cast<std::size_t>(width) * 4) == 0);
}

}  // namespace png_thumbnail_fuzz

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Its own allocation, so that the sanitizer sees any read past it.
    std::vector<unsigned char> const bytes(data, data + size);
    for (bool const texts : {false, true}) {
        auto const read = GYPngThumbnail::Read(bytes.data(), bytes.size(), 64, texts);
        if (!read)
            continue;
        FUZZ_CHECK(cairo_image_surface_get_width(read->picture.get()) <= 64);
        FUZZ_CHECK(cairo_image_surface_get_height(read->picture.get()) <= 64);
        FUZZ_CHECK(texts || read->texts.empty());
    }
    png_thumbnail_fuzz::ReadBothRoads(bytes);
    png_thumbnail_fuzz::ReadBothRoads(png_thumbnail_fuzz::WithChecksumsRight(bytes));
    return 0;
}
