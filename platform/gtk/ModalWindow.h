#pragma once
// A dialog window run modally: shown modal (the other windows of the
// application get no input), then the nested loop runs until the window
// is hidden, whichever way it closes (its own buttons, the window's close,
// Escape). The nested loop keeps timers out of the models meanwhile.

#include <functional>

namespace Gtk {
class Window;
}

namespace platform::gtk {

void RunModalWindow(Gtk::Window& window);

// A sheet: the window shown modal over its owner (transient for it, the
// owner's input held), returning at once while it stays up; `ended` runs
// once it is hidden, whichever way it closes (its buttons, the window's
// close, Escape). A window already up as a sheet is only brought forward.
void BeginSheet(Gtk::Window& sheet, Gtk::Window& owner, std::function<void()> ended);

}  // namespace platform::gtk
