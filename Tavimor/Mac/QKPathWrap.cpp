/*
 * Lets code with wide paths call the C file functions, which take bytes. Each wrapper converts its
 * path through SystemPath and makes the system call only if that worked; otherwise it returns the
 * failure value, null or -1. The last two functions convert names into and out of buffers supplied
 * by the caller.
 */
#include "QKPathWrap.h"

#include <cstring>
#include <cwchar>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "FileSystemPath.h"

namespace {

std::optional<std::string> SystemPath(const wchar_t* path)
{
    if (path == nullptr) return std::nullopt;
    return platform::filesystem::ToFileSystem(std::wstring_view(path));
}

}  // namespace

std::FILE* QK_FOPEN_WRAP(const wchar_t* path, const char* mode)
{
    const auto systemPath = SystemPath(path);
    if (!systemPath || mode == nullptr) return nullptr;
    return std::fopen(systemPath->c_str(), mode);
}

int QK_RENAME_WRAP(const wchar_t* from, const wchar_t* to)
{
    const auto systemFrom = SystemPath(from);
    const auto systemTo = SystemPath(to);
    // This -1 comes before any system call, so errno need not describe it.
    if (!systemFrom || !systemTo) return -1;
    return std::rename(systemFrom->c_str(), systemTo->c_str());
}

int QK_ONE_PARAM_PATH_FUNC(int (*function)(const char*), const wchar_t* path)
{
    const auto systemPath = SystemPath(path);
    if (!systemPath || function == nullptr) return -1;
    return function(systemPath->c_str());
}

int QK_ACCESS_WRAP(const wchar_t* path, int mode)
{
    const auto systemPath = SystemPath(path);
    if (!systemPath) return -1;
    return ::access(systemPath->c_str(), mode);
}

int QK_STAT_WRAP(const wchar_t* path, struct stat* info)
{
    const auto systemPath = SystemPath(path);
    if (!systemPath || info == nullptr) return -1;
    return ::stat(systemPath->c_str(), info);
}

char* fileSystemRepresentationWithPath(const wchar_t* path, char* buffer, std::size_t bufferSize)
{
    const auto systemPath = SystemPath(path);
    // The terminator needs room too: a path of 10 bytes takes a bufferSize of at least 11. A path
    // that does not fit is refused whole, and the buffer stays untouched.
    if (!systemPath || buffer == nullptr || systemPath->size() + 1 > bufferSize) return nullptr;
    std::memcpy(buffer, systemPath->c_str(), systemPath->size() + 1);
    return buffer;
}

wchar_t* stringWithFileSystemRepresentation(const char* bytes, std::size_t length, wchar_t* buffer,
                                            std::size_t bufferCount)
{
    if (buffer == nullptr || bufferCount == 0) return buffer;
    // Set first, so that each failure below leaves an empty string.
    buffer[0] = L'\0';
    if (bytes == nullptr) return buffer;
    // length is only an upper limit; a NUL before it ends the name.
    const std::size_t nameLength = strnlen(bytes, length);
    const auto wide = platform::filesystem::FromFileSystem(std::string_view(bytes, nameLength));
    // A name that does not fit is dropped, not cut short, since a shortened name could denote
    // another file.
    if (!wide || wide->size() + 1 > bufferCount) return buffer;
    std::wmemcpy(buffer, wide->c_str(), wide->size() + 1);
    return buffer;
}
