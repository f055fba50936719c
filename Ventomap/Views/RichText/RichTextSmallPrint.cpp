/*
 * Decides whether a text is too small to read on a pixel picture, and draws the bar that stands in
 * for it. IsBelowAPixel measures the largest font through the context's current transform; DrawBar
 * weighs how much of a pixel the box can cover and fills it with the text's main colour at low
 * alpha. Both depend on the transform set at the time of the call, so it should be the same for
 * the two.
 */
#include "RichTextSmallPrint.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <cairo.h>

#include "CGYBrush.h"
#include "CGYQuartzDraw.h"
#include "GYShadow.h"

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::RgbColor;

namespace {

// The automatic colour.
constexpr RgbColor kBlack = 0;

// Empty runs don't count, as they show no glyphs; a text without characters gives 0.
double LargestPointSize(AttributedText const& text)
{
    double largest = 0.0;
    for (AttributeRun const& run : text.Runs())
        if (run.length > 0)
            largest = std::max(largest, run.attributes.PointSize());
    return largest;
}

// The foreground most characters have.
RgbColor MainColour(AttributedText const& text)
{
    // Characters without a colour are counted together with explicitly black ones. On a tie the
    // lowest colour value wins, because the map is sorted and max_element returns the first of
    // equals.
    std::map<RgbColor, std::size_t> lengths;
    for (AttributeRun const& run : text.Runs())
        lengths[run.attributes.foreground.value_or(kBlack)] += run.length;
    auto const most = std::max_element(lengths.begin(), lengths.end(),
                                       [](auto const& a, auto const& b) { return a.second < b.second; });
    return most != lengths.end() ? most->first : kBlack;
}

// Red in the low byte, as the text model keeps it.
std::uint8_t Channel(RgbColor colour, int shift)
{
    // For 0xFF8040, shift 0 gives 0x40 (red), 8 gives 0x80 (green) and 16 gives 0xFF (blue).
    return static_cast<std::uint8_t>((colour >> shift) & 0xFF);
}

}  // namespace

bool RichTextSmallPrint::IsBelowAPixel(CGYQuartzDraw& device, AttributedText const& text)
{
    cairo_t* context = device.GetCGContext();
    if (context == nullptr || cairo_surface_get_type(cairo_get_target(context)) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    // A vertical vector as long as the font size goes through the transform, and its length is
    // taken afterwards, so a rotated text is measured correctly too. A 12-point font at scale 0.05
    // gives 0.6 pixels and is below the limit; at 0.1 it gives 1.2 and is not.
    double dx = 0.0;
    double dy = LargestPointSize(text);
    cairo_user_to_device_distance(context, &dx, &dy);
    double const pixels = std::hypot(dx, dy);
    return std::isfinite(pixels) && pixels < kReadablePixels;
}

void RichTextSmallPrint::DrawBar(CGYQuartzDraw& device, AttributedText const& text, TQKRect<double> const& box)
{
    // The most a pixel can take of the bar: all of it, or the share of the
    // pixel it covers.
    GYDeviceBox const covered = GYUserToDeviceBox(device.GetCGContext(), box.left, box.top, box.right, box.bottom);
    // A box 20 pixels wide and 0.1 tall reaches 0.25 * 1 * 0.1 = 0.025 and is drawn; at 0.007 tall
    // it reaches 0.00175, under the limit of about 0.00196, and is left out.
    double const reach = kInkShare * std::min(1.0, covered.x2 - covered.x1) * std::min(1.0, covered.y2 - covered.y1);
    // Written as a negation so that a NaN also leaves the bar out.
    if (!(reach >= kUnseenInk))
        return;
    RgbColor const colour = MainColour(text);
    GY_COLOR ink;
    // The alpha is 0.25 * 255 = 63.75, rounded to 64.
    ink.SetColorARGB(GY_ARGB{static_cast<std::uint8_t>(std::lround(kInkShare * 255.0)), Channel(colour, 0),
                             Channel(colour, 8), Channel(colour, 16)});
    device.BeginPath();
    device.AddRectangle(box.left, box.top, box.Width(), box.Height());
    device.FillPath(CGYBrush(CGYBrush::kSolid, ink, ink));
}
