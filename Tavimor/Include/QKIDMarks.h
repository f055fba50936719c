#pragma once
// Which objects a walk has met, marked by slot: an object's ID in its
// store, where IDs are dense from 0. Walks after a page is read meet every
// object, and a bit each costs far less than a hash node each. An object
// without a slot is remembered by its address.

#include <cstddef>
#include <unordered_set>
#include <vector>

class QKIDMarks {
public:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    // The slot of an object ID: none for a negative one (no ID).
    static std::size_t SlotOfID(long long id) { return id >= 0 ? static_cast<std::size_t>(id) : kNoSlot; }

    // Room for the slots below slotBound; higher ones grow it.
    explicit QKIDMarks(std::size_t slotBound = 0) : m_bySlot(slotBound, false) {}

    // True when the object was not marked yet (and marks it now).
    bool Insert(std::size_t slot, void const* object)
    {
        if (slot == kNoSlot)
            return m_others.insert(object).second;
        if (slot >= m_bySlot.size())
            m_bySlot.resize(slot + 1, false);
        if (m_bySlot[slot])
            return false;
        m_bySlot[slot] = true;
        return true;
    }
    bool Contains(std::size_t slot, void const* object) const
    {
        if (slot == kNoSlot)
            return m_others.count(object) != 0;
        return slot < m_bySlot.size() && m_bySlot[slot];
    }

private:
    std::vector<bool> m_bySlot;
    std::unordered_set<void const*> m_others;
};
