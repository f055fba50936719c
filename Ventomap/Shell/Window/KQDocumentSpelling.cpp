/*
 * Connects one document window to the spelling check. With a dictionary set, the constructor
 * builds the checker, the client over it and the listener over both the kernel and the client; the
 * commands then go through the client. The IKQSpellingWindow methods give the client access to the
 * window: they open a topic's name or note and return an editor over the text view that shows it.
 * The dictionary and the panel are process-wide pointers that are not owned here.
 */
#include "KQDocumentSpelling.h"

#include <gdkmm/display.h>
#include <gtkmm/textview.h>

#include "CKQDocument.h"
#include "CKQGridControl.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "IKJTask.h"
#include "IKQBranchPos.h"
#include "CKQTopicDrawing.h"
#include "ISpellChecker.h"
#include "KQBranchManager.h"
#include "KQDocumentWindow.h"
#include "KQPaletteWindow.h"
#include "KQPalettes.h"
#include "KQPlatformDocument.h"
#include "KQSpellAsYouType.h"
#include "KQSpellingClient.h"
#include "KQSpellingKernelListener.h"
#include "KQTextViewSpellingEditor.h"
#include "MVJSpellChecker.h"
#include "QKDSelectionManager.h"
#include "SpellingUnderline.h"

namespace kq_document_spelling {

ISpellChecker* g_dictionary = nullptr;
IVJSpellingPanel* g_panel = nullptr;

// Goes from the task to its tree item in the page's project, and from there to the item's branch
// position. Null if the task, the branch manager or the item is missing.
IKQBranchPos* PositionOf(CKQVozuDevViewController& page, IKJTask* task)
{
    CKQBranchManager* branches = page.GetBranchManager();
    IKJTreeItem* item = task != nullptr ? task->FindTreeItemForTaskByProjectIn(page.GetProject()) : nullptr;
    return branches != nullptr && item != nullptr ? static_cast<IKQBranchManager*>(branches)->GetBranchPos(item)
                                                  : nullptr;
}

KQPalette* NotesPalette()
{
    KQPalettes* palettes = KQPalettes::Shared();
    return palettes != nullptr ? &palettes->Set().Palette(EKQPalette::Notes) : nullptr;
}

}  // namespace kq_document_spelling

KQDocumentSpelling::KQDocumentSpelling(KQDocumentWindow& window, CKQDocument& document) : m_window(window)
{
    // The dictionary must be set before the window's spelling is built. One set later does not
    // create the checker, so m_checker, m_client and m_listener stay null and the commands do
    // nothing.
    if (kq_document_spelling::g_dictionary == nullptr)
        return;
    m_checker = std::make_unique<MVJSpellChecker>(*kq_document_spelling::g_dictionary);
    // The checker gets the panel known at this moment; a later SetPanel does not reach it.
    m_checker->SetPanel(kq_document_spelling::g_panel);
    m_checker->SetBeep([] {
        if (auto display = Gdk::Display::get_default())
            display->beep();
    });
    m_client = std::make_unique<KQSpellingClient>(*m_checker, *this);
    m_listener = std::make_unique<KQSpellingKernelListener>(document.GetKernel(), document.GetStateUndoManager(),
                                                            *m_client, *this);
}

KQDocumentSpelling::~KQDocumentSpelling()
{
    // The client lets go of its editor before the editors go; the
    // listener leaves the kernel first.
    m_listener.reset();
    // The checker the client was built on is a member without a reset here, so it is destroyed
    // only after this body has run.
    m_client.reset();
    m_nameEditor.reset();
    m_noteEditor.reset();
}

void KQDocumentSpelling::SetDictionary(ISpellChecker* dictionary)
{
    kq_document_spelling::g_dictionary = dictionary;
}

ISpellChecker* KQDocumentSpelling::Dictionary()
{
    return kq_document_spelling::g_dictionary;
}

void KQDocumentSpelling::SetPanel(IVJSpellingPanel* panel)
{
    kq_document_spelling::g_panel = panel;
}

void KQDocumentSpelling::OnSpelling(bool withPanel)
{
    if (m_client != nullptr)
        m_client->OnSpelling(withPanel);
}

void KQDocumentSpelling::Stop()
{
    if (m_client != nullptr && m_client->IsSpellingNow())
        m_client->Stop();
}

bool KQDocumentSpelling::IsSpellingNow() const
{
    return m_client != nullptr && m_client->IsSpellingNow();
}

void KQDocumentSpelling::IgnoreSpelling(std::wstring const& word)
{
    // This test also protects m_checker, which exists whenever m_client does, because the two are
    // built together.
    if (IsSpellingNow())
        m_checker->IgnoreSpelling(word);
}

void KQDocumentSpelling::ChangeSpelling(std::wstring const& word)
{
    if (IsSpellingNow())
        m_checker->ChangeSpelling(word);
}

void KQDocumentSpelling::ApplySpellAsYouType()
{
    CKQVozuDevViewController* page = m_window.Page();
    Gtk::TextView* view = FocusedTextView();
    // Focus alone is not enough: the page must be editing text as well, or the underlines could go
    // to a text view that is not the page's editor.
    if (page == nullptr || !page->IsTextEditing() || view == nullptr)
        return;
    // Removing the underlines needs no dictionary, while adding them does.
    if (!KQSpellAsYouType::IsOn())
        SpellingUnderline::Detach(*view);
    else if (kq_document_spelling::g_dictionary != nullptr)
        SpellingUnderline::Attach(*view, *kq_document_spelling::g_dictionary);
}

CKQVozuDevViewController* KQDocumentSpelling::SpelledPage()
{
    return m_window.Page();
}

int KQDocumentSpelling::ViewMode()
{
    return m_window.GetViewMode();
}

bool KQDocumentSpelling::IsEditingText()
{
    // Judged by the focus only; unlike PostEdit, it does not ask the page whether it is editing.
    return FocusedTextView() != nullptr;
}

void KQDocumentSpelling::SpellEditedText(bool withPanel)
{
    // The edited text underlines its misspelled words as it is typed; the
    // panel shows its first one.
    Gtk::TextView* view = FocusedTextView();
    if (view == nullptr || kq_document_spelling::g_dictionary == nullptr)
        return;
    // Attached whatever KQSpellAsYouType says, since the check was asked for explicitly.
    SpellingUnderline::Attach(*view, *kq_document_spelling::g_dictionary);
    if (withPanel && kq_document_spelling::g_panel != nullptr)
        kq_document_spelling::g_panel->BringToFront();
}

IKQSpellingEditor* KQDocumentSpelling::EditName(IKJTask* task, bool onMap)
{
    CKQVozuDevViewController* page = m_window.Page();
    // Selects the topic on the map or in the outline, opens its text for editing there, and
    // returns an editor over the text view that then has the focus. Null if the topic has no
    // position, or no drawing or row to edit.
    IKQBranchPos* position = page != nullptr ? kq_document_spelling::PositionOf(*page, task) : nullptr;
    if (position == nullptr)
        return nullptr;
    if (onMap) {
        CKQVozuDevDrawManager* map = page->GetVozuDevDrawManager();
        auto* drawing = dynamic_cast<CQKDDrawing*>(page->FindDrawingByBranchPos(position));
        CQKDSelectionManager* selection = map != nullptr ? map->GetSelectionManager() : nullptr;
        if (drawing == nullptr || selection == nullptr)
            return nullptr;
        // OnEditText is not told which topic to edit, so this one must be the only selected
        // drawing by then. Clearing and selecting share one transaction.
        selection->BeginSelectionTransaction();
        map->ClearSelection();
        map->SelectDrawing(drawing);
        selection->EndSelectionTransaction();
        map->iScrollToDrawing(drawing, true, false);
        page->OnEditText();
    } else {
        CKQGridControl* grid = page->GetGridControl();
        CQKGridControlNode* node = page->FindTreeNodeByBranchPos(position);
        CQKGridControlRow* row = node != nullptr ? node->GetRow() : nullptr;
        if (grid == nullptr || row == nullptr)
            return nullptr;
        // The outline works the same way: OnEditTextOutline takes no row, so the focus is first
        // put on the topic's row, in column 0.
        grid->DeselectAll();
        grid->SetFocus(row->GetViewIndex(), 0, false, true);
        page->OnEditTextOutline();
    }
    MakeKey();
    // The focus is read only now, because the text view to use gets it when the editing starts. If
    // no text view has it, the result is null.
    return EditorOf(FocusedTextView(), m_nameEditor);
}

bool KQDocumentSpelling::IsNotesShown()
{
    KQPalette* notes = kq_document_spelling::NotesPalette();
    return notes != nullptr && notes->IsOnScreen();
}

void KQDocumentSpelling::ShowNotes()
{
    if (KQPalette* notes = kq_document_spelling::NotesPalette())
        notes->Show();
}

void KQDocumentSpelling::HideNotes()
{
    // A correction made in the note is written before the palette the
    // check opened goes away with it.
    m_window.CommitTypedNote();
    if (KQPalette* notes = kq_document_spelling::NotesPalette())
        notes->Close();
}

IKQSpellingEditor* KQDocumentSpelling::NotesEditor()
{
    // The palette's text view comes with its dialog: until then the note
    // is only walked, not shown.
    KQPalettes* palettes = KQPalettes::Shared();
    Gtk::TextView* view = palettes != nullptr ? palettes->Window(EKQPalette::Notes).TextView() : nullptr;
    if (view == nullptr)
        return nullptr;
    palettes->Window(EKQPalette::Notes).present();
    // The note has its own holder, so opening it does not replace the editor of a name.
    return EditorOf(view, m_noteEditor);
}

bool KQDocumentSpelling::PostEdit()
{
    CKQVozuDevViewController* page = m_window.Page();
    // False tells the caller that there was no open edit to commit.
    if (page == nullptr || !page->IsTextEditing())
        return false;
    m_window.CommitEdits();
    return true;
}

void KQDocumentSpelling::MakeKey()
{
    if (!m_window.is_active())
        m_window.present();
}

void KQDocumentSpelling::SetKernelListening(bool on)
{
    if (m_listener != nullptr)
        on ? m_listener->Enable() : m_listener->Disable();
}

Gtk::TextView* KQDocumentSpelling::FocusedTextView() const
{
    // Null when nothing has the focus or when the focused widget is not a text view.
    return dynamic_cast<Gtk::TextView*>(m_window.get_focus());
}

IKQSpellingEditor* KQDocumentSpelling::EditorOf(Gtk::TextView* view,
                                                std::unique_ptr<KQTextViewSpellingEditor>& holder)
{
    if (view == nullptr || m_client == nullptr)
        return nullptr;
    // The same view keeps its editor, and a different view replaces it. The holder owns the
    // editor, so a returned pointer is good only until the next call with another view or until
    // this object goes.
    if (holder == nullptr || holder->View() != view)
        holder = std::make_unique<KQTextViewSpellingEditor>(*view, *m_client);
    return holder.get();
}
