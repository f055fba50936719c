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

namespace {

struct SPumped {
    int runs = 0;
    bool pumping = false;
    bool mayEnter = true;
};

gboolean NotePump(gpointer data)
{
    auto* seen = static_cast<SPumped*>(data);
    ++seen->runs;
    seen->pumping = NestedLoop::IsPumping();
    seen->mayEnter = NestedLoop::MayEnterModel();
    // A pump asked for from inside a pump does nothing.
    NestedLoop::Pump();
    return G_SOURCE_REMOVE;
}

gboolean Forever(gpointer data)
{
    ++*static_cast<int*>(data);
    return G_SOURCE_CONTINUE;
}

}  // namespace

// A long operation's progress pump: what is pending runs at once, as in a
// nested loop (no model entered), the views told that a pump is under way;
// work that never ends is cut off, so the pump returns to the operation.
TEST(NestedLoopTest, APumpRunsWhatIsPendingAndReturns)
{
    SPumped seen;
    g_idle_add(&NotePump, &seen);
    EXPECT_FALSE(NestedLoop::IsPumping());
    NestedLoop::Pump();
    EXPECT_EQ(seen.runs, 1);
    EXPECT_TRUE(seen.pumping);
    EXPECT_FALSE(seen.mayEnter);
    EXPECT_FALSE(NestedLoop::IsPumping());
    EXPECT_EQ(NestedLoop::Depth(), 0);

    int idles = 0;
    guint const forever = g_idle_add(&Forever, &idles);
    NestedLoop::Pump();
    EXPECT_GT(idles, 0);
    EXPECT_LE(idles, 64) << "a pump is bounded";
    g_source_remove(forever);
}
