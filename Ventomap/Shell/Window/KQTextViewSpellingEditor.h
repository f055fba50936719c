#pragma once
// A text view (a topic's editor, or the text-note palette's) as the
// spelling check's editor. The view is held weakly: once the toolkit
// destroys it, nothing reads it, and a watched editor tells its client it
// ended, as it does when the view is taken off the screen.

#include <gtkmm/textview.h>

#include "IKQSpellingEditor.h"

class KQSpellingClient;

class KQTextViewSpellingEditor : public IKQSpellingEditor {
public:
    KQTextViewSpellingEditor(Gtk::TextView& view, KQSpellingClient& client);
    ~KQTextViewSpellingEditor() override;
    KQTextViewSpellingEditor(KQTextViewSpellingEditor const&) = delete;
    KQTextViewSpellingEditor& operator=(KQTextViewSpellingEditor const&) = delete;

    Gtk::TextView* View() const { return m_view; }

    std::wstring Text() const override;
    void Select(platform::text::TextRange range) override;
    void Replace(platform::text::TextRange range, std::wstring const& word) override;
    void Watch(bool watch) override;

private:
    static void ViewGone(gpointer self, GObject* view);
    // The buffer's character offset of a UTF-16 unit of its text.
    int Offset(std::size_t unit) const;
    void Ended();

    Gtk::TextView* m_view;
    KQSpellingClient& m_client;
    sigc::connection m_changed;
    sigc::connection m_unmapped;
    bool m_replacing = false;
};
