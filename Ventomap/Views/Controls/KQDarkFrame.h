#pragma once
// The frame of a dark floating panel, without a toolkit: a thin title bar
// of 19 on top, the content one in from the sides, the close button 3 in
// from the left with its bottom 16 below the top, rounded corners of
// radius 6.5, and its drawing into a Cairo context. Coordinates here have
// their origin at the top left (the toolkit's), so the title bar's rows
// count down from the top.

#include <cairo.h>

#include "KQHitShape.h"

namespace kq_dark_frame {

inline constexpr double kTitleBarHeight = 19.0;
inline constexpr double kCornerRadius = 6.5;
inline constexpr double kCloseLeft = 3.0;
inline constexpr double kCloseBottom = 16.0;
inline constexpr double kCloseSize = 13.0;
// The body's white at its alpha, the title bar's, and the shaded rows at
// its top: 30/255 in the first row down to 22/255 in the ninth.
inline constexpr int kBodyWhite = 40;
inline constexpr int kBodyAlpha = 213;
inline constexpr int kTitleWhite = 16;
inline constexpr double kTitleAlpha = 0.85;
inline constexpr int kShadeRows = 9;
inline constexpr int kShadeTopWhite = 30;

SKQHitRect ContentRectForFrame(SKQHitRect const& frame);
SKQHitRect FrameRectForContent(SKQHitRect const& content);
// In a frame of the width (the button stays at the top as the frame grows).
SKQHitRect CloseButtonRect();
SKQHitRect TitleBarRect(double width);
// The rounded outline of the frame, as the current path of the context.
void AddClippingPath(cairo_t* context, double width, double height);
// Clears the context, then draws the body and the title bar (not the
// title's text) inside the rounded outline.
void Draw(cairo_t* context, double width, double height);

}  // namespace kq_dark_frame
