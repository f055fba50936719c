/*
 * Steps a tag through the theme list and compares or splits theme paths purely as text, without
 * asking the file system.
 */
#include "KQThemeCycle.h"

namespace kq_theme_cycle {

std::wstring WithSlash(std::wstring folder)
{
    if (folder.empty() || folder.back() != L'/')
        folder += L'/';
    return folder;
}

}  // namespace kq_theme_cycle

int KQThemeCycle::Next(std::size_t themes)
{
    if (themes == 0)
        return 0;
    ++m_lastTag;
    // With three themes the last tag is 45002: a press there counts to 45003, which is past it,
    // and wraps to 45000. A fresh object starts at 45000, so its first press gives 45001.
    if (m_lastTag > kFirstTag - 1 + static_cast<int>(themes))
        m_lastTag = kFirstTag;
    return m_lastTag;
}

std::wstring KQThemeCycle::DisplayName(std::wstring const& path)
{
    std::size_t const slash = path.rfind(L'/');
    std::wstring const name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    // Searching the name alone keeps a dot in a folder's name from being taken for the extension.
    std::size_t const dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring KQThemeCycle::FolderOf(std::wstring const& path)
{
    std::size_t const slash = path.rfind(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool KQThemeCycle::SameFolder(std::wstring const& a, std::wstring const& b)
{
    return !a.empty() && !b.empty() && kq_theme_cycle::WithSlash(a) == kq_theme_cycle::WithSlash(b);
}
