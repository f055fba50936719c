#pragma once
// Paints the background of a page before its drawings; the page
// controllers of the application implement it.

#include "TQKRect.h"

class IGYGraphics;

class IQKDBackgroundDrawListener {
public:
    virtual ~IQKDBackgroundDrawListener() = default;

    virtual void OnDKDrawBackground(IGYGraphics* graphics, TQKRect<double> const& clip, TQKRect<double>& rect) = 0;
};
