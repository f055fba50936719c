/*
 * Checks that the start-up dialog turns its "don't show" mark into the stored start-up action, and
 * that a stored action keeps the window from running. The controller works on the caller's
 * variable, so the tests change the mark during the modal run and read the result from that
 * variable afterwards.
 */
#include "CKQStartupDlgController.h"

#include <gtest/gtest.h>

#include <functional>

#include "CKQStartupDlgData.h"
#include "CQKDialogFactory.h"
#include "CQKWindowDialog.h"
#include "IKQDialogWindow.h"

namespace {

// A start-up window whose user does what the test says while it runs.
class ScriptedStartupWindow : public IKQDialogWindow {
public:
    int GetDlgControllerID() const override { return CKQStartupDlgController::kDialogID; }
    int DoModal() override
    {
        ++m_runs;
        if (m_user)
            m_user();
        return 1;
    }
    std::function<void()> m_user;
    int m_runs = 0;
};

}  // namespace

TEST(CKQStartupDlgController, TheMarkDecidesTheNextStartupAction)
{
    struct SCase {
        char const* what;
        QKLong action;
        int ticks;
        QKLong after;
        int runs;
    };
    for (SCase const& c : {SCase{"untouched", 0, 0, 0, 1}, SCase{"ticked", 0, 1, 1, 1},
                           SCase{"ticked twice", 0, 2, 0, 1}, SCase{"new map at once", 1, 0, 1, 0},
                           SCase{"last map", 2, 0, 2, 0}}) {
        // The controller writes its result here, so each case needs a variable of its own that
        // outlives the factory.
        QKLong action = c.action;
        CQKDialogFactory factory;
        auto* controller = new CKQStartupDlgController(action);
        factory.AddDlgController(CKQStartupDlgController::kDialogID, controller);
        ScriptedStartupWindow window;
        CQKWindowDialog const dialog(window, factory);
        window.m_user = [&] {
            // Each tick flips the mark, so two ticks bring it back to unset and the action stays
            // 0.
            for (int i = 0; i < c.ticks; ++i)
                controller->GetStartupData()->SetDontShow(!controller->GetStartupData()->DontShow());
        };
        // The answer is 1 even for actions 1 and 2, where the window is not run at all; m_runs
        // tells the two apart.
        EXPECT_EQ(controller->DoModal(), 1) << c.what;
        EXPECT_EQ(window.m_runs, c.runs) << c.what;
        EXPECT_EQ(action, c.after) << c.what;
        EXPECT_EQ(controller->GetStartupData()->DontShow(), c.after != 0) << c.what;
    }
}
