#include <gtest/gtest.h>

#include "FakeSpellChecker.h"
#include "SpellingSearch.h"

#include <optional>
#include <string>
#include <vector>

using platform::text::TextRange;
using spelling_test::FakeSpellChecker;

namespace {

FakeSpellChecker Dictionary()
{
    return FakeSpellChecker({"Plan", "Alpha", "world", "Caf\u00E9", "fine"});
}

std::optional<std::wstring> FirstWord(std::wstring const& text, std::size_t from)
{
    FakeSpellChecker checker = Dictionary();
    std::optional<TextRange> const found = SpellingSearch::FirstMisspelled(checker, text, from);
    if (!found)
        return std::nullopt;
    return text.substr(found->location, found->length);
}

}  // namespace

// Ranges count UTF-16 units: a character beyond U+FFFF before the word is
// two of them, an accented letter one.
TEST(SpellingSearchTest, RangesCountUtf16Units)
{
    FakeSpellChecker checker = Dictionary();
    std::wstring const text = std::wstring(L"\xD83D\xDE00 Caf\u00E9 Helo");
    std::optional<TextRange> const found = SpellingSearch::FirstMisspelled(checker, text, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->location, 8U);
    EXPECT_EQ(found->length, 4U);
    EXPECT_EQ(checker.Asked().count("Caf\u00E9"), 1U);
}

// Where a search starts: the word the start falls in is checked whole, a
// word that ends at the start is not, and a start at or past the end of a
// text the user shortened finds nothing there.
TEST(SpellingSearchTest, StartsAtTheWordTheStartFallsIn)
{
    struct SCase {
        std::wstring text;
        std::size_t from;
        std::optional<std::wstring> word;
    };
    std::vector<SCase> const cases = {
        {L"Plan Helo wrld", 0, L"Helo"},
        {L"Plan Helo wrld", 6, L"Helo"},
        {L"Plan Helo wrld", 9, L"wrld"},
        {L"Plan Helo wrld", 14, std::nullopt},
        {L"Plan Helo", 40, std::nullopt},
        {L"", 0, std::nullopt},
        {L"fine\nHelo", 2, L"Helo"},
        {L"Helo\nfine", 5, std::nullopt},
        {std::wstring(L"\xDE00Helo"), 0, L"Helo"},
    };
    for (SCase const& c : cases)
        EXPECT_EQ(FirstWord(c.text, c.from), c.word) << c.from;
}

// A search reads the paragraph its start lies in and goes on only as far
// as the first misspelling.
TEST(SpellingSearchTest, ReadsOnlyFromTheStartsParagraphToTheFirstMisspelling)
{
    FakeSpellChecker checker = Dictionary();
    std::wstring const text = L"Zzz fine\nPlan Helo\nQqq";
    std::optional<TextRange> const found = SpellingSearch::FirstMisspelled(checker, text, 13);
    ASSERT_TRUE(found);
    EXPECT_EQ(text.substr(found->location, found->length), L"Helo");
    EXPECT_EQ(checker.Asked(), (std::map<std::string, int>{{"Helo", 1}}));
}

TEST(SpellingSearchTest, MisspelledWordsOfAParagraphAreInCharacters)
{
    FakeSpellChecker checker = Dictionary();
    std::string const text = "\U0001F600 Helo Caf\u00E9 wrld";
    std::vector<SSpellingWord> const words = SpellingSearch::Misspelled(checker, text);
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(words[0].start, 2U);
    EXPECT_EQ(words[0].length, 4U);
    EXPECT_EQ(words[1].start, 12U);
    EXPECT_EQ(words[1].length, 4U);
}
