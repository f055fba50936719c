#pragma once
// A map drawing that is one solid red (200, 0, 0) box: what pictures of a
// page are checked for, free of fonts.

#include "CGYBrush.h"
#include "IGYGraphics.h"
#include "QKDContext.h"
#include "QKDDrawing.h"

namespace page_views_test {

class SolidBoxDrawing : public CQKDDrawing {
public:
    explicit SolidBoxDrawing(Context* context) : CQKDDrawing(context) {}
    void DrawSelf(IGYGraphics* graphics) override
    {
        GY_COLOR colour;
        colour.SetColorRGB(GY_ARGB{0, 200, 0, 0});
        graphics->BeginPath();
        graphics->AddRectangle(0.0, 0.0, GetSize().Width(), GetSize().Height());
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, colour, colour));
    }
};

}  // namespace page_views_test
