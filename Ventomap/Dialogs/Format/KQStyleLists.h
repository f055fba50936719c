#pragma once
// The pictures of the Line & Fill palette's pop-ups, one per item, drawn
// once when a list is built: line styles (17), arrow heads (6, item 0 the
// text "No Arrows"), line weights (8) and fill patterns (43, in the fill
// colours of the moment). The item index is the value the palette stores,
// so these orders are kept.

#include <memory>
#include <vector>

#include "QKTypes.h"

class GYBMContext;

namespace kq_style_lists {

using Pictures = std::vector<std::unique_ptr<GYBMContext>>;

inline constexpr int kLineStyleCount = 17;
inline constexpr int kArrowCount = 6;
inline constexpr int kLineWeightCount = 8;
inline constexpr int kPatternCount = 43;

Pictures MakeLineStyleList(int width, int height);
Pictures MakeArrowsList(int width, int height, bool begin);
Pictures MakeLineWeightList(int width, int height);
// Colours are colour words (0x00BBGGRR).
Pictures MakePatternList(int width, int height, QKULong foreground, QKULong background);

// The arrow head picture of an item from 1 to 5 ("LineL_Arrow" ...).
char const* ArrowPictureName(int item, bool begin);

}  // namespace kq_style_lists
