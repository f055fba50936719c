/*
 * Keeps the rectangles in a map ordered by id, which both the search for a free id and the hit
 * test rely on. Null and empty texts are stored as different values, but neither is shown.
 */
#include "KQToolTipRegions.h"

std::optional<std::wstring> KQToolTipRegions::Text(wchar_t const* text)
{
    return text != nullptr ? std::optional<std::wstring>(text) : std::nullopt;
}

int KQToolTipRegions::Add(TQKRect<double> const& rect, wchar_t const* text)
{
    int id = 1;
    for (auto const& entry : m_regions) {
        // Ids come in ascending order, so the first gap ends the search: with 1 and 3 in use, id
        // becomes 2 and 3 stops it.
        if (entry.first > id)
            break;
        id = entry.first + 1;
    }
    m_regions[id] = SRegion{rect, Text(text)};
    return id;
}

bool KQToolTipRegions::Update(int id, TQKRect<double> const& rect, wchar_t const* text)
{
    auto const found = m_regions.find(id);
    SRegion const updated{rect, Text(text)};
    if (found == m_regions.end() || found->second == updated)
        return false;
    found->second = updated;
    return true;
}

bool KQToolTipRegions::Remove(int id)
{
    return m_regions.erase(id) > 0;
}

std::optional<std::wstring> KQToolTipRegions::TextAt(TQKPoint<double> const& point) const
{
    // Right and bottom edges lie outside, so a point on a shared edge belongs to one neighbour
    // only.
    for (auto const& [id, region] : m_regions)
        if (region.text && !region.text->empty() && point.x >= region.rect.left && point.x < region.rect.right &&
            point.y >= region.rect.top && point.y < region.rect.bottom)
            return region.text;
    return std::nullopt;
}
