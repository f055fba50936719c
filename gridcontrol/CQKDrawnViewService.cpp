/*
 * Draws a grid's button faces, header faces, check boxes and disclosure triangles as paths on the
 * graphics it is handed. The public draw methods return at once on null graphics; the private
 * helpers they call rely on that and do not test again. Nothing is kept between calls, so a look
 * depends only on the arguments and the colour constants. One-unit lines are placed on half units,
 * so that for a rectangle in whole units each covers exactly one row or column.
 */
#include "CQKDrawnViewService.h"

#include <algorithm>
#include <cmath>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "IGYGraphics.h"

namespace drawnservice {
// Greys read the same in either byte order, but other colours here do not: the low byte is red,
// which makes kHeaderRule, 0xFF0000, blue.
constexpr QKULong kBevelLight = 0xFFFFFF;
constexpr QKULong kBevelDark = 0x808080;
constexpr QKULong kButtonFace = 0xE0E0E0;
constexpr QKULong kInk = 0x000000;
constexpr QKULong kTriangle = 0x606060;
// Check boxes and disclosure triangles keep this size inside larger cells.
constexpr double kGlyphSize = 11.0;

// Gives the largest whole-unit square, at most kGlyphSize, in the middle of the cell. A cell from
// (0, 0) to (20, 16) gives side 11, left floor(4.5) = 4 and top floor(2.5) = 2, so the square ends
// at (15, 13). A cell 8.6 wide gives side 8.
TQKRect<double> CentredSquare(TQKRect<double> const& rect)
{
    // Whole units, so one-unit outlines fall on whole pixels.
    double const side = std::floor(std::min({kGlyphSize, rect.right - rect.left, rect.bottom - rect.top}));
    double const left = std::floor(rect.left + (rect.right - rect.left - side) / 2.0);
    double const top = std::floor(rect.top + (rect.bottom - rect.top - side) / 2.0);
    return {left, top, left + side, top + side};
}
}  // namespace drawnservice

GY_COLOR CQKDrawnViewService::Colour(QKULong colorref)
{
    GY_COLOR colour;
    colour = colorref;
    return colour;
}

// Indexes other than 0, 1 and 3 answer 0, which is black.
QKULong CQKDrawnViewService::GetSystemColor(int index) const
{
    switch (index) {
    case 0:
    case 3: return kWindow;
    case 1: return kSelection;
    default: return 0;
    }
}

void CQKDrawnViewService::Fill(IGYGraphics* graphics, TQKRect<double> const& rect, QKULong colorref)
{
    graphics->BeginPath();
    graphics->AddRectangle(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    graphics->EndPath(true);
    graphics->FillPath(CGYBrush(CGYBrush::kSolid, Colour(colorref), Colour(colorref)));
}

// Just outside the face, so the fill that follows leaves the rule whole.
void CQKDrawnViewService::DrawHeaderRule(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    // With a bottom edge at 20 the line runs at 20.5 and covers 20 to 21, beyond the face.
    graphics->BeginPath();
    graphics->AddLine(rect.left, rect.bottom + 0.5, rect.right + 0.5, rect.bottom + 0.5);
    graphics->AddLine(rect.right + 0.5, rect.bottom + 0.5, rect.right + 0.5, rect.top);
    graphics->EndPath(false);
    graphics->DrawPath(CGYPen(Colour(kHeaderRule), 1.0, lpSolid));
}

// Light left and top edges, then dark bottom and right ones, all just inside the rectangle. The
// two pairs overlap at the bottom left and top right corners, where the dark lines win because
// they are drawn last.
void CQKDrawnViewService::DrawBevel(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    Fill(graphics, rect, drawnservice::kButtonFace);
    graphics->BeginPath();
    graphics->AddLine(rect.left + 0.5, rect.bottom, rect.left + 0.5, rect.top + 0.5);
    graphics->AddLine(rect.left + 0.5, rect.top + 0.5, rect.right, rect.top + 0.5);
    graphics->EndPath(false);
    graphics->DrawPath(CGYPen(Colour(drawnservice::kBevelLight), 1.0, lpSolid));
    graphics->BeginPath();
    graphics->AddLine(rect.left, rect.bottom - 0.5, rect.right - 0.5, rect.bottom - 0.5);
    graphics->AddLine(rect.right - 0.5, rect.bottom - 0.5, rect.right - 0.5, rect.top);
    graphics->EndPath(false);
    graphics->DrawPath(CGYPen(Colour(drawnservice::kBevelDark), 1.0, lpSolid));
}

// States 0 to 3 give a raised button, 4 to 6 a plain header face and 7 a selected one; any other
// state draws nothing.
void CQKDrawnViewService::Draw3dButton(IGYGraphics* graphics, TQKRect<double> const& rect, int state)
{
    if (graphics == nullptr)
        return;
    if (state >= 0 && state <= 3) {
        DrawBevel(graphics, rect);
    } else if (state >= 4 && state <= 6) {
        DrawHeaderRule(graphics, rect);
        Fill(graphics, rect, GetSystemColor(0));
    } else if (state == 7) {
        Fill(graphics, rect, kSelectedFace);
        DrawHeaderRule(graphics, rect);
    }
}

void CQKDrawnViewService::DrawCheckBox(IGYGraphics* graphics, TQKRect<double> const& rect, bool checked)
{
    if (graphics == nullptr)
        return;
    TQKRect<double> const box = drawnservice::CentredSquare(rect);
    graphics->BeginPath();
    // The outline is inset by half a unit: a box of side 11 gets a rectangle 10 wide, and its
    // one-unit pen then fills the 11 exactly.
    graphics->AddRectangle(box.left + 0.5, box.top + 0.5, box.right - box.left - 1.0, box.bottom - box.top - 1.0);
    graphics->EndPath(true);
    graphics->DrawFillPath(CGYPen(Colour(drawnservice::kInk), 1.0, lpSolid),
                           CGYBrush(CGYBrush::kSolid, Colour(kWindow), Colour(kWindow)));
    if (!checked)
        return;
    double const w = box.right - box.left;
    graphics->BeginPath();
    // For side 11 the tick runs from (2.2, 5.5) down to (4.62, 8.25) and up to (8.8, 2.42),
    // measured from the box corner.
    graphics->AddLine(box.left + w * 0.2, box.top + w * 0.5, box.left + w * 0.42, box.top + w * 0.75);
    graphics->AddLine(box.left + w * 0.42, box.top + w * 0.75, box.left + w * 0.8, box.top + w * 0.22);
    graphics->EndPath(false);
    graphics->DrawPath(CGYPen(Colour(drawnservice::kInk), 2.0, lpSolid));
}

// Two sides are drawn and closing the path adds the third. The triangle points down when expanded
// and right when collapsed.
void CQKDrawnViewService::DrawTreeNodeBtn(IGYGraphics* graphics, TQKRect<double> const& rect, bool expanded)
{
    if (graphics == nullptr)
        return;
    TQKRect<double> const box = drawnservice::CentredSquare(rect);
    double const w = box.right - box.left;
    graphics->BeginPath();
    if (expanded) {
        graphics->AddLine(box.left + w * 0.1, box.top + w * 0.25, box.right - w * 0.1, box.top + w * 0.25);
        graphics->AddLine(box.right - w * 0.1, box.top + w * 0.25, box.left + w * 0.5, box.bottom - w * 0.15);
    } else {
        graphics->AddLine(box.left + w * 0.25, box.top + w * 0.1, box.right - w * 0.15, box.top + w * 0.5);
        graphics->AddLine(box.right - w * 0.15, box.top + w * 0.5, box.left + w * 0.25, box.bottom - w * 0.1);
    }
    graphics->EndPath(true);
    GY_COLOR const colour = Colour(drawnservice::kTriangle);
    graphics->FillPath(CGYBrush(CGYBrush::kSolid, colour, colour));
}
