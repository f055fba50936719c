/*
 * Works out each zone's place from entries already stored, gathering its owners' addends in one
 * reused list, so an owner must be added before the zones below it.
 */
#include "QKDPlaceWalk.h"

#include <algorithm>

#include "QKDActiveZone.h"

std::size_t CQKDPlaceWalk::AddPlaced(std::size_t owner, TQKPoint<double> const& origin, TQKPoint<double> const& place)
{
    m_entries.push_back({owner, origin, place});
    return m_entries.size() - 1;
}

void CQKDPlaceWalk::Trim(std::size_t entries)
{
    // Swapping frees the memory, which clear() would keep, but it also drops the entries, so
    // positions handed out earlier no longer hold.
    if (m_entries.capacity() > entries)
        std::vector<Entry>().swap(m_entries);
    if (m_owners.capacity() > entries)
        std::vector<TQKPoint<double>>().swap(m_owners);
}

std::size_t CQKDPlaceWalk::Add(std::size_t owner, TQKPoint<double> const& origin)
{
    TQKPoint<double> const place = qkd_geometry::PlaceOnPage(origin, OwnersFrom(owner), m_steps);
    return AddPlaced(owner, origin, place);
}

std::vector<TQKPoint<double>> const& CQKDPlaceWalk::OwnersFrom(std::size_t entry)
{
    m_owners.clear();
    for (std::size_t up = entry; up != kTop; up = m_entries[up].owner) {
        Entry const& owner = m_entries[up];
        // With 63 origins gathered, the 64th owner adds its stored place, which already covers the
        // owners above it, and the climb ends.
        if (m_owners.size() + 1 == kExactOwners && owner.owner != kTop) {
            m_owners.push_back(owner.place);
            break;
        }
        m_owners.push_back(owner.origin);
    }
    std::reverse(m_owners.begin(), m_owners.end());
    return m_owners;
}
