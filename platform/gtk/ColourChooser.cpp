/*
 * Builds the chooser on the stack, starting at the current colour if there is one, and collects
 * the answer in a local that the response handler fills before it hides the dialog.
 */
#include "ColourChooser.h"

#include <gtkmm/colorchooserdialog.h>

#include "ModalWindow.h"

namespace platform::gtk {

std::optional<Gdk::RGBA> ChooseColour(Gtk::Window& parent, Glib::ustring const& title,
                                      std::optional<Gdk::RGBA> const& current)
{
    Gtk::ColorChooserDialog dialog(title, parent);
    dialog.set_use_alpha(false);
    if (current)
        dialog.set_rgba(*current);
    std::optional<Gdk::RGBA> chosen;
    dialog.signal_response().connect([&dialog, &chosen](int response) {
        // Other responses leave chosen empty.
        if (response == Gtk::ResponseType::OK)
            chosen = dialog.get_rgba();
        dialog.hide();
    });
    RunModalWindow(dialog);
    return chosen;
}

}  // namespace platform::gtk
