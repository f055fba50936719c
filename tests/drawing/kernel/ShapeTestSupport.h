#pragma once
// What the shape tests share: segments and figures made in a test kernel's
// store, inside one undo step each.

#include "DrawingTestSupport.h"
#include "QKDShapeArc.h"
#include "QKDShapeBezier.h"
#include "QKDShapeEllipse.h"
#include "QKDShapeFigure.h"
#include "QKDShapeLine.h"
#include "QKDShapeRectangle.h"

namespace shapetest {

using Pt = TQKPoint<double>;
using Rc = TQKRect<double>;

class ShapeFixture : public kerneltest::DrawingFixture {
protected:
    template <class T>
    T* Make()
    {
        T* made = nullptr;
        Step([&] { made = dynamic_cast<T*>(kernel.GetObjectManager()->CreateObjectByClassID(T::GetTypeID())); });
        return made;
    }
    CQKDShapeLine* Line(Pt a, Pt b)
    {
        auto* line = Make<CQKDShapeLine>();
        Step([&] { line->SetLine(a, b); });
        return line;
    }
    CQKDShapeBezier* Bezier(Pt p0, Pt c0, Pt c1, Pt p1)
    {
        auto* bezier = Make<CQKDShapeBezier>();
        Step([&] { bezier->SetBezier(p0, c0, c1, p1); });
        return bezier;
    }
    CQKDShapeArc* Arc(Rc box, double start, double sweep)
    {
        auto* arc = Make<CQKDShapeArc>();
        Step([&] { arc->SetArc(box, start, sweep); });
        return arc;
    }
};

}  // namespace shapetest
