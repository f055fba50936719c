#include "RichTextEditorFrame.h"

#include <algorithm>
#include <cmath>

namespace {

// A text measured this much taller than its rectangle still fits: the
// rectangle was computed from the same measure, rounded.
constexpr double kRichTextFitTolerance = 0.5;

}  // namespace

SRichTextEditorFrame PlaceRichTextEditor(TQKRect<double> const& rect, double preferredWidth, double zoom,
                                         std::function<TQKSize<double>(double width)> const& measure)
{
    if (!(zoom > 0) || !std::isfinite(zoom))
        zoom = 1.0;
    SRichTextEditorFrame placed;
    placed.wrapWidth = std::max(rect.Width() / zoom, preferredWidth);
    TQKSize<double> const text = measure(placed.wrapWidth);
    placed.textSize = text;
    double const width = std::max(rect.Width(), std::min(text.Width(), placed.wrapWidth) * zoom);
    placed.frame = TQKRect<double>(rect.left, rect.top, rect.left + width, rect.bottom);
    placed.scrolls = text.Height() * zoom > rect.Height() + kRichTextFitTolerance;
    return placed;
}
