#pragma once
// Remembers a yes-or-no answer per combination of dynamic classes, for walks
// over many objects of few classes where the answer depends on the classes
// alone (whether a reference of one class may hold an object of another,
// whether an object is a drawing). A dynamic_cast through virtual bases
// walks the class graph each time; a read of a large store asked it once
// per object and per reference, a fifth of the read's time.
//
// Classes are told apart by the address of their type_info: a class seen
// under two addresses (from two shared objects) is only asked twice.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

template <std::size_t N>
class TQKClassMemo {
public:
    using Key = std::array<std::type_info const*, N>;

    // The dynamic classes of the objects, in order.
    template <class... Objects>
    static Key KeyOf(Objects const&... objects)
    {
        static_assert(sizeof...(Objects) == N);
        return Key{&typeid(objects)...};
    }

    // The answer remembered for the key; `ask` answers it the first time.
    template <class Ask>
    bool Answer(Key const& key, Ask&& ask)
    {
        std::uint32_t& slot = m_slots[SlotOf(key)];
        if (slot < m_entries.size() && Same(m_entries[slot].key, key))
            return m_entries[slot].answer;
        for (std::size_t n = 0; n < m_entries.size(); ++n) {
            if (Same(m_entries[n].key, key)) {
                slot = static_cast<std::uint32_t>(n);
                return m_entries[n].answer;
            }
        }
        m_entries.push_back({key, static_cast<bool>(ask())});
        slot = static_cast<std::uint32_t>(m_entries.size() - 1);
        return m_entries.back().answer;
    }

private:
    // By the addresses, element by element: the array's own comparison
    // calls memcmp, which costs more than the few loads it replaces.
    static bool Same(Key const& a, Key const& b)
    {
        for (std::size_t n = 0; n < N; ++n)
            if (a[n] != b[n])
                return false;
        return true;
    }

    // Walks meet their classes mixed (a reference to a drawing, then to a
    // zone, ...): each key's slot remembers where its entry last was, so a
    // question asked before is answered without searching the list.
    static constexpr std::size_t kSlots = 256;
    static std::size_t SlotOf(Key const& key)
    {
        std::uint64_t hash = 0;
        for (std::type_info const* type : key)
            hash = (hash ^ reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(hash >> 56);
    }

    struct Entry {
        Key key;
        bool answer;
    };

    std::vector<Entry> m_entries;
    std::array<std::uint32_t, kSlots> m_slots{};
};
