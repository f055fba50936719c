#pragma once
// A geometry section of a shape: its visible and filled cells and its
// segments in file order, owned.

#include <memory>
#include <vector>

#include "CParSegment.h"
#include "CSheetItem_B.h"

struct GEOMETRY {
    GEOMETRY() { visible.SetData(1); }

    CSheetItem_B visible;
    CSheetItem_B filled;
    std::vector<std::unique_ptr<CParSegment>> segments;
};
