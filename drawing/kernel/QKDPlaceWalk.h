#pragma once
// The places on the page of a tree of zones met from the top down, each
// after its owner, in time linear in the zones however deep the tree.

#include <cstddef>
#include <vector>

#include "TQKPoint.h"

// A place is the zone's origin plus its owners' origins, added nearest
// first, as the zone's own walk over its owners adds them
// (CQKDActiveZone::UpdateGlobalOrigin). Up to kExactOwners owners that is
// what a place adds; the owner that many steps up adds its own place
// instead of the origins above it, so that a place costs no more than
// kExactOwners additions in a tree nested a hundred thousand deep. Pages
// nest a few levels: their places are the plain sums, to the bit.
class CQKDPlaceWalk {
public:
    static constexpr std::size_t kTop = static_cast<std::size_t>(-1);
    static constexpr std::size_t kExactOwners = 64;

    // `steps`: the most owners a place adds (OwnerWalkSteps).
    explicit CQKDPlaceWalk(std::size_t steps) : m_steps(steps) {}

    void Reserve(std::size_t count) { m_entries.reserve(count); }
    // Empties the walk for another, keeping the room its lists took.
    void Restart(std::size_t steps)
    {
        m_entries.clear();
        m_owners.clear();
        m_steps = steps;
    }
    // Gives back the room of lists grown past `entries` entries.
    void Trim(std::size_t entries);
    std::size_t Size() const { return m_entries.size(); }
    // An owner above the walk, whose place is already on the page.
    std::size_t AddPlaced(std::size_t owner, TQKPoint<double> const& origin, TQKPoint<double> const& place);
    // A zone met below `owner` (kTop: none); its place is PlaceOf.
    std::size_t Add(std::size_t owner, TQKPoint<double> const& origin);
    TQKPoint<double> PlaceOf(std::size_t entry) const { return m_entries[entry].place; }
    // What a zone owned by `entry` adds to its origin (nearest last, as
    // qkd_geometry::PlaceOnPage takes it); valid until the next call.
    std::vector<TQKPoint<double>> const& OwnersFrom(std::size_t entry);

private:
    struct Entry {
        std::size_t owner;
        TQKPoint<double> origin;
        TQKPoint<double> place;
    };

    std::vector<Entry> m_entries;
    std::vector<TQKPoint<double>> m_owners;
    std::size_t m_steps;
};
