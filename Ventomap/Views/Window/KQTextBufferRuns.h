#pragma once
// A rich text shown in a toolkit text buffer and read back from it. Every
// distinct set of character attributes is one tag of the buffer that
// carries the attributes themselves, so what comes back is what went in
// (font names as stored, every run with its own background) and only the
// zoom is the display's: the tags draw sizes at the zoom, the attributes
// keep the stored size. Paragraph alignments are tags over their lines.
//
// Typed text takes the attributes of the first character it replaced, or
// of the character before it (after it at the start, the text's first run
// in an empty text), whatever tags the toolkit would have given it.
// Positions count UTF-16 units, as the rich-text service does.

#include <gtk/gtk.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "AttributedText.h"

class KQTextBufferRuns {
public:
    // Holds a reference to the buffer.
    explicit KQTextBufferRuns(GtkTextBuffer* buffer);
    ~KQTextBufferRuns();
    KQTextBufferRuns(KQTextBufferRuns const&) = delete;
    KQTextBufferRuns& operator=(KQTextBufferRuns const&) = delete;

    GtkTextBuffer* Buffer() const { return m_buffer; }

    // The text, drawn at the zoom (1.0 is 100 %); not undoable, unchanged,
    // the caret at the start.
    void Load(platform::text::AttributedText const& text, double zoom);
    platform::text::AttributedText Read() const;
    // Whether anything was typed, deleted or restyled since the load.
    bool IsChanged() const { return m_changed; }
    // Whether a text is being loaded (its signals are no edits).
    bool IsLoading() const { return m_loading; }

    std::size_t Length() const;
    // From `from` to `to` (UTF-16 units, cut to the text; a pair is never
    // split).
    void Select(std::size_t from, std::size_t to);
    std::pair<std::size_t, std::size_t> Selection() const;
    // Replaces the selection as typing does (undoable).
    void Type(std::u16string_view characters);
    // The selection as a rich text of its own, each run with its own
    // attributes; empty with nothing selected.
    platform::text::AttributedText SelectedText() const;
    // Replaces the selection with the rich text, each run keeping its own
    // attributes (undoable, as one step).
    void InsertRich(platform::text::AttributedText const& text);

private:
    static void OnInsertText(GtkTextBuffer* buffer, GtkTextIter* location, char* text, int length, gpointer self);
    static void OnDeleteRange(GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end, gpointer self);
    static void OnChanged(GtkTextBuffer* buffer, gpointer self);

    GtkTextTag* RunTag(platform::text::CharacterAttributes const& attributes);
    std::size_t RunIndex(platform::text::CharacterAttributes const& attributes);
    void StyleRunTag(GtkTextTag* tag, platform::text::CharacterAttributes const& attributes) const;
    GtkTextTag* AlignmentTag(platform::text::TextAlignment alignment);
    // The run at the character (its index), if it carries one.
    std::optional<std::size_t> RunAt(GtkTextIter const& at) const;
    GtkTextTag* AlignmentAt(GtkTextIter const& at) const;
    void RestyleTyped(int fromChar, int toChar);
    // The character offset of a UTF-16 position and back.
    int CharOffset(std::size_t unit) const;
    std::size_t UnitOffset(int charOffset) const;
    std::u16string Units() const;

    GtkTextBuffer* m_buffer;
    std::vector<platform::text::CharacterAttributes> m_runs;
    std::vector<GtkTextTag*> m_runTags;
    std::vector<std::pair<platform::text::TextAlignment, GtkTextTag*>> m_alignmentTags;
    // The attributes the next typed text takes (those of the first
    // character a deletion removed).
    std::optional<std::size_t> m_typing;
    int m_typingAt = -1;
    // What an empty text types in.
    std::size_t m_firstRun = 0;
    double m_zoom = 1.0;
    bool m_loading = false;
    // Set while a rich text goes in: its runs bring their own tags.
    bool m_insertingRich = false;
    bool m_changed = false;
    std::vector<gulong> m_handlers;
};
