#pragma once
// One segment of a geometry section as the file gives it: its kind (0
// start, 1 line, 2 circular arc, 3 elliptical arc, 4 spline, 5 spline
// start), its class code (1 start, 2 line or arc, 4 spline, 5 spline
// start), the end point cells X and Y and up to four control cells A to D,
// as many as the class and kind carry.

#include <cstdint>

#include "CSheetItem_D.h"

class CArch;

class CParSegment {
public:
    enum Segment_type { kStart = 0, kLine = 1, kArc = 2, kEllipticalArc = 3, kSpline = 4, kSplineStart = 5 };
    enum Class_code { kStartClass = 1, kArcClass = 2, kSplineClass = 4, kSplineStartClass = 5 };

    // Whether a class code names a segment class.
    static bool IsKnownClass(std::int32_t classCode);
    // The control cells a segment of this class and kind stores.
    static int ControlCellCount(std::int32_t classCode, std::int32_t kind);

    CParSegment(std::int32_t classCode, std::int32_t kind) : m_class(classCode), m_kind(kind) {}

    void Serialize(CArch* archive, int version);

    std::int32_t m_class;
    std::int32_t m_kind;
    CSheetItem_D m_x;
    CSheetItem_D m_y;
    CSheetItem_D m_cells[4];  // A, B, C, D
    std::int32_t m_geometryId = 0;
    std::int32_t m_index = 0;
};
