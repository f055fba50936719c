/*
 * Makes and copies ARGB32 Cairo image surfaces, each handed out through an owning pointer that
 * destroys it. Raw rows and existing surfaces both get their target from the same size-checked
 * allocation, and a failure at a checked step returns null while the pointer releases what was
 * made so far. Raw rows are written straight into the surface's memory, whereas a surface copy is
 * drawn by Cairo itself.
 */
#include "GYSurface.h"

#include "GYPictureLimits.h"
#include "GYPixelFormat.h"

#include <cstring>

GYSurfacePtr GYNewWorkingSurface(int width, int height)
{
    if (!GYIsPictureSizeAllowed(width, height))
        return nullptr;
    // Cairo reports a failed creation through a surface in an error state, not through null, so
    // the status has to be asked before the pixels are used.
    GYSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return surface;
}

GYSurfacePtr GYSurfaceFromPixels(unsigned char const* pixels, std::int64_t width, std::int64_t height,
                                 std::int64_t bytesPerRow, int format, bool reverseRows, bool normalise)
{
    // The format is accepted before its pixel size is asked for, and the 64-bit sizes are judged
    // before they are narrowed to int below.
    if (pixels == nullptr || !GYPixelFormatIsAccepted(format) || !GYIsPictureSizeAllowed(width, height) ||
        bytesPerRow < width * GYPixelFormatGetBytesPerPixel(format))
        return nullptr;
    int const w = static_cast<int>(width), h = static_cast<int>(height);
    GYSurfacePtr surface = GYNewWorkingSurface(w, h);
    if (!surface)
        return nullptr;
    unsigned char* const target = cairo_image_surface_get_data(surface.get());
    std::ptrdiff_t const stride = cairo_image_surface_get_stride(surface.get());
    std::size_t const rowBytes = static_cast<std::size_t>(w) * 4;
    // With reverseRows and three rows, target row 0 reads source row 2 and target row 2 reads
    // source row 0.
    auto sourceRow = [&](int y) { return pixels + (reverseRows ? h - 1 - y : y) * bytesPerRow; };
    if (normalise) {
        // Normalising judges the whole picture, so the rows are gathered in
        // their own layout first; working-layout rows are packed.
        for (int y = 0; y < h; ++y)
            std::memcpy(target + y * stride, sourceRow(y), rowBytes);
        NormalizePixelsData(target, static_cast<std::size_t>(stride) * static_cast<std::size_t>(h), format);
        // The gathered bytes already lie in the target, so each row is converted onto itself.
        for (int y = 0; y < h; ++y)
            GYPixelFormatConvertRow(target + y * stride, target + y * stride, static_cast<std::size_t>(w), format);
    } else {
        for (int y = 0; y < h; ++y)
            GYPixelFormatConvertRow(sourceRow(y), target + y * stride, static_cast<std::size_t>(w), format);
    }
    // Cairo has to be told of pixels written behind its back before it draws with the surface.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

GYSurfacePtr GYCopySurface(cairo_surface_t* picture)
{
    if (picture == nullptr || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    GYSurfacePtr copy = GYNewWorkingSurface(cairo_image_surface_get_width(picture),
                                            cairo_image_surface_get_height(picture));
    if (!copy)
        return nullptr;
    cairo_t* context = cairo_create(copy.get());
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(context, picture, 0, 0);
    cairo_paint(context);
    // A Cairo context keeps its first error, so one check covers all the calls above; it must come
    // before the context is destroyed.
    bool const painted = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context);
    if (!painted)
        return nullptr;
    cairo_surface_flush(copy.get());
    return copy;
}
