#include "KQDocumentWindow.h"

#include <gtkmm/separator.h>

#include <algorithm>
#include <utility>

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CKQGridControl.h"
#include "CKQViewManager.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKPreferencesArch.h"
#include "IKJProject.h"
#include "KQDocumentController.h"
#include "KQPlatformDocument.h"
#include "MessageBox.h"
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
// The left pane's share of the split in modes 2 and 3.
constexpr double kOutlineShare = 0.4;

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

}  // namespace kq_document_window

KQDocumentWindow::KQDocumentWindow(KQPlatformDocument& document) : m_document(document)
{
    set_default_size(kq_document_window::StoredSize(kq_document_window::kWidthKey, kDefaultWidth),
                     kq_document_window::StoredSize(kq_document_window::kHeightKey, kDefaultHeight));
    set_show_menubar(true);
    m_outline.SetDocument(&document.Document());
    m_map.SetDocument(&document.Document());
    m_map.set_hexpand(true);
    m_map.set_vexpand(true);
    m_outline.set_vexpand(true);
    m_split.set_start_child(m_outline);
    m_split.set_end_child(m_map);
    m_split.set_resize_start_child(false);
    m_split.set_shrink_start_child(true);
    m_split.set_vexpand(true);
    m_drawer.set_size_request(-1, kDrawerHeight);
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
    m_map.AddContent(controller->GetVozuDevDrawManager());
    m_outline.AddContent(controller->GetGridControl());
    SetViewMode(kq_document_window::DefaultViewMode());
    m_centred = false;
    if (m_map.get_width() > 0) {
        m_page->CenterMapInFrame(false, true);
        m_centred = true;
    }
    m_map.Invalidate();
    return true;
}

void KQDocumentWindow::LetGoOfPage()
{
    if (m_page == nullptr)
        return;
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
    if (m_viewMode < 2)
        return;
    // The divider dragged to the edge closes the left pane; anywhere else
    // its width is remembered for the next time the pane opens.
    int const position = m_split.get_position();
    if (position <= 0)
        m_viewMode = 0;
    else
        m_outlineWidth = position;
}

void KQDocumentWindow::SetViewMode(int mode)
{
    if (mode < 0 || mode > 3)
        return;
    m_viewMode = mode;
    m_outline.set_visible(mode != 0);
    m_map.set_visible(mode != 1);
    if (mode >= 2) {
        int defaultWidth = 0;
        int defaultHeight = 0;
        get_default_size(defaultWidth, defaultHeight);
        int const width = m_split.get_width() > 0 ? m_split.get_width() : defaultWidth;
        int const share = std::min(static_cast<int>(kq_document_window::kOutlineShare * width), kOutlineMaxWidth);
        m_outlineWidth = std::max(m_outlineWidth, share);
        m_split.set_position(m_outlineWidth);
    }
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

bool KQDocumentWindow::MayClose()
{
    KQDocumentController const* controller = m_document.Controller();
    if (controller == nullptr || !controller->IsModified())
        return true;
    // Until saving from the window exists the question offers to drop the
    // changes or keep the window.
    constexpr int kCancelDontSave = 2 | 32;
    int const answer = platform::gtk::RunMessageBox(
        this, WindowString(EWindowString::SaveQuestionDetail),
        WindowString(EWindowString::SaveQuestion, m_document.DisplayName()), kCancelDontSave);
    return answer == platform::gtk::MessageBoxPlan::kNoOrDontSave;
}

void KQDocumentWindow::RunEditCommand(EViewDelegateCommand command)
{
    Gtk::Widget* focus = get_focus();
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
