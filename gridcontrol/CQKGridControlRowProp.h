/*
 * Gathers the stored values of one grid row with their defaults and hands them out through
 * Fields() as one tuple of references.
 */
#pragma once
// The undo record of a grid row.

#include <vector>

#include "CQKGridControlObjectProp.h"

class CQKGridControlCell;
class CQKGridControlStyle;

// Stops including files from instantiating the template themselves, so one source file has to hold
// the explicit instantiation.
extern template class CQKObjectPtrT<CQKGridControlCell, ClassID const*>;
extern template class CQKObjectPtrT<CQKGridControlStyle, ClassID const*>;

class CQKGridControlRowProp : public CQKStateUndoObjectDataT<CQKGridControlRowProp, CQKGridControlObjectProp> {
public:
    static constexpr double kDefaultMinHeight = 6.0;
    static constexpr double kNoLimit = -1.0;

    std::vector<TQKGridRef<CQKGridControlCell>> cells;  // in column order
    QKULong reservedFlag = 0;
    double height = 0.0;
    void* itemData = nullptr;  // the application's; never written
    QKLong reservedValue = 0;
    QKULong allowResize = 1;
    double minHeight = kDefaultMinHeight;
    double maxHeight = kNoLimit;
    TQKGridRef<CQKGridControlStyle> customStyle;
    int styleID = -1;

    // The tuple refers to the members and copies nothing. Its order is not quite that of the
    // declarations: styleID comes before customStyle here.
    auto Fields() const
    {
        return std::tie(owner, cells, reservedFlag, height, itemData, reservedValue, allowResize, minHeight, maxHeight,
                        styleID, customStyle);
    }
};
