/*
 * Shows the task values of the selected topics in a palette and writes each edited field back to
 * those topics. A selection of drawings is reduced to distinct topics, the first topic's task
 * fills the data, and differing values are marked as mixed. An edit returns through
 * OnChangeValueState, which picks the work by field ID inside a Change scope. Dates also spread to
 * sub-topics without dates of their own, and a start and due date that cross are brought together.
 * SetEnabled(false) spans the loading and applying, where the controller assigns data fields
 * itself.
 */
#include "CKQTaskInfoFloatDlgController.h"

#include <algorithm>
#include <unordered_set>

#include "CKQTaskInfoFloatDlgData.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "QKDDrawing.h"
#include "CQKDate.h"
#include "CQKDialog.h"
#include "CQKStateUndoManager.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "KQResourceText.h"
#include "KQSelectedStyles.h"
#include "QKDSelectionManager.h"

namespace task_info_palette {

// Null at any step of the chain gives null, so callers test just the result.
CQKStateUndoManager* UndoOf(CKQVozuDevViewController* page)
{
    IKQPageDocument* document = page != nullptr ? page->GetKQDoc() : nullptr;
    return document != nullptr ? document->GetStateUndoManager() : nullptr;
}

IQKKernel* KernelOf(CKQVozuDevViewController* page)
{
    IKQPageDocument* document = page != nullptr ? page->GetKQDoc() : nullptr;
    return document != nullptr ? document->GetKernel() : nullptr;
}

CQKDate DateOf(double day)
{
    CQKDate date;
    date.LoadDouble(day);
    return date;
}

double AtHour(double day, int hour)
{
    // Only the hour is replaced: 14:30 moved to hour 8 becomes 8:30 on the same day.
    CQKDate date = DateOf(day);
    date.m_Hour = hour;
    return date.CreateDouble();
}

// The due date lies before the start: an earlier year, day of the year or
// hour (minutes do not count).
bool DueBeforeStart(CQKDate const& start, CQKDate const& due)
{
    // The year decides first, because the day of the year restarts: 2 January 2024 is day 2 but
    // still lies after day 365 of 2023.
    if (due.m_Year != start.m_Year)
        return due.m_Year < start.m_Year;
    if (due.GetDayOfYear() != start.GetDayOfYear())
        return due.GetDayOfYear() < start.GetDayOfYear();
    return due.m_Hour < start.m_Hour;
}

// The day of one date at an hour, keeping the minutes and seconds of the
// date being moved.
CQKDate MovedTo(CQKDate moved, CQKDate const& day, int hour)
{
    // The date comes in by value, so the caller's copy stays as it was. A due date of 3 May 16:20
    // moved to 10 May at hour 17 becomes 10 May 17:20.
    moved.m_Year = day.m_Year;
    moved.m_Month = day.m_Month;
    moved.m_Day = day.m_Day;
    moved.m_Hour = hour;
    return moved;
}

}  // namespace task_info_palette

// One change of the palette on its topics: one undo group, one kernel update
// (one recalculation of the schedule), the thumbnail redrawn once at the end.
class CKQTaskInfoFloatDlgController::Change {
public:
    explicit Change(CKQTaskInfoFloatDlgController& owner) : m_owner(owner)
    {
        // Just the outermost Change does the work. A nested one, or one without a page, leaves its
        // own m_pPage null, yet still counts, because the destructor lowers the depth in every
        // case.
        if (m_owner.m_nChangeDepth++ > 0 || m_owner.m_pPage == nullptr)
            return;
        // The page is remembered here, so the closing calls reach the page that was opened even if
        // the owner's page changes in between.
        m_pPage = m_owner.m_pPage;
        m_pUndo = task_info_palette::UndoOf(m_pPage);
        if (m_pUndo != nullptr)
            m_pUndo->BeginGroup(nullptr);
        m_bThumbnailWasOff = m_pPage->SetNotUpdateThumbnail(true);
        m_pPage->KernelBeginUpdate();
    }
    ~Change()
    {
        // The depth is lowered before the page is tested, which keeps the count balanced for
        // nested scopes too.
        if (--m_owner.m_nChangeDepth > 0 || m_pPage == nullptr)
            return;
        // The kernel update ends while the undo group is still open and the thumbnail still off,
        // so what it recalculates joins the same undo step and the thumbnail is drawn afterwards.
        m_pPage->KernelEndUpdate();
        m_pPage->SetNotUpdateThumbnail(m_bThumbnailWasOff);
        // If the thumbnail was already off when the change began, the code that turned it off is
        // left to redraw it.
        if (!m_bThumbnailWasOff)
            m_pPage->UpdateThumbnail();
        if (m_pUndo != nullptr)
            m_pUndo->EndGroup();
        if (IKQPageDocument* document = m_pPage->GetKQDoc())
            document->SetModified(true);
    }
    // A copy would run the destructor a second time, lowering the depth twice and closing the same
    // group again.
    Change(Change const&) = delete;
    Change& operator=(Change const&) = delete;

private:
    CKQTaskInfoFloatDlgController& m_owner;
    // Null marks a scope that opened nothing and so has nothing to close.
    CKQVozuDevViewController* m_pPage = nullptr;
    CQKStateUndoManager* m_pUndo = nullptr;
    bool m_bThumbnailWasOff = false;
};

void CKQTaskInfoFloatDlgController::Init()
{
    CQKDialogController::Init();
    // The data is asked for after the base Init has run; if there is none yet, no listener is
    // attached.
    if (CQKDlgData* data = GetDlgData())
        data->SetListener(this);
}

CQKDlgData* CKQTaskInfoFloatDlgController::MakeDlgData() const
{
    return new CKQTaskInfoFloatDlgData;
}

CKQTaskInfoFloatDlgData* CKQTaskInfoFloatDlgController::GetTaskInfoData() const
{
    // Gives null both without data and for data of another type, and the methods here that use it
    // test for that.
    return dynamic_cast<CKQTaskInfoFloatDlgData*>(GetDlgData());
}

void CKQTaskInfoFloatDlgController::SetNoTarget()
{
    // With the topic list empty, OnChangeValueState returns early, so a late edit reaches no
    // topic.
    m_vTopics.clear();
    m_pPage = nullptr;
    CQKDialogController::SetNoTarget();
}

void CKQTaskInfoFloatDlgController::ForgetPage(CKQVozuDevViewController const* page)
{
    // Page and topics are kept as raw pointers, so a page has to be forgotten before it is
    // destroyed. Another page's departure leaves the current selection alone.
    if (page != nullptr && page == m_pPage)
        SetNoTarget();
}

void CKQTaskInfoFloatDlgController::RefreshDialog()
{
    // Copies from the data to the controls, and does nothing without a window, so the data can be
    // loaded before one exists.
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
}

IKQBranchPos* CKQTaskInfoFloatDlgController::PositionOnPage(IKQBranch* topic) const
{
    if (topic == nullptr || m_pPage == nullptr || m_pPage->GetProject() == nullptr)
        return nullptr;
    // The position is looked up for the current page's project, since sub-topics are reached
    // through positions and not through the topic itself.
    return topic->FindBranchPosByPage(m_pPage->GetProject());
}

// --- Loading the selection --------------------------------------------------------------

void CKQTaskInfoFloatDlgController::OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings,
                                                           CKQVozuDevViewController* page)
{
    // The page is set before the topics are loaded, because MakeResourceString finds the kernel
    // through it.
    m_pPage = page;
    std::vector<IKQBranch*> topics;
    // Several drawings may lead to one topic. It is taken once, at its first appearance, so the
    // order of the drawings decides which topic fills the palette.
    std::unordered_set<IKQBranch*> seen;
    for (CQKDDrawing* drawing : drawings) {
        IKQBranchPos* position = page != nullptr ? page->FindBranchPosByDrawing(drawing) : nullptr;
        IKQBranch* topic = position != nullptr && !position->IsDelete() ? position->GetBranch() : nullptr;
        if (topic != nullptr && seen.insert(topic).second)
            topics.push_back(topic);
    }
    SetBranchArray(topics);
}

void CKQTaskInfoFloatDlgController::SetBranchArray(std::vector<IKQBranch*>& topics)
{
    SetEnabled(false);
    m_vTopics = topics;
    CKQTaskInfoFloatDlgData* data = GetTaskInfoData();
    if (data != nullptr) {
        data->SetTarget(!m_vTopics.empty());
        // Without a first topic or its task the fields keep their values, and just the target flag
        // and the controls are refreshed.
        IKJTask* first = !m_vTopics.empty() ? m_vTopics.front()->GetTask() : nullptr;
        if (first != nullptr) {
            int const flags = m_vTopics.front()->GetTaskFlags();
            // A new selection starts unmarked: no field keeps a "differs"
            // from the topics shown before.
            constexpr EValueState kLoaded = eValueStateUnchanged;
            data->SetEditEnabled(true, kLoaded);
            double const start = first->GetStartDate();
            data->SetStartDate(task_info_palette::DateOf(start).CreateDouble(), kLoaded);
            data->SetStartEnabled((flags & kFlagStart) != 0, kLoaded);
            // The due date is shown no earlier than the start: a finish of day 5 with a start of
            // day 7 shows as 7.
            data->SetDueDate(std::max(first->GetBaseFinishDate(), start), kLoaded);
            data->SetDueEnabled((flags & kFlagDue) != 0, kLoaded);
            data->SetDuration(first->GetDurationByMod(), kLoaded);
            data->SetTimeUnits(first->GetDurationStdTime(), kLoaded);
            data->SetDurationEnabled((flags & kFlagDuration) != 0, kLoaded);
            // Kept for the comparison below, where the other tasks' resources are compared as
            // text.
            std::wstring const resources = MakeResourceString(first);
            data->SetResources(resources, kLoaded);
            data->SetComplete(first->GetComplete(), kLoaded);
            // The other tasks are compared with the first alone. One difference is enough to mark
            // a field as mixed, and a later equal task does not unmark it; topics without a task
            // are passed over.
            for (std::size_t i = 1; i < m_vTopics.size(); ++i) {
                IKJTask* other = m_vTopics[i]->GetTask();
                if (other == nullptr)
                    continue;
                if (other->GetBaseStartDate() != first->GetBaseStartDate())
                    data->SetStartDate(first->GetBaseStartDate(), eValueStateMixed);
                if (other->GetBaseFinishDate() != first->GetBaseFinishDate())
                    data->SetDueDate(first->GetBaseFinishDate(), eValueStateMixed);
                if (other->GetDuration() != first->GetDuration())
                    data->SetDuration(first->GetDuration(), eValueStateMixed);
                if (MakeResourceString(other) != resources)
                    data->SetResources(resources, eValueStateMixed);
                if (other->GetComplete() != first->GetComplete())
                    data->SetComplete(first->GetComplete(), eValueStateMixed);
            }
        }
    }
    RefreshDialog();
    SetEnabled(true);
}

// --- Applying a change ------------------------------------------------------------------

void CKQTaskInfoFloatDlgController::OnChangeValueState(CQKBaseValueState* /*state*/, QKLong fieldID)
{
    CKQTaskInfoFloatDlgData* data = GetTaskInfoData();
    if (data == nullptr || m_vTopics.empty())
        return;
    // Applying a field may write a corrected date back into the data, and that assignment is not a
    // new edit by the user.
    SetEnabled(false);
    {
        // The inner block ends the Change, with its recalculation and thumbnail, before the
        // controller is enabled again.
        Change const change(*this);
        ApplyField(*data, fieldID);
    }
    SetEnabled(true);
}

void CKQTaskInfoFloatDlgController::ApplyField(CKQTaskInfoFloatDlgData& data, QKLong fieldID)
{
    using Data = CKQTaskInfoFloatDlgData;
    switch (fieldID) {
    case Data::kStartEnabled:
    case Data::kStartDate:
        // The last argument tells a date edit from a tick of the box. Ticking the box sets the
        // flag and fills the sub-topics, but leaves the selected tasks' own dates as they are.
        ApplyDate(data, true, fieldID == Data::kStartDate);
        // The flag and date are applied first; the check then moves the due date if the new start
        // has passed it.
        if (fieldID == Data::kStartDate)
            ValidateDates(kEditedStart, true, true);
        break;
    case Data::kDueEnabled:
    case Data::kDueDate:
        ApplyDate(data, false, fieldID == Data::kDueDate);
        if (fieldID == Data::kDueDate)
            ValidateDates(kEditedDue, true, true);
        break;
    case Data::kDurationEnabled:
    case Data::kDuration:
    case Data::kTimeUnits: {
        // Switching the duration off clears the flag and leaves the stored duration alone. A
        // change of units applies the same number again: 2 stays 2, now counted in the new unit.
        bool const enabled = data.m_DurationEnabled;
        for (IKQBranch* topic : m_vTopics) {
            topic->SetTaskFlags(kFlagDuration, enabled);
            if (IKJTask* task = topic->GetTask(); task != nullptr && enabled)
                task->SetBaseDurationByMod(data.m_Duration, data.m_TimeUnits);
        }
        break;
    }
    case Data::kResources: {
        std::wstring const resources = data.m_Resources;
        for (IKQBranch* topic : m_vTopics) {
            // The flag tells whether there is any text, while the text is parsed in both cases, so
            // emptying the field also reaches the task.
            topic->SetTaskFlags(kFlagResources, !resources.empty());
            ParseResourceString(resources, topic->GetTask());
        }
        break;
    }
    case Data::kComplete: {
        double const complete = data.m_Complete;
        for (IKQBranch* topic : m_vTopics) {
            // The flag goes on for a completion of 0 too, so entering 0 is not the same as
            // clearing the value.
            topic->SetTaskFlags(kFlagComplete, true);
            if (IKJTask* task = topic->GetTask())
                task->SetComplete(complete);
            topic->DoForTaskComplete(complete);
        }
        break;
    }
    default:
        break;
    }
}

// The flags go first, on every topic: a selected topic then shields its own
// subtree from the filling of a selected topic above it, so each subtree is
// filled once, from its nearest selected topic.
void CKQTaskInfoFloatDlgController::ApplyDate(CKQTaskInfoFloatDlgData& data, bool start, bool write)
{
    bool const enabled = start ? data.m_StartEnabled : data.m_DueEnabled;
    int const flag = start ? kFlagStart : kFlagDue;
    for (IKQBranch* topic : m_vTopics)
        topic->SetTaskFlags(flag, enabled);
    if (!enabled)
        return;
    double const entered = start ? data.m_StartDate : data.m_DueDate;
    double const day = task_info_palette::AtHour(entered, start ? kStartHour : kDueHour);
    // The date with its fixed hour goes back into the data, so that ValidateDates compares the
    // same value that the tasks receive.
    if (start)
        data.SetStartDate(day, eValueStateKeep);
    else
        data.SetDueDate(day, eValueStateKeep);
    bool const valid = task_info_palette::DateOf(day).IsValid();
    // Passing -1 skips the tasks' own dates but still runs the filling of the sub-topics.
    WriteDate(start, write && valid ? day : -1.0);
}

void CKQTaskInfoFloatDlgController::FillSubtopics(IKQBranch* topic, IKJTask* task)
{
    IKQBranchPos* position = PositionOnPage(topic);
    if (position == nullptr)
        return;
    // Both dates are read back from the task, although just one was edited, so sub-topics receive
    // the pair the task now holds.
    double const start = task->GetBaseStartDate();
    double const finish = task->GetBaseFinishDate();
    // The walk starts below the topic, because a selected topic carrying a date flag would itself
    // be skipped and its whole subtree with it.
    for (int i = 0, n = position->GetSubBranchPosCount(); i < n; ++i)
        FillKidsTaskInfo(position->GetSubBranchPos(i), start, finish);
}

// A stack of its own: a map as deep as a file may make it needs no deep call
// stack.
void CKQTaskInfoFloatDlgController::FillKidsTaskInfo(IKQBranchPos* position, double start, double finish)
{
    std::vector<IKQBranchPos*> pending{position};
    while (!pending.empty()) {
        IKQBranchPos* at = pending.back();
        pending.pop_back();
        IKQBranch* topic = at != nullptr && !at->IsDelete() ? at->GetBranch() : nullptr;
        // Either flag protects a topic, and since its children are not pushed, everything beneath
        // it keeps its dates as well. A deleted position ends the descent in the same way.
        if (topic == nullptr || (topic->GetTaskFlags() & (kFlagStart | kFlagDue)) != 0)
            continue;
        // A topic without a task is not filled, but its children are still visited.
        if (IKJTask* task = topic->GetTask()) {
            task->SetBaseStartDate(start);
            task->SetBaseFinishDate(finish);
        }
        // Children are pushed last to first so that they come off the stack in their own order:
        // pushing 2, 1, 0 visits 0 first.
        for (int i = at->GetSubBranchPosCount() - 1; i >= 0; --i)
            pending.push_back(at->GetSubBranchPos(i));
    }
}

// --- Dates ------------------------------------------------------------------------------

void CKQTaskInfoFloatDlgController::ValidateDates(int editedBase, bool apply, bool refresh)
{
    using namespace task_info_palette;
    CKQTaskInfoFloatDlgData* data = GetTaskInfoData();
    if (data == nullptr || (editedBase != kEditedStart && editedBase != kEditedDue))
        return;
    // This also runs inside OnChangeValueState, where the controller is already disabled.
    // Restoring the earlier state, rather than enabling outright, keeps it disabled until that
    // caller has finished.
    bool const wasEnabled = IsEnabled();
    SetEnabled(false);
    CQKDate const start = DateOf(data->m_StartDate);
    CQKDate const due = DateOf(data->m_DueDate);
    if (DueBeforeStart(start, due)) {
        // The date just edited stands and the other one gives way: with due on 3 May, a start set
        // to 10 May moves due to 10 May at kDueHour.
        bool const moveDue = editedBase == kEditedStart;
        CQKDate const moved = moveDue ? MovedTo(due, start, kDueHour) : MovedTo(start, due, kStartHour);
        double const day = moved.CreateDouble();
        if (moveDue)
            data->SetDueDate(day, eValueStateKeep);
        else
            data->SetStartDate(day, eValueStateKeep);
        if (apply) {
            // Called from an edit, this scope nests in the one already open, so the edit and the
            // moved date undo together.
            Change const change(*this);
            // The flag names the date being written, hence the negation: moving the due date means
            // start is false.
            ApplyMovedDate(*data, !moveDue, moved.IsValid() ? day : -1.0);
        }
        if (refresh)
            RefreshDialog();
    }
    SetEnabled(wasEnabled);
}

// A negative day: the moved date is not valid and is not written.
void CKQTaskInfoFloatDlgController::ApplyMovedDate(CKQTaskInfoFloatDlgData& data, bool start, double day)
{
    bool const enabled = start ? data.m_StartEnabled : data.m_DueEnabled;
    // The moved day is written even when its box is off; the flag alone records whether the date
    // is in use.
    for (IKQBranch* topic : m_vTopics)
        topic->SetTaskFlags(start ? kFlagStart : kFlagDue, enabled);
    WriteDate(start, day);
}

// The day (none when negative) into every selected task, then each
// selected topic's sub-topics filled from it.
void CKQTaskInfoFloatDlgController::WriteDate(bool start, double day)
{
    // A negative day ends this pass without writing, yet the second pass still runs and fills the
    // sub-topics from the dates their tasks already hold.
    for (IKQBranch* topic : m_vTopics) {
        IKJTask* task = topic->GetTask();
        if (task == nullptr || day < 0.0)
            continue;
        if (start)
            task->SetBaseStartDate(day);
        else
            task->SetBaseFinishDate(day);
    }
    for (IKQBranch* topic : m_vTopics)
        if (IKJTask* task = topic->GetTask())
            FillSubtopics(topic, task);
}

// --- Clearing ---------------------------------------------------------------------------

void CKQTaskInfoFloatDlgController::EmptyTaskInfo()
{
    CKQTaskInfoFloatDlgData* data = GetTaskInfoData();
    if (data == nullptr)
        return;
    // The controller is not disabled here, so the setters below may be reported as edits. Opening
    // the scope first makes those nested changes part of one undo step.
    Change const change(*this);
    data->SetStartEnabled(false, eValueStateKeep);
    data->SetDueEnabled(false, eValueStateKeep);
    // The duration is reset before its box goes off, because the handler writes a duration to the
    // tasks just while the box is on.
    data->SetDuration(1.0, eValueStateKeep);
    data->SetDurationEnabled(false, eValueStateKeep);
    data->SetResources(std::wstring(), eValueStateKeep);
    data->SetComplete(0.0, eValueStateKeep);
    RefreshDialog();
    // This follows the setters because the handler for the completion turns kFlagComplete on even
    // for 0, and would otherwise do so after this call.
    for (IKQBranch* topic : m_vTopics)
        topic->SetTaskFlags(0, false);
}

void CKQTaskInfoFloatDlgController::EmptyTaskInfoOf(CKQVozuDevViewController& page)
{
    std::vector<CQKDDrawing*> drawings;
    CKQVozuDevDrawManager* map = page.GetVozuDevDrawManager();
    // Without a draw manager the selection manager is passed as null.
    GetSelectedStyles(page, map != nullptr ? map->GetSelectionManager() : nullptr, &drawings, nullptr, nullptr);
    // Clearing goes through the palette's own selection, so the palette is left pointing at this
    // page and its selected topics.
    OnChangeTopicSelection(drawings, &page);
    EmptyTaskInfo();
}

void CKQTaskInfoFloatDlgController::EmptyComplete()
{
    CKQTaskInfoFloatDlgData* data = GetTaskInfoData();
    if (data == nullptr)
        return;
    Change const change(*this);
    data->SetComplete(0.0, eValueStateKeep);
    RefreshDialog();
    // Runs after SetComplete for the same reason as in EmptyTaskInfo: a reported change sets the
    // completion flag on these topics first.
    for (IKQBranch* topic : m_vTopics)
        topic->EmptyComplete();
}

// --- Resources --------------------------------------------------------------------------

std::wstring CKQTaskInfoFloatDlgController::MakeResourceString(IKJTask* task) const
{
    // The kernel comes from the current page, so without a page the text is empty and two tasks
    // compare as equal.
    IQKKernel* kernel = task_info_palette::KernelOf(m_pPage);
    if (kernel == nullptr || task == nullptr)
        return {};
    return resource_text::MakeResourceString(*kernel, *task);
}

void CKQTaskInfoFloatDlgController::ParseResourceString(std::wstring const& text, IKJTask* task)
{
    IQKKernel* kernel = task_info_palette::KernelOf(m_pPage);
    if (kernel == nullptr || task == nullptr)
        return;
    // The method keeps its own update bracket, so a call from outside a Change also groups the
    // parser's edits in one kernel update.
    kernel->BeginUpdate();
    resource_text::ParseResourceString(*kernel, text, *task);
    kernel->EndUpdate();
}

void CKQTaskInfoFloatDlgController::String2Array(std::wstring const& text, std::vector<std::wstring>* pieces)
{
    if (pieces == nullptr)
        return;
    // Pieces are added after what the vector already holds; it is not cleared first.
    for (std::wstring& piece : resource_text::String2Array(text))
        pieces->push_back(std::move(piece));
}

int CKQTaskInfoFloatDlgController::SelText(int from, int to)
{
    CQKDialog* dialog = GetDialog();
    // Without a window there is no text to select and the result is 0.
    return dialog != nullptr ? dialog->SelText(from, to) : 0;
}

void CKQTaskInfoFloatDlgController::ReplaceSelText(wchar_t const* text)
{
    if (CQKDialog* dialog = GetDialog())
        dialog->ReplaceSelText(text);
}
