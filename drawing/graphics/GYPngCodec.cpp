#include "GYPngCodec.h"

#include "GYPictureLimits.h"
#include "GYPixelMath.h"
#include "GYPngStreams.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

// libpng reports errors by longjmp: the functions that call it after
// setjmp hold no objects with destructors of their own, and everything
// that must survive an error (or be released after one) lives in the
// caller's frame.

namespace {

using gy_png_streams::AppendToString;
using gy_png_streams::FailQuietly;
using gy_png_streams::FlushNothing;
using gy_png_streams::IgnoreWarning;
using gy_png_streams::MemorySource;
using gy_png_streams::ReadFromMemory;

// Working layout (blue, green, red, alpha premultiplied, one little-endian
// word per pixel) to red, green, blue, straight alpha, as PNG orders them.
// Swapping here rather than through libpng's transform keeps each row to
// one pass; opaque pixels, the bulk of every map, only swap.
void UnpremultiplyRow(unsigned char const* source, unsigned char* target, int width)
{
    for (int x = 0; x < width; ++x, source += 4, target += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source, 4);
        unsigned const alpha = pixel >> 24;
        if (alpha == 255) {
            pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
            std::memcpy(target, &pixel, 4);
        } else {
            target[0] = GYUnpremultiply(source[2], alpha);
            target[1] = GYUnpremultiply(source[1], alpha);
            target[2] = GYUnpremultiply(source[0], alpha);
            target[3] = static_cast<unsigned char>(alpha);
        }
    }
}

// Red, green, blue, straight alpha to the working layout, in place.
void PremultiplyRow(unsigned char* row, int width)
{
    for (int x = 0; x < width; ++x, row += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row, 4);
        unsigned const alpha = pixel >> 24;
        if (alpha == 255) {
            pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
            std::memcpy(row, &pixel, 4);
        } else {
            unsigned char const red = row[0];
            row[0] = GYPremultiply(row[2], alpha);
            row[1] = GYPremultiply(row[1], alpha);
            row[2] = GYPremultiply(red, alpha);
        }
    }
}

bool WriteRows(png_structp png, png_infop info, unsigned char const* pixels, int width, int height, int bytesPerRow,
               unsigned char* row, GYPngCodec::EEffort effort)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (effort == GYPngCodec::EEffort::Fast) {
        // Trying every filter on every row costs more than the deflating;
        // flat colours compress about as well with the row above alone.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, Z_BEST_SPEED);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        UnpremultiplyRow(pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow, row, width);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, std::int64_t maxPixels, GYSurfacePtr* surface)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, kGYMaxPictureSide, kGYMaxPictureSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!GYIsDecodedPictureSizeAllowed(width, height, maxPixels))
        return false;

    bool const transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    int const passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        return false;

    // Interlaced pictures fill their rows pass by pass: only those start
    // from cleared memory.
    *surface = passes == 1 ? GYNewUnclearedSurface(static_cast<int>(width), static_cast<int>(height))
                           : GYNewWorkingSurface(static_cast<int>(width), static_cast<int>(height));
    if (!*surface)
        return false;
    unsigned char* const pixels = cairo_image_surface_get_data(surface->get());
    std::ptrdiff_t const stride = cairo_image_surface_get_stride(surface->get());
    int const w = static_cast<int>(width), h = static_cast<int>(height);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            png_read_row(png, pixels + y * stride, nullptr);
            if (passes == 1)
                PremultiplyRow(pixels + y * stride, w);
        }
    }
    if (passes > 1) {
        for (int y = 0; y < h; ++y)
            PremultiplyRow(pixels + y * stride, w);
    }
    // Reading on to the end checks the last checksums: a damaged record is
    // refused rather than shown half right.
    png_read_end(png, nullptr);
    cairo_surface_mark_dirty(surface->get());
    return true;
}

}  // namespace

std::optional<std::string> GYPngCodec::Encode(unsigned char const* pixels, int width, int height, int bytesPerRow,
                                              EEffort effort)
{
    if (pixels == nullptr || !GYIsPictureSizeAllowed(width, height) || bytesPerRow < width * 4)
        return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
    if (png == nullptr)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    std::string out;
    std::vector<unsigned char> row;
    bool written = false;
    if (info != nullptr) {
        try {
            row.resize(static_cast<std::size_t>(width) * 4);
            out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 8 + 1024);
        } catch (std::bad_alloc const&) {
            row.clear();
        }
        if (row.size() == static_cast<std::size_t>(width) * 4) {
            png_set_write_fn(png, &out, AppendToString, FlushNothing);
            written = WriteRows(png, info, pixels, width, height, bytesPerRow, row.data(), effort);
        }
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        return std::nullopt;
    return out;
}

GYSurfacePtr GYPngCodec::Decode(unsigned char const* bytes, std::size_t length, std::int64_t maxPixels)
{
    if (bytes == nullptr || length < 8 || png_sig_cmp(bytes, 0, 8) != 0 ||
        !gy_png_streams::AreChunksWithin(bytes, length))
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
    if (png == nullptr)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    MemorySource source{bytes, length, 0};
    GYSurfacePtr surface;
    bool read = false;
    if (info != nullptr) {
        png_set_read_fn(png, &source, ReadFromMemory);
        read = ReadRows(png, info, maxPixels, &surface);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read)
        return nullptr;
    return surface;
}

std::optional<std::int64_t> GYPngCodec::DeclaredPixels(unsigned char const* bytes, std::size_t length)
{
    // The signature, then the header chunk, always first: its length, its
    // type, then width and height as big-endian words.
    constexpr std::size_t kWidthAt = 16, kHeaderEnd = 24;
    if (bytes == nullptr || length < kHeaderEnd || png_sig_cmp(bytes, 0, 8) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto const word = [bytes](std::size_t at) {
        return std::int64_t{bytes[at]} << 24 | std::int64_t{bytes[at + 1]} << 16 | std::int64_t{bytes[at + 2]} << 8 |
               std::int64_t{bytes[at + 3]};
    };
    // The format allows 31 bits a side: larger is no size at all.
    constexpr std::int64_t kMostSide = 0x7FFFFFFF;
    std::int64_t const width = word(kWidthAt), height = word(kWidthAt + 4);
    if (width > kMostSide || height > kMostSide)
        return std::nullopt;
    return width * height;
}
