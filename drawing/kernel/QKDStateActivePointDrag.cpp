/*
 * Moves the edit points in the state manager's hit list, first as previews and then for good. A
 * move rebuilds the previews from the untouched shape and asks for a repaint, which draws them;
 * the release writes the same geometry into the segments and returns to the idle state.
 * AddPreviews and MovePoint follow the same rules case by case and must be changed together, or
 * the result would differ from what was shown. Previews are in drawing units, while segments hold
 * points normalised to the shape's frame.
 */
#include "QKDStateActivePointDrag.h"

#include "CGYPen.h"
#include "IGYGraphics.h"
#include "IQKDocument.h"
#include "QKDDrawManager.h"
#include "QKDShapeBezier.h"
#include "QKDShapeDrawing.h"

namespace qkd_point_drag {

// Tells which handle of a preview belongs to the drag: kMovedFirst means the one from p0 to p1,
// kMovedSecond the one from p3 to p2. DoMMove and DoDraw choose by it.
constexpr int kMovedFirst = 1;
constexpr int kMovedSecond = 0;

bool MovesBegin(TQKDShapePoint kind)
{
    return kind == kShapeSegmentBegin || kind == kShapeFigureBegin;
}

bool MovesEnd(TQKDShapePoint kind)
{
    return kind == kShapeSegmentEnd || kind == kShapeFigureEnd;
}

}  // namespace qkd_point_drag

void CQKDStateActivePointDrag::OnInitialize()
{
    // The base class puts the repaint area back to the press point; without that, the area of an
    // earlier drag would be carried into this one.
    CQKDStateDrawingTool::OnInitialize();
    m_previews.clear();
}

void CQKDStateActivePointDrag::OnFinalize()
{
    m_previews.clear();
}

CQKDShapeDrawing* CQKDStateActivePointDrag::DraggedShape() const
{
    // Looked up afresh on each use, since the shape may be deleted while the button is held; a
    // deleted one counts as none.
    CQKDHitShapeDrawing const* hit = HitList();
    CQKDShapeDrawing* shape = hit != nullptr ? hit->GetDrawing() : nullptr;
    return shape != nullptr && !shape->IsDelete() ? shape : nullptr;
}

CQKDShape* CQKDStateActivePointDrag::SegmentOf(CQKDHitShapeDrawing::Point const& hit) const
{
    CQKDShapeDrawing const* shape = DraggedShape();
    CQKDShapeFigure const* figure = shape != nullptr ? shape->GetFigure(hit.figure) : nullptr;
    return figure != nullptr ? figure->GetShape(hit.segment) : nullptr;
}

CQKDShape* CQKDStateActivePointDrag::Neighbour(CQKDHitShapeDrawing::Point const& hit, int step) const
{
    // The index is unsigned: one step back from segment 0 would wrap to 4294967295. The first
    // segment therefore has no previous neighbour, in a closed figure too.
    if (step < 0 && hit.segment == 0)
        return nullptr;
    CQKDHitShapeDrawing::Point other = hit;
    other.segment = static_cast<uint32_t>(static_cast<int64_t>(hit.segment) + step);
    return SegmentOf(other);
}

void CQKDStateActivePointDrag::AddPreviews(CQKDHitShapeDrawing::Point const& hit, TQKPoint<double> const& point,
                                           TQKRect<double> const& bound)
{
    using namespace qkd_point_drag;
    CQKDShape const* segment = SegmentOf(hit);
    if (segment == nullptr)
        return;
    auto const u = [&bound](TQKPoint<double> const& p) { return CQKDShape::UnNormalizePoint(p, bound); };
    // Segment arithmetic is done in normalised form and u() takes the results back to drawing
    // units; the pointer itself goes into the previews as it came.
    TQKPoint<double> const np = CQKDShape::NormalizePoint(point, bound);
    TQKPoint<double> const begin = segment->GetBeginPoint();
    TQKPoint<double> const end = segment->GetEndPoint();
    auto const* cubic = dynamic_cast<CQKDShapeBezier const*>(segment);
    if (MovesBegin(hit.kind)) {
        // The control point keeps its offset from the end that moves: begin 0.2, control 0.3 and a
        // new begin of 0.5 put it at 0.6. A segment that is not cubic gets control points lying on
        // its ends, which makes the preview a straight line.
        if (cubic != nullptr)
            m_previews.emplace_back(point, u(np - begin + cubic->GetBeginCtrlPoint()), u(cubic->GetEndCtrlPoint()),
                                    u(end), kMovedFirst);
        else
            m_previews.emplace_back(point, point, u(end), u(end), kMovedFirst);
    } else if (MovesEnd(hit.kind)) {
        if (cubic != nullptr)
            m_previews.emplace_back(u(begin), u(cubic->GetBeginCtrlPoint()), u(np - end + cubic->GetEndCtrlPoint()),
                                    point, kMovedSecond);
        else
            m_previews.emplace_back(u(begin), u(begin), point, point, kMovedSecond);
    } else if (cubic != nullptr && hit.kind == kShapeBeginControl) {
        // Mirrors the dragged control point through the joint: with the joint at 0.5 and the
        // pointer at 0.6, the previous segment's end control goes to 0.4. A neighbour that is not
        // cubic has no control point to mirror and gets no preview.
        if (auto const* previous = dynamic_cast<CQKDShapeBezier const*>(Neighbour(hit, -1)))
            m_previews.emplace_back(u(previous->GetBeginPoint()), u(previous->GetBeginCtrlPoint()),
                                    u(begin * 2.0 - np), u(previous->GetEndPoint()), kMovedSecond);
        m_previews.emplace_back(u(begin), point, u(cubic->GetEndCtrlPoint()), u(end), kMovedFirst);
    } else if (cubic != nullptr && hit.kind == kShapeEndControl) {
        if (auto const* next = dynamic_cast<CQKDShapeBezier const*>(Neighbour(hit, 1)))
            m_previews.emplace_back(u(next->GetBeginPoint()), u(end * 2.0 - np), u(next->GetEndCtrlPoint()),
                                    u(next->GetEndPoint()), kMovedFirst);
        m_previews.emplace_back(u(begin), u(cubic->GetBeginCtrlPoint()), point, u(end), kMovedSecond);
    }
}

void CQKDStateActivePointDrag::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    CQKDShapeDrawing const* shape = DraggedShape();
    if (shape == nullptr)
        return;
    // Built from the two corners, so the frame has its edges in order before points are normalised
    // against it.
    TQKRect<double> const bound = Span(shape->GetOrigin(), shape->GetOrigin() + shape->GetSize());
    // Each move starts again from the stored segments, so offsets never add up from one move to
    // the next.
    m_previews.clear();
    for (CQKDHitShapeDrawing::Point const& hit : HitList()->GetPoints())
        AddPreviews(hit, point, bound);
    TQKRect<double> rect(point, point);
    for (CTempBezier const& preview : m_previews) {
        rect.ExtendToPoint(preview.p0);
        rect.ExtendToPoint(preview.p3);
        rect.ExtendToPoint(preview.flag == qkd_point_drag::kMovedFirst ? preview.p1 : preview.p2);
    }
    rect.InflateRect(kPreviewMargin, kPreviewMargin, kPreviewMargin, kPreviewMargin);
    // The area only grows during a drag, so places where earlier previews were drawn are repainted
    // as well. It starts as a bare point; if the union still counts as empty, the new rectangle
    // takes its place.
    m_invalid.UnionizeWithRect(rect);
    if (m_invalid.IsEmpty())
        m_invalid = rect;
    GetDrawManager()->InvalidateContentRect(m_invalid);
}

void CQKDStateActivePointDrag::DoDraw(IGYGraphics* graphics)
{
    graphics->BeginDrawing();
    CGYPen const pen;
    for (CTempBezier const& preview : m_previews) {
        graphics->BeginPath();
        graphics->AddBezier(preview.p0, preview.p1, preview.p2, preview.p3);
        graphics->EndPath(false);
        graphics->DrawPath(pen);
        // The handle of the control point that moved.
        graphics->BeginPath();
        if (preview.flag == qkd_point_drag::kMovedFirst)
            graphics->AddLine(preview.p0, preview.p1);
        else
            graphics->AddLine(preview.p3, preview.p2);
        graphics->EndPath(false);
        graphics->DrawPath(pen);
    }
    m_previews.clear();
    graphics->EndDrawing();
}

void CQKDStateActivePointDrag::MovePoint(CQKDHitShapeDrawing::Point const& hit, TQKPoint<double> const& np)
{
    using namespace qkd_point_drag;
    // A segment found here also proves that DraggedShape() is not null, which the figure lookup
    // below relies on.
    CQKDShape* segment = SegmentOf(hit);
    if (segment == nullptr)
        return;
    auto* cubic = dynamic_cast<CQKDShapeBezier*>(segment);
    CQKDShapeFigure* figure = DraggedShape()->GetFigure(hit.figure);
    if (MovesBegin(hit.kind)) {
        // The control point must move before the end does, because its offset is taken from the
        // old begin. With begin 0.2, control 0.3 and np 0.5 it goes to 0.6; after SetBeginPoint
        // the difference would be 0 and it would stay at 0.3.
        if (cubic != nullptr)
            cubic->SetBeginCtrlPoint(np - cubic->GetBeginPoint() + cubic->GetBeginCtrlPoint());
        segment->SetBeginPoint(np);
        // The figure's own ends follow, so later additions join where the
        // path now starts or ends.
        if (hit.kind == kShapeFigureBegin)
            figure->SetFirstPoint(np);
    } else if (MovesEnd(hit.kind)) {
        // As with the begin, the offset needs the old end, so this comes before SetEndPoint.
        if (cubic != nullptr)
            cubic->SetEndCtrlPoint(np - cubic->GetEndPoint() + cubic->GetEndCtrlPoint());
        segment->SetEndPoint(np);
        if (hit.kind == kShapeFigureEnd)
            figure->SetLastPoint(np);
    } else if (cubic != nullptr && hit.kind == kShapeBeginControl) {
        cubic->SetBeginCtrlPoint(np);
        // Writes the mirrored point the preview showed. Only a cubic neighbour is touched, and its
        // end point stays where it is.
        if (auto* previous = dynamic_cast<CQKDShapeBezier*>(Neighbour(hit, -1)))
            previous->SetEndCtrlPoint(cubic->GetBeginPoint() * 2.0 - np);
    } else if (cubic != nullptr && hit.kind == kShapeEndControl) {
        cubic->SetEndCtrlPoint(np);
        if (auto* next = dynamic_cast<CQKDShapeBezier*>(Neighbour(hit, 1)))
            next->SetBeginCtrlPoint(cubic->GetEndPoint() * 2.0 - np);
    }
}

void CQKDStateActivePointDrag::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    CQKDDrawManager* manager = GetDrawManager();
    CQKDShapeDrawing* shape = DraggedShape();
    // Dropped before the repaints below are asked for, so no preview is drawn over the finished
    // shape.
    m_previews.clear();
    if (shape != nullptr) {
        manager->BeginUpdate();
        // The frame is taken once, before an edit is made, so every hit gets the same np;
        // RecalcNewRect waits until the last point is written.
        TQKRect<double> const bound = Span(shape->GetOrigin(), shape->GetOrigin() + shape->GetSize());
        TQKPoint<double> const np = CQKDShape::NormalizePoint(point, bound);
        // Every hit is edited, however many segment ends share the point.
        for (CQKDHitShapeDrawing::Point const& hit : HitList()->GetPoints())
            MovePoint(hit, np);
        shape->RecalcNewRect();
        manager->EndUpdate();
        shape->RecalcInvalidateRect();
        shape->Invalidate();
        TQKRect<double> const covered = m_invalid;
        manager->InvalidateRect(&covered, false);
        Ask(kToolFinished, 0);
        if (IQKDocument* document = manager->GetDocument())
            document->SetModified(true);
    }
    // Reached without a shape too, so a drag whose shape has gone still ends. The release point is
    // then passed on as a move to whichever state is now current.
    SetState(kQKDStateNothing);
    CurrentState()->DoMMove(flags, point);
}
