/*
 * Streams a kernel's project data into an XML archive from the top down: project header,
 * calendars, tasks, resources, assignments. ExportFile binds the managers, sets up the state of
 * one export and opens the archive; ExportProject then drives the sections in turn. The task
 * section walks the trees twice, first to learn under which numbers each task will stand, then to
 * write the tasks with their links. Those numbers, kept in m_appearances, also drive the
 * assignment section, which therefore has to run after the tasks. CContainer ends its element at
 * the end of its scope, so the blocks in the code mirror the nesting in the file.
 */
#include "CMSProjectXmlArch.h"

#include "CQKDate.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKJAssignment.h"
#include "IKJCalendarMS.h"
#include "IKJLink.h"
#include "IKJProject.h"
#include "IKJResource.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IQKKernel.h"
#include "KQTempRTS.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJLinkManager.h"
#include "KJProjectManager.h"
#include "KJResourceManager.h"
#include "MSPXmlText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Page index used when a single page is exported; outline numbers then carry no leading page part.
constexpr int kNoPage = -1;
// Written as ResourceUID for a row that has no resource.
constexpr int kNoResourceUID = -65535;
constexpr int kWeekDays = 7;
// One minute before the next midnight, in days.
constexpr double kLastMinuteOfDay = 1.0 - 0.0006944444444444445;
constexpr double kOneHour = 1.0 / 24.0;
// In days, so a little under a tenth of a second.
constexpr double kDateTolerance = 1e-6;
enum ETimephasedType { eRemainingWork = 1, eActualWork = 2 };
constexpr int kTimephasedUnit = 2;

// Rounded half up to a whole percent.
int Percent(double percent) { return static_cast<int>(percent + 0.5); }

// Drains an iterator into a vector in its own order, so callers can use range loops, test for
// emptiness or go over the items twice.
template <class T>
std::vector<T> All(IteratorT<T> it)
{
    std::vector<T> items;
    for (; !it.IsEnd(); ++it)
        items.push_back(*it);
    return items;
}

// A container element: start tag, its children on lines of their own, end tag.
class CContainer {
public:
    CContainer(CNewXmlArch& archive, std::string_view name) : m_archive(archive), m_name(name)
    {
        m_archive.SaveTagBegin(m_name);
        m_archive.SaveContextBegin();
        m_archive.EndLn();
    }
    // Runs on an early return too, so ExportCalendar can leave in the middle and its Calendar
    // element is still closed. Nested containers close in reverse order of opening.
    ~CContainer() { m_archive.SaveTagEnd(m_name); }
    // A copy would write the end tag a second time.
    CContainer(CContainer const&) = delete;
    CContainer& operator=(CContainer const&) = delete;

private:
    CNewXmlArch& m_archive;
    // Only a view: the name must outlive the container. The callers here pass string literals.
    std::string_view m_name;
};

}  // namespace

CMSProjectXmlArch::CMSProjectXmlArch() = default;

// All five managers must be there for a true result, because the export steps use them without
// testing for null.
bool CMSProjectXmlArch::Bind(IQKKernel* kernel)
{
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    if (objects == nullptr)
        return false;
    m_kernel = kernel;
    m_pages = objects->GetManager<CKJProjectManager>();
    m_calendars = objects->GetManager<CKJCalendarManagerMS>();
    m_links = objects->GetManager<CKJLinkManager>();
    m_resources = objects->GetManager<CKJResourceManager>();
    m_assignments = objects->GetManager<CKJAssignmentManager>();
    return m_pages != nullptr && m_calendars != nullptr && m_links != nullptr && m_resources != nullptr &&
           m_assignments != nullptr;
}

bool CMSProjectXmlArch::ExportFile(IQKKernel* kernel, IKJProject* page, SMSPXmlExportSettings const& settings,
                                   std::wstring const& path)
{
    // Cleared before the first return, so a refused export does not show the errors of an earlier
    // one.
    m_errors.clear();
    if (path.empty() || !Bind(kernel))
        return false;
    std::vector<IKJProject*> const pages = All(static_cast<IKJProjectManager*>(m_pages)->CreateIterator());
    if (pages.empty())
        return false;
    m_settings = settings;
    m_sizes = msp_xml::SWorkingSizes::Of(kernel);
    // A kernel with a single page is treated as if that page had been asked for. Only with several
    // pages and none chosen does m_page stay null, which makes WalkPages write each page's root as
    // a task of its own.
    m_page = page != nullptr ? page : (pages.size() == 1 ? pages.front() : nullptr);
    m_exportedTasks.clear();
    // The collecting walk appends to these lists, so numbers left from an earlier export would
    // appear as extra places of a task.
    m_appearances.clear();

    if (!m_archive.Open(path, CNewXmlArch::modeStoring, true)) {
        m_errors = m_archive.GetErrors();
        return false;
    }
    // One rich-text service turns every stored name and note into plain text.
    CKQTempRTS richText;
    // Points to a local object, so it is valid only while ExportProject runs and is reset right
    // after it.
    m_richText = &richText;
    // The project header takes its data from one page: the chosen one, or the first when all are
    // written.
    ExportProject(page != nullptr ? page : pages.front());
    m_richText = nullptr;
    bool const written = m_archive.Close();
    m_archive.CloseLog();
    m_errors = m_archive.GetErrors();
    m_kernel = nullptr;
    m_page = nullptr;
    return written;
}

// Uses the shared rich-text object as a scratch buffer: each call replaces the text of the call
// before. Without that object, or for empty text, the stored string comes back unchanged.
std::wstring CMSProjectXmlArch::PlainText(std::wstring const& stored) const
{
    if (stored.empty() || m_richText == nullptr)
        return stored;
    m_richText->SetText(stored);
    return m_richText->GetText(false);
}

// Gives -1 when there is no workspace calendar, the same value that calendars and resources use
// for a missing reference.
QKLong CMSProjectXmlArch::WorkspaceCalendarID() const
{
    IKJCalendarMS* workspace = static_cast<IKJCalendarManagerMS*>(m_calendars)->GetWorkspaceCalendar();
    return workspace != nullptr ? workspace->GetID() : -1;
}

void CMSProjectXmlArch::SaveDate(std::string_view name, double date)
{
    m_archive.SaveTag(name, msp_xml::Date2XMLStr(date).c_str());
}

void CMSProjectXmlArch::SaveDuration(std::string_view name, double days)
{
    m_archive.SaveTag(name, msp_xml::Duration2XMLStr(days).c_str());
}

void CMSProjectXmlArch::ExportProject(IKJProject* headPage)
{
    // Dates come from the page's root task if it has one, otherwise from the page itself.
    IKJTask* root = headPage->AsTask();
    m_archive.SaveTagBegin("Project");
    m_archive.SaveTagAttribute("xmlns", kNamespace);
    // The first child follows the start tag on its line, as Microsoft
    // Project writes it.
    m_archive.SaveContextBegin();
    m_archive.SaveTag("Name", m_archive.GetFileName());
    m_archive.SaveTag("Title", msp_xml::Name2XMLStr(headPage->GetProjectName()));
    m_archive.SaveTag("Company", headPage->GetProjectCompany());
    m_archive.SaveTag("Author", headPage->GetProjectAutor());
    SaveDate("StartDate", (root != nullptr ? root->GetStartDate() : headPage->GetStartDate()) - 1.0);
    SaveDate("FinishDate", root != nullptr ? root->GetFinishDate() : headPage->GetFinishDate());
    m_archive.SaveTag("CurrencyDigits", m_settings.currencyDigits);
    m_archive.SaveTag("CurrencySymbol", m_settings.currencySymbol);
    int const position = m_settings.currencySymbolPosition;
    // A position outside 0 to 3 is written as 0; a setting of 5, for example, becomes 0.
    m_archive.SaveTag("CurrencySymbolPosition", position >= 0 && position <= 3 ? position : 0);
    // The sizes are kept in hours and written in minutes: 8 hours a day give 480, 40 hours a week
    // give 2400.
    m_archive.SaveTag("MinutesPerDay", m_sizes.hoursPerDay * 60.0);
    m_archive.SaveTag("MinutesPerWeek", m_sizes.hoursPerWeek * 60.0);
    m_archive.SaveTag("DaysPerMonth", m_sizes.daysPerMonth);
    m_archive.SaveTag("CalendarUID", static_cast<int>(WorkspaceCalendarID()));
    CQKDate today;
    today.LoadLocalDate();
    SaveDate("CurrentDate", today.CreateDouble());
    ExportCalendarManager();
    // Fills m_appearances and m_exportedTasks. ExportAssignmentManager reads both, so with the
    // order swapped it would find no written task and leave its section empty.
    ExportTreeItemManager();
    ExportResourceManager();
    ExportAssignmentManager();
    m_archive.SaveTagEnd("Project");
}

void CMSProjectXmlArch::ExportCalendarManager()
{
    CContainer calendars(m_archive, "Calendars");
    int index = 0;
    for (IKJCalendarMS* calendar : All(static_cast<IKJCalendarManagerMS*>(m_calendars)->CreateIterator()))
        ExportCalendar(calendar, index++);
}

void CMSProjectXmlArch::ExportWorkingTimes(std::vector<std::pair<double, double>> const& periods)
{
    // No periods means no element at all, which is how a day without work is written.
    if (periods.empty())
        return;
    CContainer times(m_archive, "WorkingTimes");
    for (auto const& [from, to] : periods) {
        CContainer time(m_archive, "WorkingTime");
        m_archive.SaveTag("FromTime", msp_xml::Time2XMLStr(from).c_str());
        m_archive.SaveTag("ToTime", msp_xml::Time2XMLStr(to).c_str());
    }
}

void CMSProjectXmlArch::ExportCalendar(IKJCalendarMS* calendar, int index)
{
    CContainer element(m_archive, "Calendar");
    m_archive.SaveTag("UID", static_cast<int>(calendar->GetID()));
    m_archive.SaveTag("Name", msp_xml::Name2XMLStr(calendar->GetName()));
    // Index 0 is the calendar the manager's iterator yields first.
    m_archive.SaveTag("IsBaseCalendar", index == 0 ? 1 : 0);
    IKJCalendarMS* base = calendar->GetBaseCalendar();
    m_archive.SaveTag("BaseCalendarUID", base != nullptr ? static_cast<int>(base->GetID()) : -1);

    // Week days the calendar reports as null are left out, so the file holds only the days it
    // defines itself.
    std::vector<int> ownDays;
    for (int day = 0; day < kWeekDays; ++day)
        if (!calendar->GetWeekDayIsNull(day))
            ownDays.push_back(day);
    std::vector<double> const exceptedDays = All(calendar->CreateIterator());
    // Without any day the WeekDays element is omitted as a whole.
    if (ownDays.empty() && exceptedDays.empty())
        return;

    CContainer weekDays(m_archive, "WeekDays");
    for (int day : ownDays) {
        CContainer weekDay(m_archive, "WeekDay");
        bool const working = calendar->GetWeekDayWorking(day);
        // Week days 0 to 6 are written as 1 to 7, which leaves 0 free to mark the excepted dates
        // below.
        m_archive.SaveTag("DayType", day + 1);
        m_archive.SaveTag("DayWorking", working ? 1 : 0);
        std::vector<std::pair<double, double>> periods;
        // The test of working is part of the loop condition, so a day off gets no periods even if
        // the calendar still stores some for it.
        for (int i = 0; working && i < calendar->GetWeekDayWorkTimesCount(day); ++i) {
            CKJCalendarMSTimePeriod const period = calendar->GetWeekDayWorkTime(day, i);
            periods.emplace_back(period.m_dStart, period.m_dFinish);
        }
        ExportWorkingTimes(periods);
    }
    for (double date : exceptedDays) {
        CContainer weekDay(m_archive, "WeekDay");
        bool const working = calendar->GetExceptedDayWorking(date);
        m_archive.SaveTag("DayType", 0);
        m_archive.SaveTag("DayWorking", working ? 1 : 0);
        {
            // The extra block ends TimePeriod before the working times are written; without it
            // WorkingTimes would be nested inside.
            CContainer period(m_archive, "TimePeriod");
            SaveDate("FromDate", date);
            // For a date at midnight this is 23:59 of the same day, so the period does not reach
            // into the next one.
            SaveDate("ToDate", date + kLastMinuteOfDay);
        }
        std::vector<std::pair<double, double>> periods;
        for (int i = 0; working && i < calendar->GetExceptedDayWorkTimeCount(date); ++i) {
            CKJCalendarMSTimePeriod const period = calendar->GetExceptedDayWorkTime(date, i);
            periods.emplace_back(period.m_dStart, period.m_dFinish);
        }
        ExportWorkingTimes(periods);
    }
}

void CMSProjectXmlArch::ExportTreeItemManager()
{
    CContainer tasks(m_archive, "Tasks");
    m_exportedTasks.clear();
    std::vector<IKJTreeItemManager*> trees;
    if (m_page != nullptr)
        trees.push_back(m_page->GetTreeItemManager());
    else
        for (IKJProject* page : All(static_cast<IKJProjectManager*>(m_pages)->CreateIterator()))
            trees.push_back(page->GetTreeItemManager());
    // The first walk only gathers numbers. A link may name a predecessor that is written further
    // down, or one with several places, so all numbers must be known before the second walk writes
    // any task.
    WalkPages(trees, true);
    CollectLinks();
    WalkPages(trees, false);
}

// Both walks must hand out identical numbers, so the count starts at 1 each time and moves on for
// every item, even one that turns out to have no task. With several pages the root comes first: if
// the first page's iterator yields three items, its root is 1, they are 2 to 4, and the next
// page's root is 5.
void CMSProjectXmlArch::WalkPages(std::vector<IKJTreeItemManager*> const& trees, bool collect)
{
    int number = 1;
    for (std::size_t k = 0; k < trees.size(); ++k) {
        IKJTreeItemManager* tree = trees[k];
        // A page without a tree uses up no task number, but it still counts in the page index k.
        if (tree == nullptr)
            continue;
        int const pageIndex = m_page == nullptr ? static_cast<int>(k) : kNoPage;
        if (m_page == nullptr)
            ExportTreeItem(tree->GetRoot(), number++, pageIndex, collect);
        for (IKJTreeItem* item : All(tree->CreateIterator(nullptr, m_subProjects)))
            ExportTreeItem(item, number++, pageIndex, collect);
    }
}

void CMSProjectXmlArch::ExportTreeItem(IKJTreeItem* item, int number, int pageIndex, bool collect)
{
    IKJTask* task = item != nullptr ? item->AsTask() : nullptr;
    // The number of an item without a task stays unused, which leaves a gap in the file and not a
    // shift.
    if (task == nullptr)
        return;
    if (collect) {
        // Numbers arrive in rising order, so front() of a list is the task's first place.
        m_appearances[task->GetID()].push_back(number);
        return;
    }
    ExportTask(task, item, number, pageIndex);
}

// Builds the dotted number from the item upwards and then reads it in reverse. The second child of
// the first child of the root collects 2, then 1; on the page with index 1 a final 2 is added,
// giving "2.1.2". For a single page the same item is "1.2".
std::string CMSProjectXmlArch::GetTaskOutlineNumber(IKJTreeItem* item, int pageIndex) const
{
    if (pageIndex == kNoPage && item->GetParent() == nullptr)
        return "0";
    std::vector<int> numbers;
    // Stops below the root, whose own position is not part of the number. A page's root thus gets
    // just its page number.
    for (IKJTreeItem* at = item; at != nullptr && at->GetParent() != nullptr; at = at->GetParent())
        numbers.push_back(at->GetPos() + 1);
    if (pageIndex >= 0)
        numbers.push_back(pageIndex + 1);
    std::string text;
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
        if (!text.empty())
            text += '.';
        text += std::to_string(*it);
    }
    return text;
}

// A milestone has no length. For a phase the working time between its dates is measured in the
// workspace calendar; if that calendar is missing or the call reports failure, the task's own
// duration stands.
double CMSProjectXmlArch::GetTaskDuration(IKJTask* task) const
{
    if (task->IsMilstone())
        return 0.0;
    double duration = task->GetDuration();
    if (task->IsPhase()) {
        IKJCalendarMS* workspace = static_cast<IKJCalendarManagerMS*>(m_calendars)->GetWorkspaceCalendar();
        double span = 0.0;
        if (workspace != nullptr && workspace->GetDuration(task->GetStartDate(), task->GetFinishDate(), span, nullptr))
            duration = span;
    }
    return duration;
}

void CMSProjectXmlArch::ExportTask(IKJTask* task, IKJTreeItem* item, int number, int pageIndex)
{
    CContainer element(m_archive, "Task");
    if (m_appearances[task->GetID()].front() == number)
        m_exportedTasks.push_back(task);
    m_archive.SaveTag("UID", number);
    m_archive.SaveTag("ID", number);
    std::wstring name = PlainText(task->GetName());
    // A stored name may span lines; here it is brought onto one, with a space for each line feed.
    std::replace(name.begin(), name.end(), L'\n', L' ');
    m_archive.SaveTag("Name", name);
    std::wstring const note = PlainText(task->GetNote());
    if (!note.empty())
        m_archive.SaveCdataTag("Notes", note);
    bool const phase = task->IsPhase();
    bool const milestone = task->IsMilstone();
    m_archive.SaveTag("Type", phase ? 1 : 0);
    m_archive.SaveTag("OutlineNumber", GetTaskOutlineNumber(item, pageIndex).c_str());
    m_archive.SaveTag("OutlineLevel", item->GetLevel() + 1);

    double const start = task->GetStartDate();
    // Keeps the finish in step with the zero duration a milestone is given.
    double const finish = milestone ? start : task->GetFinishDate();
    double const duration = GetTaskDuration(task);
    double const complete = task->GetComplete();
    SaveDate("Start", start);
    SaveDate("Finish", finish);
    SaveDuration("Duration", duration);
    m_archive.SaveTag("DurationFormat", msp_xml::MSPDurationFormat_Enum2Num(task->GetDurationStdTime()));
    // GetComplete is a fraction, not a percentage: 4 days at 0.25 give 1 day actual and 3
    // remaining. Taking the rest by subtraction keeps the two parts in line with the whole.
    SaveDuration("ActualDuration", duration * complete);
    SaveDuration("RemainingDuration", duration - duration * complete);
    SaveDuration("Work", duration);
    m_archive.SaveTag("DurationFormat", msp_xml::MSPDurationFormat_Enum2Num(eVJStdTimeDay));
    // Early and late dates are the same pair, so no slack can be read from them.
    SaveDate("EarlyStart", start);
    SaveDate("EarlyFinish", finish);
    SaveDate("LateStart", start);
    SaveDate("LateFinish", finish);
    m_archive.SaveTag("Milestone", milestone ? 1 : 0);
    m_archive.SaveTag("FixedCostAccrual", 3);
    m_archive.SaveTag("PercentComplete", Percent(complete * 100.0));
    m_archive.SaveTag("CalendarUID", static_cast<int>(WorkspaceCalendarID()));
    if (task->IsHaveDeadline())
        SaveDate("Deadline", task->GetDeadlineDate());
    // A phase is written with type 0 and no date, any other task with type 4 and its base start
    // date.
    m_archive.SaveTag("ConstraintType", phase ? 0 : 4);
    if (!phase)
        SaveDate("ConstraintDate", task->GetBaseStartDate());
    // A base cost of zero or less leaves out the whole Baseline element.
    if (double const baseCost = task->GetBaseCost(); baseCost > 0.0) {
        CContainer baseline(m_archive, "Baseline");
        m_archive.SaveTag("Number", 0);
        m_archive.SaveTag("Cost", baseCost);
    }
    // Must stay inside this scope: the links are children of the Task element of the successor.
    ExportLinks(task);
}

void CMSProjectXmlArch::CollectLinks()
{
    // One walk over the links instead of a search of them for every task.
    m_linksBySuccessor.clear();
    // Grouped by successor because a task lists what comes before it. Null links and links without
    // a successor are left out here, so ExportLinks need not test for them.
    for (IKJLink* link : All(static_cast<IKJLinkManager*>(m_links)->CreateIterator()))
        if (IKJTask* successor = link != nullptr ? link->GetTaskTo() : nullptr)
            m_linksBySuccessor[successor->GetID()].push_back(link);
}

// Writes one element for each place of each predecessor. If the predecessor stands at 3 and 9 and
// this task at 5 and 12, both of this task's elements list 3 and 9, four links in all.
void CMSProjectXmlArch::ExportLinks(IKJTask* task)
{
    auto const links = m_linksBySuccessor.find(task->GetID());
    if (links == m_linksBySuccessor.end())
        return;
    for (IKJLink* link : links->second) {
        IKJTask* predecessor = link->GetTaskFrom();
        // A predecessor outside this export has no numbers and its link is dropped. The lookup
        // uses find because operator[] would add an empty entry, and ExportAssignmentManager would
        // then count that task as written.
        auto const found = predecessor != nullptr ? m_appearances.find(predecessor->GetID()) : m_appearances.end();
        if (found == m_appearances.end())
            continue;
        for (int number : found->second) {
            CContainer element(m_archive, "PredecessorLink");
            m_archive.SaveTag("PredecessorUID", number);
            m_archive.SaveTag("Type", msp_xml::MSPLinkType_Enum2Num(link->GetLinkType()));
            m_archive.SaveTag("CrossProject", 0);
            m_archive.SaveTag("LinkLag", msp_xml::Lag2XMLValue(link->GetLag()));
            m_archive.SaveTag("LagFormat", msp_xml::MSPDurationFormat_Enum2Num(link->GetLagUnit()));
        }
    }
}

void CMSProjectXmlArch::ExportResourceManager()
{
    CContainer resources(m_archive, "Resources");
    int id = 1;
    for (IKJResource* resource : All(static_cast<IKJResourceManager*>(m_resources)->CreateIterator()))
        ExportResource(resource, id++);
}

void CMSProjectXmlArch::ExportResource(IKJResource* resource, int id)
{
    CContainer element(m_archive, "Resource");
    bool const worker = resource->GetType() == eVJResTypeWorker;
    // The UID is the kernel ID, which ResourceUID in the assignments refers to; the ID is just the
    // position in the list, from 1.
    m_archive.SaveTag("UID", static_cast<int>(resource->GetID()));
    m_archive.SaveTag("ID", id);
    m_archive.SaveTag("Name", msp_xml::Name2XMLStr(resource->GetName()));
    m_archive.SaveTag("Type", msp_xml::MSPResType_Enum2Num(resource->GetType()));
    m_archive.SaveTag("Group", msp_xml::Name2XMLStr(resource->GetGroup()));
    m_archive.SaveTag("EmailAddress", resource->GetEMail());
    m_archive.SaveTag("MaxUnits", 1);
    // A worker's rate is converted from its time unit with the working sizes. Other resources keep
    // their cost as stored, with the fixed format 8.
    m_archive.SaveTag("StandardRate", worker ? msp_xml::ResRate2MSPResRate(resource->GetStdCost(),
                                                                           resource->GetStdCostTimeUnit(), m_sizes)
                                             : resource->GetStdCost());
    m_archive.SaveTag("StandardRateFormat",
                      worker ? msp_xml::MSPResRateFormat_Enum2Num(resource->GetStdCostTimeUnit()) : 8);
    IKJCalendarMS* calendar = resource->GetCalendar();
    m_archive.SaveTag("CalendarUID", calendar != nullptr ? static_cast<int>(calendar->GetID()) : -1);
    if (std::wstring const note = resource->GetNote(); !note.empty())
        m_archive.SaveCdataTag("Notes", note);
}

void CMSProjectXmlArch::ExportAssignmentManager()
{
    CContainer assignments(m_archive, "Assignments");
    std::vector<IKJAssignment*> const all = All(static_cast<IKJAssignmentManager*>(m_assignments)->CreateIterator());
    // Numbers for further places and stand-ins start above every kernel ID.
    m_nextAssignmentUID = 0;
    // Looks at all assignments, also those skipped below, so a new number cannot equal any kernel
    // ID.
    for (IKJAssignment* assignment : all)
        m_nextAssignmentUID = std::max(m_nextAssignmentUID, assignment->GetID());

    std::set<IKJTask*> assigned;
    for (IKJAssignment* assignment : all) {
        IKJTask* task = assignment->GetTask();
        // Assignments of tasks that were not written, such as those on other pages, are skipped,
        // as TaskUID would have nothing to point to.
        if (task == nullptr || m_appearances.count(task->GetID()) == 0)
            continue;
        assigned.insert(task);
        ExportAssignment({task, assignment->GetResource(), assignment, assignment->GetID()}, true);
    }
    // The tasks without any, in the order they were written.
    for (IKJTask* task : m_exportedTasks)
        if (assigned.count(task) == 0)
            ExportAssignment({task, nullptr, nullptr, 0}, false);
}

// Repeats the row for each place of its task. The row is taken by value because its uid changes
// from place to place while the caller's data stays as it was.
void CMSProjectXmlArch::ExportAssignment(SAssignmentRow row, bool firstPlaceKeepsID)
{
    // A milestone has no work to assign.
    if (row.task->IsMilstone())
        return;
    auto const found = m_appearances.find(row.task->GetID());
    if (found == m_appearances.end())
        return;
    bool first = true;
    for (int number : found->second) {
        if (!(first && firstPlaceKeepsID))
            row.uid = ++m_nextAssignmentUID;
        first = false;
        ExportAssignmentAt(row, number);
    }
}

void CMSProjectXmlArch::ExportAssignmentAt(SAssignmentRow const& row, int taskNumber)
{
    CContainer element(m_archive, "Assignment");
    IKJTask* task = row.task;
    IKJResource* resource = row.resource;
    bool const material = resource != nullptr && resource->GetType() == eVJResTypeMaterial;
    double const completeDate = task->GetCompleteDate();
    double complete = task->GetComplete();

    m_archive.SaveTag("UID", static_cast<int>(row.uid));
    m_archive.SaveTag("TaskUID", taskNumber);
    m_archive.SaveTag("ResourceUID", resource != nullptr ? static_cast<int>(resource->GetID()) : kNoResourceUID);
    double const use = row.assignment != nullptr ? row.assignment->GetUse() : 100.0;
    m_archive.SaveTag("Units", material ? use : use / 100.0);

    // The task's dates serve as the starting values; a kernel assignment can put its own in their
    // place.
    double start = task->GetStartDate();
    double finish = task->GetFinishDate();
    if (row.assignment != nullptr) {
        row.assignment->GetStartDate(start);
        row.assignment->GetFinishDate(finish);
    }
    SaveDate("ActualStart", start);
    SaveDate("Start", start);
    SaveDate("Finish", finish);
    // Both comparisons are strict, so Stop and Resume appear only when the progress date lies
    // inside the assignment, not when it is unstarted or done.
    if (start < completeDate && completeDate < finish) {
        SaveDate("Stop", completeDate);
        SaveDate("Resume", completeDate);
    }

    double work = task->GetDuration();
    double percent = complete * 100.0;
    if (material) {
        // Material has no working time of its own, so a fixed hour stands in, expressed in days.
        work = kOneHour;
    } else if (resource != nullptr && row.assignment != nullptr) {
        work = row.assignment->GetManHour(eVJStdTimeDay);
        IKJCalendarMS* calendar = resource->GetCalendar();
        // Progress is measured again in the resource's own calendar, since its working days may
        // differ from the task's. With 2 working days up to the progress date and 8 in the whole
        // span, complete becomes 0.25, whatever the task says. If the progress date is not past
        // the start, or there is no calendar, the task's value stays.
        if (start < completeDate && calendar != nullptr) {
            if (completeDate >= finish) {
                complete = 1.0;
                percent = 100.0;
            } else {
                double done = 0.0;
                double whole = 0.0;
                calendar->GetDuration(start, completeDate, done, nullptr);
                calendar->GetDuration(start, finish, whole, nullptr);
                // Avoids dividing by zero when the calendar has no working time in the span; the
                // task's share is then kept.
                if (whole > 0.0) {
                    complete = done / whole;
                    percent = complete * 100.0;
                }
            }
        }
    }
    SaveDuration("Work", work);
    SaveDuration("ActualWork", work * complete);
    SaveDuration("RemainingWork", work - work * complete);
    m_archive.SaveTag("PercentWorkComplete", Percent(percent));
    ExportTimephasedWork(row, completeDate);
}

// Splits the assignment's work periods at the progress date into actual and remaining work. The
// periods must come in time order: once one is found to be remaining, the later ones are written
// as remaining without comparing dates.
void CMSProjectXmlArch::ExportTimephasedWork(SAssignmentRow const& row, double completeDate)
{
    if (row.assignment == nullptr)
        return;
    bool remaining = false;
    for (IKJAssignment::SKJManHourPeriod const& period : All(row.assignment->CreateIterator())) {
        if (!remaining) {
            double const done = completeDate - period.m_dBegin;
            // A progress date within the tolerance of the period's begin counts as not started,
            // which avoids an actual piece of almost no length.
            if (completeDate < period.m_dBegin || std::fabs(done) <= kDateTolerance) {
                remaining = true;
            } else if (completeDate >= period.m_dEnd) {
                SaveTimephasedData(row, eActualWork, period.m_dBegin, period.m_dEnd, period.m_dManHour);
                continue;
            } else {
                // The work is shared out by elapsed time. A period from day 10 to 14 with work 8
                // and progress at day 11 gives 1/4 of 8: 2 actual up to day 11 and 6 remaining
                // after it. The divisor is above zero, as the progress date lies between begin and
                // end here.
                double const share = done / (period.m_dEnd - period.m_dBegin) * period.m_dManHour;
                SaveTimephasedData(row, eActualWork, period.m_dBegin, completeDate, share);
                SaveTimephasedData(row, eRemainingWork, completeDate, period.m_dEnd, period.m_dManHour - share);
                remaining = true;
                continue;
            }
        }
        SaveTimephasedData(row, eRemainingWork, period.m_dBegin, period.m_dEnd, period.m_dManHour);
    }
}

void CMSProjectXmlArch::SaveTimephasedData(SAssignmentRow const& row, int type, double start, double finish,
                                           double value)
{
    // SaveDuration takes days, so a material amount is written as that many hours: 1 becomes 1/24
    // of a day.
    if (row.resource != nullptr && row.resource->GetType() == eVJResTypeMaterial)
        value /= 24.0;
    CContainer element(m_archive, "TimephasedData");
    m_archive.SaveTag("Type", type);
    // The same UID as the enclosing assignment, so at a further place it is the new number and not
    // the kernel ID.
    m_archive.SaveTag("UID", static_cast<int>(row.uid));
    SaveDate("Start", start);
    SaveDate("Finish", finish);
    m_archive.SaveTag("Unit", kTimephasedUnit);
    SaveDuration("Value", value);
}
