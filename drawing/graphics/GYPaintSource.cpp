/*
 * Sets up a Cairo context's source and line style from pens and brushes. Colours are first turned
 * into components from 0 to 1; a solid brush uses them directly, a hatch draws them into a small
 * repeating cell, and a gradient uses them as its two end stops. Hatches are placed relative to a
 * base transform and gradients relative to the path's bounds. A brush that can't be set up gives
 * false and leaves the context's source as it was.
 */
#include "GYPaintSource.h"

#include "GYDrawFunc.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Dash lengths of the fixed line patterns, in the units of the current
// space.
struct FixedDash {
    LinePatterns pattern;
    // Alternating lengths, drawn then skipped: {3, 1, 1, 1} is a dash of 3, a gap of 1, a dot of 1
    // and a gap of 1.
    std::vector<double> lengths;
};

// Null for a pattern not in the table, which GYApplyPen draws as an unbroken line. The table is
// static, so the returned pointer stays valid.
std::vector<double> const* FixedDashLengths(LinePatterns pattern)
{
    static FixedDash const kDashes[] = {
        {lpDash, {3, 2}},
        {lpDot, {1, 1}},
        {lpDashDot, {3, 1, 1, 1}},
        {lpDashDotDot, {3, 1, 1, 1, 1, 1}},
    };
    for (FixedDash const& dash : kDashes)
        if (dash.pattern == pattern)
            return &dash.lengths;
    return nullptr;
}

// Cairo puts the whole context into an error state on a negative length or when all are zero, and
// then ignores further drawing. An empty list totals 0 and is refused as well. The last test
// catches finite lengths whose sum overflows.
bool IsUsableDash(std::vector<double> const& lengths)
{
    double total = 0;
    for (double length : lengths) {
        if (!std::isfinite(length) || length < 0)
            return false;
        total += length;
    }
    return total > 0 && std::isfinite(total);
}

// Cairo's ARGB32 holds colour already multiplied by alpha, in one native 32-bit value with alpha
// on top. Full red at alpha 0.5 gives 127.5, rounded to 128, for both alpha and red: 0x80800000.
std::uint32_t PremultipliedPixel(GYColorComponents const& c)
{
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255.0)); };
    return byte(c.alpha) << 24 | byte(c.red * c.alpha) << 16 | byte(c.green * c.alpha) << 8 | byte(c.blue * c.alpha);
}

constexpr int kCell = 8;

bool SetHatchSource(cairo_t* context, unsigned char const* bits, GYColorComponents const& foreground,
                    GYColorComponents const& background, cairo_matrix_t const& baseMatrix)
{
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell, kCell);
    if (cairo_surface_status(cell) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(cell);
        return false;
    }
    std::uint32_t const fore = PremultipliedPixel(foreground);
    std::uint32_t const back = PremultipliedPixel(background);
    unsigned char* const data = cairo_image_surface_get_data(cell);
    int const stride = cairo_image_surface_get_stride(cell);
    for (int row = 0; row < kCell; ++row) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(data + row * stride);
        for (int column = 0; column < kCell; ++column) {
            // A clear bit shows the foreground and a set bit the background, with the highest bit
            // leftmost. A row of 0xF0 is thus four background pixels, then four foreground ones.
            // Without bits the whole cell is background.
            bool const showsForeground = bits != nullptr && (bits[row] & (0x80u >> column)) == 0;
            pixels[column] = showsForeground ? fore : back;
        }
    }
    // Cairo must be told that the pixels were written behind its back, or it may use stale
    // contents.
    cairo_surface_mark_dirty(cell);

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cell);
    // The pattern holds its own reference to the cell, so ours can go at once.
    cairo_surface_destroy(cell);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // Without this, Cairo would blend neighbouring cell pixels when the hatch is scaled, blurring
    // its lines.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // User space to base space: through the current transform to device
    // space, then back through the base transform.
    cairo_matrix_t current, baseInverse = baseMatrix, toBase;
    cairo_get_matrix(context, &current);
    cairo_matrix_invert(&baseInverse);
    // A pattern matrix maps user space to the pattern, and multiply applies its first operand
    // first. With a current scale of 6 and a base scale of 2, user x = 1 goes to device 6 and then
    // to cell column 3. The hatch so keeps its size and origin in base space whatever the current
    // transform adds.
    cairo_matrix_multiply(&toBase, &current, &baseInverse);
    cairo_pattern_set_matrix(pattern, &toBase);
    // Cairo ties the pattern to the transform in force at this call, so the transform must already
    // be the one the brush is meant for.
    cairo_set_source(context, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

bool SetGradientSource(cairo_t* context, CGYBrush const& brush, TQKRect<double> const& pathBounds)
{
    TQKPoint<double> from, to;
    if (!GYGradientAxis(brush, from, to))
        return false;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    GYColorComponents const fore = GYPaintComponents(brush.GetForeground());
    GYColorComponents const back = GYPaintComponents(brush.GetBackground());
    cairo_pattern_add_color_stop_rgba(gradient, 0, fore.red, fore.green, fore.blue, fore.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, back.red, back.green, back.blue, back.alpha);
    // Beyond the two ends of the axis nothing is painted; the end colours don't run on.
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_NONE);
    cairo_matrix_t toBounds;
    // Moves the gradient's origin to the top left of the path's bounds: with bounds starting at
    // (10, 20), user point (10, 20) is (0, 0) on the axis.
    cairo_matrix_init_translate(&toBounds, -pathBounds.left, -pathBounds.top);
    cairo_pattern_set_matrix(gradient, &toBounds);
    cairo_set_source(context, gradient);
    cairo_pattern_destroy(gradient);
    return true;
}

GYColorComponents Components(GY_COLOR const& colour, bool useAlpha)
{
    GY_ARGB const argb = colour.GetConvertedARGB();
    return {argb.red / 255.0, argb.green / 255.0, argb.blue / 255.0, useAlpha ? argb.alpha / 255.0 : 1.0};
}

}  // namespace

// Alpha counts only for colours of the ARGB kind; any other kind paints opaque, whatever alpha its
// conversion yields.
GYColorComponents GYPaintComponents(GY_COLOR const& colour)
{
    return Components(colour, colour.GetKind() == GY_COLOR::kARGB);
}

// Unlike GYPaintComponents, takes the converted alpha for every kind of colour.
GYColorComponents GYShadowComponents(GY_COLOR const& colour)
{
    return Components(colour, true);
}

void GYApplyPen(cairo_t* context, CGYPen const& pen)
{
    cairo_set_line_width(context, pen.GetWidth());
    GYColorComponents const c = GYPaintComponents(pen.GetColor());
    cairo_set_source_rgba(context, c.red, c.green, c.blue, c.alpha);
    std::vector<double> const* lengths =
        pen.GetPattern() == lpCustom ? &pen.GetDashLengths() : FixedDashLengths(pen.GetPattern());
    // Cairo keeps the dash between calls, so the other branch must clear it or a solid line would
    // inherit the previous pen's dashes.
    if (lengths != nullptr && IsUsableDash(*lengths))
        cairo_set_dash(context, lengths->data(), static_cast<int>(lengths->size()), 0);
    else
        cairo_set_dash(context, nullptr, 0, 0);
}

bool GYSetBrushSource(cairo_t* context, CGYBrush const& brush, TQKRect<double> const& pathBounds,
                      cairo_matrix_t const& baseMatrix)
{
    switch (brush.GetKind()) {
    case CGYBrush::kSolid: {
        GYColorComponents const c = GYPaintComponents(brush.GetForeground());
        cairo_set_source_rgba(context, c.red, c.green, c.blue, c.alpha);
        return true;
    }
    case CGYBrush::kStandardPattern:
    case CGYBrush::kPatternBits:
        return SetHatchSource(context, GetPattern(&brush), GYPaintComponents(brush.GetForeground()),
                              GYPaintComponents(brush.GetBackground()), baseMatrix);
    case CGYBrush::kLinearGradient:
        return SetGradientSource(context, brush, pathBounds);
    default:
        return false;
    }
}

// Finds the axis relative to the bounds' top left corner. Only the difference between the brush's
// points matters, not where they lie. `from` and `to` are left unset when this returns false.
bool GYGradientAxis(CGYBrush const& brush, TQKPoint<double>& from, TQKPoint<double>& to)
{
    TQKPoint<double> const& start = brush.GetStart();
    TQKPoint<double> const& end = brush.GetEnd();
    double dx = end.x - start.x;
    double dy = end.y - start.y;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    // Tiny differences are flattened to 0 so that a nearly level or upright axis becomes exactly
    // so. If both vanish there is no direction to shade along, and the brush is refused.
    if (std::fabs(dx) <= kGYSamePlace)
        dx = 0;
    if (std::fabs(dy) <= kGYSamePlace)
        dy = 0;
    if (dx == 0 && dy == 0)
        return false;
    // A negative difference starts from the far side, so that both ends have coordinates of 0 or
    // more. With dx = -30 and dy = 40, the axis runs from (30, 0) to (0, 40).
    from = TQKPoint<double>(dx < 0 ? -dx : 0, dy < 0 ? -dy : 0);
    to = TQKPoint<double>(from.x + dx, from.y + dy);
    return true;
}
