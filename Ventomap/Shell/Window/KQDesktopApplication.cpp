#include "KQDesktopApplication.h"

#include "KQDlgTextNoteFloat.h"
#include "KQFontPanel.h"

#include <glibmm/main.h>
#include <gtkmm/recentmanager.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "CKQApplication.h"
#include "KQDlgFindReplace.h"
#include "CKQDocument.h"
#include "CKQVozuDevViewController.h"
#include "CQKApplication.h"
#include "FileSystemPath.h"
#include "KQCommandTable.h"
#include "KQDocumentController.h"
#include "KQDocumentFormats.h"
#include "KQDocumentPath.h"
#include "KQDesktopPasteboard.h"
#include "KQDlgProgress.h"
#include "KQDocumentWindow.h"
#include "KQPageCommands.h"
#include "KQAppDialogWindows.h"
#include "KQSymbolSetFollower.h"
#include "KQPalettes.h"
#include "KQSpellingPanel.h"
#include "KQPlatformDocument.h"
#include "MessageBox.h"
#include "MessageBoxPlan.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_desktop_application {

// A critical notice with its OK button.
constexpr int kCriticalNotice = 0x301;
// Save, Don't Save and Cancel.
constexpr int kSaveDontSaveCancel = 64 | 32 | 2;
constexpr char const* kApplicationId = "org.ventomap.Ventomap";
std::string Utf8(std::wstring const& text)
{
    return platform::text::WideToUtf8(text);
}

CQKApplication* Framework()
{
    return dynamic_cast<CQKApplication*>(IQKApplication::GetApplication());
}

IQKDocument* ContentOf(KQPlatformDocument const* document)
{
    return document != nullptr ? &document->Document() : nullptr;
}

}  // namespace kq_desktop_application

KQDesktopApplication::KQDesktopApplication(CKQApplication& model, std::vector<std::string> files)
    : m_model(model), m_files(std::move(files))
{
    if (CQKApplication* framework = kq_desktop_application::Framework())
        framework->SetBridge(this);
    RegisterDialogs();
    m_symbolSetFollower = std::make_unique<KQSymbolSetFollower>(m_model.GetSymbolManager(),
                                                                [this] { ShowSymbolsOfTheChosenSet(); });
}

KQDesktopApplication::~KQDesktopApplication()
{
    if (CQKApplication* framework = kq_desktop_application::Framework(); framework != nullptr &&
                                                                          framework->GetBridge() == this)
        framework->SetBridge(nullptr);
    m_recentChanged.disconnect();
    m_findWindow.reset();
    m_appDialogs.reset();
    m_symbolSetFollower.reset();
    // Windows go before their documents, every one before the toolkit's
    // application object.
    DropPanels();
    m_documents.clear();
    m_closing.clear();
    ReleasePanels();
}

int KQDesktopApplication::Run()
{
    // One process per session bus: a second start hands its files to the
    // running one and ends. Without a bus the application is not
    // registered and every start is a process of its own.
    m_application = Gtk::Application::create(kq_desktop_application::kApplicationId,
                                              Gio::Application::Flags::HANDLES_OPEN);
    m_application->signal_startup().connect(sigc::mem_fun(*this, &KQDesktopApplication::OnStartup));
    m_application->signal_activate().connect(sigc::mem_fun(*this, &KQDesktopApplication::OnActivate));
    m_application->signal_open().connect(sigc::mem_fun(*this, &KQDesktopApplication::OnOpen));
    m_application->signal_shutdown().connect(sigc::mem_fun(*this, &KQDesktopApplication::OnShutdown));
    std::vector<std::string> arguments{"ventomap"};
    // Everything after "--" is a file, whatever its name looks like.
    if (!m_files.empty())
        arguments.emplace_back("--");
    arguments.insert(arguments.end(), m_files.begin(), m_files.end());
    m_files.clear();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return m_application->run(static_cast<int>(arguments.size()), argv.data());
}

void KQDesktopApplication::OnStartup()
{
    m_recentMenu = Gio::Menu::create();
    m_progress = std::make_unique<KQDlgProgress>();
    m_progress->SetOwnerFinder([this]() -> Gtk::Window* { return MainDocumentWindow(); });
    KQPlatformDocument::SetSharedProgress(m_progress.get());
    LoadFolders();
    InstallDesktopClipboard();
    AddActions();
    MakePanels();
    LoadThemeItems();
    m_application->set_menubar(BuildMenuBar());
    for (SKQCommand const& command : KQCommands())
        if (*command.accelerator != '\0' && !IsPlainKey(command.accelerator))
            m_application->set_accel_for_action(command.action, command.accelerator);
    // The recent list is shared by the process: the connection goes with
    // the application's shutdown.
    m_recentChanged = Gtk::RecentManager::get_default()->signal_changed().connect([this] { UpdateRecentMenu(); });
    UpdateRecentMenu();
}

void KQDesktopApplication::OnActivate()
{
    // A second start without files gives the running program a new map.
    if (m_started) {
        NewMap();
        return;
    }
    // The restore and start-up windows may run before any map's window:
    // the application stays.
    m_application->hold();
    Launch();
    if (m_documents.empty())
        RunStartupAction();
    m_application->release();
}

void KQDesktopApplication::OnOpen(std::vector<Glib::RefPtr<Gio::File>> const& files, Glib::ustring const&)
{
    // Alerts about files may run before any window: the application stays.
    m_application->hold();
    if (!m_started)
        Launch();
    for (auto const& file : files)
        if (file)
            OpenFile(file->get_path());
    if (m_documents.empty())
        RunStartupAction();
    m_application->release();
}

void KQDesktopApplication::OnShutdown()
{
    m_fontPanel.reset();
    m_recentChanged.disconnect();
    // The palettes stop following before the windows go.
    DropPanels();
    m_documents.clear();
    m_closing.clear();
    KQPlatformDocument::SetSharedProgress(nullptr);
    m_progress.reset();
    RemoveDesktopClipboard();
    if (!m_preferencesStored) {
        m_preferencesStored = true;
        StoreFolders();
        m_model.StorePreferences();
    }
}

KQPlatformDocument* KQDesktopApplication::NewMap()
{
    auto document = std::make_unique<KQPlatformDocument>();
    if (!document->MakeNewMap())
        return nullptr;
    NameUntitled(*document);
    return Show(std::move(document));
}

KQPlatformDocument* KQDesktopApplication::NewFromPreferences()
{
    SKQAppPreferences const& preferences = m_model.GetPreferences();
    if (preferences.m_nNewDocAction == 0)
        return NewMap();
    if (preferences.m_nNewDocAction != 1)
        return nullptr;
    std::optional<std::string> const bytes = platform::filesystem::ToFileSystem(preferences.m_strTemplatePath);
    return bytes && !bytes->empty() ? OpenFile(*bytes) : nullptr;
}

void KQDesktopApplication::NameUntitled(KQPlatformDocument& document)
{
    if (++m_untitledCount > 1)
        document.SetUntitledName(std::wstring(WindowString(EWindowString::Untitled)) + L" " +
                                 std::to_wstring(m_untitledCount));
}

KQPlatformDocument* KQDesktopApplication::OpenFile(std::string const& bytes)
{
    SKQDocumentPath const path = CanonicalDocumentPath(bytes);
    if (path.refusal != EKQPathRefusal::None) {
        Alert(WindowString(EWindowString::NameNotUtf8), kq_desktop_application::kCriticalNotice);
        return nullptr;
    }
    if (KQPlatformDocument* open = FindByPath(path.path)) {
        if (KQDocumentWindow* window = open->Window())
            window->present();
        return open;
    }
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(bytes), error)) {
        Alert(WindowString(EWindowString::FileMissing, path.path), kq_desktop_application::kCriticalNotice);
        return nullptr;
    }
    auto document = std::make_unique<KQPlatformDocument>();
    SKQOpenOutcome const opened = ReadDocumentFromFile(&document->Open(), path.path);
    if (opened.result == 0) {
        // The document is dropped; the file was only read.
        if (opened.message != EKQOpenMessage::None) {
            int const answer = Alert(OpenMessageText(opened.message), OpenMessageFlags(opened.message));
            // A file of a later version: Yes looks for an update.
            if (opened.message == EKQOpenMessage::NewerVersion && answer == platform::gtk::MessageBoxPlan::kYesOrSave)
                CheckForUpdate();
        } else
            Alert(WindowString(EWindowString::CantOpen, path.path) + L"\n" + document->Open().GetLastError(),
                  kq_desktop_application::kCriticalNotice);
        return nullptr;
    }
    if (opened.takesFilePath) {
        document->SetCanonicalPath(path.path);
        NoteRecent(path.path);
    } else {
        // A template, an import or a salvage stands for no file: its first
        // save asks for one, and its autosave copy is an untitled one.
        document->Document().SetDocumentPath({});
        NameUntitled(*document);
    }
    if (opened.message != EKQOpenMessage::None)
        Alert(OpenMessageText(opened.message), OpenMessageFlags(opened.message));
    return Show(std::move(document));
}

KQPlatformDocument* KQDesktopApplication::Show(std::unique_ptr<KQPlatformDocument> owned, int width, int height)
{
    KQPlatformDocument* document = owned.get();
    m_documents.push_back(std::move(owned));
    KQDocumentWindow& window = document->MakeWindow();
    if (width > 0 && height > 0)
        window.set_default_size(width, height);
    ValidateBeforeShortcuts(window);
    m_application->add_window(window);
    window.signal_close_request().connect(
        [this, document] {
            CloseDocument(document);
            return true;
        },
        false);
    window.property_is_active().signal_changed().connect([this, &window] {
        // A palette or dialog becoming active leaves the main window.
        if (window.is_active()) {
            m_main.Activated(&window, true);
            PalettesFollow(window);
            window.ActivateClipart();
            window.MapView().AnnouncePointer();
        }
        ScheduleCommandUpdate(EKQCommandChange::Window);
        // Coming to the front (a sheet or dialog over it just closed), the
        // window's commands are validated at once: a key pressed right
        // after reaches the shortcuts before any idle pass could run.
        if (window.is_active())
            ValidateCommands();
    });
    BeginWindowSetUp();
    m_main.Activated(&window, true);
    PalettesFollow(window);
    FilterKeys(window);
    KQDocumentWindow::SHooks hooks;
    hooks.resetState = [this] {
        if (KQDocumentWindow* main = MainDocumentWindow())
            main->UpdateToolbarMode();
    };
    hooks.themeSaved = [this](std::wstring const& path) { AddSavedTheme(path); };
    hooks.changed = [this] { ScheduleCommandUpdate(EKQCommandChange::Document); };
    hooks.themeItems = [this] { return m_themeItems; };
    hooks.selectionChanged = [this, &window] {
        if (&window == MainDocumentWindow())
            RefreshFontPanel();
    };
    hooks.textColour = [this] { ChooseTextColour(); };
    hooks.fontPanel = [this] { ToggleFontPanel(); };
    hooks.inspector = [this](int pane) { ShowInspector(pane); };
    hooks.colourWell = [this](bool fill) { OpenColourWell(fill); };
    hooks.help = [this](std::wstring const& anchor) { OpenHelp(platform::text::WideToUtf8(anchor)); };
    window.SetHooks(std::move(hooks));
    RestoreInspector();
    TextNotes();
    if (KQDocumentController* controller = document->Controller()) {
        // The unsaved mark enables Revert; the window drops the callback
        // when it goes.
        controller->SetChanged([this, &window] {
            window.UpdateTitle();
            ScheduleCommandUpdate(EKQCommandChange::Document);
        });
        // The framework's close with the question closes as the menu does.
        controller->SetCloseWithAsk([this, document] { return CloseDocument(document); });
    }
    window.ShowFirstPage();
    EndWindowSetUp(window);
    window.present();
    ScheduleCommandUpdate();
    return document;
}

KQPlatformDocument* KQDesktopApplication::FindByPath(std::wstring const& canonicalPath) const
{
    for (auto const& document : m_documents)
        if (!document->CanonicalPath().empty() && document->CanonicalPath() == canonicalPath)
            return document.get();
    return nullptr;
}

KQPlatformDocument* KQDesktopApplication::ActiveDocument() const
{
    // The main window's document; before any window was active (a display
    // without a window manager gives none the focus) the newest.
    if (KQDocumentWindow const* main = m_main.Main())
        for (auto const& document : m_documents)
            if (document->Window() == main)
                return document.get();
    return m_documents.empty() ? nullptr : m_documents.back().get();
}

int KQDesktopApplication::Alert(std::wstring const& text, int flags)
{
    KQPlatformDocument const* active = ActiveDocument();
    return platform::gtk::RunMessageBox(active != nullptr ? active->Window() : nullptr, text,
                                 WindowString(EWindowString::AppTitle), flags);
}

bool KQDesktopApplication::CloseDocument(KQPlatformDocument* document)
{
    if (document->Window() == nullptr)
        return true;
    // Closing a window in brainstorm mode leaves the mode; the window stays.
    if (document->Window()->IsBrainstormMode()) {
        document->Window()->FinishBrainstorm();
        return false;
    }
    if (!MayClose(*document))
        return false;
    Close(document);
    return true;
}

bool KQDesktopApplication::MayClose(KQPlatformDocument& document)
{
    KQDocumentWindow* window = document.Window();
    if (window == nullptr)
        return true;
    window->CommitEdits();
    KQDocumentController const* controller = document.Controller();
    if (controller == nullptr || !controller->IsModified())
        return true;
    window->present();
    int const answer = platform::gtk::RunMessageBox(
        window, WindowString(EWindowString::SaveQuestionDetail),
        WindowString(EWindowString::SaveQuestion, document.DisplayName()),
        kq_desktop_application::kSaveDontSaveCancel);
    if (answer == platform::gtk::MessageBoxPlan::kNoOrDontSave)
        return true;
    // Save keeps the window when the save was cancelled or failed.
    return answer == platform::gtk::MessageBoxPlan::kYesOrSave && Save(document);
}

void KQDesktopApplication::Close(KQPlatformDocument* document)
{
    KQDocumentWindow* window = document->Window();
    if (window == nullptr)
        return;
    window->StoreSize();
    PalettesLetGo(*window);
    m_main.Closed(window);
    window->set_visible(false);
    DropDocumentLater(document);
}

void KQDesktopApplication::DropDocumentLater(KQPlatformDocument* document)
{
    auto const found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [document](auto const& owned) { return owned.get() == document; });
    if (found == m_documents.end())
        return;
    // Gone from the open documents at once; the window itself goes on idle,
    // not from inside its own signal.
    m_closing.push_back(std::move(*found));
    m_documents.erase(found);
    Glib::signal_idle().connect_once([this, document] {
        std::erase_if(m_closing, [document](auto const& owned) { return owned.get() == document; });
    });
    ScheduleCommandUpdate();
}

void KQDesktopApplication::Quit()
{
    if (!CloseAll())
        return;
    SaveInspectorState();
    SaveTextNoteState();
    m_application->quit();
}

IQKDocument* KQDesktopApplication::NewDocument()
{
    return kq_desktop_application::ContentOf(NewMap());
}

IQKDocument* KQDesktopApplication::OpenDocument(wchar_t const* path)
{
    std::optional<std::string> const bytes = path != nullptr ? platform::filesystem::ToFileSystem(path) : std::nullopt;
    return bytes ? kq_desktop_application::ContentOf(OpenFile(*bytes)) : nullptr;
}

IQKDocument* KQDesktopApplication::GetDocument(unsigned index)
{
    return index < m_documents.size() ? kq_desktop_application::ContentOf(m_documents[index].get()) : nullptr;
}

IQKDocument* KQDesktopApplication::GetDocument(wchar_t const* path)
{
    std::optional<std::string> const bytes = path != nullptr ? platform::filesystem::ToFileSystem(path) : std::nullopt;
    if (!bytes)
        return nullptr;
    SKQDocumentPath const canonical = CanonicalDocumentPath(*bytes);
    if (canonical.refusal != EKQPathRefusal::None)
        return nullptr;
    return kq_desktop_application::ContentOf(FindByPath(canonical.path));
}

IQKDocument* KQDesktopApplication::GetActiveDocument()
{
    return kq_desktop_application::ContentOf(ActiveDocument());
}

bool KQDesktopApplication::CloseAll()
{
    std::vector<KQPlatformDocument*> open;
    for (auto const& document : m_documents)
        open.push_back(document.get());
    // Brainstorms end first (their themes named), so the question about
    // unsaved changes covers what they did.
    for (KQPlatformDocument* document : open)
        if (KQDocumentWindow* window = document->Window(); window != nullptr && window->IsBrainstormMode())
            window->FinishBrainstorm();
    // Every window agrees first; a window kept ends it with none closed.
    for (KQPlatformDocument* document : open)
        if (!MayClose(*document))
            return false;
    for (KQPlatformDocument* document : open)
        Close(document);
    return true;
}

bool KQDesktopApplication::SaveAll()
{
    std::vector<KQPlatformDocument*> open;
    for (auto const& document : m_documents)
        open.push_back(document.get());
    bool all = true;
    for (KQPlatformDocument* document : open) {
        KQDocumentController const* controller = document->Controller();
        if (controller != nullptr && controller->IsModified())
            all = Save(*document) && all;
    }
    return all;
}

void KQDesktopApplication::ShowSymbolsOfTheChosenSet()
{
    for (auto const& document : m_documents) {
        CKQDocument& shown = document->Document();
        for (int page = 0; page < shown.GetPageCount(); ++page)
            if (CKQVozuDevViewController* controller = shown.GetPageController(shown.GetPage(page)))
                controller->LoadAdequateIcons();
    }
}
