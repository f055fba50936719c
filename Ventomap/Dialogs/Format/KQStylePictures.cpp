/*
 * Draws small bitmaps on request by name. Recipes maps each name to a size and a paint function;
 * Picture looks the name up, creates a bitmap of that size, runs the paint function on it and
 * hands the bitmap to the caller. The paint functions get their kind or index from Recipes and
 * draw mostly through the Stroke, Outline, Polygon, Filled and RoundedRect helpers. Coordinates
 * grow downwards, and arc angles are in radians, clockwise from the right.
 */
#include "KQStylePictures.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "GYBMContext.h"
#include "GYDrawFunc.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"

namespace kq_style_pictures {

namespace {

using Painter = std::function<void(IGYGraphics&, double width, double height)>;

// The size of the bitmap and the function that fills it. Paint functions mix proportions with
// fixed pixel offsets, so a changed size needs a look at the offsets too.
struct PictureRecipe {
    int width;
    int height;
    Painter paint;
};

GY_COLOR Ink(QKULong word = 0x00000000u)
{
    GY_COLOR colour;
    colour = word;
    return colour;
}

constexpr double kPi = std::numbers::pi;
constexpr QKULong kFill = 0x00F4E6C8u;  // a pale blue, 0x00BBGGRR
// In the same byte order: blue 0xB4, green 0x64, red 0x14.
constexpr QKULong kAccent = 0x00B46414u;

CGYPen Pen(double width = 1.0)
{
    return CreatePatternGYPen(1, Ink(), width);
}

CGYBrush Solid(QKULong word)
{
    return CGYBrush(CGYBrush::kSolid, Ink(word), Ink(word));
}

// Runs path between BeginPath and EndPath, so path should just add segments; it is called at once,
// which makes capturing locals by reference fine.
void Stroke(IGYGraphics& g, std::function<void()> const& path, double width = 1.0)
{
    g.BeginPath();
    path();
    g.EndPath(false);
    g.DrawPath(Pen(width));
}

// Like Stroke, but fills the path as well and draws its edge with the one-pixel black pen.
void Outline(IGYGraphics& g, std::function<void()> const& path, QKULong fill = kFill)
{
    g.BeginPath();
    path();
    g.EndPath(true);
    g.DrawFillPath(Pen(), Solid(fill));
}

void Polygon(IGYGraphics& g, std::vector<TQKPoint<double>> const& points, QKULong fill = kFill)
{
    Outline(g, [&] {
        g.BeginFigure();
        g.AddLines(points.data(), static_cast<QKLong>(points.size()));
        g.EndFigure(true);
    }, fill);
}

// Fill and pen are both black, so the head comes out solid, edge included.
void Filled(IGYGraphics& g, std::vector<TQKPoint<double>> const& points)
{
    g.BeginPath();
    g.BeginFigure();
    g.AddLines(points.data(), static_cast<QKLong>(points.size()));
    g.EndFigure(true);
    g.EndPath(true);
    g.DrawFillPath(Pen(), Solid(0));
}

// Four quarter arcs clockwise from the left end of the top-left corner, each in a box of side 2r.
// No lines are added for the straight sides, so they depend on the figure joining one arc's end to
// the next one's start. Neither w nor h should be below 2r, or the corner boxes overlap.
void RoundedRect(IGYGraphics& g, double x, double y, double w, double h, double r, QKULong fill = kFill)
{
    Outline(g, [&] {
        g.BeginFigure();
        g.AddArc(x, y, 2 * r, 2 * r, kPi, kPi / 2);
        g.AddArc(x + w - 2 * r, y, 2 * r, 2 * r, 1.5 * kPi, kPi / 2);
        g.AddArc(x + w - 2 * r, y + h - 2 * r, 2 * r, 2 * r, 0.0, kPi / 2);
        g.AddArc(x, y + h - 2 * r, 2 * r, 2 * r, kPi / 2, kPi / 2);
        g.EndFigure(true);
    }, fill);
}

// Regular polygon in the box, flat top and bottom.
std::vector<TQKPoint<double>> RegularPolygon(double cx, double cy, double rx, double ry, int corners)
{
    std::vector<TQKPoint<double>> points;
    double const step = 2.0 * std::numbers::pi / corners;
    // Eight corners begin half a step round, at 22.5 degrees, which puts edges rather than corners
    // at the top and bottom; other counts begin with a corner at the far right.
    double const start = corners == 8 ? step / 2.0 : 0.0;
    for (int i = 0; i < corners; ++i)
        points.emplace_back(cx + rx * std::cos(start + i * step), cy + ry * std::sin(start + i * step));
    return points;
}

// --- Arrow heads: a line with its head at the left (begin) or right end ----------------

void ArrowHead(IGYGraphics& g, double w, double h, int kind, bool left)
{
    // At 40 by 10, y is 5 and size 4. The tip is at 1.5 on the left or 38.5 on the right, and dir
    // points from the tip into the line, so one set of formulas serves both ends.
    double const y = h / 2.0;
    double const tip = left ? 1.5 : w - 1.5;
    double const dir = left ? 1.0 : -1.0;
    double const size = h / 2.0 - 1.0;
    // The line starts behind the tip so that it doesn't blunt it, yet still under the head: 1.6
    // sizes is less than the 1.7 at which the pointy arrow's notch lies. The open arrow has no
    // fill to hide the line, so there it runs to the tip.
    double const lineStart = kind == 4 ? tip : tip + dir * size * 1.6;
    Stroke(g, [&] { g.AddLine(lineStart, y, left ? w : 0.0, y); });
    switch (kind) {
    case 1:  // arrow
        Filled(g, {{tip, y}, {tip + dir * size * 1.8, y - size}, {tip + dir * size * 1.8, y + size}});
        break;
    case 2:  // circle
        g.BeginPath();
        // AddEllipse takes the box's left edge, so at the right end the box begins 2 * size before
        // the tip: 30.5 to 38.5, against 1.5 to 9.5 on the left.
        g.AddEllipse(left ? tip : tip - 2 * size, y - size, 2 * size, 2 * size);
        g.EndPath(true);
        g.DrawFillPath(Pen(), Solid(0));
        break;
    case 3:  // diamond
        Filled(g, {{tip, y}, {tip + dir * size, y - size}, {tip + dir * 2 * size, y}, {tip + dir * size, y + size}});
        break;
    case 4:  // open arrow
        Stroke(g, [&] {
            g.AddLine(tip + dir * size * 1.8, y - size, tip, y);
            g.AddLine(tip, y, tip + dir * size * 1.8, y + size);
        }, 1.2);
        break;
    // The middle point lies at 1.7 sizes and the barbs at 2.4, which cuts the notch into the back.
    default:  // pointy arrow
        Filled(g, {{tip, y}, {tip + dir * size * 2.4, y - size}, {tip + dir * size * 1.7, y},
                   {tip + dir * size * 2.4, y + size}});
        break;
    }
}

// --- Topic shapes ---------------------------------------------------------------------

void TopicShape(IGYGraphics& g, double w, double h, int index)
{
    // At 40 by 24 the shape's box is 34 by 16 at (3, 4); the margin keeps thick outlines inside
    // the bitmap.
    double const x = 3.0;
    double const y = 4.0;
    double const bw = w - 6.0;
    double const bh = h - 8.0;
    switch (index) {
    case 0: {  // automatic: a dashed box with an "A"
        g.BeginPath();
        g.AddRectangle(x, y, bw, bh);
        g.EndPath(true);
        g.DrawPath(CreatePatternGYPen(3, Ink(), 1.0));
        Stroke(g, [&] {
            g.AddLine(w / 2 - 4, y + bh - 2, w / 2, y + 2);
            g.AddLine(w / 2, y + 2, w / 2 + 4, y + bh - 2);
            g.AddLine(w / 2 - 2.5, y + bh / 2 + 1, w / 2 + 2.5, y + bh / 2 + 1);
        });
        break;
    }
    case 1:  // none: text lines only
        Stroke(g, [&] {
            g.AddLine(x + 4, h / 2 - 2, w - x - 4, h / 2 - 2);
            g.AddLine(x + 4, h / 2 + 2, w - x - 10, h / 2 + 2);
        });
        break;
    case 2:  // line under the text
        Stroke(g, [&] {
            g.AddLine(x + 4, h / 2 - 2, w - x - 4, h / 2 - 2);
            g.AddLine(x, y + bh, x + bw, y + bh);
        }, 1.5);
        break;
    case 3:
        Outline(g, [&] { g.AddRectangle(x, y, bw, bh); });
        break;
    case 4:
        RoundedRect(g, x, y, bw, bh, 5.0);
        break;
    case 5: {
        // Half the height, 8 here, so both slanted edges run at 45 degrees and meet at mid-height.
        double const cut = bh / 2.0;
        Polygon(g, {{x + cut, y}, {x + bw - cut, y}, {x + bw, y + bh / 2}, {x + bw - cut, y + bh}, {x + cut, y + bh},
                    {x, y + bh / 2}});
        break;
    }
    case 6: {
        // A third of the height off each corner leaves the upright sides a third long as well.
        double const cut = bh / 3.0;
        Polygon(g, {{x + cut, y}, {x + bw - cut, y}, {x + bw, y + cut}, {x + bw, y + bh - cut}, {x + bw - cut, y + bh},
                    {x + cut, y + bh}, {x, y + bh - cut}, {x, y + cut}});
        break;
    }
    case 7:
        // Both sides of the box are bh, which makes a circle: 16 across, from x = 12 to 28.
        Outline(g, [&] { g.AddEllipse(w / 2 - bh / 2, y, bh, bh); });
        break;
    case 8:
        Outline(g, [&] { g.AddEllipse(x, y, bw, bh); });
        break;
    default:  // custom image: a little landscape in a frame
        Outline(g, [&] { g.AddRectangle(x + 6, y, bw - 12, bh); }, 0x00FFFFFFu);
        // The base runs from (10, 19) to (30, 19), a pixel inside the frame's edge, with peaks at
        // (18, 9) and (28, 12).
        Polygon(g, {{x + 7, y + bh - 1}, {x + 15, y + 5}, {x + 21, y + bh - 4}, {x + 25, y + 8}, {x + bw - 7, y + bh - 1}},
                kAccent);
        break;
    }
}

// --- Callout shapes: a balloon with its pointer down to the left ----------------------

void CalloutShape(IGYGraphics& g, double w, double h, int index)
{
    // The balloon's box is 34 by 15 at (3, 2), which leaves seven pixels below it for the pointer.
    double const x = 3.0;
    double const y = 2.0;
    double const bw = w - 6.0;
    double const bh = h - 9.0;
    // The base at y = 16 lies a pixel above the box's bottom at 17, and the tip is at (5, 22.5).
    // It must be drawn after the balloon, so that its fill covers the balloon's edge where the two
    // join.
    auto pointer = [&](QKULong fill) { Polygon(g, {{x + 8, y + bh - 1}, {x + 2, h - 1.5}, {x + 15, y + bh - 1}}, fill); };
    switch (index) {
    case 1:  // callout line
        Stroke(g, [&] {
            g.AddLine(x + 2, h - 1.5, x + 10, y + bh);
            g.AddLine(x + 10, y + bh, x + bw, y + bh);
            g.AddLine(x + 12, h / 2 - 3, x + bw - 2, h / 2 - 3);
        });
        break;
    case 2:
        Outline(g, [&] { g.AddRectangle(x, y, bw, bh); });
        pointer(kFill);
        break;
    case 3:
        RoundedRect(g, x, y, bw, bh, 5.0);
        pointer(kFill);
        break;
    case 4:
        Outline(g, [&] { g.AddEllipse(x, y, bw, bh); });
        pointer(kFill);
        break;
    case 5:  // thought bubble: a cloud-like oval and two small circles
        Outline(g, [&] { g.AddEllipse(x + 4, y, bw - 4, bh); });
        // The circles follow on downwards: this one covers y 17 to 21, the next 21 to 23.5.
        Outline(g, [&] { g.AddEllipse(x + 3, y + bh, 4, 4); });
        Outline(g, [&] { g.AddEllipse(x, h - 3, 2.5, 2.5); });
        break;
    case 6:  // highlight: a bright band
        Outline(g, [&] { g.AddRectangle(x, y + 2, bw, bh - 2); }, 0x0066FFFFu);
        break;
    default: {  // cloudy: scallops around an oval
        int const bumps = 8;
        for (int i = 0; i < bumps; ++i) {
            double const a = 2.0 * std::numbers::pi * i / bumps;
            Outline(g, [&] {
                // The bumps' centres lie on an oval with radii 13 and 4.5; taking off 4 and 3
                // turns a centre into the corner of an 8 by 6 box. The bumps thus reach 17 and 7.5
                // from the middle, just the balloon's half width and half height.
                g.AddEllipse(w / 2 + (bw / 2 - 4) * std::cos(a) - 4, y + bh / 2 + (bh / 2 - 3) * std::sin(a) - 3, 8, 6);
            });
        }
        // Drawn last, so its fill hides the inner parts of the bumps.
        Outline(g, [&] { g.AddEllipse(x + 5, y + 3, bw - 10, bh - 6); });
        break;
    }
    }
}

// --- Line styles: a parent box on the left joined to a child on the right -------------

void LineStyle(IGYGraphics& g, double w, double h, int style)
{
    // At 30 by 14 the connector goes from (9, 3), the middle of the parent's right edge, to (21,
    // 11), the middle of the child's left edge, with midX at 15.
    double const parentX = 1.0;
    double const parentW = 8.0;
    double const childX = w - 9.0;
    double const startX = parentX + parentW;
    double const startY = 3.0;
    double const endY = h - 3.0;
    Outline(g, [&] { g.AddRectangle(parentX, 1.0, parentW, 4.0); });
    Outline(g, [&] { g.AddRectangle(childX, h - 5.0, 8.0, 4.0); });
    double const midX = (startX + childX) / 2.0;
    switch (style) {
    case 0:  // no line
        break;
    case 1:
        Stroke(g, [&] { g.AddLine(startX, startY, childX, endY); });
        break;
    case 2:  // arc
        Stroke(g, [&] { g.AddArc(startX - (childX - startX), startY - (endY - startY), 2 * (childX - startX), 2 * (endY - startY), 0.0, kPi / 2); });
        break;
    case 3:  // curve
        Stroke(g, [&] {
            // Each control point is level with its own end, so the curve leaves and arrives
            // horizontally.
            g.AddBezier({startX, startY}, {midX, startY}, {midX, endY}, {childX, endY});
        });
        break;
    case 4:  // elbow
        Stroke(g, [&] {
            g.AddLine(startX, startY, midX, startY);
            g.AddLine(midX, startY, midX, endY);
            g.AddLine(midX, endY, childX, endY);
        });
        break;
    case 5:  // sheared elbow
        Stroke(g, [&] {
            g.AddLine(startX, startY, midX - 2, startY);
            // Leaning the upright by two pixels either way, 13 to 17, sets it apart from the plain
            // elbow.
            g.AddLine(midX - 2, startY, midX + 2, endY);
            g.AddLine(midX + 2, endY, childX, endY);
        });
        break;
    case 6:  // rounded elbow
        Stroke(g, [&] {
            g.AddLine(startX, startY, midX - 3, startY);
            // Both arcs have radius 3. The first turns from (12, 3) down to (15, 6); the second
            // has a negative sweep because it bends the other way, from (15, 8) to (18, 11).
            g.AddArc(midX - 6, startY, 6, 6, 1.5 * kPi, kPi / 2);
            g.AddLine(midX, startY + 3, midX, endY - 3);
            g.AddArc(midX, endY - 6, 6, 6, kPi, -kPi / 2);
            g.AddLine(midX + 3, endY, childX, endY);
        });
        break;
    default:  // angle
        Stroke(g, [&] {
            // Slants as far as x = 15, then runs level for the last six pixels.
            g.AddLine(startX, startY, childX - 6, endY);
            g.AddLine(childX - 6, endY, childX, endY);
        });
        break;
    }
}

// --- The inspector's pane images ------------------------------------------------------

void PaneImage(IGYGraphics& g, double w, double h, int pane)
{
    switch (pane) {
    case 0:  // symbols: a star and a check
        // Five corners around (12, 12) with radius 10, the first at (22, 12).
        Polygon(g, RegularPolygon(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 5), 0x0000C8FFu);
        break;
    case 1:  // fill and line: a paint bucket's filled square with a thick border
        g.BeginPath();
        g.AddRectangle(4, 4, w - 8, h - 8);
        g.EndPath(true);
        g.DrawFillPath(Pen(3.0), Solid(kAccent));
        break;
    case 2:  // task info: a clock
        Outline(g, [&] { g.AddEllipse(2, 2, w - 4, h - 4); }, 0x00FFFFFFu);
        Stroke(g, [&] {
            g.AddLine(w / 2, h / 2, w / 2, 6);
            g.AddLine(w / 2, h / 2, w - 7, h / 2);
        }, 1.5);
        break;
    case 3:  // link: two chain rings
        g.BeginPath();
        // The ovals span x 2 to 16 and 8 to 22, so they overlap in the middle; with no fill both
        // outlines show through.
        g.AddEllipse(2, h / 2 - 4, w / 2 + 2, 8);
        g.AddEllipse(w / 2 - 4, h / 2 - 4, w / 2 + 2, 8);
        g.EndPath(false);
        g.DrawPath(Pen(2.0));
        break;
    default:  // format: a rounded topic with text lines
        RoundedRect(g, 2, 5, w - 4, h - 10, 4);
        Stroke(g, [&] {
            g.AddLine(6, h / 2 - 2, w - 6, h / 2 - 2);
            g.AddLine(6, h / 2 + 2, w - 10, h / 2 + 2);
        });
        break;
    }
}

// Built once, on the first call, and shared by Picture and Names, so a name listed there is one
// that Picture knows.
std::map<std::string, PictureRecipe> const& Recipes()
{
    static std::map<std::string, PictureRecipe> const recipes = [] {
        std::map<std::string, PictureRecipe> made;
        char const* const arrows[] = {"Arrow", "Circle", "Diamond", "OpenArrow", "PointyArrow"};
        // The loop variables are captured by value because the paint functions run long after the
        // loops have ended.
        for (int kind = 1; kind <= 5; ++kind) {
            made["LineL_" + std::string(arrows[kind - 1])] = {
                40, 10, [kind](IGYGraphics& g, double w, double h) { ArrowHead(g, w, h, kind, true); }};
            made["LineR_" + std::string(arrows[kind - 1])] = {
                40, 10, [kind](IGYGraphics& g, double w, double h) { ArrowHead(g, w, h, kind, false); }};
        }
        for (int i = 0; i <= 9; ++i)
            made["Shape" + std::to_string(i)] = {40, 24, [i](IGYGraphics& g, double w, double h) { TopicShape(g, w, h, i); }};
        for (int i = 1; i <= 6; ++i)
            made["Callout" + std::to_string(i)] = {
                40, 24, [i](IGYGraphics& g, double w, double h) { CalloutShape(g, w, h, i); }};
        // The key begins with a small letter and the lookup is case-sensitive, so it can't join
        // the loop above.
        made["callout7"] = {40, 24, [](IGYGraphics& g, double w, double h) { CalloutShape(g, w, h, 7); }};
        for (int i = 0; i <= 7; ++i)
            made["LineStyle" + std::to_string(i)] = {
                30, 14, [i](IGYGraphics& g, double w, double h) { LineStyle(g, w, h, i); }};
        char const* const panes[] = {"FI_Symbols", "FI_FillLine", "FI_TaskInfo", "FI_Link", "FI_Format"};
        for (int pane = 0; pane < 5; ++pane)
            made[panes[pane]] = {24, 24, [pane](IGYGraphics& g, double w, double h) { PaneImage(g, w, h, pane); }};
        return made;
    }();
    return recipes;
}

}  // namespace

// Draws afresh on each call and keeps no copy, so a caller that needs a picture often should hold
// on to it. Null also comes back when the bitmap or its graphics object can't be created.
std::unique_ptr<GYBMContext> Picture(std::string const& name)
{
    auto const found = Recipes().find(name);
    if (found == Recipes().end())
        return nullptr;
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Create(found->second.width, found->second.height, GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
    if (graphics == nullptr)
        return nullptr;
    graphics->SetAntialias(true);
    found->second.paint(*graphics, found->second.width, found->second.height);
    // Ends the drawing before the bitmap goes to the caller.
    graphics.reset();
    return bitmap;
}

// The names come in the map's sorted order, not the order of insertion: capitals sort first, so
// "callout7" is last.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (auto const& entry : Recipes())
        names.push_back(entry.first);
    return names;
}

}  // namespace kq_style_pictures
