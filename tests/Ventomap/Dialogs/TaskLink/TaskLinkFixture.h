/*
 * Builds a one-page document with a central topic and both palettes for each test, and gives the
 * test short helpers to make subtopics, select them, date them and read what the palettes hold.
 * Edits go through the document's edit call, and the helpers that change a selection or dates wrap
 * the work in one undo group. The kernel listener is attached last in SetUp and taken off first in
 * TearDown, so it counts what the test itself does. Apart from the fixture stand a private
 * preferences folder, a runner for small stacks and two date converters.
 */
#pragma once
// A page of the tests' document with the Task Info and hyperlink palettes
// registered in its dialog factory, as the application registers them:
// topics are made on the page, selected on its map, and the selection
// reaches the palettes through the page's selection report.

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "CKQHyperLinkDlgController.h"
#include "CKQHyperLinkDlgData.h"
#include "CKQTaskInfoFloatDlgController.h"
#include "CKQTaskInfoFloatDlgData.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKDate.h"
#include "CQKEventListenerT.h"
#include "IKJTask.h"
#include "IQKAppProperty.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KQBranchManager.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"

namespace task_link_test {

// Counts the kernel's event batches: one per outermost kernel update.
class KernelBatches : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong BeforeEventProcess(EventArray& /*events*/) override
    {
        // The count goes up once per call, however many events the batch carries.
        ++batches;
        return 0;
    }
    QKLong OnEventHandler(Event* /*event*/) override { return 0; }
    int batches = 0;
};

// The preferences go to a folder of the test's own.
class PrivatePreferences {
public:
    PrivatePreferences()
    {
        char pattern[] = "/tmp/tasklink-prefs-XXXXXX";
        // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
        // array and not a string literal.
        folder = mkdtemp(pattern);
        char const* old = std::getenv("XDG_CONFIG_HOME");
        if (old != nullptr)
            saved = old;
        // An unset variable and one set to nothing are told apart here, since the destructor must
        // unset the first and restore the second.
        had = old != nullptr;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        IQKAppProperty::AddPropertyType(aptApplication, L"TaskLinkTests");
    }
    ~PrivatePreferences()
    {
        // The property type goes while the variable still names the private folder; the folder
        // itself is deleted last.
        IQKAppProperty::RemovePropertyType(aptApplication);
        if (had)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        // The overload with an error code does not throw, which matters in a destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::string saved;
    bool had = false;
};

// Runs the work on a thread whose stack is small (256 KB): a walk that
// took a call per level of a deep map would overflow it.
inline void OnSmallStack(std::function<void()> work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create takes, so
    // the work travels through the void pointer.
    auto run = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    // The thread uses this function's own parameter and, through it, the caller's locals. Waiting
    // here keeps them alive and lets the caller read the results right after the call.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A day number at a time of day.
inline double Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    CQKDate date;
    date.m_Year = year;
    date.m_Month = month;
    date.m_Day = day;
    date.m_Hour = hour;
    date.m_Minute = minute;
    return date.CreateDouble();
}

inline CQKDate DateOf(double day)
{
    CQKDate date;
    date.LoadDouble(day);
    return date;
}

class TaskLinkTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test's body, but TearDown still runs.
    void SetUp() override
    {
        CQKRichTextService::RegisterFactory();
        CKQTempRTS::ClearPool();
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        ASSERT_NE(controller, nullptr);
        central = doc.NewTopic(page);
        // The controller is handed to the dialog factory on the next line; the fixture keeps the
        // pointer for access and does not delete it.
        taskInfo = new CKQTaskInfoFloatDlgController;
        doc.Dialogs().AddDlgController(CKQTaskInfoFloatDlgController::kDialogID, taskInfo);
        hyperlink = new CKQHyperLinkDlgController;
        doc.Dialogs().AddDlgController(CKQHyperLinkDlgController::kDialogID, hyperlink);
        doc.GetKernel()->GetExternalEventManager()->AddListener(&kernelBatches);
    }
    void TearDown() override
    {
        // The listener is a member declared after the document, so it is destroyed before it and
        // must be off the kernel's list by then.
        doc.GetKernel()->GetExternalEventManager()->RemoveListener(&kernelBatches);
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(nullptr);
    }

    // The index -1 puts the new task after its siblings, so topics made in turn keep that order.
    CKJTask* Sub(CKJTask* parent)
    {
        CKJTask* task = nullptr;
        doc.Edit([&] { task = doc.Tasks()->NewTask(parent, -1); });
        return task;
    }
    IKQBranchPos* Pos(CKJTask* task) { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    IKQBranch* Topic(CKJTask* task) { return Pos(task)->GetBranch(); }
    // Gives null when the drawing found is not a topic's drawing.
    CKQTopicDrawing* Drawing(CKJTask* task)
    {
        return dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(Pos(task)));
    }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    // Clearing first makes the given list the whole selection, and an empty list selects nothing.
    // The change is reported once, after the undo group is closed, not once per topic.
    void SelectTopics(std::vector<CKJTask*> const& tasks)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (CKJTask* task : tasks)
            Map()->SelectDrawing(Drawing(task));
        doc.Undo().EndGroup();
        controller->DoChangeSelection(false);
    }
    // The dates belong to the task and the flags to its branch; one edit inside one undo group
    // sets them together.
    void SetDates(CKJTask* task, double start, double finish, int flags)
    {
        doc.Undo().BeginGroup(nullptr);
        doc.Edit([&] {
            task->SetBaseStartDate(start);
            task->SetBaseFinishDate(finish);
            Topic(task)->SetTaskFlags(flags, true);
        });
        doc.Undo().EndGroup();
    }
    int Flags(CKJTask* task) { return Topic(task)->GetTaskFlags(); }
    CKQTaskInfoFloatDlgData& TaskData() { return *taskInfo->GetTaskInfoData(); }
    CKQHyperLinkDlgData& LinkData() { return *hyperlink->GetHyperLinkData(); }
    std::size_t UndoSteps() { return doc.Undo().GetUndoCount(); }

    // Declared before the document, so the private folder is in place when the document is built
    // and outlives it.
    PrivatePreferences preferences;
    page_views_test::PageDocument doc;
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;
    CKJTask* central = nullptr;
    CKQTaskInfoFloatDlgController* taskInfo = nullptr;
    CKQHyperLinkDlgController* hyperlink = nullptr;
    KernelBatches kernelBatches;
};

}  // namespace task_link_test
