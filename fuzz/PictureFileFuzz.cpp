// Picture files from outside bytes (a file, a paste, a drop), as the image
// reader decodes them: whatever decodes stays within the budget for
// decoded pictures, and nothing crashes or reads past the bytes. Seeds:
// PictureFileSeeds writes small pictures in every format we write.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "GYPictureFile.h"
#include "GYPictureLimits.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Its own allocation, so that the sanitizer sees any read past it.
    std::vector<unsigned char> const bytes(data, data + size);
    GYSurfacePtr const picture = GYPictureFile::Decode(bytes.data(), bytes.size());
    if (picture)
        FUZZ_CHECK(GYIsDecodedPictureSizeAllowed(cairo_image_surface_get_width(picture.get()),
                                                 cairo_image_surface_get_height(picture.get())));
    return 0;
}
