#pragma once
// Helpers of the bitmap tests: pixels read and painted at chosen places,
// memory archives, and an independent PNG reader (libpng's simplified
// interface) to look inside what the library writes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#include "CQKArch.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"

namespace bitmap_test {

using Bytes = std::vector<unsigned char>;

// A straight-alpha colour; in the working layout a pixel's bytes are
// blue, green, red, alpha with the colours premultiplied.
struct Rgba {
    int red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(Rgba const&) const = default;
};

inline Rgba const kRed{255, 0, 0, 255};
inline Rgba const kBlue{0, 0, 255, 255};
inline Rgba const kWhite{255, 255, 255, 255};
inline Rgba const kTransparent{0, 0, 0, 0};

inline std::ostream& operator<<(std::ostream& out, Rgba const& c)
{
    return out << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

// The pixel's premultiplied bytes, read as they lie in memory.
inline Rgba StoredAt(GYBMContext const& bitmap, int x, int y)
{
    unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    return {p[2], p[1], p[0], p[3]};
}

// Paints a rectangle with a colour given in straight alpha, replacing
// what was there.
inline void Paint(GYBMContext& bitmap, double x, double y, double width, double height, Rgba colour)
{
    cairo_t* context = bitmap.GetContext();
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                          colour.alpha / 255.0);
    cairo_rectangle(context, x, y, width, height);
    cairo_fill(context);
    cairo_restore(context);
}

// Writes one premultiplied pixel directly into memory.
inline void Store(GYBMContext& bitmap, int x, int y, Rgba premultiplied)
{
    unsigned char* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    p[0] = static_cast<unsigned char>(premultiplied.blue);
    p[1] = static_cast<unsigned char>(premultiplied.green);
    p[2] = static_cast<unsigned char>(premultiplied.red);
    p[3] = static_cast<unsigned char>(premultiplied.alpha);
    bitmap.MarkPixelsChanged();
}

inline std::unique_ptr<GYBMContext> NewBitmap(int width, int height)
{
    auto bitmap = std::make_unique<GYBMContext>();
    bitmap->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
    return bitmap;
}

// A bitmap whose top half is red and bottom half blue.
inline std::unique_ptr<GYBMContext> RedOverBlue(int width, int height)
{
    auto bitmap = NewBitmap(width, height);
    Paint(*bitmap, 0, 0, width, height / 2, kRed);
    Paint(*bitmap, 0, height / 2, width, height - height / 2, kBlue);
    return bitmap;
}

inline Bytes BytesOf(CQKArch& archive)
{
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    return Bytes(data, data + archive.GetLength());
}

// The bytes stay owned by the caller and must outlive the archive.
inline std::unique_ptr<CQKArch> LoadArchive(Bytes& bytes)
{
    return std::make_unique<CQKArch>(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
}

inline std::unique_ptr<CQKArch> StoreArchive()
{
    return std::make_unique<CQKArch>(nullptr, 0, CQKArch::smStore);
}

inline void PutUInt(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

inline std::uint32_t GetUInt(Bytes const& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

// A PNG file decoded by libpng alone: straight RGBA rows, top row first.
struct DecodedPng {
    bool ok = false;
    int width = 0, height = 0;
    Bytes rgba;
    Rgba At(int x, int y) const
    {
        unsigned char const* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
};

inline DecodedPng DecodePng(unsigned char const* bytes, std::size_t length)
{
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, length))
        return decoded;
    image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    decoded.ok = png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) != 0;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    png_image_free(&image);
    return decoded;
}

}  // namespace bitmap_test
