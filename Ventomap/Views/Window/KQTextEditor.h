#pragma once
// The in-place editor's widget: a text view (our fonts, wrapping at word
// then character boundaries, its own undo) in a frame that scrolls
// vertically when the text is taller than the editing rectangle. Return
// and keypad Enter commit, Escape cancels: they reach the owner as key
// codes, never the text.

#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <functional>

class KQTextEditor : public Gtk::ScrolledWindow {
public:
    // key: the platform key code (36 Return, 76 Enter, 53 Escape); flags:
    // the framework's modifier bits.
    using KeyHandler = std::function<void(int key, unsigned flags)>;

    KQTextEditor();
    ~KQTextEditor() override;

    Gtk::TextView& View() { return m_view; }
    void SetKeyHandler(KeyHandler handler) { m_keys = std::move(handler); }
    // Whether the text scrolls inside the frame (a border shows it).
    void SetScrolls(bool scrolls);

private:
    bool OnKeyPressed(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);

    Gtk::TextView m_view;
    KeyHandler m_keys;
};
