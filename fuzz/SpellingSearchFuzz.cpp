// Spelling over the text of a name or note read from a file: the bytes are
// UTF-16 units (little endian), unpaired surrogates and all. Every search
// from the start on finds words inside the text, each after the last,
// never splitting a pair; the words of the same text as UTF-8 lie inside
// its characters.

#include "FuzzCheck.h"

#include "ISpellChecker.h"
#include "SpellingSearch.h"
#include "Utf16Text.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Words of an odd number of bytes are wrong: both kinds turn up.
class OddWordsWrong : public ISpellChecker {
public:
    std::string Language() const override { return "en_US"; }
    bool IsCorrect(std::string_view word) override { return word.size() % 2 == 0; }
    std::vector<std::string> Suggestions(std::string_view) override { return {}; }
    void Ignore(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace platform::text;
    std::wstring text;
    for (std::size_t at = 0; at + 1 < size; at += 2)
        text.push_back(static_cast<wchar_t>(data[at] | (data[at + 1] << 8)));
    OddWordsWrong checker;
    std::size_t from = 0;
    while (auto found = SpellingSearch::FirstMisspelled(checker, text, from)) {
        std::size_t const end = found->location + found->length;
        FUZZ_CHECK(found->length > 0);
        FUZZ_CHECK(end > from && end <= text.size());
        FUZZ_CHECK(found->location == 0 ||
                   !(IsLowSurrogate(text[found->location] & 0xFFFF) && IsHighSurrogate(text[found->location - 1] & 0xFFFF)));
        from = end;
    }
    FUZZ_CHECK(!SpellingSearch::FirstMisspelled(checker, text, text.size() + 3));
    std::string const utf8 = WideToUtf8(text);
    std::size_t characters = 0;
    for (unsigned char c : utf8)
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
    for (SSpellingWord const& word : SpellingSearch::Misspelled(checker, utf8)) {
        FUZZ_CHECK(word.length > 0 && word.start + word.length <= characters);
        FUZZ_CHECK(word.byteStart + word.byteLength <= utf8.size());
    }
    return 0;
}
