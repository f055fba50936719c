#pragma once
// Pixel layouts of bitmaps and raw rasters, numbered as stored documents and
// callers name them. Every layout is a 32-bit little-endian word per pixel
// where it has one; the working layout 11 (alpha first, premultiplied) is
// byte for byte a Cairo ARGB32 image surface: blue, green, red, alpha.
//
// Only the 32-bit layouts with red, green and blue (10 to 15) are accepted
// anywhere pixels come in; they become layout 11 on the way in. Grey,
// indexed, 16-bit, 24-bit and CMYK layouts (0 to 9, 16) are refused.

#include <cstddef>
#include <cstdint>

enum GYPixelFormat : std::int32_t {
    GYPF_NONE = 0,
    GYPF_GRAY_0 = 1,
    GYPF_GRAY_1 = 2,
    GYPF_GRAY_8 = 3,
    GYPF_INDEXED_0 = 4,
    GYPF_INDEXED_1 = 5,
    GYPF_INDEXED_8 = 6,
    GYPF_RGB_555 = 7,
    GYPF_RGB_555_B = 8,
    GYPF_RGB_24 = 9,
    GYPF_RGBA_PREMULTIPLIED = 10,  // alpha last, premultiplied
    GYPF_ARGB_PREMULTIPLIED = 11,  // alpha first, premultiplied: the working layout
    GYPF_RGBA = 12,                // alpha last
    GYPF_ARGB = 13,                // alpha first
    GYPF_RGBX = 14,                // no alpha, last byte skipped
    GYPF_XRGB = 15,                // no alpha, first byte skipped
    GYPF_CMYK = 16,
};

inline constexpr GYPixelFormat GYPF_WORKING = GYPF_ARGB_PREMULTIPLIED;

// Bytes per pixel of a layout, 0 for layouts without a whole-byte pixel
// and for values outside the table.
int GYPixelFormatGetBytesPerPixel(int format);

// Whether pixels of the layout can come in (10 to 15).
bool GYPixelFormatIsAccepted(int format);

// Whether a new bitmap of the layout starts transparent (10 to 13) rather
// than white.
bool GYPixelFormatStartsTransparent(int format);

// Converts `width` pixels of an accepted layout into the working layout;
// `source` and `target` may be the same row.
void GYPixelFormatConvertRow(unsigned char const* source, unsigned char* target, std::size_t width, int format);

// For the layouts with alpha (10 to 13), in place: data whose alpha bytes
// are all 0 carries no transparency and becomes opaque with its colours
// kept; premultiplied layouts (10, 11) holding a pixel with a colour byte
// above its own alpha were not premultiplied and are premultiplied. Other
// layouts are left alone; a trailing partial pixel is ignored.
void NormalizePixelsData(unsigned char* data, std::size_t size, int format);

// Reverses the byte order of `count` 32-bit words in place.
void Convert_1234_2_4321(std::uint32_t* words, std::size_t count);
