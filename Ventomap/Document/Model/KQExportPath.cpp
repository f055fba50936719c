/*
 * Judges the path by its text first and looks at the disk only when no extension is found.
 */
#include "KQExportPath.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "FileSystemPath.h"

std::wstring KQExportPathWithExtension(std::wstring const& path, wchar_t const* extension)
{
    std::size_t const slash = path.rfind(L'/');
    std::size_t const dot = path.rfind(L'.');
    // A leading dot names a hidden file, not an extension.
    bool const hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1);
    if (hasExtension)
        return path;
    std::optional<std::string> const file = platform::filesystem::ToFileSystem(path);
    // symlink_status does not follow links, so a link whose target is gone still counts as there.
    std::error_code ignored;
    if (file && std::filesystem::exists(std::filesystem::symlink_status(*file, ignored)))
        return path;
    return path + extension;
}
