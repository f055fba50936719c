#include "KQPaletteWindow.h"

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
}

void KQPaletteWindow::SetContent(Gtk::Widget* content)
{
    unset_child();
    if (content != nullptr)
        set_child(*content);
}
