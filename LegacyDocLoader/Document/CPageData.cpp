/*
 * Hands out, takes back and looks up the object IDs of one page. Free IDs are kept as inclusive
 * runs; GetNewID takes from the back of the last run and otherwise advances the counter.
 * SetArrayDelID derives the runs from the paints in the tree, so the tree has to be loaded before
 * it is called.
 */
#include "CPageData.h"

#include <algorithm>
#include <cstdint>

int CPageData::GetNewID()
{
    // With base 10 and a last run 12..13 this gives 13 and leaves 12..12. Gaps at or below the
    // base are not reused.
    if (!m_free.empty() && m_free.back().last > m_baseID) {
        int const id = m_free.back().last;
        if (m_free.back().first == id)
            m_free.pop_back();
        else
            --m_free.back().last;
        return id;
    }
    // The counter comes from the file: at its end no ID is left.
    if (m_objectCounter == INT32_MAX)
        return -1;
    return ++m_objectCounter;
}

int CPageData::AddDelID(int id)
{
    // The sum is taken in 64 bits because a run may end at the greatest 32-bit ID.
    if (!m_free.empty() && std::int64_t{m_free.back().last} + 1 == id)
        ++m_free.back().last;
    else
        m_free.push_back({id, id});
    return GetFreeIDCount() - 1;
}

void CPageData::RemoveAtID(int id)
{
    for (auto it = m_free.begin(); it != m_free.end(); ++it) {
        if (id < it->first || id > it->last)
            continue;
        if (it->first == it->last) {
            m_free.erase(it);
        } else if (id == it->first) {
            ++it->first;
        } else if (id == it->last) {
            --it->last;
        } else {
            // Removing 5 from 3..8 leaves 3..4 and 6..8. The upper part is copied first, since
            // shortening the run loses its end.
            FreeRange const upper{id + 1, it->last};
            it->last = id - 1;
            m_free.insert(it + 1, upper);
        }
        return;
    }
}

void CPageData::SetArrayDelID()
{
    m_free.clear();
    std::vector<std::int32_t> ids;
    m_root->ForEachPaint([&](CPaint& paint) { ids.push_back(paint.m_id); });
    std::sort(ids.begin(), ids.end());
    if (m_objectCounter == 0 && m_root->GetChildCount() > 0)
        m_objectCounter = ids.back();
    // Numbers from 0 below the counter that no object carries; beyond the
    // greatest ID present they are not listed (new IDs come from above the
    // counter anyway), so a counter of 2^31 neither loops nor allocates.
    std::int64_t next = 0;
    // IDs 0, 2 and 5 with counter 9 give end 5 and the runs 1..1 and 3..4.
    std::int64_t const end = std::min<std::int64_t>(m_objectCounter, ids.empty() ? 0 : std::int64_t{ids.back()});
    for (std::int32_t id : ids) {
        if (id < next)
            continue;
        std::int64_t const last = std::min<std::int64_t>(id, end) - 1;
        if (last >= next)
            m_free.push_back({static_cast<std::int32_t>(next), static_cast<std::int32_t>(last)});
        next = std::int64_t{id} + 1;
        if (next >= end)
            break;
    }
    m_baseID = m_objectCounter;
}

CPaint* CPageData::FindPaint(int id)
{
    if (!m_indexed) {
        // emplace keeps an entry already present, so the paint met first wins.
        m_root->ForEachPaint([&](CPaint& paint) { m_index.emplace(paint.m_id, &paint); });
        m_indexed = true;
    }
    auto const found = m_index.find(id);
    return found != m_index.end() ? found->second : nullptr;
}

std::vector<int> CPageData::GetFreeIDs() const
{
    std::vector<int> ids;
    for (FreeRange const& range : m_free)
        for (std::int64_t id = range.first; id <= range.last; ++id)
            ids.push_back(static_cast<int>(id));
    return ids;
}

int CPageData::GetFreeIDCount() const
{
    std::int64_t count = 0;
    for (FreeRange const& range : m_free)
        count += std::int64_t{range.last} - range.first + 1;
    return static_cast<int>(std::min<std::int64_t>(count, INT32_MAX));
}
