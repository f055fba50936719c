#pragma once
// A BMP file checked whole before its pixels are decoded: a header the
// format allows, a palette whose count fits its bit count and the file,
// pixel data that covers every row (uncompressed) or whose runs stay inside
// the picture and end before the file does (RLE4, RLE8, bottom-up only),
// and every index within the palette. The decoder shows what it has of a
// damaged file; a file that fails here is refused instead.

#include <cstddef>

class GYBmpCheck {
public:
    // Whether the bytes hold a whole BMP whose size is within the limits
    // for decoded pictures.
    static bool IsWhole(unsigned char const* bytes, std::size_t length);
};
