/*
 * Trims and replaces in place, and cuts a text to a byte budget without splitting a character.
 */
#include "MM5Text.h"

namespace mm5 {

void TrimLeft(std::string& text)
{
    std::size_t const first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

void TrimRight(std::string& text)
{
    std::size_t const last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void ReplaceStr(std::string& text, std::string_view what, std::string_view with)
{
    // An empty pattern matches at every position, so the loop below would never end.
    if (what.empty())
        return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string_view Utf8Prefix(std::string_view text, std::size_t budget)
{
    if (text.size() <= budget)
        return text;
    // text[budget] is the first byte left out. For "aé" (3 bytes) and budget 2 it is a
    // continuation byte, so end steps back to 1.
    std::size_t end = budget;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

}  // namespace mm5
