#pragma once
// A decoded picture: an immutable Cairo image surface in the working layout
// (premultiplied ARGB32), top row first. Images come from picture files,
// encoded files in memory, raw pixels, raster blocks, bitmaps and the
// application's named images, and are saved as picture files. Every
// creating operation replaces the picture only when it succeeds or, as its
// comment says, leaves the image empty.

#include <cstddef>
#include <memory>
#include <string>

#include <cairo.h>

#include "GYGraphicFileTypes.h"
#include "GYPixelFormat.h"
#include "GYSurface.h"

class GYBMContext;
class GYImageMap;
struct GYRasterHeader;

class GYImage {
public:
    GYImage();
    GYImage(GYImage const& other);
    GYImage& operator=(GYImage const& other);
    ~GYImage();

    void Destroy();
    bool IsEmpty() const { return !m_picture; }
    // Null when empty; the image keeps it.
    cairo_surface_t* GetPicture() const { return m_picture.get(); }
    int GetWidth() const;
    int GetHeight() const;

    // Copies any Cairo image surface (empty on failure).
    bool CreateFromImageContext(cairo_surface_t* picture);
    // A snapshot of the bitmap (empty on failure).
    bool CreateFromBMContext(GYBMContext const* bitmap);
    // Decodes a picture file held in memory (empty on failure).
    bool CreateFromMemory(unsigned char const* data, std::size_t length);
    // A copy of raw pixels of an accepted layout; with normalise the copy,
    // never the caller's data, goes through NormalizePixelsData first. The
    // palette is for indexed layouts, which are refused. Empty on failure.
    bool CreateFromMemory(unsigned char const* pixels, std::uint32_t width, std::uint32_t height,
                          std::uint32_t bytesPerRow, GYPixelFormat format, std::uint32_t const* palette,
                          unsigned char count, bool normalise);
    // The same from a raster block, refused unless well formed.
    bool CreateFromRasterHeader(GYRasterHeader const* raster);

    // Reads a PNG, JPEG, GIF, TIFF, BMP or ICO file; an empty file fails
    // without being decoded. Empty on failure.
    bool LoadFromFile(wchar_t const* path);
    // Writes through a temporary file renamed over the target, so a failed
    // save leaves an existing file as it was. Type 1 takes the type from
    // the path's extension; `quality` (0 to 1) applies to JPEG.
    bool SaveToFile(wchar_t const* path, GYGraphicFileTypes type, double quality) const;
    // The encoded file; empty when the picture is empty or the type cannot
    // be written (type 1 has no path to go by).
    std::string SaveToMemory(GYGraphicFileTypes type, double quality) const;
    // The named image registered under the ID in the image map; on failure
    // the image is left as it was.
    bool LoadFromResource(long id, void* unused = nullptr);

    // New images, or null when the matching creation fails.
    static std::unique_ptr<GYImage> FromFile(wchar_t const* path);
    static std::unique_ptr<GYImage> FromMemory(unsigned char const* data, std::size_t length);
    static std::unique_ptr<GYImage> FromMemory(unsigned char const* pixels, std::uint32_t width,
                                               std::uint32_t height, std::uint32_t bytesPerRow,
                                               GYPixelFormat format, std::uint32_t const* palette,
                                               unsigned char count, bool normalise);
    static std::unique_ptr<GYImage> FromRasterHeader(GYRasterHeader const* raster);
    static std::unique_ptr<GYImage> FromBMContext(GYBMContext const* bitmap);
    static std::unique_ptr<GYImage> FromImageContext(cairo_surface_t* picture);

    // The application's named images; set at start-up, not owned.
    static GYImageMap* m_pImageMap;

private:
    bool Take(GYSurfacePtr picture);

    GYSurfacePtr m_picture;
};
