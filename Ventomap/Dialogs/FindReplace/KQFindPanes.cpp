#include "KQFindPanes.h"

#include <string>

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialog.h"
#include "CQKDialogController.h"
#include "CQKDialogFactory.h"
#include "IKQBranchPos.h"
#include "IKQFindField.h"
#include "IKQFindReplaceHost.h"
#include "IKQTopicDrawing.h"
#include "QKDDrawing.h"

namespace find_panes {

using Host = IKQFindReplaceHost;

// The text-note palette's dialog ID (its controller lives in a library of
// its own).
constexpr int kTextNoteDialog = 16;

}  // namespace find_panes

// A field in a pane, through the dialog bound to the pane's controller.
// The dialog is asked for at each call: the pane's window may have been
// made again since the field opened.
class KQFindPanes::PaneField : public IKQFindField {
public:
    explicit PaneField(CQKDialogController& pane) : m_pane(pane) {}

    bool SelText(int start, int end) override
    {
        m_start = start;
        m_end = end;
        CQKDialog* dialog = m_pane.GetDialog();
        return dialog != nullptr && dialog->SelText(start, end) != 0;
    }
    // The user may have clicked in the pane since: the match is selected
    // again first.
    void ReplaceSelText(std::wstring const& text) override
    {
        CQKDialog* dialog = m_pane.GetDialog();
        if (dialog == nullptr || dialog->SelText(m_start, m_end) == 0)
            return;
        dialog->ReplaceSelText(text.c_str());
    }

private:
    CQKDialogController& m_pane;
    int m_start = 0;
    int m_end = 0;
};

KQFindPanes::KQFindPanes(SKQFindPaneHooks hooks) : m_hooks(std::move(hooks)) {}

KQFindPanes::~KQFindPanes() = default;

int KQFindPanes::DialogOf(int kind)
{
    using find_panes::Host;
    switch (kind) {
    case Host::kNote:
        return find_panes::kTextNoteDialog;
    case Host::kHyperlink:
        return CKQVozuDevViewController::kHyperLinkDialog;
    case Host::kResources:
        return CKQVozuDevViewController::kTaskInfoDialog;
    default:
        return -1;
    }
}

bool KQFindPanes::SelectAlone(CKQVozuDevViewController& page, IKQBranchPos& topic)
{
    CKQVozuDevDrawManager* map = page.GetVozuDevDrawManager();
    auto* drawing = dynamic_cast<CQKDDrawing*>(page.GetTopicDrawing(&topic));
    if (map == nullptr || drawing == nullptr)
        return false;
    // A topic under collapsed parents shows first.
    page.KernelBeginUpdate();
    for (IKQBranchPos* parent = topic.GetParent(); parent != nullptr; parent = parent->GetParent())
        if (!parent->IsVisibleSubItems())
            parent->ShowSubItems(true);
    page.KernelEndUpdate();
    map->ClearSelection();
    map->SelectDrawing(drawing);
    page.SelectAppropriateGridRows();
    page.DoChangeSelection(false);
    return true;
}

IKQFindField* KQFindPanes::Open(CKQVozuDevViewController& page, IKQBranchPos& topic, int kind)
{
    m_field.reset();
    int const id = DialogOf(kind);
    CQKDialogFactory* dialogs = page.GetDialogFactory();
    CQKDialogController* pane = id >= 0 && dialogs != nullptr ? dialogs->GetDlgController(id) : nullptr;
    if (pane == nullptr || !SelectAlone(page, topic))
        return nullptr;
    if (kind == find_panes::Host::kNote) {
        if (!m_bShowedNotes && !(m_hooks.notesShown && m_hooks.notesShown()) && m_hooks.showNotes) {
            m_hooks.showNotes(true);
            m_bShowedNotes = true;
        }
    } else if (m_hooks.showInspectorPane) {
        m_hooks.showInspectorPane(kind);
    }
    // The window may be made when its pane first shows.
    if (pane->GetDialog() == nullptr) {
        Close(kind);
        return nullptr;
    }
    m_field = std::make_unique<PaneField>(*pane);
    return m_field.get();
}

void KQFindPanes::Close(int kind)
{
    m_field.reset();
    if (kind == find_panes::Host::kNote && m_bShowedNotes) {
        m_bShowedNotes = false;
        if (m_hooks.showNotes)
            m_hooks.showNotes(false);
    }
}
