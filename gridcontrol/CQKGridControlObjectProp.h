#pragma once
// The undo record of every grid object: its owner (a cell's row, an
// attribute's style; none for nodes and rows).

#include <tuple>

#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"

class ClassID;
class CQKGridControlObject;

template <class T>
using TQKGridRef = CQKObjectPtrT<T, ClassID const*>;

// Instantiated where the class is complete (CQKGridControlObject.cpp).
extern template class CQKObjectPtrT<CQKGridControlObject, ClassID const*>;

class CQKGridControlObjectProp : public CQKStateUndoObjectDataT<CQKGridControlObjectProp, CQKStateUndoObjectData> {
public:
    TQKGridRef<CQKGridControlObject> owner;

    auto Fields() const { return std::tie(owner); }
};
