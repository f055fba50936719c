#pragma once
// The undo record of the style manager.

#include <vector>

#include "CQKGridControlObjectProp.h"

class CQKGridControlStyle;

extern template class CQKObjectPtrT<CQKGridControlStyle, ClassID const*>;

class CQKGridControlStyleManagerProp : public CQKStateUndoObjectDataT<CQKGridControlStyleManagerProp, CQKGridControlObjectProp> {
public:
    using StyleList = std::vector<TQKGridRef<CQKGridControlStyle>>;

    StyleList styles;   // made for rows and cells, in creation order
    StyleList presets;  // by index
    // Plain style references: a store of version 1 may name a plain style
    // as the current one, which the manager replaces after loading.
    TQKGridRef<CQKGridControlStyle> defaultStyle;
    TQKGridRef<CQKGridControlStyle> currentStyle;

    auto Fields() const { return std::tie(owner, styles, presets, defaultStyle, currentStyle); }
};
