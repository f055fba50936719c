/*
 * Finds the data folder and builds the paths below it, opens addresses and local targets through
 * the launcher, and turns display metrics into dots per inch. The folder getters build on
 * GetAppPath, which settles the folder once and keeps it with its final "/", so names are simply
 * appended. OpenFile, OpenFolder and file addresses given to OpenURL pass MayRun before the
 * launcher gets them. The hooks are optional: each is tested before its call, and an unset one
 * means a fallback, a refusal or no action.
 */
#include "KQAppFunctions.h"

#include "DataFolder.h"
#include "FileSystemPath.h"
#include "FileUri.h"
#include "RunnableTarget.h"
#include "Utf16Text.h"

#include <glib.h>

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace {

struct GlobalImageFile {
    EKQGlobalImages key;
    const wchar_t* file;
};

// The size is written out, so a row taken away without lowering it leaves a zeroed entry, whose
// null file pointer GetGlobalImagePaths would then append to a string.
constexpr std::array<GlobalImageFile, 11> kGlobalImages = {{
    {eKQGlobalImageTaskNote, L"task_note.png"},
    {eKQGlobalImageTaskInfo, L"task_info.png"},
    {eKQGlobalImageHyperlink, L"hyperlink.png"},
    {eKQGlobalImagePlus, L"plus.png"},
    {eKQGlobalImageMinus, L"minus.png"},
    {eKQGlobalImageGridPlus, L"grid_plus.png"},
    {eKQGlobalImageGridMinus, L"grid_minus.png"},
    {eKQGlobalImageGreenDot, L"green_dot.png"},
    {eKQGlobalImageYellowDot, L"yellow_dot.png"},
    {eKQGlobalImageLargeBorder, L"large_border.png"},
    {eKQGlobalImageHtmlPagePreview, L"html_page_preview.png"},
}};

// All PNG files first, then each further kind in turn.
constexpr std::array<const wchar_t*, 9> kPictureFilters = {
    L"/*.png", L"/*.bmp", L"/*.jpg", L"/*.jpeg", L"/*.gif", L"/*.tiff", L"/*.tif", L"/*.pic", L"/*.pict",
};

// Gives the folder as wide text ending in "/", so "/opt/data" becomes "/opt/data/" and callers can
// append a name directly. A path that does not convert, or is empty, gives an empty text without a
// "/", which would otherwise point at the root.
std::wstring FolderText(const std::filesystem::path& folder)
{
    const std::optional<std::wstring> wide = platform::filesystem::FromFileSystem(folder.native());
    if (!wide || wide->empty()) return {};
    return wide->back() == L'/' ? *wide : *wide + IKQAppFunctions::kPathSeparator;
}

bool IsFileUri(const std::string& uri)
{
    constexpr std::string_view kScheme = "file:";
    if (uri.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        // Only the address needs lowering, as kScheme is lower case already: "FILE:" matches too.
        // The cast matters because tolower is undefined for a negative char, which a UTF-8 byte
        // can be.
        if (std::tolower(static_cast<unsigned char>(uri[i])) != kScheme[i]) return false;
    }
    return true;
}

std::wstring LocateAppPath()
{
    const std::optional<std::filesystem::path> executable = RunningExecutable();
    if (!executable) return {};
    const std::optional<std::filesystem::path> data = FindDataFolder(*executable);
    return data ? FolderText(*data) : std::wstring{};
}

// The process's instance; made by GetKQAppFunctions.
std::unique_ptr<IKQAppFunctions>& TheInstance()
{
    static std::unique_ptr<IKQAppFunctions> instance;
    return instance;
}

}  // namespace

IKQAppFunctions* IKQAppFunctions::GetKQAppFunctions()
{
    std::unique_ptr<IKQAppFunctions>& instance = TheInstance();
    if (!instance) instance = std::make_unique<KQAppFunctions>();
    return instance.get();
}

// Pointers handed out earlier dangle after this. The next GetKQAppFunctions makes a new object,
// which has none of the hooks or the folder set on the old one.
void IKQAppFunctions::ReleaseKQAppFunctions()
{
    TheInstance().reset();
}

KQAppFunctions::KQAppFunctions() : m_launcher(platform::desktop::DesktopLauncher::CreateGio()) {}

KQAppFunctions::~KQAppFunctions() = default;

void KQAppFunctions::SetAppPath(const std::wstring& folder)
{
    // An empty folder stays empty but still counts as set, so GetAppPath will not search for one
    // afterwards.
    m_appPath = folder.empty() || folder.back() == L'/' ? folder : folder + kPathSeparator;
}

void KQAppFunctions::SetLauncher(std::unique_ptr<platform::desktop::DesktopLauncher> launcher)
{
    m_launcher = std::move(launcher);
}

void KQAppFunctions::SetRunConfirmation(RunConfirmation confirmation)
{
    m_runConfirmation = std::move(confirmation);
}

void KQAppFunctions::SetDisplayMetricsSource(DisplayMetricsSource source)
{
    m_displayMetrics = std::move(source);
}

void KQAppFunctions::SetRepairPanel(RepairPanel panel)
{
    m_repairPanel = std::move(panel);
}

void KQAppFunctions::SetTextNoteFocus(std::function<void()> focus)
{
    m_textNoteFocus = std::move(focus);
}

std::wstring KQAppFunctions::RepairHyperLink(const CKQHyperLink& link)
{
    const EKQHyperLinkType kind = link.GetType();
    if ((kind != eKQHyperLinkFile && kind != eKQHyperLinkFolder) || !m_repairPanel) return link.GetLink();
    const std::optional<std::wstring> chosen = m_repairPanel(link.GetLink(), kind == eKQHyperLinkFolder);
    // A cancelled panel and an empty choice both keep the old target, so a repair never blanks a
    // link.
    return chosen && !chosen->empty() ? *chosen : link.GetLink();
}

void KQAppFunctions::SetTextNoteViewFocused()
{
    if (m_textNoteFocus) m_textNoteFocus();
}

void KQAppFunctions::SetLinkFollower(LinkFollower follower)
{
    m_linkFollower = std::move(follower);
}

void KQAppFunctions::ActivateHyperLink(IKJTask* task, CKQVozuDevViewController* page)
{
    if (m_linkFollower && task != nullptr) m_linkFollower(task, page);
}

std::wstring KQAppFunctions::GetPathSeparator()
{
    return std::wstring(1, kPathSeparator);
}

std::wstring KQAppFunctions::GetAppPath()
{
    // The search runs once at most: a failed one is stored as an empty text, and the folders below
    // it then become relative, such as "Icons/". SetAppPath can still replace the stored value.
    if (!m_appPath) m_appPath = LocateAppPath();
    return *m_appPath;
}

std::wstring KQAppFunctions::GetClipartPath()
{
    return GetAppPath() + L"Clipart" + kPathSeparator;
}

std::wstring KQAppFunctions::GetIconsPath()
{
    return GetAppPath() + L"Icons" + kPathSeparator;
}

std::wstring KQAppFunctions::GetTemplatesPath()
{
    return GetAppPath() + L"Templates" + kPathSeparator;
}

int KQAppFunctions::GetGlobalImagePaths(std::map<EKQGlobalImages, std::wstring>& paths)
{
    const std::wstring icons = GetIconsPath();
    // An entry the caller already has for a key is kept, since try_emplace does not overwrite it.
    for (const GlobalImageFile& image : kGlobalImages) paths.try_emplace(image.key, icons + image.file);
    return 1;
}

int KQAppFunctions::GetThemesPaths(std::vector<std::wstring>& folders)
{
    // Unlike the image map, the caller's list is replaced: whatever it held is gone and one folder
    // remains.
    folders.assign(1, GetAppPath() + L"Themes" + kPathSeparator);
    return 1;
}

std::wstring KQAppFunctions::GetMyPicturesFolder()
{
    // GLib answers null when the user has no pictures folder configured; "Pictures" in the home
    // folder then stands in. The text belongs to GLib and must not be freed.
    if (const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES); pictures != nullptr && *pictures)
        return FolderText(pictures);
    const char* home = g_get_home_dir();
    if (home == nullptr || *home == 0) return {};
    return FolderText(std::filesystem::path(home) / "Pictures");
}

int KQAppFunctions::GetPicturePaths(std::vector<std::wstring>& paths, std::wstring folder)
{
    static const std::vector<std::wstring> filters(kPictureFilters.begin(), kPictureFilters.end());
    return GetPathsByFilters(paths, folder, filters);
}

// Addresses of other schemes go straight to the launcher; a "file:" one is first turned into a
// path, which MayRun tests as it does for OpenFile. The confirmation gets the address as the
// caller wrote it.
bool KQAppFunctions::OpenURL(std::wstring url)
{
    if (url.empty() || !m_launcher) return false;
    const std::string uri = platform::text::WideToUtf8(url);
    if (IsFileUri(uri)) {
        // A file address we cannot read as a path is not handed on unchecked.
        const std::optional<std::string> local = platform::desktop::PathOfFileUri(uri);
        if (!local || !MayRun(*local, url)) return false;
    }
    return m_launcher->OpenUri(uri);
}

bool KQAppFunctions::OpenFile(std::wstring path)
{
    return OpenLocal(path);
}

bool KQAppFunctions::OpenFolder(std::wstring path)
{
    return OpenLocal(path);
}

// The path is converted to the file system's bytes, tested by MayRun and only then made into the
// URI the launcher takes. A failure at any step returns false with nothing opened.
bool KQAppFunctions::OpenLocal(const std::wstring& path)
{
    if (!m_launcher) return false;
    const std::optional<std::string> local = platform::filesystem::ToFileSystem(path);
    if (!local || !MayRun(*local, path)) return false;
    const std::optional<std::string> uri = platform::desktop::FileUriOfPath(*local);
    return uri && m_launcher->OpenUri(*uri);
}

// The test looks at fileSystemPath, while target is only the text passed to the confirmation. A
// target that runs nothing is allowed without a question.
bool KQAppFunctions::MayRun(const std::string& fileSystemPath, const std::wstring& target) const
{
    if (!platform::desktop::IsRunnableTarget(fileSystemPath)) return true;
    return m_runConfirmation && m_runConfirmation(target);
}

QKULong KQAppFunctions::GetSysWindowColor()
{
    return 0xFFFFFF;
}

int KQAppFunctions::GetDisplayVertRes()
{
    return Resolution(true);
}

int KQAppFunctions::GetDisplayHorzRes()
{
    return Resolution(false);
}

int KQAppFunctions::Resolution(bool vertical) const
{
    const std::optional<DisplayMetrics> metrics = m_displayMetrics ? m_displayMetrics() : std::nullopt;
    if (!metrics) return kDefaultResolution;
    const float pixels = static_cast<float>(vertical ? metrics->heightPixels : metrics->widthPixels);
    const float millimetres = static_cast<float>(vertical ? metrics->heightMillimetres : metrics->widthMillimetres);
    // Written as negated comparisons so that NaN, for which every comparison is false, also ends
    // in the default.
    if (!(pixels > 0.0f) || !(millimetres > 0.0f)) return kDefaultResolution;
    const float dotsPerInch = pixels / millimetres * 25.4f;
    // The range is tested before the cast, because converting a float that does not fit an int is
    // undefined. The cast drops the fraction: 1920 pixels over 510 mm are about 95.6 dots per inch
    // and give 95.
    return dotsPerInch < 1.0f || dotsPerInch > 100000.0f ? kDefaultResolution : static_cast<int>(dotsPerInch);
}

int KQAppFunctions::GetIconPathsByStyle(std::vector<std::wstring>& paths, std::wstring folder, bool large,
                                        bool enabled)
{
    // The folder is expected without a final "/". Large takes precedence over the disabled state:
    // large and not enabled reads "Large/", and only small disabled icons come from "Disable/".
    std::wstring base = folder + kPathSeparator;
    if (large) base += std::wstring(L"Large") + kPathSeparator;
    else if (!enabled) base += std::wstring(L"Disable") + kPathSeparator;
    return GetIconPaths(paths, base);
}
