/*
 * Builds the ordered language list from environment variables read through a lookup function, so
 * that a caller can supply its own values. The deciding locale is found first, because it settles
 * whether LANGUAGE counts, and is itself added last.
 */
#include "PreferredLanguages.h"

#include <cstdlib>

namespace platform::locale {
namespace {

// Unset and empty variables look the same to the callers.
std::string_view Value(const EnvironmentLookup& lookup, const char* name)
{
    const char* value = lookup(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

bool IsUntranslated(std::string_view localeName)
{
    const std::string_view base = localeName.substr(0, localeName.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

}  // namespace

std::vector<std::string> PreferredLanguages(const EnvironmentLookup& lookup)
{
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Value(lookup, name);
        if (!locale.empty()) break;
    }
    std::vector<std::string> languages;
    // An empty locale is not untranslated, so LANGUAGE is still read when no locale variable is
    // set.
    if (!IsUntranslated(locale)) {
        std::string_view list = Value(lookup, "LANGUAGE");
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // "fr_CA::de" gives "fr_CA", then an empty entry that is skipped, then "de".
            const std::string_view entry = list.substr(0, colon);
            if (!entry.empty()) languages.emplace_back(entry);
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    // "C" is listed too, and duplicates stay: LANGUAGE=de with LANG=de gives "de" twice.
    if (!locale.empty()) languages.emplace_back(locale);
    return languages;
}

std::vector<std::string> PreferredLanguages()
{
    return PreferredLanguages([](const char* name) -> const char* { return std::getenv(name); });
}

std::string LanguageCode(std::string_view localeName)
{
    if (IsUntranslated(localeName)) return "en";
    return std::string(localeName.substr(0, localeName.find_first_of("_-.@")));
}

}  // namespace platform::locale
