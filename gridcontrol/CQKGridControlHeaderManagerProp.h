#pragma once
// The undo record of a grid's header manager: its columns in index order,
// whether the header row shows, and the fixed rows and columns.

#include <vector>

#include "CQKGridControlManager.h"

class CQKGridControlColumnHeader;

extern template class CQKObjectPtrT<CQKGridControlColumnHeader, ClassID const*>;

class CQKGridControlHeaderManagerProp
    : public CQKStateUndoObjectDataT<CQKGridControlHeaderManagerProp, CQKGridControlManagerProp> {
public:
    std::vector<TQKGridRef<CQKGridControlColumnHeader>> columns;
    QKULong showHeader = 0;
    double reservedHeight = 25.0;
    QKLong fixedRows = 0;
    QKLong fixedColumns = 0;

    auto Fields() const { return std::tie(owner, columns, showHeader, reservedHeight, fixedRows, fixedColumns); }
};
