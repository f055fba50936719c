#include "KQExportPath.h"

std::wstring KQExportPathWithExtension(std::wstring const& path, wchar_t const* extension)
{
    std::size_t const slash = path.rfind(L'/');
    std::size_t const dot = path.rfind(L'.');
    // A leading dot names a hidden file, not an extension.
    bool const hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1);
    return hasExtension ? path : path + extension;
}
