#pragma once
// Drawing a view's content: the rectangle is in content coordinates and
// the device is already scaled by the view's zoom.

#include "TQKRect.h"

class IGYGraphics;

class IQKDrawingDelegate {
public:
    virtual ~IQKDrawingDelegate() = default;
    virtual void OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect) = 0;
};
