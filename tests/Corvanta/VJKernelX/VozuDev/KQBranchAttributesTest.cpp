/*
 * Checks what a topic stores about itself, from size and spacing to symbols, task flags and icons
 * state, and which events and undo steps its setters leave. Changes run inside an Edit batch on
 * one topic made by the fixture. The symbol, completion and icons tables are sequences: each row
 * starts from the state the previous one left, so their order matters. The table of setters
 * instead undoes each row before the next.
 */
#include "KQBranchManager.h"
#include "MindMapFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kernel_test {
namespace {

class Attributes : public MindMap {
protected:
    Attributes() : m_pTask(NewTask(NewMap(), L"A")), m_pTopic(Topic(m_pTask)) {}

    // Clearing the log first keeps set-up events out of the answer. An empty result means that the
    // change announced nothing, which is how the tests recognise a call without effect.
    std::vector<QKLong> CodesOf(std::function<void()> const& change)
    {
        m_mapEvents.Clear();
        m_kernel.Edit(change);
        return m_mapEvents.Codes();
    }

    std::vector<int> Symbols()
    {
        std::vector<int> aSymbols;
        for (int n = 0; n < m_pTopic->GetSymbolCount(); ++n)
            aSymbols.push_back(m_pTopic->GetSymbol(n));
        return aSymbols;
    }

    // Has to stay declared before m_pTopic: members are initialised in the order of declaration,
    // and the topic is looked up from this task.
    CKJTask* m_pTask;
    CKQBranch* m_pTopic;
};

TEST_F(Attributes, EachSetterAnnouncesAChangeOnceAndUndoesIt)
{
    struct SetterCase {
        char const* name;
        std::function<void(CKQBranch*)> set;
        std::function<bool(CKQBranch*)> isSet;
        QKLong code;
    };
    // Each value must differ from what a new topic holds, since setting the present value is no
    // change and would give neither event nor undo step.
    SetterCase const aCases[] = {
        {"size", [](CKQBranch* p) { p->SetSize(TQKSize<double>(70.0, 30.0)); },
         [](CKQBranch* p) { return p->GetSize() == TQKSize<double>(70.0, 30.0); }, 0x20105},
        {"callout", [](CKQBranch* p) { p->SetCallout(true); }, [](CKQBranch* p) { return p->IsCallout(); }, 0x20103},
        {"padding", [](CKQBranch* p) { p->SetPadding(6.0); }, [](CKQBranch* p) { return p->GetPadding() == 6.0; },
         0x20108},
        {"alignment", [](CKQBranch* p) { p->SetSubtopicAlignment(2); },
         [](CKQBranch* p) { return p->GetSubtopicAlignment() == 2; }, 0x20103},
        {"horizontal spacing", [](CKQBranch* p) { p->SetSubtopicSpacingH(5.0); },
         [](CKQBranch* p) { return p->GetSubtopicSpacingH() == 5.0; }, 0x20109},
        {"vertical spacing", [](CKQBranch* p) { p->SetSubtopicSpacingV(0.25); },
         [](CKQBranch* p) { return p->GetSubtopicSpacingV() == 0.25; }, 0x20109},
        {"growth", [](CKQBranch* p) { p->SetGrowthDirection(4); },
         [](CKQBranch* p) { return p->GetGrowthDirection() == 4; }, 0x2010b},
        {"order", [](CKQBranch* p) { p->SetSubtopicOrder(3); },
         [](CKQBranch* p) { return p->GetSubtopicOrder() == 3; }, 0x2010b},
        {"picture", [](CKQBranch* p) { p->SetImageID(5, false); },
         [](CKQBranch* p) { return p->GetImageID() == 5; }, 0x20107},
        {"picture size", [](CKQBranch* p) { p->SetImageSize(TQKSize<double>(9.0, 9.0), false); },
         [](CKQBranch* p) { return p->GetImageSize() == TQKSize<double>(9.0, 9.0); }, 0x20107},
        {"task flags", [](CKQBranch* p) { p->SetTaskFlags(2, true); },
         [](CKQBranch* p) { return p->GetTaskFlags() == 2; }, 0x20104},
    };
    for (SetterCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.isSet(m_pTopic));
        std::vector<QKLong> const aCodes = CodesOf([&] { c.set(m_pTopic); });
        ASSERT_FALSE(aCodes.empty());
        // The setter's own code has to come first and only once, but other codes may follow it, so
        // the whole list is not compared.
        EXPECT_EQ(aCodes.front(), c.code);
        EXPECT_EQ(std::count(aCodes.begin(), aCodes.end(), c.code), 1);
        EXPECT_TRUE(c.isSet(m_pTopic));
        // This repeated call must leave no undo step either. If it did, the undo below would take
        // back that step and the value from the first call would remain.
        EXPECT_TRUE(CodesOf([&] { c.set(m_pTopic); }).empty()) << "the same value again changes nothing";
        ASSERT_TRUE(m_kernel.Undo().OnUndo());
        EXPECT_FALSE(c.isSet(m_pTopic));
    }
}

// The kinds of data a topic contains follow changes made elsewhere: they are
// announced but make no undo step of their own.
TEST_F(Attributes, DataContainedIsAnnouncedWithoutAnUndoStep)
{
    EXPECT_EQ(CodesOf([&] { m_pTopic->SetDataContain(3, true); }), std::vector<QKLong>{0x20104});
    EXPECT_TRUE(m_pTopic->IsDataContain(3));
    EXPECT_TRUE(CodesOf([&] { m_pTopic->SetDataContain(3, true); }).empty());
    // With no step recorded for the data kind, the latest one is the fixture's creation of the
    // topic. Had SetDataContain made a step, this undo would remove that and leave the topic
    // alive.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_TRUE(m_pTopic->IsDelete()) << "the step undone was the topic's creation";
}

TEST_F(Attributes, DirectPictureChangesAreSilent)
{
    // With true as second argument the picture is stored without an event; with false the change
    // is announced. The second call uses 6 because repeating 5 would be no change.
    EXPECT_TRUE(CodesOf([&] { m_pTopic->SetImageID(5, true); }).empty());
    EXPECT_EQ(m_pTopic->GetImageID(), 5);
    EXPECT_EQ(CodesOf([&] { m_pTopic->SetImageID(6, false); }), std::vector<QKLong>{0x20107});
}

TEST_F(Attributes, SymbolsAreInsertedOnceWhereAsked)
{
    m_kernel.Edit([&] {
        // An index of -1 appends, so the table below starts from {3, 5}.
        m_pTopic->InsertSymbol(3, -1);
        m_pTopic->InsertSymbol(5, -1);
    });
    struct SymbolCase {
        char const* name;
        std::function<void()> change;
        std::vector<int> expected;
        bool announced;
    };
    // A symbol already present is neither doubled nor moved: asking for 7 at index 2 leaves it in
    // front. An index past the end appends, as 9 at index 10 does in a list of three. The last two
    // rows make the same call: the first removes 9 from {7, 5, 9}, after which index 2 no longer
    // exists.
    SymbolCase const aCases[] = {
        {"before the first", [&] { m_pTopic->InsertSymbol(7, 0); }, {7, 3, 5}, true},
        {"already there", [&] { m_pTopic->InsertSymbol(7, 2); }, {7, 3, 5}, false},
        {"beyond the end", [&] { m_pTopic->InsertSymbol(9, 10); }, {7, 3, 5, 9}, true},
        {"delete by value", [&] { m_pTopic->DeleteSymbol(3); }, {7, 5, 9}, true},
        {"delete a missing value", [&] { m_pTopic->DeleteSymbol(3); }, {7, 5, 9}, false},
        {"delete by index", [&] { m_pTopic->DeleteSymbolByIndex(2); }, {7, 5}, true},
        {"delete out of range", [&] { m_pTopic->DeleteSymbolByIndex(2); }, {7, 5}, false},
    };
    for (SymbolCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        std::vector<QKLong> const aCodes = CodesOf(c.change);
        EXPECT_EQ(Symbols(), c.expected);
        EXPECT_EQ(aCodes, c.announced ? std::vector<QKLong>{0x20106} : std::vector<QKLong>{});
    }
}

TEST_F(Attributes, CompletionLeavesOneSymbolThatFollowsTheFraction)
{
    // Two completion symbols, 82 and 87, are put in on purpose, so the first row also proves that
    // both give way to a single one. Symbol 3 is no completion symbol and has to survive each row.
    m_kernel.Edit([&] {
        m_pTopic->InsertSymbol(3, -1);
        m_pTopic->InsertSymbol(82, -1);
        m_pTopic->InsertSymbol(87, -1);
    });
    double const dComplete = m_pTask->GetComplete();
    struct CompletionCase {
        double fraction;
        std::vector<int> expected;
    };
    // A fraction between two steps takes the lower one: 0.64 gives 85 just as 0.5 does, and 0.95
    // stays at 88, with 89 reached at 1.0. Above 1 the last symbol holds. The row for -0.1 expects
    // the 89 left by the row before it, so it cannot be moved without changing its expected list.
    for (CompletionCase const& c : {CompletionCase{0.5, {3, 85}}, CompletionCase{0.64, {3, 85}},
                                    CompletionCase{0.0, {3, 81}}, CompletionCase{0.95, {3, 88}},
                                    CompletionCase{1.0, {3, 89}}, CompletionCase{1.5, {3, 89}},
                                    CompletionCase{-0.1, {3, 89}}, CompletionCase{0.1, {3, 82}}}) {
        SCOPED_TRACE(c.fraction);
        m_kernel.Edit([&] { m_pTopic->DoForTaskComplete(c.fraction); });
        EXPECT_EQ(Symbols(), c.expected);
    }
    // DoForTaskComplete changes the symbols alone; a caller that wants the task's percentage to
    // agree has to set it separately.
    EXPECT_EQ(m_pTask->GetComplete(), dComplete) << "the task's percentage is the caller's";
}

TEST_F(Attributes, ACompletionSymbolCompletesTheTask)
{
    m_kernel.Edit([&] { m_pTopic->InsertSymbol(83, -1); });
    // Inserting 83 also sets the task flag and a completion of 0.25 within the same batch, so the
    // one undo below has to take back all three.
    EXPECT_EQ(m_pTopic->GetTaskFlags(), 16);
    EXPECT_EQ(m_pTask->GetComplete(), 0.25);
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(m_pTopic->GetTaskFlags(), 0);
    EXPECT_EQ(m_pTask->GetComplete(), 0.0);
    EXPECT_EQ(m_pTopic->GetSymbolCount(), 0);

    m_kernel.Edit([&] { m_pTopic->InsertSymbol(85, -1); });
    // The link works the other way too: clearing the flags removes the completion symbol. Other
    // events may come with that, so the code is searched for and not compared with the whole list.
    std::vector<QKLong> const aCodes = CodesOf([&] { m_pTopic->SetTaskFlags(0, true); });
    EXPECT_EQ(m_pTopic->GetSymbolCount(), 0);
    EXPECT_EQ(m_pTopic->GetTaskFlags(), 0);
    EXPECT_NE(std::find(aCodes.begin(), aCodes.end(), 0x20104), aCodes.end());
}

TEST_F(Attributes, AdvancedIconsModeKeepsTheIconsState)
{
    m_kernel.Edit([&] {
        m_pTask->SetNote(L"note");
        m_pTask->SetHyperlink(L"http://example.org", -1);
        m_pTopic->SetTaskFlags(2, true);
    });
    EXPECT_EQ(m_pTopic->GetIconsState(), 0) << "outside advanced icons mode nothing changes";

    // Turning the mode on does not count what is already there. The first row below expects only
    // 4, although the hyperlink and the task flags were set before.
    Branches()->SetAdvancedIconsMode(true);
    struct IconsCase {
        char const* name;
        std::function<void()> change;
        int expected;
    };
    // The state is a sum of bits: 4 for a note, 2 for a link, 1 for task data. Each row changes
    // its own bit and keeps the others, so removing the note takes 7 to 3. The link bit stays
    // while either an address or a task is given, hence 3 again for an empty address with task 7,
    // and goes when the address is empty and the number is -1.
    IconsCase const aCases[] = {
        {"a note", [&] { m_pTask->SetNote(L"other"); }, 4},
        {"a hyperlink", [&] { m_pTask->SetHyperlink(L"http://example.com", -1); }, 4 | 2},
        {"task data", [&] { m_pTopic->SetTaskFlags(4, true); }, 4 | 2 | 1},
        {"no note", [&] { m_pTask->SetNote(L""); }, 2 | 1},
        {"a link to a task only", [&] { m_pTask->SetHyperlink(L"", 7); }, 2 | 1},
        {"no link", [&] { m_pTask->SetHyperlink(L"", -1); }, 1},
        {"no task data", [&] { m_pTopic->SetTaskFlags(0, false); }, 0},
    };
    for (IconsCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        m_kernel.Edit(c.change);
        EXPECT_EQ(m_pTopic->GetIconsState(), c.expected);
    }
}

}  // namespace
}  // namespace kernel_test
