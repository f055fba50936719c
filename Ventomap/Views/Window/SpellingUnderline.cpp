/*
 * Keeps one text tag in step with the spell checker's verdict on a text buffer. Attach hangs an
 * instance on the view as keyed object data; the instance follows whichever buffer the view has,
 * and each insertion or erasure leads to CheckLines, which clears and sets the tag over whole
 * lines. The tag is the only record of the results, so Underlined and Detach read it from the
 * buffer and need no instance.
 */
#include "SpellingUnderline.h"

#include "ISpellChecker.h"
#include "SpellingSearch.h"

#include <gdkmm/rgba.h>

namespace {

constexpr char kDataKey[] = "ventomap-spelling-underline";

// GLib calls this when the key is set again, set to null, or goes with the view, so nothing else
// may delete an attached underline.
void Destroy(gpointer underline)
{
    delete static_cast<SpellingUnderline*>(underline);
}

}  // namespace

void SpellingUnderline::Attach(Gtk::TextView& view, ISpellChecker& checker)
{
    // Setting the key again destroys the underline attached before.
    g_object_set_data_full(G_OBJECT(view.gobj()), kDataKey, new SpellingUnderline(view, checker), &Destroy);
}

void SpellingUnderline::Detach(Gtk::TextView& view)
{
    Glib::RefPtr<Gtk::TextBuffer> const buffer = view.get_buffer();
    // The destructor leaves the tag on the text, so the marks are cleared here. A plain lookup,
    // unlike Tag(), adds no tag to a buffer that has none.
    if (Glib::RefPtr<Gtk::TextTag> tag = buffer->get_tag_table()->lookup(kTagName))
        buffer->remove_tag(tag, buffer->begin(), buffer->end());
    g_object_set_data(G_OBJECT(view.gobj()), kDataKey, nullptr);
}

std::vector<std::pair<int, int>> SpellingUnderline::Underlined(Glib::RefPtr<Gtk::TextBuffer> const& buffer)
{
    std::vector<std::pair<int, int>> ranges;
    Glib::RefPtr<Gtk::TextTag> const tag = buffer->get_tag_table()->lookup(kTagName);
    if (!tag)
        return ranges;
    Gtk::TextBuffer::iterator at = buffer->begin();
    // The search for a toggle starts past the current position, so a range that begins at offset 0
    // needs the test of its own. With the first word of "teh cat" marked, the walk gives (0, 3)
    // and finds no further toggle.
    if (!at.starts_tag(tag) && !at.forward_to_tag_toggle(tag))
        return ranges;
    while (!at.is_end()) {
        int const start = at.get_offset();
        at.forward_to_tag_toggle(tag);
        ranges.emplace_back(start, at.get_offset());
        if (!at.forward_to_tag_toggle(tag))
            break;
    }
    return ranges;
}

SpellingUnderline::SpellingUnderline(Gtk::TextView& view, ISpellChecker& checker) : m_view(view), m_checker(checker)
{
    m_bufferSwapped = view.property_buffer().signal_changed().connect([this] { Follow(m_view.get_buffer()); });
    Follow(view.get_buffer());
}

// The view may be gone already (its data goes with it): only the buffer,
// which this holds, is touched.
SpellingUnderline::~SpellingUnderline()
{
    m_bufferSwapped.disconnect();
    Unfollow();
}

void SpellingUnderline::Unfollow()
{
    m_inserted.disconnect();
    m_erased.disconnect();
    m_buffer.reset();
}

void SpellingUnderline::Follow(Glib::RefPtr<Gtk::TextBuffer> buffer)
{
    // The old buffer's handlers go first: its edits would otherwise check lines of the new one.
    // Marks already in the old buffer stay there.
    Unfollow();
    m_buffer = std::move(buffer);
    if (!m_buffer)
        return;
    // After the buffer's own handlers, when the text has changed.
    m_inserted = m_buffer->signal_insert().connect(sigc::mem_fun(*this, &SpellingUnderline::OnInserted), true);
    m_erased = m_buffer->signal_erase().connect(sigc::mem_fun(*this, &SpellingUnderline::OnErased), true);
    CheckLines(0, m_buffer->get_line_count() - 1);
}

Glib::RefPtr<Gtk::TextTag> SpellingUnderline::Tag()
{
    Glib::RefPtr<Gtk::TextTag> tag = m_buffer->get_tag_table()->lookup(kTagName);
    if (!tag) {
        tag = m_buffer->create_tag(kTagName);
        tag->property_underline() = Pango::Underline::ERROR;
        tag->property_underline_rgba() = Gdk::RGBA(0.88, 0.11, 0.14, 1.0);
    }
    // Tags made later win: the text's own runs (which say "no underline")
    // must not hide the mark.
    int const highest = m_buffer->get_tag_table()->get_size() - 1;
    // Priorities run from 0 to the table's size less one: among 5 tags the mark needs 4.
    if (tag->get_priority() != highest)
        tag->set_priority(highest);
    return tag;
}

void SpellingUnderline::OnInserted(Gtk::TextBuffer::iterator& end, Glib::ustring const& text, int /*bytes*/)
{
    Gtk::TextBuffer::iterator start = end;
    start.backward_chars(static_cast<int>(text.length()));
    CheckLines(start.get_line(), end.get_line());
}

void SpellingUnderline::OnErased(Gtk::TextBuffer::iterator& start, Gtk::TextBuffer::iterator& /*end*/)
{
    // The paragraphs the erased text ran over are one now.
    CheckLines(start.get_line(), start.get_line());
}

void SpellingUnderline::CheckLines(int first, int last)
{
    Glib::RefPtr<Gtk::TextTag> const tag = Tag();
    for (int line = first; line <= last; ++line) {
        Gtk::TextBuffer::iterator start = m_buffer->get_iter_at_line(line);
        Gtk::TextBuffer::iterator end = start;
        // From the end of a line the call would run on to the end of the next one, so an empty
        // paragraph would take in its neighbour.
        if (!end.ends_line())
            end.forward_to_line_end();
        int const offset = start.get_offset();
        // The slice keeps a character for each picture, so its offsets
        // are the buffer's.
        Glib::ustring const paragraph = m_buffer->get_slice(start, end, true);
        m_buffer->remove_tag(tag, start, end);
        // Word positions count from the paragraph's start: in a paragraph at offset 120, a word at
        // 4 of length 3 is tagged from 124 to 127.
        for (SSpellingWord const& word : SpellingSearch::Misspelled(m_checker, paragraph.raw()))
            m_buffer->apply_tag(tag, m_buffer->get_iter_at_offset(offset + static_cast<int>(word.start)),
                                m_buffer->get_iter_at_offset(offset + static_cast<int>(word.start + word.length)));
    }
}
