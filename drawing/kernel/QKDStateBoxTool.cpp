/*
 * Turns a press and release into a closed shape over the box between them. A short gesture is
 * dropped; a longer one makes a drawing, lets the subclass add its figure through AddBox and
 * leaves selection, undo and the state change to FinishShape.
 */
#include "QKDStateBoxTool.h"

#include <cmath>

#include "CGYPen.h"
#include "IGYGraphics.h"
#include "QKDDrawManager.h"
#include "QKDShapeDrawing.h"

TQKPoint<double> CQKDStateBoxTool::SquareCorner(TQKPoint<double> const& press, TQKPoint<double> const& point)
{
    // With the press at (10, 10) and the pointer at (13, 5) the offset is (3, -5), the side 5 and
    // the corner (15, 5).
    TQKPoint<double> const offset = point - press;
    double const side = std::max(std::fabs(offset.x), std::fabs(offset.y));
    return press + TQKPoint<double>(offset.x < 0 ? -side : side, offset.y < 0 ? -side : side);
}

void CQKDStateBoxTool::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    if (IsTooShort(point)) {
        DropGesture(flags, point);
        return;
    }
    // Brings m_lastPoint up to the release point, with Shift applied, before the shape is made
    // from it.
    DoMMove(flags, point);
    CQKDDrawManager* manager = GetDrawManager();
    manager->BeginUpdate();
    CQKDShapeDrawing* shape = createShapeDrawing(m_lastPoint, manager->GetLastShapeFormat());
    if (shape != nullptr) {
        TQKRect<double> const frame = FrameOf(shape);
        // Noted before AddBox runs. createShapeDrawing sees to it that a figure exists, so the
        // subtraction has something to count from.
        std::size_t const figure = shape->GetFiguresNumber() - 1;
        AddBox(shape, normalizePoint(PressPoint(), frame), normalizePoint(m_lastPoint, frame));
        if (CQKDShapeFigure* drawn = shape->GetFigure(figure))
            drawn->CloseFigure(false);
    }
    // Called for a null shape too, because it ends the update begun above.
    FinishShape(shape, flags, point);
}

void CQKDStateBoxTool::DoDraw(IGYGraphics* graphics)
{
    graphics->BeginDrawing();
    graphics->BeginPath();
    AddBoxPath(graphics, PressPoint(), m_lastPoint);
    graphics->EndPath(true);
    graphics->DrawPath(CGYPen());
    graphics->EndDrawing();
}
