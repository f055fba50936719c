/*
 * Gives fixed offsets for the parts, so only the caption's width and the arrow's position follow
 * the button's width.
 */
#include "KQFlatPopUpLayout.h"

#include <algorithm>

namespace kq_flat_popup {

SKQHitRect IconRect()
{
    return {3.0, 3.0, 16.0, 16.0};
}

SKQHitRect CaptionRect(double width)
{
    // Leaves 25 at the left and 10 at the right: a width of 100 gives 65, and below 35 it stays 0.
    return {25.0, 3.0, std::max(0.0, width - 35.0), kCaptionHeight};
}

SKQHitRect ArrowRect(double width)
{
    return {width - 19.0, 3.0, 16.0, 16.0};
}

void DrawBackground(cairo_t* context, double width, double height)
{
    double const white = kBackgroundWhite / 255.0;
    cairo_save(context);
    cairo_set_source_rgba(context, white, white, white, kBackgroundAlpha);
    cairo_rectangle(context, 0.0, 0.0, width, height);
    cairo_fill(context);
    cairo_restore(context);
}

}  // namespace kq_flat_popup
