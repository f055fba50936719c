/*
 * Fills the pages of a document from trees of topic records that a reader has already built. The
 * projects must exist first; each page then goes through three passes: a position for its records,
 * then properties, texts, links and task data, then styles and pictures on the drawings. A record
 * and its position are joined by m_pSource, which counts only for records in m_placed. That set
 * starts afresh with each page, while the resource cache lasts as long as the importer. The format
 * chosen at construction decides how dates are read, whether line widths are taken over and how
 * the page is repositioned.
 */
#include "CKQManImporter.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "KQMapStyleAttribs.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"
#include "QKDVectorDrawing.h"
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
#include "KQThumbnailsOff.h"
#include "NumberedStrings.h"
#include "Utf16Text.h"
#include "CVJImageList.h"
#include "GYDrawFunc.h"
#include "VJStdTime.h"
#include "VORETopicWalk.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
// The sort types the kernel knows: 0 to 5 by position, then by the data.
constexpr int kLastSortType = 9;
// Growth directions run from 0 to this value; GrowthDirection gives no answer for an arrangement
// outside that range.
constexpr int kLastGrowthDirection = 4;

// Record texts are UTF-8; a byte that is not is read as one character, so
// a name never disappears.
std::wstring Wide(std::string const& text)
{
    if (std::optional<std::wstring> wide = platform::text::Utf8ToWide(text))
        return *std::move(wide);
    return std::wstring(text.begin(), text.end());
}

// A kind not listed here is taken as a URL. A page number becomes a topic link, which SetTopicLink
// resolves to the root of that page because the kernel links to tasks by ID.
EKQHyperLinkType LinkKind(int kind)
{
    switch (kind) {
    case VORE_HLINK::eFile: return eKQHyperLinkFile;
    case VORE_HLINK::eEMail: return eKQHyperLinkEMail;
    case VORE_HLINK::ePageNumber: return eKQHyperLinkTopic;
    default: return eKQHyperLinkURL;
    }
}

// The match is exact, case included, so "Week" gives weeks while "week", an empty text or an
// unknown unit gives days.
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
    // Nine digits are the limit because 999999999 still fits an int, so std::stoi cannot throw for
    // range. A sign, a space or an empty text fails the check as well.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

// 12.5 has a fraction; 12.0 and -3.0 have none. Infinity and NaN also count as having none, so
// they do not mark a topic as placed by hand.
bool HasFraction(double value)
{
    return std::isfinite(value) && value != std::trunc(value);
}

// The record shapes: 0 none to 14 highlight.
constexpr int kLastRecordShape = 14;
// This and the next two bounds are inclusive and start at 0. A connection point or image position
// outside its range leaves the style attribute alone; a line end outside its range becomes 0.
constexpr int kLastConnectionPoint = 2;
constexpr int kLastImagePosition = 3;
constexpr int kLastLineEnd = 5;
// The pointer a callout read from a record points with.
constexpr QKLong kCalloutPointer = 3;
// Millimetres; wider is no topic but a damaged record.
constexpr double kMaxTopicWidth = 10000.0;

// The numbers for horizontal and vertical alignment overlap only at 4, so a value has to be tested
// with the predicate for its own direction.
bool IsTextAlignment(int value)
{
    return value == 0 || value == 1 || value == 4;
}

bool IsVerticalAlignment(int value)
{
    return value == 2 || value == 3 || value == 4;
}

// A record colour 0x00BBGGRR with the alpha byte given.
GY_COLOR Colour(int value, std::uint32_t alpha)
{
    // With the opaque alpha 0xFF000000, 0x00112233 becomes 0xFF112233. The mask drops whatever the
    // record had in the top byte, so -1 comes out as 0xFFFFFFFF and not as a mix of two alphas.
    GY_COLOR colour;
    colour = (static_cast<std::uint32_t>(value) & 0x00FFFFFFu) | alpha;
    return colour;
}

void SetColour(CQKDStyle& style, EQKDStyleAttribID id, GY_COLOR const& colour)
{
    // The cast covers both a missing attribute and one of another type; in either case the style
    // stays as it is. SetInteger works the same way.
    if (auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(style.GetAttribIn(id, true, true)))
        attrib->SetValue(colour);
}

void SetInteger(CQKDStyle& style, EQKDStyleAttribID id, int value)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style.GetAttribIn(id, true, true)))
        attrib->SetValue(value);
}

// The cast trusts that CreateTree wrote m_pSource. For a record that may not have been placed, go
// through PlacedPosition instead.
IKQBranchPos* PositionOf(VORE_TOPIC const* topic)
{
    return topic != nullptr ? static_cast<IKQBranchPos*>(topic->m_pSource) : nullptr;
}

}  // namespace

// The scales turn the millimetres of the records into device pixels: at 96 pixels per inch the
// scale is about 3.78, so 10 mm become about 37.8 pixels. The two axes have separate scales
// because their resolutions may differ. Either manager may be null here; Process and
// SetTopicProperties test for that before using them.
CKQManImporter::CKQManImporter(CKQDocument& document, EFormat format)
    : m_document(document),
      m_format(format),
      m_branches(KQBranchManagerOf(document.GetKernel())),
      m_relations(document.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>()),
      m_scaleX(IKQAppFunctions::GetKQAppFunctions()->GetDisplayHorzRes() / kMillimetresPerInch),
      m_scaleY(IKQAppFunctions::GetKQAppFunctions()->GetDisplayVertRes() / kMillimetresPerInch)
{
}

// Makes the pages that Process later looks up by index. All of them should exist before the first
// page is filled, since a link to a page number resolves only when that page is already there.
// Each project gets an update bracket of its own.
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

// Fills one page. Without the page, its root position or at least one root record it returns
// before changing anything, which also means that roots.front() is valid in the methods called
// from here.
void CKQManImporter::Process(int pageIndex, std::vector<VORE_TOPIC*> const& roots)
{
    IKJProject* page = m_document.GetPage(pageIndex);
    IKJTreeItemManager* tree = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKQBranchPos* rootPosition = tree != nullptr && m_branches != nullptr ? m_branches->GetBranchPos(tree->GetRoot()) : nullptr;
    if (rootPosition == nullptr || roots.empty())
        return;
    // Records of an earlier page must not count as placed on this one, so a relation to a record
    // of another page finds no target.
    m_placed.clear();
    m_pictureCarriers.clear();
    // Only the older native format switches the mode, to 0. In both cases mode holds the value
    // that is put back at the end, so a return added between here and there would have to restore
    // it too.
    int const mode = m_format == eOlderNative ? m_branches->SetRepositionMode(0) : m_branches->GetRepositionMode();
    CKQVozuDevViewController* controller = m_document.GetPageController(page);
    // A local object, so it stays in force through all the update brackets below and ends when
    // Process returns.
    KQThumbnailsOff const thumbnails(controller);
    m_document.GetKernel()->BeginUpdate();
    // Every position has to exist before the first record is filled, because a relation may point
    // to a topic that comes later in the walk.
    CreatePositions(roots, rootPosition);
    ForEachRecordOfPage(roots, [&](VORE_TOPIC& record) { SetTopicFromRecord(record); });
    m_document.GetKernel()->EndUpdate();
    // The page's views made the drawings at the end of that update.
    m_document.GetKernel()->BeginUpdate();
    // Without a controller or draw manager the visual pass is left out; the topics still have
    // their texts, tasks and positions.
    if (CKQVozuDevDrawManager* drawManager = controller != nullptr ? controller->GetVozuDevDrawManager() : nullptr) {
        // An older page's pictures take the places their topics give them,
        // not the bottom of the page beneath the topics.
        bool const shapesBorder = drawManager->GetUseShapesBorder();
        if (m_format == eOlderNative)
            drawManager->SetUseShapesBorder(false);
        // The page's extents once at the end, not after every topic.
        drawManager->CQKUpdaterBase::BeginUpdate();
        ForEachRecordOfPage(roots, [&](VORE_TOPIC& record) { SetTopicVisualAttrib(record, *controller); });
        drawManager->CQKUpdaterBase::EndUpdate();
        drawManager->SetUseShapesBorder(shapesBorder);
    }
    // Sorting waits until the records are filled, since the sort types above 5 compare topic data
    // that would not be there earlier. Each root is sorted by the order its own branch holds,
    // which SetTopicProperties may have set from the record.
    for (VORE_TOPIC* root : roots)
        if (IKQBranchPos* position = PlacedPosition(root); position != nullptr && position->GetBranch() != nullptr)
            m_branches->MakeSort(position, position->GetBranch()->GetSubtopicOrder(), -1, 0);
    m_document.GetKernel()->EndUpdate();
    // Topics that only carried a picture to their parent go.
    if (!m_pictureCarriers.empty()) {
        m_document.GetKernel()->BeginUpdate();
        // Deletion waits for the end of the walks because the records still point to these
        // positions through m_pSource. A carrier had no sub-positions when it was listed and each
        // record is visited once, so no entry appears twice or lies beneath another.
        for (IKQBranchPos* carrier : m_pictureCarriers)
            m_branches->DeleteBranchPos(carrier);
        m_document.GetKernel()->EndUpdate();
    }
    m_pictureCarriers.clear();
    m_branches->SetRepositionMode(mode);
}

// Visits the roots with their subtrees, then the floating topics, then the free topics from last
// to first, the same order in which CreatePositions placed them. The list of roots must not be
// empty. Floating and free topics are taken from the first root alone, and only when it is a
// central topic.
template <typename Visit>
void CKQManImporter::ForEachRecordOfPage(std::vector<VORE_TOPIC*> const& roots, Visit visit)
{
    // A record a reader put into two of the page's trees is filled once.
    std::unordered_set<VORE_TOPIC const*> visited;
    auto const each = [&](VORE_TOPIC& topic, VORE_TOPIC*) {
        if (visited.insert(&topic).second)
            visit(topic);
    };
    for (VORE_TOPIC* root : roots)
        ForEachVORETopic(root, each);
    auto const* central = dynamic_cast<VORE_CENTRAL_TOPIC const*>(roots.front());
    if (central == nullptr)
        return;
    for (VORE_TOPIC* floating : central->m_arFloatingTopics)
        ForEachVORETopic(floating, each);
    for (auto free = central->m_arFreeTopics.rbegin(); free != central->m_arFreeTopics.rend(); ++free)
        ForEachVORETopic(*free, each);
}

// Gives each root, floating topic and free topic a place directly under the page's root position.
// Only free topics are created in the background. A record met a second time keeps the position it
// got first.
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

// Creates the positions of one tree, with its top record under the given parent. It relies on the
// walk reaching a parent before its children, because a child reads the position that was just
// stored in its parent's m_pSource.
void CKQManImporter::CreateTree(VORE_TOPIC* topic, IKQBranchPos* parent, bool background)
{
    // Each record once, children in order under their parent's position;
    // a record under no position gets none (its m_pSource may hold its
    // reader's own scratch).
    ForEachVORETopic(topic, [&](VORE_TOPIC& record, VORE_TOPIC* treeParent) {
        if (!m_placed.insert(&record).second)
            return;
        // When the parent got no position this is null, the record's m_pSource becomes null too,
        // and so the whole subtree below stays without positions.
        IKQBranchPos* under = treeParent != nullptr ? PositionOf(treeParent) : parent;
        // Only the top of a free tree is created in the background. The setting is turned off
        // again right after that one creation, so sub-topics and later trees are not affected.
        bool const toBack = background && treeParent == nullptr;
        if (toBack)
            m_branches->SetPut2BackgroundCreation(true);
        record.m_pSource = under != nullptr ? m_branches->CreateBranchPos(under, 0.0, 0.0, false, nullptr) : nullptr;
        if (toBack)
            m_branches->SetPut2BackgroundCreation(false);
    });
}

// The test for membership comes first because m_pSource of a record that was not placed may hold
// some other pointer, which the cast would wrongly take for a position. A null topic is not in the
// set and gives null.
IKQBranchPos* CKQManImporter::PlacedPosition(VORE_TOPIC const* topic) const
{
    return m_placed.count(topic) != 0 ? PositionOf(topic) : nullptr;
}

void CKQManImporter::SetTopicFromRecord(VORE_TOPIC& topic)
{
    IKQBranchPos* position = PlacedPosition(&topic);
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    if (branch == nullptr)
        return;
    SetTopicProperties(topic, branch);
    SetTopicPosition(topic, position);
    SetTopicTask(topic, branch);
}

// An alignment of -1 hands the choice to m_nArrangement, which already uses the kernel's numbers.
// The other alignments are renumbered: 0 to 1, 1 to 0, 2 to 3 and 3 to 4, so direction 2 can come
// only from m_nArrangement. Without a value the branch keeps its direction.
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

// Styles 0 to 7 pass through with factor 1. Style 10 is the third entry of the table and gives
// style 1 with factor 6. A negative style or one above 13 falls back to style 1 with factor 1. The
// factor may be null when only the style is wanted.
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

// Widths up to 1 stay as they are; above that integer division applies, so 2 and 3 give 1, 4 gives
// 2 and 8 gives 3. A negative width passes through and is clamped by SetTopicStyle.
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
    // The distances are in millimetres like the offsets, so each takes the scale of its own axis.
    branch->SetSubtopicSpacingH(topic.m_Shape.m_dDistanceFromParent * m_scaleX);
    branch->SetSubtopicSpacingV(topic.m_Shape.m_dDistanceBetweenSiblings * m_scaleY);
    branch->SetCallout(topic.m_bCallout);
    for (VORE_RELATION const& relation : topic.m_arRelations) {
        IKQBranchPos* target = PlacedPosition(relation.m_pTarget);
        if (target != nullptr && target->GetBranch() != nullptr && m_relations != nullptr)
            m_relations->NewRelation(branch, target->GetBranch());
    }
    // Symbol numbers outside 0 to kSymbolCount - 1 are skipped; the others keep the order of the
    // record.
    for (std::int32_t const symbol : topic.m_arIcons)
        if (symbol >= 0 && symbol < kSymbolCount)
            branch->InsertSymbol(symbol, -1);
}

// One fractional offset is enough to place the topic with both values: (12.5, 40.0) is set, while
// (12.0, 40.0) is left to the layout.
void CKQManImporter::SetTopicPosition(VORE_TOPIC& topic, IKQBranchPos* position) const
{
    // Whole numbers are where the source's own layout put the topic; the
    // kernel lays those out afresh.
    if (!HasFraction(topic.m_dOffsetX) && !HasFraction(topic.m_dOffsetY))
        return;
    position->SetPos(TQKPoint<double>(topic.m_dOffsetX * m_scaleX, topic.m_dOffsetY * m_scaleY),
                     m_format == eMindManager, true, true);
}

// Writes the task behind a branch. The mask tells which task fields the record really holds, so a
// zero percentage that was given differs from one that is absent. Each value written also sets a
// flag on the branch: 1 for the start, 2 for the deadline, 4 for the duration and 16 for the
// percentage.
void CKQManImporter::SetTopicTask(VORE_TOPIC& topic, IKQBranch* branch)
{
    IKJTask* task = branch->GetTask();
    if (task == nullptr)
        return;
    task->SetName(ImportVOREText(topic));
    // The note passes through the rich text service just as the title does, so both are stored in
    // the form the service returns. An empty note is not written at all.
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
        // 45 becomes 0.45, while 250 becomes 1.0 and -5 becomes 0.0.
        double const complete = std::clamp(data.m_nPercentage, 0, 100) / 100.0;
        task->SetComplete(complete);
        branch->SetTaskFlags(16, true);
        branch->DoForTaskComplete(complete);
    }
    if (data.m_nMask & VORE_TASK::eResources)
        ApplyZVResources(data.m_sResources, task);
}

// A link of the page kind holds a number that goes to GetPage unchanged, and the stored target is
// the ID of the task at that page's root. If the text is no number or the page has no such task,
// the topic gets no link.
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

// Reads "2021-03-05T08:30:00" for the MindManager format and "05.03.2021" for the other. The
// second form has no time, so a start counts from 00:00:00 and a finish runs to 23:59:59; the
// first brings its own time and ignores finish.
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
    // The position stored by %n does not count in the result of sscanf, and end stays -1 unless
    // the whole pattern matched. Comparing it with the length refuses trailing text such as a "Z".
    // The lower bounds are needed because %d also accepts a minus sign.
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

// A date that cannot be read leaves both the task's date and its flag alone, so the branch does
// not claim a date that was never set.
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

// Builds the topic's title as rich text: first the plain text, then the font runs in record order,
// so a later run wins where two overlap, and last the alignment.
std::wstring CKQManImporter::ImportVOREText(VORE_TOPIC const& topic) const
{
    CKQTempRTS service;
    service->SetText(Wide(topic.m_sText));
    for (VORE_FONT const& run : topic.m_arFonts) {
        service->SetSel(run.m_nFrom, run.m_nTo);
        service->SetFontName(Wide(run.m_sName));
        // The service takes heights in twentieths of a point: 12 gives 240. The clamp comes before
        // the conversion so that a huge size cannot overflow the int.
        service->SetFontHeight(static_cast<int>(std::clamp(run.m_dSize, 0.0, 1000.0) * 20));
        // The styles are bits that add up: bold and underlined text gives 1 + 4 = 5.
        service->SetFontStyle((run.m_bBold ? 1 : 0) | (run.m_bItalic ? 2 : 0) | (run.m_bUnderline ? 4 : 0) |
                              (run.m_bStrikethrough ? 8 : 0));
        service->SetFontColor(static_cast<QKULong>(run.m_nColor));
        // A run without a background colour gets the system's window colour, since the call needs
        // some colour.
        service->SetFontBackColor(run.m_bNoBackColor ? IKQAppFunctions::GetKQAppFunctions()->GetSysWindowColor()
                                                     : static_cast<QKULong>(run.m_nBackColor));
    }
    // The selection still covers the last run, so it is widened to the whole text before aligning.
    // Any alignment other than centre or right becomes left.
    service->SetSel(0, -1);
    service->SetAlignment(topic.m_nTextAlign == IQKRichTextService::eAlignCenter  ? IQKRichTextService::eAlignCenter
                          : topic.m_nTextAlign == IQKRichTextService::eAlignRight ? IQKRichTextService::eAlignRight
                                                                                  : IQKRichTextService::eAlignLeft);
    return service->GetText(true);
}

// Splits a list of names at commas and semicolons and assigns each to the task at 100. "A; B,,C"
// first becomes "A, B,,C" and then gives "A", "B" after its leading space is dropped, nothing for
// the doubled comma, and "C".
void CKQManImporter::ApplyZVResources(std::string const& resources, IKJTask* task)
{
    std::wstring text = Wide(resources);
    std::replace(text.begin(), text.end(), L';', L',');
    auto* assignments = m_document.GetKernel()->GetObjectManager()->GetManager<CKJAssignmentManager>();
    if (assignments == nullptr)
        return;
    // The last name has no separator after it, so min turns npos into the text's length; start
    // then becomes length + 1 and the loop ends. Because the condition is <=, an empty text takes
    // one round, which yields an empty name and is skipped.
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

// Keeps one resource for each distinct name, so a name used by many topics or on several pages is
// created once. The match is exact. A failed creation is remembered as null too and is not tried
// again.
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

void CKQManImporter::SetTopicVisualAttrib(VORE_TOPIC& topic, CKQVozuDevViewController& controller)
{
    IKQBranchPos* position = PlacedPosition(&topic);
    auto* drawing = position != nullptr ? dynamic_cast<CKQTopicDrawing*>(controller.FindDrawingByBranchPos(position)) : nullptr;
    if (drawing == nullptr)
        return;
    if (CQKDStyle* style = drawing->GetCustomStyle())
        SetTopicStyle(topic, *style, position, controller);
    for (std::size_t n = 0; n < topic.m_arRelations.size(); ++n) {
        CKQRelationDrawing* relation = drawing->GetRelationDrawing(static_cast<int>(n));
        if (relation == nullptr)
            break;
        if (CQKDStyle* style = relation->GetCustomStyle())
            SetRelationStyle(topic.m_arRelations[n], *style);
    }
    if (topic.m_bCallout) {
        drawing->SetCallout(true);
        drawing->SetCalloutPointer(kCalloutPointer);
    }
    // A record without a width keeps the drawing's own.
    if (std::isfinite(topic.m_dWidth) && topic.m_dWidth > 0.0)
        drawing->OnChangePreferredTextWidth(std::trunc(std::min(topic.m_dWidth, kMaxTopicWidth) + 0.99) * m_scaleX);
    SetTopicPictures(topic, position->GetBranch());
    drawing->iUpdate();
    if (topic.m_pPicture != nullptr)
        AddVectorPicture(topic, position, *drawing, controller);
}

// Adds the record's vector picture as a drawing of its own and hangs it on a topic. The caller
// makes sure that m_pPicture is not null.
void CKQManImporter::AddVectorPicture(VORE_TOPIC const& topic, IKQBranchPos* position, CKQTopicDrawing& drawing,
                                      CKQVozuDevViewController& controller)
{
    CKQVozuDevDrawManager* drawManager = controller.GetVozuDevDrawManager();
    auto* picture = drawManager != nullptr
                        ? dynamic_cast<CQKDVectorDrawing*>(drawManager->CreateDrawing(&class_CQKDVectorDrawing))
                        : nullptr;
    if (picture == nullptr)
        return;
    picture->setRasterImagesManager(m_document.GetRasterImages());
    picture->SetPosBeforeOtherDrawing(&drawing);
    picture->CopyData(topic.m_pPicture);
    IKQBranchPos* parent = position->GetParent();
    IQKDDrawing* owner = parent != nullptr ? controller.FindDrawingByBranchPos(parent) : nullptr;
    // The owner is the parent's drawing when there is one, for topics with and without text. A
    // topic with text and no such drawing carries the picture itself; one without text leaves it
    // unattached. The carrier is only listed here, since the walk over the records is still
    // running.
    if (topic.m_sText.empty()) {
        // A topic without text is only the picture's carrier: the picture
        // hangs on the parent, and a carrier without sub-topics goes.
        if (position->GetSubBranchPosCount() == 0)
            m_pictureCarriers.push_back(position);
    } else if (owner == nullptr) {
        owner = &drawing;
    }
    if (owner != nullptr)
        controller.AttachShapesToTopic(owner, {picture}, !position->IsMainTopic());
    // The origin is set after attaching, so the corner from the record has the last word. Bounds
    // that are not finite leave the picture where it is.
    TQKRect<double> const& bounds = topic.m_pPicture->getBounds();
    if (std::isfinite(bounds.left) && std::isfinite(bounds.top))
        picture->SetOrigin(TQKPoint<double>(bounds.left, bounds.top));
}

// Lets through only an existing regular file that is neither empty nor larger than
// kMaxPictureFileBytes. A directory or a missing file fails here, before an image list is asked to
// load it.
bool CKQManImporter::IsPictureFile(std::string const& path)
{
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
           status.st_size <= kMaxPictureFileBytes;
}

// A branch takes one image ID, so the order decides: the topic's own picture replaces the one from
// its shape. If the own picture cannot be added, the shape's ID stays, and with neither the branch
// is not touched.
void CKQManImporter::SetTopicPictures(VORE_TOPIC const& topic, IKQBranch* branch) const
{
    if (branch == nullptr)
        return;
    int id = -1;
    if (topic.m_Shape.m_nShape == eShapeImage && IsPictureFile(topic.m_Shape.m_sImagePath))
        if (CVJImageList* shapes = m_document.GetBackgroundPictures())
            id = shapes->AddNewImage(Wide(topic.m_Shape.m_sImagePath));
    if (IsPictureFile(topic.m_sImagePath))
        if (CKQApplication* application = GetKQApplication())
            if (int const picture = application->GetClipartManager().AddEmbImage(Wide(topic.m_sImagePath)); picture >= 0)
                id = picture;
    if (id >= 0)
        branch->SetImageID(id, false);
}

// Writes the record's look into the drawing's custom style and gathers the ID of each attribute
// that belongs to the topic itself. The integer and colour helpers do both steps together; a
// direct SetInteger would leave the attribute out of that list.
void CKQManImporter::SetTopicStyle(VORE_TOPIC const& topic, CQKDStyle& style, IKQBranchPos* position,
                                   CKQVozuDevViewController& controller) const
{
    VORE_SHAPE const& shape = topic.m_Shape;
    constexpr std::uint32_t kOpaque = 0xFF000000u;
    std::vector<EQKDStyleAttribID> owned;
    auto integer = [&](EQKDStyleAttribID id, int value) {
        SetInteger(style, id, value);
        owned.push_back(id);
    };
    auto colour = [&](EQKDStyleAttribID id, int value) {
        SetColour(style, id, Colour(value, kOpaque));
        owned.push_back(id);
    };
    double factor = 1.0;
    int const lineStyle = ConvertConnectionStyle(shape.m_nConnectionStyle, &factor);
    // Width 8 with style 10 gives (8 / 4 + 1) * 6 = 18. Width 100 with the same style would give
    // 156 and is held at 100. For the other format the style keeps its line width.
    if (m_format == eOlderNative)
        integer(kQKDAttrLineWidth, static_cast<int>(std::clamp(ConvertLineWidth(shape.m_nLineWidth) * factor, 0.0, 100.0)));
    colour(kQKDAttrLineColor, shape.m_nLineColor);
    colour(kQKDAttrFillForeColor, shape.m_nFillColor);
    colour(kQKDAttrFillBackColor, shape.m_nFillBackColor);
    colour(kQKDAttrShadowForeColor, shape.m_nShadowColor);
    colour(kQKDAttrShadowBackColor, shape.m_nShadowBackColor);
    integer(kQKDAttrFillPattern, shape.m_nFillPattern);
    integer(kQKDAttrShadowPattern, shape.m_nShadowPattern);
    integer(KQAttrib(kKQAttrBranchLineStyle), lineStyle);
    if (auto* margins = dynamic_cast<CQKDStyleAttribRect*>(style.GetAttribIn(KQAttrib(kKQAttrTopicMargins), true, true))) {
        // A margin that is not finite becomes 0, so one damaged side does not spoil the other
        // three.
        auto const scaled = [](double value, double scale) { return std::isfinite(value) ? value * scale : 0.0; };
        margins->SetValue(TQKRect<double>(scaled(shape.m_Margins.left, m_scaleX), scaled(shape.m_Margins.top, m_scaleY),
                                          scaled(shape.m_Margins.right, m_scaleX),
                                          scaled(shape.m_Margins.bottom, m_scaleY)));
        owned.push_back(KQAttrib(kKQAttrTopicMargins));
    }
    if (shape.m_nShape >= 0 && shape.m_nShape <= kLastRecordShape)
        integer(KQAttrib(kKQAttrTopicShape), shape.m_nShape);
    if (std::isfinite(topic.m_dPadding))
        integer(KQAttrib(kKQAttrTopicPadding), static_cast<int>(std::clamp(topic.m_dPadding, 0.0, 1000.0)));
    if (IsTextAlignment(topic.m_nTextAlign))
        integer(KQAttrib(kKQAttrTextAlignment), topic.m_nTextAlign);
    if (topic.m_nTextImagePosition >= 0 && topic.m_nTextImagePosition <= kLastImagePosition)
        integer(KQAttrib(kKQAttrImagePosition), topic.m_nTextImagePosition);
    if (shape.m_nConnectionPoint >= 0 && shape.m_nConnectionPoint <= kLastConnectionPoint)
        integer(KQAttrib(kKQAttrLineAnchor), shape.m_nConnectionPoint);
    // Runs after all the helper calls so that the list is complete. The image alignment below is
    // set without being marked as the topic's own.
    for (EQKDStyleAttribID const id : owned)
        controller.MapBranchPosOwnStyleAttrib(position, id);
    // Across the arrangement: vertical beside the picture, horizontal above
    // or below it; not the topic's own.
    bool const beside = topic.m_nTextImagePosition == 0 || topic.m_nTextImagePosition == 1;
    int const alignment = beside ? topic.m_nVertAlign : topic.m_nHorzAlign;
    // One attribute holds both kinds of alignment, so the value is tested against the set for its
    // direction. With image position 1 a vertical value of 3 is stored, while 0 is refused and the
    // style keeps its alignment.
    if (beside ? IsVerticalAlignment(alignment) : IsTextAlignment(alignment))
        SetInteger(style, KQAttrib(kKQAttrImageAlignment), alignment);
}

void CKQManImporter::SetRelationStyle(VORE_RELATION& relation, CQKDStyle& style)
{
    // A line end of -1 is none.
    auto const lineEnd = [](int shape) { return shape >= 0 && shape <= kLastLineEnd ? shape : 0; };
    SetInteger(style, KQAttrib(kKQAttrRelationStartShape), lineEnd(relation.m_nStartShape));
    SetInteger(style, KQAttrib(kKQAttrRelationEndShape), lineEnd(relation.m_nEndShape));
    // This changes the record itself, which is why the relation is not const. Colour then clears
    // the top byte and sets the same 0x03 again, so 0x00112233 reaches the style as 0x03112233.
    relation.m_nLineColor |= 0x03000000;
    SetColour(style, kQKDAttrLineColor, Colour(relation.m_nLineColor, 0x03000000u));
    // The fraction is cut off after clamping: 2.7 gives 2 and 250 gives 100. A width that is not
    // finite leaves the style's own.
    if (std::isfinite(relation.m_dLineWidth))
        SetInteger(style, kQKDAttrLineWidth, static_cast<int>(std::clamp(relation.m_dLineWidth, 0.0, 100.0)));
    if (std::optional<int> const pattern = RelationLinePattern(relation))
        SetInteger(style, kQKDAttrLinePattern, *pattern);
}

// A pattern number of 0 or more decides alone: one above kLastDashedLinePattern gives no value,
// and the dash style is not consulted. Only a negative pattern leads to the dash style, where 5 is
// passed on and 2, which is not in the table, gives nothing. Without a value the relation keeps
// its pattern.
std::optional<int> CKQManImporter::RelationLinePattern(VORE_RELATION const& relation)
{
    // The older format stores the kernel's own pattern numbers.
    if (relation.m_nLinePattern >= 0)
        return relation.m_nLinePattern <= kLastDashedLinePattern ? std::optional<int>(relation.m_nLinePattern)
                                                                 : std::nullopt;
    // The foreign map reader writes its dash names as the kernel's patterns:
    // solid, dots, dash, dash-dot, long dash and the two long dash-dots.
    static constexpr std::array<int, 7> kDashStyles = {1, 3, 5, 7, 8, 12, 13};
    if (std::find(kDashStyles.begin(), kDashStyles.end(), relation.m_nDashStyle) == kDashStyles.end())
        return std::nullopt;
    return relation.m_nDashStyle;
}
