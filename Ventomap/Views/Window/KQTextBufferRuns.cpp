/*
 * Carries attributed text into a GtkTextBuffer and back, and keeps its formatting while the user
 * edits. Each distinct set of character attributes sits once in m_runs, with its tag at the same
 * index of m_runTags; Load writes text under these tags and Read turns tags back into runs.
 * Between the two, the buffer's signals mark changes and give typed text the attributes of its
 * surroundings. Callers count positions in UTF-16 units while GTK counts characters, so CharOffset
 * and UnitOffset stand between them. Load comes first: it registers the run m_firstRun points to,
 * the fallback for text without a run tag.
 */
#include "KQTextBufferRuns.h"

#include <algorithm>
#include <string>

#include "RichTextFonts.h"
#include "RichTextFormatting.h"
#include "Utf16Text.h"

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::CharacterAttributes;
using platform::text::PlatformString;
using platform::text::TextAlignment;

namespace kq_text_buffer_runs {

// The run index a tag stands for, plus one (0: not a run tag).
constexpr char const* kRunKey = "kq-run";

// Red is in the lowest byte, blue in the third: 0xFF8000 gives red 0, green about 0.5 and blue 1.
// The result is opaque.
GdkRGBA Rgba(platform::text::RgbColor colour)
{
    return GdkRGBA{static_cast<float>(colour & 0xFF) / 255.0F, static_cast<float>((colour >> 8) & 0xFF) / 255.0F,
                   static_cast<float>((colour >> 16) & 0xFF) / 255.0F, 1.0F};
}

GtkJustification Justification(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right: return GTK_JUSTIFY_RIGHT;
    case TextAlignment::Center: return GTK_JUSTIFY_CENTER;
    case TextAlignment::Justified: return GTK_JUSTIFY_FILL;
    case TextAlignment::Left: break;
    }
    return GTK_JUSTIFY_LEFT;
}

// A negative length means the text ends at its null byte. Where the conversion yields no value the
// result is empty.
std::u16string Utf16(char const* utf8, int length = -1)
{
    std::string_view const bytes = length < 0 ? std::string_view(utf8) : std::string_view(utf8, length);
    return platform::text::Utf8ToUtf16(bytes).value_or(std::u16string());
}

std::string Utf8(std::u16string_view units)
{
    return PlatformString(std::u16string(units)).ToUtf8();
}

}  // namespace kq_text_buffer_runs

KQTextBufferRuns::KQTextBufferRuns(GtkTextBuffer* buffer) : m_buffer(GTK_TEXT_BUFFER(g_object_ref(buffer)))
{
    // Connected after the default handler, so the text is already in the buffer and can be tagged.
    // The deletion handler below is connected to run before it, while the tags of the doomed text
    // can still be read.
    m_handlers.push_back(
        g_signal_connect_after(m_buffer, "insert-text", G_CALLBACK(&KQTextBufferRuns::OnInsertText), this));
    m_handlers.push_back(g_signal_connect(m_buffer, "delete-range", G_CALLBACK(&KQTextBufferRuns::OnDeleteRange), this));
    m_handlers.push_back(g_signal_connect(m_buffer, "changed", G_CALLBACK(&KQTextBufferRuns::OnChanged), this));
}

KQTextBufferRuns::~KQTextBufferRuns()
{
    // The handlers hold a bare pointer to this object, and the buffer may live on through other
    // references, so they go before our own reference does.
    for (gulong const handler : m_handlers)
        g_signal_handler_disconnect(m_buffer, handler);
    g_object_unref(m_buffer);
}

// RunTag adds the attributes when they are new, so the search after it finds them.
std::size_t KQTextBufferRuns::RunIndex(CharacterAttributes const& attributes)
{
    RunTag(attributes);
    return static_cast<std::size_t>(std::find(m_runs.begin(), m_runs.end(), attributes) - m_runs.begin());
}

// Equal attributes share one tag. Both vectors grow together and nothing is removed from them, so
// an index, once given out, stays good.
GtkTextTag* KQTextBufferRuns::RunTag(CharacterAttributes const& attributes)
{
    auto const found = std::find(m_runs.begin(), m_runs.end(), attributes);
    if (found != m_runs.end())
        return m_runTags[static_cast<std::size_t>(found - m_runs.begin())];
    GtkTextTag* tag = gtk_text_buffer_create_tag(m_buffer, nullptr, nullptr);
    m_runs.push_back(attributes);
    m_runTags.push_back(tag);
    // Taken after the push, the size is the index plus one: the first run stores 1, which keeps it
    // apart from the null a foreign tag returns.
    g_object_set_data(G_OBJECT(tag), kq_text_buffer_runs::kRunKey, GSIZE_TO_POINTER(m_runs.size()));
    StyleRunTag(tag, attributes);
    return tag;
}

// Every length is scaled by m_zoom. A 12 point font at zoom 1.5 becomes 18 pixels, times
// PANGO_SCALE. The baseline is in half points and the spacing in twentieths of a point, so at zoom
// 1, 6 half points raise the text by 3 pixels and 20 twips widen it by 1.
void KQTextBufferRuns::StyleRunTag(GtkTextTag* tag, CharacterAttributes const& attributes) const
{
    // Sizes in pixels at the zoom: a point of the text is a unit of the map.
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, RichTextFonts::Shared().FamilyFor(attributes.fontName).c_str());
    pango_font_description_set_absolute_size(font, attributes.PointSize() * m_zoom * PANGO_SCALE);
    pango_font_description_set_weight(font, attributes.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, attributes.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Text without a colour of its own is drawn black.
    GdkRGBA const foreground = kq_text_buffer_runs::Rgba(attributes.foreground.value_or(0));
    g_object_set(tag, "font-desc", font, "underline", attributes.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE,
                 "strikethrough", attributes.strikethrough ? TRUE : FALSE, "foreground-rgba", &foreground, nullptr);
    if (attributes.background) {
        GdkRGBA const background = kq_text_buffer_runs::Rgba(*attributes.background);
        g_object_set(tag, "background-rgba", &background, nullptr);
    } else {
        g_object_set(tag, "background-set", FALSE, nullptr);
    }
    pango_font_description_free(font);
    // The baseline and the spacing at the zoom too.
    g_object_set(tag, "rise", static_cast<int>(attributes.baselineHalfPoints * m_zoom * PANGO_SCALE / 2), "letter-spacing",
                 static_cast<int>(attributes.spacingTwips * m_zoom * PANGO_SCALE / 20), nullptr);
    std::string const features = RichTextFormatting::FontFeatures(attributes);
    if (features.empty())
        g_object_set(tag, "font-features-set", FALSE, nullptr);
    else
        g_object_set(tag, "font-features", features.c_str(), nullptr);
}

// One tag for each alignment, made on first use. Load asks for none for left-aligned lines, so a
// line without such a tag reads as left.
GtkTextTag* KQTextBufferRuns::AlignmentTag(TextAlignment alignment)
{
    for (auto const& [known, tag] : m_alignmentTags)
        if (known == alignment)
            return tag;
    GtkTextTag* tag =
        gtk_text_buffer_create_tag(m_buffer, nullptr, "justification", kq_text_buffer_runs::Justification(alignment), nullptr);
    m_alignmentTags.emplace_back(alignment, tag);
    return tag;
}

// Replaces the whole content. While m_loading is set the signal handlers stand back: the inserted
// pieces are not restyled as typing and nothing is marked as changed. The flag is therefore
// dropped last, after the cursor and the change marks are reset.
void KQTextBufferRuns::Load(AttributedText const& text, double zoom)
{
    m_loading = true;
    // Tags outlive a load, so those already made are styled again. The new zoom is stored first
    // because StyleRunTag reads it, here and for tags made further down.
    if (zoom != m_zoom) {
        m_zoom = zoom;
        for (std::size_t i = 0; i < m_runs.size(); ++i)
            StyleRunTag(m_runTags[i], m_runs[i]);
    }
    // Keeps the load out of the undo history: undoing cannot bring back the text of an earlier
    // load.
    gtk_text_buffer_begin_irreversible_action(m_buffer);
    gtk_text_buffer_set_text(m_buffer, "", 0);
    std::u16string const& units = text.String().Units();
    std::size_t at = 0;
    GtkTextIter end;
    for (AttributeRun const& run : text.Runs()) {
        gtk_text_buffer_get_end_iter(m_buffer, &end);
        std::string const utf8 = kq_text_buffer_runs::Utf8(std::u16string_view(units).substr(at, run.length));
        gtk_text_buffer_insert_with_tags(m_buffer, &end, utf8.c_str(), static_cast<int>(utf8.size()),
                                         RunTag(run.attributes), nullptr);
        // Run lengths are in UTF-16 units, as is this position: runs of 3 and 2 take units 0 to 2,
        // then 3 and 4.
        at += run.length;
    }
    RunTag(text.Runs().empty() ? CharacterAttributes() : text.Runs().front().attributes);
    // An empty text has no run, so default attributes are registered instead and the first
    // character typed has a tag to take.
    m_firstRun = RunIndex(text.Runs().empty() ? CharacterAttributes() : text.Runs().front().attributes);
    std::vector<TextAlignment> const& alignments = text.Alignments();
    for (std::size_t line = 0; line < alignments.size(); ++line) {
        if (alignments[line] == TextAlignment::Left)
            continue;
        GtkTextIter from;
        GtkTextIter to;
        gtk_text_buffer_get_iter_at_line(m_buffer, &from, static_cast<int>(line));
        to = from;
        // The range takes in the line break; on the last line it stops at the end of the buffer.
        gtk_text_iter_forward_line(&to);
        gtk_text_buffer_apply_tag(m_buffer, AlignmentTag(alignments[line]), &from, &to);
    }
    gtk_text_buffer_end_irreversible_action(m_buffer);
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(m_buffer, &start);
    gtk_text_buffer_place_cursor(m_buffer, &start);
    gtk_text_buffer_set_modified(m_buffer, FALSE);
    m_typing.reset();
    m_changed = false;
    m_loading = false;
}

// GTK lists tags by rising priority, so where several run tags meet the last one, the highest,
// wins. Tags without the key, such as the alignment ones, are passed over. The list is ours to
// free, the tags are not.
std::optional<std::size_t> KQTextBufferRuns::RunAt(GtkTextIter const& at) const
{
    std::optional<std::size_t> run;
    GSList* tags = gtk_text_iter_get_tags(&at);
    for (GSList* item = tags; item != nullptr; item = item->next)
        if (gpointer const index = g_object_get_data(G_OBJECT(item->data), kq_text_buffer_runs::kRunKey))
            run = GPOINTER_TO_SIZE(index) - 1;
    g_slist_free(tags);
    return run;
}

GtkTextTag* KQTextBufferRuns::AlignmentAt(GtkTextIter const& at) const
{
    for (auto const& [alignment, tag] : m_alignmentTags)
        if (gtk_text_iter_has_tag(&at, tag))
            return tag;
    return nullptr;
}

// Steps from one tag toggle to the next, so no run tag starts or ends inside a piece. Alignment
// tags toggle too and can split a run: 10 equal characters cut after the fourth come as 4 and 6,
// and are joined again to one run of 10.
AttributedText KQTextBufferRuns::Read() const
{
    std::u16string units;
    std::vector<AttributeRun> runs;
    GtkTextIter at;
    gtk_text_buffer_get_start_iter(m_buffer, &at);
    while (!gtk_text_iter_is_end(&at)) {
        GtkTextIter next = at;
        gtk_text_iter_forward_to_tag_toggle(&next, nullptr);
        char* text = gtk_text_iter_get_text(&at, &next);
        std::u16string const piece = kq_text_buffer_runs::Utf16(text);
        g_free(text);
        std::optional<std::size_t> const run = RunAt(at);
        // Text that carries no run tag reads as the first run of the loaded text.
        CharacterAttributes const& attributes = m_runs[run.value_or(m_firstRun)];
        if (!runs.empty() && runs.back().attributes == attributes)
            runs.back().length += piece.size();
        else
            runs.push_back({piece.size(), attributes});
        units += piece;
        at = next;
    }
    std::vector<TextAlignment> alignments;
    // Even an empty buffer has one line, so there is at least one alignment. Each line is judged
    // by the tags at its start.
    int const lines = gtk_text_buffer_get_line_count(m_buffer);
    for (int line = 0; line < lines; ++line) {
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_line(m_buffer, &start, line);
        TextAlignment alignment = TextAlignment::Left;
        for (auto const& [known, tag] : m_alignmentTags)
            if (gtk_text_iter_has_tag(&start, tag))
                alignment = known;
        alignments.push_back(alignment);
    }
    return AttributedText(PlatformString(std::move(units)), std::move(runs), std::move(alignments));
}

std::u16string KQTextBufferRuns::Units() const
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(m_buffer, &start, &end);
    char* text = gtk_text_buffer_get_text(m_buffer, &start, &end, TRUE);
    std::u16string units = kq_text_buffer_runs::Utf16(text);
    g_free(text);
    return units;
}

// Copies and converts the whole text on each call, so it is better kept out of loops.
std::size_t KQTextBufferRuns::Length() const
{
    return Units().size();
}

// A surrogate pair is two units but one GTK character. With a, an emoji and b, unit 3 gives
// character 2; unit 2, inside the pair, gives 2 as well, the place after the emoji. Units past the
// end count as the end.
int KQTextBufferRuns::CharOffset(std::size_t unit) const
{
    std::u16string const units = Units();
    unit = std::min(unit, units.size());
    int characters = 0;
    for (std::size_t i = 0; i < unit; ++i) {
        if (platform::text::IsHighSurrogate(units[i]) && i + 1 < units.size() &&
            platform::text::IsLowSurrogate(units[i + 1]))
            ++i;
        ++characters;
    }
    return characters;
}

// The reverse of CharOffset: converts the text before the offset and counts its units. With a, an
// emoji and b, character 2 gives unit 3.
std::size_t KQTextBufferRuns::UnitOffset(int charOffset) const
{
    GtkTextIter start;
    GtkTextIter at;
    gtk_text_buffer_get_start_iter(m_buffer, &start);
    gtk_text_buffer_get_iter_at_offset(m_buffer, &at, charOffset);
    char* text = gtk_text_iter_get_text(&start, &at);
    std::size_t const units = kq_text_buffer_runs::Utf16(text).size();
    g_free(text);
    return units;
}

void KQTextBufferRuns::Select(std::size_t from, std::size_t to)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_offset(m_buffer, &start, CharOffset(from));
    gtk_text_buffer_get_iter_at_offset(m_buffer, &end, CharOffset(to));
    // The first iterator places the cursor, the second the other end of the selection, so the
    // cursor stands at "to".
    gtk_text_buffer_select_range(m_buffer, &end, &start);
}

// The bounds come in text order whichever way the selection was made; with nothing selected both
// are the cursor.
std::pair<std::size_t, std::size_t> KQTextBufferRuns::Selection() const
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_selection_bounds(m_buffer, &start, &end);
    return {UnitOffset(gtk_text_iter_get_offset(&start)), UnitOffset(gtk_text_iter_get_offset(&end))};
}

// Goes the way of real typing: deleting the selection lets OnDeleteRange note its first run, and
// the insertion at the same place picks it up in RestyleTyped. Typing over a bold word so stays
// bold. The user action makes both steps a single undo.
void KQTextBufferRuns::Type(std::u16string_view characters)
{
    gtk_text_buffer_begin_user_action(m_buffer);
    gtk_text_buffer_delete_selection(m_buffer, TRUE, TRUE);
    std::string const utf8 = kq_text_buffer_runs::Utf8(characters);
    gtk_text_buffer_insert_interactive_at_cursor(m_buffer, utf8.c_str(), static_cast<int>(utf8.size()), TRUE);
    gtk_text_buffer_end_user_action(m_buffer);
}

AttributedText KQTextBufferRuns::SelectedText() const
{
    auto const [from, to] = Selection();
    if (from >= to)
        return AttributedText();
    AttributedText const whole = Read();
    std::u16string const& units = whole.String().Units();
    std::vector<AttributeRun> runs;
    std::size_t at = 0;
    for (AttributeRun const& run : whole.Runs()) {
        // Cuts each run to the selection. With runs of 4 and 6 and a selection from 2 to 7, the
        // first leaves 2 units and the second 3; a run outside gives start >= end and is dropped.
        std::size_t const start = std::max(at, from);
        std::size_t const end = std::min(at + run.length, to);
        if (start < end)
            runs.push_back({end - start, run.attributes});
        at += run.length;
    }
    return AttributedText(platform::text::PlatformString(units.substr(from, to - from)), std::move(runs), {});
}

// Inserts the text with its own character attributes in place of the selection, as a single undo.
// Its alignments are not carried over.
void KQTextBufferRuns::InsertRich(AttributedText const& text)
{
    gtk_text_buffer_begin_user_action(m_buffer);
    gtk_text_buffer_delete_selection(m_buffer, TRUE, TRUE);
    // Stops OnInsertText from giving the pieces the formatting of their surroundings. It is set
    // after the deletion and must be cleared again, or later typing would go unstyled.
    m_insertingRich = true;
    std::u16string const& units = text.String().Units();
    std::size_t at = 0;
    for (AttributeRun const& run : text.Runs()) {
        GtkTextIter where;
        // Fetched anew for each piece: an insertion invalidates iterators, while the insert mark
        // moves behind the new text and keeps the pieces in order.
        gtk_text_buffer_get_iter_at_mark(m_buffer, &where, gtk_text_buffer_get_insert(m_buffer));
        std::string const utf8 = kq_text_buffer_runs::Utf8(std::u16string_view(units).substr(at, run.length));
        gtk_text_buffer_insert_with_tags(m_buffer, &where, utf8.c_str(), static_cast<int>(utf8.size()),
                                         RunTag(run.attributes), nullptr);
        at += run.length;
    }
    m_insertingRich = false;
    m_changed = true;
    gtk_text_buffer_end_user_action(m_buffer);
}

// Gives new text exactly one run. The choice goes in order: the run noted by a deletion at this
// very place, the run of the character before, the run of the character after, the first run. With
// a bold A followed by a plain B, typing between them is bold.
void KQTextBufferRuns::RestyleTyped(int fromChar, int toChar)
{
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(m_buffer, &from, fromChar);
    gtk_text_buffer_get_iter_at_offset(m_buffer, &to, toChar);
    // Taken and cleared together with m_typingAt, so a deletion shapes one insertion at most.
    std::optional<std::size_t> run = std::exchange(m_typing, std::nullopt);
    // What a deletion left to type in holds where it deleted only.
    if (std::exchange(m_typingAt, -1) != fromChar)
        run.reset();
    GtkTextTag* alignment = nullptr;
    if (fromChar > 0) {
        GtkTextIter before = from;
        gtk_text_iter_backward_char(&before);
        if (!run)
            run = RunAt(before);
        alignment = AlignmentAt(before);
    }
    // Reached without a run mainly at the start of the buffer, where no character stands before.
    if (!run && !gtk_text_iter_is_end(&to))
        run = RunAt(to);
    // Text inserted inside a tagged stretch takes on that tag by itself; clearing all run tags
    // first keeps two of them from overlapping.
    for (GtkTextTag* tag : m_runTags)
        gtk_text_buffer_remove_tag(m_buffer, tag, &from, &to);
    gtk_text_buffer_apply_tag(m_buffer, m_runTags[run.value_or(m_firstRun)], &from, &to);
    if (alignment != nullptr)
        gtk_text_buffer_apply_tag(m_buffer, alignment, &from, &to);
}

void KQTextBufferRuns::OnInsertText(GtkTextBuffer* buffer, GtkTextIter* location, char* text, int length,
                                    gpointer self)
{
    auto* runs = static_cast<KQTextBufferRuns*>(self);
    // With no run tag yet, RestyleTyped would have nothing to index.
    if (runs->m_loading || runs->m_runTags.empty())
        return;
    runs->m_changed = true;
    if (runs->m_insertingRich)
        return;
    // The location stands after the inserted text once the insertion ran.
    int const end = gtk_text_iter_get_offset(location);
    // The length is in bytes, offsets in characters: an é of two bytes ending at 6 starts at 5.
    int const start = end - static_cast<int>(g_utf8_strlen(text, length));
    runs->RestyleTyped(start, end);
    // Restyling moved the buffer on: the caller's iterator is made valid
    // again where it stood.
    gtk_text_buffer_get_iter_at_offset(buffer, location, end);
}

// Remembers the run of the first character about to go, and where it stood, for text typed there
// next. Deleting all of a red word and typing again so gives red, though no red character is left
// beside it.
void KQTextBufferRuns::OnDeleteRange(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end, gpointer self)
{
    auto* runs = static_cast<KQTextBufferRuns*>(self);
    if (runs->m_loading)
        return;
    runs->m_changed = true;
    if (gtk_text_iter_equal(start, end))
        return;
    GtkTextIter const& first = gtk_text_iter_compare(start, end) < 0 ? *start : *end;
    runs->m_typing = runs->RunAt(first);
    runs->m_typingAt = gtk_text_iter_get_offset(&first);
}

// Also notes insertions that OnInsertText leaves early because no run tag exists yet.
void KQTextBufferRuns::OnChanged(GtkTextBuffer*, gpointer self)
{
    auto* runs = static_cast<KQTextBufferRuns*>(self);
    if (!runs->m_loading)
        runs->m_changed = true;
}
