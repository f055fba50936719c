#pragma once
// The help: a small HTML book of ours per language in the data folder
// ("Help/en", "Help/de", "Help/fr", each an "index.html" whose sections
// carry the anchors the program opens), handed to the desktop's default
// handler at an anchor. There is no web site: the home-page item opens the
// help's start page.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "EVJLanguage.h"

namespace platform::desktop {
class DesktopLauncher;
}

// The anchors of the help book.
inline constexpr char kKQHelpContents[] = "contents_manual";
inline constexpr char kKQHelpLesson1[] = "Lesson1";

// Getting Started: "Lesson1" for German, "contents_manual" for every other
// language.
std::string KQGettingStartedAnchor(EVJLanguage language);

// The start page of the language's help in the data folder, the English
// one when the language has none; none when neither is there.
std::optional<std::filesystem::path> KQHelpStartPage(std::filesystem::path const& dataFolder, EVJLanguage language);

// The page's file: URI, with "#anchor" unless the anchor is empty.
std::string KQHelpPageUri(std::filesystem::path const& page, std::string_view anchor);

// Opens the language's help at the anchor; false when there is no help or
// the desktop opened nothing.
bool KQOpenHelpPage(std::filesystem::path const& dataFolder, EVJLanguage language, std::string_view anchor,
                    platform::desktop::DesktopLauncher& launcher);
