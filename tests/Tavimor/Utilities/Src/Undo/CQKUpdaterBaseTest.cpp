/*
 * Checks when CQKUpdaterBase runs its begin, end and cancel hooks as calls nest. Updater logs one
 * letter per hook run, so their order can be compared as a string, and duringEnd lets a test make
 * calls from inside the end hook.
 */
#include "CQKUpdaterBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Updater : public CQKUpdaterBase {
public:
    std::string hooks;
    std::function<void()> duringEnd;

protected:
    void OnBeginUpdate() override { hooks += 'B'; }
    void OnEndUpdate() override
    {
        hooks += 'E';
        // An empty std::function throws when called.
        if (duringEnd)
            duringEnd();
    }
    void OnCancelUpdate() override { hooks += 'C'; }
};

TEST(UpdaterBaseTest, HooksRunAtTheOutermostLevels)
{
    // In bbce the inner cancel makes the outermost end run C instead of E. In ebe the depth goes
    // -1, 0, -1, so the begin opens no outermost level and no hook runs.
    struct Case {
        char const* calls;  // b begin, e end, c cancel
        char const* hooks;
        QKLong depth;
        bool cancelled;  // an unmatched cancel leaves its mark
    } const cases[] = {
        {"bbee", "BE", 0, false},
        {"bbce", "BC", 0, false},
        {"bbcebe", "BCBE", 0, false},
        {"bc", "BC", 0, false},
        {"bcc", "BC", -1, true},
        {"e", "", -1, false},
        {"ebe", "", -1, false},
    };
    for (Case const& c : cases) {
        Updater u;
        for (char const* p = c.calls; *p != '\0'; ++p) {
            if (*p == 'b')
                u.BeginUpdate();
            else if (*p == 'e')
                u.EndUpdate();
            else
                u.CancelUpdate();
        }
        EXPECT_EQ(c.hooks, u.hooks) << c.calls;
        EXPECT_EQ(c.depth, u.GetUpdateDepth()) << c.calls;
        EXPECT_EQ(c.cancelled, u.IsUpdateCancelled()) << c.calls;
    }
}

TEST(UpdaterBaseTest, CallsFromTheClosingHookAreIgnored)
{
    Updater u;
    u.duringEnd = [&] {
        u.BeginUpdate();
        u.EndUpdate();
        u.CancelUpdate();
    };
    u.BeginUpdate();
    u.EndUpdate();
    EXPECT_EQ("BE", u.hooks);
    EXPECT_EQ(0, u.GetUpdateDepth());
    EXPECT_FALSE(u.IsUpdateCancelled());
}

} // namespace
