#pragma once
// The language from the user's environment: the first of the preferred
// languages whose code is "en", "fr" or "de" decides; none of them, or no
// preference at all, gives English.

#include "IVJLocaleManager.h"
#include "PreferredLanguages.h"

#include <string>
#include <vector>

class MVJLocaleManager : public IVJLocaleManager {
public:
    // Reads the process environment.
    MVJLocaleManager();
    // Reads through the lookup (tests give their own environment).
    explicit MVJLocaleManager(platform::locale::EnvironmentLookup lookup);

    void Init() override {}
    EVJLanguage GetLanguage() const override;

    // The language a list of preferred locale names selects.
    static EVJLanguage LanguageOf(const std::vector<std::string>& preferred);

private:
    platform::locale::EnvironmentLookup m_lookup;
};
