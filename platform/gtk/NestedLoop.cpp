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

}  // namespace platform::gtk
