/*
 * Records a path as a list of move, line, curve and close elements, then measures and hit-tests
 * it. The Add calls append elements, while the bounds and the flattened polylines are made on
 * first request and kept until Changed clears them. Inside tests replay the elements through Emit
 * and ask cairo; stroke tests measure against the flattened lines. A curve takes three consecutive
 * elements, so a walk over the list must step over the other two after handling the first.
 */
#include "QKDPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "IQKDTextMeasurer.h"

namespace {

// One scratch context per thread for the inside tests: a 1 x 1 surface is
// all cairo_in_fill needs, and making one per test would cost more than
// the test.
cairo_t* PathScratchContext()
{
    struct Scratch {
        Scratch()
            : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), context(cairo_create(surface))
        {
        }
        ~Scratch()
        {
            cairo_destroy(context);
            cairo_surface_destroy(surface);
        }
        cairo_surface_t* surface;
        cairo_t* context;
    };
    // Callers on one thread share this context, so each starts from a new path and clears it when
    // done.
    thread_local Scratch scratch;
    return scratch.context;
}

// The parameters in (0, 1) where one coordinate of a cubic has an
// extremum (the roots of its derivative).
int PathCubicExtrema(double p0, double p1, double p2, double p3, double roots[2])
{
    // The derivative divided by 3 is a*t*t + b*t + c. The values 0, 1, 1, 0 give a = 0, b = -2 and
    // c = 1, so the linear case below keeps t = 0.5.
    double const a = -p0 + 3 * p1 - 3 * p2 + p3;
    double const b = 2 * (p0 - 2 * p1 + p2);
    double const c = p1 - p0;
    int count = 0;
    auto keep = [&](double t) {
        // The values 0 and 1 are left out because they are the curve's end points, which GetBounds
        // adds anyway.
        if (t > 0 && t < 1)
            roots[count++] = t;
    };
    // A near-zero a would make the quadratic formula divide by almost nothing, so the derivative
    // is treated as linear; if b vanishes as well, there is no turning point to keep.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12)
            keep(-c / b);
        return count;
    }
    double const d = b * b - 4 * a * c;
    if (d < 0)
        return count;
    double const r = std::sqrt(d);
    keep((-b + r) / (2 * a));
    keep((-b - r) / (2 * a));
    return count;
}

double PathCubicAt(double p0, double p1, double p2, double p3, double t)
{
    double const u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

double PathSegmentDistance(TQKPoint<double> const& p, TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    double const dx = b.x - a.x;
    double const dy = b.y - a.y;
    double const length2 = dx * dx + dy * dy;
    // t is the foot of the perpendicular as a fraction of the segment; a segment of no length
    // takes 0 and measures to a. With a (0, 0), b (10, 0) and p (13, 4), t = 1.3 is clamped to 1
    // and the distance is 5.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return TQKPoint<double>::Distance(p, TQKPoint<double>(a.x + t * dx, a.y + t * dy));
}

// The least distance at which a point counts as on a stroke, so that
// hairlines can be hit.
constexpr double kPathMinimumHitDistance = 0.5;

}  // namespace

std::unique_ptr<IQKDPath> IQKDPath::Create(double lineWidth, bool fill, int windingRule,
                                           IQKDTextMeasurer const* measurer)
{
    return std::make_unique<CQKDPath>(lineWidth, fill, windingRule, measurer);
}

// Any winding rule but kNonZero means even-odd. A null measurer is replaced by the default one, so
// AddString can call it without a check.
CQKDPath::CQKDPath(double lineWidth, bool fill, int windingRule, IQKDTextMeasurer const* measurer)
    : m_fill(fill),
      m_evenOdd(windingRule != kNonZero),
      m_lineWidth(lineWidth),
      m_measurer(measurer != nullptr ? measurer : &IQKDTextMeasurer::Default())
{
}

void CQKDPath::Changed()
{
    m_boundsValid = false;
    m_flatValid = false;
}

void CQKDPath::MoveTo(TQKPoint<double> const& point)
{
    m_elements.push_back({Op::Move, point});
    ++m_subpaths;
    Changed();
}

void CQKDPath::ContinueFrom(TQKPoint<double> const& point)
{
    // Segments that meet end to end make one subpath, so that a filled
    // geometry recorded as lines has an inside.
    if (!m_elements.empty() && m_elements.back().op != Op::Close && m_elements.back().point == point) {
        // LineTo and CurveTo do not clear the caches themselves, so it is done here even though no
        // Move is appended.
        Changed();
        return;
    }
    MoveTo(point);
}

void CQKDPath::LineTo(TQKPoint<double> const& point)
{
    m_elements.push_back({Op::Line, point});
}

void CQKDPath::CurveTo(TQKPoint<double> const& c1, TQKPoint<double> const& c2, TQKPoint<double> const& end)
{
    // The end point goes last so that ContinueFrom finds the current point in the last element.
    // Readers rely on the three lying side by side.
    m_elements.push_back({Op::Curve, c1});
    m_elements.push_back({Op::Curve, c2});
    m_elements.push_back({Op::Curve, end});
    ++m_curves;
}

void CQKDPath::Close()
{
    m_elements.push_back({Op::Close, {}});
}

void CQKDPath::AddLine(double x1, double y1, double x2, double y2)
{
    ContinueFrom({x1, y1});
    LineTo({x2, y2});
}

void CQKDPath::AddLines(TQKPoint<double> const* points, int count)
{
    if (points == nullptr || count < 2)
        return;
    MoveTo(points[0]);
    for (int i = 1; i < count; ++i)
        LineTo(points[i]);
}

void CQKDPath::AddBezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    ContinueFrom({x0, y0});
    CurveTo({x1, y1}, {x2, y2}, {x3, y3});
}

void CQKDPath::AddRect(double x, double y, double width, double height)
{
    MoveTo({x, y});
    LineTo({x + width, y});
    LineTo({x + width, y + height});
    LineTo({x, y + height});
    Close();
}

void CQKDPath::AddEllipse(double x, double y, double width, double height)
{
    // Four quarter curves from the right-hand end, as ovals are made.
    constexpr double kappa = 0.5522847498307936;
    double const rx = width / 2;
    double const ry = height / 2;
    double const cx = x + rx;
    double const cy = y + ry;
    // For x 0, y 0, width 20 and height 10 the first quarter runs from (20, 5) to (10, 10) with
    // controls near (20, 7.76) and (15.52, 10): kappa scales the radius along each axis to the
    // handle length.
    MoveTo({cx + rx, cy});
    CurveTo({cx + rx, cy + ry * kappa}, {cx + rx * kappa, cy + ry}, {cx, cy + ry});
    CurveTo({cx - rx * kappa, cy + ry}, {cx - rx, cy + ry * kappa}, {cx - rx, cy});
    CurveTo({cx - rx, cy - ry * kappa}, {cx - rx * kappa, cy - ry}, {cx, cy - ry});
    CurveTo({cx + rx * kappa, cy - ry}, {cx + rx, cy - ry * kappa}, {cx + rx, cy});
    Close();
}

void CQKDPath::AddArc(double x, double y, double width, double height, double start, double sweep)
{
    // The negated comparison also turns away a NaN sweep. An infinite sweep is cut to a full turn
    // below, but an infinite start has no usable cosine.
    if (!(sweep > 0) || !std::isfinite(start))
        return;
    constexpr double quarter = std::numbers::pi / 2;
    sweep = std::min(sweep, 2 * std::numbers::pi);
    double const rx = width / 2;
    double const ry = height / 2;
    double const cx = x + rx;
    double const cy = y + ry;
    // Turns a point of the unit circle by the angle and only then scales it by the radii, so
    // angles are those of the circle before it is stretched.
    auto place = [&](double px, double py, double angle) {
        double const c = std::cos(angle);
        double const s = std::sin(angle);
        return TQKPoint<double>(cx + rx * (c * px - s * py), cy + ry * (s * px + c * py));
    };
    // Whole quarters, then the remainder; a sliver left by rounding is
    // not a piece of its own.
    double from = start;
    double left = sweep;
    while (left > 1e-12) {
        double const piece = left >= quarter - 1e-12 ? quarter : left;
        double const h = piece / 2;
        double const cosH = std::cos(h);
        double const sinH = std::sin(h);
        // Each piece is laid out evenly about the x axis and then turned by its middle angle. For
        // a quarter, cosH and sinH are about 0.7071, which puts the controls near (1.0976,
        // -0.3166) and (1.0976, 0.3166), each on the tangent at its end.
        double const k = (1 - cosH) * (3 - cosH) / (3 * sinH);
        double const mid = from + h;
        MoveTo(place(cosH, -sinH, mid));
        CurveTo(place((4 - cosH) / 3, -k, mid), place((4 - cosH) / 3, k, mid), place(cosH, sinH, mid));
        from += piece;
        left -= piece;
    }
}

void CQKDPath::AddString(std::wstring const& text, CGYFont const& font, double x, double y, int flags,
                         double width, double height, bool heightLimited, int)
{
    bool const boxed = width > 0 && height > 0;
    TQKRect<double> placed = boxed ? m_measurer->Measure(text, font, flags, width, heightLimited ? height : 100000.0)
                                   : m_measurer->Measure(text, font, 0, 0, 0);
    // Nothing is added only when both sides are empty; text with a height but no width still
    // leaves a line that can be hit.
    if (placed.Width() <= 0 && placed.Height() <= 0)
        return;
    placed.OffsetRect(x, y);
    // The text enters the path as its measured rectangle, not as glyph outlines, so in a filled
    // path the gaps between letters count as inside.
    AddRect(placed.left, placed.top, placed.Width(), placed.Height());
}

void CQKDPath::GetBounds(TQKRect<double>& bounds) const
{
    if (m_boundsValid) {
        bounds = m_bounds;
        return;
    }
    // The bounds cover the bare geometry without the line width; an empty path gives a default
    // rectangle.
    m_bounds = TQKRect<double>();
    bool any = false;
    auto extend = [&](TQKPoint<double> const& p) {
        if (!any) {
            m_bounds.SetRect(p.x, p.y, p.x, p.y);
            any = true;
        } else {
            m_bounds.left = std::min(m_bounds.left, p.x);
            m_bounds.top = std::min(m_bounds.top, p.y);
            m_bounds.right = std::max(m_bounds.right, p.x);
            m_bounds.bottom = std::max(m_bounds.bottom, p.y);
        }
    };
    TQKPoint<double> current;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        Element const& element = m_elements[i];
        switch (element.op) {
        case Op::Move:
        case Op::Line:
            extend(element.point);
            current = element.point;
            break;
        case Op::Curve: {
            // The curve's own extremes, not its control points.
            TQKPoint<double> const& c1 = element.point;
            TQKPoint<double> const& c2 = m_elements[i + 1].point;
            TQKPoint<double> const& end = m_elements[i + 2].point;
            double roots[2];
            for (int axis = 0; axis < 2; ++axis) {
                int const n = PathCubicExtrema(current[axis], c1[axis], c2[axis], end[axis], roots);
                for (int r = 0; r < n; ++r) {
                    double const t = roots[r];
                    // The turning point of one axis is still a point on the curve, so extending by
                    // both coordinates cannot make the bounds too large.
                    extend(TQKPoint<double>(PathCubicAt(current.x, c1.x, c2.x, end.x, t),
                                            PathCubicAt(current.y, c1.y, c2.y, end.y, t)));
                }
            }
            extend(end);
            current = end;
            i += 2;
            break;
        }
        case Op::Close:
            // Closing returns to a point already counted, and current need not follow, as the Add
            // calls put a Move after a Close.
            break;
        }
    }
    m_boundsValid = true;
    bounds = m_bounds;
}

void CQKDPath::Emit(cairo_t* context) const
{
    cairo_new_path(context);
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        Element const& element = m_elements[i];
        switch (element.op) {
        case Op::Move:
            cairo_move_to(context, element.point.x, element.point.y);
            break;
        case Op::Line:
            cairo_line_to(context, element.point.x, element.point.y);
            break;
        case Op::Curve:
            cairo_curve_to(context, element.point.x, element.point.y, m_elements[i + 1].point.x,
                           m_elements[i + 1].point.y, m_elements[i + 2].point.x, m_elements[i + 2].point.y);
            i += 2;
            break;
        case Op::Close:
            cairo_close_path(context);
            break;
        }
    }
}

std::vector<CQKDPath::Polyline> const& CQKDPath::Flattened() const
{
    if (m_flatValid)
        return m_flat;
    m_flat.clear();
    cairo_t* context = PathScratchContext();
    Emit(context);
    cairo_path_t* flat = cairo_copy_path_flat(context);
    cairo_new_path(context);
    if (flat->status == CAIRO_STATUS_SUCCESS) {
        // The length counts the header itself as well as its points, so this step lands on the
        // next header, and the first point is data[1].
        for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
            cairo_path_data_t const* data = &flat->data[i];
            switch (data->header.type) {
            case CAIRO_PATH_MOVE_TO:
                m_flat.push_back({{data[1].point.x, data[1].point.y}});
                break;
            case CAIRO_PATH_LINE_TO:
                if (m_flat.empty())
                    m_flat.emplace_back();
                m_flat.back().emplace_back(data[1].point.x, data[1].point.y);
                break;
            case CAIRO_PATH_CLOSE_PATH:
                // Repeating the first point at the end lets the closing side be tested like any
                // other segment.
                if (!m_flat.empty() && !m_flat.back().empty())
                    m_flat.back().push_back(m_flat.back().front());
                break;
            case CAIRO_PATH_CURVE_TO:
                break;
            }
        }
    }
    cairo_path_destroy(flat);
    m_flatValid = true;
    return m_flat;
}

bool CQKDPath::InsideFill(double x, double y) const
{
    if (m_elements.empty())
        return false;
    cairo_t* context = PathScratchContext();
    Emit(context);
    cairo_set_fill_rule(context, m_evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool const inside = cairo_in_fill(context, x, y) != 0;
    cairo_new_path(context);
    return inside;
}

bool CQKDPath::StrokeHits(double x, double y) const
{
    // A line width of 4 reaches 2 to each side; a width of 0 gets the minimum of 0.5.
    double const reach = std::max(m_lineWidth / 2, kPathMinimumHitDistance);
    TQKPoint<double> const point(x, y);
    for (Polyline const& line : Flattened()) {
        if (line.size() == 1 && TQKPoint<double>::Distance(point, line.front()) <= reach)
            return true;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (PathSegmentDistance(point, line[i - 1], line[i]) <= reach)
                return true;
        }
    }
    return false;
}

bool CQKDPath::PointInPath(double x, double y) const
{
    if (m_elements.empty() || !std::isfinite(x) || !std::isfinite(y))
        return false;
    // A filled path is still tested against its stroke, since half the line width reaches beyond
    // the inside.
    if (m_fill && InsideFill(x, y))
        return true;
    return StrokeHits(x, y);
}

bool CQKDPath::RectInPath(double x, double y, double width, double height) const
{
    if (m_elements.empty())
        return false;
    TQKRect<double> rect(x, y, x + width, y + height);
    rect.Normalize();
    // The stroke's own width reaches into the rectangle too.
    TQKRect<double> reach = rect;
    double const half = std::max(m_lineWidth / 2, kPathMinimumHitDistance);
    reach.InflateRect(half, half, half, half);
    for (Polyline const& line : Flattened()) {
        if (line.size() == 1 && reach.IsPointInRect(line.front()))
            return true;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (reach.IsIntersectedWithLine(line[i - 1], line[i]))
                return true;
        }
    }
    if (!m_fill)
        return false;
    // No flattened line meets the widened rectangle here, but it may still lie within the fill,
    // which a corner inside shows.
    TQKPoint<double> const corners[] = {{x, y}, {x + width, y + height}, {x + width, y}, {x, y + height}};
    return std::any_of(std::begin(corners), std::end(corners),
                       [this](TQKPoint<double> const& c) { return InsideFill(c.x, c.y); });
}
