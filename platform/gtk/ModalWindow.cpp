/*
 * Shows an existing window modally in two ways: BeginSheet returns at once and reports the end
 * through a callback on the hide signal, while RunModalWindow blocks in a nested loop until the
 * window is invisible. Both rely on closing to hide the window, and both clear its modal state
 * afterwards.
 */
#include "ModalWindow.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/window.h>

#include <memory>

#include "NestedLoop.h"

namespace platform::gtk {

namespace modal_window {

constexpr char const* kEscapeKey = "platform-modal-escape";

// Escape closes the window as its close button does; added once per
// window.
void CloseOnEscape(Gtk::Window& window)
{
    // The data under this key is only a marker; without it each showing would add another key
    // controller.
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

void BeginSheet(Gtk::Window& sheet, Gtk::Window& owner, std::function<void()> ended)
{
    // The ended callback of this second call is dropped; the one from the first call stays
    // connected.
    if (sheet.get_visible()) {
        sheet.present();
        return;
    }
    modal_window::CloseOnEscape(sheet);
    sheet.set_hide_on_close(true);
    sheet.set_transient_for(owner);
    sheet.set_modal(true);
    // One ending per showing: the connection goes with the first hide.
    auto connection = std::make_shared<sigc::connection>();
    *connection = sheet.signal_hide().connect([&sheet, connection, ended = std::move(ended)] {
        // Without this a window shown again as a sheet would also run the callbacks of its earlier
        // showings.
        connection->disconnect();
        sheet.set_modal(false);
        if (ended)
            ended();
    });
    sheet.present();
}

void RunModalWindow(Gtk::Window& window)
{
    modal_window::CloseOnEscape(window);
    // Closing must hide rather than destroy: the loop's condition and the line after it still use
    // the window.
    window.set_hide_on_close(true);
    window.set_modal(true);
    window.present();
    NestedLoop::Run([&window] { return !window.get_visible(); });
    window.set_modal(false);
}

}  // namespace platform::gtk
