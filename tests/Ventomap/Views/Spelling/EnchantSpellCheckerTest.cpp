#include <gtest/gtest.h>

#include "EnchantSpellChecker.h"

#include <algorithm>
#include <string>

namespace {

std::unique_ptr<EnchantSpellChecker> English()
{
    auto checker = EnchantSpellChecker::Open("en_US");
    EXPECT_NE(checker, nullptr) << "hunspell-en-us is not installed (scripts/install-deps.sh)";
    return checker;
}

}  // namespace

// Each interface language has its installed dictionary, which knows its
// own words and not the others'.
TEST(EnchantSpellCheckerTest, EachInterfaceLanguageHasItsDictionary)
{
    struct SCase {
        EVJLanguage language;
        char const* dictionary;
        char const* word;
        char const* foreign;
    };
    for (SCase const& c : {SCase{eVJLanguageEnglish, "en_US", "Hello", "Haus"},
                           SCase{eVJLanguageGerman, "de_DE", "Stra\u00DFe", "Hello"},
                           SCase{eVJLanguageFrench, "fr_FR", "maison", "Haus"}}) {
        EXPECT_EQ(EnchantSpellChecker::DictionaryOf(c.language), c.dictionary);
        auto checker = EnchantSpellChecker::Open(c.dictionary);
        ASSERT_NE(checker, nullptr) << c.dictionary;
        EXPECT_EQ(checker->Language(), c.dictionary);
        EXPECT_TRUE(checker->IsCorrect(c.word)) << c.word;
        EXPECT_FALSE(checker->IsCorrect(c.foreign)) << c.foreign;
    }
    EXPECT_EQ(EnchantSpellChecker::Open("xx_YY"), nullptr);
}

TEST(EnchantSpellCheckerTest, SuggestsAndIgnoresForTheCheckersLife)
{
    auto checker = English();
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(checker->IsCorrect("Helo"));
    std::vector<std::string> const suggestions = checker->Suggestions("Helo");
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "Hello"), suggestions.end());
    checker->Ignore("Helo");
    EXPECT_TRUE(checker->IsCorrect("Helo"));
    EXPECT_FALSE(EnchantSpellChecker::Open("en_US")->IsCorrect("Helo"));
}

// Words are user text: bytes that are not UTF-8 are not handed to the
// dictionary, and a word of thousands of letters is answered at once
// without suggestions.
TEST(EnchantSpellCheckerTest, OddWordsAreAnsweredSafely)
{
    auto checker = English();
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->IsCorrect("Hel\xC3("));
    EXPECT_TRUE(checker->IsCorrect(""));
    EXPECT_TRUE(checker->Suggestions("Hel\xC3(").empty());
    checker->Ignore("\xFF");
    std::string const longWord(5000, 'q');
    EXPECT_FALSE(checker->IsCorrect(longWord));
    EXPECT_TRUE(checker->Suggestions(longWord).empty());
}
