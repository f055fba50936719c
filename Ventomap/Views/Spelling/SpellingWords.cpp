#include "SpellingWords.h"

#include <glib.h>
#include <pango/pango.h>

#include <limits>

namespace {

// Letters make a word worth spelling; a digit makes it a code or a number.
bool IsSpelledWord(char const* begin, char const* end)
{
    bool letter = false;
    for (char const* at = begin; at < end; at = g_utf8_next_char(at)) {
        gunichar const c = g_utf8_get_char(at);
        if (g_unichar_isdigit(c))
            return false;
        letter = letter || g_unichar_isalpha(c);
    }
    return letter;
}

}  // namespace

std::vector<SSpellingWord> SpellingWords::Of(std::string_view utf8, std::string const& language)
{
    std::vector<SSpellingWord> words;
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr))
        return words;
    auto const length = static_cast<int>(utf8.size());
    glong const characters = g_utf8_strlen(utf8.data(), length);
    std::vector<PangoLogAttr> attributes(static_cast<std::size_t>(characters) + 1);
    pango_get_log_attrs(utf8.data(), length, -1, pango_language_from_string(language.c_str()), attributes.data(),
                        static_cast<int>(attributes.size()));

    // Between two of Unicode's word boundaries lies a word, a number, a
    // run of blanks or punctuation; "don't" is one word.
    char const* const text = utf8.data();
    char const* segmentAt = text;
    std::size_t segmentStart = 0;
    char const* at = text;
    for (std::size_t n = 1; n < attributes.size(); ++n) {
        at = g_utf8_next_char(at);
        if (!attributes[n].is_word_boundary)
            continue;
        if (IsSpelledWord(segmentAt, at))
            words.push_back({segmentStart, n - segmentStart, static_cast<std::size_t>(segmentAt - text),
                             static_cast<std::size_t>(at - segmentAt)});
        segmentAt = at;
        segmentStart = n;
    }
    return words;
}
