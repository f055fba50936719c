/*
 * Hands out builders for the format panes' .ui files from the compiled-in bundle.
 */
#include "KQFormatPaneResources.h"

#include <string>

// The bundle compiled from Resources/FormatWindows.gresource.xml.
extern "C" void ventomap_format_register_resource(void);

namespace kq_format_pane_resources {

Glib::RefPtr<Gtk::Builder> Load(char const* name)
{
    // The static's initializer runs once, on the first call, before the resource path is looked
    // up.
    static bool const registered = [] {
        ventomap_format_register_resource();
        return true;
    }();
    (void)registered;
    return Gtk::Builder::create_from_resource(std::string("/org/ventomap/Ventomap/format/") + name);
}

}  // namespace kq_format_pane_resources
