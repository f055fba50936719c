/*
 * Installs a control's CSS for the whole default display, which must already be open, at
 * application priority.
 */
#include "KQControlStyle.h"

#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

#include <set>

void AddControlStyle(char const* sheet)
{
    // Compares addresses, not text: equal sheets in two arrays are both added.
    static std::set<char const*> added;
    if (!added.insert(sheet).second)
        return;
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(sheet);
    Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), provider,
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
