/*
 * Turns the bytes of a device-independent bitmap into a drawing-library bitmap with four bytes per
 * pixel and rows running top to bottom. ReadLayout checks the header against the byte count first;
 * the row code after it does no bounds checks of its own, so no row may be read before that check
 * has succeeded. Each source row is then found by SourceRow and widened by ConvertRow into one
 * packed buffer. The CBmp entry point only unwraps its handle and passes the bytes on.
 */
#include "LegacyBitmap.h"

#include <cstdint>
#include <vector>

#include "CBmp.h"
#include "GYBMContext.h"
#include "GYPictureLimits.h"
#include "GYPixelFormat.h"

namespace legacy_picture {

namespace {

constexpr std::size_t kInfoHeaderSize = 40;

std::uint32_t ReadLE32(unsigned char const* bytes)
{
    // Each byte is widened to unsigned before its shift; a plain byte would promote to int, and a
    // top byte of 128 or more shifted by 24 would reach the sign bit.
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

std::uint16_t ReadLE16(unsigned char const* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

struct DibLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, always positive
    bool topDown = false;
    int bitsPerPixel = 0;
    std::size_t rowBytes = 0;  // with padding
};

bool IsSupportedDepth(int bitsPerPixel, std::uint32_t compression)
{
    // Compression is looked at only for 16 bits, where ConvertRow assumes the fixed 5-5-5 split.
    if (bitsPerPixel == 16) {
        return compression == 0;
    }
    return bitsPerPixel == 24 || bitsPerPixel == 32;
}

// The layout the header declares, when the pixels it needs are within the
// data and the picture within the drawing library's limits.
bool ReadLayout(unsigned char const* data, std::size_t size, DibLayout& layout)
{
    if (data == nullptr || size < kInfoHeaderSize) {
        return false;
    }
    auto const width = static_cast<std::int32_t>(ReadLE32(data + 4));
    auto const height = static_cast<std::int32_t>(ReadLE32(data + 8));
    layout.bitsPerPixel = ReadLE16(data + 14);
    if (!IsSupportedDepth(layout.bitsPerPixel, ReadLE32(data + 16))) {
        return false;
    }
    layout.width = width;
    layout.topDown = height < 0;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32
    // bits.
    layout.height = layout.topDown ? -std::int64_t{height} : std::int64_t{height};
    if (!GYIsDecodedPictureSizeAllowed(layout.width, layout.height)) {
        return false;
    }
    auto const bytesPerPixel = layout.bitsPerPixel / 8;
    // Rounds up to a multiple of 4: 5 pixels at 24 bits are 15 bytes, and (15 + 3) / 4 * 4 gives
    // 16.
    layout.rowBytes = static_cast<std::size_t>((layout.width * bytesPerPixel + 3) / 4 * 4);
    auto const pixelBytes = static_cast<std::uint64_t>(layout.rowBytes) * static_cast<std::uint64_t>(layout.height);
    // The subtraction cannot wrap, because sizes under 40 were turned away at the top.
    return pixelBytes <= size - kInfoHeaderSize;
}

// Row y of the picture, counted from the top.
unsigned char const* SourceRow(unsigned char const* pixels, DibLayout const& layout, std::int64_t y)
{
    // With 10 rows stored bottom up, picture row 0 is stored row 9.
    auto const stored = layout.topDown ? y : layout.height - 1 - y;
    return pixels + static_cast<std::size_t>(stored) * layout.rowBytes;
}

// A 5-bit channel spread over 8 bits, so that 31 is full intensity.
unsigned char Expand5(unsigned value)
{
    // Copying the top three bits into the gap maps 0 to 0, 16 to 128 | 4 = 132 and 31 to 248 | 7 =
    // 255.
    return static_cast<unsigned char>(value << 3 | value >> 2);
}

void ConvertRow(unsigned char const* source, unsigned char* target, std::int64_t width, int bitsPerPixel)
{
    for (std::int64_t x = 0; x < width; ++x, target += 4) {
        if (bitsPerPixel == 32) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
            target[3] = source[3];
            source += 4;
        } else if (bitsPerPixel == 24) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
            target[3] = 255;
            source += 3;
        } else {
            unsigned const word = ReadLE16(source);
            target[0] = Expand5(word & 31);         // blue
            target[1] = Expand5(word >> 5 & 31);    // green
            target[2] = Expand5(word >> 10 & 31);   // red
            target[3] = 255;
            source += 2;
        }
    }
}

// Writers that never filled the fourth byte meant an opaque picture.
void MakeOpaqueWithoutAlpha(std::vector<unsigned char>& pixels)
{
    // One pixel with a non-zero fourth byte is enough to keep every alpha as stored.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 0) {
            return;
        }
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
}

}  // namespace

std::unique_ptr<GYBMContext> CreateContextFromDib(unsigned char const* data, std::size_t size)
{
    DibLayout layout;
    if (!ReadLayout(data, size, layout)) {
        return nullptr;
    }
    auto const targetRowBytes = static_cast<std::size_t>(layout.width) * 4;
    std::vector<unsigned char> pixels(targetRowBytes * static_cast<std::size_t>(layout.height));
    unsigned char const* source = data + kInfoHeaderSize;
    for (std::int64_t y = 0; y < layout.height; ++y) {
        ConvertRow(SourceRow(source, layout, y), pixels.data() + static_cast<std::size_t>(y) * targetRowBytes,
                   layout.width, layout.bitsPerPixel);
    }
    // Only 32-bit sources carry a fourth byte of their own; ConvertRow already gave the others
    // 255.
    if (layout.bitsPerPixel == 32) {
        MakeOpaqueWithoutAlpha(pixels);
    }
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Create(static_cast<double>(layout.width), static_cast<double>(layout.height),
                        static_cast<int>(targetRowBytes), GYPF_ARGB, pixels.data(), false)) {
        return nullptr;
    }
    return bitmap;
}

std::unique_ptr<GYBMContext> CreateContextFromBmp(CBmp const* bitmap)
{
    if (bitmap == nullptr) {
        return nullptr;
    }
    return CreateContextFromDib(static_cast<unsigned char const*>(bitmap->m_hBitmap.GetData()),
                                bitmap->m_hBitmap.GetSize());
}

}  // namespace legacy_picture
