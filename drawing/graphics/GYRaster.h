#pragma once
// A raw raster: one block of memory holding a header, an optional palette
// and the rows of a picture in any pixel layout. Blocks handed in from
// elsewhere are checked (GYRasterIsWellFormed) before their rows are read.

#include <cstddef>
#include <cstdint>
#include <memory>

struct GYRasterHeader {
    std::uint32_t totalSize;    // header, palette and rows, in bytes
    std::uint32_t width;        // pixels
    std::uint32_t height;       // pixels
    std::uint32_t bytesPerRow;
    std::uint32_t pixelFormat;  // GYPixelFormat
    std::uint32_t reserved;     // 0
    // Then (total - 24 - height * bytesPerRow) / 4 palette entries of
    // 4 bytes, then the rows.
};
static_assert(sizeof(GYRasterHeader) == 24);

struct GYRasterRelease {
    void operator()(GYRasterHeader* raster) const;
};
using GYRasterPtr = std::unique_ptr<GYRasterHeader, GYRasterRelease>;

// A new block holding the header, `count` palette entries when a palette is
// given, and a copy of height × bytesPerRow bytes of pixels. Null for null
// pixels and for a block that would pass 4 GiB.
GYRasterPtr GYRasterCreate(unsigned char const* pixels, std::uint32_t width, std::uint32_t height,
                           std::uint32_t bytesPerRow, int format, std::uint32_t const* palette = nullptr,
                           unsigned char count = 0);
// A copy of a well-formed block; null otherwise.
GYRasterPtr GYRasterCopy(GYRasterHeader const* raster);

// Whether the header's sizes fit inside its total: rows at least as long as
// the width, height × bytesPerRow and the palette within the block.
bool GYRasterIsWellFormed(GYRasterHeader const* raster);
// The first row of a block.
unsigned char const* GYRasterGetRows(GYRasterHeader const* raster);
