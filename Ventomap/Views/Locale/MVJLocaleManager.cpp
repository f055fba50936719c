/*
 * Turns the environment's preferred locale names into an interface language, reading them through
 * m_lookup again at each call.
 */
#include "MVJLocaleManager.h"

#include <cstdlib>
#include <utility>

MVJLocaleManager::MVJLocaleManager()
    : MVJLocaleManager([](const char* name) -> const char* { return std::getenv(name); })
{
}

MVJLocaleManager::MVJLocaleManager(platform::locale::EnvironmentLookup lookup) : m_lookup(std::move(lookup)) {}

EVJLanguage MVJLocaleManager::GetLanguage() const
{
    return LanguageOf(platform::locale::PreferredLanguages(m_lookup));
}

EVJLanguage MVJLocaleManager::LanguageOf(const std::vector<std::string>& preferred)
{
    // The order of the list outranks the order of the tests: the codes "ja", "de", "en" give
    // German.
    for (const std::string& name : preferred) {
        const std::string code = platform::locale::LanguageCode(name);
        if (code == "en") return eVJLanguageEnglish;
        if (code == "fr") return eVJLanguageFrench;
        if (code == "de") return eVJLanguageGerman;
    }
    return eVJLanguageEnglish;
}
