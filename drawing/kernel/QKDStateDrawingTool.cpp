/*
 * Follows a tool gesture from press to release and supplies the steps the tool states build their
 * shapes from. Moves go through TrackTo, which keeps the last point and a growing repaint area. At
 * the release a tool either drops a short gesture or gets a shape from createShapeDrawing or
 * prepareShapeDrawing, adds to it and passes it to FinishShape. FinishShape ends an update that
 * the caller must have begun. Points are in drawing units until they are normalised to a shape's
 * frame.
 */
#include "QKDStateDrawingTool.h"

#include "IQKDocument.h"
#include "QKDDrawManager.h"
#include "QKDSelectionManager.h"
#include "QKDShapeBezier.h"
#include "QKDShapeDrawing.h"
#include "QKDShapeLine.h"
#include "QKDStateManager.h"

namespace qkd_drawing_tool {

// Only these two kinds let a new segment snap onto the figure's other end and close it.
bool IsLineOrCubic(CQKDShape const* segment)
{
    return dynamic_cast<CQKDShapeLine const*>(segment) != nullptr ||
           dynamic_cast<CQKDShapeBezier const*>(segment) != nullptr;
}

}  // namespace qkd_drawing_tool

void CQKDStateDrawingTool::OnInitialize()
{
    // The state starts from the press alone: a first move to the same point does nothing, and the
    // repaint area is a bare point that TrackTo replaces.
    m_lastPoint = PressPoint();
    m_invalid = TQKRect<double>(PressPoint(), PressPoint());
}

void CQKDStateDrawingTool::ResetTool()
{
    TQKRect<double> const figure = Span(m_lastPoint, PressPoint());
    GetDrawManager()->InvalidateRect(&figure, true);
}

void CQKDStateDrawingTool::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (point == m_lastPoint)
        return;
    // Shift is read from the manager's current modifiers and not from the event's flags.
    bool const shift = (GetDrawManager()->GetKeyModifiers() & kShift) != 0;
    TrackTo(shift ? SnapWithShift(point) : point);
}

void CQKDStateDrawingTool::TrackTo(TQKPoint<double> const& point)
{
    // Tested again because snapping can take different pointer positions to the same point, and
    // then there is nothing new to paint.
    if (point == m_lastPoint)
        return;
    m_lastPoint = point;
    TQKRect<double> figure = Span(PressPoint(), m_lastPoint);
    figure.InflateRect(kFeedbackMargin, kFeedbackMargin, kFeedbackMargin, kFeedbackMargin);
    // The area keeps growing during the gesture, so feedback drawn at earlier positions is
    // repainted and does not stay behind.
    if (m_invalid.IsEmpty())
        m_invalid = figure;
    else
        m_invalid.UnionizeWithRect(figure);
    GetDrawManager()->InvalidateContentRect(m_invalid);
}

bool CQKDStateDrawingTool::IsTooShort(TQKPoint<double> const& point) const
{
    // Measured from the press to the release, not along the path: a long loop that ends near its
    // start is too short as well, while a distance of exactly kShortestGesture is enough.
    return TQKPoint<double>::Distance(point, PressPoint()) < kShortestGesture;
}

void CQKDStateDrawingTool::DropGesture(unsigned flags, TQKPoint<double> const& point)
{
    m_invalid.ExtendToPoint(point);
    // Taken as a copy before the state changes, so the repaint still covers this gesture's
    // feedback afterwards.
    TQKRect<double> const covered = GetInvRect();
    SetState(kQKDStateNothing);
    GetDrawManager()->InvalidateRect(&covered, false);
    CurrentState()->DoMMove(flags, point);
}

CQKDHitShapeDrawing* CQKDStateDrawingTool::HitList() const
{
    return GetStateManager()->GetHitShapeDrawing();
}

TQKRect<double> CQKDStateDrawingTool::FrameOf(CQKDShapeDrawing const* shape)
{
    return TQKRect<double>(shape->GetOrigin(), shape->GetSize());
}

TQKRect<double> CQKDStateDrawingTool::NeverFlat(TQKRect<double> rect)
{
    // A horizontal or vertical line spans a box without height or width, and points could not be
    // normalised against a side of 0. A line from (10, 20) to (50, 20) gets a frame from top 20 to
    // bottom 21.
    if (rect.Width() == 0.0)
        rect.right += 1.0;
    if (rect.Height() == 0.0)
        rect.bottom += 1.0;
    return rect;
}

TQKPoint<double> CQKDStateDrawingTool::normalizePoint(TQKPoint<double> const& point, TQKRect<double> const& frame)
{
    return CQKDShape::NormalizePoint(point, frame);
}

CQKDShapeDrawing* CQKDStateDrawingTool::createShapeDrawing(TQKPoint<double> const& point,
                                                           CQKDShapeFormatData const& format)
{
    // The frame runs from the press to the given point, whichever way the gesture went.
    m_newRect = NeverFlat(Span(point, PressPoint()));
    auto* shape = dynamic_cast<CQKDShapeDrawing*>(GetDrawManager()->CreateDrawing(&class_CQKDShapeDrawing));
    if (shape == nullptr)
        return nullptr;
    // A new drawing comes with its empty figure; a second would stay empty.
    std::size_t const figures = shape->GetFiguresNumber();
    CQKDShapeFigure const* last = figures > 0 ? shape->GetFigure(figures - 1) : nullptr;
    if (last == nullptr || last->GetShapesNumber() > 0)
        shape->CreateFigure();
    shape->SetStyleFromData(format);
    shape->SetSize(m_newRect.Size());
    shape->SetOrigin(m_newRect.LeftTop());
    return shape;
}

void CQKDStateDrawingTool::GrowTo(CQKDShapeDrawing* shape, TQKPoint<double> const& point)
{
    TQKRect<double> const frame = FrameOf(shape);
    TQKRect<double> grown = frame;
    // The frame only gets larger, and only as far as the point needs: one from 0 to 100 with a
    // point at 150 becomes 0 to 150.
    grown.ExtendToPoint(point);
    grown = NeverFlat(grown);
    // The stored points are relative to the frame, so they are converted from the old one to the
    // new one; setting the size and origin alone would stretch the existing segments.
    shape->RenormalizeAllPoints(frame, grown);
    shape->SetSize(grown.Size());
    shape->SetOrigin(grown.LeftTop());
}

CQKDStateDrawingTool::Target CQKDStateDrawingTool::prepareShapeDrawing(TQKPoint<double> const& point,
                                                                       TQKPoint<double>& a, TQKPoint<double>& b,
                                                                       CQKDShapeFormatData const& format)
{
    // On entry a and b are the ends of the new segment in drawing units. They are changed only
    // when an open figure is continued; the returned target names the shape, figure and position
    // where the segment belongs.
    CQKDHitShapeDrawing const* hit = HitList();
    CQKDShapeDrawing* shape = hit != nullptr ? hit->GetDrawing() : nullptr;
    // More than one hit means a joint inside the path, and only a lone hit on a figure's own begin
    // or end can be continued.
    bool const openEnd = hit != nullptr && hit->GetCount() == 1 &&
                         (hit->GetPoint(0).kind == kShapeFigureBegin || hit->GetPoint(0).kind == kShapeFigureEnd);
    CQKDShapeFigure* figure = openEnd && shape != nullptr && !shape->IsDelete()
                                  ? shape->GetFigure(hit->GetPoint(0).figure)
                                  : nullptr;
    // A closed figure has no open end to continue.
    if (figure == nullptr || figure->IsDelete() || figure->IsClosed() || figure->GetShapesNumber() == 0)
        return Target{createShapeDrawing(point, format), 0, 0, kQKDInsertNewDrawing};

    CQKDHitShapeDrawing::Point const& record = hit->GetPoint(0);
    TQKRect<double> const frame = FrameOf(shape);
    Target target{shape, record.figure, 0, kQKDInsertNewDrawing};
    // The other end is the one of the figure that was hit: snapping onto
    // another figure's end would close a path that does not meet.
    if (record.kind == kShapeFigureBegin) {
        // The new segment goes in front and must run into the old begin, so its direction is
        // turned round: with the begin at (10, 10) and a drag to (40, 10), a becomes (40, 10) and
        // b becomes (10, 10).
        target.position = record.segment;
        target.type = kQKDInsertBeforeFirst;
        a = b;
        b = record.point;
        CQKDShape const* last = figure->GetShape(figure->GetShapesNumber() - 1);
        if (qkd_drawing_tool::IsLineOrCubic(last)) {
            TQKPoint<double> const end = CQKDShape::UnNormalizePoint(last->GetEndPoint(), frame);
            // A distance of exactly kClosingReach still closes. The free end is moved onto the
            // figure's end first, so the closed path meets in one point.
            if (TQKPoint<double>::Distance(a, end) <= kClosingReach) {
                a = end;
                figure->CloseFigure(false);
            }
        }
    } else {
        // One past the segment that was hit, and the new segment leaves from the stored end rather
        // than from the press, which may be slightly off it.
        target.position = record.segment + 1;
        target.type = kQKDInsertAfterLast;
        a = record.point;
        CQKDShape const* first = figure->GetShape(0);
        if (qkd_drawing_tool::IsLineOrCubic(first)) {
            TQKPoint<double> const begin = CQKDShape::UnNormalizePoint(first->GetBeginPoint(), frame);
            if (TQKPoint<double>::Distance(b, begin) <= kClosingReach) {
                b = begin;
                figure->CloseFigure(false);
            }
        }
    }
    // Comes last because the end points above were converted with the old frame, and growing
    // renormalises them.
    GrowTo(shape, point);
    return target;
}

void CQKDStateDrawingTool::FinishShape(CQKDShapeDrawing* shape, unsigned flags, TQKPoint<double> const& point)
{
    // Accepts a null or deleted shape: selecting is then skipped, but the update is still ended
    // and the state still changes.
    CQKDDrawManager* manager = GetDrawManager();
    bool const alive = shape != nullptr && !shape->IsDelete();
    if (alive) {
        CQKDSelectionManager* selection = Selection();
        if (selection != nullptr)
            selection->BeginSelectionTransaction();
        manager->ClearSelection();
        manager->SelectDrawing(shape);
        if (selection != nullptr)
            selection->EndSelectionTransaction();
    }
    // The shape and its selection are one undo step.
    manager->EndUpdate();
    if (alive) {
        // Done after the update has ended, when the shape has its final points and selection.
        shape->RecalcInvalidateRect();
        shape->Invalidate();
    }
    // The feedback may reach past the shape (the pointer beyond a Shift
    // constraint, a spline's tail).
    TQKRect<double> const covered = GetInvRect();
    manager->InvalidateRect(&covered, false);
    if (shape != nullptr)
        Ask(kToolFinished, 0);
    if (IQKDocument* document = manager->GetDocument(); document != nullptr && shape != nullptr)
        document->SetModified(true);
    // The switch comes before CurrentState() is asked, so the release point reaches the new state
    // as its first move and not this one.
    SetState(kQKDStateNothing);
    CurrentState()->DoMMove(flags, point);
}
