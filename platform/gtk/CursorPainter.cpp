/*
 * Makes toolkit cursors from the shapes of the cursor table. System shapes become named cursors; a
 * drawn shape's name is looked up as a glyph, the glyph is traced as one cairo path, and the path
 * is stroked twice into a small picture that becomes a texture. The helpers below only add to the
 * current path, and nothing is visible until Paint strokes it. The shared cache calls MakeCursor,
 * so a drawn picture is painted at the first request for its identifier.
 */
#include "CursorPainter.h"

#include <cairo.h>
#include <gdkmm/memorytexture.h>
#include <glibmm/bytes.h>

#include <array>
#include <cmath>
#include <string_view>

namespace platform::gtk {

namespace cursor_painter {

// Side of the square picture in pixels. The coordinates in Trace are written for this grid and do
// not scale with it.
constexpr int kSize = 24;

enum class EGlyph { ArrowsH, ArrowsV, ArrowsDiagRight, ArrowsDiagLeft, Hand, Plus, Pencil, Cross, Stop, Move, ZoomIn, ZoomOut, ZoomBox, Link, Collapse, Expand };

// The name must match the cursor table's spelling exactly; a name that differs draws a cross
// without any error.
struct SGlyphOf {
    std::string_view name;
    EGlyph glyph;
};

constexpr std::array<SGlyphOf, 22> kGlyphs = {{
    {"CUR_RESIZE_HORIZ", EGlyph::ArrowsH},
    {"CUR_RESIZE_VERTICAL", EGlyph::ArrowsV},
    {"CUR_RESIZE_DIAGONAL_RIGHT", EGlyph::ArrowsDiagRight},
    {"CUR_RESIZE_DIAGONAL_LEFT", EGlyph::ArrowsDiagLeft},
    {"CUR_SCROLL_HAND", EGlyph::Hand},
    {"CUR_COPY", EGlyph::Plus},
    {"CUR_FLOATING", EGlyph::Cross},
    {"CUR_FREEHAND_MODE", EGlyph::Pencil},
    {"CUR_LINE", EGlyph::Cross},
    {"CUR_LINK", EGlyph::Link},
    {"CUR_ELIPSE", EGlyph::Cross},
    {"CUR_RECTANGLE", EGlyph::Cross},
    {"CUR_SPLINE", EGlyph::Cross},
    {"CUR_COLLAPSE", EGlyph::Collapse},
    {"CUR_EXPAND", EGlyph::Expand},
    {"CUR_STOP", EGlyph::Stop},
    {"CUR_MOVE_UP_DOWN", EGlyph::ArrowsV},
    {"CUR_MOVE_RIGHT_LEFT", EGlyph::ArrowsH},
    {"CUR_MOVE", EGlyph::Move},
    {"CUR_RELATIONSHIP", EGlyph::Link},
    {"CUR_ZOOM_BOX", EGlyph::ZoomBox},
    {"CUR_ZOOM_IN", EGlyph::ZoomIn},
}};

EGlyph GlyphOf(std::string_view name)
{
    for (SGlyphOf const& entry : kGlyphs)
        if (entry.name == name)
            return entry.glyph;
    // Zoom out has no row above and is matched here; an unknown name gets the cross, so every
    // drawn shape has a picture.
    return name == "CUR_ZOOM_OUT" ? EGlyph::ZoomOut : EGlyph::Cross;
}

// Starts with a move, so the segment is not joined to whatever was added before it.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

// A double arrow from (x1, y1) to (x2, y2).
void DoubleArrow(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    Line(cr, x1, y1, x2, y2);
    // The angle points from the first end to the second. Adding half a turn at the second end
    // makes both heads open back along the shaft. For (2, 8) to (14, 8) the angle is 0, and the
    // barbs end near x 6.1 and 9.9, about 2.8 above and below the line.
    double const angle = std::atan2(y2 - y1, x2 - x1);
    for (auto const& [x, y, a] : {std::array<double, 3>{x1, y1, angle}, std::array<double, 3>{x2, y2, angle + M_PI}}) {
        Line(cr, x, y, x + 5 * std::cos(a + 0.6), y + 5 * std::sin(a + 0.6));
        Line(cr, x, y, x + 5 * std::cos(a - 0.6), y + 5 * std::sin(a - 0.6));
    }
}

void Magnifier(cairo_t* cr, EGlyph glyph)
{
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 9, 9, 7, 0, 2 * M_PI);
    // The handle starts on the rim: at 45 degrees a radius of 7 around (9, 9) reaches about 13.95
    // on both axes.
    Line(cr, 14, 14, 21, 21);
    if (glyph == EGlyph::ZoomIn || glyph == EGlyph::ZoomOut)
        Line(cr, 6, 9, 12, 9);
    if (glyph == EGlyph::ZoomIn)
        Line(cr, 9, 6, 9, 12);
    if (glyph == EGlyph::ZoomBox)
        cairo_rectangle(cr, 6, 6, 6, 6);
}

// The switch has no default, so a new glyph needs its own case or its picture stays blank.
void Trace(cairo_t* cr, EGlyph glyph)
{
    switch (glyph) {
    case EGlyph::ArrowsH: DoubleArrow(cr, 2, 8, 14, 8); break;
    case EGlyph::ArrowsV: DoubleArrow(cr, 8, 2, 8, 14); break;
    case EGlyph::ArrowsDiagRight: DoubleArrow(cr, 3, 13, 13, 3); break;
    case EGlyph::ArrowsDiagLeft: DoubleArrow(cr, 3, 3, 13, 13); break;
    case EGlyph::Move: DoubleArrow(cr, 2, 10, 18, 10); DoubleArrow(cr, 10, 2, 10, 18); break;
    // The palm is a box from y 8 to 18, and the four fingers stand on its top edge at x 5, 8, 11
    // and 14.
    case EGlyph::Hand: cairo_rectangle(cr, 4, 8, 12, 10); for (int f = 0; f < 4; ++f) Line(cr, 5 + 3 * f, 8, 5 + 3 * f, 2); break;
    case EGlyph::Plus: Line(cr, 1, 1, 1, 12); Line(cr, 1, 1, 9, 9); Line(cr, 14, 18, 22, 18); Line(cr, 18, 14, 18, 22); break;
    case EGlyph::Pencil: Line(cr, 1, 1, 4, 9); Line(cr, 1, 1, 9, 4); Line(cr, 4, 9, 16, 21); Line(cr, 9, 4, 21, 16); break;
    case EGlyph::Stop: cairo_new_sub_path(cr); cairo_arc(cr, 10, 10, 8, 0, 2 * M_PI); Line(cr, 4, 16, 16, 4); break;
    case EGlyph::Link: Line(cr, 5, 0, 5, 10); Line(cr, 0, 5, 10, 5); cairo_new_sub_path(cr); cairo_arc(cr, 16, 16, 5, 0, 2 * M_PI); break;
    case EGlyph::Collapse: cairo_rectangle(cr, 1, 1, 12, 12); Line(cr, 4, 7, 10, 7); break;
    case EGlyph::Expand: cairo_rectangle(cr, 1, 1, 12, 12); Line(cr, 4, 7, 10, 7); Line(cr, 7, 4, 7, 10); break;
    case EGlyph::ZoomIn:
    case EGlyph::ZoomOut:
    case EGlyph::ZoomBox: Magnifier(cr, glyph); break;
    case EGlyph::Cross: Line(cr, 4, 0, 4, 9); Line(cr, 0, 4, 9, 4); break;
    }
}

// The glyph stroked white and wide, then black and thin, so it shows on
// any background.
Glib::RefPtr<Gdk::Texture> Paint(EGlyph glyph)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    // Half a pixel moves whole coordinates to pixel centres, which keeps the thin strokes sharper.
    cairo_translate(cr, 0.5, 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Trace(cr, glyph);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3.5);
    // Keeps the path for the black pass. The widths leave (3.5 - 1.5) / 2 = 1 pixel of white on
    // either side.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    int const stride = cairo_image_surface_get_stride(surface);
    // Glib::Bytes::create copies the pixels, so the surface can be destroyed right after. A row
    // takes stride bytes, which is what the size and the texture must use.
    auto bytes = Glib::Bytes::create(cairo_image_surface_get_data(surface), static_cast<gsize>(stride) * kSize);
    cairo_surface_destroy(surface);
    return Gdk::MemoryTexture::create(kSize, kSize, Gdk::MemoryTexture::DEFAULT_FORMAT, bytes,
                                      static_cast<gsize>(stride));
}

}  // namespace cursor_painter

Glib::RefPtr<Gdk::Cursor> MakeCursor(SCursorShape const& shape)
{
    switch (shape.kind) {
    case SCursorShape::EKind::SystemArrow:
        return Gdk::Cursor::create("default");
    case SCursorShape::EKind::SystemText:
        return Gdk::Cursor::create("text");
    case SCursorShape::EKind::Drawn:
        break;
    }
    // The hot spot is in pixels of the picture, from its top left corner.
    return Gdk::Cursor::create(cursor_painter::Paint(cursor_painter::GlyphOf(shape.name)), shape.hotX, shape.hotY);
}

CursorCache<Glib::RefPtr<Gdk::Cursor>>& SharedCursors()
{
    // Built at the first call and kept until the program ends, so all callers share the same drawn
    // cursors.
    static CursorCache<Glib::RefPtr<Gdk::Cursor>> cursors(&MakeCursor);
    return cursors;
}

}  // namespace platform::gtk
