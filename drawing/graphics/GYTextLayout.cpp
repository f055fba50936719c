/*
 * Wraps one Pango layout from construction to release and answers its measurements in points. Both
 * constructors put the style on first and the text last; the box form also sets width, wrapping
 * and alignment. The measuring methods change nothing: the overall size comes from the logical
 * extents, while the element widths come from a walk over the laid-out characters that is matched
 * back to the text by byte index.
 */
#include "GYTextLayout.h"

#include "GYFontMap.h"
#include "GYTextStyle.h"
#include "GYWideText.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace {

// Pango counts in 1/1024 of a point: 1536 units are 1.5 points.
double Points(int pangoUnits)
{
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// Pango's alignments are edges of the box: the start of a right-to-left
// line is its right edge.
PangoAlignment AlignmentOf(GYTextLayout::Flush flush, bool rightToLeft)
{
    switch (flush) {
    case GYTextLayout::Flush::Centre: return PANGO_ALIGN_CENTER;
    case GYTextLayout::Flush::End: return rightToLeft ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
    case GYTextLayout::Flush::Start: break;
    }
    return rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
}

}  // namespace

GYTextLayout::GYTextLayout(GYTextStyle const& style, std::string const& utf8)
    : m_layout(GYFontMap::Shared().NewLayout())
{
    style.Apply(m_layout);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
}

GYTextLayout::GYTextLayout(GYTextStyle const& style, std::string const& utf8, double width, Flush flush,
                           bool rightToLeft)
    : m_layout(GYFontMap::Shared().NewLayout(rightToLeft))
{
    style.Apply(m_layout);
    // A width Pango cannot hold (or none at all) breaks after every
    // character rather than not at all.
    double const units = std::clamp(width * PANGO_SCALE, 0.0, static_cast<double>(G_MAXINT / 2));
    // Pango takes -1 as no wrapping at all, which the lower bound of 0 keeps a negative width from
    // becoming. A width of 100 points is passed as 102400 units.
    pango_layout_set_width(m_layout, static_cast<int>(units));
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(m_layout, AlignmentOf(flush, rightToLeft));
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
}

GYTextLayout::~GYTextLayout()
{
    g_object_unref(m_layout);
}

void GYTextLayout::Logical(PangoRectangle& rect) const
{
    // The ink rectangle is not asked for: the logical one also counts spaces and line spacing,
    // which ink leaves out.
    pango_layout_get_extents(m_layout, nullptr, &rect);
}

double GYTextLayout::Width() const
{
    PangoRectangle rect;
    Logical(rect);
    return Points(rect.width);
}

double GYTextLayout::Height() const
{
    PangoRectangle rect;
    Logical(rect);
    return Points(rect.height);
}

int GYTextLayout::ElementWidths(GYWideText const& text, double* widths, int max) const
{
    int const count = std::min(text.ElementCount(), max);
    if (count <= 0 || widths == nullptr)
        return 0;
    // Each character's share of its cluster, by the byte it starts at.
    std::unordered_map<int, int> advance;
    // The iterator runs in visual order, which in right-to-left text differs from the order of the
    // elements, so advances are stored by byte index and looked up afterwards.
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    do {
        PangoRectangle rect;
        pango_layout_iter_get_char_extents(iter, &rect);
        // Only the size of a width counts, so one reported as negative still adds to the advance.
        advance[pango_layout_iter_get_index(iter)] += std::abs(rect.width);
    } while (pango_layout_iter_next_char(iter));
    pango_layout_iter_free(iter);

    for (int i = 0; i < count; ++i) {
        // The second half of a pair is treated as not found and gets 0, as does a character the
        // walk did not report.
        auto const found = text.IsTrailingHalf(i) ? advance.end() : advance.find(text.ByteOf(i));
        widths[i] = found != advance.end() ? Points(found->second) : 0.0;
    }
    return count;
}
