#pragma once
// The application's three shared palettes on the desktop: the Format
// Inspector, the tools panel and the text-note palette, one window each,
// with the bookkeeping that makes them follow the main window and its
// sheets (KQPaletteSet). Made once with the application; document windows
// reach them through Shared() while it lives.

#include <array>
#include <functional>
#include <memory>

#include "KQPaletteSet.h"
#include "KQPaletteWindow.h"

namespace Gtk {
class Window;
}

class KQPalettes {
public:
    KQPalettes();
    ~KQPalettes();
    KQPalettes(KQPalettes const&) = delete;
    KQPalettes& operator=(KQPalettes const&) = delete;

    // The application's palettes; null before they were made or after.
    static KQPalettes* Shared();

    KQPaletteSet& Set() { return m_set; }
    KQPaletteWindow& Window(EKQPalette which) { return *m_windows[static_cast<std::size_t>(which)]; }
    // The palettes float over the main window (null: none).
    void SetOwner(Gtk::Window* main);
    // Told when a palette shows, hides or is closed by the user.
    void SetChanged(std::function<void()> changed);

private:
    KQPaletteSet m_set;
    std::array<std::unique_ptr<KQPaletteWindow>, 3> m_windows;
};
