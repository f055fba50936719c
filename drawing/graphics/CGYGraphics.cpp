#include "CGYGraphics.h"

void CGYGraphics::AddLine(TQKPoint<double> const& from, TQKPoint<double> const& to)
{
    AddLine(from.x, from.y, to.x, to.y);
}

void CGYGraphics::AddLines(TQKPoint<double> const* points, QKLong count)
{
    if (points == nullptr)
        return;
    for (QKLong i = 1; i < count; ++i)
        AddLine(points[i - 1], points[i]);
}

void CGYGraphics::AddRectangle(TQKRect<double>& rect)
{
    rect.Normalize();
    AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
}

void CGYGraphics::AddRectangle(TQKPoint<double> const& leftTop, TQKPoint<double> const& rightBottom)
{
    TQKRect<double> rect(leftTop, rightBottom);
    AddRectangle(rect);
}

void CGYGraphics::DrawVectorFormat(GYVectorFormat*, TQKPoint<double>, TQKSize<double>, CGYPen*, CGYBrush*) {}
