#include "QKDStateRectTo.h"

#include "IGYGraphics.h"
#include "QKDShapeDrawing.h"

void CQKDStateRectTo::AddBox(CQKDShapeDrawing* shape, TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    // Around from the press corner, so the figure starts where the user did.
    TQKPoint<double> const corners[] = {a, {a.x, b.y}, b, {b.x, a.y}, a};
    for (std::size_t i = 0; i + 1 < std::size(corners); ++i)
        shape->AddLine(corners[i], corners[i + 1]);
}

void CQKDStateRectTo::AddBoxPath(IGYGraphics* graphics, TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    graphics->AddRectangle(a, b);
}
