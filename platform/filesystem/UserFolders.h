#pragma once
// Where per-user files live on Linux, and the folders we make for them.
// Paths are file-system bytes (UTF-8).

#include <string>

namespace platform::filesystem {

// $HOME when it is absolute, otherwise the password entry's home; empty
// when neither is known.
std::string HomeFolder();

// $XDG_CONFIG_HOME / $XDG_STATE_HOME when absolute, otherwise
// ~/.config / ~/.local/state; empty without a home folder.
std::string ConfigHome();
std::string StateHome();

// $XDG_DATA_HOME when absolute, otherwise ~/.local/share; empty without a
// home folder.
std::string DataHome();

// Where the calendar export keeps its calendars, one iCalendar file each:
// DataHome()/Brevanti/Calendars; empty without a home folder.
std::string CalendarsFolder();

// Where the user's own map themes are saved and read after the
// application's: DataHome()/Brevanti/Themes (the installed program's
// themes folder is read-only); empty without a home folder.
std::string ThemesFolder();

// Makes every missing folder of the path with mode 0700. True when the
// path is a folder afterwards.
bool MakeFolders(const std::string& path);

// What to do with a folder of ours that others can enter. In a shared
// place (the temporary folder) it may already hold files planted there, so
// it is refused; under the user's home it is simply closed.
enum class OpenFolder { Close, Refuse };

// Makes the folder (its parents as MakeFolders does) and answers whether it
// is a real folder of this user that nobody else can enter; one that belongs
// to someone else or is a link is refused.
bool MakePrivateFolder(const std::string& path, OpenFolder open = OpenFolder::Close);

}  // namespace platform::filesystem
