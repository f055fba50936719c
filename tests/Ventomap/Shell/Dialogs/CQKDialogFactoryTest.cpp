/*
 * Checks how dialog windows, controllers and factories find and release one another. A factory
 * owns the controllers registered under an ID; a CQKWindowDialog asks it for the controller of its
 * window's ID and links both ways, so a modal run or a data refresh started on the controller
 * reaches the window. Since windows and controllers may end in either order, the tests follow the
 * links after each destruction and count living controllers.
 */
#include "CQKDialogFactory.h"

#include <gtest/gtest.h>

#include "CQKDialogController.h"
#include "CQKDialogFactoryLazy.h"
#include "CQKDlgData.h"
#include "CQKWindowDialog.h"
#include "IKQDialogCollection.h"
#include "IKQDialogWindow.h"
#include "KQDialogDocumentFactory.h"

namespace {

// Counts its controllers' lives, so a test sees which one was deleted.
class CountedController : public CQKDialogController {
public:
    // The counter belongs to the test and has to outlive the factory, since the destructor writes
    // to it.
    explicit CountedController(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountedController() override { --m_alive; }
    CQKDlgData* MakeDlgData() const override { return new CQKDlgData; }

private:
    int& m_alive;
};

// Records what reaches the window, and answers 7 from a modal run so that a test can tell that the
// answer was passed through.
class FakeWindow : public IKQDialogWindow {
public:
    explicit FakeWindow(int id) : m_id(id) {}
    int GetDlgControllerID() const override { return m_id; }
    int DoModal() override { return 7; }
    void EnableControls(bool enable) override { m_enabled = enable; }
    void SetData(CQKDlgData* data) override { m_filled = data; }

    int m_id;
    bool m_enabled = false;
    CQKDlgData* m_filled = nullptr;
};

// Hands out the same dialog whatever ID is asked for, so a null controller in the tests is not due
// to a missing dialog.
class OneDialog : public IKQDialogCollection {
public:
    explicit OneDialog(CQKDialog* dialog) : m_dialog(dialog) {}
    CQKDialog* GetDialog(int) override { return m_dialog; }
    CQKDialog* m_dialog;
};

}  // namespace

TEST(CQKDialogFactory, AWindowBindsOnlyToARegisteredControllerAndUnbindsOnlyItself)
{
    int alive = 0;
    CQKDialogFactory factory;
    auto* controller = new CountedController(alive);
    factory.AddDlgController(27, controller);
    ASSERT_NE(controller->GetDlgData(), nullptr) << "adding initialises";

    // Neither ID has a controller: -1 and 26 both miss the one registered under 27.
    for (int const id : {-1, 26}) {
        FakeWindow window(id);
        {
            CQKWindowDialog const unbound(window, factory);
            EXPECT_EQ(unbound.GetController(), nullptr) << id;
        }
        EXPECT_EQ(controller->GetDialog(), nullptr) << "destroying an unbound window changes no controller";
    }

    // The window is declared before its dialog so that it is still there when the dialog is
    // destroyed.
    FakeWindow window(27);
    auto first = std::make_unique<CQKWindowDialog>(window, factory);
    EXPECT_EQ(controller->GetDialog(), first.get());
    EXPECT_EQ(first->GetController(), controller);
    EXPECT_EQ(controller->DoModal(), 7);
    EXPECT_TRUE(window.m_enabled) << "a modal run enables the controls first";

    // A second window of the ID takes the controller; the first, destroyed
    // later, leaves it with the second.
    FakeWindow again(27);
    CQKWindowDialog const second(again, factory);
    // Binding the second dialog has to clear the first one's link too. Otherwise destroying the
    // first would reset the controller's dialog and cut off the second.
    EXPECT_EQ(first->GetController(), nullptr);
    first.reset();
    EXPECT_EQ(controller->GetDialog(), &second);
    EXPECT_EQ(second.GetController(), controller);
}

TEST(CQKDialogFactory, ASecondControllerUnderAnIdReplacesAndDeletesTheFirst)
{
    int alive = 0;
    {
        CQKDialogFactoryLazy factory;
        factory.AddDlgController(31, new CountedController(alive));
        auto* second = new CountedController(alive);
        factory.AddDlgController(31, second);
        // One life left means the first controller was deleted on replacement, not kept until the
        // factory ends.
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(factory.GetDlgController(31), second);
        EXPECT_NE(second->GetDlgData(), nullptr);
    }
    EXPECT_EQ(alive, 0) << "the factory deletes its controllers";
}

TEST(CQKDialogFactory, APerWindowFactoryMakesNothingForAnUnknownId)
{
    int alive = 0;
    FakeWindow window(35);
    CQKDialogFactory application;
    CQKWindowDialog dialog(window, application);
    OneDialog collection(&dialog);
    KQDialogDocumentFactory factory(&collection);
    // The collection does have a dialog for 35, yet without a registered controller the factory
    // answers null and makes none of its own.
    EXPECT_EQ(factory.GetDlgController(35), nullptr);
    auto* registered = new CountedController(alive);
    factory.AddDlgController(35, registered);
    EXPECT_EQ(factory.GetDlgController(35), registered) << "nothing was registered under 35 before";
    KQDialogDocumentFactory without(nullptr);
    // A factory without a collection has to cope with the lookup as well.
    EXPECT_EQ(without.GetDlgController(31), nullptr);
}

TEST(CQKDialogFactory, RefreshAndDisableFollowTheTargetFlag)
{
    int alive = 0;
    CQKDialogFactory factory;
    auto* controller = new CountedController(alive);
    factory.AddDlgController(10, controller);
    FakeWindow window(10);
    CQKWindowDialog const dialog(window, factory);

    // After the old data is destroyed, the window is expected to be enabled and filled with the
    // data the controller holds now, not left pointing at the deleted object.
    factory.DestroyDlgData();
    EXPECT_TRUE(window.m_enabled);
    EXPECT_EQ(window.m_filled, controller->GetDlgData());

    // Cleared so that a refill during the disabling would show.
    window.m_filled = nullptr;
    factory.DisableDialogs();
    EXPECT_FALSE(controller->GetDlgData()->HasTarget());
    EXPECT_FALSE(window.m_enabled);
    EXPECT_EQ(window.m_filled, nullptr) << "a dialog without target keeps its last values";
}
