// The Edit menu's selection commands and Delete: on the text with the
// keyboard focus (the map's or the outline's editor, the notes, a
// palette's field), else on the drawings of the page the main window
// shows.

#include "KQDesktopApplication.h"

#include <gtkmm/editable.h>
#include <gtkmm/textview.h>

#include "CKQApplication.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialogFactory.h"
#include "KQDlgFindReplace.h"
#include "KQFindReplaceController.h"
#include "KQCommandTable.h"
#include "KQDocumentWindow.h"
#include "IKQFindReplaceHost.h"
#include "KQPalettes.h"

namespace kq_desktop_edit {

// Selects the whole text, or collapses the selection to the start; false
// when the widget holds no editable text.
bool SelectText(Gtk::Widget* focus, bool select)
{
    if (auto* view = dynamic_cast<Gtk::TextView*>(focus)) {
        auto buffer = view->get_buffer();
        if (select)
            buffer->select_range(buffer->begin(), buffer->end());
        else
            buffer->place_cursor(buffer->begin());
        return true;
    }
    if (auto* field = dynamic_cast<Gtk::Editable*>(focus)) {
        if (select)
            field->select_region(0, -1);
        else
            field->select_region(0, 0);
        return true;
    }
    return false;
}

bool IsText(Gtk::Widget* focus)
{
    return dynamic_cast<Gtk::TextView*>(focus) != nullptr || dynamic_cast<Gtk::Editable*>(focus) != nullptr;
}

}  // namespace kq_desktop_edit

bool KQDesktopApplication::RunSelectionCommand(int id)
{
    namespace c = kq_command;
    if (id != c::kEditSelectAll && id != c::kEditDeselectAll)
        return false;
    KQDocumentWindow* window = MainDocumentWindow();
    if (window == nullptr)
        return true;
    bool const select = id == c::kEditSelectAll;
    // An open editor keeps itself open: only its text selection changes.
    if (kq_desktop_edit::SelectText(window->get_focus(), select))
        return true;
    CKQVozuDevViewController* page = window->Page();
    if (page == nullptr || page->IsTextEditing())
        return true;
    if (select)
        page->SelectAllOnMap();
    else
        page->DeselectAllOnMap();
    ScheduleCommandUpdate(EKQCommandChange::Selection);
    return true;
}

// GTK's text views have no find panel of their own: with an editor open
// Find Next and Previous are off, Use Selection for Find takes the
// editor's selected text as the text to find, and Jump to Selection shows
// the editor's selection. Find commits the edit first and shows the Find &
// Replace window for the page; Find Next and Previous run its search.
bool KQDesktopApplication::RunFindCommand(int id)
{
    namespace c = kq_command;
    if (id != c::kEditFind && id != c::kEditFindNext && id != c::kEditFindPrevious &&
        id != c::kEditUseSelectionForFind && id != c::kEditJumpToSelection)
        return false;
    KQDocumentWindow* window = MainDocumentWindow();
    CKQVozuDevViewController* page = window != nullptr ? window->Page() : nullptr;
    if (page == nullptr)
        return true;
    auto* view = dynamic_cast<Gtk::TextView*>(window->get_focus());
    switch (id) {
    case c::kEditFind:
        window->CommitEdits();
        FindWindow();
        page->OnFindReplace();
        break;
    case c::kEditFindNext:
    case c::kEditFindPrevious:
        FindWindow().FindNext(id == c::kEditFindPrevious);
        break;
    case c::kEditUseSelectionForFind:
        if (Gtk::TextIter start, end; view != nullptr && view->get_buffer()->get_selection_bounds(start, end))
            m_findText = view->get_buffer()->get_text(start, end, false);
        break;
    case c::kEditJumpToSelection:
        if (view != nullptr)
            view->scroll_to(view->get_buffer()->get_insert());
        else if (!page->IsTextEditing())
            page->CenterMapInFrame(true, false);
        break;
    default:
        break;
    }
    return true;
}

bool KQDesktopApplication::DeleteInFocusedText()
{
    KQDocumentWindow* window = MainDocumentWindow();
    Gtk::Widget* focus = window != nullptr ? window->get_focus() : nullptr;
    if (!kq_desktop_edit::IsText(focus))
        return false;
    focus->activate_action("selection.delete");
    return true;
}

KQDlgFindReplace& KQDesktopApplication::FindWindow()
{
    if (!m_findWindow) {
        auto* controller = dynamic_cast<KQFindReplaceController*>(
            m_model.GetDialogFactory().GetDlgController(CKQFindDlgController::kDialogID));
        m_findWindow = std::make_unique<KQDlgFindReplace>(*controller, [this] { return MainDocumentWindow(); });
        // A match in a note shows the notes palette without making it
        // stay for the next start; one in a link or the resources shows
        // the inspector's pane as the menu does.
        SKQFindPaneHooks panes;
        panes.notesShown = [this] {
            return m_palettes != nullptr && m_palettes->Set().Palette(EKQPalette::Notes).IsOnScreen();
        };
        panes.showNotes = [this](bool show) {
            if (TextNotes() == nullptr)
                return;
            KQPalette& palette = m_palettes->Set().Palette(EKQPalette::Notes);
            if (show)
                palette.Show();
            else
                palette.Close();
        };
        panes.showInspectorPane = [this](int kind) {
            constexpr int kTaskInfoPane = 2;
            constexpr int kLinkPane = 3;
            ShowInspector(kind == IKQFindReplaceHost::kHyperlink ? kLinkPane : kTaskInfoPane);
        };
        m_findWindow->SetPaneHooks(std::move(panes));
    }
    return *m_findWindow;
}
