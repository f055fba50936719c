#pragma once
// The countdown's time as the brainstorm shows it and as its start sheet
// reads it. Minutes are never padded, seconds always take two digits:
// 5 : 07, 12 : 30, 0 : 05.

#include <optional>
#include <string>
#include <string_view>

namespace kq_brainstorm_time {

constexpr int kMostMinutes = 999;
constexpr int kMostSeconds = 59;

std::wstring Format(int minutes, int seconds);
// What shows before a countdown starts.
std::wstring NotStarted();

// A time field's text read as a whole number from 0 to most, blanks around
// it allowed; none for any other text (no digits, a sign, a fraction,
// letters, a number out of bounds), which the sheet refuses.
std::optional<int> ReadField(std::string_view text, int most);

}  // namespace kq_brainstorm_time
