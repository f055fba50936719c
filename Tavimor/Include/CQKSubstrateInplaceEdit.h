#pragma once
// A view that edits texts where they are shown. It owns the protocol of
// starting, committing and cancelling an edit; at most one of its editors
// is active, and starting an edit commits the one that runs.

#include "QKTypes.h"
#include "TQKPoint.h"
#include "TQKRect.h"

class CQKCustomInplaceEdit;
class CQKInplaceEditBaseData;

class CQKSubstrateInplaceEdit {
public:
    CQKSubstrateInplaceEdit() = default;
    CQKSubstrateInplaceEdit(CQKSubstrateInplaceEdit const&) = delete;
    CQKSubstrateInplaceEdit& operator=(CQKSubstrateInplaceEdit const&) = delete;
    virtual ~CQKSubstrateInplaceEdit() = default;

    // Makes this host the editor's host (the host does not own it).
    virtual void AddCustomInplaceEdit(CQKCustomInplaceEdit* editor);
    // Hides the previously active editor after storing the new one.
    virtual void SetActiveInplaceEdit(CQKCustomInplaceEdit* editor);
    virtual CQKCustomInplaceEdit* GetActiveInplaceEdit() const { return m_activeEditor; }

    // Hooks around a commit.
    virtual void IEBeginChangeProp() {}
    virtual void IEEndChangeProp() {}
    // Gives the keyboard focus back to the host view.
    virtual void SetFocus() = 0;
    virtual void OnQKInplaceEditBeforePost(CQKCustomInplaceEdit* editor);
    virtual void OnQKInplaceEditAfterPost(CQKCustomInplaceEdit* editor);

    virtual void BeginEdit(CQKCustomInplaceEdit* editor, CQKInplaceEditBaseData* data, TQKRect<double>& rect,
                           unsigned firstChar);
    virtual void BeginEdit(CQKCustomInplaceEdit* editor, CQKInplaceEditBaseData* data, TQKRect<double>& rect,
                           TQKPoint<double> const& caret);
    // Writes the active editor's text back; nothing when idle or while a
    // commit or cancel runs.
    virtual void PostEdit();
    // Drops the active edit without writing anything back.
    virtual void CancelEdit();

    void SelText(int start, int end);
    bool IsBusy() const { return m_busy != 0; }

private:
    // Steps 1-4 of a start; false when there is no editor.
    bool Activate(CQKCustomInplaceEdit* editor, CQKInplaceEditBaseData* data);

    CQKCustomInplaceEdit* m_activeEditor = nullptr;
    QKLong m_busy = 0;
};
