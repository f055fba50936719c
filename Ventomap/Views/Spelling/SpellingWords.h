#pragma once
// The words of a text that spelling looks at, where Pango's word
// boundaries (Unicode's, UAX #29) put them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A word: in characters (code points, as a text view counts them) and in
// bytes of the UTF-8 it was found in.
struct SSpellingWord {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t byteStart = 0;
    std::size_t byteLength = 0;
    bool operator==(SSpellingWord const&) const = default;
};

class SpellingWords {
public:
    // The words of UTF-8 text by the language's word boundaries ("en_US");
    // none in text that is not UTF-8. Words without a letter and words
    // with a digit ("3rd", "A4") are no words to spell.
    static std::vector<SSpellingWord> Of(std::string_view utf8, std::string const& language);
};
