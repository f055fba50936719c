#pragma once
// The edit points of a shape drawing's lines and Bezier curves under the
// pointer, with their figure and segment indices and what kind of point
// each is; the point-drag and drawing-tool states move or continue them.
// The list grows as needed: a figure of many short segments can put any
// number of points within the hit radius.

#include <cstdint>
#include <vector>

#include "TQKPoint.h"

class CQKDShapeDrawing;

enum TQKDShapePoint : int32_t {
    kShapeSegmentBegin = 0,
    kShapeSegmentEnd = 1,
    kShapeFigureBegin = 2,
    kShapeFigureEnd = 3,
    kShapeBeginControl = 4,
    kShapeEndControl = 5,
};

class CQKDHitShapeDrawing {
public:
    struct Point {
        uint32_t figure = 0;
        uint32_t segment = 0;
        TQKDShapePoint kind = kShapeSegmentBegin;
        TQKPoint<double> point;
    };

    explicit CQKDHitShapeDrawing(CQKDShapeDrawing* drawing) : m_drawing(drawing) {}

    void addPoint(uint32_t figure, uint32_t segment, TQKDShapePoint kind, TQKPoint<double> const& point)
    {
        m_points.push_back(Point{figure, segment, kind, point});
    }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_points.size()); }
    Point const& GetPoint(uint32_t index) const { return m_points[index]; }
    std::vector<Point> const& GetPoints() const { return m_points; }
    CQKDShapeDrawing* GetDrawing() const { return m_drawing; }

private:
    CQKDShapeDrawing* m_drawing;
    std::vector<Point> m_points;
};
