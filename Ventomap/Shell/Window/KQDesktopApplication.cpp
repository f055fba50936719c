#include "KQDesktopApplication.h"

#include <glibmm/main.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CQKApplication.h"
#include "FileSystemPath.h"
#include "KQCommandTable.h"
#include "KQDocumentFormats.h"
#include "KQDocumentPath.h"
#include "KQDesktopPasteboard.h"
#include "KQDocumentWindow.h"
#include "KQPlatformDocument.h"
#include "MessageBox.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_desktop_application {

// The edit commands as the framework's view-delegate commands.
constexpr std::pair<int, EViewDelegateCommand> kEditCommands[] = {
    {kq_command::kEditCut, qkViewCut},
    {kq_command::kEditCopy, qkViewCopy},
    {kq_command::kEditPaste, qkViewPaste},
    {kq_command::kEditSelectAll, qkViewSelectAll},
};

// A critical notice with its OK button.
constexpr int kCriticalNotice = 0x301;

std::string Utf8(std::wstring const& text)
{
    return platform::text::WideToUtf8(text);
}

// "app.new" -> "new".
std::string ActionName(char const* action)
{
    std::string_view const full(action);
    std::size_t const dot = full.find('.');
    return std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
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
}

KQDesktopApplication::~KQDesktopApplication()
{
    if (CQKApplication* framework = kq_desktop_application::Framework(); framework != nullptr &&
                                                                          framework->GetBridge() == this)
        framework->SetBridge(nullptr);
    // Windows go before their documents, every one before the toolkit's
    // application object.
    m_documents.clear();
    m_closing.clear();
}

int KQDesktopApplication::Run()
{
    // No application ID: nothing is registered on a session bus, and every
    // start is a process of its own.
    m_application = Gtk::Application::create(Glib::ustring(), Gio::Application::Flags::NON_UNIQUE);
    m_application->signal_startup().connect(sigc::mem_fun(*this, &KQDesktopApplication::OnStartup));
    m_application->signal_activate().connect(sigc::mem_fun(*this, &KQDesktopApplication::OnActivate));
    m_application->signal_shutdown().connect(sigc::mem_fun(*this, &KQDesktopApplication::OnShutdown));
    char name[] = "ventomap";
    char* argv[] = {name, nullptr};
    return m_application->run(1, argv);
}

void KQDesktopApplication::OnStartup()
{
    InstallDesktopClipboard();
    AddActions();
    m_application->set_menubar(BuildMenuBar());
    for (SKQCommand const& command : KQCommands())
        if (*command.accelerator != '\0')
            m_application->set_accel_for_action(command.action, command.accelerator);
}

void KQDesktopApplication::OnActivate()
{
    // Alerts about files may run before any window: the application stays.
    m_application->hold();
    std::vector<std::string> const files = std::move(m_files);
    m_files.clear();
    for (std::string const& file : files)
        OpenFile(file);
    if (m_documents.empty())
        RunStartupAction();
    m_application->release();
}

void KQDesktopApplication::OnShutdown()
{
    m_documents.clear();
    m_closing.clear();
    RemoveDesktopClipboard();
    if (!m_preferencesStored) {
        m_preferencesStored = true;
        m_model.StorePreferences();
    }
}

void KQDesktopApplication::AddActions()
{
    auto add = [this](int id, auto handler) {
        SKQCommand const* command = FindKQCommand(id);
        if (command == nullptr)
            return;
        auto action = Gio::SimpleAction::create(kq_desktop_application::ActionName(command->action));
        action->signal_activate().connect([handler](Glib::VariantBase const&) { handler(); });
        m_application->add_action(action);
        m_actions[id] = action;
    };
    add(kq_command::kFileNew, [this] { NewMap(); });
    add(kq_command::kFileClose, [this] {
        if (KQPlatformDocument* document = ActiveDocument())
            CloseDocument(document);
    });
    add(kq_command::kAppExit, [this] { Quit(); });
    for (auto const& [id, edit] : kq_desktop_application::kEditCommands)
        add(id, [this, edit = edit] {
            if (KQPlatformDocument* document = ActiveDocument(); document != nullptr && document->Window() != nullptr)
                document->Window()->RunEditCommand(edit);
        });
    ScheduleCommandUpdate();
}

Glib::RefPtr<Gio::Menu> KQDesktopApplication::BuildMenuBar() const
{
    auto bar = Gio::Menu::create();
    std::span<SKQCommandMenu const> const menus = KQCommandMenus();
    for (std::size_t index = 0; index < menus.size(); ++index) {
        auto menu = Gio::Menu::create();
        for (SKQCommand const& command : KQCommands())
            if (command.menu == static_cast<int>(index))
                menu->append(kq_desktop_application::Utf8(CommandLabel(command)), command.action);
        bar->append_submenu(kq_desktop_application::Utf8(CommandMenuLabel(menus[index])), menu);
    }
    return bar;
}

void KQDesktopApplication::ScheduleCommandUpdate()
{
    if (m_commandUpdatePending)
        return;
    m_commandUpdatePending = true;
    Glib::signal_idle().connect_once([this] {
        m_commandUpdatePending = false;
        for (auto& [id, action] : m_actions)
            action->set_enabled(IsCommandEnabled(id));
    });
}

bool KQDesktopApplication::IsCommandEnabled(int id) const
{
    if (id == kq_command::kFileClose)
        return ActiveDocument() != nullptr;
    return true;
}

KQPlatformDocument* KQDesktopApplication::NewMap()
{
    auto document = std::make_unique<KQPlatformDocument>();
    if (!document->MakeNewMap())
        return nullptr;
    if (++m_untitledCount > 1)
        document->SetUntitledName(std::wstring(WindowString(EWindowString::Untitled)) + L" " +
                                  std::to_wstring(m_untitledCount));
    return Show(std::move(document));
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
        if (opened.message != EKQOpenMessage::None)
            Alert(OpenMessageText(opened.message), OpenMessageFlags(opened.message));
        else
            Alert(WindowString(EWindowString::CantOpen, path.path) + L"\n" + document->Open().GetLastError(),
                  kq_desktop_application::kCriticalNotice);
        return nullptr;
    }
    if (opened.takesFilePath)
        document->SetCanonicalPath(path.path);
    if (opened.message != EKQOpenMessage::None)
        Alert(OpenMessageText(opened.message), OpenMessageFlags(opened.message));
    return Show(std::move(document));
}

KQPlatformDocument* KQDesktopApplication::Show(std::unique_ptr<KQPlatformDocument> owned)
{
    KQPlatformDocument* document = owned.get();
    m_documents.push_back(std::move(owned));
    KQDocumentWindow& window = document->MakeWindow();
    m_application->add_window(window);
    window.signal_close_request().connect(
        [this, document] {
            CloseDocument(document);
            return true;
        },
        false);
    window.property_is_active().signal_changed().connect([this] { ScheduleCommandUpdate(); });
    window.ShowFirstPage();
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
    for (auto const& document : m_documents)
        if (document->Window() != nullptr && document->Window()->is_active())
            return document.get();
    return m_documents.empty() ? nullptr : m_documents.back().get();
}

void KQDesktopApplication::RunStartupAction()
{
    NewMap();
}

void KQDesktopApplication::Alert(std::wstring const& text, int flags)
{
    KQPlatformDocument const* active = ActiveDocument();
    platform::gtk::RunMessageBox(active != nullptr ? active->Window() : nullptr, text,
                                 WindowString(EWindowString::AppTitle), flags);
}

bool KQDesktopApplication::CloseDocument(KQPlatformDocument* document)
{
    KQDocumentWindow* window = document->Window();
    if (window == nullptr)
        return true;
    if (!window->MayClose())
        return false;
    window->StoreSize();
    window->set_visible(false);
    DropDocumentLater(document);
    return true;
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
    if (CloseAll())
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
    for (KQPlatformDocument* document : open)
        if (!CloseDocument(document))
            return false;
    return true;
}
