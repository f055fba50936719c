/*
 * Checks how the user's choices in the restore window travel back into the autosave records. A
 * controller is registered with a dialog factory, a scripted window is bound to it by ID, and
 * WaitForUserReaction runs that window; the script presses buttons on the rows, these write into
 * the controller's data, and the records come back with an action each. The restore controller is
 * declared before the factory because the factory's controller registers itself there as delegate
 * and has to go first. Row naming is tested apart from the window.
 */
#include "CKQRestoreDlgController.h"

#include <gtest/gtest.h>

#include <functional>

#include "CKQRestoreDlgData.h"
#include "CKQRestoreRows.h"
#include "CQKApplicationRestoreController.h"
#include "CQKAutosaveStore.h"
#include "CQKDialogFactory.h"
#include "CQKWindowDialog.h"
#include "IKQDialogWindow.h"

namespace {

// The restore window without a display: it fills its rows from the data,
// and its user presses the buttons the test gives.
class ScriptedRestoreWindow : public IKQDialogWindow {
public:
    explicit ScriptedRestoreWindow(CKQRestoreDlgController& controller) : m_controller(controller) {}
    int GetDlgControllerID() const override { return CKQRestoreDlgController::kDialogID; }
    bool DlgData2Controls() override
    {
        // The rows are read from the controller's data at this moment, so the records have to be
        // in that data before the controls are filled.
        m_rows.Fill(m_controller.GetRestoreData()->GetDocRestoreInfo());
        return true;
    }
    int DoModal() override
    {
        // An empty script stands for a user who closes the window at once; calling an empty
        // std::function would throw.
        if (m_user)
            m_user(m_rows, *m_controller.GetRestoreData());
        // Every way of closing answers 1.
        return 1;
    }

    CKQRestoreDlgController& m_controller;
    CKQRestoreRows m_rows;
    std::function<void(CKQRestoreRows&, CKQRestoreDlgData&)> m_user;
};

std::vector<CQKDocRestoreInfo> Found()
{
    return {{CQKAutosaveStore::UntitledKey(1), L"/a/1"},
            {CQKAutosaveStore::UntitledKey(2), L"/a/2"},
            {L"/home/u/Plan.wqzv", L"/a/3"}};
}

std::vector<QKLong> Actions(std::vector<CQKDocRestoreInfo> const& records)
{
    std::vector<QKLong> actions;
    for (auto const& record : records)
        actions.push_back(record.m_Action);
    return actions;
}

}  // namespace

TEST(CKQRestoreRows, RowsAreNamedByTheFileNameWithoutExtension)
{
    struct SCase {
        std::wstring key;
        std::wstring shown;
    };
    // The extension is cut at the last dot of the file name, and dots in folder names do not
    // count: "/home/u/my.maps/Plan" shows "Plan", while "Plan.v2.wqzv" loses just its last part
    // and shows "Plan.v2".
    for (SCase const& c : {SCase{CQKAutosaveStore::UntitledKey(1), L"Untitled1"},
                           SCase{CQKAutosaveStore::UntitledKey(2), L"Untitled2"},
                           SCase{L"/home/u/Plan.wqzv", L"Plan"}, SCase{L"/home/u/Plan", L"Plan"},
                           SCase{L"/home/u/my.maps/Plan", L"Plan"}, SCase{L"/home/u/my.maps/Plan.v2.wqzv", L"Plan.v2"},
                           SCase{L"Plan", L"Plan"}})
        EXPECT_EQ(CKQRestoreRows::RowName(c.key), c.shown);
}

TEST(CKQRestoreDlgController, TheButtonsSetTheActionsHandedBack)
{
    using User = std::function<void(CKQRestoreRows&, CKQRestoreDlgData&)>;
    struct SCase {
        char const* what;
        User user;
        std::vector<QKLong> actions;
    };
    // The numbers are the actions per record, in the order of Found(): 2 for restore, 1 for delete
    // and 0 for a record left alone. Rows start checked, which is why restoring without touching a
    // box gives 2 three times.
    SCase const cases[] = {
        {"restore all", [](auto& rows, auto& data) { rows.PressRestore(data); }, {2, 2, 2}},
        {"one unchecked",
         [](auto& rows, auto& data) {
             rows.SetChecked(1, false);
             rows.PressRestore(data);
         },
         {2, 0, 2}},
        {"delete every row",
         [](auto& rows, auto& data) { EXPECT_TRUE(rows.PressDelete(data)) << "the window closes"; },
         {1, 1, 1}},
        {"delete one, then close",
         [](auto& rows, auto& data) {
             // With rows 0 and 2 unchecked, deleting takes out just the middle row. Its record
             // gets 1, the other two keep 0, and the answer is false because two rows are left to
             // decide on.
             rows.SetChecked(0, false);
             rows.SetChecked(2, false);
             EXPECT_FALSE(rows.PressDelete(data)) << "rows remain";
             EXPECT_EQ(rows.Rows().size(), 2U);
         },
         {0, 1, 0}},
        {"close at once", nullptr, {0, 0, 0}},
    };
    for (SCase const& c : cases) {
        CQKApplicationRestoreController restore;
        CQKDialogFactory factory;
        auto* controller = new CKQRestoreDlgController(restore);
        factory.AddDlgController(CKQRestoreDlgController::kDialogID, controller);
        EXPECT_EQ(restore.GetDelegate(), controller);
        ScriptedRestoreWindow window(*controller);
        CQKWindowDialog const dialog(window, factory);
        window.m_user = c.user;
        std::vector<CQKDocRestoreInfo> records = Found();
        // The answer is true in each case, even when the user closed at once; it tells that a
        // window ran, not that something was chosen.
        EXPECT_TRUE(controller->WaitForUserReaction(records)) << c.what;
        EXPECT_EQ(Actions(records), c.actions) << c.what;
    }
}

TEST(CKQRestoreDlgController, WithoutAWindowNothingIsChosenAndTheDelegateGoesWithIt)
{
    CQKApplicationRestoreController restore;
    {
        // The inner scope ends the factory, and the controller with it, while the restore
        // controller lives on. The delegate has to be null afterwards, or the next restore would
        // call a deleted object.
        CQKDialogFactory factory;
        factory.AddDlgController(CKQRestoreDlgController::kDialogID, new CKQRestoreDlgController(restore));
        std::vector<CQKDocRestoreInfo> records = Found();
        EXPECT_FALSE(restore.GetDelegate()->WaitForUserReaction(records));
        EXPECT_EQ(Actions(records), (std::vector<QKLong>{0, 0, 0}));
    }
    EXPECT_EQ(restore.GetDelegate(), nullptr);
}
