/*
 * Draws soft shadows through an alpha-only layer: the shape is drawn into the layer's context,
 * then compositing blurs the layer's bytes and paints the shadow colour through them onto the
 * target. The constructor sizes the layer from the clip, the covered box and the blur's reach;
 * when it stops before making a context, compositing does nothing. Reach and blur share the same
 * box widths, so the margin matches how far the blur spreads.
 */
#include "GYShadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kBoxPasses = 3;

// The widths of three box filters whose succession is close to a Gaussian
// of sigma: odd widths, the smaller ones first.
std::array<int, kBoxPasses> BoxWidths(double sigma)
{
    // Widths of 1 leave the plane as it is; the negated test sends a NaN sigma here too.
    std::array<int, kBoxPasses> widths{1, 1, 1};
    if (!(sigma > 0))
        return widths;
    sigma = std::min(sigma, GYShadow::kMaxBlur);
    double const ideal = std::sqrt(12.0 * sigma * sigma / kBoxPasses + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    int const upper = lower + 2;
    // How many passes take the smaller width so that the three variances add up to about sigma
    // squared. For sigma 2, ideal is 4.12, lower 3 and upper 5; m is 1.5 and rounds to 2, giving
    // widths 3, 3, 5.
    double const m = (12.0 * sigma * sigma - kBoxPasses * lower * lower - 4.0 * kBoxPasses * lower -
                      3.0 * kBoxPasses) / (-4.0 * lower - 4.0);
    int const smaller = static_cast<int>(std::lround(m));
    for (int i = 0; i < kBoxPasses; ++i)
        widths[static_cast<std::size_t>(i)] = i < smaller ? lower : upper;
    return widths;
}

// One box pass along a line of count values spaced step apart; beyond the
// ends the plane is transparent.
void BoxLine(unsigned char* line, int count, int step, int radius, std::vector<unsigned char>& scratch)
{
    // The line is overwritten as the window moves along it, so the sums come from a copy.
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = line[i * step];
    int const width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= std::min(radius, count - 1); ++i)
        sum += scratch[static_cast<std::size_t>(i)];
    for (int i = 0; i < count; ++i) {
        // Adding half the width rounds to nearest: 0, 0, 90, 0, 0 with radius 1 becomes 0, 30, 30,
        // 30, 0.
        line[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
        int const entering = i + radius + 1;
        int const leaving = i - radius;
        if (entering < count)
            sum += scratch[static_cast<std::size_t>(entering)];
        if (leaving >= 0)
            sum -= scratch[static_cast<std::size_t>(leaving)];
    }
}

}  // namespace

int GYBlurReach(double sigma)
{
    int reach = 0;
    for (int width : BoxWidths(sigma))
        reach += width / 2;
    return reach;
}

void GYBlurAlpha(unsigned char* data, int width, int height, int stride, double sigma)
{
    std::vector<unsigned char> scratch;
    for (int boxWidth : BoxWidths(sigma)) {
        int const radius = boxWidth / 2;
        if (radius == 0)
            continue;
        for (int y = 0; y < height; ++y)
            BoxLine(data + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, scratch);
        for (int x = 0; x < width; ++x)
            BoxLine(data + x, height, stride, radius, scratch);
    }
}

GYDeviceBox GYUserToDeviceBox(cairo_t* context, double x1, double y1, double x2, double y2)
{
    double xs[4] = {x1, x2, x2, x1};
    double ys[4] = {y1, y1, y2, y2};
    GYDeviceBox box;
    // Under a rotation or skew any corner can be the outermost, so all four are transformed.
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(context, &xs[i], &ys[i]);
        if (i == 0) {
            box = {xs[0], ys[0], xs[0], ys[0]};
            continue;
        }
        box.x1 = std::min(box.x1, xs[i]);
        box.y1 = std::min(box.y1, ys[i]);
        box.x2 = std::max(box.x2, xs[i]);
        box.y2 = std::max(box.y2, ys[i]);
    }
    return box;
}

GYShadowLayer::GYShadowLayer(cairo_t* target, GYShadow const& shadow, GYDeviceBox const& covered)
    : m_target(target), m_shadow(shadow)
{
    if (!shadow.IsVisible())
        return;
    double const sigma = shadow.blur / 2;
    int const reach = GYBlurReach(sigma);

    // The clip in device space.
    double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    cairo_save(target);
    cairo_identity_matrix(target);
    cairo_clip_extents(target, &cx1, &cy1, &cx2, &cy2);
    cairo_restore(target);
    // A blurred pixel depends on what lies within the blur's reach, so the
    // layer reaches that far around the part of the operation that lies
    // under the clip moved back by the offset.
    double const x1 = std::max(covered.x1, cx1 - shadow.offsetX) - reach;
    double const y1 = std::max(covered.y1, cy1 - shadow.offsetY) - reach;
    double const x2 = std::min(covered.x2, cx2 - shadow.offsetX) + reach;
    double const y2 = std::min(covered.y2, cy2 - shadow.offsetY) + reach;
    if (!(x2 > x1 && y2 > y1))
        return;
    double const left = std::floor(x1), top = std::floor(y1);
    double const width = std::ceil(x2) - left, height = std::ceil(y2) - top;
    // Checked as doubles, before the casts to int below could overflow.
    if (!(width * height <= static_cast<double>(kMaxPixels)) || std::fabs(left) > 1e9 || std::fabs(top) > 1e9)
        return;

    m_x = static_cast<int>(left);
    m_y = static_cast<int>(top);
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
        return;
    // Device point (left, top) lands on the layer's pixel (0, 0), so the target's own matrix can
    // be used unchanged below.
    cairo_surface_set_device_offset(m_surface, -left, -top);
    m_context = cairo_create(m_surface);
    cairo_matrix_t matrix;
    cairo_get_matrix(target, &matrix);
    cairo_set_matrix(m_context, &matrix);
    cairo_set_antialias(m_context, cairo_get_antialias(target));
    cairo_set_tolerance(m_context, cairo_get_tolerance(target));
}

GYShadowLayer::~GYShadowLayer()
{
    if (m_context != nullptr)
        cairo_destroy(m_context);
    if (m_surface != nullptr)
        cairo_surface_destroy(m_surface);
}

void GYShadowLayer::Composite()
{
    if (m_context == nullptr)
        return;
    // The null context also marks the layer as used, so a second call does not blur and paint
    // again.
    cairo_destroy(m_context);
    m_context = nullptr;
    cairo_surface_flush(m_surface);
    GYBlurAlpha(cairo_image_surface_get_data(m_surface), cairo_image_surface_get_width(m_surface),
                cairo_image_surface_get_height(m_surface), cairo_image_surface_get_stride(m_surface),
                m_shadow.blur / 2);
    cairo_surface_mark_dirty(m_surface);
    // The mask call is given the layer's position itself; a device offset left in place would
    // shift the layer a second time.
    cairo_surface_set_device_offset(m_surface, 0, 0);

    cairo_save(m_target);
    cairo_identity_matrix(m_target);
    GYColorComponents const& c = m_shadow.colour;
    cairo_set_source_rgba(m_target, c.red, c.green, c.blue, c.alpha);
    cairo_mask_surface(m_target, m_surface, m_x + m_shadow.offsetX, m_y + m_shadow.offsetY);
    cairo_restore(m_target);
}
