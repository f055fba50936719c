// The tool tips of a topic's hyperlink, note and task-information buttons
// and of its marker icons, on the map and in the outline's cells: built
// from the topic's kernel data whenever its drawing or row takes them.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "CKQGridControl.h"
#include "CKQTopicDrawing.h"
#include "CQKDate.h"
#include "CQKGridCellID.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "ControllerStrings.h"
#include "IKJAssignment.h"
#include "IKJResource.h"
#include "IKJTask.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "IQKStringManager.h"
#include "IQKToolTipController.h"
#include "KJAssignmentManager.h"
#include "KJProjectManager.h"
#include "KQTempRTS.h"
#include "QKDActiveZone.h"
#include "CQKObjectManager_RTTITyped.h"

namespace topic_tips {

// What a note's tip shows of it, in UTF-16 units as the note is stored.
constexpr std::size_t kNoteTipUnits = 200;
// Marker symbols' names are the numbered strings from here on.
constexpr int kSymbolNameBase = 450;
constexpr wchar_t const* kLineBreak = L"\r\n";

// Makes the limit mean the same on every platform. Where wchar_t has 32 bits, a character above
// 0xFFFF counts as the two units it takes in UTF-16; where it has 16 bits, no value exceeds that
// bound and each counts as one.
std::size_t Utf16Units(wchar_t character)
{
    return static_cast<std::uint32_t>(character) > 0xFFFF ? 2 : 1;
}

// A duration of any size: printed to fit, never into a fixed buffer.
std::wstring WholeNumber(double value)
{
    // A first pass with no buffer only measures the text. The format rounds to a whole number, so
    // 7.6 gives 8.
    int const length = std::snprintf(nullptr, 0, "%.0f", value);
    if (length <= 0)
        return {};
    // One more than the length, as snprintf also writes a terminating zero. The resize below takes
    // it off again, or it would end up inside the tip.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.0f", value);
    text.resize(static_cast<std::size_t>(length));
    // Widening char by char is enough here, since a number printed this way is plain ASCII.
    return std::wstring(text.begin(), text.end());
}

std::wstring Date(double oleDate)
{
    std::wstring text;
    FormatDateBySystemSettings(text, 1, oleDate);
    return text;
}

wchar_t const* DurationUnit(EVJStdTime unit)
{
    // A unit outside 1 to 4 gives an empty text, and the duration line then shows the number with
    // no unit.
    switch (static_cast<int>(unit)) {
    case 1:
        return ControllerString(EControllerString::DurationHours);
    case 2:
        return ControllerString(EControllerString::DurationDays);
    case 3:
        return ControllerString(EControllerString::DurationWeeks);
    case 4:
        return ControllerString(EControllerString::DurationMonths);
    default:
        return L"";
    }
}

// Whole characters only: a character beyond the plane takes two units
// and is never split. The text is taken, as most notes fit whole.
std::wstring CutToTip(std::wstring plain)
{
    // No character takes more than two units.
    if (plain.size() <= kNoteTipUnits / 2)
        return plain;
    // Reached only by texts of more than 100 elements. 150 characters of one unit each come to 150
    // and stay whole; 150 of two units each come to 300 and are cut to 100.
    std::size_t units = 0;
    for (wchar_t character : plain)
        units += Utf16Units(character);
    if (units <= kNoteTipUnits)
        return plain;
    std::size_t end = 0;
    units = 0;
    // Stops before the first character that would pass the limit. With 199 units taken and a
    // two-unit character next, the sum would be 201, so the text ends at 199.
    while (end < plain.size() && units + Utf16Units(plain[end]) <= kNoteTipUnits)
        units += Utf16Units(plain[end++]);
    plain.resize(end);
    // The dots come on top of the limit, so a cut tip may reach 203 units.
    plain += L"...";
    return plain;
}

}  // namespace topic_tips

// Gives other code the same cut that the note tips get. The caller's text is copied, not shortened
// in place.
std::wstring CKQVozuDevViewController::CutNoteTip(std::wstring const& plain)
{
    return topic_tips::CutToTip(plain);
}

std::wstring CKQVozuDevViewController::BuildHyperlinkToolTip(IKQBranch* topic, bool withPaths) const
{
    IKJTask* task = topic != nullptr ? topic->GetTask() : nullptr;
    if (task == nullptr)
        return {};
    CKJProjectManager* pages = withPaths ? GetProjectManager() : nullptr;
    // Stays empty when paths are not wanted or there is no project manager, and is passed on in
    // that state.
    IKQAppFunctions::TopicPathFunction path;
    if (pages != nullptr)
        path = [pages](int topicID) { return IKQAppFunctions::BuildTopicPath(topicID, pages); };
    return IKQAppFunctions::BuildHyperlinkString(task, path);
}

// The note is turned into plain text before it is cut, so the limit counts what the user reads and
// not the stored form. A missing task and an empty note both give an empty tip.
std::wstring CKQVozuDevViewController::BuildTextNoteToolTip(IKQBranch* topic) const
{
    IKJTask* task = topic != nullptr ? topic->GetTask() : nullptr;
    std::wstring note = task != nullptr ? task->GetNote() : std::wstring();
    return note.empty() ? std::wstring() : topic_tips::CutToTip(CKQTempRTS::PlainText(std::move(note)));
}

std::wstring CKQVozuDevViewController::ResourceNames(IKJTask* task) const
{
    IKQPageDocument* document = GetKQDoc();
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    auto* assignments = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKJAssignmentManager>() : nullptr;
    std::wstring names;
    if (assignments == nullptr || task == nullptr)
        return names;
    for (auto it = assignments->CreateIteratorByTask(task); !it.IsEnd(); ++it) {
        IKJAssignment* assignment = *it;
        IKJResource* resource = assignment != nullptr ? assignment->GetResource() : nullptr;
        // Skipped before the separator is added, so an assignment without a resource leaves no
        // doubled semicolon. Two names come out as A;B.
        if (resource == nullptr)
            continue;
        if (!names.empty())
            names += L";";
        names += resource->GetName();
    }
    return names;
}

// The topic's flags choose the lines and the task supplies their values. The order of the tests is
// the order of the lines, and a topic with no flags set has no tip at all.
std::wstring CKQVozuDevViewController::BuildTaskInfoToolTip(IKQBranch* topic) const
{
    using namespace topic_tips;
    IKJTask* task = topic != nullptr ? topic->GetTask() : nullptr;
    int const flags = topic != nullptr ? topic->GetTaskFlags() : 0;
    if (task == nullptr || flags == 0)
        return {};
    std::wstring tip;
    // Puts the break before every line but the first, so the tip neither starts nor ends with one
    // whichever flags are set.
    auto line = [&tip](std::wstring const& text) {
        if (!tip.empty())
            tip += kLineBreak;
        tip += text;
    };
    if ((flags & kTaskFlagStart) != 0)
        line(ControllerString(EControllerString::StartDate) + Date(task->GetStartDate()));
    // The later of the two dates is shown, so a task whose finish lies before its start gets its
    // start date as the due date.
    if ((flags & kTaskFlagDue) != 0)
        line(ControllerString(EControllerString::DueDate) +
             Date(std::max(task->GetFinishDate(), task->GetStartDate())));
    // The label has to become a wstring first: it and the unit are both plain pointers, and two
    // pointers cannot be added.
    if ((flags & kTaskFlagDuration) != 0)
        line(std::wstring(ControllerString(EControllerString::Duration)) + DurationUnit(task->GetDurationStdTime()) +
             L": " + WholeNumber(task->GetDurationByMod()));
    // The share done is stored from 0 to 1 and shown as a percentage with the fraction dropped:
    // 0.5 gives 50, and 0.999 gives 99, not 100.
    if ((flags & kTaskFlagComplete) != 0)
        line(ControllerString(EControllerString::Complete) +
             std::to_wstring(static_cast<int>(task->GetComplete() * 100.0)));
    if ((flags & kTaskFlagResources) != 0)
        line(ControllerString(EControllerString::Resources) + ResourceNames(task));
    return tip;
}

// The way leads from the zone to its drawing, from there to the icon's id, and on to a numbered
// string: icon 3 has string 453. A null zone, a zone of another drawing, a negative id or a
// missing string gives an empty tip.
std::wstring CKQVozuDevViewController::BuildIconToolTip(IKQBranch* /*topic*/, CQKDActiveZone* zone)
{
    auto* drawing = zone != nullptr ? dynamic_cast<CKQTopicDrawing*>(zone->GetDrawing()) : nullptr;
    int const icon = drawing != nullptr ? drawing->GetIconIDByAZID(zone->GetID()) : -1;
    if (icon < 0)
        return {};
    wchar_t const* name = IQKStringManager::GetInstance().GetStringByID(topic_tips::kSymbolNameBase + icon);
    return name != nullptr ? std::wstring(name) : std::wstring();
}

// Rebuilds only the hints that the mask names. The drawing must not be null; the branch may be, as
// the builders then answer an empty text.
void CKQVozuDevViewController::ApplyToolTips(IKQTopicDrawing* drawing, IKQBranch* branch, int mask)
{
    // A topic just placed has no hints yet, so this bit stands for all the others.
    bool const added = (mask & kChangeAdded) != 0;
    if (added || (mask & kChangeHyperlink) != 0)
        drawing->iSetHyperlinkHint(BuildHyperlinkToolTip(branch, true));
    if (added || (mask & kChangeNote) != 0)
        drawing->iSetNoteHint(BuildTextNoteToolTip(branch));
    if (added || (mask & kChangeTaskInfo) != 0)
        drawing->iSetTaskInfoHint(BuildTaskInfoToolTip(branch));
    // The map's own drawing names its class: no cast walks the graph of
    // virtual bases for every topic placed.
    CKQTopicDrawing* topic = drawing->AsTopicDrawing();
    if (topic == nullptr || (!added && (mask & kChangeSymbols) == 0))
        return;
    for (QKLong icon : topic->TopicProps().m_vIcons)
        if (CQKDActiveZone* zone = topic->GetAZByIconID(static_cast<int>(icon))) {
            std::wstring const tip = BuildIconToolTip(branch, zone);
            // The zone's text is set only when it differs, so an unchanged tip keeps the text
            // object it has.
            if (zone->GetToolTip() != tip)
                zone->SetToolTip(tip);
        }
}

void CKQVozuDevViewController::ShowToolTip(CQKGridCellID const* cell)
{
    CKQGridControl* grid = GetGridControl();
    if (grid == nullptr || cell == nullptr || cell->row < 0)
        return;
    CQKGridControlNode* node = grid->GetNode(static_cast<int>(cell->row), true);
    IKQBranchPos* position = node != nullptr ? FindBranchPosByNode(node) : nullptr;
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    if (branch == nullptr)
        return;
    std::wstring tip;
    // The cell's column is where it stands on screen. It is translated into the column's own index
    // first, so the cases hold when the columns are shown in another order.
    switch (grid->GetColumnHeaderIndexByViewPos(static_cast<int>(cell->column))) {
    case kHyperlinkColumn:
        tip = BuildHyperlinkToolTip(branch, true);
        break;
    case kTaskInfoColumn:
        tip = BuildTaskInfoToolTip(branch);
        break;
    case kNoteColumn:
        tip = BuildTextNoteToolTip(branch);
        break;
    default:
        // The other columns have no tip, and one shown for a neighbouring cell would otherwise
        // stay up.
        IQKToolTipController::GetToolTipController()->RemoveToolTip(grid);
        return;
    }
    if (!tip.empty())
        IQKToolTipController::GetToolTipController()->SetToolTip(tip, grid);
}

// Lets the outline's cell and the map's note button hold one text instead of two equal ones. If
// the topic has no such zone on the map, the cell gets a text of its own.
CQKSharedText CKQVozuDevViewController::SharedNoteTip(IKQBranchPos* position, std::wstring const& tip) const
{
    IKQTopicDrawing* drawing = position != nullptr ? GetTopicDrawing(position) : nullptr;
    CKQTopicDrawing* topic = drawing != nullptr ? drawing->AsTopicDrawing() : nullptr;
    CQKDActiveZone* zone = topic != nullptr ? topic->GetZone(CKQTopicDrawing::kNoteZone) : nullptr;
    if (zone != nullptr) {
        CQKSharedText shared = zone->GetSharedToolTip();
        // The map's text is taken only if it equals the new tip. While the map still holds an
        // older note, a separate text is made, so the cell is right whichever of the two is
        // updated first.
        if (shared.Get() == tip)
            return shared;
    }
    return CQKSharedText(tip);
}

// The outline's side of ApplyToolTips, under the same mask. A node without a row has no cells and
// is left alone.
void CKQVozuDevViewController::ApplyGridToolTips(CQKGridControlNode* node, IKQBranchPos* position, IKQBranch* branch,
                                                 int mask)
{
    CQKGridControlRow* row = node != nullptr ? node->GetRow() : nullptr;
    if (row == nullptr)
        return;
    bool const added = (mask & kChangeAdded) != 0;
    // Ties a column to the change that concerns it and to the method that builds its tip. The
    // hyperlink column is handled apart because its builder takes a second argument and does not
    // fit this pointer type.
    struct Tip {
        int column;
        QKULong bits;
        std::wstring (CKQVozuDevViewController::*build)(IKQBranch*) const;
    };
    for (Tip const& t : {Tip{kNoteColumn, kChangeNote, &CKQVozuDevViewController::BuildTextNoteToolTip},
                         Tip{kTaskInfoColumn, kChangeTaskInfo, &CKQVozuDevViewController::BuildTaskInfoToolTip}}) {
        if (!added && (mask & t.bits) == 0)
            continue;
        if (CQKGridControlCell* cell = row->GetCell(t.column)) {
            std::wstring const tip = (this->*t.build)(branch);
            // Compared before SharedNoteTip is called, so a cell whose text is already right skips
            // the search for the map's zone.
            if (cell->GetToolTip() == tip)
                continue;
            if (t.column == kNoteColumn)
                cell->SetToolTip(SharedNoteTip(position, tip));
            else
                cell->SetToolTip(tip);
        }
    }
    if (added || (mask & kChangeHyperlink) != 0)
        if (CQKGridControlCell* cell = row->GetCell(kHyperlinkColumn)) {
            std::wstring const tip = BuildHyperlinkToolTip(branch, true);
            if (cell->GetToolTip() != tip)
                cell->SetToolTip(tip);
        }
}
