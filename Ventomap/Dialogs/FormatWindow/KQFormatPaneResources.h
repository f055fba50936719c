#pragma once
// The format inspector's .ui files, compiled in as a resource bundle of
// their own and registered on first use.

#include <gtkmm/builder.h>

namespace kq_format_pane_resources {

// The builder of a .ui file of the bundle ("linefill.ui").
Glib::RefPtr<Gtk::Builder> Load(char const* name);

}  // namespace kq_format_pane_resources
