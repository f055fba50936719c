/*
 * Estimates the panel's size in one pass by counting characters, with a single width standing for
 * each of them.
 */
#include "KQToolTipSize.h"

#include <algorithm>

namespace kq_tool_tip_size {

constexpr int kBreakAfter = 40;
constexpr int kMinimumCharacters = 15;
constexpr float kLineHeight = 13.3f;
constexpr float kMargin = 2.0f;

}  // namespace kq_tool_tip_size

SToolTipSize ToolTipSize(std::wstring_view text, float characterWidth)
{
    using namespace kq_tool_tip_size;
    if (text.empty())
        return {};
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (wchar_t c : text) {
        // After 41 characters a space breaks the line; after 40 it is counted and the line goes
        // on.
        if (c == L'\n' || (c == L' ' && current > kBreakAfter)) {
            ++lines;
            longest = std::max(longest, current);
            // The breaking character itself is counted into the line it starts.
            current = 1;
        } else {
            ++current;
        }
    }
    if (lines == 1)
        longest = static_cast<int>(text.size());
    longest = std::max(longest, kMinimumCharacters);
    return {static_cast<float>(longest) * characterWidth + kMargin, static_cast<float>(lines) * kLineHeight, lines,
            longest};
}
