#pragma once
// A dynamic_cast to a class that is no base of the pointer's own (a record's
// list half, an interface beside a kernel object's bases), for code that
// casts the objects of a whole page one after another. Such a cast walks the
// class graph, several hundred to a thousand instructions, and an undo of a
// few thousand topics asked it some hundred thousand times. Within objects
// of one dynamic class the target lies at one distance from the object's
// start, so the distance is asked of dynamic_cast once per class and added
// after: the answer is always the dynamic_cast's.
//
// Classes are told apart by the address of their type_info: a class seen
// under two addresses (from two shared objects) is only asked twice. The
// target must be unambiguous in the classes met (dynamic_cast answers null
// otherwise, and so does the memo).

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

template <class Target>
class TQKCrossCastMemo {
public:
    template <class Object>
    auto Cast(Object* object) -> std::conditional_t<std::is_const_v<Object>, Target const*, Target*>
    {
        static_assert(std::is_polymorphic_v<Object>);
        using Result = std::conditional_t<std::is_const_v<Object>, Target const, Target>;
        using Byte = std::conditional_t<std::is_const_v<Object>, std::byte const, std::byte>;
        using Whole = std::conditional_t<std::is_const_v<Object>, void const, void>;
        if (object == nullptr)
            return nullptr;
        std::type_info const* type = &typeid(*object);
        // The object's start is read from its table (no walk of the graph).
        auto* whole = static_cast<Byte*>(dynamic_cast<Whole*>(object));
        for (Entry const& entry : m_entries)
            if (entry.type == type)
                return entry.found ? reinterpret_cast<Result*>(whole + entry.distance) : nullptr;
        Result* target = dynamic_cast<Result*>(object);
        std::ptrdiff_t const distance = target != nullptr ? reinterpret_cast<Byte*>(target) - whole : 0;
        m_entries.push_back(Entry{type, target != nullptr, distance});
        return target;
    }

private:
    struct Entry {
        std::type_info const* type;
        bool found;
        std::ptrdiff_t distance;
    };
    // A handful of classes per cast: a list searched in order.
    std::vector<Entry> m_entries;
};
