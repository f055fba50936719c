#pragma once
// Spelling as the user types: the misspelled words of a text view are
// underlined with a red wavy line. An edit checks again only the
// paragraphs it touched; the words of a buffer the view is given are all
// checked. The word being typed is checked too, so a wrong word shows at
// once and a word typed right loses its line at the letter that makes it
// right.
//
// One call attaches it (the in-place editor's):
//     SpellingUnderline::Attach(textView, checker);
// The view owns it from then on; the checker must outlive the view, or
// the underline be detached first.

#include <gtkmm/textbuffer.h>
#include <gtkmm/texttag.h>
#include <gtkmm/textview.h>

#include <utility>
#include <vector>

class ISpellChecker;

class SpellingUnderline {
public:
    // The tag misspelled words carry in the buffer's tag table.
    static constexpr char const kTagName[] = "ventomap-misspelled";

    // Underlines the view's misspelled words from now on; attaching again
    // replaces the checker.
    static void Attach(Gtk::TextView& view, ISpellChecker& checker);
    // Takes the lines away and checks no more.
    static void Detach(Gtk::TextView& view);
    // The underlined ranges of a buffer, [start, end) in characters.
    static std::vector<std::pair<int, int>> Underlined(Glib::RefPtr<Gtk::TextBuffer> const& buffer);

    SpellingUnderline(Gtk::TextView& view, ISpellChecker& checker);
    ~SpellingUnderline();
    SpellingUnderline(SpellingUnderline const&) = delete;
    SpellingUnderline& operator=(SpellingUnderline const&) = delete;

private:
    // Checks the view's buffer now and its edits from now on.
    void Follow(Glib::RefPtr<Gtk::TextBuffer> buffer);
    void Unfollow();
    void OnInserted(Gtk::TextBuffer::iterator& end, Glib::ustring const& text, int bytes);
    void OnErased(Gtk::TextBuffer::iterator& start, Gtk::TextBuffer::iterator& end);
    void CheckLines(int first, int last);
    Glib::RefPtr<Gtk::TextTag> Tag();

    Gtk::TextView& m_view;
    ISpellChecker& m_checker;
    Glib::RefPtr<Gtk::TextBuffer> m_buffer;
    sigc::connection m_inserted;
    sigc::connection m_erased;
    sigc::connection m_bufferSwapped;
};
