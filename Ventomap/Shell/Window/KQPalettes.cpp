/*
 * Creates the palette windows from a table of titles and sizes and publishes the object as the
 * shared instance. The index into m_windows, the row in kLooks and the value of EKQPalette are one
 * number, so all three must keep the same order.
 */
#include "KQPalettes.h"

#include "PanelStrings.h"

namespace kq_palettes {

KQPalettes* g_shared = nullptr;

struct SPaletteLook {
    EPanelString title;
    int width;
    int height;
};
// In the order of EKQPalette.
constexpr SPaletteLook kLooks[] = {
    {EPanelString::InspectorTitle, 260, 420},
    {EPanelString::ToolsTitle, 80, 260},
    {EPanelString::NotesTitle, 320, 240},
};

}  // namespace kq_palettes

KQPalettes::KQPalettes()
{
    for (std::size_t n = 0; n < m_windows.size(); ++n) {
        auto const& look = kq_palettes::kLooks[n];
        m_windows[n] = std::make_unique<KQPaletteWindow>(m_set.Palette(static_cast<EKQPalette>(n)),
                                                         PanelString(look.title), look.width, look.height);
    }
    m_set.LoadFlags();
    kq_palettes::g_shared = this;
}

KQPalettes::~KQPalettes()
{
    // Only the instance that is still the shared one clears the pointer.
    if (kq_palettes::g_shared == this)
        kq_palettes::g_shared = nullptr;
    for (std::size_t n = 0; n < m_windows.size(); ++n) {
        // Each palette lets go of its window before that window is destroyed.
        m_set.Palette(static_cast<EKQPalette>(n)).SetWindow(nullptr);
        m_windows[n].reset();
    }
}

KQPalettes* KQPalettes::Shared()
{
    return kq_palettes::g_shared;
}

void KQPalettes::SetOwner(Gtk::Window* main)
{
    for (auto& window : m_windows)
        if (window->get_transient_for() != main)
            gtk_window_set_transient_for(window->gobj(), main != nullptr ? main->gobj() : nullptr);
}

void KQPalettes::SetChanged(std::function<void()> changed)
{
    for (auto& window : m_windows) {
        window->SetClosedByUser(changed);
        // The property signal also reports palettes shown or hidden by code, which raise no close
        // request.
        window->property_visible().signal_changed().connect([changed] {
            if (changed)
                changed();
        });
    }
}
