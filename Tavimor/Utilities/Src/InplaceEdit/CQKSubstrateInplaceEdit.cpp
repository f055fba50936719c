/*
 * Hosts in-place editing with one active editor at a time. BeginEdit commits a running edit, lends
 * the new editor its data, fills the control and then shows it. PostEdit copies the control back
 * to the data, CancelEdit drops it, and both detach the data and hide the editor.
 */
#include "CQKSubstrateInplaceEdit.h"

#include "CQKCustomInplaceEdit.h"

void CQKSubstrateInplaceEdit::AddCustomInplaceEdit(CQKCustomInplaceEdit* editor)
{
    if (editor != nullptr)
        editor->SetHost(this);
}

void CQKSubstrateInplaceEdit::SetActiveInplaceEdit(CQKCustomInplaceEdit* editor)
{
    CQKCustomInplaceEdit* previous = m_activeEditor;
    // Changed before the old editor is hidden, so anything HideEditor calls already sees the new
    // state.
    m_activeEditor = editor;
    if (previous != nullptr)
        previous->HideEditor();
}

void CQKSubstrateInplaceEdit::OnQKInplaceEditBeforePost(CQKCustomInplaceEdit* editor)
{
    editor->OnBeforeHide();
}

void CQKSubstrateInplaceEdit::OnQKInplaceEditAfterPost(CQKCustomInplaceEdit* editor)
{
    editor->OnAfterHide();
}

bool CQKSubstrateInplaceEdit::Activate(CQKCustomInplaceEdit* editor, CQKInplaceEditBaseData* data)
{
    // A running edit is committed, never lost.
    if (m_activeEditor != nullptr)
        PostEdit();
    SetActiveInplaceEdit(editor);
    // With a null editor the running edit has still been ended, but nothing new starts.
    if (m_activeEditor == nullptr)
        return false;
    m_activeEditor->SetData(data);
    m_activeEditor->DataToControl();
    return true;
}

void CQKSubstrateInplaceEdit::BeginEdit(CQKCustomInplaceEdit* editor, CQKInplaceEditBaseData* data,
                                        TQKRect<double>& rect, unsigned firstChar)
{
    if (Activate(editor, data))
        m_activeEditor->ShowEditor(rect, firstChar);
}

void CQKSubstrateInplaceEdit::BeginEdit(CQKCustomInplaceEdit* editor, CQKInplaceEditBaseData* data,
                                        TQKRect<double>& rect, TQKPoint<double> const& caret)
{
    if (Activate(editor, data))
        m_activeEditor->ShowEditor(rect, caret);
}

void CQKSubstrateInplaceEdit::PostEdit()
{
    if (m_activeEditor == nullptr || m_busy != 0)
        return;
    // While this is set, a PostEdit or CancelEdit called from any step below returns at once.
    m_busy = 1;
    CQKCustomInplaceEdit* editor = m_activeEditor;
    IEBeginChangeProp();
    OnQKInplaceEditBeforePost(editor);
    // Must run before SetData(nullptr), while the editor still has the data to write to.
    editor->ControlToData();
    OnQKInplaceEditAfterPost(editor);
    editor->SetData(nullptr);
    SetActiveInplaceEdit(nullptr);
    IEEndChangeProp();
    m_busy = 0;
}

void CQKSubstrateInplaceEdit::CancelEdit()
{
    if (m_activeEditor == nullptr || m_busy != 0)
        return;
    m_busy = 1;
    // Without ControlToData the typed content is dropped; the post hooks and change-property calls
    // are skipped too.
    m_activeEditor->SetData(nullptr);
    SetActiveInplaceEdit(nullptr);
    m_busy = 0;
}

void CQKSubstrateInplaceEdit::SelText(int start, int end)
{
    if (m_activeEditor != nullptr)
        m_activeEditor->SelText(start, end);
}
