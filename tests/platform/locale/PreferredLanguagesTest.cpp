/*
 * Checks the order of the user's languages with made-up environments, passed in as a look-up
 * function, so the real environment is neither read nor changed.
 */
#include "PreferredLanguages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace platform::locale;

namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    // The function owns its copy of the map, so the pointers it returns stay valid as long as it
    // lives. An unset variable gives null, as with getenv, and so differs from an empty one.
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

}  // namespace

TEST(PreferredLanguages, LanguageListThenTheMessagesLocale)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> expected;
    };
    // LC_ALL wins over LC_MESSAGES, and that over LANG, but an empty LC_ALL counts as unset. Empty
    // entries in LANGUAGE are dropped.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANGUAGE", "fr_CA:de::en"}, {"LANG", "de_DE.UTF-8"}}, {"fr_CA", "de", "en", "de_DE.UTF-8"}},
        {{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, {"fr_FR"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, {"de_DE"}},
        // A "C" locale asks for no translation: the list is ignored.
        {{{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, {"C.UTF-8"}},
        {{{"LANGUAGE", "de"}, {"LANG", "POSIX"}}, {"POSIX"}},
        {{{"LANGUAGE", "es:de"}}, {"es", "de"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PreferredLanguages(Environment(c.environment)), c.expected);
}

TEST(PreferredLanguages, LanguageCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"fr_CA.UTF-8@euro", "fr"}, {"fr-CA", "fr"}, {"de", "de"}, {"en_GB", "en"},
        {"C", "en"}, {"C.UTF-8", "en"}, {"POSIX", "en"}, {"", ""},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(LanguageCode(name), code) << name;
}
