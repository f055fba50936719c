#include "KQDocumentWindow.h"

#include <gtkmm/editable.h>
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
#include "KQCommandTable.h"
#include "KQDocumentController.h"
#include "FileSystemPath.h"
#include "KQFilePanel.h"
#include "KQPageCommands.h"
#include "KQPageViewMode.h"
#include "KQPlatformDocument.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_document_window {

// The toolkit's own actions of its text widgets for the edit commands.
constexpr std::pair<EViewDelegateCommand, char const*> kTextEditActions[] = {
    {qkViewCut, "clipboard.cut"},
    {qkViewCopy, "clipboard.copy"},
    {qkViewPaste, "clipboard.paste"},
    {qkViewSelectAll, "selection.select-all"},
};

constexpr wchar_t const* kPreferences = L"Preferences";
constexpr wchar_t const* kWidthKey = L"MW_Size_Width";
constexpr wchar_t const* kHeightKey = L"MW_Size_Height";
// A stored size outside these is not a size a window had.
constexpr QKLong kSmallest = 200;
constexpr QKLong kLargest = 16384;

int StoredSize(wchar_t const* key, int fallback)
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    QKLong value = 0;
    if (!archive.OpenBlock(kPreferences) || !archive.ReadValue(key, value) || value < kSmallest || value > kLargest)
        return fallback;
    return static_cast<int>(value);
}

int DefaultViewMode()
{
    CKQApplication const* application = GetKQApplication();
    return application != nullptr ? static_cast<int>(application->GetPreferences().m_nDefaultView) : 0;
}

// The extensions of the picture files the drawing library reads.
constexpr std::string_view kPictureExtensions[] = {"png", "jpg", "jpeg", "gif", "tif", "tiff", "bmp"};

// The picture files the drawing library reads, whatever the case of their
// extensions: the panel offers no others (no PICT, which it cannot read).
std::vector<std::string> PicturePatterns()
{
    std::vector<std::string> patterns;
    for (std::string_view const extension : kPictureExtensions) {
        std::string pattern = "*.";
        for (char const c : extension)
            pattern += std::string("[") + c + static_cast<char>(c - 'a' + 'A') + "]";
        patterns.push_back(pattern);
    }
    return patterns;
}

}  // namespace kq_document_window

// Answers the page's question which pane has the keyboard focus.
class KQDocumentWindow::PaneListener : public CQKListener {
public:
    explicit PaneListener(KQDocumentWindow const& window) : m_window(window) {}
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        auto* message = QKRttiCast<CQKNotificationMessage>(n);
        if (message == nullptr || QKRttiCast<CQKDrawKernelNotificationMessage>(n) != nullptr ||
            message->GetID() != CKQVozuDevViewController::kAskFocusedPane)
            return 0;
        message->SetSecond(m_window.FocusedPane());
        return 1;
    }

private:
    KQDocumentWindow const& m_window;
};

KQDocumentWindow::KQDocumentWindow(KQPlatformDocument& document)
    : m_document(document), m_paneListener(std::make_unique<PaneListener>(*this))
{
    set_default_size(kq_document_window::StoredSize(kq_document_window::kWidthKey, kDefaultWidth),
                     kq_document_window::StoredSize(kq_document_window::kHeightKey, kDefaultHeight));
    set_show_menubar(true);
    m_outline.SetDocument(&document.Document());
    m_map.SetDocument(&document.Document());
    m_mapLayer.set_hexpand(true);
    m_mapLayer.set_vexpand(true);
    m_outlineLayer.set_vexpand(true);
    m_split.set_start_child(m_outlineLayer);
    m_split.set_end_child(m_mapLayer);
    m_split.set_resize_start_child(false);
    m_split.set_shrink_start_child(true);
    m_split.set_vexpand(true);
    m_drawer.set_size_request(-1, kDrawerHeight);
    m_drawer.append(m_zoomBar);
    m_zoomBar.SetRequestHandler([this](KQZoomChoices::SRequest request) {
        if (request.percent != 0)
            SetZoom(request.percent);
        else if (request.fit != 0)
            ZoomToFit(request.fit == KQZoomChoices::kFitToSelection);
    });
    m_content.append(m_split);
    m_content.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    m_content.append(m_drawer);
    set_child(m_content);
    m_map.signal_resize().connect(sigc::mem_fun(*this, &KQDocumentWindow::OnMapResized));
    m_split.property_position().signal_changed().connect(sigc::mem_fun(*this, &KQDocumentWindow::OnDividerMoved));
    if (KQDocumentController* controller = document.Controller())
        controller->SetChanged([this] { UpdateTitle(); });
    document.Document().SetListener(this);
    UpdateTitle();
}

KQDocumentWindow::~KQDocumentWindow()
{
    LetGoOfPage();
    m_document.Document().SetListener(nullptr);
    if (KQDocumentController* controller = m_document.Controller())
        controller->SetChanged({});
    m_map.StopDrawing();
    m_outline.StopDrawing();
}

void KQDocumentWindow::ShowFirstPage()
{
    m_registered = true;
    CKQDocument& document = m_document.Document();
    CKQVozuDevViewController* first = document.GetPageController(document.GetPage(0));
    if (first == nullptr)
        return;
    CQKView* map = nullptr;
    CQKView* grid = nullptr;
    ShowPage(first->GetProject() != nullptr ? static_cast<int>(first->GetProject()->GetID()) : -1, map, grid, true);
}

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
    if (type == static_cast<EQKUndoObjectEventType>(3)) {
        ShowFirstPage();
        return 1;
    }
    return SwitchToPage(page) ? 1 : 0;
}

bool KQDocumentWindow::SwitchToPage(int page)
{
    CKQViewManager* views = m_document.Document().GetViewManager();
    CKQVozuDevViewController* controller = views != nullptr ? views->GetController(page) : nullptr;
    if (controller == nullptr)
        return false;
    // The page shown before is handed over again without its views twice.
    LetGoOfPage();
    m_page = controller;
    if (CKQVozuDevDrawManager* map = controller->GetVozuDevDrawManager())
        map->CQKView::AddListener(m_paneListener.get());
    m_map.AddContent(controller->GetVozuDevDrawManager());
    m_outline.AddContent(controller->GetGridControl());
    CKQVozuDevViewController::ShowPlan const plan = controller->PrepareShow(kq_document_window::DefaultViewMode());
    SetViewMode(plan.viewMode);
    // A page is centred the first time it is shown, once the map has a
    // size; later showings keep where the user left it.
    m_centred = !plan.centre;
    if (!m_centred && m_map.get_width() > 0) {
        m_page->CenterMapInFrame(false, true);
        m_centred = true;
    }
    m_map.Invalidate();
    return true;
}

void KQDocumentWindow::CommitEdits()
{
    if (m_page == nullptr)
        return;
    if (CKQVozuDevDrawManager* map = m_page->GetVozuDevDrawManager(); map != nullptr && map->GetActiveInplaceEdit())
        map->PostEdit();
    else if (CKQGridControl* grid = m_page->GetGridControl(); grid != nullptr && grid->GetActiveInplaceEdit())
        grid->PostEdit();
}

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
            if (editor != nullptr)
                redo ? editor->DoRedo() : editor->DoUndo();
            return;
        }
    }
    if (CQKStateUndoManager* undo = m_document.Document().GetStateUndoManager())
        redo ? undo->Redo() : undo->Undo();
}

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
    if (mapShown && (FocusedPane() != CKQVozuDevViewController::kPaneOutline || !outlineShown))
        m_page->OnEditText();
    else if (outlineShown)
        m_page->OnEditTextOutline();
}

void KQDocumentWindow::SetZoom(int percent)
{
    constexpr int kLeast = 5;
    constexpr int kMost = 400;
    if (m_page == nullptr || percent == m_zoom)
        return;
    int const zoom = std::clamp(percent, kLeast, kMost);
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
    if (!selection && zoom > kMostForTheMap)
        zoom = kMostForTheMap;
    if (zoom == -1)
        zoom = m_zoom;
    SetZoom(zoom);
    m_page->CenterMapInFrame(selection, false);
    m_zoomBar.ShowFitted(selection ? KQZoomChoices::kFitToSelection : KQZoomChoices::kFitToMap, m_zoom);
}

void KQDocumentWindow::LastZoom()
{
    if (CanLastZoom())
        SetZoom(m_lastZoom);
}

bool KQDocumentWindow::IsLeftPaneShown() const
{
    return m_page != nullptr && GetViewMode() != kq_page_view_mode::kMapOnly;
}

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
            CommitEdits();
            m_page->OnInsertBranch(message == EKQWindowMessage::InsertSubtopic, false);
        }
        break;
    case EKQWindowMessage::InsertCallout:
        if (m_page != nullptr) {
            CommitEdits();
            m_page->OnInsertCallout();
        }
        break;
    case EKQWindowMessage::InsertPicture:
    case EKQWindowMessage::InsertPictureFromPopup:
        InsertPicture(message == EKQWindowMessage::InsertPictureFromPopup);
        break;
    case EKQWindowMessage::Minimize:
        minimize();
        break;
    case EKQWindowMessage::ZoomWindow:
        is_maximized() ? unmaximize() : maximize();
        break;
    case EKQWindowMessage::BringAllToFront:
        present();
        break;
    default:
        // The inspector, palettes, printing, export, brainstorming, page
        // bar, tools and toolbar join later.
        break;
    }
}

void KQDocumentWindow::InsertPicture(bool atClickPoint)
{
    if (m_page == nullptr)
        return;
    CommitEdits();
    SKQPanelRequest request;
    request.title = WindowString(EWindowString::InsertPictureTitle);
    request.filterName = WindowString(EWindowString::PictureFiles);
    request.patterns = kq_document_window::PicturePatterns();
    SKQPanelAnswer const answer = RunFilePanel(this, request);
    if (answer.files.empty() || m_page == nullptr)
        return;
    std::optional<std::wstring> const path = platform::filesystem::FromFileSystem(answer.files.front());
    m_page->DoImportGraphicFile(path.value_or(std::wstring()), atClickPoint);
}

void KQDocumentWindow::StepZoom(int step)
{
    SetZoom(m_zoom + step);
    CKQVozuDevDrawManager* map = m_page != nullptr ? m_page->GetVozuDevDrawManager() : nullptr;
    if (map != nullptr && map->GetSelectionManager() != nullptr && !map->GetSelectionManager()->drEmpty())
        map->ScrollToRect(map->GetAllDrawingsBoundRect(true), true, false);
}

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
    CommitEdits();
    if (CKQVozuDevDrawManager* map = m_page->GetVozuDevDrawManager())
        map->CQKView::RemoveListener(m_paneListener.get());
    m_map.RemoveContent(m_page->GetVozuDevDrawManager());
    m_outline.RemoveContent(m_page->GetGridControl());
    m_page = nullptr;
}

void KQDocumentWindow::OnMapResized(int width, int)
{
    if (m_centred || width <= 0 || m_page == nullptr)
        return;
    m_centred = true;
    m_page->CenterMapInFrame(false, true);
}

void KQDocumentWindow::OnDividerMoved()
{
    using namespace kq_page_view_mode;
    int const mode = GetViewMode();
    if (m_layingOut || m_page == nullptr || (mode != kOutlineAndMap && mode != kClipartAndMap))
        return;
    // A divider dragged to an edge closes that pane; anywhere else the
    // left pane's width is remembered for the next time it opens.
    int const position = m_split.get_position();
    int const width = m_split.get_width();
    bool const leftShown = position > 0;
    bool const mapShown = width <= 0 || position < width;
    if (leftShown && mapShown) {
        (mode == kOutlineAndMap ? m_outlineWidth : m_clipartWidth) = position;
        return;
    }
    int focus = kPaneUnchanged;
    int const next = ModeAfterDividerMove(leftShown, mapShown, m_leftTab, focus);
    m_page->SetViewMode(next);
    m_outlineLayer.set_visible(next != kMapOnly);
    m_mapLayer.set_visible(next != kOutlineOnly);
    GiveFocus(focus);
}

void KQDocumentWindow::SetViewMode(int mode)
{
    using namespace kq_page_view_mode;
    if (!IsViewMode(mode))
        return;
    Layout const layout = LayoutOf(mode);
    if (m_page != nullptr) {
        m_page->SetViewMode(mode);
        if (layout.activePane != kPaneUnchanged)
            m_page->SetSelectionSource(layout.activePane);
    }
    if (layout.leftTab != kTabUnchanged)
        m_leftTab = layout.leftTab;
    m_layingOut = true;
    m_outlineLayer.set_visible(layout.leftShown);
    m_mapLayer.set_visible(layout.mapShown);
    if (layout.leftShown && layout.mapShown) {
        int defaultWidth = 0;
        int defaultHeight = 0;
        get_default_size(defaultWidth, defaultHeight);
        double const width = m_split.get_width() > 0 ? m_split.get_width() : defaultWidth;
        double& remembered = mode == kClipartAndMap ? m_clipartWidth : m_outlineWidth;
        remembered = LeftPaneWidth(width, remembered);
        m_split.set_position(static_cast<int>(remembered));
    }
    m_layingOut = false;
    GiveFocus(layout.focus);
}

int KQDocumentWindow::GetViewMode() const
{
    if (m_page != nullptr && m_page->GetViewMode() != CKQVozuDevViewController::kViewModeNotSet)
        return m_page->GetViewMode();
    return kq_document_window::DefaultViewMode();
}

void KQDocumentWindow::GiveFocus(int pane)
{
    if (pane == kq_page_view_mode::kMapPane)
        m_map.grab_focus();
    else if (pane == kq_page_view_mode::kOutlinePane)
        m_outline.grab_focus();
}

void KQDocumentWindow::UpdateTitle()
{
    KQDocumentController const* controller = m_document.Controller();
    bool const modified = controller != nullptr && controller->IsModified();
    set_title(platform::text::WideToUtf8((modified ? L"*" : L"") + m_document.DisplayName()));
}

void KQDocumentWindow::StoreSize() const
{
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
    if (m_page == nullptr || m_page->IsTextEditing())
        return false;
    if (focus != nullptr && (dynamic_cast<Gtk::Editable*>(focus) != nullptr || dynamic_cast<Gtk::TextView*>(focus) != nullptr))
        return false;
    int const id = command == qkViewCut     ? kq_command::kEditCut
                   : command == qkViewCopy  ? kq_command::kEditCopy
                   : command == qkViewPaste ? kq_command::kEditPaste
                                            : 0;
    SKQPageCommand const* row = id != 0 ? FindKQPageClipboardCommand(id) : nullptr;
    if (row == nullptr)
        return false;
    if (row->enabled(*m_page))
        row->run(*m_page);
    return true;
}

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
