#pragma once
// A rich text laid out by the shared font map, as the rich-text service
// measures and draws it: each paragraph with its own alignment, wrapped at
// a width (at word boundaries, inside words longer than a line) or, at a
// width of 0 or less, not at all. Its size is the widest line (with the
// letter spacing that fitting it counts at its ends), but never wider than
// the wrap width, by the height of all lines; an empty text is one line
// high in the attributes it would start with.
//
// Laid out again at its own width, a text breaks where it broke before
// (lines are filled greedily and none was wider), so a text drawn into a
// box of its measured size shows the lines that were measured; a text
// measured unwrapped stays on its lines. (A paragraph of wrapped lines
// that would break elsewhere at its widest line, its lines being shaped
// again where they were cut, measures as wide as the wrap width.) A
// character wider than the whole width (a box for a character that no font
// has, say) stands out of its line and of the size: a size that held it
// would hold more of the other characters on their lines.

#include <optional>
#include <string>
#include <vector>

#include <pango/pango.h>

#include "AttributedText.h"
#include "TQKSize.h"

class CGYQuartzDraw;
class RichTextFonts;

class RichTextLayout {
public:
    // With the shared font map on the main thread, or with a thread's own
    // fonts.
    RichTextLayout(platform::text::AttributedText const& text, double width);
    RichTextLayout(platform::text::AttributedText const& text, double width, RichTextFonts& fonts);
    ~RichTextLayout();
    RichTextLayout(RichTextLayout const&) = delete;
    RichTextLayout& operator=(RichTextLayout const&) = delete;

    TQKSize<double> Size() const;
    int LineCount() const;
    // The characters (UTF-16 units from the start of the text) each line
    // starts at, in order.
    std::vector<std::size_t> LineStarts() const;

    // The backgrounds and glyphs of the whole lines that fit within the
    // height, the text's top-left corner at (x, y).
    void Draw(CGYQuartzDraw& device, double x, double y, double height) const;

    // A width closer than this to what a line needs still holds it, so a
    // box computed back from a measured size (right - left) keeps its
    // lines.
    static constexpr int kFitTolerance = PANGO_SCALE / 64;

private:
    struct Paragraph {
        PangoLayout* layout = nullptr;
        double top = 0;
        std::size_t start = 0;
        // The widest line, and for a paragraph wrapped into lines the
        // width it was wrapped at (else 0).
        double widest = 0;
        double wrapWidth = 0;
    };

    void AddParagraph(platform::text::AttributedText const& text, std::size_t start, std::size_t end,
                      platform::text::TextAlignment alignment, double width, RichTextFonts& fonts);

    std::vector<Paragraph> m_paragraphs;
    // The height of all lines; the width is worked out when first asked.
    TQKSize<double> m_size;
    mutable std::optional<double> m_width;
};
