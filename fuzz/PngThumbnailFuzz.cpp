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
    auto const quick = GYPngInflatedThumbnail::Read(bytes.data(), bytes.size(), 64);
    auto const streamed = GYPngThumbnail::ReadStreaming(bytes.data(), bytes.size(), 64);
    if (quick && streamed) {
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
    return 0;
}
