#pragma once
// A cubic segment in drawing coordinates while a gesture shapes it: the
// freehand tool fits these to the pointer, the point drag previews the
// segments it changes with them. The flag says which control point the
// point drag moved (1 the first, 0 the second).

#include "TQKPoint.h"
#include "TQKRect.h"

class CTempBezier {
public:
    CTempBezier() = default;
    CTempBezier(TQKPoint<double> const& a, TQKPoint<double> const& b, TQKPoint<double> const& c,
                TQKPoint<double> const& d, int movedFirst = 0)
        : p0(a), p1(b), p2(c), p3(d), flag(movedFirst)
    {
    }

    void SetBezier(TQKPoint<double> const& a, TQKPoint<double> const& b, TQKPoint<double> const& c,
                   TQKPoint<double> const& d)
    {
        p0 = a;
        p1 = b;
        p2 = c;
        p3 = d;
    }

    // The extent of twenty samples of the curve (t = 0, 0.05 … 0.95): the
    // repaint area of its feedback, not an exact bound.
    TQKRect<double> GetRect() const
    {
        TQKPoint<double> const c = (p1 - p0) * 3.0;
        TQKPoint<double> const b = (p2 - p1) * 3.0 - c;
        TQKPoint<double> const a = p3 - p0 - c - b;
        TQKRect<double> rect(p0, p0);
        for (int i = 1; i < 20; ++i) {
            double const t = i * 0.05;
            rect.ExtendToPoint(p0 + c * t + b * (t * t) + a * (t * t * t));
        }
        return rect;
    }

    TQKPoint<double> p0{0.0, 0.0};
    TQKPoint<double> p1{0.0, 0.0};
    TQKPoint<double> p2{0.0, 0.0};
    TQKPoint<double> p3{0.0, 0.0};
    int flag = 0;
};
