#pragma once
// A path for hit testing and bounds: vector drawings collect the outlines
// of what they draw into such paths (one per pen width and fill), relation
// drawings one for their curve, to tell whether a point or a rectangle
// touches the drawing and how large it is. Each Add starts a subpath of its
// own, except a line or curve that starts where the path ends, which
// continues it. Angles are radians, y grows downwards.

#include <memory>
#include <string>

#include "TQKPoint.h"
#include "TQKRect.h"

class CGYFont;
class IQKDTextMeasurer;

class IQKDPath {
public:
    // Winding rules of Create.
    static constexpr int kNonZero = 0;
    static constexpr int kEvenOdd = 1;

    virtual ~IQKDPath() = default;

    virtual void AddLine(double x1, double y1, double x2, double y2) = 0;
    // An arc of the ellipse inscribed in the box, from start over sweep.
    virtual void AddArc(double x, double y, double width, double height, double start, double sweep) = 0;
    virtual void AddBezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                           double y3) = 0;
    // One subpath through the points; nothing for fewer than two.
    virtual void AddLines(TQKPoint<double> const* points, int count) = 0;
    virtual void AddEllipse(double x, double y, double width, double height) = 0;
    virtual void AddRect(double x, double y, double width, double height) = 0;
    // The rectangle the text occupies when drawn at (x, y) in the font, on
    // one line or (width and height above 0) in that box by the box-text
    // flags, as the device lays it out.
    virtual void AddString(std::wstring const& text, CGYFont const& font, double x, double y, int flags,
                           double width, double height, bool heightLimited, int unused) = 0;
    // Inside (filled paths, by the winding rule) or on the stroke.
    virtual bool PointInPath(double x, double y) const = 0;
    virtual bool RectInPath(double x, double y, double width, double height) const = 0;
    // The curves' own extent, without the line width; (0, 0, 0, 0) when
    // empty.
    virtual void GetBounds(TQKRect<double>& bounds) const = 0;

    // The caller owns the path. Texts are measured with the measurer
    // (the graphics library's layout when null), which must outlive it.
    static std::unique_ptr<IQKDPath> Create(double lineWidth, bool fill, int windingRule,
                                            IQKDTextMeasurer const* measurer = nullptr);
};
