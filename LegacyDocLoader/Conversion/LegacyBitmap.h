#pragma once
// Bitmaps of the older documents as the drawing library's bitmaps. A bitmap
// paint keeps a device-independent bitmap: a 40-byte information header
// (width at byte 4, height at 8, bits per pixel at 14, compression at 16,
// little-endian) followed directly by the pixel rows, each padded to a
// multiple of 4 bytes, bottom row first unless the height is negative.
//
// Nothing in the header is trusted: the size must be a picture the drawing
// library may make, and every row must lie within the handle's bytes.
// 24-bit pixels lose their row padding; 32-bit pixels are only turned
// over, and when every fourth byte is 0 (writers that left alpha unused)
// the picture is opaque; 16-bit pixels are little-endian 5-5-5 words;
// other depths, and compressed 16-bit pixels, give no bitmap.

#include <cstddef>
#include <memory>

class CBmp;
class GYBMContext;

namespace legacy_picture {

// A new bitmap of the paint's picture, or null (no data, a refused header,
// an unsupported depth, or the drawing library's refusal).
std::unique_ptr<GYBMContext> CreateContextFromBmp(CBmp const* bitmap);
// The same from the bytes of a device-independent bitmap.
std::unique_ptr<GYBMContext> CreateContextFromDib(unsigned char const* data, std::size_t size);

}  // namespace legacy_picture
