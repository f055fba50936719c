/*
 * Hands out integer IDs for registered styles and keeps two maps in step: ID to style, and type to
 * a list of IDs. Adding fills the ID map first and then the list, a lookup goes from the list to
 * the ID map, and removal blanks list entries before it drops the ID.
 */
#include "CKQExternalStyleManager.h"

#include <algorithm>
#include <limits>

std::int32_t CKQExternalStyleManager::FindFreeID() const
{
    if (m_presets.empty()) return 0;
    // 64 bits wide, so that previous + 2 cannot overflow when the largest 32-bit ID is registered.
    std::int64_t previous = -1;
    for (const auto& [id, style] : m_presets) {
        // The map is sorted by ID: 0 and 2 give 1, while 0 and 3 leave a hole of two, which is
        // passed over, and give 4.
        if (id == previous + 2) return static_cast<std::int32_t>(previous + 1);
        previous = id;
    }
    if (previous < std::numeric_limits<std::int32_t>::max()) return static_cast<std::int32_t>(previous + 1);
    // The largest ID is taken: any hole from 0 up will do.
    std::int32_t candidate = 0;
    for (const auto& [id, style] : m_presets) {
        if (id < candidate) continue;
        if (id > candidate) return candidate;
        ++candidate;
    }
    return kNoID;
}

void CKQExternalStyleManager::AddPreset(EPresetType type, int index, CQKDStyle* style)
{
    const std::int32_t id = FindFreeID();
    if (id == kNoID) return;
    m_presets[id] = style;
    auto list = m_lists.find(type);
    if (list == m_lists.end()) {
        m_lists.emplace(type, std::vector<std::int32_t>{id});
        return;
    }
    std::vector<std::int32_t>& ids = list->second;
    // With just 0, 1 and 2 registered and listed, the new ID is 3: index 1 gives 0, 3, 2 and index
    // 7 gives 0, 1, 2, 3.
    if (index >= 0 && static_cast<std::size_t>(index) < ids.size())
        ids[static_cast<std::size_t>(index)] = id;
    else
        ids.push_back(id);
}

std::int32_t CKQExternalStyleManager::GetPresetID(EPresetType type, int index) const
{
    const auto list = m_lists.find(type);
    if (list == m_lists.end() || index < 0 || static_cast<std::size_t>(index) >= list->second.size()) return kNoID;
    return list->second[static_cast<std::size_t>(index)];
}

CQKDStyle* CKQExternalStyleManager::GetPreset(EPresetType type, int index) const
{
    const std::int32_t id = GetPresetID(type, index);
    if (id == kNoID) return nullptr;
    const auto found = m_presets.find(id);
    return found == m_presets.end() ? nullptr : found->second;
}

void CKQExternalStyleManager::RemovePresetByID(std::int32_t id)
{
    if (id == kNoID) return;
    bool listed = false;
    for (auto& [type, ids] : m_lists) {
        const auto entry = std::find(ids.begin(), ids.end(), id);
        if (entry == ids.end()) continue;
        *entry = kNoID;
        listed = true;
    }
    // The ID can be given out again: with 0, 1 and 2 registered, removing 1 makes 1 the next new
    // ID, so an ID a caller has kept may later name another style.
    if (listed) m_presets.erase(id);
}
