#pragma once
// One paragraph format of a text: where it ends, five double cells
// (indents and spacing), an int cell and the horizontal alignment (0
// left, 1 centre, 2 right).

#include <cstdint>

#include "CSheetItem_Bt.h"
#include "CSheetItem_D.h"
#include "CSheetItem_I.h"

struct PARAGRAF {
    PARAGRAF() = default;
    PARAGRAF(PARAGRAF const& other) { *this = other; }
    PARAGRAF& operator=(PARAGRAF const& other);
    // End, the five doubles (exactly: NaN is never equal), the int and the
    // alignment.
    bool operator==(PARAGRAF const& other) const;

    // The x offset of a line of textWidth in a block of width: centred or
    // right-aligned within it, never negative; 0 for the left.
    double GetXPos(double width, double textWidth) const;

    std::int32_t end = 0;
    CSheetItem_D spacing[5];
    CSheetItem_I number;
    CSheetItem_Bt alignment;
};
