// The Task Info palette's controller on a page: dates kept in order, start
// and finish handed down to sub-topics without dates of their own, the
// resource text, clearing, the duration's flag, and one undo step, one
// kernel update for a change on many topics.

#include "CKQTaskInfoModalDlgController.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "QKDDrawKernelEvent.h"
#include "KJAssignmentManager.h"
#include "KJResourceManager.h"
#include "IKJResource.h"
#include "TaskLinkFixture.h"

namespace task_link_test {

using Data = CKQTaskInfoFloatDlgData;
using Controller = CKQTaskInfoFloatDlgController;

class TaskInfoControllerTest : public TaskLinkTest {
protected:
    // Goes through the same text the palette shows and splits it again, so the names come in the
    // order of that text. Tests that do not care about the order sort them.
    std::vector<std::wstring> Names(IKJTask* task) const
    {
        std::wstring const text = taskInfo->MakeResourceString(task);
        std::vector<std::wstring> names;
        Controller::String2Array(text, &names);
        return names;
    }
    CKJResourceManager* Resources() const
    {
        return doc.GetKernel()->GetObjectManager()->GetManager<CKJResourceManager>();
    }
    // Counts what the manager holds, whether assigned to a topic or not, so a resource that is
    // merely unassigned still counts.
    int ResourceCount() const
    {
        int count = 0;
        for (auto it = Resources()->CreateIterator(); !it.IsEnd(); ++it)
            ++count;
        return count;
    }
    // Assigns resources without going through the palette's data, so the palette does not show
    // them until the topic is selected again. The edit lies inside an undo group, which is closed
    // after it.
    void Assign(CKJTask* task, std::wstring const& names)
    {
        doc.Undo().BeginGroup(nullptr);
        doc.Edit([&] { taskInfo->ParseResourceString(names, task); });
        doc.Undo().EndGroup();
    }
};

TEST_F(TaskInfoControllerTest, AStartAfterTheDueDateMovesItToThatDayAtFiveAndAnEarlierDueTheStartToEight)
{
    // One end of the range is entered, and the moved fields give the day and hour expected at the
    // other end.
    struct Case {
        char const* what;
        double due;
        bool editStart;
        double entered;
        int movedYear, movedMonth, movedDay, movedHour;
    };
    // Both cases start from March 10, 8:00 to March 12, 17:00. A start entered as March 20, 10:00
    // moves the due date to March 20, 17:00; a due date entered as March 2, 12:00 moves the start
    // to March 2, 8:00.
    Case const cases[] = {
        {"start after due", Day(2026, 3, 12, 17), true, Day(2026, 3, 20, 10), 2026, 3, 20, 17},
        {"due before start", Day(2026, 3, 12, 17), false, Day(2026, 3, 2, 12), 2026, 3, 2, 8},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // New topics for each case keep the dates moved by one case out of the next, and using two
        // shows that the whole selection is changed.
        CKJTask* a = Sub(central);
        CKJTask* b = Sub(central);
        SetDates(a, Day(2026, 3, 10, 8), c.due, Controller::kFlagStart | Controller::kFlagDue);
        SetDates(b, Day(2026, 3, 10, 8), c.due, Controller::kFlagStart | Controller::kFlagDue);
        SelectTopics({a, b});
        if (c.editStart)
            TaskData().SetStartDate(c.entered, eValueStateKeep);
        else
            TaskData().SetDueDate(c.entered, eValueStateKeep);
        for (CKJTask* task : {a, b}) {
            // Reads the end that was not entered, since that is the one the controller has to
            // move.
            CQKDate const moved = DateOf(c.editStart ? task->GetBaseFinishDate() : task->GetBaseStartDate());
            EXPECT_EQ(moved.m_Year, c.movedYear);
            EXPECT_EQ(moved.m_Month, c.movedMonth);
            EXPECT_EQ(moved.m_Day, c.movedDay);
            EXPECT_EQ(moved.m_Hour, c.movedHour);
        }
        // The palette's own field must follow as well, not just the topics.
        CQKDate const shown = DateOf(c.editStart ? TaskData().m_DueDate.GetValue() : TaskData().m_StartDate.GetValue());
        EXPECT_EQ(shown.m_Hour, c.movedHour);
    }
}

TEST_F(TaskInfoControllerTest, AStartFillsSubTopicsWithoutDatesButNotBelowOneWithItsOwn)
{
    CKJTask* top = Sub(central);
    CKJTask* plain = Sub(top);
    CKJTask* plainLeaf = Sub(plain);
    CKJTask* own = Sub(top);
    CKJTask* ownLeaf = Sub(own);
    // The start flag is what marks these dates as the topic's own.
    SetDates(own, Day(2025, 1, 6, 8), Day(2025, 1, 7, 17), Controller::kFlagStart);
    // This leaf has no flag, so on its own it would be filled. It keeps 2025 only because the
    // filling stops at its parent and does not go below it.
    SetDates(ownLeaf, Day(2025, 1, 6, 8), Day(2025, 1, 7, 17), 0);
    SelectTopics({top});

    TaskData().SetStartEnabled(true, eValueStateKeep);
    TaskData().SetStartDate(Day(2026, 5, 4, 11, 30), eValueStateKeep);

    CQKDate const start = DateOf(top->GetBaseStartDate());
    EXPECT_EQ(start.m_Day, 4);
    // The entered 11:30 becomes 8:30: the hour is set to the start of the day and the minutes are
    // kept.
    EXPECT_EQ(start.m_Hour, 8);
    EXPECT_EQ(start.m_Minute, 30);
    for (CKJTask* filled : {plain, plainLeaf}) {
        EXPECT_DOUBLE_EQ(filled->GetBaseStartDate(), top->GetBaseStartDate());
        EXPECT_DOUBLE_EQ(filled->GetBaseFinishDate(), top->GetBaseFinishDate());
    }
    for (CKJTask* kept : {own, ownLeaf})
        EXPECT_EQ(DateOf(kept->GetBaseStartDate()).m_Year, 2025);
    EXPECT_EQ(Flags(top) & Controller::kFlagStart, Controller::kFlagStart);
    // A filled sub-topic gets the dates but not the flag, so it still counts as having none of its
    // own.
    EXPECT_EQ(Flags(plain), 0);
}

TEST_F(TaskInfoControllerTest, ResourceTextAssignsNamedResourcesAndUnassignsTheRest)
{
    CKJTask* task = Sub(central);
    SelectTopics({task});
    Assign(task, L"Ben;Carl");
    // Counted once Ben and Carl exist, so the later difference is Anna alone.
    int const before = ResourceCount();
    SelectTopics({task});
    EXPECT_EQ(TaskData().m_Resources.GetValue(), L"Ben;Carl");

    // Compared with Ben;Carl, this text has to make Anna, keep Ben and take Carl off the topic.
    TaskData().SetResources(L"Anna;Ben", eValueStateKeep);

    std::vector<std::wstring> names = Names(task);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Anna", L"Ben"}));
    EXPECT_EQ(ResourceCount(), before + 1) << "Anna is made, Carl stays a resource";
    EXPECT_EQ(Flags(task) & Controller::kFlagResources, Controller::kFlagResources);

    std::vector<std::wstring> pieces;
    // An empty piece between two separators is kept, but the separator at the end does not add
    // another one.
    Controller::String2Array(L"Anna;;Ben;", &pieces);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"Anna", L"", L"Ben"}));
    TaskData().SetResources(L"Anna;;Ben", eValueStateKeep);
    // Three assigned resources are joined by two separators; had the nameless one been dropped,
    // there would be one.
    std::wstring const three = taskInfo->MakeResourceString(task);
    EXPECT_EQ(std::count(three.begin(), three.end(), L';'), 2) << "one resource without a name";
}

TEST_F(TaskInfoControllerTest, DeleteTaskInfoLeavesNoFlagsNoProgressAndADurationOfOne)
{
    CKJTask* task = Sub(central);
    SelectTopics({task});
    TaskData().SetStartEnabled(true, eValueStateKeep);
    TaskData().SetDuration(3.0, eValueStateKeep);
    TaskData().SetDurationEnabled(true, eValueStateKeep);
    TaskData().SetResources(L"Anna;Ben", eValueStateKeep);
    TaskData().SetComplete(0.4, eValueStateKeep);
    // Makes sure there is something to clear, otherwise the checks below would pass on a topic
    // that never had any information.
    ASSERT_NE(Flags(task), 0);
    ASSERT_GT(Topic(task)->GetSymbolCount(), 0) << "the progress symbol";
    double const start = task->GetBaseStartDate();

    taskInfo->EmptyTaskInfo();

    EXPECT_EQ(Flags(task), 0);
    EXPECT_EQ(Topic(task)->GetSymbolCount(), 0);
    EXPECT_DOUBLE_EQ(task->GetComplete(), 0.0);
    EXPECT_DOUBLE_EQ(task->GetDurationByMod(), 1.0);
    EXPECT_TRUE(Names(task).empty());
    // Clearing removes the flag and leaves the start date itself as it was.
    EXPECT_DOUBLE_EQ(task->GetBaseStartDate(), start);
}

// The command reaches the page's selection even while the palette follows
// nothing (its pane never shown, or another window's page).
TEST_F(TaskInfoControllerTest, DeleteTaskInformationEmptiesThePagesSelectedTopicsInOneUndoStep)
{
    int const dated = Controller::kFlagStart | Controller::kFlagDue;
    CKJTask* a = Sub(central);
    CKJTask* b = Sub(central);
    CKJTask* unselected = Sub(central);
    for (CKJTask* task : {a, b, unselected})
        SetDates(task, Day(2026, 4, 6, 8), Day(2026, 4, 9, 17), dated);
    SelectTopics({a, b});
    // With no target the palette has no topics to work on, so the call below has to take them from
    // the page's controller.
    taskInfo->SetNoTarget();
    // Taken after the dates are set, so the difference counts the deletion alone.
    std::size_t const steps = UndoSteps();

    taskInfo->EmptyTaskInfoOf(*controller);

    EXPECT_EQ(Flags(a), 0);
    EXPECT_EQ(Flags(b), 0);
    EXPECT_EQ(Flags(unselected), dated);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_FALSE(controller->IsTopicHasTaskInfo()) << "the command's state: nothing left to delete";
    // One undo must restore both topics, which shows that they share a step.
    doc.Undo().OnUndo();
    EXPECT_EQ(Flags(a), dated);
    EXPECT_EQ(Flags(b), dated);
}

// The map's task and note buttons bring their panes forward through the
// application's functions, where the window layer hooks them.
TEST_F(TaskInfoControllerTest, TheTopicsTaskAndNoteButtonsBringTheirPanesForward)
{
    auto* functions = dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions());
    ASSERT_NE(functions, nullptr);
    std::vector<std::string> shown;
    // The hooks hold a reference to the local list, and the functions object is shared by the
    // whole application.
    functions->SetTaskInfoView([&shown] { shown.emplace_back("task information"); });
    functions->SetTextNoteFocus([&shown] { shown.emplace_back("notes"); });
    CKJTask* task = Sub(central);
    CQKDTopicTaskInfoButtonClick taskButton(Drawing(task));
    controller->OnEventHandler(&taskButton);
    CQKDTopicTaskNoteButtonClick noteButton(Drawing(task));
    controller->OnEventHandler(&noteButton);
    // The hooks are emptied before the list goes out of scope, so that a later button click cannot
    // reach it.
    functions->SetTaskInfoView({});
    functions->SetTextNoteFocus({});
    EXPECT_EQ(shown, (std::vector<std::string>{"task information", "notes"}));
}

TEST_F(TaskInfoControllerTest, TheDurationFlagFollowsItsCheckBox)
{
    CKJTask* task = Sub(central);
    SelectTopics({task});
    TaskData().SetDuration(2.0, eValueStateKeep);
    TaskData().SetDurationEnabled(true, eValueStateKeep);
    EXPECT_EQ(Flags(task) & Controller::kFlagDuration, Controller::kFlagDuration);
    // Selecting again reloads the palette from the topic, so the check box below reflects the
    // stored flag and not the value set above.
    SelectTopics({task});
    EXPECT_TRUE(TaskData().m_DurationEnabled.GetValue()) << "a loaded topic shows its duration flag";

    TaskData().SetDurationEnabled(false, eValueStateKeep);

    EXPECT_EQ(Flags(task) & Controller::kFlagDuration, 0);
}

TEST_F(TaskInfoControllerTest, AChangeOnManyTopicsIsOneUndoStepAndOneKernelUpdate)
{
    std::vector<CKJTask*> made = doc.AddTree(central, 20, 4);
    SelectTopics(made);
    std::size_t const steps = UndoSteps();
    // These counters run on from the setup, so each is noted first and only the difference is
    // checked.
    int const batches = kernelBatches.batches;
    auto* tasks = doc.Tasks();
    std::size_t const runs = tasks->GetCompleteRunCount();

    TaskData().SetStartEnabled(true, eValueStateKeep);

    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(kernelBatches.batches, batches + 1);
    // At most one run over the completion values is allowed for the whole selection, instead of
    // one for each topic.
    EXPECT_LE(tasks->GetCompleteRunCount(), runs + 1);
    for (CKJTask* task : made)
        EXPECT_EQ(Flags(task) & Controller::kFlagStart, Controller::kFlagStart);

    // One undo clears the flag on each topic that was made.
    doc.Undo().OnUndo();
    for (CKJTask* task : made)
        EXPECT_EQ(Flags(task), 0);
}

TEST_F(TaskInfoControllerTest, TwoTopicsWithDifferentStartsShowTheFirstsMarkedAsDiffering)
{
    CKJTask* a = Sub(central);
    CKJTask* b = Sub(central);
    // No flags are set on either topic, so the mixed state comes from the dates alone.
    SetDates(a, Day(2026, 1, 5, 8), Day(2026, 1, 9, 17), 0);
    SetDates(b, Day(2026, 2, 5, 8), Day(2026, 2, 9, 17), 0);
    SelectTopics({a, b});
    EXPECT_EQ(TaskData().m_StartDate.GetState(), eValueStateMixed);
    // A mixed field still holds a usable value, that of the first selected topic.
    EXPECT_DOUBLE_EQ(TaskData().m_StartDate.GetValue(), a->GetBaseStartDate());

    TaskData().SetStartEnabled(true, eValueStateKeep);
    // Entering a date ends the difference, as both topics receive the same start.
    TaskData().SetStartDate(Day(2026, 1, 7, 8), eValueStateKeep);
    EXPECT_DOUBLE_EQ(a->GetBaseStartDate(), b->GetBaseStartDate());
}

// A map as deep as a file may hold: the filling walks it without a call
// per level, so a few thousand levels fit a small stack.
TEST_F(TaskInfoControllerTest, FillingADeepSubtreeNeedsNoDeepStack)
{
    constexpr int kLevels = 5000;
    int const deepPage = doc.NewPage();
    auto* project = dynamic_cast<CKJProject*>(doc.Page(deepPage));
    CKJTask* top = nullptr;
    CKJTask* last = nullptr;
    doc.Edit([&] {
        top = doc.Tasks()->NewTask(project->AsTaskIn(), -1);
        // Each new topic is hung below the previous one, which gives a single chain 5000 levels
        // deep.
        last = top;
        for (int level = 0; level < kLevels; ++level)
            last = doc.Tasks()->NewTask(last, -1);
    });
    // The filling is started at the first branch below the top topic, so the top itself is not
    // part of it.
    IKQBranchPos* position = Pos(top)->GetSubBranchPos(0);
    ASSERT_NE(position, nullptr);
    double const start = Day(2027, 6, 1, 8);
    // The filling is called directly here, so the test opens and closes the kernel update around
    // it.
    doc.GetKernel()->BeginUpdate();
    // On a small stack, a walk that called itself once per level would run out of room long before
    // the bottom.
    OnSmallStack([&] { taskInfo->FillKidsTaskInfo(position, start, start + 2.0); });
    doc.GetKernel()->EndUpdate();
    // Only the deepest topic is checked: the levels form a chain, so reaching it means having
    // walked down through the others.
    EXPECT_DOUBLE_EQ(last->GetBaseStartDate(), start);
}

TEST(TaskInfoModalDialogTest, MakesItsDataWithItsDefaults)
{
    CKQTaskInfoModalDlgController controller;
    // Init comes before the data is asked for; the checks below then read the defaults before
    // anything has been entered.
    controller.Init();
    CKQTaskInfoModalDlgData* data = controller.GetTaskInfoModalData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->m_bCurrentDate);
    EXPECT_EQ(data->m_nDuration, 0);
    EXPECT_EQ(CKQTaskInfoModalDlgController::kDialogID, 2);
}

}  // namespace task_link_test
