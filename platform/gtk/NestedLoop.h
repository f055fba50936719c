#pragma once
// The synchronous contracts of the system (an alert that answers a button,
// a modal run) kept over GTK's one main loop: the loop is run nested until
// the answer is there. While a nested loop runs, or while the model is in
// the middle of a change, work that enters a model from a timer (autosave,
// autoscroll) must wait: it asks MayEnterModel and tries again later.

#include <functional>

namespace platform::gtk {

class NestedLoop {
public:
    // Runs the main context until finished answers true.
    static void Run(std::function<bool()> const& finished);
    // How many nested loops run now.
    static int Depth();
    // False while a nested loop runs or a model change is open.
    static bool MayEnterModel();
};

// Marks the model as in the middle of a change for the scope.
class ModelChange {
public:
    ModelChange();
    ~ModelChange();
    ModelChange(ModelChange const&) = delete;
    ModelChange& operator=(ModelChange const&) = delete;
};

}  // namespace platform::gtk
