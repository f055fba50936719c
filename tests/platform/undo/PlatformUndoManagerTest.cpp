/*
 * Checks the undo manager with a target that records its calls. A target registers the opposite
 * action from inside its callback, and the manager files that under redo while undoing and under
 * undo while redoing. A registration outside both is a new action and clears the redo.
 */
#include "PlatformUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::undo::PlatformUndoManager;

class Target : public platform::undo::UndoTarget {
public:
    void PerformUndoRedo(bool argument) override
    {
        // Recorded before the callback, so the order of calls holds whatever it does.
        calls.push_back(argument);
        if (onCall)
            onCall(argument);
    }
    std::vector<bool> calls;
    std::function<void(bool)> onCall;
};

TEST(PlatformUndoManagerTest, RegistrationDuringUndoBecomesTheRedo)
{
    PlatformUndoManager manager;
    Target target;
    // Like a document: undoing registers the redo and the other way round.
    target.onCall = [&](bool undo) {
        manager.RegisterPerformUndoRedo(&target, !undo);
        // Names the action just registered, so during an undo this is the redo's name.
        manager.SetActionName(undo ? "redo it" : "undo it");
        EXPECT_EQ(undo, manager.IsUndoing());
    };
    manager.RegisterPerformUndoRedo(&target, true);
    manager.SetActionName("Typing");
    EXPECT_EQ("Typing", manager.UndoActionName());
    EXPECT_FALSE(manager.CanRedo());
    manager.Undo();
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_TRUE(manager.CanRedo());
    EXPECT_EQ("redo it", manager.RedoActionName());
    manager.Redo();
    EXPECT_TRUE(manager.CanUndo());
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ((std::vector<bool>{true, false}), target.calls);
}

TEST(PlatformUndoManagerTest, NewActionForgetsTheRedoAndLevelsTrimTheOldest)
{
    PlatformUndoManager manager;
    Target target;
    target.onCall = [&](bool undo) { manager.RegisterPerformUndoRedo(&target, !undo); };
    manager.SetLevelsOfUndo(2);
    // With two levels the third registration pushes out the first.
    for (int i = 0; i < 3; ++i)
        manager.RegisterPerformUndoRedo(&target, true);
    EXPECT_EQ(2u, manager.GetUndoCount());
    // The callback registers during the undo, which leaves one action on each side.
    manager.Undo();
    EXPECT_EQ(1u, manager.GetRedoCount());
    manager.RegisterPerformUndoRedo(&target, true);
    EXPECT_FALSE(manager.CanRedo());
    manager.RemoveAllActionsWithTarget(&target);
    EXPECT_FALSE(manager.CanUndo());
}

TEST(PlatformUndoManagerTest, ActionStaysVisibleWhileItRuns)
{
    PlatformUndoManager manager;
    Target target;
    bool sawIt = false;
    // The action being undone is the only one, so this is true only if it is removed after the
    // call returns.
    target.onCall = [&](bool) { sawIt = manager.CanUndo(); };
    manager.RegisterPerformUndoRedo(&target, true);
    manager.Undo();
    EXPECT_TRUE(sawIt);
    EXPECT_FALSE(manager.CanUndo());
}

} // namespace
