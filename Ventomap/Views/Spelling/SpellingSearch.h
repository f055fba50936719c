#pragma once
// Misspelled words: those of a paragraph being typed, and the next one of a
// topic's name or note from a place on.

#include "ISpellChecker.h"
#include "PlatformString.h"
#include "SpellingWords.h"

#include <optional>
#include <string_view>
#include <vector>

class SpellingSearch {
public:
    // The misspelled words of UTF-8 text, in characters.
    static std::vector<SSpellingWord> Misspelled(ISpellChecker& checker, std::string_view utf8);

    // The first misspelled word of a plain text in UTF-16 units that ends
    // after `from`, in UTF-16 units: a word `from` falls inside is checked
    // whole (so an edit inside a word checks it again), and a start at or
    // beyond the end of the text finds nothing. Only the paragraphs from
    // the one `from` lies in are read, up to the first misspelling.
    static std::optional<platform::text::TextRange> FirstMisspelled(ISpellChecker& checker, std::wstring_view text,
                                                                    std::size_t from);
};
