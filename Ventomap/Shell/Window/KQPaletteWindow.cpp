/*
 * Builds the palette's window and ties it to its KQPalette. The constructor registers the window
 * with the palette, and a close request goes first to ClosedByUser and then to the m_closed
 * callback. Ctrl+W calls close() and so takes that same path, whereas CloseWindow only hides the
 * window and raises no close request.
 */
#include "KQPaletteWindow.h"

#include <gtkmm/eventcontrollerkey.h>

#include "KQPalette.h"
#include "Utf16Text.h"

KQPaletteWindow::KQPaletteWindow(KQPalette& palette, std::wstring const& title, int width, int height)
    : m_palette(palette)
{
    set_title(platform::text::WideToUtf8(title));
    set_default_size(width, height);
    set_hide_on_close(true);
    set_focus_on_click(false);
    palette.SetWindow(this);
    signal_close_request().connect(
        [this] {
            m_palette.ClosedByUser();
            if (m_closed)
                m_closed();
            // Hidden by hide-on-close.
            return false;
        },
        false);
    // Ctrl+W closes the palette as its close button does.
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            if ((key != GDK_KEY_w && key != GDK_KEY_W) || (state & Gdk::ModifierType::CONTROL_MASK) != Gdk::ModifierType::CONTROL_MASK)
                return false;
            close();
            return true;
        },
        false);
    add_controller(keys);
}

Gtk::TextView* KQPaletteWindow::TextView()
{
    // A view set explicitly wins; otherwise the content counts only if it is itself a text view,
    // and the result is null for other or no content.
    return m_textView != nullptr ? m_textView : dynamic_cast<Gtk::TextView*>(get_child());
}

void KQPaletteWindow::SetContent(Gtk::Widget* content)
{
    // A text view set before belonged to the content replaced.
    m_textView = nullptr;
    unset_child();
    if (content != nullptr)
        set_child(*content);
}
