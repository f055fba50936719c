// The document window's map themes: applying one of the application's
// themes (from the Map Theme menu or the button, which cycles through
// them), loading a theme file into the page and saving the page's style as
// a theme file. Saved themes go to the user's themes folder (the installed
// program's own is read-only), where the panels start; a theme saved there
// joins the application's list and the menus.

#include "KQDocumentWindow.h"

#include "CKQApplication.h"
#include "CKQVozuDevViewController.h"
#include "KQFilePanel.h"
#include "KQPageTheme.h"
#include "KQSaveTarget.h"
#include "MessageBox.h"
#include "UserFolders.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_window_themes {

constexpr int kCriticalNotice = 0x301;
constexpr int kNotice = 0x300;
constexpr wchar_t const* kExtension = L"zvsp";

// The user's themes folder with its final "/", made when missing; empty
// without a home folder.
std::wstring UserThemesFolder()
{
    std::string const folder = platform::filesystem::ThemesFolder();
    if (folder.empty() || !platform::filesystem::MakeFolders(folder))
        return {};
    return platform::text::Utf8ToWide(folder + "/").value_or(std::wstring());
}

SKQPanelRequest Request(EWindowString title, std::wstring folder, bool save)
{
    SKQPanelRequest request;
    request.title = WindowString(title);
    request.folder = std::move(folder);
    request.filterName = WindowString(EWindowString::ThemeFiles);
    request.patterns = {"*.zvsp"};
    request.save = save;
    return request;
}

}  // namespace kq_window_themes

void KQDocumentWindow::UpdateThemes()
{
    if (m_hooks.themeItems)
        m_toolbar.SetThemes(m_hooks.themeItems());
}

void KQDocumentWindow::ViewTheme(int tag)
{
    CKQApplication const* application = GetKQApplication();
    if (application == nullptr || m_page == nullptr)
        return;
    std::vector<SKQMapStyleTheme> const& themes = application->GetThemes();
    int const index = tag - KQThemeCycle::kFirstTag;
    if (index < 0 || static_cast<std::size_t>(index) >= themes.size())
        return;
    CommitEdits();
    // A theme file that does not read leaves the page and the counter.
    if (KQApplyThemeFile(*m_page, themes[static_cast<std::size_t>(index)].m_strPath) < 0)
        return;
    m_themes.Applied(tag);
    m_map.Invalidate();
    if (m_hooks.changed)
        m_hooks.changed();
}

void KQDocumentWindow::NextTheme()
{
    CKQApplication const* application = GetKQApplication();
    if (application == nullptr || m_page == nullptr)
        return;
    if (int const tag = m_themes.Next(application->GetThemes().size()); tag != 0)
        ViewTheme(tag);
}

std::wstring KQDocumentWindow::ThemeFolder()
{
    if (m_themeSavePath.empty())
        m_themeSavePath = kq_window_themes::UserThemesFolder();
    return m_themeSavePath;
}

void KQDocumentWindow::LoadTheme()
{
    if (m_page == nullptr)
        return;
    SKQPanelAnswer const answer =
        RunFilePanel(this, kq_window_themes::Request(EWindowString::ThemeLoadTitle, ThemeFolder(), false));
    if (answer.files.empty() || m_page == nullptr)
        return;
    std::optional<std::wstring> const path = platform::text::Utf8ToWide(answer.files.front());
    if (!path)
        return;
    CommitEdits();
    if (KQApplyThemeFile(*m_page, *path) < 0) {
        platform::gtk::RunMessageBox(this, WindowString(EWindowString::CantLoadTheme, *path),
                                     WindowString(EWindowString::AppTitle), kq_window_themes::kNotice);
        return;
    }
    m_map.Invalidate();
    if (m_hooks.changed)
        m_hooks.changed();
}

void KQDocumentWindow::SaveTheme()
{
    if (m_page == nullptr)
        return;
    SKQPanelAnswer const answer =
        RunFilePanel(this, kq_window_themes::Request(EWindowString::ThemeSaveTitle, ThemeFolder(), true));
    if (answer.files.empty() || m_page == nullptr)
        return;
    std::optional<std::wstring> const chosen = platform::text::Utf8ToWide(answer.files.front());
    if (!chosen)
        return;
    std::wstring const path = WithExtension(*chosen, kq_window_themes::kExtension);
    // A theme that was not written joins no list and no menu: the user is
    // told why.
    if (!m_page->DoSavePresetToFile(path)) {
        platform::gtk::RunMessageBox(
            this, SaveFailureReason(path, WindowString(EWindowString::ThemeWriteFailed)),
            WindowString(EWindowString::CantSaveTheme), kq_window_themes::kCriticalNotice);
        return;
    }
    std::wstring const folder = FolderOfPath(path);
    if (KQThemeCycle::SameFolder(folder, kq_window_themes::UserThemesFolder()) && m_hooks.themeSaved)
        m_hooks.themeSaved(path);
    m_themeSavePath = folder;
}
