#include "CMSProjectXmlReader.h"

#include "CNewParamCell.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CTagDelegate.h"
#include "IKJAssignment.h"
#include "IKJResource.h"
#include "IQKKernel.h"
#include "KJAssignmentManager.h"
#include "KJResourceManager.h"
#include "KJLinkManager.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "MSPXmlCodes.h"
#include "MSPXmlNumbers.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The elements read, each with the element it stands under.
struct SElement {
    char const* name;
    char const* parent;
};

constexpr SElement kElements[] = {
    {"Project", CTagTable::kNoParent},
    {"Name", "Project"},
    {"Calendar", "Project"},
    {"Name", "Calendar"},
    {"Resource", "Project"},
    {"UID", "Resource"},
    {"Name", "Resource"},
    {"Type", "Resource"},
    {"Notes", "Resource"},
    {"StandardRate", "Resource"},
    {"StandardRateFormat", "Resource"},
    {"Assignment", "Project"},
    {"TaskUID", "Assignment"},
    {"ResourceUID", "Assignment"},
    {"Units", "Assignment"},
    {"Task", "Project"},
    {"UID", "Task"},
    {"Name", "Task"},
    {"Notes", "Task"},
    {"OutlineLevel", "Task"},
    {"OutlineNumber", "Task"},
    {"Duration", "Task"},
    {"PredecessorLink", "Task"},
    {"PredecessorUID", "PredecessorLink"},
    {"Type", "PredecessorLink"},
    {"LinkLag", "PredecessorLink"},
    {"LagFormat", "PredecessorLink"},
};

// LinkLag counts tenths of a minute of a 24-hour day; with a percent
// format it is a share of the predecessor's duration.
constexpr double kLagUnitsPerDay = 14400.0;
constexpr int kPercentLag = 19;
constexpr int kElapsedPercentLag = 20;
constexpr int kDeepestLevel = 100;

constexpr wchar_t const* kEmpty = L"The file is empty.";
constexpr wchar_t const* kNoProject = L"The file holds no Microsoft Project XML project.";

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
    Initialize();
    m_reader.SetSchema(this, "Project");
}

CMSProjectXmlReader::~CMSProjectXmlReader() = default;

bool CMSProjectXmlReader::Initialize()
{
    using Delegate = CTagDelegate<CMSProjectXmlReader>;
    bool ok = true;
    for (SElement const& element : kElements) {
        CTagDelegateVoid* delegate = nullptr;
        if (std::string_view(element.name) == "Task")
            delegate = new Delegate(this, &CMSProjectXmlReader::OnTaskStart, &CMSProjectXmlReader::OnTaskEnd);
        else if (std::string_view(element.name) == "PredecessorLink")
            delegate = new Delegate(this, nullptr, &CMSProjectXmlReader::OnLinkEnd);
        else if (std::string_view(element.name) == "Resource")
            delegate = new Delegate(this, nullptr, &CMSProjectXmlReader::OnResourceEnd);
        else if (std::string_view(element.name) == "Assignment")
            delegate = new Delegate(this, nullptr, &CMSProjectXmlReader::OnAssignmentEnd);
        ok = AddItem(element.name, element.parent, delegate) && ok;
    }
    return ok;
}

std::wstring CMSProjectXmlReader::Text(char const* element) const
{
    CNewParamCell const* cell = m_reader.LoadTag(element);
    return cell != nullptr ? cell->GetText() : std::wstring();
}

void CMSProjectXmlReader::OnTaskStart(wchar_t const*)
{
    m_pendingLinks.clear();
}

void CMSProjectXmlReader::OnLinkEnd(wchar_t const*)
{
    SLinkRow link;
    std::optional<long> const uid = msp_xml::ParseInteger(Text("PredecessorUID"));
    if (!uid)
        return;
    link.predecessorUID = *uid;
    link.type = static_cast<int>(msp_xml::ParseInteger(Text("Type")).value_or(1));
    link.lag = msp_xml::ParseReal(Text("LinkLag")).value_or(0.0);
    link.lagFormat = static_cast<int>(msp_xml::ParseInteger(Text("LagFormat")).value_or(7));
    m_pendingLinks.push_back(link);
}

void CMSProjectXmlReader::OnTaskEnd(wchar_t const*)
{
    STaskRow task;
    std::optional<long> const uid = msp_xml::ParseInteger(Text("UID"));
    task.hasUID = uid.has_value();
    task.uid = uid.value_or(0);
    task.name = Text("Name");
    task.notes = Text("Notes");
    task.level = LevelOf(Text("OutlineLevel"), Text("OutlineNumber"));
    task.durationDays = msp_xml::ParseDuration(Text("Duration")).value_or(-1.0);
    task.links = std::move(m_pendingLinks);
    m_pendingLinks.clear();
    m_tasks.push_back(std::move(task));
}

void CMSProjectXmlReader::OnResourceEnd(wchar_t const*)
{
    std::optional<long> const uid = msp_xml::ParseInteger(Text("UID"));
    if (!uid)
        return;
    SResourceRow resource;
    resource.uid = *uid;
    resource.name = Text("Name");
    resource.type = static_cast<int>(msp_xml::ParseInteger(Text("Type")).value_or(1));
    resource.rate = msp_xml::ParseReal(Text("StandardRate")).value_or(0.0);
    resource.rateFormat = static_cast<int>(msp_xml::ParseInteger(Text("StandardRateFormat")).value_or(2));
    resource.notes = Text("Notes");
    m_resources.push_back(std::move(resource));
}

void CMSProjectXmlReader::OnAssignmentEnd(wchar_t const*)
{
    std::optional<long> const task = msp_xml::ParseInteger(Text("TaskUID"));
    std::optional<long> const resource = msp_xml::ParseInteger(Text("ResourceUID"));
    if (!task || !resource)
        return;
    m_assignments.push_back({*task, *resource, msp_xml::ParseReal(Text("Units")).value_or(1.0)});
}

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
        // A worker's rate is per hour in the file; a material's per unit.
        EVJStdTime const unit = msp_xml::MSPResRateFormat_Num2Enum(row.rateFormat);
        if (worker) {
            resource->SetStdCostTimeUnit(unit);
            resource->SetStdCost(msp_xml::MSPResRate2ResRate(row.rate, unit, sizes));
        } else {
            resource->SetStdCost(row.rate);
        }
        byUID.emplace(row.uid, resource);
    }
    for (SAssignmentRow const& row : m_assignments) {
        auto const task = tasksByUID.find(row.taskUID);
        auto const resource = byUID.find(row.resourceUID);
        if (task == tasksByUID.end() || resource == byUID.end() || task->second->GetSubTaskCount() > 0)
            continue;
        // Units are a share for a worker (0.5 is half time), a quantity for
        // a material.
        bool const material = resource->second->GetType() == eVJResTypeMaterial;
        double const use = material ? row.units : row.units * 100.0;
        if (std::isfinite(use) && use >= 0.0 && assignments->FindAssignment(resource->second, task->second) == nullptr)
            assignments->NewAssignment(resource->second, task->second, use);
    }
}

bool CMSProjectXmlReader::ImportFile(std::wstring const& path, IQKKernel* kernel)
{
    m_tasks.clear();
    m_resources.clear();
    m_assignments.clear();
    return Finish(m_reader.Read(path), kernel);
}

bool CMSProjectXmlReader::ImportBytes(std::string_view bytes, IQKKernel* kernel)
{
    m_tasks.clear();
    m_resources.clear();
    m_assignments.clear();
    return Finish(m_reader.ReadBytes(bytes), kernel);
}

bool CMSProjectXmlReader::Finish(CXmlTagReader::ErrCode code, IQKKernel* kernel)
{
    m_errors.clear();
    m_refusedLinks.clear();
    m_importedTasks = 0;
    if (code != CNewXmlArch::errNone) {
        m_errors = m_reader.GetErrors();
        return false;
    }
    if (!m_reader.SawRoot()) {
        bool const empty = m_reader.GetWarnings().empty();
        m_errors = std::wstring(L"Error: ") + (empty ? kEmpty : kNoProject);
        return false;
    }
    return Build(kernel);
}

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
    // The open summaries: the page at level 0, then one task per level.
    std::vector<CKJTask*> open = {page->AsTaskIn()};
    std::map<long, CKJTask*> byUID;
    std::vector<std::pair<CKJTask*, STaskRow const*>> made;
    for (STaskRow const& row : m_tasks) {
        if (row.level == 0 || (row.hasUID && row.uid == 0)) {
            if (row.hasUID)
                byUID.emplace(row.uid, page->AsTaskIn());
            continue;
        }
        int const level = std::min<int>(row.level, static_cast<int>(open.size()));
        open.resize(static_cast<std::size_t>(level));
        CKJTask* task = tasks->NewTask(open.back(), -1);
        task->SetName(row.name);
        if (!row.notes.empty())
            task->SetNote(row.notes);
        open.push_back(task);
        if (row.hasUID)
            byUID.emplace(row.uid, task);
        made.emplace_back(task, &row);
        ++m_importedTasks;
    }
    // Durations once the tree stands: a summary's span comes from its tasks.
    for (auto const& [task, row] : made)
        if (row->durationDays >= 0.0 && task->GetSubTaskCount() == 0)
            task->SetBaseDuration(row->durationDays, eVJStdTimeDay);
    for (auto const& [task, row] : made) {
        for (SLinkRow const& link : row->links) {
            auto const from = byUID.find(link.predecessorUID);
            CKJTask* predecessor = from != byUID.end() ? from->second : nullptr;
            int result = KJLinkResult::NoCommonProject;
            if (predecessor != nullptr) {
                bool const percent = link.lagFormat == kPercentLag || link.lagFormat == kElapsedPercentLag;
                double const lag = percent ? predecessor->GetBaseDuration() * link.lag / 100.0 : link.lag / kLagUnitsPerDay;
                EVJStdTime const unit = percent ? eVJStdTimeDay : msp_xml::MSPDurationFormat_Num2Enum(link.lagFormat);
                result = links->NewLink(predecessor, task, msp_xml::MSPLinkType_Num2Enum(link.type), lag, unit, false);
            }
            if (result != KJLinkResult::Accepted)
                m_refusedLinks.push_back(L"The link from task " + std::to_wstring(link.predecessorUID) + L" to task " +
                                         std::to_wstring(row->uid) + L" was refused (" + std::to_wstring(result) + L").");
        }
    }
    BuildResources(kernel, byUID);
    kernel->EndUpdate();
    return true;
}
