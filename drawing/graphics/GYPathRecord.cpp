/*
 * Records drawing operations as a list of elements and replays them into a Cairo context. The
 * building calls append elements and keep the current point, the subpath's start and its open
 * state in step with them. Measuring and replaying only read the list, so one path can be drawn
 * repeatedly without being rebuilt.
 */
#include "GYPathRecord.h"

#include <algorithm>

namespace {

// Bounds read no further than this count: the unused slots of the three hold default points that
// would distort the result.
int PointCount(GYPathRecord::Op op)
{
    switch (op) {
    case GYPathRecord::Op::Move:
    case GYPathRecord::Op::Line: return 1;
    case GYPathRecord::Op::Quad: return 2;
    case GYPathRecord::Op::Curve: return 3;
    case GYPathRecord::Op::Close: return 0;
    }
    return 0;
}

}  // namespace

void GYPathRecord::Clear()
{
    m_elements.clear();
    m_current = Point();
    m_subpathStart = Point();
    m_hasCurrent = false;
    m_subpathOpen = false;
}

void GYPathRecord::MoveTo(Point const& p)
{
    m_elements.push_back({Op::Move, {p}});
    m_current = m_subpathStart = p;
    m_hasCurrent = true;
    m_subpathOpen = true;
}

void GYPathRecord::LineTo(Point const& p)
{
    if (!m_hasCurrent)
        return MoveTo(p);
    m_elements.push_back({Op::Line, {p}});
    m_current = p;
    m_subpathOpen = true;
}

void GYPathRecord::QuadTo(Point const& control, Point const& p)
{
    // The control point becomes the start, as cairo_curve_to does with its first one, so the
    // replay has a point to derive the cubic from.
    if (!m_hasCurrent)
        MoveTo(control);
    m_elements.push_back({Op::Quad, {control, p}});
    m_current = p;
    m_subpathOpen = true;
}

void GYPathRecord::CurveTo(Point const& c1, Point const& c2, Point const& p)
{
    if (!m_hasCurrent)
        MoveTo(c1);
    m_elements.push_back({Op::Curve, {c1, c2, p}});
    m_current = p;
    m_subpathOpen = true;
}

void GYPathRecord::Close()
{
    // A repeated Close, or one on an empty path, records nothing.
    if (!m_subpathOpen)
        return;
    m_elements.push_back({Op::Close, {}});
    m_current = m_subpathStart;
    m_subpathOpen = false;
}

bool GYPathRecord::GetBounds(TQKRect<double>& bounds) const
{
    bounds = TQKRect<double>();
    bool first = true;
    for (Element const& element : m_elements) {
        for (int i = 0; i < PointCount(element.op); ++i) {
            Point const& p = element.points[static_cast<std::size_t>(i)];
            if (first) {
                // Starting from the first point keeps the origin out: (5, 5) and (8, 2) give left
                // 5, top 2, right 8, bottom 5.
                bounds = TQKRect<double>(p.x, p.y, p.x, p.y);
                first = false;
            } else {
                bounds.left = std::min(bounds.left, p.x);
                bounds.top = std::min(bounds.top, p.y);
                bounds.right = std::max(bounds.right, p.x);
                bounds.bottom = std::max(bounds.bottom, p.y);
            }
        }
    }
    return !first;
}

void GYPathRecord::AppendTo(cairo_t* context) const
{
    cairo_new_path(context);
    Point current;
    Point start;
    for (Element const& element : m_elements) {
        auto const& p = element.points;
        switch (element.op) {
        case Op::Move:
            cairo_move_to(context, p[0].x, p[0].y);
            current = start = p[0];
            break;
        case Op::Line:
            cairo_line_to(context, p[0].x, p[0].y);
            current = p[0];
            break;
        case Op::Quad: {
            // The cubic with the same curve: controls two thirds of the way
            // from each end towards the quadratic control point.
            Point const c1 = current + (p[0] - current) * (2.0 / 3.0);
            // From (0, 0) with control (3, 3) to (6, 0), c1 is (2, 2) and c2 is (4, 2).
            Point const c2 = p[1] + (p[0] - p[1]) * (2.0 / 3.0);
            cairo_curve_to(context, c1.x, c1.y, c2.x, c2.y, p[1].x, p[1].y);
            current = p[1];
            break;
        }
        case Op::Curve:
            cairo_curve_to(context, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            current = p[2];
            break;
        case Op::Close:
            cairo_close_path(context);
            // A quadratic recorded right after a close begins here, so the tracked point must go
            // back as Cairo's does.
            current = start;
            break;
        }
    }
}
