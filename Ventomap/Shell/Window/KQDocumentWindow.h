#pragma once
// The window of one map document: the outline pane and the map side by
// side (our split, whose left side the view mode opens or collapses, and
// whose divider a double click or the grip in the outline pane's corner
// moves too), and the drawer at the bottom edge: the page bar's strip of
// page thumbnails (the page navigator, shown or hidden) over the zoom row.
// It shows one page at a time: the page's draw manager and outline grid are
// handed to the two host views, the window holds them without owning
// them, and lets go of them before the document goes. The window's size,
// not its place, is kept in the preferences.

#include <gtkmm/applicationwindow.h>
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <memory>
#include <string>

#include "IKQCommandReceivers.h"
#include "KQCustomizeToolbarSheet.h"
#include "KQDocumentToolbar.h"
#include "KQDrawKernelResetListener.h"
#include "KQPageToolTarget.h"
#include "KQThemeCycle.h"
#include "KQToolModes.h"
#include "KQToolsPanelListener.h"
#include "IKQDocumentListener.h"
#include "CQKNotificationViewDelegate.h"
#include "KQEditorLayer.h"
#include "KQHostView.h"
#include "KQMenuFocusKeeper.h"
#include "KQSplitView.h"
#include "KQSplitterGrip.h"
#include "KQZoomBar.h"

class CKQVozuDevViewController;
class KQClipartBrowserPane;
class KQDocumentSpelling;
class KQBrainstormBar;
class KQPageBar;
class KQPlatformDocument;
struct SKQCommandFacts;

class KQSortTopicsSheet;
class KQDocumentWindowDialogs;
class CQKDialogFactory;
class KQExportSheet;

class KQDocumentWindow : public Gtk::ApplicationWindow, public IKQDocumentListener, public IKQWindowReceiver {
public:
    // What the window asks of the application.
    struct SHooks {
        // The draw manager reset its tool: the main window's toolbar
        // follows (KQDesktopApplication::MainDocumentWindow).
        std::function<void()> resetState;
        // A theme was saved into the user's themes folder.
        std::function<void(std::wstring const& path)> themeSaved;
        // The menus' states may have changed.
        std::function<void()> changed;
        // The Map Theme submenu's themes, as it shows them.
        std::function<std::vector<KQDocumentToolbar::SThemeItem>()> themeItems;
        // The page's selection changed (the font window follows it).
        std::function<void()> selectionChanged;
        // The toolbar's Color > Use for Text, and its Fonts item.
        std::function<void()> textColour;
        std::function<void()> fontPanel;
        // The format inspector: a pane to show (0 to 4) or -1 to show or
        // hide it; a colour well of its Fill & Line pane to open.
        std::function<void(int pane)> inspector;
        std::function<void(bool fill)> colourWell;
        // Opens the help at the anchor (the export wizard's Help).
        std::function<void(std::wstring const& anchor)> help;
    };

    static constexpr int kDefaultWidth = 900;
    static constexpr int kDefaultHeight = 650;
    static constexpr int kDrawerHeight = 28;
    // The grip drags the outline pane no narrower than this.
    static constexpr double kGripMinLeftWidth = 100.0;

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
    // The window became the main one: a clipart pane it shows catches up
    // with the pictures the windows share.
    void ActivateClipart();
    // The clipart pane's context menu (22, 23) on the picture last
    // right-clicked: Insert as Picture, Add to Topic, Copy Picture.
    void RunClipartCommand(int id);
    bool HasActiveClipart() const;

    // Commits the text of an in-place editor open on the page's map or
    // outline: a save, a close, a page hand-over and undo never drop it.
    void CommitEdits();
    // Writes a note typed into the notes palette into its topics.
    void CommitTypedNote();
    // The page shown; null before the first.
    CKQVozuDevViewController* Page() const { return m_page; }
    // The Sort Topics sheet over the page shown (made on first use, kept
    // with the window); `help` opens its help page.
    void SortTopics(std::function<void()> help);
    // The export wizard's sheet over the window, for its page.
    void Export();
    // The page bar selects the page at that place (a search moving on).
    void ActivatePage(int index);
    // The window's own dialogs (the topic chooser, dialog 31), made on
    // first request (KQDocumentWindowLinks.cpp).
    CQKDialogFactory& DialogFactory();
    // Shows the page of the topic (or page) whose task has the ID and
    // selects the topic alone, its parents opened; false when no page has it.
    bool ShowLinkedTopic(int taskID);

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

    // Hands the shown page's selection to the palettes that follow it.
    void ReportSelection();
    // The menus' messages to the window; those whose receivers the window
    // does not have yet do nothing.
    void ReceiveWindowMessage(EKQWindowMessage message, int argument) override;
    // Whether the outline pane (the left side of the split) shows.
    bool IsLeftPaneShown() const;

    // The pane with the keyboard focus: 2 the map, 1 the outline, -1
    // neither.
    int FocusedPane() const;

    // Prints the document's outlines (0), maps (1) or text notes (2)
    // (KQDocumentWindowPanels.cpp); the notes only when a page has one.
    void PrintByType(int type);
    // The map's pane prints the maps, the outline's the outlines; nothing
    // without the keyboard in either.
    void PrintFocusedView();
    // The window's spelling check; null never.
    KQDocumentSpelling& Spelling() { return *m_spelling; }

    void SetHooks(SHooks hooks)
    {
        m_hooks = std::move(hooks);
        UpdateThemes();
    }
    // The toolbar follows the draw manager's interaction state while this
    // window is the active one.
    void UpdateToolbarMode();
    // Escape on the map: every tool off, the selection tool in use.
    void ResetTool();
    // After a validation pass: Auto Numeration's button, a relation that
    // ended, a floating topic placed.
    void UpdateToolbarStates(SKQCommandFacts const& facts);
    bool IsToolbarVisible() const { return m_toolbarStrip.get_visible(); }
    KQToolModes const& Tools() const { return m_tools; }
    KQDocumentToolbar& Toolbar() { return m_toolbar; }
    bool IsCustomizing() const { return m_customize != nullptr && m_customize->get_visible(); }
    // The Map Theme item's menu follows the application's theme list.
    void UpdateThemes();
    // The page bar: its strip, whether it shows, and the facts of its
    // commands for the menus.
    KQPageBar& PageBar() { return *m_pageBar; }
    KQHostView& StripView() { return m_stripView; }
    bool IsPageNavigatorVisible() const { return m_stripOverlay.get_visible(); }
    void ShowPageNavigator(bool show);
    void GatherPageBarFacts(SKQCommandFacts& facts) const;
    // Send to New Page: the selected topics of the page shown, each to a
    // page of its own, as one undo step.
    void SendToNewPage();

    // Brainstorm mode (KQDocumentWindowBrainstorm.cpp): the menu bar, the
    // toolbar, the page bar and the left pane give way to the brainstorm
    // toolbar and the idea strip above the map, the window asks for full
    // screen and the start sheet comes. Finishing restores what was there
    // and, unless cancelled, names a central topic with the default text
    // after the theme. While it is on, view modes are refused.
    void StartBrainstorm();
    void FinishBrainstorm(bool cancel = false);
    bool IsBrainstormMode() const { return m_brainstormOn; }
    // Full screen on or off (where the display server refuses it, the
    // window keeps its size).
    void ToggleFullScreen();

private:
    // The palettes', printing's and spelling's messages
    // (KQDocumentWindowPanels.cpp); false for any other.
    bool ReceivePanelMessage(EKQWindowMessage message, int argument);

    class PaneListener;
    class PageBarHost;

    // Hands the page's views to the host views; false when the page has
    // no controller.
    bool SwitchToPage(int page);
    void LetGoOfPage();
    void OnMapResized(int width, int height);
    void OnDividerMoved();
    // Shows or hides the map (and the grip with it) and collapses the left
    // pane for the map alone; the divider's other places are the caller's.
    void ShowPanes(int mode);
    void GiveFocus(int pane);
    void AddWindowActions();
    void OnViewOutline();
    void OnViewClipart();
    // The left pane shows the clipart browser instead of the outline.
    void ShowClipartPane(bool shown);
    void RunRow(int id, char const* item, char const* image);
    void CustomizeToolbar();
    void SetToolbarVisible(bool visible);
    // Themes (KQDocumentWindowThemes.cpp).
    void ViewTheme(int tag);
    void NextTheme();
    void LoadTheme();
    void SaveTheme();
    // The folder the theme panels start in: the user's themes folder until
    // a save chose another.
    std::wstring ThemeFolder();
    // The caption editor over the strip.
    void ShowRenameEditor(TQKRect<double> const& rect, std::wstring const& text);
    void HideRenameEditor();
    void CommitRenameEditor();
    // The page left or shown draws its thumbnail again in the strip.
    void RefreshStrip();
    // Brainstorm mode's parts (KQDocumentWindowBrainstorm.cpp).
    void MakeBrainstormBar();
    void ShowBrainstormLayout(bool on);
    void AddBrainstormIdea(std::wstring const& text);

    KQPlatformDocument& m_document;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    KQDocumentToolbar m_toolbar;
    // The strip's natural width does not set the window's least width.
    Gtk::ScrolledWindow m_toolbarStrip;
    KQToolModes m_tools{m_toolbar};
    std::unique_ptr<KQPageToolTarget> m_toolTarget;
    KQToolsPanelListener m_toolsListener;
    KQDrawKernelResetListener m_resetListener;
    std::unique_ptr<KQCustomizeToolbarSheet> m_customize;
    std::unique_ptr<KQSortTopicsSheet> m_sortTopics;
    std::unique_ptr<KQDocumentWindowDialogs> m_windowDialogs;
    std::unique_ptr<KQExportSheet> m_export;
    KQThemeCycle m_themes;
    std::wstring m_themeSavePath;
    SHooks m_hooks;
    sigc::connection m_customizeEnd;
    KQSplitView m_split;
    // The left pane: the outline with the grip in its bottom-right corner.
    Gtk::Overlay m_leftPane;
    KQSplitterGrip m_grip;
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
    // The page bar's strip and the caption editor over it.
    Gtk::Overlay m_stripOverlay;
    KQHostView m_stripView;
    Gtk::Entry m_renameEntry;
    bool m_renameEdited = false;
    bool m_renameShown = false;
    // The caption of the page shown, the title's second half.
    std::wstring m_pageCaption;
    std::unique_ptr<PageBarHost> m_pageBarHost;
    std::unique_ptr<KQPageBar> m_pageBar;
    // Brainstorm mode: its widgets and countdown (made on first use), and
    // what it hid, to show again.
    std::unique_ptr<KQBrainstormBar> m_brainstorm;
    bool m_brainstormOn = false;
    bool m_fullScreen = false;
    bool m_needOpenPageNav = false;
    bool m_toolbarWasShown = true;
    // The clipart browser of the clipart view; none without the
    // application object.
    std::unique_ptr<KQClipartBrowserPane> m_clipartPane;
    // Last, so it stops watching before the widgets go.
    KQMenuFocusKeeper m_menuFocus{*this};
    // Let go of first, in the destructor: its editors and listener reach
    // into the page and the widgets.
    std::unique_ptr<KQDocumentSpelling> m_spelling;
};
