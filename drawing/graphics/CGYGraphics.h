#pragma once
// What every device shares: the path-open flag, the point and rectangle
// forms of the path operations, a polyline made of connecting lines, and
// shape outlines drawn through the device's own path operations.

#include "IGYGraphics.h"

class CGYGraphics : public IGYGraphics {
public:
    bool IsPathOpen() override { return m_pathOpen; }
    void GetLastPoint(TQKPoint<double>&) override {}
    void AddLine(TQKPoint<double> const& from, TQKPoint<double> const& to) override;
    void AddLine(double, double, double, double) override {}
    // A line between each consecutive pair, so each one connects.
    void AddLines(TQKPoint<double> const* points, QKLong count) override;
    void AddRectangle(TQKRect<double>& rect) override;
    void AddRectangle(TQKPoint<double> const& leftTop, TQKPoint<double> const& rightBottom) override;
    void AddRectangle(double, double, double, double) override {}
    // The outline's figures placed in the box, all in one path (each its
    // own subpath), then stroked with the pen when a segment was added,
    // filled with the brush when a figure was closed. An ellipse command
    // spans from the current point to its own point.
    void DrawVectorFormat(GYVectorFormat* format, TQKPoint<double> origin, TQKSize<double> size, CGYPen* pen,
                          CGYBrush* brush) override;

protected:
    void MarkPathOpen() { m_pathOpen = true; }

private:
    bool m_pathOpen = false;
};
