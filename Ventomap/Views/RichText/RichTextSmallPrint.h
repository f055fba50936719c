#pragma once
// Text too small to read in a picture: a whole map fitted into a preview
// or a thumbnail draws its topics' names well below a pixel tall, where
// laying them out cost most of the picture and left a faint smudge.
// Such a text is drawn as a bar of its colour over its box, as light as
// the ink its glyphs would have left, and is never laid out. A bar that
// could not move any pixel by one level of 255 is left out: each fill is
// rounded into the picture on its own, so leaving it changes nothing.
//
// Only pixel pictures (image surfaces) take the bar: a vector output (PDF,
// print) keeps the real text, which its reader can enlarge.

#include "AttributedText.h"
#include "TQKRect.h"

class CGYQuartzDraw;

class RichTextSmallPrint {
public:
    // A text whose largest font is under this many device pixels is not
    // read on a picture.
    static constexpr double kReadablePixels = 1.0;
    // The share of a line's box that a text's glyphs ink, about.
    static constexpr double kInkShare = 0.25;
    // Half a level of 255: what a pixel rounds away.
    static constexpr double kUnseenInk = 0.5 / 255.0;

    // True when the text is below a pixel on the device's picture.
    static bool IsBelowAPixel(CGYQuartzDraw& device, platform::text::AttributedText const& text);
    // The bar in the colour most of the text has (black for the automatic
    // colour), over the box, unless it would show nowhere.
    static void DrawBar(CGYQuartzDraw& device, platform::text::AttributedText const& text,
                        TQKRect<double> const& box);
};
