#pragma once
// Whether a visible modal window stands over a given window, read through
// the toolkit's list of windows without wrapping them in C++ objects: the
// list changes, and its listeners ask, while a window is being made, before
// its own C++ object is complete; wrapping it then gave the new window a
// second wrapper, and freeing it later touched a dead object.

#include <gtk/gtk.h>

namespace kq_modal_children {

// Alerts (message dialogs) count when countAlerts is true.
bool HasModalChild(GtkWindow* main, bool countAlerts);

}  // namespace kq_modal_children
