/*
 * Converts between picture file bytes and Cairo ARGB32 surfaces by way of gdk-pixbuf. Decoding
 * picks a loader from the leading bytes, feeds it the whole buffer while a callback watches the
 * announced size, then copies the pixbuf into a premultiplied surface. Encoding goes the other
 * way, through a pixbuf with the channels the chosen writer needs, and hands GIF to a codec of its
 * own. Saving encodes completely in memory before it starts on the file. Failures come back as
 * null, an empty optional or false, without a reason.
 */
#include "GYPictureFile.h"

#include "CQKSafeFileSave.h"
#include "GYBmpCheck.h"
#include "GYGifCodec.h"
#include "GYGraphicFileUtils.h"
#include "GYPictureLimits.h"
#include "GYPixelMath.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

struct Signature {
    std::string_view bytes;
    const char* loader;
};

// The explicit lengths matter where a signature contains a zero byte: built from the plain
// literal, a string_view would stop there, and the ICO entry would be empty and match any input.
constexpr Signature kSignatures[] = {
    {std::string_view("\x89PNG\r\n\x1a\n", 8), "png"},
    {std::string_view("\xFF\xD8\xFF", 3), "jpeg"},
    {"GIF87a", "gif"},
    {"GIF89a", "gif"},
    {std::string_view("II*\0", 4), "tiff"},
    {std::string_view("MM\0*", 4), "tiff"},
    {"BM", "bmp"},
    {std::string_view("\0\0\1\0", 4), "ico"},
};

const char* LoaderFor(unsigned char const* bytes, std::size_t length)
{
    std::string_view const head(reinterpret_cast<char const*>(bytes), length);
    for (Signature const& signature : kSignatures) {
        // Data shorter than a signature yields a shorter substr, which compares unequal, so
        // nothing past the length is read.
        if (head.substr(0, signature.bytes.size()) == signature.bytes)
            return signature.loader;
    }
    return nullptr;
}

struct WriterRecord {
    GYGraphicFileTypes type;
    const char* writer;
    bool keepsAlpha;
};

// GIF has no entry, so WriterFor answers null for it.
constexpr WriterRecord kWriters[] = {
    {GYGFT_PNG, "png", true},   {GYGFT_JPEG, "jpeg", false}, {GYGFT_JPG, "jpeg", false},
    {GYGFT_TIF, "tiff", true},  {GYGFT_TIFF, "tiff", true},  {GYGFT_BMP, "bmp", false},
    {GYGFT_DIB, "bmp", false},  {GYGFT_ICO, "ico", true},    {GYGFT_ICON, "ico", true},
};

WriterRecord const* WriterFor(GYGraphicFileTypes type)
{
    auto const found = std::find_if(std::begin(kWriters), std::end(kWriters),
                                    [type](WriterRecord const& record) { return record.type == type; });
    return found == std::end(kWriters) ? nullptr : found;
}

// The loader announces the size once it has read the header. A picture
// beyond the limits is asked for at size 0, which makes every loader stop
// before it allocates pixels.
void RefuseHugePictures(GdkPixbufLoader* loader, int width, int height, gpointer refused)
{
    // The area may reach 64 * 1024 * 1024 pixels: 8192 x 8192 is just allowed, 8193 x 8192 is
    // refused.
    if (!GYIsDecodedPictureSizeAllowed(width, height)) {
        *static_cast<bool*>(refused) = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

struct ObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using ObjectPtr = std::unique_ptr<T, ObjectRelease>;

GYSurfacePtr SurfaceFromPixbuf(GdkPixbuf* pixbuf)
{
    int const channels = gdk_pixbuf_get_n_channels(pixbuf);
    // The loop below takes one byte per sample and treats a fourth channel as alpha, so other
    // layouts are turned away.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || (channels != 3 && channels != 4))
        return nullptr;
    int const width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    GYSurfacePtr surface = GYNewUnclearedSurface(width, height);
    if (!surface)
        return nullptr;
    unsigned char const* const source = gdk_pixbuf_read_pixels(pixbuf);
    std::ptrdiff_t const sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* const target = cairo_image_surface_get_data(surface.get());
    std::ptrdiff_t const targetStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        unsigned char const* in = source + y * sourceStride;
        unsigned char* out = target + y * targetStride;
        for (int x = 0; x < width; ++x, in += channels, out += 4) {
            unsigned const alpha = channels == 4 ? in[3] : 255;
            // Red and blue change places on the way. With alpha 128 a component of 200 is stored
            // as 100; with 255 it keeps its value.
            out[0] = GYPremultiply(in[2], alpha);
            out[1] = GYPremultiply(in[1], alpha);
            out[2] = GYPremultiply(in[0], alpha);
            out[3] = static_cast<unsigned char>(alpha);
        }
    }
    // The bytes were written directly, so Cairo has to be told before it draws from the surface.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Straight RGBA for writers that keep transparency, RGB over white for
// those that do not: a premultiplied colour over white is the colour plus
// the white left uncovered.
ObjectPtr<GdkPixbuf> PixbufFromSurface(cairo_surface_t* picture, bool keepsAlpha)
{
    int const width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    ObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, keepsAlpha, 8, width, height));
    if (!pixbuf)
        return nullptr;
    // Pending Cairo drawing has to reach the memory before it is read directly.
    cairo_surface_flush(picture);
    unsigned char const* const source = cairo_image_surface_get_data(picture);
    std::ptrdiff_t const sourceStride = cairo_image_surface_get_stride(picture);
    unsigned char* const target = gdk_pixbuf_get_pixels(pixbuf.get());
    std::ptrdiff_t const targetStride = gdk_pixbuf_get_rowstride(pixbuf.get());
    int const channels = keepsAlpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        unsigned char const* in = source + y * sourceStride;
        unsigned char* out = target + y * targetStride;
        for (int x = 0; x < width; ++x, in += 4, out += channels) {
            unsigned const alpha = in[3];
            if (keepsAlpha) {
                out[0] = GYUnpremultiply(in[2], alpha);
                out[1] = GYUnpremultiply(in[1], alpha);
                out[2] = GYUnpremultiply(in[0], alpha);
                out[3] = static_cast<unsigned char>(alpha);
            } else {
                // Half-transparent red, stored as red 128 with alpha 128, becomes 128 + 127 = 255,
                // and its green and blue go from 0 to 127. The cap catches colours above their own
                // alpha.
                out[0] = static_cast<unsigned char>(std::min(255u, in[2] + 255 - alpha));
                out[1] = static_cast<unsigned char>(std::min(255u, in[1] + 255 - alpha));
                out[2] = static_cast<unsigned char>(std::min(255u, in[0] + 255 - alpha));
            }
        }
    }
    return pixbuf;
}

}  // namespace

GYSurfacePtr GYPictureFile::Decode(unsigned char const* bytes, std::size_t length)
{
    if (bytes == nullptr || length == 0)
        return nullptr;
    const char* const type = LoaderFor(bytes, length);
    if (type == nullptr)
        return nullptr;
    // The BMP decoder shows what it has of a damaged file: such a file is
    // refused before it gets there.
    if (std::strcmp(type, "bmp") == 0 && !GYBmpCheck::IsWhole(bytes, length))
        return nullptr;
    // Naming the type holds gdk-pixbuf to that loader instead of letting it detect the format
    // itself.
    ObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(type, nullptr));
    if (!loader)
        return nullptr;
    bool refused = false;
    // The callback runs inside the write or close below, so the flag has to live until the loader
    // is closed.
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(RefuseHugePictures), &refused);
    bool const written = gdk_pixbuf_loader_write(loader.get(), bytes, length, nullptr);
    // Closing is needed in every case; a loader that failed reports it again.
    bool const closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    // The loader owns this pixbuf, so its pixels are copied into a surface before the loader is
    // released on return.
    GdkPixbuf* const pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!written || !closed || refused || pixbuf == nullptr)
        return nullptr;
    return SurfaceFromPixbuf(pixbuf);
}

std::optional<std::string> GYPictureFile::Encode(cairo_surface_t* picture, GYGraphicFileTypes type, double quality)
{
    // GIF is settled before the writer lookup, which would turn it away. The quality plays no part
    // here.
    if (type == GYGFT_GIF && picture != nullptr && cairo_surface_get_type(picture) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32) {
        // gdk-pixbuf reads GIF but cannot write it.
        ObjectPtr<GdkPixbuf> rgb = PixbufFromSurface(picture, false);
        if (!rgb)
            return std::nullopt;
        return GYGifCodec::EncodeRgb(gdk_pixbuf_get_pixels(rgb.get()), gdk_pixbuf_get_width(rgb.get()),
                                     gdk_pixbuf_get_height(rgb.get()), gdk_pixbuf_get_rowstride(rgb.get()));
    }
    WriterRecord const* writer = WriterFor(type);
    // The conversion reads four bytes per pixel straight from memory, which only an ARGB32 image
    // surface provides in that layout.
    if (writer == nullptr || picture == nullptr || cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    ObjectPtr<GdkPixbuf> pixbuf = PixbufFromSurface(picture, writer->keepsAlpha);
    if (!pixbuf)
        return std::nullopt;

    // The option array points into this string, so it must stay alive and unchanged until the save
    // call returns. The second slot of each array stays null to end the list.
    std::string qualityText;
    char* keys[2] = {nullptr, nullptr};
    char* values[2] = {nullptr, nullptr};
    if (std::strcmp(writer->writer, "jpeg") == 0) {
        // 0.85 gives "85" and 1.7 is clamped to "100". NaN and infinity also count as 100, which
        // keeps them away from lround.
        double const percent = std::isfinite(quality) ? std::clamp(quality, 0.0, 1.0) * 100.0 : 100.0;
        qualityText = std::to_string(static_cast<int>(std::lround(percent)));
        keys[0] = const_cast<char*>("quality");
        values[0] = qualityText.data();
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    if (!gdk_pixbuf_save_to_bufferv(pixbuf.get(), &buffer, &size, writer->writer, keys, values, nullptr))
        return std::nullopt;
    // Copied by length, since the file's bytes may include zeros; the GLib buffer is then released
    // with g_free.
    std::string bytes(buffer, size);
    g_free(buffer);
    return bytes;
}

bool GYPictureFile::Save(cairo_surface_t* picture, wchar_t const* path, GYGraphicFileTypes type, double quality)
{
    if (path == nullptr)
        return false;
    if (type == GYGFT_UNKNOWN)
        type = GYGraphicFileUtils::GetTypeByFileName(path);
    // Encoding first means that an unsupported type or a failed conversion returns before the save
    // object for the path exists.
    std::optional<std::string> const bytes = Encode(picture, type, quality);
    if (!bytes)
        return false;
    CQKSafeFileSave save(path);
    // Commit is reached only after a ready target and a successful write.
    return save.IsReady() && save.Write(*bytes) && save.Commit();
}
