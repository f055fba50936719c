#pragma once
// The block format of a text: vertical alignment, the four margins and the
// background (a 1-based palette index, 0 none).

#include "CSheetItem_Bt.h"
#include "CSheetItem_D.h"

struct TXTBLOCKFORMAT {
    TXTBLOCKFORMAT() = default;
    TXTBLOCKFORMAT(TXTBLOCKFORMAT const&) = delete;
    // Cell by cell.
    TXTBLOCKFORMAT& operator=(TXTBLOCKFORMAT const& other);

    CSheetItem_Bt verticalAlign;
    CSheetItem_D topMargin;
    CSheetItem_D bottomMargin;
    CSheetItem_D leftMargin;
    CSheetItem_D rightMargin;
    CSheetItem_Bt background;
};
