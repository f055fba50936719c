#pragma once
// The synchronous contracts of the system (an alert that answers a button,
// a modal run) kept over GTK's one main loop: the loop is run nested until
// the answer is there. A nested loop may start in the middle of a change
// of a model (an alert asked for while the change is open), so while one
// runs, work that enters a model from a timer (autosave) must wait: it
// asks MayEnterModel and tries again at its next tick.

#include <functional>

namespace platform::gtk {

class NestedLoop {
public:
    // Runs the main context until finished answers true.
    static void Run(std::function<bool()> const& finished);
    // How many nested loops run now.
    static int Depth();
    // False while a nested loop runs.
    static bool MayEnterModel();
};

}  // namespace platform::gtk
