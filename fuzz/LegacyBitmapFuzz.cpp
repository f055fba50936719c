// Device-independent bitmaps of older documents' bitmap paints, as the
// converter turns them into bitmaps: whatever header the bytes declare,
// a bitmap made has the header's size and lies within the data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "GYBMContext.h"
#include "LegacyBitmap.h"

namespace {

std::int32_t ReadLE32(std::uint8_t const* bytes)
{
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const bitmap = legacy_picture::CreateContextFromDib(data, size);
    if (!bitmap)
        return 0;
    if (size < 40 || bitmap->GetWidth() != ReadLE32(data + 4) ||
        bitmap->GetHeight() != std::llabs(static_cast<long long>(ReadLE32(data + 8))))
        __builtin_trap();
    // Every pixel is readable and premultiplied: no colour above its alpha.
    unsigned char const* pixels = bitmap->GetImagePixels();
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        unsigned char const* pixel = pixels + static_cast<std::size_t>(y) * bitmap->GetBytesPerRow();
        for (int x = 0; x < bitmap->GetWidth(); ++x, pixel += 4)
            if (pixel[0] > pixel[3] || pixel[1] > pixel[3] || pixel[2] > pixel[3])
                __builtin_trap();
    }
    return 0;
}
