/*
 * Runs one document's window: it lays out the map, the outline or clipart pane, the toolbar, the
 * page strip and the zoom bar, and shows one page of the document at a time. SwitchToPage is the
 * hub: it lets go of the page shown, then gives the new page's draw manager and grid to the host
 * views, the tools and the listeners; m_page is null while no page is attached. Menu messages
 * enter through ReceiveWindowMessage and go on to the page, the page bar, the tools or the zoom.
 * Commands that change topics call CommitEdits first, so that typed text is written before the map
 * changes. The flags m_layingOut and m_renameShown keep signals raised by the window's own changes
 * from being taken for the user's.
 */
#include "KQDocumentWindow.h"

#include "CKQTextNoteDlgController.h"

#include <glibmm/main.h>
#include <gtkmm/editable.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/separator.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CKQGridControl.h"
#include "CKQViewManager.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKPreferencesArch.h"
#include "CQKRichTextInplaceEdit.h"
#include "CQKStateUndoManager.h"
#include "CVJMTopicData.h"
#include "QKDSelectionManager.h"
#include "QKDrawKernelNotificationMessage.h"
#include "IKJProject.h"
#include "IKQPageBarHost.h"
#include "KQBrainstormBar.h"
#include "IQKPopupMenuController.h"
#include "KQCommandFacts.h"
#include "CKQApplication.h"
#include "KQClipartBrowserPane.h"
#include "KQCommandTable.h"
#include "KQContextMenus.h"
#include "KQPageBar.h"
#include "KQSendToNewPages.h"
#include "KQDlgFindReplace.h"
#include "KQExportSheet.h"
#include "KQSortTopicsSheet.h"
#include "KQDocumentWindowDialogs.h"
#include "KQDocumentController.h"
#include "KQDocumentSpelling.h"
#include "KQPalettes.h"
#include "FileSystemPath.h"
#include "KQFilePanel.h"
#include "KQPageCommands.h"
#include "KQPageViewMode.h"
#include "KQPlatformDocument.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_document_window {

// The inspector's pane a menu message shows; -1 shows or hides it.
int InspectorPane(EKQWindowMessage message)
{
    // The plain Inspector message has no case here and falls to -1, the show-or-hide answer. A new
    // inspector message needs a case here as well as in ReceiveWindowMessage, or it too would only
    // show or hide the inspector.
    switch (message) {
    case EKQWindowMessage::InspectorFillLine: return 1;
    case EKQWindowMessage::InspectorTaskInfo: return 2;
    case EKQWindowMessage::InspectorLink: return 3;
    case EKQWindowMessage::InspectorFormat: return 4;
    default: return -1;
    }
}

// The toolkit's own actions of its text widgets for the edit commands.
constexpr std::pair<EViewDelegateCommand, char const*> kTextEditActions[] = {
    {qkViewCut, "clipboard.cut"},
    {qkViewCopy, "clipboard.copy"},
    {qkViewPaste, "clipboard.paste"},
    {qkViewSelectAll, "selection.select-all"},
};

// StoredSize and StoredToolbarShown read under this block and these keys, StoreSize and
// SetToolbarVisible write under them. Renaming one drops the setting users have already stored.
constexpr wchar_t const* kPreferences = L"Preferences";
constexpr wchar_t const* kToolbarShownKey = L"VozuDevFrameToolBarShown";
constexpr wchar_t const* kWidthKey = L"MW_Size_Width";
constexpr wchar_t const* kHeightKey = L"MW_Size_Height";
// A stored size outside these is not a size a window had.
constexpr QKLong kSmallest = 200;
// Both limits count as valid: 200 and 16384 are taken, 199 and 16385 give the fallback.
constexpr QKLong kLargest = 16384;

// A missing block, a missing key and a number out of range all give the fallback. The range is
// tested before the cast, so the value returned always fits an int.
int StoredSize(wchar_t const* key, int fallback)
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    QKLong value = 0;
    if (!archive.OpenBlock(kPreferences) || !archive.ReadValue(key, value) || value < kSmallest || value > kLargest)
        return fallback;
    return static_cast<int>(value);
}

bool StoredToolbarShown()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    // Starts at 1, and a failed read returns true, so a user who never touched the setting sees
    // the toolbar; only a stored 0 hides it.
    QKLong value = 1;
    if (!archive.OpenBlock(kPreferences) || !archive.ReadValue(kToolbarShownKey, value))
        return true;
    return value != 0;
}

// Each arrangement and ordering command's picture on its pop-up item.
struct SRowChoice {
    // The command id; ReceiveWindowMessage compares it with the argument of ArrangeMap and
    // OrderTopics.
    int id;
    // The pop-up item that takes the picture once the command has run.
    char const* item;
    char const* image;
};
// An id without a row here does nothing when its message arrives, even if the command itself
// exists. For example, kArrangeLeft runs its page command and then gives TBI_Arrange the picture
// TBI_Arrange_Left.
constexpr SRowChoice kRowChoices[] = {
    {kq_command::kArrangeRadial, "TBI_Arrange", "TBI_Arrange_Radial"},
    {kq_command::kArrangeLeft, "TBI_Arrange", "TBI_Arrange_Left"},
    {kq_command::kArrangeRight, "TBI_Arrange", "TBI_Arrange_Right"},
    {kq_command::kArrangeTop, "TBI_Arrange", "TBI_Arrange_Top"},
    {kq_command::kArrangeBottom, "TBI_Arrange", "TBI_Arrange_Bottom"},
    {kq_command::kOrderClockwiseFromTop, "TBI_Ordering", "TBI_Ordering_CW_Top"},
    {kq_command::kOrderClockwiseFromThree, "TBI_Ordering", "TBI_Ordering_CW_Hrz3"},
    {kq_command::kOrderAnticlockwiseFromTop, "TBI_Ordering", "TBI_Ordering_ACW_Top"},
    {kq_command::kOrderAnticlockwiseFromNine, "TBI_Ordering", "TBI_Ordering_ACW_Hrz9"},
    {kq_command::kOrderDownRightFirst, "TBI_Ordering", "TBI_Ordering_DownBS_R"},
    {kq_command::kOrderDownLeftFirst, "TBI_Ordering", "TBI_Ordering_DownBS_L"},
};

// The view mode from the user's preferences, for a page that has no mode of its own yet; 0 when
// there is no application object.
int DefaultViewMode()
{
    CKQApplication const* application = GetKQApplication();
    return application != nullptr ? static_cast<int>(application->GetPreferences().m_nDefaultView) : 0;
}

// The strip's height: a thumbnail, its caption and the margins.
constexpr int kStripHeight = 120;
// The page bar's context menu.
constexpr int kPageBarMenu = 11;

// The name without its extension, as the title shows it beside the page.
std::wstring WithoutExtension(std::wstring name)
{
    // Only the last extension goes, so "plan.v2.abc" becomes "plan.v2". A dot at the very start is
    // kept, since cutting there would leave no name at all.
    std::size_t const dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name;
}

// The extensions of the picture files the drawing library reads.
constexpr std::string_view kPictureExtensions[] = {"png", "jpg", "jpeg", "gif", "tif", "tiff", "bmp"};

// The picture files the drawing library reads, whatever the case of their
// extensions: the panel offers no others (no PICT, which it cannot read).
std::vector<std::string> PicturePatterns()
{
    std::vector<std::string> patterns;
    // Each letter becomes a bracket holding both of its cases, so "png" gives "*.[pP][nN][gG]".
    // The arithmetic that makes the capital holds for a to z only, so the table must list its
    // extensions in lowercase letters without digits.
    for (std::string_view const extension : kPictureExtensions) {
        std::string pattern = "*.";
        for (char const c : extension)
            pattern += std::string("[") + c + static_cast<char>(c - 'a' + 'A') + "]";
        patterns.push_back(pattern);
    }
    return patterns;
}

}  // namespace kq_document_window

// The window as the page bar sees it.
class KQDocumentWindow::PageBarHost : public IKQPageBarHost {
public:
    // The window owns this host through m_pageBarHost, so the reference kept here cannot outlive
    // the window.
    explicit PageBarHost(KQDocumentWindow& window) : m_window(window) {}
    bool ShowPage(int pageID) override { return m_window.SwitchToPage(pageID); }
    int ShownPage() const override
    {
        // Answers with the project's ID, the same number ShowPage takes, and -1 while no page is
        // attached or the page has no project.
        CKQVozuDevViewController const* page = m_window.m_page;
        return page != nullptr && page->GetProject() != nullptr ? static_cast<int>(page->GetProject()->GetID()) : -1;
    }
    void ShowPageTitle(std::wstring const& caption) override
    {
        // The caption is kept in the window because UpdateTitle also runs when the document's
        // modified state changes, when no caption is passed along.
        m_window.m_pageCaption = caption;
        m_window.UpdateTitle();
    }
    // The outline gets the focus only if it has it already. From the strip, the toolbar or
    // anywhere else FocusedPane gives -1, and the map takes it.
    void FocusMapOrGrid() override { m_window.GiveFocus(m_window.FocusedPane() == CKQVozuDevViewController::kPaneOutline
                                                            ? kq_page_view_mode::kOutlinePane
                                                            : kq_page_view_mode::kMapPane); }
    void FocusStrip() override { m_window.m_stripView.grab_focus(); }
    void ShowContextMenu() override
    {
        if (IQKPopupMenuController* menus = IQKPopupMenuController::GetPopupMenuController())
            menus->PopupMenu(kq_document_window::kPageBarMenu, &m_window.m_pageBar->Strip(), nullptr);
    }
    void ShowRenameEditor(TQKRect<double> const& rect, std::wstring const& text) override
    {
        m_window.ShowRenameEditor(rect, text);
    }
    void HideRenameEditor() override { m_window.HideRenameEditor(); }
    void CommitRenameEditor() override { m_window.CommitRenameEditor(); }
    void PageAdded(int) override
    {
        // With no width yet the map has no frame to centre in, so the call is left out.
        if (m_window.m_page != nullptr && m_window.m_map.get_width() > 0)
            m_window.m_page->CenterMapInFrame(false, true);
    }

private:
    KQDocumentWindow& m_window;
};

// Answers the page's question which pane has the keyboard focus.
class KQDocumentWindow::PaneListener : public CQKListener {
public:
    explicit PaneListener(KQDocumentWindow const& window) : m_window(window) {}
    // The answer travels back inside the message, in its second value, and the return value 1
    // marks it as answered; 0 leaves the message to others. Draw kernel messages are turned away
    // before the ID counts, so one that happens to carry the same number is not mistaken for the
    // question.
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        auto* message = QKRttiCast<CQKNotificationMessage>(n);
        if (message == nullptr || QKRttiCast<CQKDrawKernelNotificationMessage>(n) != nullptr ||
            message->GetID() != CKQVozuDevViewController::kAskFocusedPane)
            return 0;
        // The value may be -1, when the focus is in neither the map nor the outline; whoever asks
        // must allow for it.
        message->SetSecond(m_window.FocusedPane());
        return 1;
    }

private:
    KQDocumentWindow const& m_window;
};

// Builds the widgets and connects their signals but attaches no page; ShowFirstPage does that
// through the page bar. The page bar needs the host, so m_pageBarHost is made in the initialiser
// list, ahead of the body.
KQDocumentWindow::KQDocumentWindow(KQPlatformDocument& document)
    : m_document(document), m_paneListener(std::make_unique<PaneListener>(*this)),
      m_pageBarHost(std::make_unique<PageBarHost>(*this))
{
    m_pageBar = std::make_unique<KQPageBar>(document.Document(), *m_pageBarHost, &m_stripView);
    m_stripView.SetDocument(&document.Document());
    // A note typed into the notes palette is written before a click in the
    // window acts (a click on free map space adds a topic, and the note
    // then stays an undo step of its own).
    auto presses = Gtk::GestureClick::create();
    // Button 0 listens to every mouse button, so a right click that opens a menu also writes the
    // note first.
    presses->set_button(0);
    // In the capture phase the window sees the press before the widget under the pointer does. In
    // the bubble phase the map could already have acted by the time the note is written.
    presses->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    presses->signal_pressed().connect([this](int, double, double) {
        if (CKQTextNoteDlgController* notes = CKQTextNoteDlgController::In(m_document.Document().GetDialogFactory()))
            notes->CommitTyped();
    });
    add_controller(presses);
    m_stripView.AddContent(&m_pageBar->Strip());
    m_stripView.set_size_request(-1, kq_document_window::kStripHeight);
    m_stripView.set_hexpand(true);
    m_stripOverlay.set_child(m_stripView);
    // The navigator opens when asked (View, or the Page commands).
    m_stripOverlay.set_visible(false);
    m_renameEntry.set_halign(Gtk::Align::START);
    m_renameEntry.set_valign(Gtk::Align::START);
    m_renameEntry.set_alignment(0.5f);
    m_renameEntry.set_visible(false);
    m_stripOverlay.add_overlay(m_renameEntry);
    // Setting the text from code raises this signal too, which is why ShowRenameEditor clears
    // m_renameEdited after it fills the entry.
    m_renameEntry.signal_changed().connect([this] { m_renameEdited = true; });
    m_renameEntry.signal_activate().connect([this] { CommitRenameEditor(); });
    auto keys = Gtk::EventControllerKey::create();
    // Only Escape is taken; returning false for the other keys lets the entry type them. The false
    // after the handler connects it ahead of the default handler, so that its return value can
    // stop the key.
    keys->signal_key_pressed().connect(
        [this](unsigned key, unsigned, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape)
                return false;
            m_pageBar->CancelRename();
            return true;
        },
        false);
    m_renameEntry.add_controller(keys);
    auto focus = Gtk::EventControllerFocus::create();
    // Leaving the entry commits like Enter does. When Enter has already committed, the focus
    // leaving afterwards finds m_renameShown cleared and does nothing more.
    focus->signal_leave().connect([this] { CommitRenameEditor(); });
    m_renameEntry.add_controller(focus);
    set_default_size(kq_document_window::StoredSize(kq_document_window::kWidthKey, kDefaultWidth),
                     kq_document_window::StoredSize(kq_document_window::kHeightKey, kDefaultHeight));
    set_show_menubar(true);
    m_outline.SetDocument(&document.Document());
    m_map.SetDocument(&document.Document());
    m_mapLayer.set_hexpand(true);
    m_mapLayer.set_vexpand(true);
    m_outlineLayer.set_vexpand(true);
    m_leftPane.set_child(m_outlineLayer);
    // Without an application there is no clipart manager and m_clipartPane stays null, so each use
    // of the pane in this class tests it first.
    if (CKQApplication* application = GetKQApplication())
        m_clipartPane = std::make_unique<KQClipartBrowserPane>(application->GetClipartManager());
    m_grip.set_halign(Gtk::Align::END);
    m_grip.set_valign(Gtk::Align::END);
    m_grip.SetImage("splitterGrip");
    m_grip.SetSplitView(&m_split);
    m_grip.SetMinLeftWidth(kGripMinLeftWidth);
    m_leftPane.add_overlay(m_grip);
    m_split.set_start_child(m_leftPane);
    m_split.set_end_child(m_mapLayer);
    m_split.set_vexpand(true);
    m_drawer.set_size_request(-1, kDrawerHeight);
    m_drawer.append(m_zoomBar);
    // A percent other than 0 wins; fit is looked at only when percent is 0, and a request with
    // both at 0 changes nothing.
    m_zoomBar.SetRequestHandler([this](KQZoomChoices::SRequest request) {
        if (request.percent != 0)
            SetZoom(request.percent);
        else if (request.fit != 0)
            ZoomToFit(request.fit == KQZoomChoices::kFitToSelection);
    });
    m_toolbar.Arrange(KQToolbarConfig::Load());
    // EXTERNAL shows no scrollbar and does not force the strip to the width of its content, so the
    // window can be made narrower than the toolbar.
    m_toolbarStrip.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    m_toolbarStrip.set_child(m_toolbar);
    m_toolbarStrip.set_visible(kq_document_window::StoredToolbarShown());
    m_toolbar.SelectToolbarItem(KQToolModes::ItemOf(KQToolModes::kSelect));
    UpdateThemes();
    m_content.append(m_toolbarStrip);
    m_content.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    m_content.append(m_split);
    m_content.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    m_content.append(m_stripOverlay);
    m_content.append(m_drawer);
    set_child(m_content);
    m_map.signal_resize().connect(sigc::mem_fun(*this, &KQDocumentWindow::OnMapResized));
    m_split.property_position().signal_changed().connect(sigc::mem_fun(*this, &KQDocumentWindow::OnDividerMoved));
    // The controller keeps a function that captures this window; the destructor replaces it with
    // an empty one, as it does with the document's listener.
    if (KQDocumentController* controller = document.Controller())
        controller->SetChanged([this] { UpdateTitle(); });
    document.Document().SetListener(this);
    // A relation drawn, refused or cancelled ends the relationship tool; a
    // reset of the draw manager's tool shows in the main window's toolbar.
    m_toolsListener.SetStateChanged([this] { m_tools.CheckRelationEnded(); });
    m_resetListener.SetSelectionChanged([this] {
        if (m_hooks.selectionChanged)
            m_hooks.selectionChanged();
    });
    // When a resetState hook is set it takes over the whole job; only without one does the window
    // update its own toolbar mode.
    m_resetListener.SetResetState([this] {
        if (m_hooks.resetState)
            m_hooks.resetState();
        else
            UpdateToolbarMode();
    });
    AddWindowActions();
    UpdateTitle();
    m_spelling = std::make_unique<KQDocumentSpelling>(*this, document.Document());
    // The tools panel shows this window's tool while its page is shown.
    if (KQPalettes* palettes = KQPalettes::Shared())
        m_toolsListener.SetPanel(&palettes->Set().ToolsPanel());
}

// The order matters: the dialogs and helpers that refer to the window go first, then the page is
// let go of while the strip and the page bar still exist, and only then are the page bar and the
// drawing of the views taken down.
KQDocumentWindow::~KQDocumentWindow()
{
    m_spelling.reset();
    // A customize sheet just closed may still have its idle call waiting. That call captures this
    // window, so it must be cut off before the window is gone.
    m_customizeEnd.disconnect();
    // The countdown's timer goes before anything it could touch, and the
    // mode's widgets leave the window first.
    if (m_brainstorm != nullptr) {
        m_brainstorm->StopCountdown();
        m_content.remove(m_brainstorm->Toolbar());
        m_content.remove(m_brainstorm->Band());
        m_brainstorm.reset();
    }
    m_sortTopics.reset();
    m_windowDialogs.reset();
    m_export.reset();
    // The find window's search forgets this window's pages.
    KQDlgFindReplace::ForgetWindow(this);
    // Needs the page bar alive, since it refreshes the strip's thumbnails, and so must stay ahead
    // of m_pageBar.reset().
    LetGoOfPage();
    // Puts the outline back as the left pane's child, so that the clipart pane is no longer in the
    // widget tree when the next line destroys it.
    ShowClipartPane(false);
    m_clipartPane.reset();
    // The strip's control leaves its host before it goes.
    m_stripView.RemoveContent(&m_pageBar->Strip());
    m_stripView.StopDrawing();
    m_pageBar.reset();
    m_document.Document().SetListener(nullptr);
    if (KQDocumentController* controller = m_document.Controller())
        controller->SetChanged({});
    m_map.StopDrawing();
    m_outline.StopDrawing();
}

void KQDocumentWindow::ShowFirstPage()
{
    // ShowPage and OnPageUndoRedo answer 0 until m_registered is set, so requests that come before
    // this first call switch nothing. The old value is kept in first because the flag is set at
    // once.
    bool const first = !m_registered;
    m_registered = true;
    CKQDocument& document = m_document.Document();
    CKQVozuDevViewController* page = document.GetPageController(document.GetPage(0));
    if (page == nullptr)
        return;
    // The strip is filled once; later the page bar follows the kernel.
    if (first) {
        m_pageBar->Fill(page->GetProject() != nullptr ? static_cast<int>(page->GetProject()->GetID()) : -1);
        return;
    }
    // ShowPage requires somewhere to put the two root views; they are not used here.
    CQKView* map = nullptr;
    CQKView* grid = nullptr;
    ShowPage(page->GetProject() != nullptr ? static_cast<int>(page->GetProject()->GetID()) : -1, map, grid, true);
}

// Both outputs are cleared first, so a caller turned away early gets null views. After
// registration they are filled even if the switch fails, and only the return value, 1 or 0, tells
// whether the page is shown.
int KQDocumentWindow::ShowPage(int page, CQKView*& map, CQKView*& grid, bool)
{
    map = nullptr;
    grid = nullptr;
    if (!m_registered)
        return 0;
    bool const shown = SwitchToPage(page);
    map = &m_map.GetRootView();
    grid = &m_outline.GetRootView();
    return shown ? 1 : 0;
}

int KQDocumentWindow::OnPageUndoRedo(int page, EQKUndoObjectEventType type)
{
    // Until the page bar: a page that came back is shown, a page that went
    // gives the first page.
    if (!m_registered)
        return 0;
    // For this event the page ID passed in is not looked up; the first page is shown instead. In
    // both branches Sync comes after the switch, so the strip is brought in line with the page now
    // shown.
    if (type == static_cast<EQKUndoObjectEventType>(3)) {
        ShowFirstPage();
        m_pageBar->Sync();
        return 1;
    }
    bool const shown = SwitchToPage(page);
    m_pageBar->Sync();
    return shown ? 1 : 0;
}

bool KQDocumentWindow::SwitchToPage(int page)
{
    // The page is looked up before anything is let go of, so an ID without a controller returns
    // false and leaves the present page on show.
    CKQViewManager* views = m_document.Document().GetViewManager();
    CKQVozuDevViewController* controller = views != nullptr ? views->GetController(page) : nullptr;
    if (controller == nullptr)
        return false;
    // A check of the page left ends with it.
    if (m_spelling != nullptr)
        m_spelling->Stop();
    // The page shown before is handed over again without its views twice.
    LetGoOfPage();
    // From here on the window's other methods act on the new page. It has to follow LetGoOfPage,
    // which commits and detaches whatever m_page points to.
    m_page = controller;
    if (m_clipartPane != nullptr)
        m_clipartPane->ShowPage(controller, &m_document.Document());
    // Paired with the RemoveListener in LetGoOfPage, which names the same base, CQKView. A change
    // to one must be made to the other, or the listener stays behind on a page no longer shown.
    if (CKQVozuDevDrawManager* map = controller->GetVozuDevDrawManager())
        map->CQKView::AddListener(m_paneListener.get());
    m_map.AddContent(controller->GetVozuDevDrawManager());
    m_outline.AddContent(controller->GetGridControl());
    // The new page's draw manager takes the window's tool, so that the
    // toolbar and the map agree.
    if (CKQVozuDevDrawManager* map = controller->GetVozuDevDrawManager())
        m_toolTarget = std::make_unique<KQPageToolTarget>(*map);
    // The tools keep working on this raw pointer while the window owns the target, so the target
    // must live until LetGoOfPage has handed over null. For a page without a draw manager the
    // pointer is null here.
    m_tools.HandOver(m_toolTarget.get());
    m_toolsListener.Follow(controller->GetVozuDevDrawManager());
    m_resetListener.Follow(controller->GetVozuDevDrawManager());
    // The plan says which view mode the page opens in and whether it still has to be centred; the
    // mode from the preferences is passed in as the default.
    CKQVozuDevViewController::ShowPlan const plan = controller->PrepareShow(kq_document_window::DefaultViewMode());
    SetViewMode(plan.viewMode);
    // A page is centred the first time it is shown, once the map has a
    // size; later showings keep where the user left it.
    m_centred = !plan.centre;
    // A window not yet laid out has a map width of 0. Then m_centred stays false and OnMapResized
    // centres the page at the first real size.
    if (!m_centred && m_map.get_width() > 0) {
        m_page->CenterMapInFrame(false, true);
        m_centred = true;
    }
    m_map.Invalidate();
    return true;
}

void KQDocumentWindow::CommitTypedNote()
{
    if (CKQTextNoteDlgController* notes = CKQTextNoteDlgController::In(m_document.Document().GetDialogFactory()))
        notes->CommitTyped();
}

void KQDocumentWindow::CommitEdits()
{
    // A note typed into the notes palette is written before the map moves on.
    CommitTypedNote();
    if (m_page == nullptr)
        return;
    // The map is asked before the grid, and at most one of the two editors is posted in a call.
    // With no editor open nothing happens, so commands can call this without asking first.
    if (CKQVozuDevDrawManager* map = m_page->GetVozuDevDrawManager(); map != nullptr && map->GetActiveInplaceEdit())
        map->PostEdit();
    else if (CKQGridControl* grid = m_page->GetGridControl(); grid != nullptr && grid->GetActiveInplaceEdit())
        grid->PostEdit();
}

// Undo has two levels: while text is being typed it goes to the text editor's own service,
// otherwise to the document's undo manager. The first half only finds out which editor, if any, is
// open.
void KQDocumentWindow::UndoRedo(bool redo)
{
    if (m_page != nullptr) {
        IQKRichTextService* editor = nullptr;
        CKQVozuDevDrawManager* map = m_page->GetVozuDevDrawManager();
        CKQGridControl* grid = m_page->GetGridControl();
        if (map != nullptr && map->GetActiveInplaceEdit() != nullptr)
            editor = m_page->GetTopicsRichTextService();
        else if (grid != nullptr && grid->GetActiveInplaceEdit() != nullptr && m_page->GetGridTextEditor() != nullptr)
            editor = m_page->GetGridTextEditor()->GetService();
        // While text is being typed the map's own undo is not touched.
        if (map != nullptr && m_page->IsTextEditing()) {
            // The editor can still be null here. The return below stands outside this test, so
            // even then the document's undo is not run under an open text edit.
            if (editor != nullptr)
                redo ? editor->DoRedo() : editor->DoUndo();
            return;
        }
    }
    if (CQKStateUndoManager* undo = m_document.Document().GetStateUndoManager())
        redo ? undo->Redo() : undo->Undo();
    // The notes palette shows what the topics hold now.
    if (CKQTextNoteDlgController* notes = CKQTextNoteDlgController::In(m_document.Document().GetDialogFactory()))
        notes->Reload();
    // Pages added, deleted, moved or renamed come back in the strip.
    m_pageBar->Sync();
}

// Works as a switch: while text is being typed it commits the text, otherwise it opens an editor
// in the pane that suits the focus.
void KQDocumentWindow::EditText()
{
    if (m_page == nullptr)
        return;
    if (m_page->IsTextEditing()) {
        CommitEdits();
        return;
    }
    int const mode = GetViewMode();
    bool const mapShown = mode != kq_page_view_mode::kOutlineOnly;
    bool const outlineShown = mode != kq_page_view_mode::kMapOnly;
    // With both panes on show the map wins unless the outline has the focus: a focus in the
    // toolbar gives -1 and so edits in the map. With the map alone, the second half of the test
    // sends the command there wherever the focus is.
    if (mapShown && (FocusedPane() != CKQVozuDevViewController::kPaneOutline || !outlineShown))
        m_page->OnEditText();
    else if (outlineShown)
        m_page->OnEditTextOutline();
}

// The percent is held between 5 and 400, so 3 becomes 5 and 900 becomes 400. Going from 100 to 50
// leaves m_lastZoom at 100, and LastZoom then goes back to 100 and remembers 50. Asking for the
// present percent returns early, so it does not overwrite the remembered one.
void KQDocumentWindow::SetZoom(int percent)
{
    constexpr int kLeast = 5;
    constexpr int kMost = 400;
    if (m_page == nullptr || percent == m_zoom)
        return;
    int const zoom = std::clamp(percent, kLeast, kMost);
    // The page takes a factor, not a percent: 150 is passed as 1.5.
    m_page->SetZoom(zoom / 100.0);
    m_lastZoom = m_zoom;
    m_zoom = zoom;
    m_zoomBar.Show(zoom);
}

void KQDocumentWindow::ZoomToFit(bool selection)
{
    constexpr int kMostForTheMap = 100;
    if (m_page == nullptr)
        return;
    int zoom = m_page->CalcZoomToRect(selection);
    // The whole map is never enlarged to fill the window: a computed 250 becomes 100. A selection
    // may be enlarged, up to the limit in SetZoom.
    if (!selection && zoom > kMostForTheMap)
        zoom = kMostForTheMap;
    // An answer of -1 gives no zoom to use; the present one is kept and the page is only centred.
    if (zoom == -1)
        zoom = m_zoom;
    SetZoom(zoom);
    m_page->CenterMapInFrame(selection, false);
    // Has to come after SetZoom, which makes the zoom bar show a plain percent. It passes m_zoom
    // and not the local value, because SetZoom may have limited it.
    m_zoomBar.ShowFitted(selection ? KQZoomChoices::kFitToSelection : KQZoomChoices::kFitToMap, m_zoom);
}

void KQDocumentWindow::LastZoom()
{
    if (CanLastZoom())
        SetZoom(m_lastZoom);
}

bool KQDocumentWindow::IsLeftPaneShown() const
{
    // True for the outline alone as well: every mode but the map alone counts as having the left
    // pane open.
    return m_page != nullptr && GetViewMode() != kq_page_view_mode::kMapOnly;
}

// The one entry for menu and toolbar messages. The argument has a meaning only for some of them: a
// view mode, a command id, a theme, or 0 and not 0 for the toolbar's visibility. Messages without
// a case go on to ReceivePanelMessage.
void KQDocumentWindow::ReceiveWindowMessage(EKQWindowMessage message, int argument)
{
    constexpr int kZoomStep = 10;
    switch (message) {
    case EKQWindowMessage::EditText:
        EditText();
        break;
    case EKQWindowMessage::ZoomIn:
        StepZoom(kZoomStep);
        break;
    case EKQWindowMessage::ZoomOut:
        StepZoom(-kZoomStep);
        break;
    case EKQWindowMessage::ZoomFitToMap:
        ZoomToFit(false);
        break;
    case EKQWindowMessage::ZoomFitToSelection:
        ZoomToFit(true);
        break;
    case EKQWindowMessage::ZoomLast:
        LastZoom();
        break;
    case EKQWindowMessage::SetViewMode:
        SetViewMode(argument);
        break;
    case EKQWindowMessage::InsertTopic:
    case EKQWindowMessage::InsertSubtopic:
        if (m_page != nullptr) {
            bool const sub = message == EKQWindowMessage::InsertSubtopic;
            // Text still being typed is written before the branch is added, so the new topic does
            // not appear under an open editor. The pop-up item then remembers which of the two was
            // inserted.
            CommitEdits();
            m_page->OnInsertBranch(sub, false);
            m_toolbar.RememberChoice("TBI_Insert", sub ? "TBI_Insert_Subtopic" : "TBI_Insert_Topic");
        }
        break;
    case EKQWindowMessage::InsertCallout:
        if (m_page != nullptr) {
            CommitEdits();
            m_page->OnInsertCallout();
            m_toolbar.RememberChoice("TBI_Insert", "TBI_Insert_Callout");
        }
        break;
    case EKQWindowMessage::InsertFloating:
        m_tools.Toggle(KQToolModes::kFloating);
        break;
    case EKQWindowMessage::Freehand:
        m_tools.Toggle(KQToolModes::kFreehand);
        break;
    case EKQWindowMessage::Select:
        m_tools.Select();
        break;
    case EKQWindowMessage::Line:
        m_tools.Toggle(KQToolModes::kLine);
        break;
    case EKQWindowMessage::Spline:
        m_tools.Toggle(KQToolModes::kSpline);
        break;
    case EKQWindowMessage::Rectangle:
        m_tools.Toggle(KQToolModes::kRectangle);
        break;
    case EKQWindowMessage::Ellipse:
        m_tools.Toggle(KQToolModes::kEllipse);
        break;
    case EKQWindowMessage::ZoomBox:
        m_tools.Toggle(KQToolModes::kZoomBox);
        break;
    case EKQWindowMessage::ScrollHand:
        m_tools.ScrollHand();
        break;
    case EKQWindowMessage::Relationship:
        CommitEdits();
        m_tools.Relationship();
        break;
    case EKQWindowMessage::ArrangeMap:
    case EKQWindowMessage::OrderTopics:
        // The argument is the command id; the table supplies the pop-up item and picture that
        // RunRow needs.
        for (auto const& row : kq_document_window::kRowChoices)
            if (row.id == argument)
                RunRow(row.id, row.item, row.image);
        break;
    case EKQWindowMessage::Clipart:
        OnViewClipart();
        break;
    case EKQWindowMessage::CustomizeToolbar:
        CustomizeToolbar();
        break;
    case EKQWindowMessage::SetToolbarVisible:
        SetToolbarVisible(argument != 0);
        break;
    case EKQWindowMessage::ViewTheme:
        ViewTheme(argument);
        break;
    case EKQWindowMessage::ThemeLoad:
        LoadTheme();
        break;
    case EKQWindowMessage::ThemeSave:
        SaveTheme();
        break;
    case EKQWindowMessage::PageAdd:
        CommitEdits();
        m_pageBar->AddNewPage();
        break;
    case EKQWindowMessage::PageRename:
        // The rename editor is an overlay on the strip, so the strip must be visible before the
        // editor can be seen and take the focus.
        ShowPageNavigator(true);
        m_pageBar->BeginRename();
        break;
    case EKQWindowMessage::PageDelete:
        CommitEdits();
        m_pageBar->DeleteSelectedPage(false);
        break;
    case EKQWindowMessage::PageMoveLeft:
        m_pageBar->MoveLeft();
        break;
    case EKQWindowMessage::PageMoveRight:
        m_pageBar->MoveRight();
        break;
    case EKQWindowMessage::PageNext:
    case EKQWindowMessage::PagePrevious:
        // A page switch commits what is typed on the page left.
        RefreshStrip();
        message == EKQWindowMessage::PageNext ? m_pageBar->SelectNextPage(false) : m_pageBar->SelectPreviousPage(false);
        break;
    case EKQWindowMessage::TogglePageView:
        ShowPageNavigator(!IsPageNavigatorVisible());
        break;
    case EKQWindowMessage::InsertPicture:
    case EKQWindowMessage::InsertPictureFromPopup:
        InsertPicture(message == EKQWindowMessage::InsertPictureFromPopup);
        break;
    case EKQWindowMessage::Minimize:
        minimize();
        break;
    case EKQWindowMessage::ZoomWindow:
        // This is the window's own zoom, between maximized and normal size; the map's percent does
        // not change.
        is_maximized() ? unmaximize() : maximize();
        break;
    case EKQWindowMessage::BringAllToFront:
        present();
        break;
    case EKQWindowMessage::Brainstorm:
        StartBrainstorm();
        break;
    case EKQWindowMessage::FinishBrainstorm:
        FinishBrainstorm();
        break;
    case EKQWindowMessage::Inspector:
    case EKQWindowMessage::InspectorFormat:
    case EKQWindowMessage::InspectorFillLine:
    case EKQWindowMessage::InspectorLink:
    case EKQWindowMessage::InspectorTaskInfo:
        if (m_hooks.inspector)
            m_hooks.inspector(kq_document_window::InspectorPane(message));
        break;
    case EKQWindowMessage::Export:
        Export();
        break;
    default:
        ReceivePanelMessage(message, argument);
        break;
    }
}

void KQDocumentWindow::ReportSelection()
{
    if (m_page != nullptr)
        m_page->DoChangeSelection(false);
}

void KQDocumentWindow::InsertPicture(bool atClickPoint)
{
    if (m_page == nullptr)
        return;
    // Commits before the file panel opens, so the picture goes into a map that already holds the
    // typed text.
    CommitEdits();
    SKQPanelRequest request;
    request.title = WindowString(EWindowString::InsertPictureTitle);
    request.filterName = WindowString(EWindowString::PictureFiles);
    request.patterns = kq_document_window::PicturePatterns();
    SKQPanelAnswer const answer = RunFilePanel(this, request);
    // An empty list means the panel was left without a choice. m_page is tested a second time
    // because it was last looked at before the panel ran.
    if (answer.files.empty() || m_page == nullptr)
        return;
    std::optional<std::wstring> const path = platform::filesystem::FromFileSystem(answer.files.front());
    m_page->DoImportGraphicFile(path.value_or(std::wstring()), atClickPoint);
}

void KQDocumentWindow::StepZoom(int step)
{
    // SetZoom holds the ends: a step in from 395 asks for 405 and gets 400, a step out from 5 asks
    // for -5 and stays at 5.
    SetZoom(m_zoom + step);
    CKQVozuDevDrawManager* map = m_page != nullptr ? m_page->GetVozuDevDrawManager() : nullptr;
    // With drawings selected the map also scrolls after the step, since a change of zoom can move
    // them out of view.
    if (map != nullptr && map->GetSelectionManager() != nullptr && !map->GetSelectionManager()->drEmpty())
        map->ScrollToRect(map->GetAllDrawingsBoundRect(true), true, false);
}

// Walks up from the focused widget until it meets one of the two layers, so an editor nested deep
// inside the map still counts as the map. The toolbar, the strip and the clipart pane lie outside
// both layers and give -1, as does a window without focus.
int KQDocumentWindow::FocusedPane() const
{
    Gtk::Widget const* focus = get_focus();
    for (Gtk::Widget const* at = focus; at != nullptr; at = at->get_parent()) {
        if (at == &m_mapLayer)
            return CKQVozuDevViewController::kPaneMap;
        if (at == &m_outlineLayer)
            return CKQVozuDevViewController::kPaneOutline;
    }
    return -1;
}

void KQDocumentWindow::LetGoOfPage()
{
    if (m_page == nullptr)
        return;
    // Comes first because posting an edit needs the page with its editors still attached.
    // Everything after this takes the page apart.
    CommitEdits();
    // The tools are given null before m_toolTarget is destroyed below; the other way round they
    // would hold a pointer to a target that is gone.
    m_tools.HandOver(nullptr);
    m_toolsListener.Follow(nullptr);
    m_resetListener.Follow(nullptr);
    m_toolTarget.reset();
    // After the commit, so that the page's thumbnail includes the text just written, and before
    // m_page is cleared, since RefreshStrip uses it to pick the picture to renew.
    RefreshStrip();
    if (CKQVozuDevDrawManager* map = m_page->GetVozuDevDrawManager())
        map->CQKView::RemoveListener(m_paneListener.get());
    m_map.RemoveContent(m_page->GetVozuDevDrawManager());
    m_outline.RemoveContent(m_page->GetGridControl());
    if (m_clipartPane != nullptr)
        m_clipartPane->LetGoOfPage(m_page);
    // Last, because the lines above still reach the draw manager, the grid and the clipart pane
    // through it.
    m_page = nullptr;
}

void KQDocumentWindow::OnMapResized(int width, int)
{
    // Only the first resize with a real width centres the page. Later ones find m_centred set and
    // keep the place the user scrolled to.
    if (m_centred || width <= 0 || m_page == nullptr)
        return;
    m_centred = true;
    m_page->CenterMapInFrame(false, true);
}

void KQDocumentWindow::OnDividerMoved()
{
    using namespace kq_page_view_mode;
    // The user moved the divider (a drag, the grip, a double click on it);
    // with the map hidden there is no divider to move; brainstorm mode
    // keeps the divider where it was.
    if (m_layingOut || m_brainstormOn || m_page == nullptr || !m_mapLayer.get_visible())
        return;
    // The two ends of the divider's travel stand for a hidden pane: position 0 hides the left one,
    // and MapShownBeside decides about the map from the room left beside the divider.
    int const position = m_split.get_position();
    bool const leftShown = position > 0;
    bool const mapShown = MapShownBeside(position, m_split.get_width(), KQSplitRule::kDividerThickness);
    int focus = kPaneUnchanged;
    // Besides the mode this sets focus, the pane that should get the keyboard; left at
    // kPaneUnchanged it makes GiveFocus do nothing.
    int const next = ModeAfterDividerMove(leftShown, mapShown, m_leftTab, focus);
    // Anywhere but an edge the left pane's width is remembered for the
    // next time it opens.
    if (leftShown && mapShown)
        (next == kClipartAndMap ? m_clipartWidth : m_outlineWidth) = position;
    // An ordinary drag between the edges ends here: the width has been remembered and the mode is
    // the same.
    if (next == GetViewMode())
        return;
    // The page is told directly and not through SetViewMode, which would put the divider at a
    // remembered width while the user is still moving it.
    m_page->SetViewMode(next);
    ShowPanes(next);
    GiveFocus(focus);
}

void KQDocumentWindow::ShowPanes(int mode)
{
    using namespace kq_page_view_mode;
    // Moving the divider raises the same signal as a drag. Without this flag OnDividerMoved would
    // take the window's own layout for a choice of the user's and change the mode.
    m_layingOut = true;
    ShowClipartPane(mode == kClipartAndMap);
    m_mapLayer.set_visible(mode != kOutlineOnly);
    // The outline alone has no divider for the grip to drag.
    m_grip.set_visible(mode != kOutlineOnly);
    // The map alone collapses the left pane: the divider stays at the
    // left edge, where a drag or a double click brings the pane back.
    if (mode == kMapOnly)
        m_split.set_position(0);
    m_layingOut = false;
}

void KQDocumentWindow::ShowClipartPane(bool shown)
{
    if (m_clipartPane == nullptr)
        return;
    // The left pane holds one child at a time, the outline or the clipart. The window owns both,
    // so the one taken out lives on and can be put back.
    Gtk::Widget& wanted = shown ? static_cast<Gtk::Widget&>(*m_clipartPane) : m_outlineLayer;
    // The child is replaced only when it differs, so showing the same pane again does not take it
    // out of the tree and lose its focus.
    if (m_leftPane.get_child() != &wanted)
        m_leftPane.set_child(wanted);
    if (shown)
        m_clipartPane->Activate();
}

void KQDocumentWindow::SetViewMode(int mode)
{
    using namespace kq_page_view_mode;
    // An unknown mode is dropped, and while brainstorm mode is on the panes stay as they are;
    // callers get no sign of either.
    if (!IsViewMode(mode) || m_brainstormOn)
        return;
    // The layout made from the mode drives the rest: which pane is the selection's source, which
    // tab the left pane remembers, which panes show and where the focus goes.
    Layout const layout = LayoutOf(mode);
    if (m_page != nullptr) {
        m_page->SetViewMode(mode);
        if (layout.activePane != kPaneUnchanged)
            m_page->SetSelectionSource(layout.activePane);
    }
    if (layout.leftTab != kTabUnchanged)
        m_leftTab = layout.leftTab;
    ShowPanes(mode);
    if (layout.leftShown && layout.mapShown) {
        int defaultWidth = 0;
        int defaultHeight = 0;
        get_default_size(defaultWidth, defaultHeight);
        // Before the first layout the split has no width, so the window's default width stands in
        // for it.
        double const width = m_split.get_width() > 0 ? m_split.get_width() : defaultWidth;
        // Outline and clipart each keep their own width. This is a reference, so the width worked
        // out by LeftPaneWidth also becomes the one remembered for that pane.
        double& remembered = mode == kClipartAndMap ? m_clipartWidth : m_outlineWidth;
        remembered = LeftPaneWidth(width, remembered);
        m_layingOut = true;
        m_split.set_position(static_cast<int>(remembered));
        m_layingOut = false;
    }
    // Comes last, when the panes are already shown or hidden, because a hidden widget cannot take
    // the focus.
    GiveFocus(layout.focus);
}

int KQDocumentWindow::GetViewMode() const
{
    // The page's own mode comes first; the preference answers only while no page is attached or
    // its mode has not been set.
    if (m_page != nullptr && m_page->GetViewMode() != CKQVozuDevViewController::kViewModeNotSet)
        return m_page->GetViewMode();
    return kq_document_window::DefaultViewMode();
}

void KQDocumentWindow::ActivateClipart()
{
    // A pane not shown catches up when it shows.
    if (m_clipartPane != nullptr && m_leftPane.get_child() == m_clipartPane.get())
        m_clipartPane->WindowActivated();
}

void KQDocumentWindow::RunClipartCommand(int id)
{
    if (m_clipartPane == nullptr)
        return;
    CKQClipartViewDlgController& clipart = m_clipartPane->Controller();
    if (id == kq_command::kClipartInsertAsPicture)
        clipart.InsertAsPictureActiveImage();
    else if (id == kq_command::kClipartAddToTopic)
        clipart.InsertToTopicActiveImage();
    else if (id == kq_command::kClipartCopy)
        clipart.CopyActiveImage();
}

bool KQDocumentWindow::HasActiveClipart() const
{
    // The clipart pane keeps its controller while another pane is on show, so the mode is tested
    // as well; a picture chosen in a hidden pane does not count. An index below 0 means none is
    // chosen.
    return m_clipartPane != nullptr && GetViewMode() == kq_page_view_mode::kClipartAndMap &&
           m_clipartPane->Controller().GetActiveImage() >= 0;
}

void KQDocumentWindow::GiveFocus(int pane)
{
    // A pane that is neither of these, such as kPaneUnchanged, leaves the focus where it is.
    if (pane == kq_page_view_mode::kMapPane)
        m_map.grab_focus();
    else if (pane == kq_page_view_mode::kOutlinePane)
        m_outline.grab_focus();
}

void KQDocumentWindow::UpdateTitle()
{
    KQDocumentController const* controller = m_document.Controller();
    bool const modified = controller != nullptr && controller->IsModified();
    // With a caption the extension goes: "Plan.abc" on the page "Costs" gives "Plan - Costs", and
    // "*Plan - Costs" once modified. Without a caption the name is shown whole.
    std::wstring const name = m_pageCaption.empty()
                                  ? m_document.DisplayName()
                                  : kq_document_window::WithoutExtension(m_document.DisplayName()) + L" - " + m_pageCaption;
    set_title(platform::text::WideToUtf8((modified ? L"*" : L"") + name));
}

// --- The page bar ----------------------------------------------------------

void KQDocumentWindow::ShowPageNavigator(bool show)
{
    // Hiding the strip would take an open rename editor with it, so the name is committed first.
    // When showing, the thumbnails are renewed before the strip becomes visible.
    if (!show)
        m_pageBar->CommitEditor();
    else
        RefreshStrip();
    m_stripOverlay.set_visible(show);
}

void KQDocumentWindow::RefreshStrip()
{
    // Only the picture of the page on show is declared out of date; the page bar is then asked to
    // refresh its thumbnails.
    if (m_page != nullptr)
        m_pageBar->InvalidateImageList(m_page);
    m_pageBar->RefreshThumbnails();
}

void KQDocumentWindow::GatherPageBarFacts(SKQCommandFacts& facts) const
{
    KQPageBar const& bar = *m_pageBar;
    // Counted from 0, with -1 for no selection. With 3 pages and the last one selected, 2 + 1 is
    // not below 3, so there is no next page; the test above 0 for the previous page leaves out -1
    // too.
    int const selected = bar.GetSelected();
    facts.Set(EKQFact::CanRenamePage, bar.CanRenamePage());
    facts.Set(EKQFact::CanDeletePage, bar.CanDeletePage());
    facts.Set(EKQFact::CanMovePageLeft, bar.CanMoveLeft());
    facts.Set(EKQFact::CanMovePageRight, bar.CanMoveRight());
    facts.Set(EKQFact::CanSelectNextPage, selected != -1 && selected + 1 < bar.GetCount());
    facts.Set(EKQFact::CanSelectPreviousPage, selected > 0);
    facts.Set(EKQFact::PageNavigatorVisible, IsPageNavigatorVisible());
}

void KQDocumentWindow::SendToNewPage()
{
    if (m_page == nullptr)
        return;
    CommitEdits();
    // Taken once as a reference, so the source stays the same page even if adding new pages to the
    // bar makes another one current.
    CKQVozuDevViewController& source = *m_page;
    std::vector<int> const pages =
        KQSendToNewPages(m_document.Document(), source, [this](int page) { m_pageBar->AddPage(page); });
    // New pages reach the strip one by one through the function passed above. When none was made
    // that function has added nothing, and the strip is brought up to date here.
    if (pages.empty())
        m_pageBar->Sync();
}

void KQDocumentWindow::ShowRenameEditor(TQKRect<double> const& rect, std::wstring const& text)
{
    // The rectangle is in the strip's coordinates and the entry lies over the visible part, so the
    // scroll position is taken off: left 300 with a scroll of 250 gives a margin of 50. A
    // thumbnail partly scrolled out would give a negative margin, which GTK does not take, hence
    // the 0.
    TQKPoint<double> const scroll = m_stripView.GetScrollPos();
    m_renameEntry.set_margin_start(std::max(0, static_cast<int>(rect.left - scroll.x)));
    m_renameEntry.set_margin_top(std::max(0, static_cast<int>(rect.top - scroll.y)));
    m_renameEntry.set_size_request(static_cast<int>(rect.Width()), -1);
    m_renameEntry.set_text(platform::text::WideToUtf8(text));
    // Must follow set_text, whose changed signal has just set this flag; otherwise an untouched
    // name would be committed as edited.
    m_renameEdited = false;
    m_renameShown = true;
    m_renameEntry.set_visible(true);
    // After the entry is made visible, since a hidden widget cannot take the focus; the whole name
    // is then selected so that typing replaces it.
    m_renameEntry.grab_focus();
    m_renameEntry.select_region(0, -1);
}

void KQDocumentWindow::HideRenameEditor()
{
    // Cleared before the entry is hidden. Hiding a focused entry makes it lose the focus, and that
    // handler calls CommitRenameEditor; with the flag still set, a rename cancelled with Escape
    // would be committed after all.
    m_renameShown = false;
    m_renameEntry.set_visible(false);
}

void KQDocumentWindow::CommitRenameEditor()
{
    if (!m_renameShown)
        return;
    // Cleared before the page bar is called, because ending the rename can move the focus out of
    // the entry and lead back here. The second call then returns at once.
    m_renameShown = false;
    // The page bar also learns whether the user changed the text, so it can tell a name typed anew
    // from one merely opened and left.
    m_pageBar->CommitRename(platform::text::Utf8ToWide(m_renameEntry.get_text().raw()).value_or(std::wstring()),
                            m_renameEdited);
}

void KQDocumentWindow::StoreSize() const
{
    // No range is tested when writing; StoredSize refuses a size out of range when it is read
    // back.
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(kq_document_window::kPreferences))
        return;
    archive.WriteValue(kq_document_window::kWidthKey, static_cast<QKLong>(get_width()));
    archive.WriteValue(kq_document_window::kHeightKey, static_cast<QKLong>(get_height()));
}

// --- Copy, Cut and Paste of the map: when no text has the focus, the
// page's own clipboard commands take the drawings.
bool KQDocumentWindow::RunPageClipboardCommand(EViewDelegateCommand command, Gtk::Widget* focus)
{
    // While text is edited in the page, the clipboard commands belong to that text and not to the
    // drawings.
    if (m_page == nullptr || m_page->IsTextEditing())
        return false;
    if (focus != nullptr && (dynamic_cast<Gtk::Editable*>(focus) != nullptr || dynamic_cast<Gtk::TextView*>(focus) != nullptr))
        return false;
    // Select All has no entry here and gives 0, so the function returns false and RunEditCommand
    // handles it by way of the focused widget.
    int const id = command == qkViewCut     ? kq_command::kEditCut
                   : command == qkViewCopy  ? kq_command::kEditCopy
                   : command == qkViewPaste ? kq_command::kEditPaste
                                            : 0;
    SKQPageCommand const* row = id != 0 ? FindKQPageClipboardCommand(id) : nullptr;
    if (row == nullptr)
        return false;
    // A command that is not enabled does nothing but still returns true below. It counts as
    // handled, and RunEditCommand does not pass it on to the focused widget.
    if (row->enabled(*m_page))
        row->run(*m_page);
    return true;
}

// Tries three takers in turn: the page's clipboard commands, a host view, which receives the
// command as a notification, and last the toolkit's own action of the focused widget. Without a
// focus only the first can act.
void KQDocumentWindow::RunEditCommand(EViewDelegateCommand command)
{
    Gtk::Widget* focus = get_focus();
    if (RunPageClipboardCommand(command, focus))
        return;
    if (focus == nullptr)
        return;
    if (auto* host = dynamic_cast<KQHostView*>(focus)) {
        CQKNotificationViewDelegate edit(command);
        host->Deliver(edit);
        return;
    }
    for (auto const& [edit, action] : kq_document_window::kTextEditActions)
        if (edit == command)
            focus->activate_action(action);
}

// --- The toolbar and the tools ------------------------------------------------------------

void KQDocumentWindow::AddWindowActions()
{
    // Window actions are reached with the prefix "win.", as in "win.toggle-outline". The hooks are
    // tested when an action runs and not here, so they can be set after the window is made.
    auto add = [this](char const* name, std::function<void()> run) {
        add_action(name, [run = std::move(run)] { run(); });
    };
    add("toggle-outline", [this] { OnViewOutline(); });
    add("toggle-clipart", [this] { OnViewClipart(); });
    add("next-theme", [this] { NextTheme(); });
    add("font-panel", [this] {
        if (m_hooks.fontPanel)
            m_hooks.fontPanel();
    });
    add("color-text", [this] {
        if (m_hooks.textColour)
            m_hooks.textColour();
    });
    // The toolbar's Print prints what the pane with the keyboard shows.
    add("print-focused", [this] { PrintFocusedView(); });
    // Use for line and Use for shape open the Fill & Line pane's wells.
    add("color-line", [this] {
        if (m_hooks.colourWell)
            m_hooks.colourWell(false);
    });
    add("color-shape", [this] {
        if (m_hooks.colourWell)
            m_hooks.colourWell(true);
    });
}

void KQDocumentWindow::OnViewOutline()
{
    if (m_page == nullptr)
        return;
    // From the clipart or the outline alone this opens the outline beside the map; only when both
    // are already on show does it close the left pane.
    SetViewMode(GetViewMode() == kq_page_view_mode::kOutlineAndMap ? kq_page_view_mode::kMapOnly
                                                                   : kq_page_view_mode::kOutlineAndMap);
    if (m_hooks.changed)
        m_hooks.changed();
}

void KQDocumentWindow::OnViewClipart()
{
    if (m_page == nullptr)
        return;
    bool const clipartShown = IsLeftPaneShown() && GetViewMode() == kq_page_view_mode::kClipartAndMap;
    SetViewMode(clipartShown ? kq_page_view_mode::kMapOnly : kq_page_view_mode::kClipartAndMap);
    if (m_hooks.changed)
        m_hooks.changed();
}

void KQDocumentWindow::RunRow(int id, char const* item, char const* image)
{
    SKQPageCommand const* row = FindKQPageCommand(id);
    if (m_page == nullptr || row == nullptr)
        return;
    CommitEdits();
    // Runs after the commit, so the arrangement works on the text as typed. The test that follows
    // takes the ids from kArrangeRadial to kArrangeBottom as one unbroken range; ordering commands
    // lie outside it and keep the zoom.
    row->run(*m_page);
    // A new arrangement is fitted into the window, at most at 100 %, when
    // the map shows.
    if (id >= kq_command::kArrangeRadial && id <= kq_command::kArrangeBottom &&
        GetViewMode() != kq_page_view_mode::kOutlineOnly)
        ZoomToFit(false);
    // Only a command that has run is remembered; the early return above leaves the pop-up item's
    // picture as it was.
    m_toolbar.RememberChoice(item, image);
}

void KQDocumentWindow::UpdateToolbarMode()
{
    m_tools.UpdateToolbarMode(is_active());
}

void KQDocumentWindow::ResetTool()
{
    if (m_page == nullptr)
        return;
    m_tools.Select();
}

void KQDocumentWindow::UpdateToolbarStates(SKQCommandFacts const& facts)
{
    SKQCommandFacts::SPageRow const* numbering = facts.FindPageRow(kq_command::kAutoNumbering);
    // Without a row for the command in the facts the item shows as not pressed.
    m_toolbar.SetPressed("TBI_AutoNum", numbering != nullptr && numbering->checked);
    m_tools.CheckRelationEnded();
    m_tools.UpdateInsertFloating();
}

void KQDocumentWindow::SetToolbarVisible(bool visible)
{
    m_toolbarStrip.set_visible(visible);
    // Stored at once, so windows opened later start with the same choice; others already open are
    // not changed here.
    CQKPreferencesArch archive(CQKArch::smStore);
    if (archive.OpenBlock(kq_document_window::kPreferences))
        archive.WriteValue(kq_document_window::kToolbarShownKey, static_cast<QKLong>(visible ? 1 : 0));
    if (m_hooks.changed)
        m_hooks.changed();
}

void KQDocumentWindow::SortTopics(std::function<void()> help)
{
    if (m_page == nullptr)
        return;
    CommitEdits();
    // The sheet is made on first use and kept, so the help function of the first call stays in
    // force and later ones are not looked at.
    if (!m_sortTopics)
        m_sortTopics = std::make_unique<KQSortTopicsSheet>(*this, std::move(help));
    m_sortTopics->Run(m_page);
}

void KQDocumentWindow::Export()
{
    if (m_page == nullptr)
        return;
    CommitEdits();
    if (!m_export) {
        KQExportSheet::SServices services;
        services.help = [this](std::wstring const& anchor) {
            if (m_hooks.help)
                m_hooks.help(anchor);
        };
        // Passed as a function so that the name is asked for anew; the sheet is kept between
        // exports, and the document may be renamed meanwhile.
        services.displayName = [this] { return m_document.DisplayName(); };
        m_export = std::make_unique<KQExportSheet>(*this, m_document.Open(), std::move(services));
    }
    // The page is passed on each run, because the kept sheet may have been made while another page
    // was shown.
    m_export->Run(m_page);
}

void KQDocumentWindow::ActivatePage(int index)
{
    if (m_pageBar)
        m_pageBar->ChangeSelection(index, false);
}

void KQDocumentWindow::CustomizeToolbar()
{
    // One sheet at a time: the second request is dropped while the first sheet exists, since
    // replacing m_customize would destroy it while open.
    if (IsCustomizing())
        return;
    // While the sheet is open no palette edits topics.
    if (m_page != nullptr)
        m_page->DoChangeSelection(true);
    // The first function arranges the toolbar as the user changes the sheet; the second runs when
    // the sheet ends and stores what the toolbar then holds. The selection reported with true
    // above is reported again with false there, which gives the palettes their topics back.
    m_customize = std::make_unique<KQCustomizeToolbarSheet>(
        *this, m_toolbar.Config(), [this](KQToolbarConfig const& config) { m_toolbar.Arrange(config); },
        [this] {
            m_toolbar.Config().Store();
            if (m_page != nullptr)
                m_page->DoChangeSelection(false);
            if (m_hooks.changed)
                m_hooks.changed();
            // The sheet goes once its signal has returned.
            m_customizeEnd = Glib::signal_idle().connect([this] {
                // Resetting inside the sheet's own callback would destroy the object whose code is
                // still running. The idle call runs once, as it returns false, and its connection
                // is kept so that the destructor can cancel it.
                m_customize.reset();
                return false;
            });
        });
    m_customize->present();
}
