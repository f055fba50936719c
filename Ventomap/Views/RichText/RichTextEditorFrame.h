#pragma once
// Where the in-place editor of a rich text stands over its view, decided
// without a toolkit. The editing rectangle is the text's place at the
// view's zoom; the text wraps at the larger of that rectangle's width and
// the service's preferred width (in the text's own units, so 227 wraps at
// 454 pixels at 200 %). The editor is never narrower than the rectangle and
// grows with a line up to the wrap width; a text taller than the rectangle
// scrolls inside it.

#include <functional>

#include "TQKRect.h"
#include "TQKSize.h"

struct SRichTextEditorFrame {
    // In view units.
    TQKRect<double> frame;
    // In the text's units (unzoomed).
    double wrapWidth = 0.0;
    // The text's laid-out size at the wrap width, in its own units.
    TQKSize<double> textSize;
    bool scrolls = false;
};

// measure: the text's laid-out size (its own units) wrapped at a width.
SRichTextEditorFrame PlaceRichTextEditor(TQKRect<double> const& rect, double preferredWidth, double zoom,
                                         std::function<TQKSize<double>(double width)> const& measure);
