#pragma once
// PNG in memory for the bitmaps' stream form: 8-bit straight RGBA, top row
// first, libpng's default compression. Decoding accepts every PNG colour
// type and depth and yields the working layout.
//
// Writers of many large pictures at once (a presentation of every page)
// may ask for the fast encoding: one filter for every row and zlib's
// quickest level, about five times quicker and, for map pictures of flat
// colours, about as small.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "GYPictureLimits.h"
#include "GYSurface.h"

class GYPngCodec {
public:
    enum class EEffort { Compact, Fast };
    // Premultiplied working-layout rows, top row first; nothing on failure.
    static std::optional<std::string> Encode(unsigned char const* pixels, int width, int height, int bytesPerRow,
                                             EEffort effort = EEffort::Compact);
    // Null for damaged data and for pictures beyond the size limits for
    // decoded pictures or beyond maxPixels, which are refused before their
    // pixels are allocated.
    static GYSurfacePtr Decode(unsigned char const* bytes, std::size_t length,
                               std::int64_t maxPixels = kGYMaxDecodedPicturePixels);
    // The pixel count the header declares (width × height), read without
    // decoding; nothing when the bytes do not start a PNG or a side passes
    // the format's 31 bits.
    static std::optional<std::int64_t> DeclaredPixels(unsigned char const* bytes, std::size_t length);
};
