#pragma once
// The undo record of a grid cell.

#include <string>

#include "CQKGridControlObjectProp.h"
#include "TQKSize.h"

class CQKGridControlStyle;

extern template class CQKObjectPtrT<CQKGridControlStyle, ClassID const*>;

class CQKGridControlCellProp : public CQKStateUndoObjectDataT<CQKGridControlCellProp, CQKGridControlObjectProp> {
public:
    // Horizontal alignment 1 and read-only.
    static constexpr QKULong kDefaultParams = 0x41;

    // The four-byte fields side by side: an outline holds six records a
    // topic, and with no holes between them a record is 112 bytes, not 120
    // (a smaller size class of the pool).
    QKULong params = kDefaultParams;
    QKLong textType = 0;
    std::wstring text;
    TQKSize<double> textSize{0.0, 0.0};
    TQKGridRef<CQKGridControlStyle> customStyle;
    int styleID = -1;

    auto Fields() const { return std::tie(owner, params, text, textSize, textType, styleID, customStyle); }

    bool IsParam(QKULong mask) const { return (params & mask) != 0; }
    // The masked bits shifted right (the shift lies from 0 to 31).
    QKLong GetParamV(QKULong mask, int shift) const { return static_cast<QKLong>(params & mask) >> (shift & 31); }
};
