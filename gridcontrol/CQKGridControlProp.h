#pragma once
// The undo record of the tree grid: the view's record and the column that
// shows the tree.

#include "CQKGridControlCustomProp.h"

class CQKGridControlProp : public CQKStateUndoObjectDataT<CQKGridControlProp, CQKGridControlCustomProp> {
public:
    QKLong controlColumn = 0;  // a column index

    auto Fields() const { return std::tuple_cat(CQKGridControlCustomProp::Fields(), std::tie(controlColumn)); }
};
