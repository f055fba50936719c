#pragma once
// The toolkit's colour chooser run modally over a window, opaque colours
// only: the colour chosen with OK, none when the user cancelled.

#include <gdkmm/rgba.h>
#include <glibmm/ustring.h>

#include <optional>

namespace Gtk {
class Window;
}

namespace platform::gtk {

std::optional<Gdk::RGBA> ChooseColour(Gtk::Window& parent, Glib::ustring const& title,
                                      std::optional<Gdk::RGBA> const& current);

}  // namespace platform::gtk
