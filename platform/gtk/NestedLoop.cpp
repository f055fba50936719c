#include "NestedLoop.h"

#include <glib.h>

namespace platform::gtk {

namespace nested_loop {

int& Depth()
{
    static int depth = 0;
    return depth;
}

// Counts a nested loop for its scope, also when the loop is left by an
// exception.
class DepthScope {
public:
    DepthScope() { ++Depth(); }
    ~DepthScope() { --Depth(); }
    DepthScope(DepthScope const&) = delete;
    DepthScope& operator=(DepthScope const&) = delete;
};

bool& Pumping()
{
    static bool pumping = false;
    return pumping;
}

// Events, timers and idle work one pump dispatches at most: a pump comes
// back to the operation soon, whatever is pending.
constexpr int kMostPerPump = 64;

}  // namespace nested_loop

void NestedLoop::Run(std::function<bool()> const& finished)
{
    nested_loop::DepthScope const scope;
    GMainContext* context = g_main_context_default();
    while (!finished())
        g_main_context_iteration(context, TRUE);
}

int NestedLoop::Depth()
{
    return nested_loop::Depth();
}

bool NestedLoop::MayEnterModel()
{
    return nested_loop::Depth() == 0;
}

void NestedLoop::Pump()
{
    if (nested_loop::Pumping())
        return;
    nested_loop::DepthScope const scope;
    nested_loop::Pumping() = true;
    GMainContext* context = g_main_context_default();
    for (int n = 0; n < nested_loop::kMostPerPump && g_main_context_iteration(context, FALSE); ++n) {
    }
    nested_loop::Pumping() = false;
}

bool NestedLoop::IsPumping()
{
    return nested_loop::Pumping();
}

}  // namespace platform::gtk
