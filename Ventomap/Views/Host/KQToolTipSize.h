#pragma once
// The size of the tip panel for a text: lines end at a line feed, or at a
// space once a line holds more than 40 characters; the width is that of
// the longest line before the last break (the whole text when there is
// none), at least 15 characters of the width of an "A", plus 2; the
// height 13.3 per line. An empty text has no size: it is not shown.

#include <string_view>

struct SToolTipSize {
    float width = 0;
    float height = 0;
    int lines = 0;
    int longest = 0;
};

SToolTipSize ToolTipSize(std::wstring_view text, float characterWidth);
