/*
 * Checks that the command undo manager and the platform's undo manager stay in step. Commands
 * append a plus to a shared trace when executed and a minus when undone, so the trace shows which
 * calls arrived and in what order. The target plays the document's part: it hands a platform
 * invocation back to the command manager as OnUndo or OnRedo.
 */
#include "MQKCommandUndoManager.h"

#include <gtest/gtest.h>

#include <string>

#include "PlatformUndoManager.h"

namespace {

class NamedCommand : public IQKCommand {
public:
    NamedCommand(wchar_t const* name, std::string& trace) : m_name(name), m_trace(trace) {}
    wchar_t const* GetName() const override { return m_name; }
    bool Execute() override { return m_trace += "+", true; }
    bool UnExecute() override { return m_trace += "-", true; }
    wchar_t const* m_name;
    std::string& m_trace;
};

// What the document bridge does with the platform's invocations.
class DocumentTarget : public platform::undo::UndoTarget {
public:
    void PerformUndoRedo(bool undo) override
    {
        if (undo)
            manager->OnUndo();
        else
            manager->OnRedo();
    }
    IQKUndoManager* manager = nullptr;
};

class MacUndoTest : public ::testing::Test {
protected:
    // The manager takes the target's address when it is built, so the link back can be set just
    // after construction.
    void SetUp() override { target.manager = &manager; }

    platform::undo::PlatformUndoManager platformUndo;
    DocumentTarget target;
    // Built from the addresses of the two members above, so they have to stay declared before it.
    MQKCommandUndoManager manager{&platformUndo, &target};
    std::string trace;
};

TEST_F(MacUndoTest, PlatformItemsFollowTheManager)
{
    manager.RegisterCommand(new NamedCommand(L"Größe ändern", trace));
    EXPECT_TRUE(manager.CanUndo());
    // The literal is split because the e after \x9F would otherwise be read as another hex digit.
    EXPECT_EQ("Gr\xC3\xB6\xC3\x9F" "e \xC3\xA4ndern", platformUndo.UndoActionName());
    EXPECT_TRUE(manager.Undo());
    // A single minus: registering the command did not execute it.
    EXPECT_EQ("-", trace);
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_TRUE(manager.CanRedo());
    EXPECT_EQ(platformUndo.RedoActionName(), "Gr\xC3\xB6\xC3\x9F" "e \xC3\xA4ndern");
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ("-+", trace);
    EXPECT_TRUE(manager.CanUndo());
    EXPECT_FALSE(manager.CanRedo());
}

TEST_F(MacUndoTest, AGroupIsOnePlatformStep)
{
    manager.BeginGroup(nullptr);
    manager.RegisterCommand(new NamedCommand(L"a", trace));
    manager.RegisterCommand(new NamedCommand(L"b", trace));
    manager.EndGroup();
    EXPECT_EQ(1u, platformUndo.GetUndoCount());
    manager.Undo();
    // One Undo takes back both commands of the group, so nothing is left to undo.
    EXPECT_EQ("--", trace);
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(MacUndoTest, DepthAndClearingReachThePlatform)
{
    EXPECT_TRUE(manager.SetDepth(4));
    EXPECT_EQ(4u, platformUndo.GetLevelsOfUndo());
    manager.RegisterCommand(new NamedCommand(nullptr, trace));
    manager.ClearAll();
    EXPECT_FALSE(platformUndo.CanUndo());
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_FALSE(manager.RegisterCommand(nullptr));
}

} // namespace
