// The document window's palettes, printing and spelling: the commands
// that open and close the shared palettes, print the document's outlines,
// maps or notes, and run the page's spelling check.

#include "KQDocumentWindow.h"

#include "CKQDocument.h"
#include "EKQPrintMode.h"
#include "CQKKernel.h"
#include "CKQVozuDevViewController.h"
#include "KJProjectManager.h"
#include "KQBranchManager.h"
#include "KQDocumentSpelling.h"
#include "KQPalettes.h"
#include "KQPlatformDocument.h"
#include "KQPrintPlan.h"
#include "KQPrintRun.h"
#include "KQTextNoteCheck.h"
#include "MessageBox.h"
#include "PrintStrings.h"
#include "WindowStrings.h"

namespace kq_document_window_panels {

// An informational notice with its OK button.
constexpr int kNotice = 0x001;

// Null when there are no shared palettes, so callers test the result before using it.
KQPalette* PaletteOf(EKQPalette which)
{
    KQPalettes* palettes = KQPalettes::Shared();
    return palettes != nullptr ? &palettes->Set().Palette(which) : nullptr;
}

// A missing kernel or object manager counts as a document without notes.
bool DocumentHasNotes(CKQDocument& document)
{
    IQKKernel* kernel = document.GetKernel();
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    if (objects == nullptr)
        return false;
    return KQTextNoteCheck::DocumentHasNotes(objects->GetManager<CKJProjectManager>(),
                                             objects->GetManager<CKQBranchManager>());
}

}  // namespace kq_document_window_panels

// Returns whether the message was one of these. The notes cases break out of the switch to reach
// the changed hook, while printing and spelling return directly and skip it.
bool KQDocumentWindow::ReceivePanelMessage(EKQWindowMessage message, int argument)
{
    using namespace kq_document_window_panels;
    switch (message) {
    case EKQWindowMessage::PrintByType:
        PrintByType(argument);
        return true;
    // Both messages share one handler; its flag is true for Spelling and false for CheckSpelling.
    case EKQWindowMessage::Spelling:
    case EKQWindowMessage::CheckSpelling:
        m_spelling->OnSpelling(message == EKQWindowMessage::Spelling);
        return true;
    case EKQWindowMessage::Notes:
        // Without the palette nothing is toggled, yet the message still counts as handled and the
        // hook still runs.
        if (KQPalette* notes = PaletteOf(EKQPalette::Notes))
            notes->Toggle();
        break;
    case EKQWindowMessage::ShowNotes:
        if (KQPalette* notes = PaletteOf(EKQPalette::Notes))
            notes->Show();
        break;
    default:
        return false;
    }
    if (m_hooks.changed)
        m_hooks.changed();
    return true;
}

// Edits are committed first so that text still being typed is part of what is printed.
void KQDocumentWindow::PrintByType(int type)
{
    using namespace kq_document_window_panels;
    CommitEdits();
    CKQDocument& document = m_document.Document();
    // The document is searched for notes only when notes are to be printed; for maps or outlines
    // this is false whatever the document holds.
    bool const notes = type == eKQPrintTextNotes && DocumentHasNotes(document);
    // Three outcomes: a notice that there are no notes, a silent return, or leaving the switch to
    // print.
    switch (KQPrintPlan::Decide(type, notes)) {
    case EKQPrintStep::NotesNotFound:
        platform::gtk::RunMessageBox(this, PrintString(EPrintString::TextNotesNotFound),
                                     WindowString(EWindowString::AppTitle), kNotice);
        return;
    case EKQPrintStep::Nothing:
        return;
    case EKQPrintStep::Print:
        break;
    }
    KQPrintRun::Print(this, document, type, KQPrintPlan::JobName(m_document.DisplayName()));
}

// Chooses the print type from the pane with the focus: the map prints maps, the outline prints
// outlines, and any other pane prints nothing.
void KQDocumentWindow::PrintFocusedView()
{
    switch (FocusedPane()) {
    case CKQVozuDevViewController::kPaneMap:
        PrintByType(eKQPrintMaps);
        break;
    case CKQVozuDevViewController::kPaneOutline:
        PrintByType(eKQPrintOutlines);
        break;
    default:
        break;
    }
}
