#pragma once
// What a host view offers the views it shows beyond the screen itself: the
// colours of its background and the look of the rubber band and of
// selected rectangles. A view without a service falls back on defaults of
// its own.

#include "GY_COLOR.h"
#include "TQKRect.h"

class IGYGraphics;

class IQKViewService {
public:
    virtual ~IQKViewService() = default;

    // The background colours; the first fills the page.
    virtual GY_COLOR GetBackgroundColor(int index) const = 0;
    // The rubber band of an area selection, in device units.
    virtual void DrawSelectionRect(IGYGraphics* graphics, TQKRect<double> const& rect) = 0;
    // The frame around a selected rectangle.
    virtual void DrawSelectedRect(IGYGraphics* graphics, TQKRect<double> const& rect) = 0;
};
