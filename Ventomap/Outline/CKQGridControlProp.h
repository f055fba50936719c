#pragma once
// The undo record of the outline pane: the tree grid's record and the
// page's map draw manager, whose pictures the pane draws its buttons with.

#include "CQKGridControlProp.h"

class CKQVozuDevDrawManager;

class CKQGridControlProp : public CQKStateUndoObjectDataT<CKQGridControlProp, CQKGridControlProp> {
public:
    CKQVozuDevDrawManager* drawManager = nullptr;  // not owned, not written

    auto Fields() const { return std::tuple_cat(CQKGridControlProp::Fields(), std::tie(drawManager)); }
};
