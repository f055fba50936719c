#pragma once
// The graphics device everything draws on: drawings, topics, relations,
// previews, page exports. A device builds a path out of lines, curves,
// rectangles, ellipses and arcs, strokes and fills it with a pen and a
// brush, keeps a stack of graphics states for transforms, clipping and
// shadows, draws images and bitmaps, draws and measures text and draws
// shape outlines. Callers draw in a y-down space.
//
// The framework declares the interface so that views can hand a device to
// their delegates; the graphics library (drawing/graphics) implements it.
// The order of the virtual operations is part of the contract: every device
// implements them in this order.

#include <memory>

#include "GY_COLOR.h"
#include "QKTypes.h"
#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"

class CGYBrush;
class CGYFont;
class CGYPen;
class GYBMContext;
class GYImage;
class GYVectorFormat;
struct GYFontInfo;

class IGYGraphics {
public:
    virtual ~IGYGraphics() = default;

    virtual void BeginDrawing() {}
    virtual void EndDrawing() {}
    virtual void SetAntialias(bool on) = 0;
    virtual int GetDevicePixInch() = 0;
    // Drawings that look different on paper ask this; the draw manager
    // sets it while printing.
    virtual bool IsPrinting() const { return false; }
    virtual void SetPrintingFlag(bool) {}

    // Paths. Segments added before the first BeginPath add nothing.
    virtual void BeginPath() = 0;
    virtual void EndPath(bool close) = 0;
    virtual bool IsPathOpen() = 0;
    // Left, top, right, bottom of every point of the path, control points
    // included.
    virtual bool GetPathBound(TQKRect<double>* bound) = 0;
    // Stroking and filling leave the path in place, so a caller may fill
    // and then stroke the same path or keep adding to it.
    virtual void DrawPath(CGYPen const& pen) = 0;
    virtual void FillPath(CGYBrush const& brush) = 0;
    virtual void DrawFillPath(CGYPen const& pen, CGYBrush const& brush) = 0;
    virtual void GetLastPoint(TQKPoint<double>& point) = 0;
    virtual void AddLine(TQKPoint<double> const& from, TQKPoint<double> const& to) = 0;
    // Connects to (x1, y1) unless the path already ends there, then a line
    // to (x2, y2).
    virtual void AddLine(double x1, double y1, double x2, double y2) = 0;
    virtual void AddLines(TQKPoint<double> const* points, QKLong count) = 0;
    // Normalises the caller's rectangle in place.
    virtual void AddRectangle(TQKRect<double>& rect) = 0;
    virtual void AddRectangle(TQKPoint<double> const& leftTop, TQKPoint<double> const& rightBottom) = 0;
    virtual void AddRectangle(double x, double y, double width, double height) = 0;
    virtual void AddEllipse(double x, double y, double width, double height) = 0;
    // Angles in radians from the positive x axis, clockwise on screen.
    virtual void AddArc(TQKRect<double> const& box, double start, double sweep) = 0;
    virtual void AddArc(double x, double y, double width, double height, double start, double sweep) = 0;
    virtual void AddBezier(TQKPoint<double> p0, TQKPoint<double> p1, TQKPoint<double> p2, TQKPoint<double> p3) = 0;
    // A figure starts at the next connecting segment; ending it with close
    // draws a line back to that segment's start.
    virtual void BeginFigure() = 0;
    virtual void EndFigure(bool close) = 0;

    // Transforms, shadows and clipping share one stack of saved states.
    virtual void Translate(double dx, double dy) = 0;
    virtual void Rotate(double radians) = 0;
    virtual void RotateAt(double angle, TQKPoint<double> centre) = 0;
    // Multiplies the current transformation by (sx, sy), so drawing in
    // content units comes out zoomed.
    virtual void Scale(double sx, double sy) = 0;
    // In force until the state is popped.
    virtual void DropShadow(TQKSize<double> const& offset, float blur, GY_COLOR const& colour) = 0;
    virtual void PushTransform() = 0;
    virtual void PopTransform() = 0;

    // Images at their pixel size or stretched into a box, optionally
    // clipped; every call leaves the graphics state as it found it.
    virtual void DrawImage(double x, double y, GYImage* image, TQKRect<double> const* clip) = 0;
    virtual void DrawImage(double x, double y, GYBMContext* bitmap, TQKRect<double> const* clip) = 0;
    virtual void StretchImage(double x, double y, double width, double height, GYImage* image,
                              TQKRect<double> const* clip) = 0;
    // Alpha from 0 up to (not including) 1 draws translucent; other values
    // draw opaque.
    virtual void StretchImage(double x, double y, double width, double height, GYBMContext* bitmap,
                              TQKRect<double> const* clip, float alpha) = 0;

    // Text: one line (also measuring it into width, when given) and text
    // wrapped in a box.
    virtual void DrawString(double x, double y, wchar_t const* text, int length, CGYFont const* font,
                            CGYBrush const* brush, double* width) = 0;
    virtual void DrawString(double x, double y, double width, double height, wchar_t const* text, int length,
                            CGYFont const* font, CGYBrush const* brush, int flags) = 0;
    // The advance width of each character, at most max of them; the count
    // written.
    virtual int GetCharsWidth(wchar_t const* text, int length, CGYFont* font, double* widths, int max) = 0;
    virtual void FillFontInfo(CGYFont const* font, GYFontInfo& info) = 0;
    // A shape outline fitted into the box at origin.
    virtual void DrawVectorFormat(GYVectorFormat* format, TQKPoint<double> origin, TQKSize<double> size, CGYPen* pen,
                                  CGYBrush* brush) = 0;

    // Pushes a state, then intersects the clip with the rectangle.
    virtual void SetClipRect(double x, double y, double width, double height) = 0;
    // Pops the state SetClipRect pushed.
    virtual void RestoreClip() = 0;

    // A device drawing into the bitmap; null for a bitmap without pixels.
    static std::unique_ptr<IGYGraphics> FromBMContext(GYBMContext* bitmap);
};
