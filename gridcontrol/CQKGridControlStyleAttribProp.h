#pragma once
// The undo record of a style attribute: the owner (its style) and the
// attribute ID it is kept under.

#include "CQKGridControlObjectProp.h"
#include "EQKDStyleAttribID.h"

class CQKGridControlStyleAttribProp : public CQKStateUndoObjectDataT<CQKGridControlStyleAttribProp, CQKGridControlObjectProp> {
public:
    EQKDStyleAttribID attribID = static_cast<EQKDStyleAttribID>(0);

    auto Fields() const { return std::tie(owner, attribID); }
};
