#pragma once
// The pictures of the format palettes, drawn by us through the graphics
// interface: the arrow heads of the line pop-ups ("LineL_Arrow" ...
// "LineR_PointyArrow"), the shape items ("Shape0" to "Shape9", "Callout1"
// to "Callout6", "callout7"), the line-style items ("LineStyle0" to
// "LineStyle7") and the inspector's pane images ("FI_Symbols",
// "FI_FillLine", "FI_TaskInfo", "FI_Link", "FI_Format"). Transparent
// backgrounds, black ink; premultiplied ARGB bitmaps.

#include <memory>
#include <string>
#include <vector>

class GYBMContext;

namespace kq_style_pictures {

// Null for a name that is not ours.
std::unique_ptr<GYBMContext> Picture(std::string const& name);
// Every name Picture answers.
std::vector<std::string> Names();

}  // namespace kq_style_pictures
