#pragma once
// The device over a Cairo context: the context of a view being drawn, a
// printing context, a PDF context or the context of a bitmap.
//
// The device keeps its own path (doubles, in the caller's coordinates) and
// replays it into the context at each stroke or fill, under the transform
// in force then. Ellipses and arcs are built from quadratic curves, eight
// for a full ellipse. Transforms, clips and shadows share one stack of
// states; the constructor pushes one and the destructor unwinds every
// state still pushed.
//
// Nothing a caller passes can put the context into Cairo's error state
// (after which it draws nothing more): pops without a push, transforms
// that cannot be inverted or are not numbers, unusable dashes, and path
// coordinates that are not numbers are ignored.

#include <vector>

#include <cairo.h>
#include <pango/pango.h>

#include "CGYFont.h"
#include "CGYMacGraphics.h"
#include "GYPathRecord.h"
#include "GYShadow.h"

class CGYQuartzDraw : public CGYMacGraphics {
public:
    // Draws into the bitmap, keeping the antialiasing of its context.
    explicit CGYQuartzDraw(GYBMContext* bitmap);
    // Draws into a context (referenced while the device lives), with
    // antialiasing turned off. The page does not change the device; the
    // flipped flag is kept, not consulted.
    CGYQuartzDraw(cairo_t* context, TQKRect<double> const* page, bool flipped);
    ~CGYQuartzDraw() override;
    CGYQuartzDraw(CGYQuartzDraw const&) = delete;
    CGYQuartzDraw& operator=(CGYQuartzDraw const&) = delete;

    using CGYMacGraphics::AddLine;
    using CGYMacGraphics::AddRectangle;
    using CGYMacGraphics::AddArc;
    using CGYMacGraphics::DrawImage;
    using CGYMacGraphics::StretchImage;

    void SetAntialias(bool on) override;
    int GetDevicePixInch() override { return kPointsPerInch; }
    bool IsPrinting() const override { return m_printing; }
    void SetPrintingFlag(bool printing) override { m_printing = printing; }

    void BeginPath() override;
    void EndPath(bool close) override;
    bool GetPathBound(TQKRect<double>* bound) override;
    void DrawPath(CGYPen const& pen) override;
    void FillPath(CGYBrush const& brush) override;
    void DrawFillPath(CGYPen const& pen, CGYBrush const& brush) override;
    void GetLastPoint(TQKPoint<double>& point) override;
    void AddLine(double x1, double y1, double x2, double y2) override;
    // One new subpath through the points; no connecting, no figure.
    void AddLines(TQKPoint<double> const* points, QKLong count) override;
    void AddRectangle(double x, double y, double width, double height) override;
    // Centred on the whole part of the box's centre, from eight quadratic
    // curves each passing through the ellipse at its middle angle.
    void AddEllipse(double x, double y, double width, double height) override;
    void AddArc(TQKRect<double> const& box, double start, double sweep) override;
    // A sweep that is not a number adds nothing; one beyond a full turn
    // counts as a full turn.
    void AddArc(double x, double y, double width, double height, double start, double sweep) override;
    void AddBezier(TQKPoint<double> p0, TQKPoint<double> p1, TQKPoint<double> p2, TQKPoint<double> p3) override;
    void BeginFigure() override;
    void EndFigure(bool close) override;

    void Translate(double dx, double dy) override;
    void Rotate(double radians) override;
    void RotateAt(double, TQKPoint<double>) override {}
    void Scale(double sx, double sy) override;
    void DropShadow(TQKSize<double> const& offset, float blur, GY_COLOR const& colour) override;
    void PushTransform() override;
    void PopTransform() override;

    void DrawImage(double x, double y, GYImage* image, TQKRect<double> const* clip) override;
    void DrawImage(double x, double y, GYBMContext* bitmap, TQKRect<double> const* clip) override;
    void StretchImage(double x, double y, double width, double height, GYImage* image,
                      TQKRect<double> const* clip) override;
    void StretchImage(double x, double y, double width, double height, GYBMContext* bitmap,
                      TQKRect<double> const* clip, float alpha) override;

    // Text through the shared font map (GYFontMap.h); a null font draws
    // with the default face at 12 points. One line: its top-left corner at
    // (x, y), drawn only with a brush, its width stored when asked.
    void DrawString(double x, double y, wchar_t const* text, int length, CGYFont const* font, CGYBrush const* brush,
                    double* width) override;
    // Wrapped into the box (flags in GYBoxTextFlags.h); nothing without a
    // brush; nothing is clipped.
    void DrawString(double x, double y, double width, double height, wchar_t const* text, int length,
                    CGYFont const* font, CGYBrush const* brush, int flags) override;
    // A pair's advance is on its first element, 0 on the second.
    int GetCharsWidth(wchar_t const* text, int length, CGYFont* font, double* widths, int max) override;
    // A line of a layout made on the shared font map, the start of its
    // baseline at (x, baseline), under the shadow in force: rich text, whose
    // runs carry their own colours (black where a run has none) and
    // backgrounds.
    void DrawLayoutLine(PangoLayoutLine* line, double x, double baseline);
    void FillFontInfo(CGYFont const* font, GYFontInfo& info) override;

    void SetClipRect(double x, double y, double width, double height) override;
    void RestoreClip() override;

    // Without effect: the device draws at the context's own resolution.
    void SetPrintPreviewMode(bool) {}
    void SetDPI(float) {}
    CGYQuartzDraw* GetQuartzDraw() { return this; }
    cairo_t* GetCGContext() const { return m_context; }

    bool IsFlipped() const { return m_flipped; }
    bool DrawsIntoBitmap() const { return m_bitmap; }
    // The path as recorded, for whoever needs its exact segments.
    GYPathRecord const& GetPathRecord() const { return m_path; }
    // States pushed by callers and not yet popped.
    int GetPushedStateCount() const { return static_cast<int>(m_states.size()) - 1; }

    static constexpr int kPointsPerInch = 72;

private:
    struct State {
        GYShadow shadow;
    };

    void Start();
    // Starts a subpath at (x, y) unless the path already ends there, and
    // keeps the figure flags.
    void ConnectIfNeeded(double x, double y);
    bool CanAddSegments() const { return m_hasPath; }
    void QuadArcSegment(double cx, double cy, double rx, double ry, double from, double to);
    // Multiplies the current transform by step unless the result would be
    // unusable.
    void Transform(cairo_matrix_t const& step);

    // Runs the drawing operation on the context, and first into the
    // shadow's layer when a shadow is in force. covered is the device box
    // the operation can touch.
    template <class Operation>
    void Paint(GYDeviceBox const& covered, Operation const& operation);
    template <class Operation>
    void PaintPath(bool stroked, double lineWidth, Operation const& operation);
    // The layout drawn under place (a step from the current space), its
    // top at top, with the shadow in force.
    void ShowLayout(PangoLayout* layout, cairo_matrix_t const& place, double top, GY_COLOR const& colour);
    void PaintSurface(cairo_surface_t* surface, double x, double y, double width, double height,
                      TQKRect<double> const* clip, double alpha);

    cairo_t* m_context = nullptr;
    // The transform the device started with: hatch cells lie in this space.
    cairo_matrix_t m_baseMatrix{};
    bool m_flipped = true;
    bool m_bitmap = false;
    bool m_printing = false;

    GYPathRecord m_path;
    bool m_hasPath = false;

    bool m_figurePending = false;
    bool m_figureEnded = false;
    bool m_figureOpen = false;
    TQKPoint<double> m_figureStart;

    // The constructor's state first, then one per push.
    std::vector<State> m_states;
};
