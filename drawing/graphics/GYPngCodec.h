#pragma once
// PNG in memory for the bitmaps' stream form: 8-bit straight RGBA, top row
// first, libpng's default compression. Decoding accepts every PNG colour
// type and depth and yields the working layout.

#include <cstddef>
#include <optional>
#include <string>

#include "GYSurface.h"

class GYPngCodec {
public:
    // Premultiplied working-layout rows, top row first; nothing on failure.
    static std::optional<std::string> Encode(unsigned char const* pixels, int width, int height, int bytesPerRow);
    // Null for damaged data and for pictures beyond the size limits, which
    // are refused before their pixels are allocated.
    static GYSurfacePtr Decode(unsigned char const* bytes, std::size_t length);
};
