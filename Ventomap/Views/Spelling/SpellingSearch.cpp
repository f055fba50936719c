/*
 * Finds misspelled words by cutting text into words with SpellingWords and asking the checker
 * about each. Misspelled takes UTF-8 and answers in characters; FirstMisspelled takes UTF-16
 * units, so it turns one paragraph at a time into UTF-8 and maps the word offsets back. No state
 * is kept between calls.
 */
#include "SpellingSearch.h"

#include "Utf16Text.h"

#include <algorithm>

namespace {

using platform::text::TextRange;

bool EndsParagraph(wchar_t unit)
{
    return unit == L'\n' || unit == L'\r' || unit == 0x2029;
}

// A paragraph as UTF-8, with the UTF-16 offset of each of its characters
// (and of its end) from the paragraph's start.
struct SParagraph {
    std::string utf8;
    std::vector<std::size_t> unitOf;
};

// Each character adds its start offset and the end adds one more: "a", a surrogate pair and "b"
// give unitOf {0, 1, 3, 4}. A word's end can thus be looked up even when the word closes the
// paragraph.
SParagraph ParagraphOf(std::wstring_view units)
{
    using namespace platform::text;
    SParagraph paragraph;
    paragraph.utf8.reserve(units.size());
    paragraph.unitOf.reserve(units.size() + 1);
    for (std::size_t at = 0; at < units.size();) {
        auto const unit = static_cast<char32_t>(units[at]) & 0xFFFF;
        char32_t character = unit;
        std::size_t taken = 1;
        if (IsHighSurrogate(unit) && at + 1 < units.size() &&
            IsLowSurrogate(static_cast<char32_t>(units[at + 1]) & 0xFFFF)) {
            character = CombineSurrogates(unit, static_cast<char32_t>(units[at + 1]) & 0xFFFF);
            taken = 2;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // A lone surrogate has no valid UTF-8 form, and SpellingWords finds no words in
            // invalid UTF-8. The substitute still stands for one unit, so the offsets hold.
            character = kReplacementCharacter;
        }
        unsigned char bytes[4];
        std::size_t const count = EncodeUtf8(character, bytes);
        paragraph.utf8.append(reinterpret_cast<char const*>(bytes), count);
        paragraph.unitOf.push_back(at);
        at += taken;
    }
    paragraph.unitOf.push_back(units.size());
    return paragraph;
}

}  // namespace

std::vector<SSpellingWord> SpellingSearch::Misspelled(ISpellChecker& checker, std::string_view utf8)
{
    std::vector<SSpellingWord> misspelled;
    for (SSpellingWord const& word : SpellingWords::Of(utf8, checker.Language()))
        if (!checker.IsCorrect(utf8.substr(word.byteStart, word.byteLength)))
            misspelled.push_back(word);
    return misspelled;
}

std::optional<TextRange> SpellingSearch::FirstMisspelled(ISpellChecker& checker, std::wstring_view text,
                                                         std::size_t from)
{
    if (from >= text.size())
        return std::nullopt;
    std::size_t start = from;
    while (start > 0 && !EndsParagraph(text[start - 1]))
        --start;
    std::string const language = checker.Language();
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !EndsParagraph(text[end]))
            ++end;
        SParagraph const paragraph = ParagraphOf(text.substr(start, end - start));
        for (SSpellingWord const& word : SpellingWords::Of(paragraph.utf8, language)) {
            // In "teh cat" the first word ends at 3: a `from` of 2 checks it, a `from` of 3 passes
            // on to "cat".
            std::size_t const wordStart = start + paragraph.unitOf[word.start];
            std::size_t const wordEnd = start + paragraph.unitOf[word.start + word.length];
            if (wordEnd <= from)
                continue;
            if (!checker.IsCorrect(std::string_view(paragraph.utf8).substr(word.byteStart, word.byteLength)))
                return TextRange{wordStart, wordEnd - wordStart};
        }
        // Steps over the separator; after the last paragraph this goes past the size, which ends
        // the loop.
        start = end + 1;
    }
    return std::nullopt;
}
