#pragma once
// The zoom of a view: a scale factor per axis (1.0 is 100 %) kept within
// its limits.

class CQKViewTool {
public:
    // Each value separately: below the minimum becomes the minimum, above
    // the maximum the maximum.
    void SetZoom(double x, double y);

    double m_ZoomX = 1.0;
    double m_ZoomY = 1.0;
    double m_MinZoom = 0.05;
    double m_MaxZoom = 4.0;
};
