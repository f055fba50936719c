#pragma once
// The undo record of a grid style: its name, its own attributes by ID and
// its master style.

#include <map>
#include <string>

#include "CQKGridControlObjectProp.h"
#include "EQKDStyleAttribID.h"

class CQKGridControlStyle;
class CQKGridControlStyleAttrib;

extern template class CQKObjectPtrT<CQKGridControlStyle, ClassID const*>;
extern template class CQKObjectPtrT<CQKGridControlStyleAttrib, ClassID const*>;

class CQKGridControlStyleProp : public CQKStateUndoObjectDataT<CQKGridControlStyleProp, CQKGridControlObjectProp> {
public:
    using AttribMap = std::map<EQKDStyleAttribID, TQKGridRef<CQKGridControlStyleAttrib>>;

    std::wstring name;
    AttribMap attributes;
    TQKGridRef<CQKGridControlStyle> master;

    auto Fields() const { return std::tie(owner, name, master, attributes); }
};
