#pragma once
// The path a device builds, kept in the caller's coordinates as doubles and
// replayed into a Cairo context at each stroke or fill, so it is drawn
// under the transform in force at that moment rather than the one in force
// when each segment was added. Quadratic curves are kept as such (their
// control point counts towards the bounds) and become cubic ones on replay.

#include <array>
#include <vector>

#include <cairo.h>

#include "TQKPoint.h"
#include "TQKRect.h"

class GYPathRecord {
public:
    enum class Op : unsigned char { Move, Line, Quad, Curve, Close };
    using Point = TQKPoint<double>;

    // An operation and its points: the end point last (Move and Line one,
    // Quad two, Curve three, Close none).
    struct Element {
        Op op;
        std::array<Point, 3> points;
        bool operator==(Element const&) const = default;
    };

    void Clear();
    bool IsEmpty() const { return m_elements.empty(); }
    std::vector<Element> const& Elements() const { return m_elements; }

    void MoveTo(Point const& p);
    // Without a current point these start a subpath at their end point.
    void LineTo(Point const& p);
    void QuadTo(Point const& control, Point const& p);
    void CurveTo(Point const& c1, Point const& c2, Point const& p);
    // Closes the subpath in progress; its start becomes the current point.
    void Close();

    bool HasCurrentPoint() const { return m_hasCurrent; }
    // (0, 0) for an empty path.
    Point CurrentPoint() const { return m_current; }

    // Every point, control points included; false (and an all-zero
    // rectangle) for an empty path.
    bool GetBounds(TQKRect<double>& bounds) const;

    // Replaces the context's path with this one, under its current
    // transform.
    void AppendTo(cairo_t* context) const;

private:
    std::vector<Element> m_elements;
    Point m_current;
    Point m_subpathStart;
    bool m_hasCurrent = false;
    bool m_subpathOpen = false;
};
