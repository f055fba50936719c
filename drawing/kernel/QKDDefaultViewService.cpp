/*
 * Supplies stock colours and draws selection rectangles as paths on the graphics it is given;
 * without graphics the drawing methods do nothing. Both take their edge colour from the same
 * constant, so a band and a selected rectangle match unless the caller passes a pen.
 */
#include "QKDDefaultViewService.h"

#include "CGYBrush.h"
#include "CGYPen.h"
#include "IGYGraphics.h"

namespace {

GY_COLOR DefaultServiceColour(QKULong word, bool withAlpha)
{
    GY_COLOR colour;
    colour = word;
    if (withAlpha) {
        // The top 8 bits of the word become the alpha: 0x80000000 gives 128. Callers that pass
        // false skip this step.
        GY_ARGB argb = colour.GetARGB();
        argb.alpha = static_cast<std::uint8_t>(word >> 24);
        colour.SetColorARGB(argb);
    }
    return colour;
}

}  // namespace

GY_COLOR CQKDDefaultViewService::GetBackgroundColor(int /*index*/) const
{
    return DefaultServiceColour(kBackground, false);
}

void CQKDDefaultViewService::DrawSelectionRect(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    if (graphics == nullptr)
        return;
    GY_COLOR const fill = DefaultServiceColour(kBandFill, true);
    graphics->BeginPath();
    graphics->AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
    graphics->EndPath(true);
    graphics->DrawFillPath(CGYPen(DefaultServiceColour(kBandEdge, true), 1.0, lpSolid),
                           CGYBrush(CGYBrush::kSolid, fill, fill));
}

// A null pen falls back to a solid edge of width 1.0; a null brush leaves the inside unfilled.
void CQKDDefaultViewService::DrawSelectedRect(IGYGraphics* graphics, TQKRect<double> const& rect, CGYPen const* pen,
                                              CGYBrush const* brush)
{
    if (graphics == nullptr)
        return;
    CGYPen const edge = pen != nullptr ? *pen : CGYPen(DefaultServiceColour(kBandEdge, true), 1.0, lpSolid);
    graphics->BeginPath();
    graphics->AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
    graphics->EndPath(true);
    if (brush != nullptr)
        graphics->DrawFillPath(edge, *brush);
    else
        graphics->DrawPath(edge);
}
