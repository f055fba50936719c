/*
 * Sorts a picture's objects into path groups keyed by pen width and derives one bounding rectangle
 * from them. Build walks the shapes in order, since a geometry object without a pen takes the
 * width left by an earlier one, and hands each to the adder for its kind; texts and rasters share
 * the group of width 1. The bounds are computed on the first request after Build and then kept, so
 * Build has to run before they mean anything.
 */
#include "QKDVectorPaths.h"

#include <algorithm>
#include <cmath>

#include "IQKDVectorStyle.h"

namespace {

// Merges b into a by the bounds rule of pictures: the far sides are the
// larger ones, the near sides those of the non-empty rectangle, or the
// smaller ones when both have extent.
TQKRect<double> MergeVectorBounds(TQKRect<double> const& a, TQKRect<double> const& b)
{
    // The far sides take the maximum even when one rectangle is empty, while an empty one has no
    // say in the near sides. Merging an empty (0, 0, 0, 0) with (10, 10, 20, 20) therefore gives
    // (10, 10, 20, 20), where a plain minimum would pull the corner to the origin.
    TQKRect<double> merged;
    merged.right = std::max(a.right, b.right);
    merged.bottom = std::max(a.bottom, b.bottom);
    if (a.IsEmpty()) {
        merged.left = b.left;
        merged.top = b.top;
    } else if (b.IsEmpty()) {
        merged.left = a.left;
        merged.top = a.top;
    } else {
        merged.left = std::min(a.left, b.left);
        merged.top = std::min(a.top, b.top);
    }
    return merged;
}

}  // namespace

// The paths are created from the parameters because m_measurer is declared last and is not yet set
// when they are initialised.
CQKDVectorPaths::CPenSizePaths::CPenSizePaths(double w, IQKDTextMeasurer const* measurer)
    : width(w),
      textAndRaster(IQKDPath::Create(w, true, IQKDPath::kNonZero, measurer)),
      outline(IQKDPath::Create(w, false, IQKDPath::kEvenOdd, measurer)),
      m_measurer(measurer)
{
}

// Each filled geometry gets a path to itself: under the even-odd rule, two overlapping figures in
// one path would cancel out where they overlap. The returned reference survives later additions,
// as the vector moves only the owning pointers.
IQKDPath& CQKDVectorPaths::CPenSizePaths::AddFilledPath()
{
    filled.push_back(IQKDPath::Create(width, true, IQKDPath::kEvenOdd, m_measurer));
    return *filled.back();
}

CQKDVectorPaths::CQKDVectorPaths(IQKDTextMeasurer const* measurer) : m_measurer(measurer) {}

// Widths are compared exactly, so 1.0 and 1.0001 make two groups. Groups stay in the order their
// widths first appear, and references to them hold while the list grows, until Build clears it.
CQKDVectorPaths::CPenSizePaths& CQKDVectorPaths::FindPenPath(double width)
{
    for (auto& group : m_groups) {
        if (group->width == width)
            return *group;
    }
    m_groups.push_back(std::make_unique<CPenSizePaths>(width, m_measurer));
    return *m_groups.back();
}

void CQKDVectorPaths::Build(CQKDVectorFormat const& picture, IQKDVectorStyle const& style)
{
    m_groups.clear();
    m_boundsValid = false;
    m_built = true;
    CQKDVectorFormat::ShapeRange shape;
    for (bool more = picture.getFirstShape(shape); more; more = picture.getNextShape(shape)) {
        if (picture.isGeomShape(shape)) {
            double width = picture.getGeometryPenWidth(shape).value_or(m_currentPenWidth);
            // A width of 0, recorded or carried over, means the style's pen. The result is
            // remembered: after an object with width 3, one without a pen also joins group 3.
            if (width == 0.0)
                width = style.getPen().GetWidth();
            m_currentPenWidth = width;
            CPenSizePaths& group = FindPenPath(width);
            // The geometry iteration narrows the range it is given, so it works on a copy; shape
            // must stay whole for getNextShape.
            CQKDVectorFormat::ShapeRange geometry = shape;
            for (bool next = picture.getFirstGeometry(geometry); next; next = picture.getNextGeometry(geometry))
                AddGeometry(picture, geometry, group);
        } else if (picture.isTextShape(shape)) {
            AddString(picture, shape, style);
        } else if (picture.isRasterShape(shape)) {
            AddRaster(picture, shape);
        }
    }
}

// The range must start at a VF_GBEGIN record, whose fill flag picks the target path; its end is
// exclusive.
void CQKDVectorPaths::AddGeometry(CQKDVectorFormat const& picture, CQKDVectorFormat::ShapeRange const& geometry,
                                  CPenSizePaths& group)
{
    auto const& begin = static_cast<VF_GBEGIN const&>(*picture.GetRecord(geometry.first));
    IQKDPath& path = begin.m_fill ? group.AddFilledPath() : *group.outline;
    // Lines record only their end point, so the start is tracked here. A start at (0, 0) followed
    // by lines to (10, 0) and (10, 5) adds (0, 0)-(10, 0) and (10, 0)-(10, 5).
    TQKPoint<double> current{0.0, 0.0};
    for (std::size_t i = geometry.first + 1; i < geometry.last; ++i) {
        VF_RECORD const& record = *picture.GetRecord(i);
        switch (record.get_type()) {
        case VF_TYPE::GStart:
            current = static_cast<VF_GSTART const&>(record).m_point;
            break;
        case VF_TYPE::Line: {
            auto const& line = static_cast<VF_LINE const&>(record);
            path.AddLine(current.x, current.y, line.m_point.x, line.m_point.y);
            current = line.m_point;
            break;
        }
        case VF_TYPE::Arc: {
            auto const& arc = static_cast<VF_ARC const&>(record);
            path.AddArc(arc.m_p1.x, arc.m_p1.y, std::abs(arc.m_p2.x - arc.m_p1.x), std::abs(arc.m_p2.y - arc.m_p1.y),
                        arc.m_startAngle, arc.m_sweepAngle);
            break;
        }
        case VF_TYPE::Spline: {
            auto const& p = static_cast<VF_SPLINE const&>(record).m_points;
            path.AddBezier(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
            break;
        }
        // Both kinds are read through VF_RECT, and the record type then decides which figure is
        // added.
        case VF_TYPE::Ellipse:
        case VF_TYPE::Rect: {
            auto const& rect = static_cast<VF_RECT const&>(record);
            double const w = rect.m_rightBottom.x - rect.m_leftTop.x;
            double const h = rect.m_rightBottom.y - rect.m_leftTop.y;
            if (record.get_type() == VF_TYPE::Ellipse)
                path.AddEllipse(rect.m_leftTop.x, rect.m_leftTop.y, w, h);
            else
                path.AddRect(rect.m_leftTop.x, rect.m_leftTop.y, w, h);
            break;
        }
        case VF_TYPE::Polyline: {
            auto const& polyline = static_cast<VF_POLYLINE const&>(record);
            path.AddLines(polyline.m_points.data(), polyline.Count());
            break;
        }
        default:
            break;
        }
    }
}

void CQKDVectorPaths::AddString(CQKDVectorFormat const& picture, CQKDVectorFormat::ShapeRange const& shape,
                                IQKDVectorStyle const& style)
{
    VF_TEXT const* text = picture.FindInShape<VF_TEXT>(shape);
    if (text == nullptr)
        return;
    CGYFont font;
    int flags = 0;
    if (VF_FONT const* record = picture.getTextShapeFont(shape)) {
        font = CGYFont(record->m_faceName.c_str(), record->m_size, record->m_style, 3);
        flags = record->m_textFlags;
    } else {
        // The style is asked for its font only once, at the first text lacking its own; the flags
        // then stay 0.
        if (!m_defaultFont)
            m_defaultFont = style.getFont();
        font = *m_defaultFont;
    }
    double const x = text->m_leftTop.x;
    double const y = text->m_leftTop.y;
    double const w = text->m_rightBottom.x - x;
    double const h = text->m_rightBottom.y - y;
    IQKDPath& path = *FindPenPath(1.0).textAndRaster;
    // Both extents must be positive for the text to be laid out in a box. Corners (10, 20) and
    // (110, 50) give a box of 100 by 30; with equal corners the text is placed at its point with
    // no size.
    if (w > 0 && h > 0)
        path.AddString(text->m_text, font, x, y, flags, w, h, text->m_heightLimited, -1);
    else
        path.AddString(text->m_text, font, x, y, flags, 0, 0, true, -1);
}

void CQKDVectorPaths::AddRaster(CQKDVectorFormat const& picture, CQKDVectorFormat::ShapeRange const& shape)
{
    VF_RASTER const* raster = picture.FindRaster(shape);
    if (raster == nullptr)
        return;
    TQKRect<double> const placed = raster->PlacedRect();
    FindPenPath(1.0).textAndRaster->AddRect(placed.left, placed.top, placed.Width(), placed.Height());
}

// Const callers may trigger the computation, which is why the cached rectangle and its flag are
// mutable. Only Build makes the cache stale.
TQKRect<double> const& CQKDVectorPaths::GetLogicBounds() const
{
    if (!m_boundsValid) {
        m_bounds = CountLogicBounds();
        m_boundsValid = true;
    }
    return m_bounds;
}

TQKRect<double> CQKDVectorPaths::CountLogicBounds() const
{
    if (m_groups.empty())
        return {};
    // The inverted limits lose to the first real rectangle on all four sides, so no separate first
    // case is needed.
    TQKRect<double> picture(1e300, 1e300, -1e300, -1e300);
    for (auto const& group : m_groups) {
        TQKRect<double> a;
        TQKRect<double> b;
        group->textAndRaster->GetBounds(a);
        group->outline->GetBounds(b);
        TQKRect<double> bounds = MergeVectorBounds(a, b);
        // Without this check, a group with no filled paths would pass the untouched 1e300 limits
        // into the merge.
        if (!group->filled.empty()) {
            TQKRect<double> filled(1e300, 1e300, -1e300, -1e300);
            for (auto const& path : group->filled) {
                TQKRect<double> one;
                path->GetBounds(one);
                // A plain union: (0, 0, 10, 10) and (5, -5, 20, 8) give (0, -5, 20, 10).
                filled.left = std::min(filled.left, one.left);
                filled.top = std::min(filled.top, one.top);
                filled.right = std::max(filled.right, one.right);
                filled.bottom = std::max(filled.bottom, one.bottom);
            }
            bounds = MergeVectorBounds(bounds, filled);
        }
        picture.left = std::min(picture.left, bounds.left);
        picture.top = std::min(picture.top, bounds.top);
        picture.right = std::max(picture.right, bounds.right);
        picture.bottom = std::max(picture.bottom, bounds.bottom);
    }
    return picture;
}
