/*
 * Builds shape objects inside a test kernel, so tests can work on bare segments or on whole
 * drawings. A bare segment takes two steps: it is created by class id, then given its geometry. A
 * drawing starts with a frame spanned by two page points, and the tool methods then add segments
 * in coordinates normalised to that frame. Origin and size must be set before any point is
 * normalised, because the conversion reads them back from the drawing.
 */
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

#include <algorithm>
#include <cmath>
#include <vector>

namespace shapetest {

using Pt = TQKPoint<double>;
using Rc = TQKRect<double>;

class ShapeFixture : public kerneltest::DrawingFixture {
protected:
    // The cast gives null when the manager creates nothing or an object of another class. The
    // object is made in its own step, so the setters that follow each need a further one.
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

#include "QKDShapeDrawing.h"

namespace shapetest {

// Shapes made as the drawing tools make them: a drawing from the draw
// manager, a figure, the last shape format, the rectangle the mouse spans
// (a zero extent grown by 1), then segments in points normalised to it.
class ShapeDrawingFixture : public ShapeFixture {
protected:
    // The drag may run in any direction: Normalize orders the edges before the extents are tested.
    // Dragging from (50,40) to (10,40) gives x 10 to 50 and a height of 0, so bottom becomes 41
    // and both axes have an extent to normalise against.
    CQKDShapeDrawing* Started(Pt down, Pt up)
    {
        CQKDShapeDrawing* drawing = nullptr;
        Step([&] {
            drawing = dynamic_cast<CQKDShapeDrawing*>(manager->CreateDrawing(&class_CQKDShapeDrawing));
            drawing->CreateFigure();
            drawing->SetStyleFromData(manager->GetLastShapeFormat());
            Rc area(down, up);
            area.Normalize();
            if (area.Width() == 0.0)
                area.right += 1.0;
            if (area.Height() == 0.0)
                area.bottom += 1.0;
            drawing->SetSize(area.Size());
            drawing->SetOrigin(area.LeftTop());
        });
        return drawing;
    }
    // Uses the frame as it stands at the call. Points converted before and after a change of
    // origin or size do not belong to the same mapping.
    static Pt Normal(CQKDShapeDrawing* drawing, Pt page)
    {
        return CQKDShape::NormalizePoint(page, Rc(drawing->GetOrigin(), drawing->GetSize()));
    }
    CQKDShapeDrawing* RectangleTool(Pt down, Pt up)
    {
        CQKDShapeDrawing* drawing = Started(down, up);
        Step([&] {
            // The corners come from the mouse points, not from the grown frame. A flat drag from
            // (0,0) to (10,0) has a frame 1 high, yet a and b coincide.
            Pt const a = Normal(drawing, down), b = Normal(drawing, {down.x, up.y}), c = Normal(drawing, up),
                     d = Normal(drawing, {up.x, down.y});
            drawing->AddLine(a, b);
            drawing->AddLine(b, c);
            drawing->AddLine(c, d);
            drawing->AddLine(d, a);
            drawing->GetFigure(drawing->GetFiguresNumber() - 1)->CloseFigure(false);
            drawing->RecalcInvalidateRect();
        });
        return drawing;
    }
    CQKDShapeDrawing* EllipseTool(Pt down, Pt up)
    {
        CQKDShapeDrawing* drawing = Started(down, up);
        Step([&] {
            Pt const a = Normal(drawing, down), b = Normal(drawing, up);
            // Minimum and absolute difference give the top left corner and a size that is not
            // negative, whichever way the mouse went.
            drawing->AddEllipse(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
            drawing->GetFigure(drawing->GetFiguresNumber() - 1)->CloseFigure(false);
            drawing->RecalcInvalidateRect();
        });
        return drawing;
    }
    CQKDShapeDrawing* LineTool(Pt down, Pt up)
    {
        CQKDShapeDrawing* drawing = Started(down, up);
        Step([&] {
            // The figure stays open here, unlike those of the rectangle and the ellipse.
            drawing->InsertLine(Normal(drawing, down), Normal(drawing, up), 99, 0);
            drawing->RecalcInvalidateRect();
        });
        return drawing;
    }
    // A spline through page points, each piece a Bezier with control
    // points a third of the way along its chord, offset by bulge.
    CQKDShapeDrawing* SplineTool(std::vector<Pt> const& points, double bulge)
    {
        // Needs at least two points. The frame spans only the first two, so later ones may
        // normalise outside it: after (0,0) and (10,10), a third point at x = 30 lies at 3.
        CQKDShapeDrawing* drawing = Started(points.front(), points[1]);
        Step([&] {
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                Pt const p0 = points[i], p1 = points[i + 1];
                // The bulge acts on y alone and with opposite signs, which bends the piece into an
                // S. From (0,0) to (30,0) with a bulge of 6 the control points are (10,-6) and
                // (20,6).
                Pt const c0(p0.x + (p1.x - p0.x) / 3, p0.y + (p1.y - p0.y) / 3 - bulge);
                Pt const c1(p0.x + 2 * (p1.x - p0.x) / 3, p0.y + 2 * (p1.y - p0.y) / 3 + bulge);
                drawing->InsertBezier(Normal(drawing, p0), Normal(drawing, c0), Normal(drawing, c1),
                                      Normal(drawing, p1), 99, 99);
            }
            // Runs after the last piece, so that every point above was normalised to the same
            // starting frame.
            drawing->RecalcNewRect();
            drawing->RecalcInvalidateRect();
        });
        return drawing;
    }
};

}  // namespace shapetest
