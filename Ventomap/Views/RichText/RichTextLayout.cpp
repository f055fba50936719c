#include "RichTextLayout.h"

#include "RichTextFormatting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CGYQuartzDraw.h"
#include "GYFontMap.h"
#include "RichTextFonts.h"
#include "Utf16Text.h"

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::CharacterAttributes;
using platform::text::TextAlignment;

namespace {

double RichTextPoints(int pangoUnits)
{
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// The UTF-8 of units, and the byte each unit starts at (the second half of
// a pair at the pair's start; one more entry for the end). A lone
// surrogate is U+FFFD.
std::string RichTextUtf8(std::u16string_view units, std::vector<int>& byteOf)
{
    std::string utf8;
    utf8.reserve(units.size() + units.size() / 2);
    byteOf.assign(units.size() + 1, 0);
    for (std::size_t i = 0; i < units.size(); ++i) {
        byteOf[i] = static_cast<int>(utf8.size());
        char32_t unit = units[i];
        if (platform::text::IsHighSurrogate(unit) && i + 1 < units.size() &&
            platform::text::IsLowSurrogate(units[i + 1])) {
            unit = platform::text::CombineSurrogates(unit, units[i + 1]);
            byteOf[i + 1] = byteOf[i];
            ++i;
        } else if (unit < 0x80) {
            utf8.push_back(static_cast<char>(unit));
            continue;
        }
        unsigned char bytes[4];
        std::size_t const count = platform::text::EncodeUtf8(unit, bytes);
        utf8.append(reinterpret_cast<char const*>(bytes), count);
    }
    byteOf[units.size()] = static_cast<int>(utf8.size());
    return utf8;
}

PangoFontDescription* RichTextDescription(CharacterAttributes const& attributes, std::string const& family)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_size(description,
                                    static_cast<int>(std::lround(attributes.halfPoints * (PANGO_SCALE / 2.0))));
    pango_font_description_set_weight(description, attributes.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, attributes.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

void RichTextInsert(PangoAttrList* list, PangoAttribute* attribute, int from, int to)
{
    attribute->start_index = static_cast<guint>(from);
    attribute->end_index = static_cast<guint>(to);
    pango_attr_list_insert(list, attribute);
}

guint16 RichTextChannel(std::uint32_t colour, int shift)
{
    return static_cast<guint16>(((colour >> shift) & 0xFF) * 257);
}

// The space added between letters, in layout units (a twip is a
// twentieth of a point).
int RichTextLetterSpacing(CharacterAttributes const& attributes)
{
    return attributes.spacingTwips * PANGO_SCALE / 20;
}

// The width a line of the given logical width needs to be laid out on
// one line again. Letters spaced apart take half the spacing before them
// and half after; the toolkit fits a line with both halves, then takes off
// the one before its first letter and the one after its last. A size
// without them would hold a line that the toolkit breaks when laid out at
// that size, so they stay in it (a line of more spaced runs than one may
// count more than it needs).
int RichTextFittedWidth(int logicalWidth, int letterSpacing)
{
    return logicalWidth > 0 ? logicalWidth + std::max(letterSpacing, 0) : logicalWidth;
}

// The layout width that holds a line of the given width: a line closer
// than the tolerance to it still fits.
int RichTextRoom(double width)
{
    return static_cast<int>(
        std::clamp(width * PANGO_SCALE + RichTextLayout::kFitTolerance, 1.0, static_cast<double>(G_MAXINT / 2)));
}

// Whether the layout, wrapped at another width, starts its lines where it
// starts them now.
bool RichTextBreaksAlike(PangoLayout* layout, int room)
{
    PangoLayout* again = pango_layout_copy(layout);
    pango_layout_set_width(again, room);
    GSList* line = pango_layout_get_lines_readonly(layout);
    GSList* other = pango_layout_get_lines_readonly(again);
    for (; line != nullptr && other != nullptr; line = line->next, other = other->next) {
        if (static_cast<PangoLayoutLine*>(line->data)->start_index !=
            static_cast<PangoLayoutLine*>(other->data)->start_index)
            break;
    }
    bool const alike = line == nullptr && other == nullptr;
    g_object_unref(again);
    return alike;
}

void RichTextAddRun(PangoAttrList* list, CharacterAttributes const& attributes, std::string const& family, int from,
                    int to)
{
    PangoFontDescription* description = RichTextDescription(attributes, family);
    RichTextInsert(list, pango_attr_font_desc_new(description), from, to);
    pango_font_description_free(description);
    if (attributes.underline)
        RichTextInsert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), from, to);
    if (attributes.strikethrough)
        RichTextInsert(list, pango_attr_strikethrough_new(TRUE), from, to);
    if (attributes.foreground) {
        std::uint32_t const c = *attributes.foreground;
        RichTextInsert(list, pango_attr_foreground_new(RichTextChannel(c, 0), RichTextChannel(c, 8), RichTextChannel(c, 16)),
                       from, to);
    }
    if (attributes.background) {
        std::uint32_t const c = *attributes.background;
        RichTextInsert(list, pango_attr_background_new(RichTextChannel(c, 0), RichTextChannel(c, 8), RichTextChannel(c, 16)),
                       from, to);
    }
    // A point of the text is a unit of the layout.
    if (attributes.baselineHalfPoints != 0)
        RichTextInsert(list, pango_attr_rise_new(attributes.baselineHalfPoints * (PANGO_SCALE / 2)), from, to);
    if (attributes.spacingTwips != 0)
        RichTextInsert(list, pango_attr_letter_spacing_new(RichTextLetterSpacing(attributes)), from, to);
    if (std::string const features = RichTextFormatting::FontFeatures(attributes); !features.empty())
        RichTextInsert(list, pango_attr_font_features_new(features.c_str()), from, to);
}

// The attributes a paragraph starts in: those of its first character, or
// for an empty one those of the character before (the line feed that
// opened it), or the defaults for an empty text.
CharacterAttributes const& RichTextAttributesAt(AttributedText const& text, std::size_t at)
{
    static CharacterAttributes const defaults;
    std::size_t const index = at < text.Length() ? at : (at > 0 ? at - 1 : 0);
    std::size_t covered = 0;
    for (AttributeRun const& run : text.Runs()) {
        covered += run.length;
        if (index < covered)
            return run.attributes;
    }
    return defaults;
}

}  // namespace

RichTextLayout::RichTextLayout(AttributedText const& text, double width)
    : RichTextLayout(text, width, RichTextFonts::Shared())
{
}

RichTextLayout::RichTextLayout(AttributedText const& text, double width, RichTextFonts& fonts)
{
    std::u16string const& units = text.String().Units();
    std::vector<TextAlignment> const& alignments = text.Alignments();
    std::size_t start = 0;
    for (std::size_t paragraph = 0; paragraph < alignments.size(); ++paragraph) {
        std::size_t end = units.find(u'\n', start);
        if (end == std::u16string::npos)
            end = units.size();
        AddParagraph(text, start, end, alignments[paragraph], width, fonts);
        start = end + 1;
    }
}

RichTextLayout::~RichTextLayout()
{
    for (Paragraph& paragraph : m_paragraphs)
        g_object_unref(paragraph.layout);
}

void RichTextLayout::AddParagraph(AttributedText const& text, std::size_t start, std::size_t end,
                                  TextAlignment alignment, double width, RichTextFonts& fonts)
{
    std::vector<int> byteOf;
    std::string const utf8 = RichTextUtf8(std::u16string_view(text.String().Units()).substr(start, end - start), byteOf);

    PangoLayout* layout = fonts.Map().NewLayout();
    CharacterAttributes const& first = RichTextAttributesAt(text, start);
    PangoFontDescription* base = RichTextDescription(first, fonts.FamilyFor(first.fontName));
    pango_layout_set_font_description(layout, base);
    pango_font_description_free(base);

    PangoAttrList* list = pango_attr_list_new();
    // A word wider than its line is cut between two letters, as it is
    // typed, without a hyphen: the toolkit's hyphen also took room when it
    // weighed whether a line fits, so a paragraph measured on one line broke
    // when laid out again at exactly its width.
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    std::size_t position = 0;
    int spacing = 0;
    for (AttributeRun const& run : text.Runs()) {
        std::size_t const from = std::max(position, start);
        std::size_t const to = std::min(position + run.length, end);
        if (to > from) {
            RichTextAddRun(list, run.attributes, fonts.FamilyFor(run.attributes.fontName), byteOf[from - start],
                           byteOf[to - start]);
            spacing = std::max(spacing, RichTextLetterSpacing(run.attributes));
        }
        position += run.length;
        if (position >= end)
            break;
    }
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);

    bool const wraps = width > 0 && std::isfinite(width);
    if (wraps) {
        pango_layout_set_width(layout, RichTextRoom(width));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, alignment == TextAlignment::Right    ? PANGO_ALIGN_RIGHT
                                       : alignment == TextAlignment::Center ? PANGO_ALIGN_CENTER
                                                                            : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(layout, alignment == TextAlignment::Justified);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));

    double widest = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // A line wider than the width (a character wider than the whole
        // width, often a box for a character no font has, or a line within
        // the tolerance) counts as the width: laid out again at a wider
        // one, the narrower lines would take more characters.
        double const line = RichTextPoints(RichTextFittedWidth(logical.width, spacing));
        widest = std::max(widest, wraps ? std::min(line, width) : line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);

    Paragraph paragraph{layout, m_size.Height(), start, widest};
    if (wraps && widest < width && pango_layout_get_line_count(layout) > 1)
        paragraph.wrapWidth = width;
    m_paragraphs.push_back(paragraph);
    m_size = TQKSize<double>(0, m_size.Height() + RichTextPoints(logical.height));
}

TQKSize<double> RichTextLayout::Size() const
{
    if (!m_width) {
        // Wrapped lines are shaped again where they were cut: letters
        // that join (Arabic, say) take other forms at a line's end, a pair
        // of letters cut apart loses its kerning. A paragraph whose lines
        // fitted the width may then not fit its own widest line: such a
        // paragraph keeps the width, where it breaks as measured. Only a
        // size asks for the second layout, so drawing never pays for it.
        double width = 0;
        for (Paragraph const& paragraph : m_paragraphs) {
            bool const breaksAlike =
                paragraph.wrapWidth == 0 || RichTextBreaksAlike(paragraph.layout, RichTextRoom(paragraph.widest));
            width = std::max(width, breaksAlike ? paragraph.widest : paragraph.wrapWidth);
        }
        m_width = width;
    }
    return TQKSize<double>(*m_width, m_size.Height());
}

int RichTextLayout::LineCount() const
{
    int count = 0;
    for (Paragraph const& paragraph : m_paragraphs)
        count += pango_layout_get_line_count(paragraph.layout);
    return count;
}

std::vector<std::size_t> RichTextLayout::LineStarts() const
{
    std::vector<std::size_t> starts;
    for (Paragraph const& paragraph : m_paragraphs) {
        char const* utf8 = pango_layout_get_text(paragraph.layout);
        int byte = 0;
        std::size_t unit = paragraph.start;
        for (GSList* l = pango_layout_get_lines_readonly(paragraph.layout); l != nullptr; l = l->next) {
            int const lineStart = static_cast<PangoLayoutLine*>(l->data)->start_index;
            for (; byte < lineStart; ++byte) {
                auto const b = static_cast<unsigned char>(utf8[byte]);
                // A lead byte starts one unit, a four-byte sequence two.
                if ((b & 0xC0) != 0x80)
                    unit += b >= 0xF0 ? 2 : 1;
            }
            starts.push_back(unit);
        }
    }
    return starts;
}

void RichTextLayout::Draw(CGYQuartzDraw& device, double x, double y, double height) const
{
    double const limit = height + RichTextPoints(kFitTolerance);
    for (Paragraph const& paragraph : m_paragraphs) {
        PangoLayoutIter* iter = pango_layout_get_iter(paragraph.layout);
        bool fits = true;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            fits = paragraph.top + RichTextPoints(logical.y + logical.height) <= limit;
            if (!fits)
                break;
            device.DrawLayoutLine(pango_layout_iter_get_line_readonly(iter), x + RichTextPoints(logical.x),
                                  y + paragraph.top + RichTextPoints(pango_layout_iter_get_baseline(iter)));
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        if (!fits)
            return;
    }
}
