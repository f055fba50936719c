/*
 * Formats the countdown's time and reads the start sheet's number fields.
 */
#include "KQBrainstormTime.h"

#include <charconv>

namespace kq_brainstorm_time {

std::wstring Format(int minutes, int seconds)
{
    return std::to_wstring(minutes) + (seconds <= 9 ? L" : 0" : L" : ") + std::to_wstring(seconds);
}

std::wstring NotStarted()
{
    return L"00 : 00";
}

std::optional<int> ReadField(std::string_view text, int most)
{
    auto const blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars would accept a minus sign, so "-0" would pass as 0 without this test.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    int value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses leftovers, as in "5.5" or "5x"; the error covers numbers too large for
    // an int.
    if (error != std::errc() || end != text.data() + text.size() || value > most)
        return std::nullopt;
    return value;
}

}  // namespace kq_brainstorm_time
