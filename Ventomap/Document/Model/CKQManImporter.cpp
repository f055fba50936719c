#include "CKQManImporter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "CKQDocument.h"
#include "CQKDate.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKJAssignmentManager.h"
#include "IKJProject.h"
#include "IKJResource.h"
#include "IKJResourceManager.h"
#include "IKJTask.h"
#include "IKJTreeItemManager.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKKernel.h"
#include "IQKRichTextService.h"
#include "KJAssignmentManager.h"
#include "KJProjectManager.h"
#include "KJResourceManager.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQRelationManager.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "NumberedStrings.h"
#include "Utf16Text.h"
#include "VJStdTime.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
// The sort types the kernel knows: 0 to 5 by position, then by the data.
constexpr int kLastSortType = 9;
constexpr int kLastGrowthDirection = 4;

// Record texts are UTF-8; a byte that is not is read as one character, so
// a name never disappears.
std::wstring Wide(std::string const& text)
{
    if (std::optional<std::wstring> wide = platform::text::Utf8ToWide(text))
        return *std::move(wide);
    return std::wstring(text.begin(), text.end());
}

EKQHyperLinkType LinkKind(int kind)
{
    switch (kind) {
    case VORE_HLINK::eFile: return eKQHyperLinkFile;
    case VORE_HLINK::eEMail: return eKQHyperLinkEMail;
    case VORE_HLINK::ePageNumber: return eKQHyperLinkTopic;
    default: return eKQHyperLinkURL;
    }
}

EVJStdTime DurationUnit(std::string const& unit)
{
    struct Unit {
        char const* name;
        EVJStdTime unit;
    };
    static constexpr std::array<Unit, 4> kUnits = {{
        {"Hour", eVJStdTimeHour}, {"Day", eVJStdTimeDay}, {"Week", eVJStdTimeWeek}, {"Month", eVJStdTimeMonth},
    }};
    for (Unit const& entry : kUnits)
        if (unit == entry.name)
            return entry.unit;
    return eVJStdTimeDay;
}

// A whole non-negative decimal number, nothing else.
std::optional<int> PageNumber(std::string const& text)
{
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

bool HasFraction(double value)
{
    return std::isfinite(value) && value != std::trunc(value);
}

// Every topic of the tree, parents before children, children in order.
template <typename Visit>
void ForEachTopic(VORE_TOPIC* root, Visit visit)
{
    std::vector<VORE_TOPIC*> pending{root};
    while (!pending.empty()) {
        VORE_TOPIC* topic = pending.back();
        pending.pop_back();
        if (topic == nullptr)
            continue;
        visit(*topic);
        pending.insert(pending.end(), topic->m_arChildren.rbegin(), topic->m_arChildren.rend());
    }
}

IKQBranchPos* PositionOf(VORE_TOPIC const* topic)
{
    return topic != nullptr ? static_cast<IKQBranchPos*>(topic->m_pSource) : nullptr;
}

}  // namespace

CKQManImporter::CKQManImporter(CKQDocument& document, EFormat format)
    : m_document(document),
      m_format(format),
      m_branches(KQBranchManagerOf(document.GetKernel())),
      m_relations(document.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>()),
      m_scaleX(IKQAppFunctions::GetKQAppFunctions()->GetDisplayHorzRes() / kMillimetresPerInch),
      m_scaleY(IKQAppFunctions::GetKQAppFunctions()->GetDisplayVertRes() / kMillimetresPerInch)
{
}

void CKQManImporter::CreateProjects(int count)
{
    auto* projects = m_document.GetKernel()->GetObjectManager()->GetManager<CKJProjectManager>();
    if (projects == nullptr)
        return;
    for (int n = 0; n < count; ++n) {
        m_document.GetKernel()->BeginUpdate();
        static_cast<IKJProjectManager*>(projects)->NewProject();
        m_document.GetKernel()->EndUpdate();
    }
}

void CKQManImporter::Process(int pageIndex, std::vector<VORE_TOPIC*> const& roots)
{
    IKJProject* page = m_document.GetPage(pageIndex);
    IKJTreeItemManager* tree = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKQBranchPos* rootPosition = tree != nullptr && m_branches != nullptr ? m_branches->GetBranchPos(tree->GetRoot()) : nullptr;
    if (rootPosition == nullptr || roots.empty())
        return;
    int const mode = m_format == eOlderNative ? m_branches->SetRepositionMode(0) : m_branches->GetRepositionMode();
    m_document.GetKernel()->BeginUpdate();
    CreatePositions(roots, rootPosition);
    for (VORE_TOPIC* root : roots)
        ProcessTree(root);
    if (auto const* central = dynamic_cast<VORE_CENTRAL_TOPIC const*>(roots.front())) {
        for (VORE_TOPIC* floating : central->m_arFloatingTopics)
            ProcessTree(floating);
        for (auto free = central->m_arFreeTopics.rbegin(); free != central->m_arFreeTopics.rend(); ++free)
            ProcessTree(*free);
    }
    for (VORE_TOPIC* root : roots)
        if (IKQBranchPos* position = PositionOf(root); position != nullptr && position->GetBranch() != nullptr)
            m_branches->MakeSort(position, position->GetBranch()->GetSubtopicOrder(), -1, 0);
    m_document.GetKernel()->EndUpdate();
    m_branches->SetRepositionMode(mode);
}

void CKQManImporter::CreatePositions(std::vector<VORE_TOPIC*> const& roots, IKQBranchPos* rootPosition)
{
    for (VORE_TOPIC* root : roots)
        CreateTree(root, rootPosition, false);
    auto* central = dynamic_cast<VORE_CENTRAL_TOPIC*>(roots.front());
    if (central == nullptr)
        return;
    for (VORE_TOPIC* floating : central->m_arFloatingTopics)
        CreateTree(floating, rootPosition, false);
    for (auto free = central->m_arFreeTopics.rbegin(); free != central->m_arFreeTopics.rend(); ++free)
        CreateTree(*free, rootPosition, true);
}

void CKQManImporter::CreateTree(VORE_TOPIC* topic, IKQBranchPos* parent, bool background)
{
    if (topic == nullptr)
        return;
    if (background)
        m_branches->SetPut2BackgroundCreation(true);
    topic->m_pSource = m_branches->CreateBranchPos(parent, 0.0, 0.0, false, nullptr);
    if (background)
        m_branches->SetPut2BackgroundCreation(false);
    ForEachTopic(topic, [&](VORE_TOPIC& made) {
        IKQBranchPos* position = PositionOf(&made);
        for (VORE_TOPIC* child : made.m_arChildren)
            if (child != nullptr)
                child->m_pSource = position != nullptr ? m_branches->CreateBranchPos(position, 0.0, 0.0, false, nullptr)
                                                       : nullptr;
    });
}

void CKQManImporter::ProcessTree(VORE_TOPIC* topic)
{
    ForEachTopic(topic, [&](VORE_TOPIC& record) { SetTopicFromRecord(record); });
}

void CKQManImporter::SetTopicFromRecord(VORE_TOPIC& topic)
{
    IKQBranchPos* position = PositionOf(&topic);
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    if (branch == nullptr)
        return;
    SetTopicProperties(topic, branch);
    SetTopicPosition(topic, position);
    SetTopicTask(topic, branch);
}

std::optional<int> CKQManImporter::GrowthDirection(VORE_TOPIC const& topic)
{
    switch (topic.m_Shape.m_nSubTopicsAlign) {
    case -1:
        if (topic.m_nArrangement < 0 || topic.m_nArrangement > kLastGrowthDirection)
            return std::nullopt;
        return topic.m_nArrangement;
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 4;
    default: return std::nullopt;
    }
}

int CKQManImporter::ConvertConnectionStyle(int style, double* factor)
{
    struct Converted {
        int style;
        double factor;
    };
    // The older format's styles 8 to 13: straight or curved at three widths.
    static constexpr std::array<Converted, 6> kOlderStyles = {{
        {1, 4.0}, {1, 1.0}, {1, 6.0}, {3, 4.0}, {3, 1.0}, {3, 6.0},
    }};
    Converted converted{1, 1.0};
    if (style >= 0 && style < 8)
        converted = {style, 1.0};
    else if (style >= 8 && style <= 13)
        converted = kOlderStyles[static_cast<std::size_t>(style - 8)];
    if (factor != nullptr)
        *factor = converted.factor;
    return converted.style;
}

int CKQManImporter::ConvertLineWidth(int width)
{
    return width <= 1 ? width : width / 4 + 1;
}

void CKQManImporter::SetTopicProperties(VORE_TOPIC& topic, IKQBranch* branch)
{
    if (std::optional<int> const growth = GrowthDirection(topic))
        branch->SetGrowthDirection(*growth);
    if (topic.m_nOrdering >= 0 && topic.m_nOrdering <= kLastSortType)
        branch->SetSubtopicOrder(topic.m_nOrdering);
    branch->SetSubtopicSpacingH(topic.m_Shape.m_dDistanceFromParent * m_scaleX);
    branch->SetSubtopicSpacingV(topic.m_Shape.m_dDistanceBetweenSiblings * m_scaleY);
    branch->SetCallout(topic.m_bCallout);
    for (VORE_RELATION const& relation : topic.m_arRelations) {
        IKQBranchPos* target = PositionOf(relation.m_pTarget);
        if (target != nullptr && target->GetBranch() != nullptr && m_relations != nullptr)
            m_relations->NewRelation(branch, target->GetBranch());
    }
    for (std::int32_t const symbol : topic.m_arIcons)
        if (symbol >= 0 && symbol < kSymbolCount)
            branch->InsertSymbol(symbol, -1);
}

void CKQManImporter::SetTopicPosition(VORE_TOPIC& topic, IKQBranchPos* position) const
{
    // Whole numbers are where the source's own layout put the topic; the
    // kernel lays those out afresh.
    if (!HasFraction(topic.m_dOffsetX) && !HasFraction(topic.m_dOffsetY))
        return;
    position->SetPos(TQKPoint<double>(topic.m_dOffsetX * m_scaleX, topic.m_dOffsetY * m_scaleY),
                     m_format == eMindManager, true, true);
}

void CKQManImporter::SetTopicTask(VORE_TOPIC& topic, IKQBranch* branch)
{
    IKJTask* task = branch->GetTask();
    if (task == nullptr)
        return;
    task->SetName(ImportVOREText(topic));
    if (!topic.m_sNotes.empty()) {
        CKQTempRTS service;
        service->SetText(Wide(topic.m_sNotes));
        task->SetNote(service->GetText(true));
    }
    SetTopicLink(topic, task);
    VORE_TASK const data = topic.m_Task;
    SetTopicDates(data, branch);
    if (data.m_nMask & VORE_TASK::eDuration) {
        task->SetBaseDurationByMod(data.m_nDurationHours, DurationUnit(data.m_sDurationUnit));
        branch->SetTaskFlags(4, true);
    }
    if (data.m_nMask & VORE_TASK::ePercentage) {
        double const complete = std::clamp(data.m_nPercentage, 0, 100) / 100.0;
        task->SetComplete(complete);
        branch->SetTaskFlags(16, true);
        branch->DoForTaskComplete(complete);
    }
    if (data.m_nMask & VORE_TASK::eResources)
        ApplyZVResources(data.m_sResources, task);
}

void CKQManImporter::SetTopicLink(VORE_TOPIC const& topic, IKJTask* task) const
{
    VORE_HLINK const& source = topic.m_HLink;
    if (source.m_sUrl.empty())
        return;
    CKQSingleHyperLink links;
    if (LinkKind(source.m_nKind) != eKQHyperLinkTopic) {
        links.Add(CKQHyperLink(Wide(source.m_sUrl), LinkKind(source.m_nKind), eKQHyperLinkSaveRelative));
    } else {
        std::optional<int> const number = PageNumber(source.m_sUrl);
        IKJProject* page = number ? m_document.GetPage(*number) : nullptr;
        IKJTreeItemManager* tree = page != nullptr ? page->GetTreeItemManager() : nullptr;
        IKJTreeItem* root = tree != nullptr ? tree->GetRoot() : nullptr;
        IKJTask* target = root != nullptr ? root->AsTask() : nullptr;
        if (target == nullptr)
            return;
        links.Add(CKQHyperLink(static_cast<int>(target->GetID()), eKQHyperLinkTopic, eKQHyperLinkSaveNone));
    }
    task->SetHyperlink(links.MakeString(), -1);
}

std::optional<double> CKQManImporter::ReadDate(std::string const& text, EFormat format, bool finish)
{
    CQKDate date;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, end = -1;
    bool read = false;
    if (format == eMindManager) {
        read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                           &end) == 6;
    } else {
        read = std::sscanf(text.c_str(), "%2d.%2d.%4d%n", &day, &month, &year, &end) == 3;
        hour = finish ? 23 : 0;
        minute = finish ? 59 : 0;
        second = finish ? 59 : 0;
    }
    if (!read || end != static_cast<int>(text.size()) || year < 1 || month < 1 || month > 12 || day < 1 ||
        day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    date.m_Year = year;
    date.m_Month = month;
    date.m_Day = day;
    date.m_Hour = hour;
    date.m_Minute = minute;
    date.m_Second = second;
    return date.CreateDouble();
}

void CKQManImporter::SetTopicDates(VORE_TASK const& data, IKQBranch* branch) const
{
    IKJTask* task = branch->GetTask();
    if (data.m_nMask & VORE_TASK::eStart)
        if (std::optional<double> const start = ReadDate(data.m_sStartDate, m_format, false)) {
            task->SetBaseStartDate(*start);
            branch->SetTaskFlags(1, true);
        }
    if (data.m_nMask & VORE_TASK::eDeadline)
        if (std::optional<double> const finish = ReadDate(data.m_sDeadlineDate, m_format, true)) {
            task->SetBaseFinishDate(*finish);
            branch->SetTaskFlags(2, true);
        }
}

std::wstring CKQManImporter::ImportVOREText(VORE_TOPIC const& topic) const
{
    CKQTempRTS service;
    service->SetText(Wide(topic.m_sText));
    for (VORE_FONT const& run : topic.m_arFonts) {
        service->SetSel(run.m_nFrom, run.m_nTo);
        service->SetFontName(Wide(run.m_sName));
        service->SetFontHeight(static_cast<int>(std::clamp(run.m_dSize, 0.0, 1000.0) * 20));
        service->SetFontStyle((run.m_bBold ? 1 : 0) | (run.m_bItalic ? 2 : 0) | (run.m_bUnderline ? 4 : 0) |
                              (run.m_bStrikethrough ? 8 : 0));
        service->SetFontColor(static_cast<QKULong>(run.m_nColor));
        service->SetFontBackColor(run.m_bNoBackColor ? IKQAppFunctions::GetKQAppFunctions()->GetSysWindowColor()
                                                     : static_cast<QKULong>(run.m_nBackColor));
    }
    service->SetSel(0, -1);
    service->SetAlignment(topic.m_nTextAlign == IQKRichTextService::eAlignCenter  ? IQKRichTextService::eAlignCenter
                          : topic.m_nTextAlign == IQKRichTextService::eAlignRight ? IQKRichTextService::eAlignRight
                                                                                  : IQKRichTextService::eAlignLeft);
    return service->GetText(true);
}

void CKQManImporter::ApplyZVResources(std::string const& resources, IKJTask* task)
{
    std::wstring text = Wide(resources);
    std::replace(text.begin(), text.end(), L';', L',');
    auto* assignments = m_document.GetKernel()->GetObjectManager()->GetManager<CKJAssignmentManager>();
    if (assignments == nullptr)
        return;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t const end = std::min(text.find(L',', start), text.size());
        std::wstring name = text.substr(start, end - start);
        start = end + 1;
        if (!name.empty() && name.front() == L' ')
            name.erase(0, 1);
        // A doubled separator names nobody.
        if (name.empty())
            continue;
        if (IKJResource* resource = ResourceNamed(name))
            static_cast<IKJAssignmentManager*>(assignments)->NewAssignment(resource, task, 100.0);
    }
}

IKJResource* CKQManImporter::ResourceNamed(std::wstring const& name)
{
    auto const known = m_resources.find(name);
    if (known != m_resources.end())
        return known->second;
    auto* resources = m_document.GetKernel()->GetObjectManager()->GetManager<CKJResourceManager>();
    IKJResource* resource =
        resources != nullptr ? static_cast<IKJResourceManager*>(resources)->NewResource(eVJResTypeWorker, true) : nullptr;
    if (resource != nullptr)
        resource->SetName(name);
    m_resources.emplace(name, resource);
    return resource;
}
