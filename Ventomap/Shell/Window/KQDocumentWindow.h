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

#include "IKQDocumentListener.h"
#include "CQKNotificationViewDelegate.h"
#include "KQHostView.h"

class CKQVozuDevViewController;
class KQPlatformDocument;

class KQDocumentWindow : public Gtk::ApplicationWindow, public IKQDocumentListener {
public:
    static constexpr int kDefaultWidth = 900;
    static constexpr int kDefaultHeight = 650;
    static constexpr int kDrawerHeight = 28;
    static constexpr int kOutlineMaxWidth = 245;

    explicit KQDocumentWindow(KQPlatformDocument& document);
    ~KQDocumentWindow() override;

    // Registers the window with its document and shows the first page.
    void ShowFirstPage();
    // The title: the document's name, with a leading "*" while it has
    // unsaved changes.
    void UpdateTitle();
    // Writes the window's size into the preferences (stored at quit).
    void StoreSize() const;
    // Asks about unsaved changes (Don't Save, Cancel); true when the
    // window may go.
    bool MayClose();
    // The mode of the split: 0 map only, 1 outline only, 2 and 3 both.
    void SetViewMode(int mode);

    // Cut, Copy, Paste and Select All: the text being edited does them
    // itself (its toolkit actions); a host view with the focus hands them to
    // its framework views.
    void RunEditCommand(EViewDelegateCommand command);

    KQHostView& MapView() { return m_map; }
    KQHostView& OutlineView() { return m_outline; }

    // IKQDocumentListener. A page asked for before the window registered
    // gives null views.
    int ShowPage(int page, CQKView*& map, CQKView*& grid, bool select) override;
    int OnPageUndoRedo(int page, EQKUndoObjectEventType type) override;

private:
    // Hands the page's views to the host views; false when the page has
    // no controller.
    bool SwitchToPage(int page);
    void LetGoOfPage();
    void OnMapResized(int width, int height);
    void OnDividerMoved();

    KQPlatformDocument& m_document;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    Gtk::Paned m_split{Gtk::Orientation::HORIZONTAL};
    Gtk::Box m_drawer{Gtk::Orientation::HORIZONTAL};
    KQHostView m_outline;
    KQHostView m_map;
    CKQVozuDevViewController* m_page = nullptr;
    bool m_registered = false;
    bool m_centred = false;
    int m_viewMode = 0;
    int m_outlineWidth = 0;
};
