#pragma once
// The path of hit tests over Cairo, without a display: the outline is kept
// as moves, lines, cubic curves and closes in doubles (a line or curve that
// starts where the path ends continues its subpath); the inside test is
// Cairo's (cairo_in_fill under the path's winding rule) on a scratch
// context, and the stroke and rectangle tests walk the outline as Cairo
// flattens it.

#include <vector>

#include <cairo.h>

#include "IQKDPath.h"

class CQKDPath : public IQKDPath {
public:
    CQKDPath(double lineWidth, bool fill, int windingRule, IQKDTextMeasurer const* measurer);

    void AddLine(double x1, double y1, double x2, double y2) override;
    void AddArc(double x, double y, double width, double height, double start, double sweep) override;
    void AddBezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) override;
    void AddLines(TQKPoint<double> const* points, int count) override;
    void AddEllipse(double x, double y, double width, double height) override;
    void AddRect(double x, double y, double width, double height) override;
    void AddString(std::wstring const& text, CGYFont const& font, double x, double y, int flags, double width,
                   double height, bool heightLimited, int unused) override;
    bool PointInPath(double x, double y) const override;
    bool RectInPath(double x, double y, double width, double height) const override;
    void GetBounds(TQKRect<double>& bounds) const override;

    bool IsFilled() const { return m_fill; }
    double GetLineWidth() const { return m_lineWidth; }
    // Subpaths begun so far.
    int GetSubpathCount() const { return m_subpaths; }
    // Cubic curves added so far (arcs and ellipses are made of them).
    int GetCurveCount() const { return m_curves; }

private:
    enum class Op : unsigned char { Move, Line, Curve, Close };
    struct Element {
        Op op;
        TQKPoint<double> point;
    };
    using Polyline = std::vector<TQKPoint<double>>;

    void MoveTo(TQKPoint<double> const& point);
    // A new subpath unless the path ends at the point.
    void ContinueFrom(TQKPoint<double> const& point);
    void LineTo(TQKPoint<double> const& point);
    void CurveTo(TQKPoint<double> const& c1, TQKPoint<double> const& c2, TQKPoint<double> const& end);
    void Close();
    void Changed();
    // Replays the outline into the context as its current path.
    void Emit(cairo_t* context) const;
    std::vector<Polyline> const& Flattened() const;
    bool StrokeHits(double x, double y) const;
    bool InsideFill(double x, double y) const;

    // Curves take three elements: two control points and the end point.
    std::vector<Element> m_elements;
    bool m_fill;
    bool m_evenOdd;
    double m_lineWidth;
    IQKDTextMeasurer const* m_measurer;
    int m_subpaths = 0;
    int m_curves = 0;
    mutable bool m_boundsValid = false;
    mutable TQKRect<double> m_bounds;
    mutable bool m_flatValid = false;
    mutable std::vector<Polyline> m_flat;
};
