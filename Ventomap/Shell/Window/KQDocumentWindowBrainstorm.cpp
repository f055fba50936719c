// Brainstorm mode of the document window: the widgets it swaps in and
// out, the start sheet's answer, the ideas and the finish.

#include "KQDocumentWindow.h"

#include "CKQVozuDevViewController.h"
#include "DocumentStrings.h"
#include "KQBrainstormBar.h"
#include "KQBrainstormStrings.h"
#include "KQBrainstormTheme.h"
#include "KQPageViewMode.h"

// Builds the bar on the first call only; later calls return at once, so the widgets are added to
// m_content a single time. The hooks capture this, which holds because the window itself owns the
// bar through m_brainstorm.
void KQDocumentWindow::MakeBrainstormBar()
{
    if (m_brainstorm != nullptr)
        return;
    KQBrainstormBar::SHooks hooks;
    hooks.fullScreen = [this] { ToggleFullScreen(); };
    hooks.finish = [this] { FinishBrainstorm(); };
    hooks.idea = [this](std::wstring const& text) { AddBrainstormIdea(text); };
    m_brainstorm = std::make_unique<KQBrainstormBar>(std::move(hooks));
    // The toolbar above everything, the band between the toolbar's
    // separator and the split.
    m_content.prepend(m_brainstorm->Toolbar());
    if (Gtk::Widget* separator = m_split.get_prev_sibling())
        m_content.insert_child_after(m_brainstorm->Band(), *separator);
    // Both start hidden; ShowBrainstormLayout is what shows them.
    m_brainstorm->Toolbar().set_visible(false);
    m_brainstorm->Band().set_visible(false);
}

// Uses m_brainstorm unchecked, so MakeBrainstormBar must have run first. Switching off also relies
// on m_toolbarWasShown, recorded before the switch on.
void KQDocumentWindow::ShowBrainstormLayout(bool on)
{
    set_show_menubar(!on);
    m_brainstorm->Toolbar().set_visible(on);
    m_brainstorm->Band().set_visible(on);
    m_toolbarStrip.set_visible(on ? false : m_toolbarWasShown);
    // The left pane keeps its width: the divider stays where it was.
    m_leftPane.set_visible(!on);
    // The grip stays hidden in the outline-only mode even when the normal layout returns.
    m_grip.set_visible(!on && GetViewMode() != kq_page_view_mode::kOutlineOnly);
    m_drawer.set_visible(!on);
    if (Gtk::Widget* separator = m_split.get_next_sibling())
        separator->set_visible(!on);
    // Brainstorming shows the map whatever the view mode; leaving it lets ShowPanes put back the
    // panes of the current mode.
    if (on)
        m_mapLayer.set_visible(true);
    else
        ShowPanes(GetViewMode());
}

void KQDocumentWindow::StartBrainstorm()
{
    if (m_brainstormOn || m_page == nullptr)
        return;
    CommitEdits();
    ResetTool();
    MakeBrainstormBar();
    m_brainstormOn = true;
    // Remembered so that the finish reopens the navigator only if it was open here.
    m_needOpenPageNav = IsPageNavigatorVisible();
    if (m_needOpenPageNav)
        ShowPageNavigator(false);
    // Must be read before ShowBrainstormLayout(true) hides the strip, or it would be recorded as
    // hidden and stay so after the finish.
    m_toolbarWasShown = m_toolbarStrip.get_visible();
    m_brainstorm->ResetInfo();
    ShowBrainstormLayout(true);
    m_brainstorm->ShowStrip();
    m_page->OnStartBrainStorming();
    // ToggleFullScreen flips the state, so without this test a window already in full screen would
    // leave it.
    if (!m_fullScreen)
        ToggleFullScreen();
    std::wstring const theme = kq_brainstorm_theme::SheetTheme(*m_page, DocumentString(EDocumentString::MainIdea));
    m_brainstorm->Sheet().Begin(
        *this, theme,
        [this](KQBrainstormSheet::SAnswer const& answer) {
            // The mode may have ended before the answer arrives; a late answer is dropped.
            if (!m_brainstormOn)
                return;
            m_brainstorm->Start(answer);
            m_brainstorm->ShowStrip();
            if (m_hooks.changed)
                m_hooks.changed();
        },
        [this] { FinishBrainstorm(true); });
    if (m_hooks.changed)
        m_hooks.changed();
}

void KQDocumentWindow::FinishBrainstorm(bool cancel)
{
    if (!m_brainstormOn)
        return;
    // Off first: hiding a sheet still up ends it as a cancel, which then
    // finds the mode left.
    m_brainstormOn = false;
    m_brainstorm->StopCountdown();
    // A sheet still up means no answer was taken, so the finish counts as a cancel and the central
    // topic is not renamed.
    if (m_brainstorm->Sheet().get_visible()) {
        cancel = true;
        m_brainstorm->Sheet().set_visible(false);
    }
    if (m_fullScreen)
        ToggleFullScreen();
    ShowBrainstormLayout(false);
    if (m_needOpenPageNav)
        ShowPageNavigator(true);
    m_needOpenPageNav = false;
    // The page may be gone by now; the layout above is restored either way.
    if (m_page != nullptr) {
        if (!cancel)
            kq_brainstorm_theme::NameCentralTopic(*m_page, m_brainstorm->Theme(),
                                                  DocumentString(EDocumentString::MainIdea),
                                                  BrainstormString(EBrainstormString::EnterTheme));
        m_page->OnEndBrainStorming();
        m_map.Invalidate();
    }
    // Comes after the naming above, which still reads Theme() from the bar.
    m_brainstorm->ResetInfo();
    GiveFocus(kq_page_view_mode::kMapPane);
    if (m_hooks.changed)
        m_hooks.changed();
}

// The flag is flipped first and then decides the request, so it records what was asked for, not
// what the window manager did.
void KQDocumentWindow::ToggleFullScreen()
{
    m_fullScreen = !m_fullScreen;
    m_fullScreen ? fullscreen() : unfullscreen();
}

// Text that is no idea leaves the page alone, but the strip is still cleared and the changed hook
// still runs.
void KQDocumentWindow::AddBrainstormIdea(std::wstring const& text)
{
    // The strip's prompt, still there, is no idea (as the sheet's
    // placeholder is no theme).
    bool const idea = !text.empty() && text != BrainstormString(EBrainstormString::EnterNewIdeasHere);
    if (m_page != nullptr && idea) {
        // OnInsertBrainStormFloat takes no text, so the idea has to be set on the page first.
        m_page->SetBrainStormIdea(text);
        m_page->OnInsertBrainStormFloat();
        m_map.Invalidate();
    }
    m_brainstorm->ClearIdea();
    if (m_hooks.changed)
        m_hooks.changed();
}
