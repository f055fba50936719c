/*
 * Decides whether opening a path would run something, cheapest evidence first: the extension, then
 * the permission bits, then the first two bytes of the file.
 */
#include "RunnableTarget.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <string_view>

namespace platform::desktop {
namespace {

// Entries are lower case without the dot, to match LowerExtension. The size must equal the number
// of entries: a spare slot would be an empty string and match each file that has no extension.
constexpr std::array<std::string_view, 24> kRunnableExtensions = {
    "desktop", "sh",  "bash", "csh", "ksh", "zsh", "fish", "command", "py",  "pl",  "rb",  "php",
    "jar",     "run", "bin",  "appimage", "exe", "msi", "bat", "cmd", "com", "vbs", "ps1", "scr",
};

std::string LowerExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.d/tool" has no extension, while
    // "/a.d/x.SH" gives "sh".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool StartsWithInterpreterLine(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char magic[2] = {};
    // A file shorter than two bytes, or one that cannot be opened, fails the read and gives false.
    return file.read(magic, 2) && magic[0] == '#' && magic[1] == '!';
}

}  // namespace

bool IsRunnableTarget(const std::string& path)
{
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return false;
    const std::string extension = LowerExtension(path);
    if (std::find(kRunnableExtensions.begin(), kRunnableExtensions.end(), extension) != kRunnableExtensions.end())
        return true;
    // Must follow the extension test, which also counts names of missing files.
    if (!exists || !S_ISREG(info.st_mode)) return false;
    return (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || StartsWithInterpreterLine(path);
}

}  // namespace platform::desktop
