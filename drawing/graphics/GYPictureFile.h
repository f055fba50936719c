#pragma once
// Picture files in memory, through gdk-pixbuf. Reading knows PNG, JPEG, GIF
// (its first frame), TIFF, BMP and ICO, recognised by their first bytes;
// nothing else reaches a decoder, whatever loaders are installed. Writing
// knows PNG, JPEG, TIFF, BMP and ICO.

#include <cstddef>
#include <optional>
#include <string>

#include "GYGraphicFileTypes.h"
#include "GYSurface.h"

class GYPictureFile {
public:
    // The picture in the working layout; null for other or damaged data
    // (a BMP must be whole: GYBmpCheck) and for pictures beyond the size
    // limits for decoded pictures, which are refused once their header is
    // read, before their pixels are allocated.
    static GYSurfacePtr Decode(unsigned char const* bytes, std::size_t length);
    // The file's bytes; nothing for types that cannot be written and for
    // pictures the writer refuses. Types without transparency (JPEG, BMP)
    // show the picture over white. `quality` (0 to 1) is JPEG's.
    static std::optional<std::string> Encode(cairo_surface_t* picture, GYGraphicFileTypes type, double quality);
    // Encodes into a file through a temporary file renamed over the target,
    // so a failed save leaves an existing file as it was. Type 1 takes the
    // type from the path's extension.
    static bool Save(cairo_surface_t* picture, wchar_t const* path, GYGraphicFileTypes type, double quality);
};
