/*
 * Finds the start page of the help for a language and opens it at an anchor. KQOpenHelpPage ties
 * the steps together: KQHelpStartPage picks a page that exists, KQHelpPageUri makes its address,
 * and the launcher opens it.
 */
#include "KQHelpPages.h"

#include <system_error>

#include "DesktopLauncher.h"
#include "FileUri.h"

namespace kq_help_pages {

char const* LanguageFolder(EVJLanguage language)
{
    switch (language) {
    case eVJLanguageGerman: return "de";
    case eVJLanguageFrench: return "fr";
    default: return "en";
    }
}

std::filesystem::path StartPage(std::filesystem::path const& dataFolder, char const* language)
{
    return dataFolder / "Help" / language / "index.html";
}

}  // namespace kq_help_pages

std::string KQGettingStartedAnchor(EVJLanguage language)
{
    return language == eVJLanguageGerman ? kKQHelpLesson1 : kKQHelpContents;
}

std::optional<std::filesystem::path> KQHelpStartPage(std::filesystem::path const& dataFolder, EVJLanguage language)
{
    std::error_code error;
    // The order is the fallback: the language's own page wins over the English one.
    for (char const* folder : {kq_help_pages::LanguageFolder(language), "en"}) {
        std::filesystem::path const page = kq_help_pages::StartPage(dataFolder, folder);
        // With the error code, a folder that is missing or cannot be read counts as no page
        // instead of throwing.
        if (std::filesystem::is_regular_file(page, error))
            return page;
    }
    return std::nullopt;
}

std::string KQHelpPageUri(std::filesystem::path const& page, std::string_view anchor)
{
    std::string uri = platform::desktop::FileUriOfPath(page.string()).value_or(std::string());
    // When the path gives no URI the result stays empty, rather than becoming a bare "#anchor".
    if (!uri.empty() && !anchor.empty())
        uri += "#" + std::string(anchor);
    return uri;
}

bool KQOpenHelpPage(std::filesystem::path const& dataFolder, EVJLanguage language, std::string_view anchor,
                    platform::desktop::DesktopLauncher& launcher)
{
    std::optional<std::filesystem::path> const page = KQHelpStartPage(dataFolder, language);
    return page && launcher.OpenUri(KQHelpPageUri(*page, anchor));
}
