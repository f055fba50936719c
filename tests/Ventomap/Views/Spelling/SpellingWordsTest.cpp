#include <gtest/gtest.h>

#include "SpellingWords.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> WordsOf(std::string const& text)
{
    std::vector<std::string> words;
    for (SSpellingWord const& word : SpellingWords::Of(text, "en_US"))
        words.push_back(text.substr(word.byteStart, word.byteLength));
    return words;
}

}  // namespace

// Which words spelling looks at: Pango's words that have a letter and no
// digit, punctuation and numbers left out.
TEST(SpellingWordsTest, TakesTheWordsWithLettersAndNoDigits)
{
    struct SCase {
        std::string text;
        std::vector<std::string> words;
    };
    std::vector<SCase> const cases = {
        {"", {}},
        {"Helo world", {"Helo", "world"}},
        {"(Plan), Alpha.", {"Plan", "Alpha"}},
        {"don't stop", {"don't", "stop"}},
        {"3rd A4 x86 42 3.5", {}},
        {"Caf\u00E9 cr\u00E8me", {"Caf\u00E9", "cr\u00E8me"}},
        {"one\ntwo\u2028three", {"one", "two", "three"}},
        {"- \u2014 ...", {}},
    };
    for (SCase const& c : cases)
        EXPECT_EQ(WordsOf(c.text), c.words) << c.text;
}

// A text view counts characters; the word's bytes are what the dictionary
// reads.
TEST(SpellingWordsTest, CountsCharactersAndBytesApart)
{
    std::string const text = "\U0001F600 Caf\u00E9 ok";
    std::vector<SSpellingWord> const words = SpellingWords::Of(text, "en_US");
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(words[0], (SSpellingWord{2, 4, 5, 5}));
    EXPECT_EQ(words[1], (SSpellingWord{7, 2, 11, 2}));
}

TEST(SpellingWordsTest, TextThatIsNotUtf8HasNoWords)
{
    EXPECT_TRUE(SpellingWords::Of("Helo \xC3( world", "en_US").empty());
}
