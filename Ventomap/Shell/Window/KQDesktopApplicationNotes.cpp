// The text-note palette of the application and the following of topic
// links: the note view, bound to the text-note controller of the
// application's dialog factory, fills the shared notes palette's window;
// typed text is handed over when that window stops being the active one.
// The palette's size is kept at quit. A link clicked on a page is followed
// in the window that shows the page; a link that would run a program asks
// before it runs.

#include "KQDesktopApplication.h"

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CKQPreferencesDlgController.h"
#include "CKQTextNoteDlgController.h"
#include "CQKDialogFactory.h"
#include "FileSystemPath.h"
#include "IQKKernel.h"
#include "KJProjectManager.h"
#include "KQAppFunctions.h"
#include "KQDlgTextNoteFloat.h"
#include "KQDocumentWindow.h"
#include "KQFilePanel.h"
#include "KQHyperlinkFollower.h"
#include "KQPaletteWindow.h"
#include "KQPalettes.h"
#include "KQPlatformDocument.h"
#include "KQTextNoteState.h"
#include "KQXdgEmailClient.h"
#include "LinkStrings.h"
#include "MessageBox.h"
#include "MessageBoxPlan.h"
#include "WindowStrings.h"

namespace kq_desktop_application_notes {

constexpr int kNotice = 0x001;
constexpr int kYesNo = 4 | 8;
constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;

bool Ask(Gtk::Window* parent, std::wstring const& question)
{
    return platform::gtk::RunMessageBox(parent, question, WindowString(EWindowString::AppTitle), kYesNo) ==
           platform::gtk::MessageBoxPlan::kYesOrSave;
}

void Tell(Gtk::Window* parent, std::wstring const& message)
{
    platform::gtk::RunMessageBox(parent, message, WindowString(EWindowString::AppTitle), kNotice);
}

std::optional<std::wstring> ChooseNewTarget(Gtk::Window* parent, bool folder)
{
    SKQPanelRequest request;
    request.title = LinkString(folder ? ELinkString::ChooseFolder : ELinkString::ChooseFile);
    request.folders = folder;
    SKQPanelAnswer const answer = RunFilePanel(parent, request);
    if (answer.files.empty())
        return std::nullopt;
    return platform::filesystem::FromFileSystem(answer.files.front());
}

CKQTextNoteDlgController* NoteController(CKQApplication& model)
{
    return dynamic_cast<CKQTextNoteDlgController*>(
        model.GetDialogFactory().GetDlgController(CKQTextNoteDlgController::kDialogID));
}

CKJProjectManager* PagesOf(CKQDocument& document)
{
    IQKKernel* kernel = document.GetKernel();
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    return objects != nullptr ? objects->GetManager<CKJProjectManager>() : nullptr;
}

// What an empty note starts with: the nickname and ": " while the user
// signs notes, read when the note is shown so a change in Preferences
// applies to the next note at once. An empty nickname is the user's name.
std::wstring EmptyNoteStart(SKQAppPreferences const& preferences)
{
    if (preferences.m_bUseNickName == 0)
        return {};
    std::wstring const name = preferences.m_strNickName.empty() ? CKQPreferencesDlgController::SystemUserName()
                                                                 : preferences.m_strNickName;
    return name.empty() ? std::wstring() : name + L": ";
}

// The window's own dialogs, where a broken topic link's chooser comes from.
CQKDialogFactory* DocumentDialogs(KQDocumentWindow& window)
{
    return &window.DialogFactory();
}

}  // namespace kq_desktop_application_notes

void KQDesktopApplication::RegisterNotesAndLinks()
{
    namespace notes = kq_desktop_application_notes;
    m_model.GetDialogFactory().AddDlgController(CKQTextNoteDlgController::kDialogID, new CKQTextNoteDlgController);
    auto* functions = dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions());
    if (functions == nullptr)
        return;
    functions->SetRunConfirmation([this](std::wstring const& target) {
        KQDocumentWindow* window = MainDocumentWindow();
        return notes::Ask(window, LinkString(ELinkString::RunQuestion, target));
    });
    functions->SetRepairPanel([this](std::wstring const&, bool folder) {
        return notes::ChooseNewTarget(MainDocumentWindow(), folder);
    });
    functions->SetTextNoteFocus([this] { ShowTextNotes(); });
    functions->SetLinkFollower(
        [this](IKJTask* task, CKQVozuDevViewController* page) { FollowHyperLink(task, page); });
}

KQDlgTextNoteFloat* KQDesktopApplication::TextNotes()
{
    namespace notes = kq_desktop_application_notes;
    if (m_palettes == nullptr)
        return nullptr;
    if (!m_textNotes) {
        CKQTextNoteDlgController* controller = notes::NoteController(m_model);
        if (controller == nullptr)
            return nullptr;
        KQPaletteWindow& window = m_palettes->Window(EKQPalette::Notes);
        m_textNotes = std::make_unique<KQDlgTextNoteFloat>();
        m_textNotes->SetEmptyNoteStart([this] { return notes::EmptyNoteStart(m_model.GetPreferences()); });
        controller->SetDialog(m_textNotes.get());
        // GTK places no top-level window itself: only the size comes back.
        std::optional<kq_text_note_state::Frame> const frame = kq_text_note_state::Load();
        window.set_default_size(frame ? static_cast<int>(frame->width) : notes::kDefaultWidth,
                                frame ? static_cast<int>(frame->height) : notes::kDefaultHeight);
        window.set_resizable(true);
        window.SetContent(&m_textNotes->widget());
        window.SetTextView(&m_textNotes->getTextNoteView());
        // The typing ends when the palette stops being the active window.
        window.property_is_active().signal_changed().connect([this, &window] {
            if (!window.is_active())
                if (CKQTextNoteDlgController* notesController = kq_desktop_application_notes::NoteController(m_model))
                    notesController->CommitTyped();
        });
        controller->DestroyDlgData();
        // The palettes show the selection of the page in front.
        if (KQDocumentWindow* main = MainDocumentWindow())
            main->ReportSelection();
    }
    return m_textNotes.get();
}

void KQDesktopApplication::ShowTextNotes()
{
    if (TextNotes() == nullptr)
        return;
    KQPalette& palette = m_palettes->Set().Palette(EKQPalette::Notes);
    palette.SetVisible(true);
    palette.Show();
    m_palettes->Window(EKQPalette::Notes).present();
    m_textNotes->getTextNoteView().grab_focus();
}

void KQDesktopApplication::SaveTextNoteState()
{
    if (m_textNotes == nullptr || m_palettes == nullptr)
        return;
    KQPaletteWindow& window = m_palettes->Window(EKQPalette::Notes);
    int width = 0;
    int height = 0;
    window.get_default_size(width, height);
    if (window.get_width() > 0)
        width = window.get_width();
    if (window.get_height() > 0)
        height = window.get_height();
    kq_text_note_state::Save(kq_text_note_state::Frame{0.0, 0.0, double(width), double(height)},
                             m_palettes->Set().Palette(EKQPalette::Notes).IsVisible());
}

void KQDesktopApplication::ReleaseTextNotes()
{
    if (CKQTextNoteDlgController* controller = kq_desktop_application_notes::NoteController(m_model)) {
        controller->CommitTyped();
        if (controller->GetDialog() == m_textNotes.get())
            controller->SetDialog(nullptr);
    }
    if (m_palettes != nullptr)
        m_palettes->Window(EKQPalette::Notes).SetContent(nullptr);
    m_textNotes.reset();
}

void KQDesktopApplication::FollowHyperLink(IKJTask* task, CKQVozuDevViewController* page)
{
    namespace notes = kq_desktop_application_notes;
    KQDocumentWindow* window = nullptr;
    KQPlatformDocument* shown = nullptr;
    for (auto const& document : m_documents)
        if (KQDocumentWindow* candidate = document->Window(); candidate != nullptr && candidate->Page() == page) {
            window = candidate;
            shown = document.get();
        }
    if (window == nullptr)
        return;
    SKQLinkHooks hooks;
    hooks.showPage = [window](int index) {
        window->ActivatePage(index);
        return window->Page();
    };
    hooks.ask = [window](std::wstring const& question) { return notes::Ask(window, question); };
    hooks.tell = [window](std::wstring const& message) { notes::Tell(window, message); };
    hooks.mail = [](std::wstring const& to, std::wstring const& subject, std::wstring const& text) {
        KQXdgEmailClient client;
        SKQMailMessage message;
        message.to = to;
        message.subject = subject;
        message.text = text;
        return client.IsAvailable() && client.Open(message);
    };
    KQHyperlinkFollower follower(notes::PagesOf(shown->Document()), IKQAppFunctions::GetKQAppFunctions(),
                                 notes::DocumentDialogs(*window), std::move(hooks));
    follower.ActivateHyperLink(task);
}
