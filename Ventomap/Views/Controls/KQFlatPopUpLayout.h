#pragma once
// Where a flat pop-up button (the clipart collection chooser) puts its
// parts in a button of the width: its icon at the left, its caption beside
// it, its arrow at the right, all on a near-white background. Coordinates
// have their origin at the top left; the parts sit 3 below the top.

#include <cairo.h>

#include "KQHitShape.h"

namespace kq_flat_popup {

inline constexpr int kBackgroundWhite = 251;
inline constexpr double kBackgroundAlpha = 0.99;
inline constexpr double kCaptionHeight = 20.0;

SKQHitRect IconRect();
SKQHitRect CaptionRect(double width);
SKQHitRect ArrowRect(double width);
// Fills the background of a button of the size.
void DrawBackground(cairo_t* context, double width, double height);

}  // namespace kq_flat_popup
