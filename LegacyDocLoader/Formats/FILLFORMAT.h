#pragma once
// The fill of a paint: the cell is its foreground colour (a palette index,
// 15); beside it the background and two further colour indexes, the fill
// pattern (0 no fill) and the shadow pattern (non-zero casts a shadow).

#include <cstdint>

#include "CSheetItem_Bt.h"

class FILLFORMAT : public CSheetItem_Bt {
public:
    FILLFORMAT() { SetData(15); }

    using CSheetItem_Bt::Eq;
    // The foreground cell, the three colour indexes and the two patterns.
    void Eq(FILLFORMAT const* other);

    std::uint8_t background = 0;
    std::uint8_t colour1 = 0;
    std::uint8_t colour2 = 15;
    std::int32_t fillPattern = 1;
    std::int32_t shadowPattern = 0;
};
