/*
 * Brings the point and rectangle forms of the path calls down to the coordinate forms, and draws a
 * vector format through those same calls. DrawVectorFormat walks the commands once, placing their
 * points in the target box and adding them to a single path, then paints that path after the last
 * command.
 */
#include "CGYGraphics.h"

#include "CGYBrush.h"
#include "CGYPen.h"
#include "GYVectorFormat.h"

void CGYGraphics::AddLine(TQKPoint<double> const& from, TQKPoint<double> const& to)
{
    AddLine(from.x, from.y, to.x, to.y);
}

void CGYGraphics::AddLines(TQKPoint<double> const* points, QKLong count)
{
    if (points == nullptr)
        return;
    // Starts at 1 because each line needs the point before it: three points give two lines, and a
    // count of 1 or less gives none.
    for (QKLong i = 1; i < count; ++i)
        AddLine(points[i - 1], points[i]);
}

void CGYGraphics::AddRectangle(TQKRect<double>& rect)
{
    // Works on the caller's own rectangle, which stays normalized afterwards; the two-point form
    // below passes a local one.
    rect.Normalize();
    AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
}

void CGYGraphics::AddRectangle(TQKPoint<double> const& leftTop, TQKPoint<double> const& rightBottom)
{
    TQKRect<double> rect(leftTop, rightBottom);
    AddRectangle(rect);
}

void CGYGraphics::DrawVectorFormat(GYVectorFormat* format, TQKPoint<double> origin, TQKSize<double> size, CGYPen* pen,
                                   CGYBrush* brush)
{
    if (format == nullptr)
        return;
    TQKPoint<double> current(0, 0);
    bool added = false, closed = false, begun = false;
    TQKPoint<double> points[3];
    TVFPointConstraints constraints[3];
    TVFCommandPointType type = vfStartFigure;
    // The walk moves the format's own cursor, so it is set back to the start first; otherwise a
    // second drawing would begin where the last one stopped.
    format->SetCurrentIndex(0);
    for (; format->GetCurrentCommandSize() >= 0 && format->GetCurrentCommand(type, points, constraints);
         format->NextCommand()) {
        TranslateVFPoints(points, constraints, format->GetCurrentCommandSize(), origin, size);
        // Every figure goes into one path, each as a subpath of its own; a
        // path is begun even for an outline that starts no figure, so the
        // caller's path is never painted with it.
        if (!begun) {
            BeginPath();
            begun = true;
        }
        switch (type) {
        case vfStartFigure:
            BeginFigure();
            break;
        case vfEndOpenFigure:
        case vfEndClosedFigure:
            EndPath(type == vfEndClosedFigure);
            EndFigure(false);
            closed = closed || type == vfEndClosedFigure;
            break;
        case vfMoveTo:
            // Adds nothing to the path; it only sets where the next line, curve or ellipse starts.
            current = points[0];
            break;
        case vfLineTo:
            AddLine(current, points[0]);
            current = points[0];
            added = true;
            break;
        case vfCurveControl1:
            AddBezier(current, points[0], points[1], points[2]);
            current = points[2];
            added = true;
            break;
        // From (10, 20) to a point at (50, 40), the box is 40 wide and 20 high.
        case vfEllipse:
            // The point is the far corner of the ellipse's box.
            AddEllipse(current.x, current.y, points[0].x - current.x, points[0].y - current.y);
            current = points[0];
            added = true;
            break;
        default:
            break;
        }
    }
    // One closed figure is enough to have the whole path filled, open figures included. An outline
    // with only open figures is just stroked, even when a brush is given.
    if (pen != nullptr && added) {
        if (brush != nullptr && closed)
            DrawFillPath(*pen, *brush);
        else
            DrawPath(*pen);
    } else if (brush != nullptr && closed) {
        FillPath(*brush);
    }
}
