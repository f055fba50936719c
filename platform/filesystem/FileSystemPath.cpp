/*
 * An empty wide path, or a NUL in either direction, is refused before the UTF-8 converters run;
 * empty bytes do reach them.
 */
#include "FileSystemPath.h"

#include "Utf16Text.h"

namespace platform::filesystem {

std::optional<std::string> ToFileSystem(std::wstring_view path)
{
    if (path.empty() || path.find(L'\0') != std::wstring_view::npos) return std::nullopt;
    return text::WideToUtf8(path);
}

std::optional<std::wstring> FromFileSystem(std::string_view bytes)
{
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    return text::Utf8ToWide(bytes);
}

}  // namespace platform::filesystem
