#pragma once
// The one modal alert: the caption as its bold first line, the text below
// it, the buttons the flags ask for (MessageBoxPlan) and the answer of the
// button clicked, or of the alert closed without one. It runs a nested
// loop and returns when it is answered.

#include <functional>
#include <string>

#include "MessageBoxPlan.h"

namespace Gtk {
class Window;
}

namespace platform::gtk {

// Where the buttons' titles come from (the application's string manager);
// without one the English words.
using MessageButtonTitles = std::function<std::wstring(EMessageButton)>;
void SetMessageButtonTitles(MessageButtonTitles titles);
std::wstring MessageButtonTitle(EMessageButton button);

// parent may be null (the alert is then modal to the application).
// titles, when given, names this alert's buttons its own way ("Revert"
// for the Save button); an empty title keeps the usual one.
int RunMessageBox(Gtk::Window* parent, std::wstring const& text, std::wstring const& caption, int flags,
                  MessageButtonTitles const& titles = {});

}  // namespace platform::gtk
