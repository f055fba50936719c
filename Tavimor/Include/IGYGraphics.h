#pragma once
// The graphics device a framework view draws on. The graphics library's
// devices implement it and extend it with their drawing operations; the
// framework itself only passes it on and scales it by the view's zoom.

class IGYGraphics {
public:
    virtual ~IGYGraphics() = default;

    // Multiplies the current transformation by (sx, sy), so drawing in
    // content units comes out zoomed.
    virtual void Scale(double sx, double sy) = 0;
};
