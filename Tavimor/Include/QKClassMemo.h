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
#include <utility>
#include <vector>

#include "QKSlotMemo.h"

template <std::size_t N>
class TQKClassMemo {
public:
    // The classes' type_info addresses, compared one by one: compared as
    // arrays they became a call to memcmp wherever the compiler kept the
    // comparison out of line, which it did or not with the code around it
    // (a million calls rebinding the references of a 10,000-topic read).
    struct Key {
        std::array<std::type_info const*, N> types{};

        friend bool operator==(Key const& a, Key const& b)
        {
            for (std::size_t i = 0; i < N; ++i)
                if (a.types[i] != b.types[i])
                    return false;
            return true;
        }
    };

    // The dynamic classes of the objects, in order.
    template <class... Objects>
    static Key KeyOf(Objects const&... objects)
    {
        static_assert(sizeof...(Objects) == N);
        return Key{{&typeid(objects)...}};
    }

    // The answer remembered for the key; `ask` answers it the first time.
    template <class Ask>
    bool Answer(Key const& key, Ask&& ask)
    {
        std::size_t const hash = HashOf(key);
        if (bool const* recent = m_recent.Find(key, hash))
            return *recent;
        bool const answer = Search(key, std::forward<Ask>(ask));
        m_recent.Remember(key, hash, answer);
        return answer;
    }

private:
    // Walks meet their classes mixed (a reference to a drawing, then to a
    // zone, ...): the slots answer a question asked before at once; the
    // list, which no slot loses, is searched when the question's slot
    // holds another.
    static constexpr std::size_t kSlots = 256;
    using Recent = TQKSlotMemo<Key, bool, kSlots>;

    static std::size_t HashOf(Key const& key)
    {
        std::uint64_t hash = 0;
        for (std::type_info const* type : key.types)
            hash = Recent::Mix(hash ^ reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>(hash);
    }

    template <class Ask>
    bool Search(Key const& key, Ask&& ask)
    {
        for (Entry const& entry : m_entries)
            if (entry.key == key)
                return entry.answer;
        m_entries.push_back({key, static_cast<bool>(ask())});
        return m_entries.back().answer;
    }

    struct Entry {
        Key key;
        bool answer;
    };

    std::vector<Entry> m_entries;
    Recent m_recent;
};
