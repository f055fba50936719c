/*
 * Works out the panel's rectangles from the shared constants and paints the panel in layers:
 * cleared surface, body, title bar, shaded rows. The outline serves as the clip for everything
 * painted after the clearing.
 */
#include "KQDarkFrame.h"

#include <numbers>

namespace kq_dark_frame {

SKQHitRect ContentRectForFrame(SKQHitRect const& frame)
{
    // A 200 by 119 frame at the origin gives content at 1, 19 of 198 by 100; FrameRectForContent
    // is the exact inverse and must change with it.
    return {frame.x + 1.0, frame.y + kTitleBarHeight, frame.width - 2.0, frame.height - kTitleBarHeight};
}

SKQHitRect FrameRectForContent(SKQHitRect const& content)
{
    return {content.x - 1.0, content.y - kTitleBarHeight, content.width + 2.0, content.height + kTitleBarHeight};
}

SKQHitRect CloseButtonRect()
{
    return {kCloseLeft, kCloseBottom - kCloseSize, kCloseSize, kCloseSize};
}

SKQHitRect TitleBarRect(double width)
{
    return {0.0, 0.0, width, kTitleBarHeight};
}

void AddClippingPath(cairo_t* context, double width, double height)
{
    double const r = kCornerRadius;
    double const pi = std::numbers::pi;
    cairo_new_path(context);
    // Starts in the middle of the top edge. Each arc first draws a line from the current point to
    // its own start, which makes the straight sides; with y downwards, growing angles run
    // clockwise.
    cairo_move_to(context, width / 2.0, 0.0);
    cairo_arc(context, width - r, r, r, -pi / 2.0, 0.0);
    cairo_arc(context, width - r, height - r, r, 0.0, pi / 2.0);
    cairo_arc(context, r, height - r, r, pi / 2.0, pi);
    cairo_arc(context, r, r, r, pi, 3.0 * pi / 2.0);
    cairo_close_path(context);
}

void Draw(cairo_t* context, double width, double height)
{
    cairo_save(context);
    // Done before the clip is set, so the corners outside the outline become transparent too.
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    cairo_paint(context);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    AddClippingPath(context, width, height);
    cairo_clip(context);
    double const body = kBodyWhite / 255.0;
    cairo_set_source_rgba(context, body, body, body, kBodyAlpha / 255.0);
    cairo_paint(context);
    double const title = kTitleWhite / 255.0;
    cairo_set_source_rgba(context, title, title, title, kTitleAlpha);
    cairo_rectangle(context, 0.0, 0.0, width, kTitleBarHeight);
    cairo_fill(context);
    // These rows go over the title fill already there, at the same alpha, so the darker fill still
    // shows through a little.
    for (int row = 0; row < kShadeRows; ++row) {
        double const white = (kShadeTopWhite - row) / 255.0;
        cairo_set_source_rgba(context, white, white, white, kTitleAlpha);
        cairo_rectangle(context, 0.0, row, width, 1.0);
        cairo_fill(context);
    }
    cairo_restore(context);
}

}  // namespace kq_dark_frame
