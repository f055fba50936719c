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
#include "KQHostView.h"

class CKQVozuDevViewController;
class KQPlatformDocument;

class KQDocumentWindow : public Gtk::ApplicationWindow, public IKQDocumentListener {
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
    // Commits a topic editor open in the window, so that the close
    // question and a save see the text typed; nothing while no editor is.
    void CommitOpenEditor() {}
    // The mode of the split (0 map only, 1 outline only, 2 outline and
    // map, 3 clipart and map), recorded in the page shown; a mode outside
    // 0 to 3 changes nothing.
    void SetViewMode(int mode);
    // The shown page's mode; the default view without a page.
    int GetViewMode() const;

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
    void GiveFocus(int pane);

    KQPlatformDocument& m_document;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    Gtk::Paned m_split{Gtk::Orientation::HORIZONTAL};
    Gtk::Box m_drawer{Gtk::Orientation::HORIZONTAL};
    KQHostView m_outline;
    KQHostView m_map;
    CKQVozuDevViewController* m_page = nullptr;
    bool m_registered = false;
    bool m_centred = false;
    // Set while the window moves the divider itself, which is no drag.
    bool m_layingOut = false;
    int m_leftTab = 0;
    // The left pane's widths the user left, in modes 2 and 3.
    double m_outlineWidth = 0.0;
    double m_clipartWidth = 0.0;
};
