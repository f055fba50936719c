#pragma once
// The undo records of the grid's objects form a chain (every record holds
// its base's fields first); each link compares and copies its whole record
// through the Fields() tuple of the most derived record.

#include "CQKStateUndoObjectData.h"

template <class Derived, class Base>
class TQKGridPropT : public Base {
public:
    bool equal(CQKStateUndoObjectData const* other) const override
    {
        auto const* same = dynamic_cast<Derived const*>(other);
        return same != nullptr && static_cast<Derived const&>(*this).Fields() == same->Fields();
    }

    void assign(CQKStateUndoObjectData const* other) override
    {
        if (auto const* same = dynamic_cast<Derived const*>(other)) {
            QKLong const version = this->GetVersion();
            static_cast<Derived&>(*this) = *same;
            this->SetVersion(version);
        }
    }
};
