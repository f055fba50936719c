#include "ModalWindow.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/window.h>

#include "NestedLoop.h"

namespace platform::gtk {

namespace modal_window {

constexpr char const* kEscapeKey = "platform-modal-escape";

// Escape closes the window as its close button does; added once per
// window.
void CloseOnEscape(Gtk::Window& window)
{
    if (window.get_data(kEscapeKey) != nullptr)
        return;
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [&window](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape)
                return false;
            window.close();
            return true;
        },
        false);
    window.add_controller(keys);
    window.set_data(kEscapeKey, &window);
}

}  // namespace modal_window

void RunModalWindow(Gtk::Window& window)
{
    modal_window::CloseOnEscape(window);
    window.set_hide_on_close(true);
    window.set_modal(true);
    window.present();
    NestedLoop::Run([&window] { return !window.get_visible(); });
    window.set_modal(false);
}

}  // namespace platform::gtk
