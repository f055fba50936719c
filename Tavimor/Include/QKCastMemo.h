#pragma once
// A dynamic_cast to one class for walks over every object of a store. Where
// the class lies behind virtual bases no static cast reaches it, so the cast
// stays; but whether an object's class is of the kind is asked once per
// class, and the objects of other classes (most of them in such a walk) are
// answered from the memo without walking the class graph. An object of
// exactly the class, where a static cast reaches it, takes that.

#include "QKClassMemo.h"
#include "QKUsualCast.h"

template <class Target>
class TQKCastMemo {
public:
    template <class Object>
    Target* Cast(Object* object)
    {
        if (object == nullptr)
            return nullptr;
        if (!m_kind.Answer(m_kind.KeyOf(*object), [object] { return dynamic_cast<Target*>(object) != nullptr; }))
            return nullptr;
        if constexpr (requires { static_cast<Target*>(object); })
            return QKUsualCast<Target, Target>(object);
        else
            return dynamic_cast<Target*>(object);
    }

private:
    TQKClassMemo<1> m_kind;
};
