// PNG files read straight into thumbnails (the photos of a folder the user
// chose, the desktop's cached thumbnails): whatever is read is no larger
// than the square asked for, and nothing crashes or reads past the bytes.
// Seeds: PngThumbnailSeeds writes thumbnails with the cache's texts, plain
// and interlaced pictures come from the picture file seeds.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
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
    return 0;
}
