#pragma once
// The window of one shared palette: a small window of its own, transient
// for the main document window, that shows whatever content the palette's
// dialog gives it (SetContent) and is empty with its title until then.
// Its close button hides it and tells the palette that the user closed it.

#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <functional>
#include <string>

#include "IKQPaletteWindow.h"

class KQPalette;

class KQPaletteWindow : public Gtk::Window, public IKQPaletteWindow {
public:
    KQPaletteWindow(KQPalette& palette, std::wstring const& title, int width, int height);

    // The palette's content, replacing any before (null: empty again).
    // The caller keeps owning it, or hands it over with Gtk::manage.
    void SetContent(Gtk::Widget* content);
    Gtk::Widget* Content() { return get_child(); }
    // The text view inside the content that spelling shows words in (the
    // text-note palette's note); the content itself when it is one.
    void SetTextView(Gtk::TextView* view) { m_textView = view; }
    Gtk::TextView* TextView();
    // Told when the user closed the window, so the menus follow.
    void SetClosedByUser(std::function<void()> closed) { m_closed = std::move(closed); }

    bool IsOnScreen() const override { return get_visible(); }
    // Shown without taking the keyboard from the main window.
    void ShowOnScreen() override { set_visible(true); }
    void CloseWindow() override { set_visible(false); }

private:
    KQPalette& m_palette;
    std::function<void()> m_closed;
    Gtk::TextView* m_textView = nullptr;
};
