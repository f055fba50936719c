#include <gtest/gtest.h>

#include <glib.h>

#include "NestedLoop.h"

using platform::gtk::NestedLoop;

namespace {

struct SSeen {
    int depth = -1;
    bool mayEnter = true;
    bool done = false;
};

gboolean Answer(gpointer data)
{
    auto* seen = static_cast<SSeen*>(data);
    seen->depth = NestedLoop::Depth();
    seen->mayEnter = NestedLoop::MayEnterModel();
    seen->done = true;
    return G_SOURCE_REMOVE;
}

}  // namespace

// What a timer sees while an alert waits for its answer: the nested loop
// runs the timer, which must not enter a model.
TEST(NestedLoopTest, WhileANestedLoopRunsNoTimerMayEnterAModel)
{
    EXPECT_TRUE(NestedLoop::MayEnterModel());
    SSeen seen;
    g_timeout_add(10, &Answer, &seen);
    NestedLoop::Run([&] { return seen.done; });
    EXPECT_EQ(seen.depth, 1);
    EXPECT_FALSE(seen.mayEnter);
    EXPECT_EQ(NestedLoop::Depth(), 0);
    EXPECT_TRUE(NestedLoop::MayEnterModel());
}
