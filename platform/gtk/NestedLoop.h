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
    // Dispatches what is pending now (a bounded number of events, timers
    // and idle work) and returns without waiting: a long operation's
    // progress window is shown and drawn this way, from inside the
    // operation. It counts as a nested loop, and while it runs IsPumping
    // answers true: views do not draw the model that is being changed, and
    // work that reads a model (the menus' validation) waits.
    static void Pump();
    static bool IsPumping();
};

}  // namespace platform::gtk
