/*
 * Moves notes between the selected topics and the text-note palette. Load reads the topics' notes
 * into the data and fills the window; in the other direction CommitTyped has the window pass its
 * text to the data, whose change arrives in OnChangeValueState and goes on to Write. Text typed
 * for the old selection must be committed while m_pPage and m_vTopics still name it. Listening is
 * switched off while the controller sets the data itself, so only changes from outside are written
 * to topics.
 */
#include "CKQTextNoteDlgController.h"

#include "CKQTextNoteDlgData.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialog.h"
#include "CQKDialogFactory.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"

namespace text_note {

// The topic position of a drawing whose note can be shown: a live topic
// drawing of a live topic.
IKQBranchPos* LiveTopic(CKQVozuDevViewController* page, CQKDDrawing* drawing)
{
    // The deleted mark is tested before the drawing is used to look up its position; the position
    // and its tree item are then tested in turn, since each can be deleted on its own.
    if (page == nullptr || drawing == nullptr || drawing->IsDelete() || !drawing->IsKindOf(&class_CKQTopicDrawing))
        return nullptr;
    IKQBranchPos* position = page->FindBranchPosByDrawing(drawing);
    if (position == nullptr || position->IsDelete())
        return nullptr;
    IKJTreeItem* item = position->GetTreeItem();
    return item != nullptr && !item->IsDelete() ? position : nullptr;
}

// The task whose note the topic shows; none for a deleted topic or one
// without a task.
IKJTask* TaskOf(IKQBranchPos* position)
{
    if (position == nullptr || position->IsDelete())
        return nullptr;
    if (IKJTreeItem* item = position->GetTreeItem(); item == nullptr || item->IsDelete())
        return nullptr;
    IKQBranch* branch = position->GetBranch();
    return branch != nullptr ? branch->GetTask() : nullptr;
}

}  // namespace text_note

void CKQTextNoteDlgController::Init()
{
    CQKDialogController::Init();
    if (CQKDlgData* data = GetDlgData())
        data->SetListener(this);
}

CQKDlgData* CKQTextNoteDlgController::MakeDlgData() const
{
    return new CKQTextNoteDlgData;
}

CKQTextNoteDlgController* CKQTextNoteDlgController::In(CQKDialogFactory* factory)
{
    // Null also when the controller registered under this number is of another type.
    return factory != nullptr ? dynamic_cast<CKQTextNoteDlgController*>(factory->GetDlgController(kDialogID))
                              : nullptr;
}

CKQTextNoteDlgData* CKQTextNoteDlgController::GetNoteData() const
{
    return dynamic_cast<CKQTextNoteDlgData*>(GetDlgData());
}

void CKQTextNoteDlgController::Forget()
{
    m_vTopics.clear();
    m_pPage = nullptr;
}

void CKQTextNoteDlgController::SetNoTarget()
{
    // Has to come before Forget: CommitTyped does nothing once the page or the topics are gone.
    CommitTyped();
    Forget();
    if (CKQTextNoteDlgData* data = GetNoteData()) {
        data->SetHasTopics(false);
        data->SetNotesDiffer(false);
    }
    CQKDialogController::SetNoTarget();
}

void CKQTextNoteDlgController::OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings,
                                                      CKQVozuDevViewController* page)
{
    // Still works on the old page and topics, which the next lines replace.
    CommitTyped();
    m_pPage = page;
    m_vTopics.clear();
    for (CQKDDrawing* drawing : drawings)
        if (IKQBranchPos* position = text_note::LiveTopic(page, drawing))
            m_vTopics.push_back(position);
    Load();
}

void CKQTextNoteDlgController::ForgetPage(CKQVozuDevViewController const* page)
{
    if (page != m_pPage)
        return;
    // Unlike SetNoTarget, this writes no typed text; a caller that wants it kept calls CommitTyped
    // before the page goes.
    Forget();
    if (CKQTextNoteDlgData* data = GetNoteData()) {
        data->SetHasTopics(false);
        data->SetNotesDiffer(false);
    }
    CQKDialogController::SetNoTarget();
}

void CKQTextNoteDlgController::Reload()
{
    // Topics that were deleted or lost their task leave the selection for good, so the topic flags
    // set in Load no longer count them.
    std::erase_if(m_vTopics, [](IKQBranchPos* position) { return text_note::TaskOf(position) == nullptr; });
    Load();
}

// The first topic's note stands for the selection; a further topic with
// another note makes the notes differ, and then nothing is edited.
void CKQTextNoteDlgController::Load()
{
    CKQTextNoteDlgData* data = GetNoteData();
    if (data == nullptr)
        return;
    // Filling the data is not an edit: OnChangeValueState returns at once while listening is off,
    // so the loaded note is not written back.
    SetEnabled(false);
    std::wstring first;
    bool differ = false;
    bool seen = false;
    for (IKQBranchPos* position : m_vTopics) {
        IKJTask* task = text_note::TaskOf(position);
        if (task == nullptr)
            continue;
        std::wstring const note = task->GetNote();
        // A separate flag marks the first note, because an empty note is a valid one to compare
        // with. For the notes "a", "a", "b" the third sets differ, the loop stops, and "a" is
        // shown in the mixed state.
        if (!seen) {
            first = note;
            seen = true;
        } else if (note != first) {
            differ = true;
            break;
        }
    }
    data->m_TextNote.Init(first, differ ? eValueStateMixed : eValueStateUnchanged);
    data->SetHasTopics(!m_vTopics.empty());
    data->SetNotesDiffer(differ);
    data->SetTarget(!m_vTopics.empty());
    SetEnabled(true);
    FillControls();
}

void CKQTextNoteDlgController::FillControls()
{
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
}

void CKQTextNoteDlgController::CommitTyped()
{
    if (CQKDialog* dialog = GetDialog(); dialog != nullptr && m_pPage != nullptr && !m_vTopics.empty())
        dialog->Controls2DlgData();
}

void CKQTextNoteDlgController::OnChangeValueState(CQKBaseValueState*, QKLong fieldID)
{
    CKQTextNoteDlgData* data = GetNoteData();
    if (!IsEnabled() || data == nullptr || fieldID != CKQTextNoteDlgData::kTextNote)
        return;
    // Differing notes are shown, never written over.
    if (data->NotesDiffer())
        return;
    // Init makes the written text the new unchanged value, with listening off so that this does
    // not start another write.
    Write(data->m_TextNote.GetValue());
    // What was written is what the topics hold from now on.
    SetEnabled(false);
    data->m_TextNote.Init(data->m_TextNote.GetValue());
    SetEnabled(true);
}

void CKQTextNoteDlgController::Write(std::wstring const& note)
{
    if (m_pPage == nullptr)
        return;
    // Looks for a difference first, so that committing unchanged text opens no kernel update.
    bool changes = false;
    for (IKQBranchPos* position : m_vTopics)
        if (IKJTask* task = text_note::TaskOf(position); task != nullptr && task->GetNote() != note)
            changes = true;
    if (!changes)
        return;
    m_pPage->KernelBeginUpdate();
    // Topics that already hold this note are skipped, and the task is looked up afresh for each
    // position.
    for (IKQBranchPos* position : m_vTopics)
        if (IKJTask* task = text_note::TaskOf(position); task != nullptr && task->GetNote() != note)
            task->SetNote(note);
    m_pPage->KernelEndUpdate();
}
