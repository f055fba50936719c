#include "GYSurface.h"

#include "GYPictureLimits.h"

GYSurfacePtr GYNewWorkingSurface(int width, int height)
{
    if (!GYIsPictureSizeAllowed(width, height))
        return nullptr;
    GYSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return surface;
}
