/*
 * Builds, checks and copies one-block pictures whose palette size is not stored but follows from
 * the header's other sizes. Creating puts the palette straight after the header and the rows last,
 * and the row lookup relies on that by counting back from the block's end. Copying runs the check
 * first, since the header's total then sets how many bytes are read.
 */
#include "GYRaster.h"

#include "GYPixelFormat.h"

#include <cstdlib>
#include <cstring>

void GYRasterRelease::operator()(GYRasterHeader* raster) const
{
    std::free(raster);
}

GYRasterPtr GYRasterCreate(unsigned char const* pixels, std::uint32_t width, std::uint32_t height,
                           std::uint32_t bytesPerRow, int format, std::uint32_t const* palette, unsigned char count)
{
    if (pixels == nullptr)
        return nullptr;
    std::uint64_t const paletteBytes = palette ? std::uint64_t{count} * 4 : 0;
    // Worked out in 64 bits: two 32-bit factors plus the header and palette cannot wrap, so the
    // limit below sees the true total.
    std::uint64_t const rowBytes = std::uint64_t{height} * bytesPerRow;
    std::uint64_t const total = sizeof(GYRasterHeader) + paletteBytes + rowBytes;
    if (total > UINT32_MAX)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(total));
    if (block == nullptr)
        return nullptr;
    GYRasterPtr raster(reinterpret_cast<GYRasterHeader*>(block));
    *raster = GYRasterHeader{static_cast<std::uint32_t>(total), width, height, bytesPerRow,
                             static_cast<std::uint32_t>(format), 0};
    if (paletteBytes != 0)
        std::memcpy(block + sizeof(GYRasterHeader), palette, paletteBytes);
    std::memcpy(block + sizeof(GYRasterHeader) + paletteBytes, pixels, rowBytes);
    return raster;
}

bool GYRasterIsWellFormed(GYRasterHeader const* raster)
{
    // A total below the header's size would make the subtractions below wrap to a huge value and
    // let oversized rows pass.
    if (raster == nullptr || raster->totalSize < sizeof(GYRasterHeader))
        return false;
    std::uint64_t const rowBytes = std::uint64_t{raster->height} * raster->bytesPerRow;
    std::uint64_t const minimumRow = std::uint64_t{raster->width} *
                                     static_cast<std::uint64_t>(GYPixelFormatGetBytesPerPixel(
                                         static_cast<int>(raster->pixelFormat)));
    return raster->bytesPerRow >= minimumRow && rowBytes <= raster->totalSize - sizeof(GYRasterHeader) &&
           (raster->totalSize - sizeof(GYRasterHeader) - rowBytes) % 4 == 0;
}

unsigned char const* GYRasterGetRows(GYRasterHeader const* raster)
{
    auto const* block = reinterpret_cast<unsigned char const*>(raster);
    std::uint64_t const rowBytes = std::uint64_t{raster->height} * raster->bytesPerRow;
    // With 2 rows of 8 bytes and 3 palette entries the total is 52, so the rows start at 52 - 16 =
    // 36.
    return block + (raster->totalSize - rowBytes);
}

GYRasterPtr GYRasterCopy(GYRasterHeader const* raster)
{
    if (!GYRasterIsWellFormed(raster))
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(raster->totalSize));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, raster, raster->totalSize);
    return GYRasterPtr(reinterpret_cast<GYRasterHeader*>(block));
}
