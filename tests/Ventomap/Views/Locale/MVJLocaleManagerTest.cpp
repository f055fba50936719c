/*
 * Checks how the interface language is chosen from the environment and that it then stays fixed.
 * The manager gets its variables through a lookup function passed to the constructor, so the tests
 * need not change the real environment.
 */
#include "MVJLocaleManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(LocaleManager, TheFirstPreferredLanguageWeSpeakDecides)
{
    struct Case {
        std::map<std::string, std::string> environment;
        EVJLanguage expected;
    };
    // LANGUAGE is a list tried in order, and languages not spoken are skipped: "es:de" gives
    // German. Without it LC_ALL and LC_MESSAGES come before LANG. A C locale in LC_ALL makes
    // LANGUAGE count for nothing, and English is the fallback.
    const Case cases[] = {
        {{{"LANGUAGE", "fr_CA:de"}, {"LANG", "de_DE.UTF-8"}}, eVJLanguageFrench},
        {{{"LANGUAGE", "es:de"}, {"LANG", "es_ES.UTF-8"}}, eVJLanguageGerman},
        {{{"LANG", "en_GB.UTF-8"}}, eVJLanguageEnglish},
        {{{"LANGUAGE", "en_GB:fr"}, {"LANG", "fr_FR.UTF-8"}}, eVJLanguageEnglish},
        {{{"LC_ALL", "de_AT.UTF-8"}}, eVJLanguageGerman},
        {{{"LC_MESSAGES", "fr_BE"}, {"LANG", "de_DE"}}, eVJLanguageFrench},
        {{{"LANG", "es_ES.UTF-8"}}, eVJLanguageEnglish},
        {{{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, eVJLanguageEnglish},
        {{}, eVJLanguageEnglish},
    };
    for (const Case& c : cases) {
        // Stands in for getenv and answers null for a variable that is not set. The returned text
        // belongs to the case's map, which outlives the manager.
        const MVJLocaleManager manager([&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(manager.GetLanguage(), c.expected) << ::testing::PrintToString(c.environment);
    }
}

TEST(LocaleManager, TheLanguageCannotBeChangedAtRunTime)
{
    MVJLocaleManager manager([](const char*) -> const char* { return "de_DE"; });
    // The call is accepted but has no effect: the language found at construction stays.
    manager.SetLanguage(eVJLanguageFrench);
    EXPECT_EQ(manager.GetLanguage(), eVJLanguageGerman);
}
