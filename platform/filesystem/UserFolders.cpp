/*
 * Works out the per-user folders from the environment and makes folders on demand. Each lookup
 * prefers an absolute variable and falls back on the home folder; an empty string passes up
 * through the callers as the sign that no place is known. Nothing is cached, so a changed variable
 * shows at the next call.
 */
#include "UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::filesystem {
namespace {

// A relative value counts as unset, and so does an empty one, whose first character is the
// terminator.
std::string AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string XdgFolder(const char* variable, const char* fallbackUnderHome)
{
    std::string folder = AbsoluteVariable(variable);
    if (!folder.empty()) return folder;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + fallbackUnderHome;
}

}  // namespace

std::string HomeFolder()
{
    std::string home = AbsoluteVariable("HOME");
    if (!home.empty()) return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // A user without an entry gives 0 with found still null, so both are tested. The strings lie
    // in buffer, so the result must be a copy.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr
        && found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

std::string ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

std::string StateHome() { return XdgFolder("XDG_STATE_HOME", "/.local/state"); }

std::string DataHome() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }

std::string CalendarsFolder()
{
    const std::string data = DataHome();
    return data.empty() ? std::string() : data + "/Brevanti/Calendars";
}

std::string ThemesFolder()
{
    const std::string data = DataHome();
    return data.empty() ? std::string() : data + "/Brevanti/Themes";
}

bool MakeFolders(const std::string& path)
{
    if (path.empty()) return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const auto slash = path.rfind('/');
    // Parents come first: /a/b/c recurses to /a/b, then /a, where slash is 0 and the recursion
    // ends.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    // Another process may have made the folder since the first stat; that is as good as making it
    // here.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakePrivateFolder(const std::string& path, OpenFolder open)
{
    if (!MakeFolders(path)) return false;
    struct stat info {};
    // lstat does not follow a final link, so a link that MakeFolders accepted as a folder is
    // refused here.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // Any group or other bit counts as open: 0750 & 077 leaves 050.
    if ((info.st_mode & 077) == 0) return true;
    return open == OpenFolder::Close && ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace platform::filesystem
