/*
 * Looks up an ID's registered name and builds its path; folder "/a/images" or "/a/images/" with
 * name "open" both give "/a/images/open.png". An unknown ID or unset folder gives no path.
 */
#include "GYImageMap.h"

wchar_t const* GYImageMap::GetImageString(int id) const
{
    auto const found = m_names.find(id);
    return found == m_names.end() ? nullptr : found->second.c_str();
}

std::optional<std::wstring> GYImageMap::GetImagePath(int id) const
{
    wchar_t const* name = GetImageString(id);
    if (name == nullptr || m_folder.empty())
        return std::nullopt;
    std::wstring path = m_folder;
    if (path.back() != L'/')
        path += L'/';
    return path + name + L".png";
}
