#pragma once
// Shape drawings made as the drawing tools make them, for the benchmarks:
// a drawing started over an area with the manager's last shape format,
// then filled with a closed rectangle, an ellipse or a 20-segment spline.

#include <algorithm>
#include <cmath>

#include "QKDDrawManager.h"
#include "QKDShapeDrawing.h"

namespace shape_making {

inline CQKDShapeDrawing* StartShape(CQKDDrawManager* manager, TQKRect<double> const& area)
{
    auto* drawing = dynamic_cast<CQKDShapeDrawing*>(manager->CreateDrawing(&class_CQKDShapeDrawing));
    drawing->CreateFigure();
    drawing->SetStyleFromData(manager->GetLastShapeFormat());
    drawing->SetSize(area.Size());
    drawing->SetOrigin(area.LeftTop());
    return drawing;
}

enum class SplineLook { kSmooth, kZigzag };

inline void AddSpline(CQKDShapeDrawing* drawing, SplineLook look)
{
    auto at = [](int i) {
        int const k = std::clamp(i, 0, 20);
        return TQKPoint<double>(k / 20.0, 0.5 + 0.4 * std::sin(k * 0.7));
    };
    // Smooth: as the spline tool draws a curve through 21 points, each
    // control point on the tangent through its neighbours.
    auto onTangent = [&at](int i, double sign) {
        TQKPoint<double> const p = at(i), from = at(i - 1), to = at(i + 1);
        return TQKPoint<double>(p.x + sign * (to.x - from.x) / 6, p.y + sign * (to.y - from.y) / 6);
    };
    for (int i = 0; i < 20; ++i) {
        TQKPoint<double> const p0 = at(i), p1 = at(i + 1);
        if (look == SplineLook::kSmooth)
            drawing->InsertBezier(p0, onTangent(i, 1), onTangent(i + 1, -1), p1, 99, 99);
        else
            drawing->InsertBezier(p0, {p0.x + 0.015, 0.1}, {p1.x - 0.015, 0.9}, p1, 99, 99);
    }
    drawing->RecalcNewRect();
}

inline void FillShape(CQKDShapeDrawing* drawing, int kind, SplineLook look)
{
    switch (kind) {
    case 0:
        drawing->AddLine(0, 0, 0, 1);
        drawing->AddLine(0, 1, 1, 1);
        drawing->AddLine(1, 1, 1, 0);
        drawing->AddLine(1, 0, 0, 0);
        drawing->GetFigure(drawing->GetFiguresNumber() - 1)->CloseFigure(false);
        break;
    case 1:
        drawing->AddEllipse(0, 0, 1, 1);
        drawing->GetFigure(drawing->GetFiguresNumber() - 1)->CloseFigure(false);
        break;
    default:
        AddSpline(drawing, look);
        break;
    }
    drawing->RecalcInvalidateRect();
}

}  // namespace shape_making
