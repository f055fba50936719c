#pragma once
// A geometry section of a shape: its visible and filled cells, its
// segments in path order (owned), whether the path returns to its first
// point, and the arrow data its shape computes with the drawn points:
// where the path begins and ends for the arrows and the two arrow heads.

#include <memory>
#include <vector>

#include "CParSegment.h"
#include "CSheetItem_B.h"
#include "PAINT_ATTR.h"

class CShape;

struct GEOMETRY {
    // An arrow head at one end of an open path.
    struct Arrow {
        std::int32_t lineWidth = 0;
        std::int32_t type = 0;
        std::int32_t size = 2;
        CShape* owner = nullptr;
        CDPoint tip;
        double direction = 0.0;
    };

    explicit GEOMETRY(CShape* owner = nullptr);

    // A copy appended to shape's sections, its segments moved into shape
    // and a closed path's last point formulas naming the copy; number is
    // the copy's position. Null, shape unchanged, when a segment cannot be
    // copied.
    GEOMETRY* Dublicate(CShape* shape, int* number) const;

    std::int32_t beginSegment = 0;
    std::int32_t endSegment = 0;
    std::int32_t beginPoint = -1;
    std::int32_t endPoint = -1;
    CDPoint beginCut;
    CDPoint endCut;
    Arrow beginArrow;
    Arrow endArrow;
    std::vector<std::unique_ptr<CParSegment>> segments;
    bool closed = false;
    CSheetItem_B visible;
    CSheetItem_B filled;
};
