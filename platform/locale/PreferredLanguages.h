#pragma once
// The user's preferred user-interface languages, from the environment as
// gettext reads it: the colon-separated list in LANGUAGE, then the one
// locale of LC_ALL, LC_MESSAGES or LANG (the first that is set). When that
// locale is "C" or "POSIX" (with or without a codeset) the user asked for no
// translation, and LANGUAGE is ignored.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::locale {

// Reads one environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Locale names in order of preference, as written ("fr_CA", "de",
// "en_GB.UTF-8"); empty entries are dropped.
std::vector<std::string> PreferredLanguages(const EnvironmentLookup& lookup);
std::vector<std::string> PreferredLanguages();

// The language code of a locale name: "fr" for "fr_CA.UTF-8@euro" or
// "fr-CA"; "en" for "C" and "POSIX".
std::string LanguageCode(std::string_view localeName);

}  // namespace platform::locale
