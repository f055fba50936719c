/*
 * Imports a project in two phases. While the XML reader runs, the end handlers turn each finished
 * element into a plain row, and the start handlers clear what an earlier sibling left in the
 * pending members. Once the reader reports success and has seen the root, Finish calls Build,
 * which creates the page and its calendars, then the tasks and links, then the resources and
 * assignments. That order matters, since resources look up calendars by UID and assignments look
 * up tasks by UID. Clear has to run before each read, because the handlers append to the row
 * lists.
 */
#include "CMSProjectXmlReader.h"

#include "CNewParamCell.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CTagDelegate.h"
#include "IKJAssignment.h"
#include "IKJCalendarMS.h"
#include "IKJResource.h"
#include "IQKKernel.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJResourceManager.h"
#include "KJLinkManager.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "MSPXmlCodes.h"
#include "MSPXmlNumbers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

namespace {

// The elements read, each with the element it stands under.
struct SElement {
    char const* name;
    char const* parent;
};

// Parents come before their children. A name registered again only gains
// the parent. Baseline, TimephasedData, Rates and WorkWeeks are registered
// so that what stands in them (a baseline's Start, a rate table's
// StandardRate, a work week's WeekDays) is skipped rather than taken for
// the task's, the resource's or the calendar's own.
constexpr SElement kElements[] = {
    {"Project", CTagTable::kNoParent},
    {"Name", "Project"},
    {"Title", "Project"},
    {"Company", "Project"},
    {"Author", "Project"},
    {"StartDate", "Project"},
    {"FinishDate", "Project"},
    {"CurrencyDigits", "Project"},
    {"CurrencySymbol", "Project"},
    {"CurrencySymbolPosition", "Project"},
    {"CalendarUID", "Project"},
    {"Calendar", "Project"},
    {"UID", "Calendar"},
    {"Name", "Calendar"},
    {"IsBaseCalendar", "Calendar"},
    {"BaseCalendarUID", "Calendar"},
    {"WeekDays", "Calendar"},
    {"WorkWeeks", "Calendar"},
    {"WeekDay", "WeekDays"},
    {"DayType", "WeekDay"},
    {"DayWorking", "WeekDay"},
    {"TimePeriod", "WeekDay"},
    {"FromDate", "TimePeriod"},
    {"ToDate", "TimePeriod"},
    {"WorkingTimes", "WeekDay"},
    {"WorkingTime", "WorkingTimes"},
    {"FromTime", "WorkingTime"},
    {"ToTime", "WorkingTime"},
    {"Resource", "Project"},
    {"UID", "Resource"},
    {"IsNull", "Resource"},
    {"Name", "Resource"},
    {"Type", "Resource"},
    {"Notes", "Resource"},
    {"EmailAddress", "Resource"},
    {"Group", "Resource"},
    {"StandardRate", "Resource"},
    {"StandardRateFormat", "Resource"},
    {"CalendarUID", "Resource"},
    {"Rates", "Resource"},
    {"Assignment", "Project"},
    {"TaskUID", "Assignment"},
    {"ResourceUID", "Assignment"},
    {"Units", "Assignment"},
    {"Task", "Project"},
    {"UID", "Task"},
    {"IsNull", "Task"},
    {"Name", "Task"},
    {"Notes", "Task"},
    {"OutlineLevel", "Task"},
    {"OutlineNumber", "Task"},
    {"Start", "Task"},
    {"ActualStart", "Task"},
    {"ConstraintType", "Task"},
    {"ConstraintDate", "Task"},
    {"Duration", "Task"},
    {"DurationFormat", "Task"},
    {"Milestone", "Task"},
    {"PercentComplete", "Task"},
    {"Deadline", "Task"},
    {"Baseline", "Task"},
    {"Number", "Baseline"},
    {"Cost", "Baseline"},
    {"TimephasedData", "Task"},
    {"PredecessorLink", "Task"},
    {"PredecessorUID", "PredecessorLink"},
    {"Type", "PredecessorLink"},
    {"LinkLag", "PredecessorLink"},
    {"LagFormat", "PredecessorLink"},
};

// Constraint types of a task: start no earlier than a date, and those that
// fix its finish (finish no earlier than, finish no later than, must finish
// on).
constexpr long kStartNoEarlierThan = 4;
constexpr long kFinishConstraints[] = {3, 6, 7};
// The cost formats the format manager knows: 0 to 3.
constexpr int kSymbolPositions = 4;
constexpr long kMostCurrencyDigits = 10;

// LinkLag counts tenths of a minute of a 24-hour day; with a percent
// format it is a share of the predecessor's duration.
constexpr double kLagUnitsPerDay = 14400.0;
constexpr int kPercentLag = 19;
constexpr int kElapsedPercentLag = 20;
constexpr int kDeepestLevel = 100;

constexpr wchar_t const* kEmpty = L"The file is empty.";
constexpr wchar_t const* kNoProject = L"The file holds no Microsoft Project XML project.";

// The explicit level wins and is clamped to 0 to 100. Without one, the level is the number of dots
// plus one, so "1.2.3" gives 3, and with neither text it is 1. Level 0, which stands for the page,
// can therefore come only from the explicit level.
int LevelOf(std::wstring const& outlineLevel, std::wstring const& outlineNumber)
{
    if (std::optional<long> const level = msp_xml::ParseInteger(outlineLevel))
        return static_cast<int>(std::clamp<long>(*level, 0, kDeepestLevel));
    if (outlineNumber.empty())
        return 1;
    return static_cast<int>(std::min<std::ptrdiff_t>(std::count(outlineNumber.begin(), outlineNumber.end(), L'.') + 1,
                                                     kDeepestLevel));
}

}  // namespace

CMSProjectXmlReader::CMSProjectXmlReader()
{
    // The element table is filled before the reader is given it as its schema, with Project as the
    // root. A virtual call in a constructor runs this class's own version.
    Initialize();
    m_reader.SetSchema(this, "Project");
}

CMSProjectXmlReader::~CMSProjectXmlReader() = default;

// Gives a new delegate for an element that has handlers and null for the others, whose values are
// simply picked up later by the handler of an enclosing element. Either handler of a pair may be
// null.
CTagDelegateVoid* CMSProjectXmlReader::DelegateOf(char const* element)
{
    using Handler = void (CMSProjectXmlReader::*)(wchar_t const*);
    struct SHandlers {
        char const* element;
        Handler start;
        Handler end;
    };
    static constexpr SHandlers kHandlers[] = {
        {"Project", nullptr, &CMSProjectXmlReader::OnProjectEnd},
        {"CalendarUID", nullptr, &CMSProjectXmlReader::OnProjectCalendarEnd},
        {"Calendar", &CMSProjectXmlReader::OnCalendarStart, &CMSProjectXmlReader::OnCalendarEnd},
        {"WeekDay", &CMSProjectXmlReader::OnWeekDayStart, &CMSProjectXmlReader::OnWeekDayEnd},
        {"WorkingTime", nullptr, &CMSProjectXmlReader::OnWorkingTimeEnd},
        {"Task", &CMSProjectXmlReader::OnTaskStart, &CMSProjectXmlReader::OnTaskEnd},
        {"TimephasedData", &CMSProjectXmlReader::OnTimephasedStart, nullptr},
        {"Baseline", nullptr, &CMSProjectXmlReader::OnBaselineEnd},
        {"PredecessorLink", nullptr, &CMSProjectXmlReader::OnLinkEnd},
        {"Resource", nullptr, &CMSProjectXmlReader::OnResourceEnd},
        {"Assignment", nullptr, &CMSProjectXmlReader::OnAssignmentEnd},
    };
    // The string_view makes this a comparison of the characters, not of the two pointers.
    for (SHandlers const& handlers : kHandlers)
        if (std::string_view(handlers.element) == element)
            return new CTagDelegate<CMSProjectXmlReader>(this, handlers.start, handlers.end);
    return nullptr;
}

bool CMSProjectXmlReader::Initialize()
{
    bool ok = true;
    for (SElement const& element : kElements) {
        // Only the first registration of a name creates a delegate, so handlers belong to a name
        // and not to a place. CalendarUID gets its handler under Project and is registered again
        // under Resource, which is why its handler has to check the level.
        CTagDelegateVoid* delegate = Find(element.name) == nullptr ? DelegateOf(element.name) : nullptr;
        // AddItem stands on the left of && so that the remaining elements are still registered
        // after one has failed.
        ok = AddItem(element.name, element.parent, delegate) && ok;
    }
    return ok;
}

// A missing element reads as empty text, so callers that must tell a missing element from an empty
// one use Given instead.
std::wstring CMSProjectXmlReader::Text(char const* element) const
{
    CNewParamCell const* cell = m_reader.LoadTag(element);
    return cell != nullptr ? cell->GetText() : std::wstring();
}

// Keeps "not in the file" apart from "present but empty". BuildProject relies on this: an absent
// title leaves the page's own, while an element that is present overwrites it, even with empty
// text.
std::optional<std::wstring> CMSProjectXmlReader::Given(char const* element) const
{
    CNewParamCell const* cell = m_reader.LoadTag(element);
    if (cell == nullptr || !cell->IsUsed())
        return std::nullopt;
    return cell->GetText();
}

bool CMSProjectXmlReader::IsNull() const
{
    return msp_xml::ParseInteger(Text("IsNull")).value_or(0) != 0;
}

void CMSProjectXmlReader::OnProjectEnd(wchar_t const*)
{
    m_project.title = Given("Title");
    m_project.company = Given("Company");
    m_project.author = Given("Author");
    m_project.start = msp_xml::ParseDate(Text("StartDate"));
    m_project.finish = msp_xml::ParseDate(Text("FinishDate"));
    SMSPXmlCurrency& currency = m_project.currency;
    // A digit count outside 0 to 10 is ignored and leaves the currency's default, whereas a symbol
    // position outside 1 to 3 is set to 0. A position of 7, for example, becomes 0.
    if (std::optional<long> const digits = msp_xml::ParseInteger(Text("CurrencyDigits")))
        if (*digits >= 0 && *digits <= kMostCurrencyDigits)
            currency.digits = static_cast<int>(*digits);
    currency.symbol = Given("CurrencySymbol");
    if (std::optional<long> const position = msp_xml::ParseInteger(Text("CurrencySymbolPosition")))
        currency.symbolPosition = *position > 0 && *position < kSymbolPositions ? static_cast<int>(*position) : 0;
}

// CalendarUID also stands in resources (and tasks); only the project's own,
// directly in Project, names the project's calendar.
void CMSProjectXmlReader::OnProjectCalendarEnd(wchar_t const*)
{
    if (m_reader.GetLevel() == 1)
        m_project.calendarUID = msp_xml::ParseInteger(Text("CalendarUID"));
}

void CMSProjectXmlReader::OnCalendarStart(wchar_t const*)
{
    // Week days are appended to m_calendar while the element is open, so it has to be empty before
    // the first one arrives.
    m_calendar = {};
}

void CMSProjectXmlReader::OnCalendarEnd(wchar_t const*)
{
    // The week days are already in m_calendar by now, since child elements end before their
    // parent; only the calendar's own values remain to be read.
    m_calendar.uid = msp_xml::ParseInteger(Text("UID"));
    m_calendar.name = Text("Name");
    m_calendar.isBase = msp_xml::ParseInteger(Text("IsBaseCalendar")).value_or(0) != 0;
    m_calendar.baseUID = msp_xml::ParseInteger(Text("BaseCalendarUID")).value_or(0);
    m_calendars.Add(std::move(m_calendar));
    // A moved-from object has no dependable content, so it is put back to its defaults.
    m_calendar = {};
}

void CMSProjectXmlReader::OnWeekDayStart(wchar_t const*)
{
    m_weekDay = {};
}

void CMSProjectXmlReader::OnWeekDayEnd(wchar_t const*)
{
    std::optional<long> const type = msp_xml::ParseInteger(Text("DayType"));
    std::optional<long> const working = msp_xml::ParseInteger(Text("DayWorking"));
    // A day without a type or a working flag is dropped. What it gathered stays in m_weekDay only
    // until the next WeekDay starts and clears it.
    if (!type || !working || *type < 0)
        return;
    // The type is capped before it is narrowed to int, so a huge number cannot wrap round to a
    // valid day or to 0, the exception type. It stays beyond Saturday, and the calendar's Fill
    // skips it.
    m_weekDay.dayType = static_cast<int>(std::min<long>(*type, std::numeric_limits<int>::max()));
    m_weekDay.working = *working != 0;
    if (m_weekDay.dayType == 0) {
        // An exception needs both ends of its period, and the period must
        // be this day's own (its dates are cleared as it starts).
        std::optional<double> const from = m_reader.LoadTag("TimePeriod") != nullptr ? msp_xml::ParseDate(Text("FromDate"))
                                                                                      : std::nullopt;
        std::optional<double> const to = from ? msp_xml::ParseDate(Text("ToDate")) : std::nullopt;
        if (!to)
            return;
        m_weekDay.dates = std::make_pair(*from, *to);
    }
    m_calendar.weekDays.push_back(std::move(m_weekDay));
    m_weekDay = {};
}

void CMSProjectXmlReader::OnWorkingTimeEnd(wchar_t const*)
{
    std::optional<double> const from = msp_xml::ParseTime(Text("FromTime"));
    std::optional<double> const to = msp_xml::ParseTime(Text("ToTime"));
    // The period goes to the week day that is still open, whose end handler runs later and moves
    // the whole list into the calendar. A period with only one readable end is left out.
    if (from && to)
        m_weekDay.workingTimes.emplace_back(*from, *to);
}

void CMSProjectXmlReader::OnTaskStart(wchar_t const*)
{
    // Links, the timephased mark and the baseline cost are gathered by the handlers of nested
    // elements before OnTaskEnd runs. Clearing them here also discards what a skipped null task
    // left behind.
    m_pendingLinks.clear();
    m_pendingTimephased = false;
    m_pendingBaselineCost.reset();
}

void CMSProjectXmlReader::OnTimephasedStart(wchar_t const*)
{
    m_pendingTimephased = true;
}

// Only the first baseline (Number 0) holds the planned cost.
void CMSProjectXmlReader::OnBaselineEnd(wchar_t const*)
{
    // An absent or unreadable Number is an empty optional, which is unequal to 0, so such a
    // baseline is passed over as well.
    if (msp_xml::ParseInteger(Text("Number")) != 0)
        return;
    if (std::optional<double> const cost = msp_xml::ParseReal(Text("Cost")))
        m_pendingBaselineCost = *cost;
}

void CMSProjectXmlReader::OnLinkEnd(wchar_t const*)
{
    SLinkRow link;
    // A link without a readable predecessor is dropped silently here and does not appear among the
    // refused links. The fallbacks for type, lag and format below match the defaults of SLinkRow.
    std::optional<long> const uid = msp_xml::ParseInteger(Text("PredecessorUID"));
    if (!uid)
        return;
    link.predecessorUID = *uid;
    link.type = static_cast<int>(msp_xml::ParseInteger(Text("Type")).value_or(1));
    link.lag = msp_xml::ParseReal(Text("LinkLag")).value_or(0.0);
    link.lagFormat = static_cast<int>(msp_xml::ParseInteger(Text("LagFormat")).value_or(7));
    m_pendingLinks.push_back(link);
}

// Collects the task's own dates and figures together with what the nested handlers left pending,
// so it must be called at the end of the task, before the next one starts.
CMSProjectXmlReader::SScheduleRow CMSProjectXmlReader::ReadSchedule() const
{
    SScheduleRow schedule;
    schedule.start = msp_xml::ParseDate(Text("Start"));
    schedule.actualStart = msp_xml::ParseDate(Text("ActualStart"));
    schedule.constraintType = msp_xml::ParseInteger(Text("ConstraintType"));
    schedule.constraintDate = msp_xml::ParseDate(Text("ConstraintDate"));
    schedule.timephased = m_pendingTimephased;
    // -1 marks a missing duration. BuildTasks sets any duration from 0 up, so a duration of 0 in
    // the file is still applied and not mistaken for none.
    schedule.durationDays = msp_xml::ParseDuration(Text("Duration")).value_or(-1.0);
    schedule.durationFormat = static_cast<int>(msp_xml::ParseInteger(Text("DurationFormat")).value_or(7));
    schedule.milestone = msp_xml::ParseInteger(Text("Milestone")).value_or(0) != 0;
    // Values outside the range are pulled to its ends, so 130 becomes 100 and -5 becomes 0.
    schedule.percentComplete = std::clamp(msp_xml::ParseReal(Text("PercentComplete")).value_or(0.0), 0.0, 100.0);
    schedule.deadline = msp_xml::ParseDate(Text("Deadline"));
    schedule.baselineCost = m_pendingBaselineCost;
    return schedule;
}

void CMSProjectXmlReader::OnTaskEnd(wchar_t const*)
{
    if (IsNull())
        return;
    STaskRow task;
    std::optional<long> const uid = msp_xml::ParseInteger(Text("UID"));
    // hasUID keeps a task without a UID apart from UID 0. Both have uid 0 in the row, but only a
    // real 0 makes BuildTasks treat the row as the page.
    task.hasUID = uid.has_value();
    task.uid = uid.value_or(0);
    task.name = Text("Name");
    task.notes = Text("Notes");
    task.level = LevelOf(Text("OutlineLevel"), Text("OutlineNumber"));
    task.schedule = ReadSchedule();
    task.links = std::move(m_pendingLinks);
    // The move leaves the vector in an unspecified state, so it is cleared before it is used
    // again.
    m_pendingLinks.clear();
    m_tasks.push_back(std::move(task));
}

void CMSProjectXmlReader::OnResourceEnd(wchar_t const*)
{
    std::optional<long> const uid = msp_xml::ParseInteger(Text("UID"));
    // A resource without a UID, with UID 0 or marked null makes no row. Assignments that name it
    // later find no resource and are skipped.
    if (!uid || *uid == 0 || IsNull())
        return;
    SResourceRow resource;
    resource.uid = *uid;
    resource.name = Text("Name");
    resource.type = static_cast<int>(msp_xml::ParseInteger(Text("Type")).value_or(1));
    resource.rate = msp_xml::ParseReal(Text("StandardRate")).value_or(0.0);
    resource.rateFormat = static_cast<int>(msp_xml::ParseInteger(Text("StandardRateFormat")).value_or(2));
    resource.notes = Text("Notes");
    resource.email = Text("EmailAddress");
    resource.group = Text("Group");
    // -1 stands for no calendar; BuildResources looks up only UIDs above 0.
    resource.calendarUID = msp_xml::ParseInteger(Text("CalendarUID")).value_or(-1);
    m_resources.push_back(std::move(resource));
}

void CMSProjectXmlReader::OnAssignmentEnd(wchar_t const*)
{
    std::optional<long> const task = msp_xml::ParseInteger(Text("TaskUID"));
    std::optional<long> const resource = msp_xml::ParseInteger(Text("ResourceUID"));
    if (!task || !resource)
        return;
    // Missing units count as 1.0, which for a worker becomes 100 percent in BuildResources.
    m_assignments.push_back({*task, *resource, msp_xml::ParseReal(Text("Units")).value_or(1.0)});
}

// Makes the resources first and then the assignments, which need both UID maps. It runs after
// BuildProject has made the calendars and BuildTasks has filled tasksByUID. If either manager is
// missing, both resources and assignments are left out and the import still succeeds.
void CMSProjectXmlReader::BuildResources(IQKKernel* kernel, std::map<long, CKJTask*> const& tasksByUID)
{
    auto* objects = kernel->GetObjectManager();
    auto* resources = static_cast<IKJResourceManager*>(objects->GetManager<CKJResourceManager>());
    auto* assignments = static_cast<IKJAssignmentManager*>(objects->GetManager<CKJAssignmentManager>());
    if (resources == nullptr || assignments == nullptr)
        return;
    msp_xml::SWorkingSizes const sizes = msp_xml::SWorkingSizes::Of(kernel);
    std::map<long, IKJResource*> byUID;
    for (SResourceRow const& row : m_resources) {
        EVJResType const type = msp_xml::MSPResType_Num2Enum(row.type);
        bool const worker = type == eVJResTypeWorker;
        IKJResource* resource = resources->NewResource(type, worker);
        if (resource == nullptr)
            continue;
        resource->SetName(row.name);
        if (!row.notes.empty())
            resource->SetNote(row.notes);
        if (!row.email.empty())
            resource->SetEMail(row.email);
        if (!row.group.empty())
            resource->SetGroup(row.group);
        // A calendar UID that leads to no calendar is ignored and the resource keeps the one the
        // kernel gave it.
        if (IKJCalendarMS* calendar = row.calendarUID > 0 ? m_calendars.Find(row.calendarUID) : nullptr)
            resource->SetCalendar(calendar);
        // A worker's rate is per hour in the file; a material's per unit.
        EVJStdTime const unit = msp_xml::MSPResRateFormat_Num2Enum(row.rateFormat);
        if (worker) {
            resource->SetStdCostTimeUnit(unit);
            // The rate is converted to the unit set just above, using the kernel's working sizes,
            // so unit and cost describe the same price.
            resource->SetStdCost(msp_xml::MSPResRate2ResRate(row.rate, unit, sizes));
        } else {
            resource->SetStdCost(row.rate);
        }
        // When two rows share a UID, both resources are made, but assignments reach only the
        // first, because emplace does not overwrite.
        byUID.emplace(row.uid, resource);
    }
    for (SAssignmentRow const& row : m_assignments) {
        auto const task = tasksByUID.find(row.taskUID);
        auto const resource = byUID.find(row.resourceUID);
        // Assignments are skipped when either end is unknown and when the task has subtasks. The
        // tree must therefore be complete by now, or a summary would still look like a plain task.
        if (task == tasksByUID.end() || resource == byUID.end() || task->second->GetSubTaskCount() > 0)
            continue;
        // Units are a share for a worker (0.5 is half time), a quantity for
        // a material.
        bool const material = resource->second->GetType() == eVJResTypeMaterial;
        // A worker's 0.5 becomes 50, while 12 units of a material stay 12.
        double const use = material ? row.units : row.units * 100.0;
        // Infinite, NaN and negative amounts are left out. The lookup keeps the first assignment
        // of a resource to a task and ignores repeats of the same pair.
        if (std::isfinite(use) && use >= 0.0 && assignments->FindAssignment(resource->second, task->second) == nullptr)
            assignments->NewAssignment(resource->second, task->second, use);
    }
}

// Drops the rows of an earlier import. Replacing m_calendars also forgets its calendar pointers
// and restores the full budget of excepted days. The pending calendar, week day and task values
// are not touched, as their start handlers reset them.
void CMSProjectXmlReader::Clear()
{
    m_project = {};
    m_calendars = {};
    m_tasks.clear();
    m_resources.clear();
    m_assignments.clear();
    m_currency = {};
}

bool CMSProjectXmlReader::ImportFile(std::wstring const& path, IQKKernel* kernel)
{
    Clear();
    // The argument is evaluated before Finish is entered, so the whole file has been read and the
    // rows are complete when the kernel is first touched.
    return Finish(m_reader.Read(path), kernel);
}

bool CMSProjectXmlReader::ImportBytes(std::string_view bytes, IQKKernel* kernel)
{
    Clear();
    return Finish(m_reader.ReadBytes(bytes), kernel);
}

bool CMSProjectXmlReader::Finish(CXmlTagReader::ErrCode code, IQKKernel* kernel)
{
    // The results of the previous import are reset before any return, so after a failure the
    // getters show no old links, warnings or task count.
    m_errors.clear();
    m_refusedLinks.clear();
    m_warnings.clear();
    m_importedTasks = 0;
    if (code != CNewXmlArch::errNone) {
        m_errors = m_reader.GetErrors();
        return false;
    }
    if (!m_reader.SawRoot()) {
        // Reading succeeded but no root was seen. The reader's warnings choose the message: with
        // none the input is reported as empty, otherwise as holding no project.
        bool const empty = m_reader.GetWarnings().empty();
        m_errors = std::wstring(L"Error: ") + (empty ? kEmpty : kNoProject);
        return false;
    }
    return Build(kernel);
}

// The managers for pages, tasks and links are checked before anything is created, so a failure
// here leaves the kernel unchanged. Nothing returns between BeginUpdate and EndUpdate, which keeps
// the two paired.
bool CMSProjectXmlReader::Build(IQKKernel* kernel)
{
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* pages = objects != nullptr ? objects->GetManager<CKJProjectManager>() : nullptr;
    auto* tasks = objects != nullptr ? objects->GetManager<CKJTaskManager>() : nullptr;
    auto* links = objects != nullptr ? objects->GetManager<CKJLinkManager>() : nullptr;
    if (pages == nullptr || tasks == nullptr || links == nullptr) {
        m_errors = L"Error: The project kernel is not available.";
        return false;
    }
    kernel->BeginUpdate();
    CKJProject* page = pages->NewProjectIn();
    BuildProject(page, kernel);
    std::map<long, CKJTask*> byUID;
    BuildTasks(page, kernel, byUID);
    BuildResources(kernel, byUID);
    kernel->EndUpdate();
    // The new page is already counted, so 1 means there was none before it. In other cases
    // m_currency keeps the defaults Clear gave it.
    if (static_cast<IKJProjectManager*>(pages)->GetProjectsCount() == 1)
        m_currency = m_project.currency;
    return true;
}

// Values the file does not give leave the page's own in place. The start date has to be set before
// BuildTasks, which reads it back as the fallback for constraints without a date.
void CMSProjectXmlReader::BuildProject(CKJProject* page, IQKKernel* kernel)
{
    if (m_project.title)
        page->SetProjectName(*m_project.title);
    if (m_project.company)
        page->SetProjectCompany(*m_project.company);
    if (m_project.author)
        page->SetProjectAutor(*m_project.author);
    if (m_project.start)
        page->SetStartDate(*m_project.start);
    if (m_project.finish)
        page->SetFinishDate(*m_project.finish);
    auto* calendars = kernel->GetObjectManager()->GetManager<CKJCalendarManagerMS>();
    m_calendars.Build(calendars, m_project.calendarUID);
    // The count is known only after Build, and it covers all calendars together.
    if (long const dropped = m_calendars.GetDroppedExceptedDays(); dropped > 0)
        m_warnings.push_back(std::to_wstring(dropped) +
                             L" excepted calendar days were left out: an import takes a hundred years of them at most.");
}

namespace {

// The start, or for a finish constraint the finish, a task's constraint
// gives it; booked work keeps the start the file gives.
template <typename Schedule>
void PlanStart(CKJTask* task, Schedule const& schedule, double pageStart)
{
    // Without a constraint type, or with timephased data, only the file's start is used; if that
    // is missing too, the task keeps the start the kernel gave it.
    if (schedule.timephased || !schedule.constraintType) {
        if (schedule.start)
            task->SetBaseStartDate(*schedule.start);
        return;
    }
    // A constraint without a date falls back to the page's start, also when it is one that fixes
    // the finish.
    double const constraint = schedule.constraintDate.value_or(pageStart);
    long const type = *schedule.constraintType;
    if (type == kStartNoEarlierThan)
        task->SetBaseStartDate(std::max(schedule.actualStart.value_or(0.0), constraint));
    else if (std::find(std::begin(kFinishConstraints), std::end(kFinishConstraints), type) != std::end(kFinishConstraints))
        task->SetBaseFinishDate(constraint);
    else
        task->SetBaseStartDate(constraint);
}

}  // namespace

// Works in three passes: the first builds the tree, the second sets the schedules, the third makes
// the links. Each pass needs the one before it complete for all tasks, since subtask counts,
// predecessors and percent lags depend on rows that may come later in the file.
void CMSProjectXmlReader::BuildTasks(CKJProject* page, IQKKernel* kernel, std::map<long, CKJTask*>& byUID)
{
    auto* objects = kernel->GetObjectManager();
    auto* tasks = objects->GetManager<CKJTaskManager>();
    auto* links = objects->GetManager<CKJLinkManager>();
    // The open summaries: the page at level 0, then one task per level.
    std::vector<CKJTask*> open = {page->AsTaskIn()};
    // Holds pointers into m_tasks, so that list must not be changed until the last pass is done.
    std::vector<std::pair<CKJTask*, STaskRow const*>> made;
    for (STaskRow const& row : m_tasks) {
        if (row.level == 0 || (row.hasUID && row.uid == 0)) {
            // The row's UID is mapped to the page's own task, so links and assignments that name
            // it still find something. Its name, notes, schedule and links are not used.
            if (row.hasUID)
                byUID.emplace(row.uid, page->AsTaskIn());
            continue;
        }
        // A level may go only one deeper than the last task. With the page and one task open, a
        // row of level 3 is treated as level 2 and goes under that task; a row of level 1 cuts the
        // list back to the page. Level 0 was handled above, so the page always remains and back()
        // is valid.
        int const level = std::min<int>(row.level, static_cast<int>(open.size()));
        open.resize(static_cast<std::size_t>(level));
        CKJTask* task = tasks->NewTask(open.back(), -1);
        task->SetName(row.name);
        if (!row.notes.empty())
            task->SetNote(row.notes);
        open.push_back(task);
        // The first task with a given UID keeps it; a later one is still made, but links and
        // assignments cannot reach it.
        if (row.hasUID)
            byUID.emplace(row.uid, task);
        made.emplace_back(task, &row);
        ++m_importedTasks;
    }
    // Dates and durations once the tree stands: a summary's span and
    // completion come from its tasks.
    double const pageStart = page->GetStartDate();
    for (auto const& [task, row] : made) {
        SScheduleRow const& schedule = row->schedule;
        if (task->GetSubTaskCount() == 0) {
            PlanStart(task, schedule, pageStart);
            if (schedule.durationDays >= 0.0)
                task->SetBaseDuration(schedule.durationDays, msp_xml::MSPDurationFormat_Num2Enum(schedule.durationFormat));
            // The file gives percent and the kernel takes a share, so 45 becomes 0.45.
            if (schedule.percentComplete > 0.0)
                task->SetComplete(schedule.percentComplete / 100.0);
            if (schedule.milestone)
                task->SetMilestone(true);
            if (schedule.baselineCost)
                task->SetBaseCost(*schedule.baselineCost);
        }
        // Unlike the values above, a deadline is set on summaries too.
        if (schedule.deadline) {
            task->EnableDeadline(true);
            task->SetDeadlineDate(*schedule.deadline);
        }
    }
    for (auto const& [task, row] : made) {
        for (SLinkRow const& link : row->links) {
            auto const from = byUID.find(link.predecessorUID);
            CKJTask* predecessor = from != byUID.end() ? from->second : nullptr;
            // Stands as the result when the predecessor's UID is unknown, so that link is reported
            // like one the kernel refused.
            int result = KJLinkResult::NoCommonProject;
            if (predecessor != nullptr) {
                bool const percent = link.lagFormat == kPercentLag || link.lagFormat == kElapsedPercentLag;
                // A lag of 7200 gives 7200 / 14400 = 0.5 day. With a percent format, 25 on a
                // predecessor with a base duration of 4 gives 1, passed on in days. This reads the
                // duration set in the pass above, so links cannot be made any earlier.
                double const lag = percent ? predecessor->GetBaseDuration() * link.lag / 100.0 : link.lag / kLagUnitsPerDay;
                EVJStdTime const unit = percent ? eVJStdTimeDay : msp_xml::MSPDurationFormat_Num2Enum(link.lagFormat);
                result = links->NewLink(predecessor, task, msp_xml::MSPLinkType_Num2Enum(link.type), lag, unit, false);
            }
            if (result != KJLinkResult::Accepted)
                m_refusedLinks.push_back(L"The link from task " + std::to_wstring(link.predecessorUID) + L" to task " +
                                         std::to_wstring(row->uid) + L" was refused (" + std::to_wstring(result) + L").");
        }
    }
}
