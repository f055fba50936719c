/*
 * Reads, selects and replaces text in a GTK text view it does not own. Watch ties the buffer's
 * changes and the view's unmapping to the client, while a weak reference made in the constructor
 * covers the view being destroyed. Ranges come in UTF-16 units and pass through Offset before they
 * reach the buffer, which counts characters.
 */
#include "KQTextViewSpellingEditor.h"

#include "KQSpellingClient.h"
#include "Utf16Text.h"

KQTextViewSpellingEditor::KQTextViewSpellingEditor(Gtk::TextView& view, KQSpellingClient& client)
    : m_view(&view), m_client(client)
{
    g_object_weak_ref(G_OBJECT(view.gobj()), &KQTextViewSpellingEditor::ViewGone, this);
}

KQTextViewSpellingEditor::~KQTextViewSpellingEditor()
{
    m_changed.disconnect();
    m_unmapped.disconnect();
    if (m_view != nullptr)
        g_object_weak_unref(G_OBJECT(m_view->gobj()), &KQTextViewSpellingEditor::ViewGone, this);
}

void KQTextViewSpellingEditor::ViewGone(gpointer self, GObject*)
{
    auto* editor = static_cast<KQTextViewSpellingEditor*>(self);
    editor->m_view = nullptr;
    editor->m_changed.disconnect();
    editor->m_unmapped.disconnect();
    editor->m_client.EditorClosed(editor);
}

std::wstring KQTextViewSpellingEditor::Text() const
{
    if (m_view == nullptr)
        return {};
    return platform::text::Utf8ToWide(std::string(m_view->get_buffer()->get_text(true))).value_or(std::wstring());
}

int KQTextViewSpellingEditor::Offset(std::size_t unit) const
{
    // A surrogate pair counts once, at its high half: in a, high, low, b, unit 3 is offset 2.
    // Units past the end stop at the text's end.
    std::wstring const text = Text();
    int offset = 0;
    for (std::size_t n = 0; n < unit && n < text.size(); ++n)
        if (!platform::text::IsLowSurrogate(static_cast<char32_t>(text[n]) & 0xFFFF))
            ++offset;
    return offset;
}

void KQTextViewSpellingEditor::Select(platform::text::TextRange range)
{
    if (m_view == nullptr)
        return;
    auto buffer = m_view->get_buffer();
    buffer->select_range(buffer->get_iter_at_offset(Offset(range.location)),
                         buffer->get_iter_at_offset(Offset(range.location + range.length)));
    m_view->scroll_to(buffer->get_insert());
}

void KQTextViewSpellingEditor::Replace(platform::text::TextRange range, std::wstring const& word)
{
    if (m_view == nullptr)
        return;
    auto buffer = m_view->get_buffer();
    // Both offsets are taken before the erase, since Offset reads the text as it then stands.
    int const from = Offset(range.location);
    int const to = Offset(range.location + range.length);
    // Erase and insert each make the buffer emit its changed signal; the flag keeps these from
    // reaching the client as the user's edits.
    m_replacing = true;
    auto at = buffer->erase(buffer->get_iter_at_offset(from), buffer->get_iter_at_offset(to));
    at = buffer->insert(at, platform::text::WideToUtf8(word));
    m_replacing = false;
    buffer->place_cursor(at);
}

void KQTextViewSpellingEditor::Watch(bool watch)
{
    // Dropping the old connections first keeps repeated calls from reporting one change twice.
    m_changed.disconnect();
    m_unmapped.disconnect();
    if (!watch || m_view == nullptr)
        return;
    m_changed = m_view->get_buffer()->signal_changed().connect([this] {
        if (!m_replacing)
            m_client.EditorChanged(this);
    });
    m_unmapped = m_view->signal_unmap().connect([this] { Ended(); });
}

void KQTextViewSpellingEditor::Ended()
{
    m_changed.disconnect();
    m_unmapped.disconnect();
    m_client.EditorClosed(this);
}
