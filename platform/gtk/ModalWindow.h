#pragma once
// A dialog window run modally: shown modal (the other windows of the
// application get no input), then the nested loop runs until the window
// is hidden, whichever way it closes (its own buttons, the window's close,
// Escape). The nested loop keeps timers out of the models meanwhile.

namespace Gtk {
class Window;
}

namespace platform::gtk {

void RunModalWindow(Gtk::Window& window);

}  // namespace platform::gtk
