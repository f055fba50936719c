/*
 * Makes a line from the press to the last tracked point. The release either drops a short gesture
 * or lets prepareShapeDrawing choose the figure, inserts the line there and hands the shape to
 * FinishShape. SnapToOctant supplies the end point while Shift is held.
 */
#include "QKDStateLineTo.h"

#include <cmath>

#include "CGYPen.h"
#include "IGYGraphics.h"
#include "QKDDrawManager.h"
#include "QKDShapeDrawing.h"

TQKPoint<double> CQKDStateLineTo::SnapToOctant(TQKPoint<double> const& press, TQKPoint<double> const& point)
{
    // From press (0, 0) with the pointer at (10, 3), d is 10; (10, 0) is 3 away and (10, 10) is 7
    // away, so (10, 0) wins.
    double const d = std::max(std::fabs(point.x - press.x), std::fabs(point.y - press.y));
    // In this order; a later candidate wins only when strictly nearer.
    TQKPoint<double> const steps[] = {{d, d}, {0, d}, {-d, d}, {-d, 0}, {-d, -d}, {0, -d}, {d, -d}, {d, 0}};
    TQKPoint<double> best = point;
    double nearest = 1e8;
    for (TQKPoint<double> const& step : steps) {
        TQKPoint<double> const candidate = press + step;
        double const distance = TQKPoint<double>::Distance(candidate, point);
        if (distance < nearest) {
            nearest = distance;
            best = candidate;
        }
    }
    return best;
}

void CQKDStateLineTo::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    if (IsTooShort(point)) {
        DropGesture(flags, point);
        return;
    }
    CQKDDrawManager* manager = GetDrawManager();
    // Opened after the short-gesture return, because FinishShape is what closes this bracket.
    manager->BeginUpdate();
    // Treats the release as a last move, so m_lastPoint is snapped as the feedback was.
    DoMMove(flags, point);
    TQKPoint<double> a = PressPoint();
    TQKPoint<double> b = m_lastPoint;
    Target const target = prepareShapeDrawing(m_lastPoint, a, b, manager->GetLastShapeFormat());
    if (target.shape != nullptr) {
        // Read after prepareShapeDrawing, which can grow the drawing and change a and b.
        TQKRect<double> const frame = FrameOf(target.shape);
        target.shape->InsertLine(normalizePoint(a, frame), normalizePoint(b, frame), target.figure, target.position);
    }
    FinishShape(target.shape, flags, point);
}

void CQKDStateLineTo::DoDraw(IGYGraphics* graphics)
{
    graphics->BeginDrawing();
    graphics->BeginPath();
    graphics->AddLine(PressPoint(), m_lastPoint);
    graphics->EndPath(false);
    graphics->DrawPath(CGYPen());
    graphics->EndDrawing();
}
