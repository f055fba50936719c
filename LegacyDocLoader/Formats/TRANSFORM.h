#pragma once
// The placement cells of a paint: width, height, angle, origin X and Y,
// flip X and Y, local pin X and Y.

#include "CSheetItem_B.h"
#include "CSheetItem_D.h"

struct TRANSFORM {
    TRANSFORM() = default;
    TRANSFORM(TRANSFORM const&) = delete;
    TRANSFORM& operator=(TRANSFORM const&) = delete;

    // Copies the nine cells (values, formula texts and flags).
    void Eq(TRANSFORM const* other);

    CSheetItem_D width;
    CSheetItem_D height;
    CSheetItem_D angle;
    CSheetItem_D originX;
    CSheetItem_D originY;
    CSheetItem_B flipX;
    CSheetItem_B flipY;
    CSheetItem_D localPinX;
    CSheetItem_D localPinY;
};
