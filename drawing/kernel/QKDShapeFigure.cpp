/*
 * Builds, copies, stores, paints and hit-tests a path held as an ordered list of segment
 * references. The segments own their geometry, while the figure records the first and last point
 * beside them, and these are set by the editing calls, not computed from the segments. Drawing and
 * hit tests pass the scale on to each segment, so the stored coordinates stay unscaled. Edits go
 * through Write and do nothing when it gives null; a list entry may be null, so the loops check
 * each one.
 */
#include "QKDShapeFigure.h"

#include <cmath>
#include <numbers>

#include "CQKArch.h"
#include "CQKObjectManagerT.h"
#include "GYArrow.h"
#include "IGYGraphics.h"
#include "QKDShapeBezier.h"
#include "QKDShapeLine.h"

QK_IMPLEMENT_RTTI(CQKDShapeFigure, CQKDObject)

namespace {

// Arrow heads turn by whole degrees, truncated toward zero.
int FigureArrowDegrees(double radians)
{
    double const degrees = radians * 180.0 / std::numbers::pi;
    // Converting NaN or infinity to int is undefined, hence the check. 0.8 radians is about 45.8
    // degrees and gives 45; -0.8 gives -45.
    return std::isfinite(degrees) ? static_cast<int>(degrees) : 0;
}

// Two brush coordinates no farther apart than this count as equal when the gradient's axis is
// chosen.
constexpr double kGradientEpsilon = 1e-6;

}  // namespace

void CQKDShapeFigure::Serialize(CQKArch* archive)
{
    CQKDObject::Serialize(archive);
    auto* objects = GetObjectManager();
    if (archive->IsStoring()) {
        CQKDShapeFigureProp const& fig = Fig();
        *archive << fig.m_closed << fig.m_firstPoint.x << fig.m_firstPoint.y << fig.m_lastPoint.x
                 << fig.m_lastPoint.y;
        // Without an object manager the segment list is left out, and loading skips it on the same
        // condition, so both sides have to agree on having one.
        if (objects != nullptr)
            objects->_WriteObjVectorT(archive, fig.m_segments);
        return;
    }
    auto* fig = Write<CQKDShapeFigureProp>();
    if (fig == nullptr)
        return;
    *archive >> fig->m_closed >> fig->m_firstPoint.x >> fig->m_firstPoint.y >> fig->m_lastPoint.x >>
        fig->m_lastPoint.y;
    if (objects != nullptr)
        objects->_ReadObjVectorT(archive, fig->m_segments, false);
}

void CQKDShapeFigure::DoDelete()
{
    // Segments go before the figure itself; those already deleted are passed over so that none is
    // deleted twice.
    for (CQKDShapeRef const& segment : Fig().m_segments) {
        if (segment && !segment->IsDelete())
            segment->Delete();
    }
    CQKDObject::DoDelete();
}

CQKDShapeFigure* CQKDShapeFigure::Clone() const
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    auto* copy = dynamic_cast<CQKDShapeFigure*>(objects->CreateObjectByClassID(&class_CQKDShapeFigure));
    if (copy == nullptr)
        return nullptr;
    auto* data = copy->Write<CQKDShapeFigureProp>();
    // Without writable data the new figure is returned empty, not null.
    if (data == nullptr)
        return copy;
    CQKDShapeFigureProp const& mine = Fig();
    data->m_firstPoint = mine.m_firstPoint;
    data->m_lastPoint = mine.m_lastPoint;
    data->m_closed = mine.m_closed;
    for (CQKDShapeRef const& segment : mine.m_segments) {
        // Appended straight to the list: AddShape would overwrite the copied first point and could
        // put in joining lines. A segment that is null or cannot be cloned is left out.
        if (CQKDShape* clone = segment ? segment->Clone() : nullptr)
            data->m_segments.emplace_back(clone);
    }
    return copy;
}

// Gives null when there is no object manager or the line cannot be made; the callers then go on
// without the line.
CQKDShape* CQKDShapeFigure::NewLine(TQKPoint<double> const& from, TQKPoint<double> const& to) const
{
    auto* objects = GetObjectManager();
    auto* line = objects != nullptr ? dynamic_cast<CQKDShapeLine*>(objects->CreateObjectByClassID(&class_CQKDShapeLine))
                                    : nullptr;
    return line != nullptr ? line->SetLine(from, to) : nullptr;
}

// The caller's begin and end are taken as given and not checked against the segment's own points.
void CQKDShapeFigure::AddShape(CQKDShape* segment, TQKPoint<double> const& begin, TQKPoint<double> const& end)
{
    auto* fig = Write<CQKDShapeFigureProp>();
    if (segment == nullptr || fig == nullptr)
        return;
    // An empty path has no end to join to. If the path ends at (1, 0) and the segment begins at
    // (1, 1), a line between the two goes in first and the list grows by two.
    if (!fig->m_segments.empty() && !(fig->m_lastPoint == begin)) {
        if (CQKDShape* joint = NewLine(fig->m_lastPoint, begin))
            fig->m_segments.emplace_back(joint);
    }
    // Has to be tested before the append below, while the list can still be empty.
    if (fig->m_segments.empty())
        fig->m_firstPoint = begin;
    fig->m_lastPoint = end;
    fig->m_segments.emplace_back(segment);
}

void CQKDShapeFigure::InsertShape(CQKDShape* segment, TQKPoint<double> const& begin, TQKPoint<double> const& end,
                                  size_t index)
{
    auto* fig = Write<CQKDShapeFigureProp>();
    if (segment == nullptr || fig == nullptr)
        return;
    // With three segments, index 9 becomes 3 and the segment goes last. Both ends are checked
    // before the insertion changes the size; in an empty figure both conditions hold, so both
    // points are set.
    index = std::min(index, fig->m_segments.size());
    if (index == 0)
        fig->m_firstPoint = begin;
    if (index == fig->m_segments.size())
        fig->m_lastPoint = end;
    fig->m_segments.insert(fig->m_segments.begin() + static_cast<std::ptrdiff_t>(index), CQKDShapeRef(segment));
}

CQKDShape* CQKDShapeFigure::GetShape(size_t index) const
{
    std::vector<CQKDShapeRef> const& segments = Fig().m_segments;
    // A valid index can still give null when the stored reference is empty.
    return index < segments.size() ? segments[index].Get() : nullptr;
}

// Changes the recorded point alone; no segment is moved to meet it.
void CQKDShapeFigure::SetFirstPoint(TQKPoint<double> const& point)
{
    if (auto* fig = Write<CQKDShapeFigureProp>())
        fig->m_firstPoint = point;
}

void CQKDShapeFigure::SetLastPoint(TQKPoint<double> const& point)
{
    if (auto* fig = Write<CQKDShapeFigureProp>())
        fig->m_lastPoint = point;
}

// Sets the mark without adding a line, and can also open the figure again. After SetClosed(true),
// CloseFigure returns early and adds no line either.
void CQKDShapeFigure::SetClosed(bool closed)
{
    if (auto* fig = Write<CQKDShapeFigureProp>())
        fig->m_closed = closed;
}

void CQKDShapeFigure::CloseFigure(bool connect)
{
    auto* fig = Write<CQKDShapeFigureProp>();
    // A repeated call stops here, so a second closing line cannot be added.
    if (fig == nullptr || fig->m_closed)
        return;
    fig->m_closed = true;
    // A path from (0, 0) that ends at (1, 1) gets a line from (1, 1) back to (0, 0).
    if (connect && !(fig->m_lastPoint == fig->m_firstPoint)) {
        if (CQKDShape* line = NewLine(fig->m_lastPoint, fig->m_firstPoint))
            fig->m_segments.emplace_back(line);
    }
}

// Direction in radians from the path's start into its first segment. Points are scaled before the
// angle is taken, since unequal scales turn it: a line from (0, 0) to (1, 1) at 200 by 100 gives
// atan2(100, 200), about 26.6 degrees rather than 45.
double CQKDShapeFigure::BeginAngle(double sx, double sy) const
{
    CQKDShape const* first = GetShape(0);
    if (first == nullptr)
        return 0.0;
    TQKPoint<double> const b(sx * first->GetBeginPoint().x, sy * first->GetBeginPoint().y);
    // A Bezier leaves its start toward the first control point, so that point gives the tangent.
    if (auto const* bezier = dynamic_cast<CQKDShapeBezier const*>(first)) {
        TQKPoint<double> const c(sx * bezier->GetBeginCtrlPoint().x, sy * bezier->GetBeginCtrlPoint().y);
        return std::atan2(c.y - b.y, c.x - b.x);
    }
    if (first->IsKindOf(&class_CQKDShapeLine)) {
        TQKPoint<double> const e(sx * first->GetEndPoint().x, sy * first->GetEndPoint().y);
        return std::atan2(e.y - b.y, e.x - b.x);
    }
    return 0.0;
}

// The mirror of BeginAngle: the direction from the path's end back into the last segment. The same
// line at 200 by 100 gives about -153.4 degrees.
double CQKDShapeFigure::EndAngle(double sx, double sy) const
{
    size_t const count = GetShapesNumber();
    CQKDShape const* last = count > 0 ? GetShape(count - 1) : nullptr;
    if (last == nullptr)
        return 0.0;
    TQKPoint<double> const e(sx * last->GetEndPoint().x, sy * last->GetEndPoint().y);
    if (auto const* bezier = dynamic_cast<CQKDShapeBezier const*>(last)) {
        TQKPoint<double> const c(sx * bezier->GetEndCtrlPoint().x, sy * bezier->GetEndCtrlPoint().y);
        return std::atan2(c.y - e.y, c.x - e.x);
    }
    if (last->IsKindOf(&class_CQKDShapeLine)) {
        TQKPoint<double> const b(sx * last->GetBeginPoint().x, sy * last->GetBeginPoint().y);
        return std::atan2(b.y - e.y, b.x - e.x);
    }
    // Other kinds of segment have no direction worked out here and get 0.
    return 0.0;
}

void CQKDShapeFigure::Draw(IGYGraphics* graphics, double sx, double sy, CGYPen const& pen, CGYBrush const& brush,
                           int arrowBegin, int arrowEnd) const
{
    size_t const count = GetShapesNumber();
    if (graphics == nullptr || count == 0)
        return;
    CGYPen const strokePen = pen;
    // A copy, because the gradient points may be replaced below while the caller's brush must stay
    // as it is.
    CGYBrush fillBrush = brush;
    graphics->BeginPath();
    for (CQKDShapeRef const& segment : Fig().m_segments) {
        if (segment)
            segment->AddToPath(graphics, sx, sy);
    }
    bool const closed = IsClosed();
    // The path is finished before its box is asked for or it is painted.
    graphics->EndPath(closed);
    if (closed) {
        if (fillBrush.GetKind() == CGYBrush::kLinearGradient) {
            // Gradients are laid over the path's own box: keep the brush's
            // direction, span that box.
            TQKRect<double> bound;
            graphics->GetPathBound(&bound);
            TQKPoint<double> const s = fillBrush.GetStart();
            TQKPoint<double> const e = fillBrush.GetEnd();
            TQKPoint<double> from(0, 0);
            TQKPoint<double> to(0, 0);
            // Which end is greater decides the direction, not the distance. A brush from (0, 0) to
            // (0, 1) over a box 80 high runs from (0, 0) to (0, 80); with its ends swapped it runs
            // from (0, 80) to (0, 0).
            if (std::abs(s.x - e.x) <= kGradientEpsilon) {
                (s.y > e.y ? from : to) = TQKPoint<double>(0, bound.Height());
            } else if (std::abs(s.y - e.y) <= kGradientEpsilon) {
                (s.x > e.x ? from : to) = TQKPoint<double>(bound.Width(), 0);
            }
            fillBrush.SetGradientPoints(from, to);
        }
        // A pen without width leaves just the fill.
        if (strokePen.GetWidth() > 0.0)
            graphics->DrawFillPath(strokePen, fillBrush);
        else
            graphics->FillPath(fillBrush);
        // Closed figures end here, so they get no arrow heads.
        return;
    }
    graphics->DrawPath(strokePen);
    // The heads sit at the segments' own end points, not at the recorded first and last points.
    CQKDShape const* first = GetShape(0);
    CQKDShape const* last = GetShape(count - 1);
    if (first != nullptr)
        DrawArrow(graphics, TQKPoint<double>(sx * first->GetBeginPoint().x, sy * first->GetBeginPoint().y),
                  arrowBegin, FigureArrowDegrees(BeginAngle(sx, sy)), strokePen.GetColor(), strokePen);
    if (last != nullptr)
        DrawArrow(graphics, TQKPoint<double>(sx * last->GetEndPoint().x, sy * last->GetEndPoint().y), arrowEnd,
                  FigureArrowDegrees(EndAngle(sx, sy)), strokePen.GetColor(), strokePen);
}

int CQKDShapeFigure::CountCrossings(TQKPoint<double> const& point, double sx, double sy) const
{
    int sum = 0;
    for (CQKDShapeRef const& segment : Fig().m_segments) {
        if (segment)
            sum += segment->GetIntersectionsCount(point, sx, sy);
    }
    return sum;
}

bool CQKDShapeFigure::PtInFigure(TQKPoint<double> const& point, double sx, double sy, double tolerance) const
{
    if (GetShapesNumber() == 0)
        return false;
    // Line segments count crossings at or left of the point. In a square from 0 to 10, (5, 5)
    // crosses the left side alone, 1, inside; (15, 5) crosses both, 2, outside.
    if (IsClosed() && CountCrossings(point, sx, sy) % 2 == 1)
        return true;
    // Also reached by closed figures, so a point just outside the outline still hits.
    for (CQKDShapeRef const& segment : Fig().m_segments) {
        if (segment && segment->PtOnShape(point, sx, sy, tolerance))
            return true;
    }
    return false;
}

bool CQKDShapeFigure::RectInFigure(TQKRect<double> const& rect, TQKRect<double> const& bounds) const
{
    for (CQKDShapeRef const& segment : Fig().m_segments) {
        if (segment && segment->RectOnShape(rect, bounds))
            return true;
    }
    if (!IsClosed())
        return false;
    // No segment touches the rectangle at this point, so one corner can stand for all of it. The
    // corner is made local to the drawing: with bounds starting at (100, 100), a corner at (150,
    // 120) becomes (50, 20).
    TQKPoint<double> const corner(rect.left - bounds.left, rect.top - bounds.top);
    return CountCrossings(corner, bounds.Width(), bounds.Height()) % 2 == 1;
}
