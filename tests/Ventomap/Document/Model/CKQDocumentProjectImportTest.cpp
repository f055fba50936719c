// A planner's project document opened as a map, and a damaged native map
// salvaged through its kernel alone. The planner's files are made here by
// wrapping what our own project kernel writes in the planner's container
// (ProjectDocumentBytes.h); the damaged maps are our own saves with items
// after the kernel broken.

#include "DocumentModelFixture.h"

#include "ArchiveBytes.h"
#include "CKQOpenDocument.h"
#include "CKQProjectKernelCopy.h"
#include "CQKDocInfoStringItem.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CVJFormatManager.h"
#include "CQKSerializeDocInfo.h"
#include "IKJCalendarMS.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJKernel.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KQDocumentFormats.h"
#include "KQKernel.h"
#include "KQSingleHyperLink.h"
#include "ProjectDocumentBytes.h"
#include "QKKernelProperty.h"
#include "SmallStack.h"

namespace document_model_test {
namespace {

using project_document_bytes::ProjectDocumentBytes;

// Dates are counted in days, and 45292 is 1 January 2024: the XML test below expects
// 2024-01-02T08:00 as kMonday + 1 + 8 * kHour.
constexpr double kMonday = 45292.0;
// An hour as a part of a day. It serves for times and for durations alike: kMonday + 8 * kHour is
// eight in the morning, and 16 * kHour a length of sixteen hours.
constexpr double kHour = 1.0 / 24.0;

// A kernel of either assembly over its own undo manager.
class SourceKernel {
public:
    // The default assembles the planner's project kernel; passing CreateKQKernel gives a map
    // kernel instead. The kernel made is owned by this object, and the undo manager it is given
    // must be constructed already.
    explicit SourceKernel(IQKKernel* (*assemble)(CQKStateUndoManager*) = &CreateKJKernel)
        : m_kernel(static_cast<CQKKernel*>(assemble(&m_undo)))
    {
    }
    CQKKernel& Kernel() const { return *m_kernel; }
    template <class T>
    T* Get() const
    {
        return m_kernel->GetObjectManager()->GetManager<T>();
    }
    // Each call is one update. Planner splits its set-up into several, so that projects, tasks and
    // resources are finished updates before links and assignments refer to them.
    template <class F>
    void Edit(F&& change)
    {
        m_kernel->BeginUpdate();
        change();
        m_kernel->EndUpdate();
    }

private:
    // Must stay declared before the kernel: it is then constructed before the kernel is assembled
    // over it and destroyed after the kernel.
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
};

// Two projects: the first with a phase of two linked tasks and a
// milestone, a worker on a calendar derived from another with excepted
// days, assigned twice; the second without tasks. A day of six hours.
struct Planner {
    // Every value set here is looked for again after an import, so a change here has to be
    // followed in the tests. The steps build on one another: tasks need a project, the link needs
    // two tasks, and the assignments need the worker as well.
    Planner()
    {
        auto* tasks = source.Get<CKJTaskManager>();
        source.Edit([&] {
            first = source.Get<CKJProjectManager>()->NewProjectIn();
            first->SetProjectName(L"Harvest");
            first->SetProjectAutor(L"Ana");
            first->SetProjectCompany(L"Orchard Ltd");
            first->SetStartDate(kMonday);
            first->SetFinishDate(kMonday + 30);
            // Left without tasks on purpose: the import has to make a central topic for its page.
            second = source.Get<CKJProjectManager>()->NewProjectIn();
            second->SetProjectName(L"Storage");
            source.Get<CQKKernelProperty>()->SetPropertyValue(KernelPropertyID::HoursPerDay, 6.0);
        });
        source.Edit([&] {
            // The tasks are added with -1 as their position and the import test expects them in
            // the order made here: Pick before Sold, and Apples before Pears.
            phase = tasks->NewTask(first->AsTaskIn(), -1);
            phase->SetName(L"Pick");
            pick = tasks->NewTask(phase, -1);
            pick->SetName(L"Apples");
            pick->SetNote(L"Red ones first");
            pick->SetHyperlink(L"https://example.org/apples", -1);
            // Monday from eight, for sixteen hours. When that ends depends on the calendar and the
            // working day, so the tests ask this task for its finish instead of writing a date
            // down.
            pick->SetBaseStartDuration(kMonday + 8 * kHour, 16 * kHour, eVJStdTimeHour);
            pick->SetComplete(0.5);
            sort = tasks->NewTask(phase, -1);
            sort->SetName(L"Pears");
            sort->SetBaseStartDuration(kMonday + 8 * kHour, 8 * kHour, eVJStdTimeHour);
            done = tasks->NewTask(first->AsTaskIn(), -1);
            done->SetName(L"Sold");
            done->SetMilestone(true);
        });
        // Pears may start only a day after Apples ends, so its start need no longer be the Monday
        // entered above. The import test compares with the start this kernel has worked out.
        source.Edit([&] { source.Get<CKJLinkManager>()->NewLink(pick, sort, eVJLinkFinishToStart, 1.0, eVJStdTimeDay, false); });
        source.Edit([&] {
            IKJCalendarMS* base = source.Get<CKJCalendarManagerMS>()->NewCalendar();
            base->SetName(L"Base");
            worker = source.Get<CKJResourceManager>()->NewResourceIn(eVJResTypeWorker, true);
            worker->SetName(L"Picker");
            worker->SetEMail(L"picker@example.org");
            worker->GetCalendar()->SetBaseCalendar(base);
            // The Thursday is first made an excepted day, then a working one, and then gets its
            // hours from nine to twelve. The import has to bring over all three.
            worker->GetCalendar()->SetExceptedDay(kMonday + 3, true);
            worker->GetCalendar()->SetExceptedDayWorking(kMonday + 3, true);
            worker->GetCalendar()->AddExceptedDayWorkTime(kMonday + 3, 9 * kHour, 12 * kHour);
            // Another day than the worker's, Wednesday instead of Thursday, so that days copied
            // into the wrong calendar are noticed.
            source.Get<CKJCalendarManagerMS>()->GetWorkspaceCalendar()->SetExceptedDay(kMonday + 2, true);
        });
        source.Edit([&] {
            // The two uses differ, 1.0 and 0.5, so assignments that were swapped fail the test.
            source.Get<CKJAssignmentManager>()->NewAssignment(worker, pick, 1.0);
            source.Get<CKJAssignmentManager>()->NewAssignment(worker, sort, 0.5);
        });
    }

    // Owns everything the pointers below refer to; they are valid only as long as this planner
    // lives.
    SourceKernel source;
    CKJProject* first = nullptr;
    CKJProject* second = nullptr;
    CKJTask* phase = nullptr;
    CKJTask* pick = nullptr;
    CKJTask* sort = nullptr;
    CKJTask* done = nullptr;
    CKJResource* worker = nullptr;
};

// Finds a manager by its concrete class. Several callers cast the result to its interface, because
// they go on with the interface's pointers.
template <class Manager>
Manager* Of(CKQDocument& document)
{
    return document.GetDocumentKernel()->GetObjectManager()->GetManager<Manager>();
}

// Collects the resources through the manager's iterator, so that a test can check their number
// before it takes one by index.
std::vector<IKJResource*> Resources(CKQDocument& document)
{
    std::vector<IKJResource*> found;
    for (auto it = static_cast<IKJResourceManager*>(Of<CKJResourceManager>(document))->CreateIterator(); !it.IsEnd(); ++it)
        found.push_back(*it);
    return found;
}

// The days come in the order of the calendar's iterator. Comparing the whole list also finds a day
// too many, which a check for a single day would miss.
std::vector<double> ExceptedDays(IKJCalendarMS* calendar)
{
    std::vector<double> days;
    for (auto it = calendar->CreateIterator(); !it.IsEnd(); ++it)
        days.push_back(*it);
    return days;
}

using ProjectImportTest = DocumentModelTest;

TEST_F(ProjectImportTest, EveryProjectBecomesAPageWithItsTasksResourcesAssignmentsAndSchedule)
{
    Planner planner;
    WriteBytes(File("plan.wqp"), ProjectDocumentBytes(planner.source.Kernel()));
    CKQOpenDocument open;
    // No format code is passed here, unlike in the tests that call OpenDocumentOfFormat, so this
    // also covers the choice of the format.
    SKQOpenOutcome const outcome = ReadDocumentFromFile(&open, WidePath(File("plan.wqp")));
    ASSERT_EQ(outcome.result, 1) << std::string(open.GetLastError().begin(), open.GetLastError().end());
    // An imported project does not hand its path to the document.
    EXPECT_FALSE(outcome.takesFilePath);
    CKQDocument& document = open.GetDocument();

    ASSERT_EQ(document.GetPageCount(), 2);
    IKJProject* harvest = document.GetPage(0);
    EXPECT_EQ(harvest->GetProjectName(), L"Harvest");
    EXPECT_EQ(harvest->GetProjectAutor(), L"Ana");
    EXPECT_EQ(harvest->GetProjectCompany(), L"Orchard Ltd");
    EXPECT_EQ(harvest->GetStartDate(), kMonday);
    EXPECT_EQ(harvest->GetFinishDate(), kMonday + 30);
    EXPECT_EQ(document.GetPage(1)->GetProjectName(), L"Storage");

    // The project's own task is the root of its page, so the phase and the milestone are its
    // direct subtasks.
    IKJTask* root = harvest->AsTask();
    ASSERT_EQ(root->GetSubTaskCount(), 2);
    IKJTask* phase = root->GetSubTask(0);
    EXPECT_EQ(phase->GetName(), L"Pick");
    EXPECT_EQ(root->GetSubTask(1)->GetName(), L"Sold");
    EXPECT_TRUE(root->GetSubTask(1)->IsMilstone());
    ASSERT_EQ(phase->GetSubTaskCount(), 2);
    IKJTask* apples = phase->GetSubTask(0);
    IKJTask* pears = phase->GetSubTask(1);
    EXPECT_EQ(apples->GetName(), L"Apples");
    EXPECT_EQ(pears->GetName(), L"Pears");
    EXPECT_EQ(apples->GetNote(), L"Red ones first");
    EXPECT_EQ(apples->GetHyperlink(), L"https://example.org/apples");
    EXPECT_DOUBLE_EQ(apples->GetComplete(), 0.5);
    // The map's entered dates are checked against the dates the planner calculated, not against
    // those entered there.
    EXPECT_DOUBLE_EQ(apples->GetBaseStartDate(), planner.pick->GetStartDate());
    EXPECT_DOUBLE_EQ(apples->GetBaseFinishDate(), planner.pick->GetFinishDate());
    // Entered although the map kernel cannot check links for cycles.
    IKJLink* link = static_cast<IKJLinkManager*>(Of<CKJLinkManager>(document))->FindLink(apples, pears, eVJLinkFinishToStart);
    ASSERT_NE(link, nullptr);
    EXPECT_DOUBLE_EQ(link->GetLag(), 1.0);
    // This start already includes the link's lag of a day, as the planner scheduled it.
    EXPECT_DOUBLE_EQ(pears->GetStartDate(), planner.sort->GetStartDate());

    std::vector<IKJResource*> const resources = Resources(document);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0]->GetName(), L"Picker");
    EXPECT_EQ(resources[0]->GetEMail(), L"picker@example.org");
    auto* assignments = static_cast<IKJAssignmentManager*>(Of<CKJAssignmentManager>(document));
    // Both assignments must be there before the lines below read their use through the pointer.
    ASSERT_NE(assignments->FindAssignment(resources[0], apples), nullptr);
    ASSERT_NE(assignments->FindAssignment(resources[0], pears), nullptr);
    EXPECT_DOUBLE_EQ(assignments->FindAssignment(resources[0], apples)->GetUse(), 1.0);
    EXPECT_DOUBLE_EQ(assignments->FindAssignment(resources[0], pears)->GetUse(), 0.5);

    // The calendars keep their excepted days; a base that was copied too
    // stays the base; the working day keeps its length.
    IKJCalendarMS* calendar = resources[0]->GetCalendar();
    // Only the worker's own Thursday is expected. The Wednesday of the workspace calendar has to
    // stay in its own list, which is checked further down.
    EXPECT_EQ(ExceptedDays(calendar), std::vector<double>{kMonday + 3});
    EXPECT_TRUE(calendar->GetExceptedDayWorking(kMonday + 3));
    EXPECT_EQ(calendar->GetExceptedDayWorkTimeCount(kMonday + 3), 1);
    EXPECT_EQ(ExceptedDays(Of<CKJCalendarManagerMS>(document)->GetWorkspaceCalendar()), std::vector<double>{kMonday + 2});
    EXPECT_DOUBLE_EQ(KQPropertiesOf(document.GetKernel())->GetProperty(KernelPropertyID::HoursPerDay)->AsDouble(), 6.0);

    // Every task's topic shows its dates and completion.
    IKQBranch* topic = static_cast<IKQBranchManager*>(KQBranchManagerOf(document.GetKernel()))->GetBranch(apples);
    ASSERT_NE(topic, nullptr);
    // Comparing the masked flags with the mask itself asks for all four bits of 0x17 at once,
    // whatever the other flags are.
    EXPECT_EQ(topic->GetTaskFlags() & 0x17, 0x17);

    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ProjectImportTest, APageWithoutTasksGetsACentralTopicAndTheOtherIsArranged)
{
    Planner planner;
    // The three numbers are the file type, the version and the code of the first item, as the
    // refused cases of the next test show. This file differs from the default in type and name
    // ending and is opened with format code 8.
    WriteBytes(File("plan.kjr"), ProjectDocumentBytes(planner.source.Kernel(), {0x37898563, 9, 30}));
    CKQOpenDocument open;
    ASSERT_EQ(OpenDocumentOfFormat(&open, WidePath(File("plan.kjr")), 8).result, 1);
    CKQDocument& document = open.GetDocument();
    CKQBranchManager* branches = KQBranchManagerOf(document.GetKernel());
    // Page 1 is Storage, the project without tasks, so a central topic found here can only have
    // been made by the import.
    IKQBranchPos* made = branches->FindMainIdea(document.GetPage(1));
    ASSERT_NE(made, nullptr);
    // Made at (777, 777); the completion mark every task's topic gets
    // afterwards moves it sideways a little.
    EXPECT_EQ(made->GetPos().y, 777.0);
    EXPECT_GE(made->GetPos().x, 777.0);
    // The sideways move is limited by the topic's own width; its exact amount depends on the size
    // of the mark and is not fixed here.
    EXPECT_LT(made->GetPos().x, 777.0 + made->GetBranch()->GetSize().Width());
    EXPECT_NE(branches->FindMainIdea(document.GetPage(0)), nullptr);
    EXPECT_FALSE(document.CanUndo());
}

TEST_F(ProjectImportTest, AFileNotOfThePlannerOrOfALaterVersionIsRefusedWithNothingChanged)
{
    Planner planner;
    // The whole file from which the cut and inflated cases are made. It is valid itself, so each
    // of them fails only for the damage done to it.
    std::string const good = ProjectDocumentBytes(planner.source.Kernel());
    // One damaged file with the part of the message that must name its fault. Only a part is
    // compared, so the rest of the sentence may change.
    struct Case {
        char const* what;
        std::string bytes;
        wchar_t const* reason;
    } const cases[] = {
        {"version 13", ProjectDocumentBytes(planner.source.Kernel(), {0x52505157, 13, 30}), L"later version"},
        {"another file type", ProjectDocumentBytes(planner.source.Kernel(), {0x4D415053, 12, 30}), L"not a project"},
        {"a first item other than 30", ProjectDocumentBytes(planner.source.Kernel(), {0x52505157, 12, 31}), L"does not begin"},
        {"a head cut short", good.substr(0, 10), L"not a project"},
        {"kernel data cut short", good.substr(0, good.size() / 2), L"damaged"},
        {"a count far beyond the file", [&] {
             std::string inflated = good;
             // With these 24 bytes at 0x7f, a four-byte count among them reads as 0x7f7f7f7f, or
             // 2139062143. The reader has to refuse such a count instead of making room for it.
             for (std::size_t at = 16; at < 40; ++at)
                 inflated[at] = '\x7f';
             return inflated;
         }(), L"damaged"},
    };
    for (Case const& c : cases) {
        WriteBytes(File("plan.wqp"), c.bytes);
        // The file is overwritten for each case, but the document is new, so pages or undo steps
        // found below belong to this case alone.
        CKQOpenDocument open;
        EXPECT_EQ(OpenDocumentOfFormat(&open, WidePath(File("plan.wqp")), 17).result, 0) << c.what;
        EXPECT_EQ(open.GetDocument().GetPageCount(), 0) << c.what;
        EXPECT_FALSE(open.GetDocument().CanUndo()) << c.what;
        EXPECT_NE(open.GetLastError().find(c.reason), std::wstring::npos)
            << c.what << ": " << std::string(open.GetLastError().begin(), open.GetLastError().end());
    }
}

// Microsoft Project XML opened as a map: Microsoft Project's own form, with
// the summary task that stands for the project and a link the planner
// refuses, which is reported without failing the open.
TEST_F(ProjectImportTest, MicrosoftProjectXmlOpensAsAMapWithMarkedTopicsAndNothingToUndo)
{
    // UID 0 is the summary task that stands for the project. The outline numbers 1, 1.1 and 1.2
    // put Apples and Pears below Pick. Apples names Pick as its predecessor, although Pick is its
    // own summary task; Pears follows Apples, which is an ordinary link.
    WriteBytes(File("plan.xml"),
               "<?xml version='1.0'?><Project xmlns='http://schemas.microsoft.com/project'><Tasks>"
               "<Task><UID>0</UID><Name>Plan</Name><OutlineLevel>0</OutlineLevel></Task>"
               "<Task><UID>1</UID><Name>Pick</Name><OutlineNumber>1</OutlineNumber></Task>"
               "<Task><UID>2</UID><Name>Apples</Name><OutlineNumber>1.1</OutlineNumber>"
               "<Notes>Red ones first</Notes><Duration>PT16H0M0S</Duration>"
               "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
               "<Task><UID>3</UID><Name>Pears</Name><OutlineNumber>1.2</OutlineNumber>"
               "<PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
               "</Tasks></Project>");
    CKQOpenDocument open;
    ASSERT_EQ(OpenDocumentOfFormat(&open, WidePath(File("plan.xml")), 9).result, 1)
        << std::string(open.GetLastError().begin(), open.GetLastError().end());
    CKQDocument& document = open.GetDocument();
    ASSERT_EQ(document.GetPageCount(), 1);
    IKJTask* root = document.GetPage(0)->AsTask();
    // One subtask and not two: the task "Plan" with UID 0 becomes no topic of its own, and Pick
    // stands directly below the root.
    ASSERT_EQ(root->GetSubTaskCount(), 1);
    IKJTask* pick = root->GetSubTask(0);
    ASSERT_EQ(pick->GetSubTaskCount(), 2);
    IKJTask* apples = pick->GetSubTask(0);
    IKJTask* pears = pick->GetSubTask(1);
    EXPECT_EQ(apples->GetNote(), L"Red ones first");
    auto* links = static_cast<IKJLinkManager*>(Of<CKJLinkManager>(document));
    EXPECT_NE(links->FindLink(apples, pears, eVJLinkFinishToStart), nullptr);
    // The refused link is simply left out; the tasks at both its ends and the other link are
    // there.
    EXPECT_EQ(links->FindLink(pick, apples, eVJLinkFinishToStart), nullptr);
    auto* topics = static_cast<IKQBranchManager*>(KQBranchManagerOf(document.GetKernel()));
    for (IKJTask* task : {pick, apples, pears}) {
        ASSERT_NE(topics->GetBranch(task), nullptr);
        EXPECT_EQ(topics->GetBranch(task)->GetTaskFlags() & 0x17, 0x17);
    }
    EXPECT_NE(KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(0)), nullptr);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
}

// The cost format of the file becomes the document's, which has no other
// page; the project's title, calendar and dates come with the page.
TEST_F(ProjectImportTest, MicrosoftProjectXmlGivesTheDocumentItsCostFormatAndCalendar)
{
    // Zero digits, EUR and position 3 describe the cost format. The calendar with UID 1 is the
    // project's and has 8 January 2024 as a day off, and the only task is held to a start on 2
    // January at eight.
    WriteBytes(File("plan.xml"),
               "<Project><Title>Harvest</Title><CurrencyDigits>0</CurrencyDigits><CurrencySymbol>EUR</CurrencySymbol>"
               "<CurrencySymbolPosition>3</CurrencySymbolPosition><CalendarUID>1</CalendarUID><Calendars><Calendar>"
               "<UID>1</UID><Name>Orchard</Name><WeekDays><WeekDay><DayType>0</DayType><DayWorking>0</DayWorking>"
               "<TimePeriod><FromDate>2024-01-08T00:00:00</FromDate><ToDate>2024-01-08T23:59:00</ToDate></TimePeriod>"
               "</WeekDay></WeekDays></Calendar></Calendars><Tasks><Task><UID>1</UID><Name>Pick</Name>"
               "<OutlineLevel>1</OutlineLevel><ConstraintType>4</ConstraintType>"
               "<ConstraintDate>2024-01-02T08:00:00</ConstraintDate></Task></Tasks></Project>");
    CKQOpenDocument open;
    ASSERT_EQ(OpenDocumentOfFormat(&open, WidePath(File("plan.xml")), 9).result, 1)
        << std::string(open.GetLastError().begin(), open.GetLastError().end());
    CKQDocument& document = open.GetDocument();
    CVJFormatManager* formats = document.GetFormatManager();
    ASSERT_NE(formats, nullptr);
    EXPECT_EQ(formats->GetCurrencyDigits(), 0);
    EXPECT_EQ(formats->GetCurrencySymbol(), L"EUR");
    // Position 3 in the file puts the symbol to the right of the amount, after a space.
    EXPECT_EQ(formats->GetCostFormat(), eVJCostPlaceRightSpace);
    ASSERT_EQ(document.GetPageCount(), 1);
    EXPECT_EQ(document.GetPage(0)->GetProjectName(), L"Harvest");
    // 2024-01-02T08:00 is 45292 + 1 + 8/24, about 45293.333, so the constraint's date has become
    // the task's entered start.
    EXPECT_DOUBLE_EQ(document.GetPage(0)->AsTask()->GetSubTask(0)->GetBaseStartDate(), kMonday + 1.0 + 8.0 * kHour);
    // The project's calendar does not remain one among others: its name and its day off are found
    // in the document's workspace calendar.
    IKJCalendarMS* workspace = static_cast<IKJCalendarManagerMS*>(Of<CKJCalendarManagerMS>(document))->GetWorkspaceCalendar();
    EXPECT_EQ(workspace->GetName(), L"Orchard");
    // 8 January is seven days after the first, hence kMonday + 7.
    EXPECT_TRUE(workspace->IsExceptedDay(kMonday + 7.0));
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ProjectImportTest, AMicrosoftProjectXmlFileWithoutAProjectIsRefusedWithAReason)
{
    // An empty file, a wrong root and a file cut short must each give their own reason, so that
    // the user can tell them apart.
    struct Case {
        char const* what;
        std::string bytes;
        wchar_t const* reason;
    } const cases[] = {
        {"an empty file", "", L"empty"},
        {"another root", "<Other><Task><Name>x</Name></Task></Other>", L"no Microsoft Project"},
        {"a file cut short", "<Project><Tasks><Task><Name>x</Name>", L"not well-formed"},
    };
    for (Case const& c : cases) {
        WriteBytes(File("plan.xml"), c.bytes);
        CKQOpenDocument open;
        EXPECT_EQ(OpenDocumentOfFormat(&open, WidePath(File("plan.xml")), 9).result, 0) << c.what;
        EXPECT_EQ(open.GetDocument().GetPageCount(), 0) << c.what;
        EXPECT_NE(open.GetLastError().find(c.reason), std::wstring::npos)
            << c.what << ": " << std::string(open.GetLastError().begin(), open.GetLastError().end());
    }
}

// A walk that recursed per level would overflow this stack at a fraction
// of the depth.
TEST(ProjectKernelCopyTest, AChainOfAHundredThousandLevelsIsCopiedWithoutRecursion)
{
    constexpr int kDepth = 100000;
    // Map kernels: the project kernel's dependency graph takes time
    // growing with the square of a chain's depth to build one.
    SourceKernel source(&CreateKQKernel);
    source.Edit([&] {
        CKJTask* parent = source.Get<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
        auto* tasks = source.Get<CKJTaskManager>();
        // Each new task becomes the parent of the next, which gives a single chain with one child
        // on every level.
        for (int level = 0; level < kDepth; ++level)
            parent = tasks->NewTask(parent, -1);
    });
    SourceKernel target(&CreateKQKernel);
    bool copied = false;
    // Only the copy runs on the small stack. The chain is built and counted outside it, so a
    // failure there points to the copy.
    RunOnSmallStack([&] {
        target.Edit([&] { copied = CKQProjectKernelCopy(source.Kernel(), target.Kernel()).Copy(true); });
    });
    ASSERT_TRUE(copied);
    IKJTask* task = target.Get<CKJProjectManager>()->GetProjectByIndex(0)->AsTask();
    int depth = 0;
    // Follows the chain in a loop for the same reason. It stops at the first task without exactly
    // one subtask, so a broken or forked copy gives a depth below kDepth.
    while (task->GetSubTaskCount() == 1) {
        task = task->GetSubTask(0);
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
}

// ---------------------------------------------------------------- salvage

// Where the kernel item of a native file ends: the items after it are
// the ones a damage may hit without losing the map.
std::size_t OffsetAfterKernel(std::string const& file)
{
    archive_bytes::OwnedLoadArchive archive(archive_bytes::Bytes(file.begin(), file.end()));
    QKLong value = 0;
    // The four numbers at the head of a native file, the last being the code of the first item.
    // They are read only to move past them; the same variable takes each in turn.
    for (int field = 0; field < 4; ++field)
        *archive.get() >> value;
    CQKSerializeDocInfo info;
    // The document information has no fixed length, so the way past it is to read it in full. The
    // same holds for the kernel below.
    info.Serialize(archive.get());
    *archive.get() >> value;
    // A map kernel, as the file was written by one; it serves only to consume the right number of
    // bytes and is dropped on return.
    SourceKernel kernel(&CreateKQKernel);
    kernel.Kernel().GetObjectManager()->Serialize(archive.get());
    *archive.get() >> value;
    // Taken after one more number has been read behind the kernel, so the offset is where the next
    // item's code begins, the place the first salvage case overwrites.
    return archive->Tell();
}

class SalvageTest : public DocumentModelTest {
protected:
    // Two pages: a central topic with a note, a link, dates and
    // completion, a subtopic, a resource assigned to it; a title.
    std::string SaveRichMap()
    {
        // NewMap brings the first page and AddPage the second, so a salvage that keeps only one
        // page is noticed.
        auto map = NewMap();
        map->AddPage({0.0, 0.0});
        IKJTask* central = CentralTopic(*map);
        Edit(*map, [&] {
            central->SetName(L"Harvest");
            central->SetNote(L"Before the rain");
            IKQBranchPos* sub = KQBranchManagerOf(map->GetKernel())
                                    ->CreateBranchPos(KQBranchManagerOf(map->GetKernel())->FindMainIdea(map->GetPage(0)),
                                                      0.0, 0.0, true, nullptr);
            sub->GetBranch()->GetTask()->SetName(L"Apples");
            sub->GetBranch()->GetTask()->SetBaseStartFinish(kMonday, kMonday + 2);
            sub->GetBranch()->GetTask()->SetComplete(0.25);
            // The link is stored in the string form that MakeString gives, not as the bare
            // address. The salvage test therefore reads it back with LoadString.
            CKQSingleHyperLink links;
            links.Add(CKQHyperLink(L"https://example.org", eKQHyperLinkURL, eKQHyperLinkSaveAbsolute));
            sub->GetBranch()->GetTask()->SetHyperlink(links.MakeString(), -1);
            IKJResource* picker = Of<CKJResourceManager>(*map)->NewResource(eVJResTypeWorker, true);
            picker->SetName(L"Picker");
            Of<CKJAssignmentManager>(*map)->NewAssignment(picker, sub->GetBranch()->GetTask(), 0.75);
            CentralTopic(*map, 1)->SetName(L"Storage");
            // Property 288 is expected again as the "Title" entry of the document information
            // after the salvage.
            KQPropertiesOf(map->GetKernel())->SetPropertyValue(288, std::wstring(L"Orchard"));
        });
        // Read after the edit is complete, because the start the kernel keeps need not be the
        // kMonday entered. The salvaged map is compared with this value.
        m_apples = CentralTopic(*map)->GetSubTask(0) != nullptr ? CentralTopic(*map)->GetSubTask(0)->GetStartDate() : 0.0;
        return SaveToFile(*map, "rich.wqzv", L"");
    }
    // Set by SaveRichMap; it means nothing before that has run.
    double m_apples = 0.0;
};

TEST_F(SalvageTest, AMapDamagedAfterItsKernelIsRestoredUntitledWithEveryTopicAndResource)
{
    std::string const file = SaveRichMap();
    std::size_t const after = OffsetAfterKernel(file);
    // Both cases need bytes behind the kernel: one overwrites two of them and the other cuts after
    // six. With fewer than that the damage would miss its item.
    ASSERT_LT(after + 8, file.size());
    struct Case {
        char const* what;
        std::string bytes;
    } const cases[] = {
        {"a later item's code unknown", [&] {
             std::string damaged = file;
             // The two bytes replace the low half of the next item's code, which is stored low
             // byte first, so it now reads 0x273b.
             damaged[after] = '\x3b';
             damaged[after + 1] = '\x27';
             return damaged;
         }()},
        {"a file cut inside a later item", file.substr(0, after + 6)},
    };
    for (Case const& c : cases) {
        WriteBytes(File("damaged.wqzv"), c.bytes);
        CKQOpenDocument open;
        SKQOpenOutcome const outcome = ReadDocumentFromFile(&open, WidePath(File("damaged.wqzv")));
        // A salvage counts as a successful open, with result 1. Only the flag and the message tell
        // it from an ordinary one.
        ASSERT_EQ(outcome.result, 1) << c.what;
        EXPECT_TRUE(outcome.salvaged) << c.what;
        EXPECT_EQ(outcome.message, EKQOpenMessage::MapWasRestored) << c.what;
        EXPECT_FALSE(outcome.takesFilePath) << c.what;
        CKQDocument& document = open.GetDocument();
        // The name stays empty, so the restored map is not tied to the damaged file.
        EXPECT_EQ(std::wstring(document.GetFileName()), L"") << c.what;
        ASSERT_EQ(document.GetPageCount(), 2) << c.what;
        IKJTask* central = CentralTopic(document);
        ASSERT_NE(central, nullptr) << c.what;
        EXPECT_EQ(central->GetName(), L"Harvest");
        EXPECT_EQ(central->GetNote(), L"Before the rain");
        ASSERT_EQ(central->GetSubTaskCount(), 1);
        IKJTask* apples = central->GetSubTask(0);
        EXPECT_EQ(apples->GetName(), L"Apples");
        EXPECT_DOUBLE_EQ(apples->GetComplete(), 0.25);
        CKQSingleHyperLink links;
        // Asserted, because the lookup of the first link below needs a string that could be read.
        ASSERT_TRUE(links.LoadString(apples->GetHyperlink())) << c.what;
        ASSERT_NE(links.GetByIdx(0), nullptr);
        EXPECT_EQ(links.GetByIdx(0)->GetLink(), L"https://example.org");
        EXPECT_DOUBLE_EQ(central->GetSubTask(0)->GetStartDate(), m_apples);
        ASSERT_NE(CentralTopic(document, 1), nullptr);
        EXPECT_EQ(CentralTopic(document, 1)->GetName(), L"Storage");
        std::vector<IKJResource*> const resources = Resources(document);
        ASSERT_EQ(resources.size(), 1u);
        EXPECT_EQ(resources[0]->GetName(), L"Picker");
        IKJAssignment* assignment = Of<CKJAssignmentManager>(document)->FindAssignment(resources[0], central->GetSubTask(0));
        ASSERT_NE(assignment, nullptr);
        EXPECT_DOUBLE_EQ(assignment->GetUse(), 0.75);
        auto const* title = dynamic_cast<CQKDocInfoStringItem const*>(document.GetDocInfo().GetItem(L"Title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(std::wstring(title->GetString()), L"Orchard");
        // The salvage itself is neither an undo step nor a change, just as after an ordinary open.
        EXPECT_FALSE(document.CanUndo());
        EXPECT_FALSE(document.IsModified());
        EXPECT_TRUE(open.GetLastError().empty());
    }
}

TEST_F(SalvageTest, AFileWithoutItsFirstTwoItemsIsRefusedAndLeavesAFreshDocument)
{
    std::string const file = SaveRichMap();
    // Returns a copy of the file with one four-byte number replaced, low byte first: 30 at offset
    // 12 is written as 1E 00 00 00. Offset 8 holds the number of items and 12 the code of the
    // first.
    auto withInt = [&](std::size_t at, std::uint32_t value) {
        std::string changed = file;
        for (int i = 0; i < 4; ++i)
            changed[at + i] = static_cast<char>(value >> (8 * i));
        return changed;
    };
    // The damage here lies in front of the kernel's end, unlike in the test above. The last case
    // leaves out the final 20 bytes before the offset, so the kernel's data is incomplete and
    // nothing may be kept of it.
    struct Case {
        char const* what;
        std::string bytes;
    } const cases[] = {
        {"a file of one item", withInt(8, 1)},
        {"a first item that is not the document information", withInt(12, 30)},
        {"a file cut before its kernel", file.substr(0, 40)},
        {"a file cut inside its kernel", file.substr(0, OffsetAfterKernel(file) - 20)},
    };
    for (Case const& c : cases) {
        WriteBytes(File("damaged.wqzv"), c.bytes);
        auto document = NewDocument();
        // Called on the document itself and not through the dispatch, so the reason is read with
        // GetImportFailure and not with GetLastError.
        EXPECT_EQ(document->TryLoadDocumentByKernel(WidePath(File("damaged.wqzv"))), 0) << c.what;
        // The kernel may have been read in part before the failure, so the count shows that the
        // half-read pages are gone again.
        EXPECT_EQ(document->GetPageCount(), 0) << c.what;
        EXPECT_FALSE(document->CanUndo()) << c.what;
        EXPECT_NE(document->GetImportFailure().find(L"damaged"), std::wstring::npos) << c.what;
    }
    // Through the dispatch, a file cut before its kernel is refused with
    // the reason, and the document opened is a fresh one.
    WriteBytes(File("cut.wqzv"), file.substr(0, 40));
    CKQOpenDocument open;
    SKQOpenOutcome const outcome = ReadDocumentFromFile(&open, WidePath(File("cut.wqzv")));
    EXPECT_EQ(outcome.result, 0);
    // The flag is set only when a salvage succeeds, not when one was merely tried.
    EXPECT_FALSE(outcome.salvaged);
    EXPECT_EQ(open.GetDocument().GetPageCount(), 0);
    EXPECT_NE(open.GetLastError().find(L"damaged"), std::wstring::npos);
}

}  // namespace
}  // namespace document_model_test
