#pragma once
// The placement of a text block in its paint: width, height, angle, the
// owner's point the block's pin lies on (origin X and Y) and that pin.

#include "CSheetItem_D.h"

struct TEXTTRANSFORM {
    TEXTTRANSFORM() = default;
    TEXTTRANSFORM(TEXTTRANSFORM const&) = delete;
    TEXTTRANSFORM& operator=(TEXTTRANSFORM const&) = delete;

    void Eq(TEXTTRANSFORM const* other);

    CSheetItem_D width;
    CSheetItem_D height;
    CSheetItem_D angle;
    CSheetItem_D originX;
    CSheetItem_D originY;
    CSheetItem_D pinX;
    CSheetItem_D pinY;
};
