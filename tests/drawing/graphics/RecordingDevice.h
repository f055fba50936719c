#pragma once
// A device over a bitmap that also records each stroke and fill: which
// paint operation ran, with what path, pen and brush.

#include <string>
#include <vector>

#include "DeviceTestSupport.h"

namespace device_test {

struct PaintCall {
    enum class Kind { Stroke, Fill, StrokeAndFill } kind;
    std::vector<GYPathRecord::Element> path;
    CGYPen pen;
    CGYBrush brush;
};

class RecordingDevice : public CGYQuartzDraw {
public:
    explicit RecordingDevice(GYBMContext* bitmap) : CGYQuartzDraw(bitmap) {}

    void DrawPath(CGYPen const& pen) override
    {
        calls.push_back({PaintCall::Kind::Stroke, GetPathRecord().Elements(), pen, {}});
        CGYQuartzDraw::DrawPath(pen);
    }
    void FillPath(CGYBrush const& brush) override
    {
        calls.push_back({PaintCall::Kind::Fill, GetPathRecord().Elements(), {}, brush});
        CGYQuartzDraw::FillPath(brush);
    }
    void DrawFillPath(CGYPen const& pen, CGYBrush const& brush) override
    {
        calls.push_back({PaintCall::Kind::StrokeAndFill, GetPathRecord().Elements(), pen, brush});
        CGYQuartzDraw::DrawFillPath(pen, brush);
    }

    std::vector<PaintCall> calls;
};

// The end points of a path's elements (a close adds none).
inline std::vector<TQKPoint<double>> Ends(std::vector<GYPathRecord::Element> const& path)
{
    std::vector<TQKPoint<double>> ends;
    for (auto const& e : path) {
        switch (e.op) {
        case GYPathRecord::Op::Move:
        case GYPathRecord::Op::Line: ends.push_back(e.points[0]); break;
        case GYPathRecord::Op::Quad: ends.push_back(e.points[1]); break;
        case GYPathRecord::Op::Curve: ends.push_back(e.points[2]); break;
        case GYPathRecord::Op::Close: break;
        }
    }
    return ends;
}

// The record as letters: M move, L line, Q quadratic, C cubic, Z close.
inline std::string Letters(std::vector<GYPathRecord::Element> const& path)
{
    std::string letters;
    for (auto const& e : path)
        letters += "MLQCZ"[static_cast<int>(e.op)];
    return letters;
}

}  // namespace device_test
