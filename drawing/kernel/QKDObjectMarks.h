#pragma once
// The objects a repair after a read has met, marked by their store ID: a
// store's IDs are dense from 0, so a bit each rather than a hash node each.
// An object the store does not list under its ID (none, or one already
// discarded) is remembered by its address.

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "CQKObjectManagerT.h"
#include "QKDObject.h"

class CQKDObjectMarks {
public:
    // Room for the IDs below idBound; higher ones grow it.
    explicit CQKDObjectMarks(std::size_t idBound = 0) : m_byID(idBound, false) {}

    // True when the object was not marked yet.
    bool Insert(CQKDObject const* object)
    {
        std::size_t const at = SlotOf(object);
        if (at == kNoSlot)
            return m_others.insert(object).second;
        if (at >= m_byID.size())
            m_byID.resize(at + 1, false);
        if (m_byID[at])
            return false;
        m_byID[at] = true;
        return true;
    }
    bool Contains(CQKDObject const* object) const
    {
        std::size_t const at = SlotOf(object);
        if (at == kNoSlot)
            return m_others.count(object) != 0;
        return at < m_byID.size() && m_byID[at];
    }

private:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    // The object's store ID when the store lists it under it.
    static std::size_t SlotOf(CQKDObject const* object)
    {
        QKLong const id = object->GetID();
        auto const* objects = object->GetObjectManager();
        if (id < 0 || objects == nullptr || objects->GetObjectByID(static_cast<int>(id)) != object)
            return kNoSlot;
        return static_cast<std::size_t>(id);
    }

    std::vector<bool> m_byID;
    std::unordered_set<CQKDObject const*> m_others;
};
