#pragma once
// The application's small pictures that a map's draw manager lends its
// drawings by number: the topic buttons (note, task information,
// hyperlink, collapsed and expanded subtopics), the outline's expand marks,
// the library's handle marks and the frames of page previews. The page's
// view controller fills the draw manager's table from the application's
// global pictures under the same numbers.

#include "IQKDStockImageProvider.h"

enum EKQSpecialImages : int {
    eKQSpecialNote = 0,
    eKQSpecialTaskInfo = 1,
    eKQSpecialHyperlink = 2,
    eKQSpecialPlus = 3,
    eKQSpecialMinus = 4,
    eKQSpecialGridPlus = 5,
    eKQSpecialGridMinus = 6,
    eKQSpecialGreenDot = 7,
    eKQSpecialYellowDot = 8,
    eKQSpecialLargeBorder = 9,
    eKQSpecialPagePreview = 10,
};

inline constexpr int kKQSpecialImageCount = 11;

// The library asks for its handle marks by these same numbers.
static_assert(eKQSpecialGreenDot == IQKDStockImageProvider::kControlPoint);
static_assert(eKQSpecialYellowDot == IQKDStockImageProvider::kActivePoint);
