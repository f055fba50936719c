// A scene of 10,000 shapes on a 4,000 x 4,000 bitmap (solid, hatched and
// gradient fills; dashed Bezier strokes), drawn through the graphics device
// and, as the yardstick, with Cairo alone doing the same work: a pattern
// cell and a gradient made per fill, the dash set per stroke. The device
// should stay within 1.3 times the Cairo time.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "CGYQuartzDraw.h"
#include "GYBMContext.h"
#include "GYDrawFunc.h"

namespace {

// Times one scene drawn along two routes, so that the cost of the graphics device can be read
// against plain Cairo. Both benchmarks build the same shapes before timing starts, draw into a
// bitmap of the same size and format, and flush at the end of each iteration. The Cairo route
// repeats by hand what the pattern numbers select in the device route, so a change to a shape's
// geometry or pattern on one side must be matched on the other.
constexpr int kSide = 4000;
constexpr int kShapes = 10000;

// MakeScene casts i % 4 to this type, so the enumerators must stay numbered 0 to 3. Each kind gets
// 2,500 of the 10,000 shapes.
enum class Kind { Solid, Hatch, Gradient, DashedCurve };

struct Shape {
    Kind kind;
    double x, y, width, height;
    int pattern;
    std::uint8_t red, green, blue;
};

// The same scene every run: a small linear congruential generator.
std::vector<Shape> MakeScene()
{
    std::uint32_t state = 12345;
    auto next = [&](int range) {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus. The low
        // eight bits are dropped below because they repeat after short cycles. The first call
        // turns 12345 into 87628868, shifted to 342300, and with the range 3900 it yields 3000 as
        // the first x.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    std::vector<Shape> scene;
    scene.reserve(kShapes);
    for (int i = 0; i < kShapes; ++i) {
        Shape shape;
        shape.kind = static_cast<Kind>(i % 4);
        // The corner is at most 3899 and a side at most 89, so a shape ends at 3988 or before and
        // none is clipped by the bitmap.
        shape.x = next(kSide - 100);
        shape.y = next(kSide - 100);
        shape.width = 10 + next(80);
        shape.height = 10 + next(80);
        // The solid case draws no number here and the others draw one, so changing a case shifts
        // every later value of the scene.
        switch (shape.kind) {
        case Kind::Hatch: shape.pattern = kFirstHatchFill + next(kCustomPatternCount); break;
        case Kind::Gradient: shape.pattern = kFirstGradientFill + next(4); break;
        case Kind::DashedCurve: shape.pattern = kFirstDashedLinePattern + next(kLineStyleMaskRows); break;
        case Kind::Solid: shape.pattern = 1; break;
        }
        shape.red = static_cast<std::uint8_t>(next(256));
        shape.green = static_cast<std::uint8_t>(next(256));
        shape.blue = static_cast<std::uint8_t>(next(256));
        scene.push_back(shape);
    }
    return scene;
}

GY_COLOR ColourOf(Shape const& shape)
{
    GY_COLOR colour;
    colour.SetColorRGB({0, shape.red, shape.green, shape.blue});
    return colour;
}

GY_COLOR White()
{
    GY_COLOR colour;
    colour.SetColorRGB(GY_ARGB::clWhite);
    return colour;
}

void DrawThroughDevice(CGYQuartzDraw& device, std::vector<Shape> const& scene)
{
    GY_COLOR const white = White();
    for (Shape const& shape : scene) {
        TQKRect<double> const box(shape.x, shape.y, shape.x + shape.width, shape.y + shape.height);
        device.BeginPath();
        switch (shape.kind) {
        case Kind::Solid:
            device.AddRectangle(shape.x, shape.y, shape.width, shape.height);
            device.FillPath(CreatePatternGYBrush(shape.pattern, ColourOf(shape), white, &box));
            break;
        case Kind::Hatch:
            device.AddEllipse(shape.x, shape.y, shape.width, shape.height);
            device.FillPath(CreatePatternGYBrush(shape.pattern, ColourOf(shape), white, &box));
            break;
        case Kind::Gradient:
            device.AddRectangle(shape.x, shape.y, shape.width, shape.height);
            device.FillPath(CreatePatternGYBrush(shape.pattern, ColourOf(shape), white, &box));
            break;
        case Kind::DashedCurve:
            // The inner control points lie on the bottom edge of the box, so the curve sags to
            // three quarters of the height: 60 units for a height of 80.
            device.AddBezier({shape.x, shape.y}, {shape.x, shape.y + shape.height},
                             {shape.x + shape.width, shape.y + shape.height}, {shape.x + shape.width, shape.y});
            device.DrawPath(CreatePatternGYPen(shape.pattern, ColourOf(shape), 2.0));
            break;
        }
    }
}

// What a careful Cairo program does for the same scene.
void SetHatch(cairo_t* context, unsigned char const* bits, Shape const& shape)
{
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    unsigned char* data = cairo_image_surface_get_data(cell);
    int const stride = cairo_image_surface_get_stride(cell);
    // A pixel is one native 32-bit word with alpha on top: red 0x10, green 0x20, blue 0x30 give
    // 0xFF102030. At full alpha the premultiplied channels equal the plain ones.
    std::uint32_t const fore = 0xFF000000u | std::uint32_t{shape.red} << 16 | std::uint32_t{shape.green} << 8 |
                               shape.blue;
    for (int row = 0; row < 8; ++row) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(data + row * stride);
        // The highest bit is the leftmost pixel. A clear bit takes the shape's colour and a set
        // bit white, so the byte 0x80 gives one white pixel and seven coloured ones.
        for (int column = 0; column < 8; ++column)
            pixels[column] = (bits[row] & (0x80u >> column)) == 0 ? fore : 0xFFFFFFFFu;
    }
    cairo_surface_mark_dirty(cell);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cell);
    // The pattern holds its own reference to the cell, so this one can be dropped at once. The
    // same goes for the pattern after cairo_set_source.
    cairo_surface_destroy(cell);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(context, pattern);
    cairo_pattern_destroy(pattern);
}

void SetGradient(cairo_t* context, Shape const& shape)
{
    // The literals must agree with the numbers MakeScene counts from kFirstGradientFill. Pattern
    // 40 is horizontal and reversed: with x 100 and width 50 the line runs from 150 to 100, so the
    // shape's colour is at the right edge and white at the left.
    bool const horizontal = shape.pattern <= 40;
    bool const reversed = shape.pattern == 40 || shape.pattern == 42;
    double const length = horizontal ? shape.width : shape.height;
    double const from = reversed ? length : 0, to = reversed ? 0 : length;
    cairo_pattern_t* gradient = horizontal
                                    ? cairo_pattern_create_linear(shape.x + from, 0, shape.x + to, 0)
                                    : cairo_pattern_create_linear(0, shape.y + from, 0, shape.y + to);
    cairo_pattern_add_color_stop_rgb(gradient, 0, shape.red / 255.0, shape.green / 255.0, shape.blue / 255.0);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 1, 1, 1);
    cairo_set_source(context, gradient);
    cairo_pattern_destroy(gradient);
}

void DrawWithCairo(cairo_t* context, std::vector<Shape> const& scene)
{
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    for (Shape const& shape : scene) {
        switch (shape.kind) {
        case Kind::Solid:
            cairo_rectangle(context, shape.x, shape.y, shape.width, shape.height);
            cairo_set_source_rgb(context, shape.red / 255.0, shape.green / 255.0, shape.blue / 255.0);
            cairo_fill(context);
            break;
        case Kind::Hatch:
            cairo_save(context);
            // The unit circle is stretched over the box: x 100, y 50, width 40, height 20 give the
            // centre (120, 60) and the radii 20 and 10.
            cairo_translate(context, shape.x + shape.width / 2, shape.y + shape.height / 2);
            cairo_scale(context, shape.width / 2, shape.height / 2);
            cairo_arc(context, 0, 0, 1, 0, 2 * std::numbers::pi);
            // The restore leaves the path in place but removes the scaling. It must come before
            // SetHatch, or the cell would be stretched with the ellipse.
            cairo_restore(context);
            SetHatch(context, CustomPatterns[shape.pattern - kFirstHatchFill], shape);
            cairo_fill(context);
            break;
        case Kind::Gradient:
            cairo_rectangle(context, shape.x, shape.y, shape.width, shape.height);
            SetGradient(context, shape);
            cairo_fill(context);
            break;
        case Kind::DashedCurve: {
            int const row = shape.pattern - kFirstDashedLinePattern;
            int const period = GetLineStyleMaskPeriod(row);
            // Only the first period entries are filled and handed to Cairo, so the period must not
            // exceed kLineStyleMaskColumns.
            double dashes[kLineStyleMaskColumns];
            for (int i = 0; i < period; ++i)
                dashes[i] = LineStyleMask[row][i] * kTenthMillimetreInPixels;
            cairo_move_to(context, shape.x, shape.y);
            cairo_curve_to(context, shape.x, shape.y + shape.height, shape.x + shape.width, shape.y + shape.height,
                           shape.x + shape.width, shape.y);
            cairo_set_source_rgb(context, shape.red / 255.0, shape.green / 255.0, shape.blue / 255.0);
            cairo_set_line_width(context, 2.0);
            cairo_set_dash(context, dashes, period, 0);
            cairo_stroke(context);
            break;
        }
        }
    }
}

void BM_SceneThroughDevice(benchmark::State& state)
{
    std::vector<Shape> const scene = MakeScene();
    GYBMContext bitmap;
    bitmap.Create(kSide, kSide, GYPF_ARGB_PREMULTIPLIED);
    for (auto _ : state) {
        // The device is made anew in each iteration, so its construction and destruction are part
        // of the measured time.
        CGYQuartzDraw device(&bitmap);
        DrawThroughDevice(device, scene);
        cairo_surface_flush(bitmap.GetSurface());
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_SceneThroughDevice)->Unit(benchmark::kMillisecond);

void BM_SceneWithCairoAlone(benchmark::State& state)
{
    std::vector<Shape> const scene = MakeScene();
    GYBMContext bitmap;
    bitmap.Create(kSide, kSide, GYPF_ARGB_PREMULTIPLIED);
    for (auto _ : state) {
        cairo_t* context = bitmap.GetContext();
        // Keeps the fill rule, line width, dash and source set while drawing from carrying over
        // into the next iteration.
        cairo_save(context);
        DrawWithCairo(context, scene);
        cairo_restore(context);
        cairo_surface_flush(bitmap.GetSurface());
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_SceneWithCairoAlone)->Unit(benchmark::kMillisecond);

}  // namespace
