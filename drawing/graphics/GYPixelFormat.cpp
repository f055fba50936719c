/*
 * Turns the accepted 32-bit pixel layouts into the one Cairo uses and answers questions about
 * layouts by number. The table gives pixel size and alpha placement, while the acceptance tests
 * compare the numbers as ranges, so the order of the enum values matters. NormalizePixelsData
 * repairs raw data in place and keeps its layout; GYPixelFormatConvertRow changes the layout and
 * makes no such repair.
 */
#include "GYPixelFormat.h"

#include "GYPixelMath.h"

#include <algorithm>
#include <array>

namespace {

enum class Alpha : std::uint8_t { None, PremultipliedLast, PremultipliedFirst, Last, First, SkipLast, SkipFirst };

struct Layout {
    int bytesPerPixel;
    Alpha alpha;
};

// Looked up by position: an entry inserted or moved would give later formats the wrong size and
// alpha.
constexpr std::array<Layout, 17> kLayouts{{
    {0, Alpha::None},                // 0 none
    {0, Alpha::None},                // 1 grey
    {0, Alpha::None},                // 2 grey
    {1, Alpha::None},                // 3 grey, 8 bits
    {0, Alpha::None},                // 4 indexed
    {0, Alpha::None},                // 5 indexed
    {1, Alpha::None},                // 6 indexed, 8 bits
    {2, Alpha::None},                // 7 RGB 5-5-5
    {2, Alpha::None},                // 8 RGB 5-5-5
    {3, Alpha::None},                // 9 RGB, 8 bits
    {4, Alpha::PremultipliedLast},   // 10
    {4, Alpha::PremultipliedFirst},  // 11
    {4, Alpha::Last},                // 12
    {4, Alpha::First},               // 13
    {4, Alpha::SkipLast},            // 14
    {4, Alpha::SkipFirst},           // 15
    {4, Alpha::None},                // 16 CMYK
}};

Layout const* Find(int format)
{
    // Negative numbers are refused before the cast, which would turn them into huge indexes.
    if (format < 0 || format >= static_cast<int>(kLayouts.size()))
        return nullptr;
    return &kLayouts[static_cast<std::size_t>(format)];
}

// In a little-endian word with alpha last, alpha is the lowest byte.
int AlphaByte(Alpha alpha)
{
    // Meaningful only for the layouts with alpha, the ones NormalizePixelsData lets through;
    // anything else would also get 3.
    return alpha == Alpha::PremultipliedLast || alpha == Alpha::Last ? 0 : 3;
}

}  // namespace

int GYPixelFormatGetBytesPerPixel(int format)
{
    Layout const* layout = Find(format);
    return layout ? layout->bytesPerPixel : 0;
}

bool GYPixelFormatIsAccepted(int format)
{
    return format >= GYPF_RGBA_PREMULTIPLIED && format <= GYPF_XRGB;
}

bool GYPixelFormatStartsTransparent(int format)
{
    return format >= GYPF_RGBA_PREMULTIPLIED && format <= GYPF_ARGB;
}

void GYPixelFormatConvertRow(unsigned char const* source, unsigned char* target, std::size_t width, int format)
{
    // Each case reads a whole pixel before writing it, so converting in
    // place is safe.
    for (std::size_t x = 0; x < width; ++x, source += 4, target += 4) {
        unsigned char const b0 = source[0], b1 = source[1], b2 = source[2], b3 = source[3];
        unsigned char out[4];
        switch (format) {
        // Alpha last in the word is alpha first in memory: the bytes run alpha, blue, green, red.
        case GYPF_RGBA_PREMULTIPLIED: out[0] = b1; out[1] = b2; out[2] = b3; out[3] = b0; break;
        case GYPF_RGBA:
            out[0] = GYPremultiply(b1, b0); out[1] = GYPremultiply(b2, b0); out[2] = GYPremultiply(b3, b0); out[3] = b0;
            break;
        case GYPF_ARGB:
            out[0] = GYPremultiply(b0, b3); out[1] = GYPremultiply(b1, b3); out[2] = GYPremultiply(b2, b3); out[3] = b3;
            break;
        case GYPF_RGBX: out[0] = b1; out[1] = b2; out[2] = b3; out[3] = 255; break;
        case GYPF_XRGB: out[0] = b0; out[1] = b1; out[2] = b2; out[3] = 255; break;
        // Layout 11 lands here and is copied unchanged. So would a number outside 10 to 15, so
        // acceptance has to be checked before the call.
        default: out[0] = b0; out[1] = b1; out[2] = b2; out[3] = b3; break;
        }
        std::copy(out, out + 4, target);
    }
}

void NormalizePixelsData(unsigned char* data, std::size_t size, int format)
{
    if (data == nullptr || format < GYPF_RGBA_PREMULTIPLIED || format > GYPF_ARGB)
        return;
    Alpha const alpha = kLayouts[static_cast<std::size_t>(format)].alpha;
    int const alphaByte = AlphaByte(alpha);
    std::size_t const pixels = size / 4;
    unsigned char* const end = data + pixels * 4;

    bool anyAlpha = false;
    for (unsigned char* pixel = data; pixel != end && !anyAlpha; pixel += 4)
        anyAlpha = pixel[alphaByte] != 0;
    // A single nonzero alpha byte is enough to take the alpha as real. Empty data also comes
    // through here, with nothing to change.
    if (!anyAlpha) {
        for (unsigned char* pixel = data; pixel != end; pixel += 4)
            pixel[alphaByte] = 255;
        return;
    }
    // Layouts 12 and 13 hold straight colours, so a colour above its alpha is normal there.
    if (alpha != Alpha::PremultipliedLast && alpha != Alpha::PremultipliedFirst)
        return;

    // Each pixel is tested against its own alpha: a transparent pixel says
    // nothing about the others, and premultiplied data must never be
    // premultiplied twice.
    int const firstColour = alphaByte == 0 ? 1 : 0;
    bool straight = false;
    for (unsigned char* pixel = data; pixel != end && !straight; pixel += 4) {
        unsigned char const a = pixel[alphaByte];
        // Premultiplied colours cannot exceed their alpha, so 200 beside alpha 128 marks the whole
        // buffer as straight. The loop below then scales every pixel, turning that 200 into 100.
        straight = pixel[firstColour] > a || pixel[firstColour + 1] > a || pixel[firstColour + 2] > a;
    }
    if (!straight)
        return;
    for (unsigned char* pixel = data; pixel != end; pixel += 4) {
        unsigned char const a = pixel[alphaByte];
        for (int c = firstColour; c < firstColour + 3; ++c)
            pixel[c] = GYPremultiply(pixel[c], a);
    }
}

void Convert_1234_2_4321(std::uint32_t* words, std::size_t count)
{
    if (words == nullptr)
        return;
    // 0x11223344 becomes 0x44332211; a second call restores it.
    for (std::size_t i = 0; i < count; ++i)
        words[i] = __builtin_bswap32(words[i]);
}
