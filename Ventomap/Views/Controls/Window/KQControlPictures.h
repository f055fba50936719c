#pragma once
// The small controls' pictures by name ("btnCloseBlack", "toolbar_on"),
// from the window layer's resources; the names other windows use for
// their own pictures are resource paths ("/org/ventomap/...png").

#include <gdkmm/texture.h>
#include <gtkmm/snapshot.h>

#include <string>

namespace kq_control_pictures {

// Null for an empty or unknown name.
Glib::RefPtr<Gdk::Texture> Picture(std::string const& name);
// Draws the picture into the rectangle (nothing without one).
void Append(Glib::RefPtr<Gtk::Snapshot> const& snapshot, Glib::RefPtr<Gdk::Texture> const& picture, int x, int y,
            int width, int height);

}  // namespace kq_control_pictures
