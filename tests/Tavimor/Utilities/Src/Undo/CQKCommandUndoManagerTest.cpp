/*
 * Checks the command undo manager through commands that leave a trace: "+x" when run, "-x" when
 * undone, plus a count of those still alive. The trace shows which commands ran and in what order,
 * and the count shows when the manager deletes them. Registering a command records it without
 * running it, so the trace stays empty until an undo. Later tests route an undo through a delegate
 * and let a listener tell undo from redo by notices sent while a command runs.
 */
#include "CQKCommandUndoManager.h"

#include <gtest/gtest.h>

#include <string>

#include "IQKUndoListener.h"

namespace {

// A command that appends to a shared trace and can be told to fail.
class TraceCommand : public IQKCommand {
public:
    TraceCommand(std::string name, std::string& trace, int* alive = nullptr, bool fails = false)
        : m_name(std::move(name)), m_trace(trace), m_alive(alive), m_fails(fails)
    {
        if (m_alive)
            ++*m_alive;
    }
    ~TraceCommand() override
    {
        if (m_alive)
            --*m_alive;
    }
    wchar_t const* GetName() const override { return L"trace"; }
    bool Execute() override
    {
        // Written before the result is returned, so a failing command still shows up as having
        // run.
        m_trace += "+" + m_name;
        return !m_fails;
    }
    bool UnExecute() override
    {
        m_trace += "-" + m_name;
        return !m_fails;
    }

private:
    std::string m_name;
    std::string& m_trace;
    int* m_alive;
    bool m_fails;
};

class CommandUndoTest : public ::testing::Test {
protected:
    // The caller owns the result until RegisterCommand or AddCommand takes it; a refused command
    // must be deleted by the caller.
    TraceCommand* Make(char const* name, bool fails = false) { return new TraceCommand(name, trace, &alive, fails); }

    std::string trace;
    int alive = 0;
    // Declared last and so destroyed first: commands deleted with it can still reach trace and
    // alive.
    CQKCommandUndoManager manager;
};

TEST_F(CommandUndoTest, DepthDropsTheOldestStep)
{
    manager.SetDepth(3);
    for (char const* name : {"a", "b", "c", "d"})
        ASSERT_TRUE(manager.RegisterCommand(Make(name)));
    // The fourth command pushed out "a", which was deleted at once. Only d, c and b can be undone,
    // and the position then counts three undone steps.
    EXPECT_EQ(3, alive);
    EXPECT_TRUE(manager.Undo());
    EXPECT_TRUE(manager.Undo());
    EXPECT_TRUE(manager.Undo());
    EXPECT_FALSE(manager.Undo());
    EXPECT_EQ("-d-c-b", trace);
    EXPECT_EQ(3u, manager.GetPosition());
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ("-d-c-b+b", trace);
}

TEST_F(CommandUndoTest, SetDepthRefusesToCutTheRedoHistory)
{
    for (char const* name : {"a", "b", "c", "d", "e", "f", "g"})
        manager.RegisterCommand(Make(name));
    for (int i = 0; i < 3; ++i)
        manager.Undo();
    // Four steps can be undone and three redone. A depth of 2 would cut into the redo steps, so it
    // is refused and nothing is deleted.
    EXPECT_FALSE(manager.SetDepth(2));
    EXPECT_EQ(7, alive);
    // Five leaves room for all three redo steps, so the two oldest undo steps go: 2 + 3 = 5.
    EXPECT_TRUE(manager.SetDepth(5));
    EXPECT_EQ(5, alive);
    EXPECT_EQ(2u, manager.GetUndoCount());
    EXPECT_EQ(3u, manager.GetRedoCount());
    // Zero is accepted although three redo steps remain, so the refusal that met 2 does not apply
    // to it.
    EXPECT_TRUE(manager.SetDepth(0));
    EXPECT_EQ(0u, manager.GetDepth());
}

TEST_F(CommandUndoTest, NestedGroupsMakeOneStep)
{
    manager.BeginGroup(L"A");
    manager.RegisterCommand(Make("a"));
    manager.BeginGroup(L"B");
    manager.RegisterCommand(Make("b"));
    EXPECT_EQ(2u, manager.GetGroupDepth());
    manager.EndGroup();
    // Closing the inner group only adds it to the outer one; a step appears once the outermost
    // group ends.
    EXPECT_FALSE(manager.CanUndo());
    manager.EndGroup();
    ASSERT_EQ(1u, manager.GetUndoCount());
    auto* step = dynamic_cast<CQKMacroCommand*>(manager.GetCommand());
    ASSERT_NE(nullptr, step);
    // The two entries are command "a" and the macro made from group B, not a flat list of
    // commands.
    EXPECT_EQ(2u, step->GetCount());
    EXPECT_NE(nullptr, dynamic_cast<CQKMacroCommand*>(step->GetAt(1)));
    EXPECT_EQ(nullptr, manager.GetUndoTitle());
    manager.Undo();
    EXPECT_EQ("-b-a", trace);
}

TEST_F(CommandUndoTest, EmptyAndCancelledGroupsLeaveNoStep)
{
    manager.BeginGroup(nullptr);
    manager.EndGroup();
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_FALSE(manager.CancelGroup());
    manager.BeginGroup(nullptr);
    manager.RegisterCommand(Make("a"));
    // Cancelling deletes the collected commands without undoing them, hence no living command and
    // an empty trace.
    EXPECT_TRUE(manager.CancelGroup());
    EXPECT_EQ(0, alive);
    EXPECT_EQ("", trace);
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(CommandUndoTest, NewCommandClearsTheRedoHistory)
{
    manager.RegisterCommand(Make("a"));
    manager.Undo();
    EXPECT_EQ(1u, manager.GetPosition());
    manager.RegisterCommand(Make("b"));
    EXPECT_EQ(0u, manager.GetPosition());
    EXPECT_FALSE(manager.CanRedo());
    // "a" could no longer be redone, so registering "b" deleted it.
    EXPECT_EQ(1, alive);
    EXPECT_STREQ(L"trace", manager.GetUndoTitle());
    EXPECT_EQ(nullptr, manager.GetRedoTitle());
}

TEST_F(CommandUndoTest, MacroStopsAtTheFirstFailure)
{
    CQKMacroCommand macro(L"ignored");
    macro.AddCommand(Make("a"));
    macro.AddCommand(Make("b", true));
    macro.AddCommand(Make("c"));
    EXPECT_FALSE(macro.Execute());
    // "c" is not run after "b" fails, and "a" is not rolled back: the trace has no "-a".
    EXPECT_EQ("+a+b", trace);
    EXPECT_EQ(nullptr, macro.GetName());
    CQKMacroCommand other(nullptr);
    // Macros are numbered in sequence, and the three trace commands made in between leave no gap.
    EXPECT_EQ(macro.GetUID() + 1, other.GetUID());
}

TEST_F(CommandUndoTest, DisabledManagerRefusesAndKeepsNothing)
{
    manager.Disable();
    TraceCommand* c = Make("a");
    EXPECT_FALSE(manager.RegisterCommand(c));
    delete c;
    manager.BeginGroup(nullptr);
    EXPECT_FALSE(manager.IsWithinGroup());
    EXPECT_FALSE(manager.Undo());
}

class Delegate : public IQKUndoDelegate {
public:
    explicit Delegate(IQKUndoManager& m) : manager(m) {}
    bool OnUndo() override
    {
        ++undos;
        // OnUndo on the manager performs the step; calling its Undo here would lead back into this
        // delegate.
        return manager.OnUndo();
    }
    bool OnRedo() override { return manager.OnRedo(); }
    IQKUndoManager& manager;
    int undos = 0;
};

TEST_F(CommandUndoTest, UndoGoesThroughTheDelegate)
{
    Delegate delegate(manager);
    manager.SetDelegate(&delegate);
    manager.RegisterCommand(Make("a"));
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(1, delegate.undos);
    EXPECT_EQ("-a", trace);
}

class UndoWatcher : public IQKUndoListener {
public:
    explicit UndoWatcher(IQKUndoManager* m) : IQKUndoListener(m) {}
    // The base's one-argument OnNotify sorts the notice into OnUndo or OnRedo. It needs the
    // qualified name because this override hides it.
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override { return IQKUndoListener::OnNotify(n) ? 1 : 0; }
    bool OnUndo() override { return ++undos, true; }
    bool OnRedo() override { return ++redos, true; }
    int undos = 0;
    int redos = 0;
};

// A command that notifies the manager's listeners while it runs.
class AnnouncingCommand : public IQKCommand {
public:
    explicit AnnouncingCommand(CQKCommandUndoManager& m) : manager(m) {}
    wchar_t const* GetName() const override { return nullptr; }
    bool Execute() override { return manager.NotifyAll(nullptr), true; }
    bool UnExecute() override { return manager.NotifyAll(nullptr), true; }
    CQKCommandUndoManager& manager;
};

TEST_F(CommandUndoTest, UndoListenerFollowsTheManager)
{
    UndoWatcher watcher(&manager);
    EXPECT_EQ(&manager, dynamic_cast<CQKCommandUndoManager*>(watcher.GetUndoManager()));
    manager.RegisterCommand(new AnnouncingCommand(manager));
    manager.Undo();
    manager.Redo();
    // Sent outside any undo or redo, this notice reaches neither counter; each count of 1 comes
    // from the command's own notice.
    manager.NotifyAll(nullptr);
    EXPECT_EQ(1, watcher.undos);
    EXPECT_EQ(1, watcher.redos);
}

} // namespace
