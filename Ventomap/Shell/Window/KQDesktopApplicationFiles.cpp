// The file commands of the application: Save, Save As, Save As Template,
// Open, Open Recent, Browse Templates and Revert, with the folders the
// panels remember and the recent files.

#include <glibmm/convert.h>
#include <glibmm/miscutils.h>
#include <gtkmm/recentmanager.h>

#include <algorithm>
#include <filesystem>

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CQKPreferencesArch.h"
#include "DocumentStrings.h"
#include "FileSystemPath.h"
#include "KQDesktopApplication.h"
#include "KQClipartMode.h"
#include "KQDocumentController.h"
#include "KQDocumentPath.h"
#include "KQDocumentWindow.h"
#include "KQFilePanel.h"
#include "KQPageViewMode.h"
#include "KQPlatformDocument.h"
#include "KQSaveTarget.h"
#include "MessageBox.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_desktop_application_files {

// The two folder keys live together in this preferences block. LoadFolders and StoreFolders must
// use the same block and key names, or the folders stored at one run are not found at the next.
constexpr wchar_t const* kPreferences = L"Preferences";
constexpr wchar_t const* kLastPathKey = L"SP_Last_Path";
constexpr wchar_t const* kTemplatePathKey = L"SP_Template_Path";
constexpr int kCriticalNotice = 0x301;
// Revert (the Save button retitled) and Cancel.
constexpr int kRevertCancel = 64 | 2;
// Replace (the Yes button retitled) and Cancel.
constexpr int kReplaceCancel = 4 | 2;
// RecentMaps applies this limit after sorting, so it keeps the newest maps and not simply the
// first ones the recent list hands over.
constexpr std::size_t kRecentItems = 10;
constexpr char const* kMapPattern = "*.wqzv";
constexpr char const* kTemplatePattern = "*.wqmt";

// A value that cannot be read comes back as empty text, which callers take as "no folder
// remembered".
std::wstring ReadText(CQKPreferencesArch& archive, wchar_t const* key)
{
    std::wstring value;
    return archive.ReadValue(key, value) ? value : std::wstring();
}

// The alert's button titled with the text instead of its usual title.
platform::gtk::MessageButtonTitles Titled(platform::gtk::EMessageButton button, EWindowString text)
{
    // Empty text stands for "keep the usual title", so just the one named button is renamed. Both
    // values are captured by copy because the function outlives this call.
    return [button, text](platform::gtk::EMessageButton asked) {
        return asked == button ? std::wstring(WindowString(text)) : std::wstring();
    };
}

// Compares only what follows the last dot, ignoring case: "/maps/Plan.WQZV" gives "wqzv" and
// passes. A dot in a folder name does no harm, since "/old.wqzv/Plan" gives "wqzv/Plan" and fails.
bool IsMapFile(std::string const& path)
{
    std::size_t const dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = path.substr(dot + 1);
    // The characters go through unsigned char because tolower is undefined for negative values,
    // which the bytes of a non-ASCII name can be where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "wqzv";
}

// When the item was last changed, in seconds; read through GTK's own
// interface, whose date is not owned by the caller.
gint64 ModifiedAt(Gtk::RecentInfo const& item)
{
    // The C function takes a non-const pointer, hence the cast. The date must not be unreferenced
    // here. An item without a date counts as 0, which puts it behind the dated ones in RecentMaps.
    GDateTime* const modified = gtk_recent_info_get_modified(const_cast<GtkRecentInfo*>(item.gobj()));
    return modified != nullptr ? g_date_time_to_unix(modified) : 0;
}

// The recent maps that still exist, newest first.
std::vector<std::string> RecentMaps()
{
    // Each path is paired with its time, so that sorting needs no second look at the recent items.
    std::vector<std::pair<gint64, std::string>> found;
    // The list is shared by the desktop's applications, so it also holds other kinds of files,
    // remote items and files deleted since. These are filtered out before the limit is applied;
    // otherwise they would use up places meant for maps.
    for (auto const& item : Gtk::RecentManager::get_default()->get_items()) {
        if (!item || !item->is_local() || !item->exists())
            continue;
        try {
            // The conversion throws when the URI does not name a local file. Catching inside the
            // loop drops that one item and keeps the rest.
            std::string path = Glib::filename_from_uri(item->get_uri());
            if (IsMapFile(path))
                found.emplace_back(ModifiedAt(*item), std::move(path));
        } catch (Glib::Error const&) {
            // An item whose name is no file path is no map to offer.
        }
    }
    // Times are whole seconds, so two maps can tie. The stable sort then leaves them in the order
    // the recent manager gave.
    std::stable_sort(found.begin(), found.end(), [](auto const& a, auto const& b) { return a.first > b.first; });
    std::vector<std::string> maps;
    for (auto& [modified, path] : found) {
        if (maps.size() == kRecentItems)
            break;
        maps.push_back(std::move(path));
    }
    return maps;
}

// Where a panel starts when no folder was remembered.
std::wstring HomeFolder()
{
    std::wstring const home = platform::filesystem::FromFileSystem(Glib::get_home_dir()).value_or(std::wstring());
    // The empty test comes first because back() must not be called on an empty string.
    // "/home/user" becomes "/home/user/", while "/" stays as it is.
    return home.empty() || home.back() == L'/' ? home : home + L'/';
}

// Bytes that cannot be converted give an empty string instead of an error.
std::wstring Wide(std::string const& bytes)
{
    return platform::filesystem::FromFileSystem(bytes).value_or(std::wstring());
}

}  // namespace kq_desktop_application_files

namespace files = kq_desktop_application_files;

// Fills the remembered folders from the preferences. Only the folder for maps has a fallback,
// taken from the newest recent map; the template folder stays empty when nothing was stored.
void KQDesktopApplication::LoadFolders()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    if (archive.OpenBlock(files::kPreferences)) {
        m_lastOperationPath = files::ReadText(archive, files::kLastPathKey);
        m_lastTemplatePath = files::ReadText(archive, files::kTemplatePathKey);
        archive.CloseBlock();
    }
    if (m_lastOperationPath.empty()) {
        std::vector<std::string> const recent = files::RecentMaps();
        if (!recent.empty())
            m_lastOperationPath = FolderOfPath(files::Wide(recent.front()));
    }
}

// When the block cannot be opened nothing is written, and neither folder is stored.
void KQDesktopApplication::StoreFolders() const
{
    // Written into the store the application object saves right after.
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(files::kPreferences))
        return;
    archive.WriteValue(files::kLastPathKey, m_lastOperationPath);
    archive.WriteValue(files::kTemplatePathKey, m_lastTemplatePath);
    archive.CloseBlock();
}

// Tries the remembered folder, then the folder of the newest recent map, then the home folder. The
// recent list is read again here because it may have gained a map since LoadFolders found none.
std::wstring KQDesktopApplication::OperationFolder() const
{
    if (!m_lastOperationPath.empty())
        return m_lastOperationPath;
    std::vector<std::string> const recent = files::RecentMaps();
    return recent.empty() ? files::HomeFolder() : FolderOfPath(files::Wide(recent.front()));
}

// Returns true only when the file was written. An open editor is committed first, so that text
// still being typed is part of what gets saved.
bool KQDesktopApplication::Save(KQPlatformDocument& document)
{
    if (KQDocumentWindow* window = document.Window())
        window->CommitEdits();
    // An untitled document, or one restored from an autosave copy (whose
    // path is the copy's), is saved under a name the user chooses.
    if (document.CanonicalPath().empty() || document.Document().IsRestored())
        return SaveAs(document);
    return WriteTo(document, document.CanonicalPath(), false);
}

// Asks for a name and writes the map there. Every way out has to end the waiting in m_saveWaiting:
// the two early returns do it themselves, and WriteTo does it for the rest.
bool KQDesktopApplication::SaveAs(KQPlatformDocument& document)
{
    std::wstring const title = document.CanonicalPath().empty() ? document.Document().GetDocumentTitle() : L"";
    SKQPanelRequest request;
    request.title = WindowString(EWindowString::SaveAsTitle);
    request.folder = document.CanonicalPath().empty() ? OperationFolder() : FolderOfPath(document.CanonicalPath());
    request.name = ProposedSaveName(title, document.DisplayName(), !document.CanonicalPath().empty(),
                                    DocumentString(EDocumentString::MainIdea)) +
                   L".wqzv";
    request.filterName = WindowString(EWindowString::MapFiles);
    request.patterns = {files::kMapPattern};
    request.save = true;
    // The answer's folder is remembered even when no file was chosen, so browsing somewhere and
    // cancelling still moves the next panel there.
    SKQPanelAnswer const answer = RunFilePanel(document.Window(), request);
    if (!answer.folder.empty())
        m_lastOperationPath = answer.folder;
    if (answer.files.empty()) {
        // Cancelled: the save ended without writing.
        m_saveWaiting.SaveEnded(false, {});
        return false;
    }
    // No path means that the name was refused or that the user declined to replace an existing
    // file. Either way nothing has been written.
    std::optional<std::wstring> const path = ChosenSavePath(document, answer.files.front(), L"wqzv");
    if (!path) {
        m_saveWaiting.SaveEnded(false, {});
        return false;
    }
    return WriteTo(document, *path, false);
}

// Turns the panel's answer into the path to write, or nothing when the save must stop. It leaves
// m_saveWaiting alone because SaveAsTemplate calls it too, after clearing the waiting; SaveAs ends
// the waiting itself.
std::optional<std::wstring> KQDesktopApplication::ChosenSavePath(KQPlatformDocument& document,
                                                                 std::string const& chosen,
                                                                 std::wstring const& extension)
{
    SKQDocumentPath const path = CanonicalDocumentPath(chosen);
    if (path.refusal != EKQPathRefusal::None) {
        Alert(WindowString(EWindowString::NameNotUtf8), files::kCriticalNotice);
        return std::nullopt;
    }
    std::wstring const target = WithExtension(path.path, extension);
    if (target == path.path)
        return target;
    // The panel asked about replacing the name typed, not the one with the
    // extension added.
    std::optional<std::string> const bytes = platform::filesystem::ToFileSystem(target);
    // With an error_code, exists() reports a failure through it and does not throw out of the
    // command.
    std::error_code error;
    if (!bytes || !std::filesystem::exists(*bytes, error))
        return target;
    // The question shows only the file name: "/maps/Plan.wqzv" is shown as "Plan.wqzv". Any answer
    // but the retitled Yes button's counts as a refusal.
    int const answer = platform::gtk::RunMessageBox(
        document.Window(), WindowString(EWindowString::ReplaceDetail),
        WindowString(EWindowString::ReplaceQuestion, target.substr(target.find_last_of(L'/') + 1)),
        files::kReplaceCancel, files::Titled(platform::gtk::EMessageButton::Yes, EWindowString::ButtonReplace));
    return answer == platform::gtk::MessageBoxPlan::kYesOrSave ? std::optional<std::wstring>(target)
                                                               : std::nullopt;
}

// Works like SaveAs, but starts in the template folder of the preferences. That preference changes
// only after a successful write, while m_lastTemplatePath follows the panel even when it is
// cancelled.
bool KQDesktopApplication::SaveAsTemplate(KQPlatformDocument& document)
{
    // Nothing waits for a template.
    m_saveWaiting.Clear();
    std::wstring const title = document.CanonicalPath().empty() ? document.Document().GetDocumentTitle() : L"";
    CKQApplication* application = GetKQApplication();
    SKQPanelRequest request;
    request.title = WindowString(EWindowString::SaveAsTemplateTitle);
    request.folder = application != nullptr ? application->GetPreferences().m_strTemplateFolderPath : L"";
    request.name = ProposedSaveName(title, document.DisplayName(), !document.CanonicalPath().empty(),
                                    DocumentString(EDocumentString::MainIdea)) +
                   L".wqmt";
    request.filterName = WindowString(EWindowString::TemplateFiles);
    request.patterns = {files::kTemplatePattern};
    request.save = true;
    SKQPanelAnswer const answer = RunFilePanel(document.Window(), request);
    if (!answer.folder.empty())
        m_lastTemplatePath = answer.folder;
    if (answer.files.empty())
        return false;
    std::optional<std::wstring> const path = ChosenSavePath(document, answer.files.front(), L"wqmt");
    if (!path || !WriteTo(document, *path, true))
        return false;
    if (application != nullptr)
        application->GetPreferences().m_strTemplateFolderPath = FolderOfPath(*path);
    return true;
}

// The common end of Save, SaveAs and SaveAsTemplate. On failure the reason filled in by the
// document is shown to the user, and the recent list and window title stay untouched.
bool KQDesktopApplication::WriteTo(KQPlatformDocument& document, std::wstring const& path, bool asTemplate)
{
    std::wstring reason;
    bool const written = asTemplate ? document.SaveTemplate(path, reason) : document.SaveAs(path, reason);
    // What waited for this save runs only when it wrote, and is dropped
    // either way.
    m_saveWaiting.SaveEnded(written && !asTemplate, path);
    if (!written) {
        platform::gtk::RunMessageBox(document.Window(), reason, WindowString(EWindowString::CantSave),
                                     files::kCriticalNotice);
        return false;
    }
    // Templates stay out of the recent list, which RecentMaps would filter them from anyway.
    if (!asTemplate)
        NoteRecent(path);
    if (KQDocumentWindow* window = document.Window())
        window->UpdateTitle();
    ScheduleCommandUpdate();
    return true;
}

void KQDesktopApplication::OpenWithPanel()
{
    SKQPanelRequest request;
    request.title = WindowString(EWindowString::OpenTitle);
    request.folder = OperationFolder();
    request.filterName = WindowString(EWindowString::MapFiles);
    request.patterns = {files::kMapPattern, files::kTemplatePattern};
    request.several = true;
    KQPlatformDocument const* active = ActiveDocument();
    // Without an active document the panel gets no parent window.
    SKQPanelAnswer const answer = RunFilePanel(active != nullptr ? active->Window() : nullptr, request);
    if (!answer.folder.empty())
        m_lastOperationPath = answer.folder;
    // A cancelled panel leaves the list empty, so nothing is opened. Otherwise each chosen file is
    // opened in turn.
    for (std::string const& file : answer.files)
        OpenFile(file);
}

void KQDesktopApplication::BrowseTemplates()
{
    CKQApplication* application = GetKQApplication();
    SKQPanelRequest request;
    request.title = WindowString(EWindowString::BrowseTemplatesTitle);
    request.folder = application != nullptr ? application->GetPreferences().m_strTemplateFolderPath : L"";
    request.filterName = WindowString(EWindowString::TemplateFiles);
    request.patterns = {files::kTemplatePattern};
    KQPlatformDocument const* active = ActiveDocument();
    SKQPanelAnswer const answer = RunFilePanel(active != nullptr ? active->Window() : nullptr, request);
    if (answer.files.empty())
        return;
    // The folder becomes the new template folder only when the file really opened, so a failed
    // choice does not move the next panel.
    if (OpenFile(answer.files.front()) != nullptr && application != nullptr)
        application->GetPreferences().m_strTemplateFolderPath = FolderOfPath(files::Wide(answer.files.front()));
}

// Replaces the edited document with a fresh reading of its file. It does nothing for a document
// without changes or without a path, as there is nothing to go back to.
void KQDesktopApplication::Revert(KQPlatformDocument& document)
{
    KQDocumentWindow* window = document.Window();
    KQDocumentController const* controller = document.Controller();
    if (window == nullptr || controller == nullptr || !controller->IsModified() || document.CanonicalPath().empty())
        return;
    std::wstring const name = document.CanonicalPath().substr(document.CanonicalPath().find_last_of(L'/') + 1);
    int const answer = platform::gtk::RunMessageBox(
        window, WindowString(EWindowString::RevertDetail), WindowString(EWindowString::RevertQuestion, name),
        files::kRevertCancel, files::Titled(platform::gtk::EMessageButton::Save, EWindowString::ButtonRevert));
    // The Yes and Save buttons share this answer value, so the retitled Save button is recognised
    // by it here.
    if (answer != platform::gtk::MessageBoxPlan::kYesOrSave)
        return;
    // The saved file is read before anything of the edited document goes.
    std::wstring reason;
    std::unique_ptr<KQPlatformDocument> reverted = KQPlatformDocument::ReadAgain(document.CanonicalPath(), reason);
    if (reverted == nullptr) {
        platform::gtk::RunMessageBox(window, reason, WindowString(EWindowString::CantRevert, name),
                                     files::kCriticalNotice);
        return;
    }
    // Size, view mode and clipart state are taken from the old window while it still shows its
    // page, to be handed to the new one.
    int const width = window->get_width();
    int const height = window->get_height();
    int const viewMode = window->GetViewMode();
    CKQApplication* application = GetKQApplication();
    KQClipartMode::SKept const clipart =
        application != nullptr
            ? KQClipartMode::Keep(KQClipartMode::PaneOf(window->Page()), application->GetClipartManager())
            : KQClipartMode::SKept();
    // Ownership of the new document passes to Show, so from here on it is reached only through the
    // returned pointer, which may be null.
    KQPlatformDocument* shown = Show(std::move(reverted), width, height);
    if (shown != nullptr && shown->Window() != nullptr) {
        shown->Window()->SetViewMode(viewMode);
        // The clipart pane comes back on the collection it showed, or on
        // the user's pictures as their folder holds them now.
        if (viewMode == kq_page_view_mode::kClipartAndMap && application != nullptr)
            KQClipartMode::Restore(KQClipartMode::PaneOf(shown->Window()->Page()), application->GetClipartManager(),
                                   clipart);
    }
    // The old window is hidden only after the call to Show, and the document it belongs to is
    // dropped later, not in the middle of this function.
    window->set_visible(false);
    DropDocumentLater(&document);
}

// GTK's recent list takes URIs, so the path goes from wide text to file system bytes and then to a
// URI. RecentMaps goes the opposite way.
void KQDesktopApplication::NoteRecent(std::wstring const& path)
{
    std::optional<std::string> const bytes = platform::filesystem::ToFileSystem(path);
    if (!bytes)
        return;
    try {
        Gtk::RecentManager::get_default()->add_item(Glib::filename_to_uri(*bytes));
    } catch (Glib::Error const&) {
        // A file the recent list cannot name is simply not listed.
    }
}

// Returns null when no recent map exists, else whatever OpenFile returns for the newest one.
KQPlatformDocument* KQDesktopApplication::OpenMostRecent()
{
    std::vector<std::string> const recent = files::RecentMaps();
    return recent.empty() ? nullptr : OpenFile(recent.front());
}

void KQDesktopApplication::UpdateRecentMenu()
{
    if (!m_recentMenu)
        return;
    // The menu is rebuilt from scratch; without this each update would append the same maps again.
    m_recentMenu->remove_all();
    for (std::string const& path : files::RecentMaps()) {
        // The label shows only the file name, while the action's target carries the whole path.
        // Two maps called "Plan.wqzv" in different folders look alike but each opens its own file.
        auto item = Gio::MenuItem::create(Glib::filename_display_basename(path), "");
        item->set_action_and_target("app.open-recent-file", Glib::Variant<std::string>::create(path));
        m_recentMenu->append_item(item);
    }
}
