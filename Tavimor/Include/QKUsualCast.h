#pragma once
// A cast for the many objects of a load that are nearly all of one known
// class. A dynamic_cast across virtual bases walks the class graph, about a
// thousand instructions each, and a load asks it hundreds of thousands of
// times; when the object's dynamic class is exactly `Usual`, the cast is a
// plain static one. Any other class (a subclass, or whatever a damaged file
// made) takes the dynamic_cast, so the answer is always the dynamic_cast's.
//
// Classes are compared by the address of their type_info: a class seen under
// two addresses (from two shared objects) only loses the shortcut.
// `From` must reach `Usual` without a virtual base, which the static cast
// checks when it compiles.

#include <type_traits>
#include <typeinfo>

template <class Target, class Usual, class From>
Target* QKUsualCast(From* object)
{
    static_assert(std::is_polymorphic_v<From>);
    if (object == nullptr)
        return nullptr;
    using UsualOfFrom = std::conditional_t<std::is_const_v<From>, Usual const, Usual>;
    if (&typeid(*object) == &typeid(Usual))
        return static_cast<UsualOfFrom*>(object);
    return dynamic_cast<Target*>(object);
}
