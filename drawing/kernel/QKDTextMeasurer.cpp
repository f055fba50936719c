/*
 * Lays a text out with Pango and returns the rectangle it takes, relative to the box. Without a
 * positive width the text is measured at the origin and the box flags are not used. Otherwise it
 * is laid out in the width, moved down by its vertical alignment and, for a vertical box, turned.
 */
#include "QKDTextMeasurer.h"

#include <utility>

#include "CGYFont.h"
#include "GYBoxTextFlags.h"
#include "GYTextLayout.h"
#include "GYTextStyle.h"
#include "GYWideText.h"

namespace {

TQKRect<double> LogicalRectOf(GYTextLayout const& layout)
{
    PangoRectangle logical{};
    pango_layout_get_extents(layout.Get(), nullptr, &logical);
    // Pango counts in units of 1/PANGO_SCALE, which is 1024, so 2048 becomes 2.0.
    double const scale = 1.0 / PANGO_SCALE;
    return TQKRect<double>(logical.x * scale, logical.y * scale, (logical.x + logical.width) * scale,
                           (logical.y + logical.height) * scale);
}

}  // namespace

TQKRect<double> CQKDTextMeasurer::Measure(std::wstring const& text, CGYFont const& font, int flags, double width,
                                          double height) const
{
    GYWideText const wide(text.c_str(), static_cast<int>(text.size()));
    if (wide.ElementCount() == 0)
        return {};
    GYTextStyle const& style = GYTextStyle::Of(&font);
    if (!(width > 0)) {
        GYTextLayout const line(style, wide.Utf8());
        return TQKRect<double>(0, 0, line.Width(), line.Height());
    }
    GYBoxTextFlags const box(flags);
    // A vertical box 40 wide and 100 high is laid out as 100 by 40; a top-aligned layout rectangle
    // of 0, 0, 60, 15 then comes back as 25, 0, 40, 60.
    if (box.vertical)
        std::swap(width, height);
    GYTextLayout const layout(style, wide.Utf8(), width, box.flush, box.rightToLeft);
    TQKRect<double> placed = LogicalRectOf(layout);
    double top = 0;
    // A layout higher than the box gets a negative top: 30 in a box of 20 starts at -5 centred and
    // at -10 at the bottom.
    if (box.verticalAlign == GYBoxTextFlags::VerticalAlign::Centre)
        top = (height - layout.Height()) / 2;
    else if (box.verticalAlign == GYBoxTextFlags::VerticalAlign::Bottom)
        top = height - layout.Height();
    placed.OffsetRect(0, top);
    if (!box.vertical)
        return placed;
    // Lines run down the box from its right edge: the layout's x runs
    // along y, its y leftwards from the right edge (the box's width is
    // now `height`).
    return TQKRect<double>(height - placed.bottom, placed.left, height - placed.top, placed.right);
}

IQKDTextMeasurer const& IQKDTextMeasurer::Default()
{
    static CQKDTextMeasurer const measurer{};
    return measurer;
}
