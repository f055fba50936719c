#pragma once
// The window of one map document: the outline pane and the map side by
// side (a split whose left side the view mode opens or closes), and the
// drawer strip at the bottom edge, empty until the page bar joins it. It
// shows one page at a time: the page's draw manager and outline grid are
// handed to the two host views, the window holds them without owning
// them, and lets go of them before the document goes. The window's size,
// not its place, is kept in the preferences.

#include <gtkmm/applicationwindow.h>
#include <gtkmm/box.h>
#include <gtkmm/paned.h>

#include <memory>

#include "IKQCommandReceivers.h"
#include "IKQDocumentListener.h"
#include "CQKNotificationViewDelegate.h"
#include "KQEditorLayer.h"
#include "KQHostView.h"
#include "KQZoomBar.h"

class CKQVozuDevViewController;
class KQPlatformDocument;

class KQDocumentWindow : public Gtk::ApplicationWindow, public IKQDocumentListener, public IKQWindowReceiver {
public:
    static constexpr int kDefaultWidth = 900;
    static constexpr int kDefaultHeight = 650;
    static constexpr int kDrawerHeight = 28;

    explicit KQDocumentWindow(KQPlatformDocument& document);
    ~KQDocumentWindow() override;

    // Registers the window with its document and shows the first page.
    void ShowFirstPage();
    // The title: the document's name, with a leading "*" while it has
    // unsaved changes.
    void UpdateTitle();
    // Writes the window's size into the preferences (stored at quit).
    void StoreSize() const;
    // The mode of the split (0 map only, 1 outline only, 2 outline and
    // map, 3 clipart and map), recorded in the page shown; a mode outside
    // 0 to 3 changes nothing.
    void SetViewMode(int mode);
    // The shown page's mode; the default view without a page.
    int GetViewMode() const;

    // Commits the text of an in-place editor open on the page's map or
    // outline: a save, a close, a page hand-over and undo never drop it.
    void CommitEdits();
    // The page shown; null before the first.
    CKQVozuDevViewController* Page() const { return m_page; }

    // Cut, Copy, Paste and Select All: the text being edited does them
    // itself (its toolkit actions); a host view with the focus hands them to
    // its framework views.
    void RunEditCommand(EViewDelegateCommand command);
    // Cut, Copy and Paste of the map's drawings when no text has the
    // focus; false when a text takes the command.
    bool RunPageClipboardCommand(EViewDelegateCommand command, Gtk::Widget* focus);

    KQHostView& MapView() { return m_map; }
    KQHostView& OutlineView() { return m_outline; }

    // IKQDocumentListener. A page asked for before the window registered
    // gives null views.
    int ShowPage(int page, CQKView*& map, CQKView*& grid, bool select) override;
    int OnPageUndoRedo(int page, EQKUndoObjectEventType type) override;

    // Undo or Redo: of the typing while an editor is open (nothing when it
    // has none left), else of the map.
    void UndoRedo(bool redo);
    // Edit Text: commits an open editor, else opens the first selected
    // topic's editor (the map when it shows, else the outline's).
    void EditText();
    // The zoom in percent: set (5 to 400; nothing for the value shown),
    // and stepped by Zoom In and Out.
    void SetZoom(int percent);
    void StepZoom(int step);
    // Fits the whole map (at most 100 %) or the selection (no limit).
    void ZoomToFit(bool selection);
    int GetCurrentZoom() const { return m_zoom; }
    // Back to the zoom before the last change; nothing before the first.
    void LastZoom();
    // Insert Picture: a picture file chosen in the open panel goes into
    // the selected topic or onto the map, at the context menu's point
    // when that menu asked; nothing without a page or a chosen file.
    void InsertPicture(bool atClickPoint);
    bool CanLastZoom() const { return m_page != nullptr && m_lastZoom > 0 && m_lastZoom != m_zoom; }

    // The menus' messages to the window; those whose receivers the window
    // does not have yet do nothing.
    void ReceiveWindowMessage(EKQWindowMessage message, int argument) override;
    // Whether the outline pane (the left side of the split) shows.
    bool IsLeftPaneShown() const;

    // The pane with the keyboard focus: 2 the map, 1 the outline, -1
    // neither.
    int FocusedPane() const;

private:
    class PaneListener;

    // Hands the page's views to the host views; false when the page has
    // no controller.
    bool SwitchToPage(int page);
    void LetGoOfPage();
    void OnMapResized(int width, int height);
    void OnDividerMoved();
    void GiveFocus(int pane);

    KQPlatformDocument& m_document;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    Gtk::Paned m_split{Gtk::Orientation::HORIZONTAL};
    Gtk::Box m_drawer{Gtk::Orientation::HORIZONTAL};
    KQZoomBar m_zoomBar;
    KQHostView m_outline;
    KQHostView m_map;
    KQEditorLayer m_outlineLayer{m_outline};
    KQEditorLayer m_mapLayer{m_map};
    CKQVozuDevViewController* m_page = nullptr;
    std::unique_ptr<PaneListener> m_paneListener;
    bool m_registered = false;
    bool m_centred = false;
    // Set while the window moves the divider itself, which is no drag.
    bool m_layingOut = false;
    int m_leftTab = 0;
    // The left pane's widths the user left, in modes 2 and 3.
    double m_outlineWidth = 0.0;
    double m_clipartWidth = 0.0;
    int m_zoom = 100;
    int m_lastZoom = -1;
};
