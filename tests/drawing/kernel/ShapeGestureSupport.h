#pragma once
// What the drawing-tool and point-drag tests read back from a shape
// drawing: its frame and, figure by figure, its segments with their
// normalised points; and shapes to start gestures on.

#include <cmath>
#include <string>
#include <vector>

#include "InteractionTestSupport.h"
#include "QKDShapeBezier.h"
#include "QKDShapeDrawing.h"
#include "QKDShapeEllipse.h"
#include "QKDShapeLine.h"

namespace shapegesture {

using interaction::At;

// "L (0,0)-(1,0)", "C p0 c0 c1 p1", "E corner size" for each segment, and
// "closed" after a closed figure's segments; empty figures leave nothing.
inline std::vector<std::string> Segments(CQKDShapeDrawing const* shape)
{
    std::vector<std::string> out;
    for (size_t f = 0; f < shape->GetFiguresNumber(); ++f) {
        CQKDShapeFigure const* figure = shape->GetFigure(f);
        if (figure == nullptr || figure->GetShapesNumber() == 0)
            continue;
        for (size_t i = 0; i < figure->GetShapesNumber(); ++i) {
            CQKDShape const* segment = figure->GetShape(i);
            if (auto const* cubic = dynamic_cast<CQKDShapeBezier const*>(segment))
                out.push_back("C " + At(cubic->GetBeginPoint()) + " " + At(cubic->GetBeginCtrlPoint()) + " " +
                              At(cubic->GetEndCtrlPoint()) + " " + At(cubic->GetEndPoint()));
            else if (auto const* ellipse = dynamic_cast<CQKDShapeEllipse const*>(segment))
                out.push_back("E " + At(ellipse->GetLeftTopCorner()) + " " + At(ellipse->GetSizes()));
            else
                out.push_back("L " + At(segment->GetBeginPoint()) + "-" + At(segment->GetEndPoint()));
        }
        if (figure->IsClosed())
            out.push_back("closed");
    }
    return out;
}

inline TQKRect<double> Frame(CQKDShapeDrawing const* shape)
{
    return TQKRect<double>(shape->GetOrigin(), shape->GetSize());
}

// A point of the shape in drawing coordinates.
inline TQKPoint<double> OnPage(CQKDShapeDrawing const* shape, TQKPoint<double> const& normalised)
{
    return CQKDShape::UnNormalizePoint(normalised, Frame(shape));
}

inline bool AllFinite(CQKDShapeDrawing const* shape)
{
    for (size_t f = 0; f < shape->GetFiguresNumber(); ++f) {
        CQKDShapeFigure const* figure = shape->GetFigure(f);
        for (size_t i = 0; figure != nullptr && i < figure->GetShapesNumber(); ++i) {
            auto const* cubic = dynamic_cast<CQKDShapeBezier const*>(figure->GetShape(i));
            if (cubic == nullptr)
                continue;
            for (TQKPoint<double> const& p :
                 {cubic->GetBeginPoint(), cubic->GetBeginCtrlPoint(), cubic->GetEndCtrlPoint(), cubic->GetEndPoint()}) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y))
                    return false;
            }
        }
    }
    TQKRect<double> const frame = Frame(shape);
    return std::isfinite(frame.left) && std::isfinite(frame.top) && std::isfinite(frame.right) &&
           std::isfinite(frame.bottom);
}

// One figure of straight segments through the normalised corners, over
// area, closed when asked; selected, so a tool press edits it.
struct Polyline {
    TQKRect<double> area;
    std::vector<std::vector<TQKPoint<double>>> figures;
    bool closed = false;
};

inline CQKDShapeDrawing* MakeShape(interaction::Page& page, Polyline const& plan)
{
    CQKDShapeDrawing* shape = nullptr;
    page.Step([&] {
        shape = dynamic_cast<CQKDShapeDrawing*>(page.manager->CreateDrawing(&class_CQKDShapeDrawing));
        shape->SetStyleFromData(page.manager->GetLastShapeFormat());
        shape->SetSize(plan.area.Size());
        shape->SetOrigin(plan.area.LeftTop());
        for (size_t f = 0; f < plan.figures.size(); ++f) {
            if (f > 0)
                shape->EndFigure(false);
            auto const& corners = plan.figures[f];
            for (size_t n = 0; n + 1 < corners.size(); ++n)
                shape->AddLine(corners[n], corners[n + 1]);
            if (plan.closed)
                shape->GetFigure(f)->CloseFigure(false);
        }
        shape->RecalcInvalidateRect();
    });
    page.manager->SelectDrawing(shape);
    return shape;
}

}  // namespace shapegesture
