#pragma once
// The invisible top of the grid's tree: no row, no parent; its sub-items
// are the top-level rows. A singleton of the tree grid control.

#include "CQKGridControlNode.h"

class CQKGridControlRoot : public CQKGridControlNode {
    QK_DECLARE_RTTI(CQKGridControlRoot);

public:
    explicit CQKGridControlRoot(CQKContextT<ClassID const*>* context) : CQKGridControlNode(context) {}
};
