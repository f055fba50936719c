#pragma once
// The undo record of a tree node: its parent and its sub-items in display order.

#include <vector>

#include "CQKGridControlObjectProp.h"

class CQKGridControlNode;

extern template class CQKObjectPtrT<CQKGridControlNode, ClassID const*>;

class CQKGridControlNodeProp : public CQKStateUndoObjectDataT<CQKGridControlNodeProp, CQKGridControlObjectProp> {
public:
    TQKGridRef<CQKGridControlNode> parent;
    std::vector<TQKGridRef<CQKGridControlNode>> subItems;

    auto Fields() const { return std::tie(owner, parent, subItems); }
};
