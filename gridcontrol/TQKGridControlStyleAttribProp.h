#pragma once
// The undo record of a typed style attribute: the base record and the value.

#include "CQKGridControlStyleAttribProp.h"

template <class T>
class TQKGridControlStyleAttribProp : public CQKStateUndoObjectDataT<TQKGridControlStyleAttribProp<T>, CQKGridControlStyleAttribProp> {
public:
    T value{};

    auto Fields() const { return std::tie(this->owner, this->attribID, value); }
};
