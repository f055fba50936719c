#pragma once
// The snapshot records of the drawing kernel form a chain (an object's
// record, a zone's, a drawing's, ...): each level adds its own fields and
// compares and copies them after its base's. A level names its own fields in
// Own(); equal walks the chain, assign copies the whole record at once.
//   class CFooProp : public TQKDPropT<CFooProp, CQKDObjectProp> {
//       int m_a = 0;  auto Own() const { return std::tie(m_a); } };

#include <type_traits>

#include "CQKStateUndoObjectData.h"

template <class Derived, class Base = CQKStateUndoObjectData>
class TQKDPropT : public Base {
public:
    bool equal(CQKStateUndoObjectData const* other) const override
    {
        auto const* same = dynamic_cast<Derived const*>(other);
        if (same == nullptr)
            return false;
        if constexpr (!std::is_same_v<Base, CQKStateUndoObjectData>) {
            if (!Base::equal(other))
                return false;
        }
        return static_cast<Derived const&>(*this).Own() == same->Own();
    }

    void assign(CQKStateUndoObjectData const* other) override
    {
        auto const* same = dynamic_cast<Derived const*>(other);
        if (same == nullptr)
            return;
        QKLong const version = this->GetVersion();
        static_cast<Derived&>(*this) = *same;
        this->SetVersion(version);
    }
};
