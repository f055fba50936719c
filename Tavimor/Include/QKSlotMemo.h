#pragma once
// Remembers the last value found for a key in each of N slots, the slot
// chosen by the key's hash: a lookup that a read makes per record (a class
// by its name, a class's factory) costs one comparison when it hits, and a
// table of a few dozen classes never needs more than the slots. A key that
// shares its slot with another only makes the caller find it again.

#include <array>
#include <cstddef>
#include <cstdint>

template <class Key, class Value, std::size_t N>
class TQKSlotMemo {
public:
    static_assert(N != 0 && (N & (N - 1)) == 0 && N <= 65536, "the slot count is a power of two that Mix can fill");

    // The value remembered for the key, or null.
    Value const* Find(Key const& key, std::size_t hash) const
    {
        Entry const& entry = m_entries[SlotOf(hash)];
        return entry.filled && entry.key == key ? &entry.value : nullptr;
    }
    void Remember(Key const& key, std::size_t hash, Value const& value) { m_entries[SlotOf(hash)] = Entry{key, value, true}; }
    void Clear() { m_entries.fill(Entry{}); }

    // A hash for the slots from any 64 bits: the top bits of the product
    // depend on every bit, so keys that differ anywhere (addresses in their
    // middle bits, names in any byte) spread over the slots.
    static std::size_t Mix(std::uint64_t bits) { return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 48); }

private:
    static std::size_t SlotOf(std::size_t hash) { return hash & (N - 1); }

    struct Entry {
        Key key{};
        Value value{};
        bool filled = false;
    };
    std::array<Entry, N> m_entries{};
};
