/*
 * Searches UTF-16 text for a pattern and translates unit positions into the counts an editor or a
 * character buffer uses. FindWord prepares both strings once, lets the standard string search
 * propose candidates and, for whole words, tests the characters on both sides of each one. The
 * character helpers read a surrogate pair as one character, and UpperCase keeps every unit in its
 * place, so an index found in the upper-cased text holds in the original too.
 */
#include "KQFindWord.h"

#include <algorithm>

#include <glib.h>

namespace find_word {

namespace {

bool IsHigh(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character starting at the unit, with its length in units.
gunichar CharacterAt(std::wstring const& text, std::size_t unit, std::size_t& length)
{
    auto const first = static_cast<gunichar>(text[unit]);
    if (IsHigh(text[unit]) && unit + 1 < text.size() && IsLow(text[unit + 1])) {
        length = 2;
        // Each half carries ten bits of the value above 0x10000: D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (static_cast<gunichar>(text[unit + 1]) - 0xDC00);
    }
    length = 1;
    return first;
}

// The unit where the character holding `unit` starts.
std::size_t CharacterStart(std::wstring const& text, std::size_t unit)
{
    return unit > 0 && IsLow(text[unit]) && IsHigh(text[unit - 1]) ? unit - 1 : unit;
}

bool IsBreak(gunichar c)
{
    return g_unichar_ispunct(c) || g_unichar_isspace(c);
}

bool BreakBefore(std::wstring const& text, std::size_t match)
{
    // The unit before the match may be the low half of a pair, so CharacterStart moves to the high
    // half before the character is tested.
    return match == 0 || IsWordBreak(text, CharacterStart(text, match - 1));
}

bool BreakAfter(std::wstring const& text, std::size_t end)
{
    return end >= text.size() || IsWordBreak(text, end);
}

}  // namespace

bool IsWordBreak(std::wstring const& text, std::size_t unit)
{
    if (unit >= text.size())
        return true;
    std::size_t length = 0;
    return IsBreak(CharacterAt(text, unit, length));
}

std::wstring UpperCase(std::wstring const& text)
{
    std::wstring upper = text;
    for (std::size_t unit = 0; unit < text.size();) {
        std::size_t length = 0;
        gunichar const c = CharacterAt(text, unit, length);
        gunichar const capital = g_unichar_toupper(c);
        if (capital != c && (capital >= 0x10000 ? 2u : 1u) == length) {
            if (length == 1) {
                upper[unit] = static_cast<wchar_t>(capital);
            } else {
                gunichar const offset = capital - 0x10000;
                upper[unit] = static_cast<wchar_t>(0xD800 + (offset >> 10));
                upper[unit + 1] = static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
            }
        }
        unit += length;
    }
    return upper;
}

int FindWord(std::wstring const& text, std::wstring const& pattern, int start, bool matchCase, bool wholeWord,
             bool backward)
{
    if (pattern.empty() || pattern.size() > text.size())
        return -1;
    auto const length = static_cast<long long>(text.size());
    long long from = start < 0 ? (backward ? length : 0) : std::min<long long>(start, length);
    std::wstring const haystack = matchCase ? text : UpperCase(text);
    std::wstring const needle = matchCase ? pattern : UpperCase(pattern);
    // Whole word, forward, "cat" in "concat cat": index 3 is refused because "n" precedes it, the
    // search resumes at 4 and returns 7.
    for (;;) {
        std::size_t const found = backward ? haystack.rfind(needle, static_cast<std::size_t>(from))
                                           : haystack.find(needle, static_cast<std::size_t>(from));
        if (found == std::wstring::npos)
            return -1;
        if (!wholeWord || (BreakBefore(text, found) && BreakAfter(text, found + needle.size())))
            return static_cast<int>(found);
        if (backward) {
            // Nothing earlier is left at index 0; going on would make from -1, which as an
            // unsigned position means the text's end and would repeat the search forever.
            if (found == 0)
                return -1;
            from = static_cast<long long>(found) - 1;
        } else {
            from = static_cast<long long>(found) + 1;
        }
    }
}

int EditorPosition(std::wstring const& text, int position)
{
    int pairs = 0;
    auto const end = std::min<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), text.size());
    // Only pairs lying wholly before the position count: in "a", CR, LF, "b" the position 3
    // becomes 2.
    for (std::size_t unit = 1; unit < end; ++unit)
        if (text[unit - 1] == L'\r' && text[unit] == L'\n')
            ++pairs;
    return position - pairs;
}

int CharacterOffset(std::wstring const& text, int units)
{
    auto const end = std::min<std::size_t>(static_cast<std::size_t>(std::max(units, 0)), text.size());
    int characters = 0;
    // A low half that follows its high half is skipped, so a limit falling inside a pair still
    // counts that character once.
    for (std::size_t unit = 0; unit < end; ++unit)
        if (!(IsLow(text[unit]) && unit > 0 && IsHigh(text[unit - 1])))
            ++characters;
    return characters;
}

}  // namespace find_word
