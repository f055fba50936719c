#pragma once
// A hash table from one ID to another, in a single array: a paste meets
// most of its stream IDs out of order, and a node per pair (as a standard
// hash map makes) cost it more than the search. Open addressing with
// linear probing, kept at most half full; any int is a valid key. The
// first value given for a key is the one kept.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class QKIDTable {
public:
    // Keeps the value a key already has.
    void Add(int key, int value)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        Slot& slot = m_slots[IndexOf(key)];
        if (slot.used)
            return;
        slot = {key, value, true};
        ++m_count;
    }
    // The value of a key; null when it has none.
    int const* Find(int key) const
    {
        if (m_count == 0)
            return nullptr;
        Slot const& slot = m_slots[IndexOf(key)];
        return slot.used ? &slot.value : nullptr;
    }
    int* Find(int key) { return const_cast<int*>(std::as_const(*this).Find(key)); }
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }
    // Frees the room too.
    void clear()
    {
        std::vector<Slot>().swap(m_slots);
        m_count = 0;
    }
    // In no particular order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (Slot const& slot : m_slots)
            if (slot.used)
                visit(slot.key, slot.value);
    }

private:
    struct Slot {
        int key = 0;
        int value = 0;
        bool used = false;
    };

    // The slot holding the key, or the free one where it would go.
    std::size_t IndexOf(int key) const
    {
        std::size_t const mask = m_slots.size() - 1;
        // Fibonacci hashing: neighbouring IDs spread over the table.
        std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) *
                                                   0x9E3779B97F4A7C15ULL) >> 32) & mask;
        while (m_slots[at].used && m_slots[at].key != key)
            at = (at + 1) & mask;
        return at;
    }
    void Grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        for (Slot const& slot : old)
            if (slot.used)
                m_slots[IndexOf(slot.key)] = slot;
    }

    std::vector<Slot> m_slots;  // a power of two of them, or none
    std::size_t m_count = 0;
};
