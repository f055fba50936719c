/*
 * Carries a picture export from the options to the last script. Export works out the target
 * folder, makes it, has the pictures rendered and written one by one, and then runs the scripts,
 * since these need the finished files. A step that fails ends the export and nothing is rolled
 * back. Messages come from the step that knows the cause, so Export adds its own only for pictures
 * that could not be written.
 */
#include "KQIPodPictureExport.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>

#include "CKQExportMap2iPodDlgData.h"
#include "GYBMContext.h"
#include "ScriptHost.h"
#include "UserFolders.h"
#include "Utf16Text.h"

namespace {

using platform::desktop::ScriptHost;

struct PixelSizeRow {
    int width;
    int height;
};
// By EMExportMap2iPod::EKQExportMap2iPodImageSize.
constexpr std::array<PixelSizeRow, 4> kPixelSizes = {{{320, 240}, {640, 480}, {800, 600}, {1024, 768}}};
// By EMExportMap2iPod::EKQExportMap2iPodImageFormat.
constexpr std::array<wchar_t const*, 2> kExtensions = {L".jpg", L".png"};

std::wstring Wide(std::string const& bytes)
{
    return platform::text::Utf8ToWide(bytes).value_or(std::wstring());
}

std::wstring HomeFolder()
{
    return Wide(platform::filesystem::HomeFolder());
}

std::wstring ExpandTilde(std::wstring const& path)
{
    // Only a bare "~" or a leading "~/" is expanded; "~ann/Maps" stays as it is. For "~/Maps" the
    // part from position 1, "/Maps", is put behind the home folder.
    if (path == L"~" || path.starts_with(L"~/"))
        return HomeFolder() + path.substr(1);
    return path;
}

bool IsFolder(std::string const& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

// The alert may be empty, which makes the export silent. The picture source and the writer are
// called unchecked, so both must hold a function: an empty std::function throws when called.
KQIPodPictureExport::KQIPodPictureExport(ScriptHost& scripts, KQIPodAlert alert, PictureSource pictures,
                                         PictureWriter writer)
    : m_scripts(scripts), m_alert(std::move(alert)), m_pictures(std::move(pictures)), m_writer(std::move(writer))
{
}

std::wstring KQIPodPictureExport::TargetFolder(CKQExportMap2iPodDlgData const& options, Road road,
                                               std::wstring const& chosenFolder)
{
    std::wstring base;
    if (road == Road::PictureLibrary)
        base = options.m_FileName.GetValue();
    else if (road == Road::Folder)
        base = chosenFolder.empty() ? HomeFolder() + L"/Documents" : ExpandTilde(chosenFolder);
    else
        return {};
    return base + L"/" + options.m_FolderName.GetValue();
}

std::wstring KQIPodPictureExport::Extension(int imageFormat)
{
    // The number comes from stored options, so both ends of the range are checked before it
    // becomes an index.
    if (imageFormat < 0 || imageFormat >= static_cast<int>(kExtensions.size()))
        return {};
    return kExtensions[static_cast<std::size_t>(imageFormat)];
}

bool KQIPodPictureExport::PixelSize(int imageSize, int& width, int& height)
{
    // Size 2 gives 800 by 600. For an unknown size, width and height keep the caller's values.
    if (imageSize < 0 || imageSize >= static_cast<int>(kPixelSizes.size()))
        return false;
    width = kPixelSizes[static_cast<std::size_t>(imageSize)].width;
    height = kPixelSizes[static_cast<std::size_t>(imageSize)].height;
    return true;
}

bool KQIPodPictureExport::Export(CKQExportMap2iPodDlgData const& options, Road road,
                                 std::wstring const& chosenFolder)
{
    std::wstring const folder = TargetFolder(options, road, chosenFolder);
    // An unknown road ends here without a message; MakeFolder has already told the user of its own
    // failures.
    if (folder.empty() || !MakeFolder(folder))
        return false;
    int width = 0;
    int height = 0;
    if (PixelSize(options.m_ImageSize.GetValue(), width, height) &&
        !WritePictures(folder + L"/", Extension(options.m_ImageFormat.GetValue()), width, height)) {
        Tell(IPodString(EIPodString::PicturesNotWritten, folder));
        return false;
    }
    // The import script gets the folder with a final "/" and then the bare folder name. If it
    // cannot run, the music player's script is not started.
    if (road == Road::PictureLibrary &&
        !RunScript("iPhotoImport", "iphoto_import_path",
                   {platform::text::WideToUtf8(folder + L"/"), platform::text::WideToUtf8(options.m_FolderName.GetValue())}))
        return false;
    return RunScript("iTunesSync", "on_itunes_update", {});
}

bool KQIPodPictureExport::MakeFolder(std::wstring const& folder)
{
    std::string const path = platform::text::WideToUtf8(folder);
    // mkdir makes only the last folder of the path; a missing parent gives ENOENT, which is
    // reported below as a path not found.
    if (mkdir(path.c_str(), 0777) == 0)
        return true;
    // Saved at once, because the stat call in IsFolder may overwrite errno.
    int const error = errno;
    // An existing folder is used unless the user answers no, and without an alert it is used
    // unasked. An ordinary file of that name falls through to the message below.
    if (error == EEXIST && IsFolder(path))
        return !m_alert ||
               m_alert(IPodString(EIPodString::FolderExists), IPodString(EIPodString::Caption), kAlertOKNo) !=
                   kAlertAnswerNo;
    Tell(error == ENOENT ? std::wstring(IPodString(EIPodString::PathNotFound))
                         : IPodString(EIPodString::PicturesNotWritten, folder));
    return false;
}

bool KQIPodPictureExport::WritePictures(std::wstring const& folderPath, std::wstring const& extension, int width,
                                        int height)
{
    int number = 0;
    bool written = true;
    bool const made = m_pictures(width, height, [&](std::unique_ptr<GYBMContext> picture) {
        // Counting starts at 1, so the first file is "1.jpg" or "1.png". The picture belongs to
        // this call and is freed when it returns, so the writer must not keep the pointer.
        written = m_writer(folderPath + std::to_wstring(++number) + extension, picture.get());
        return written;
    });
    // The writer's last answer is checked as well as the source's, so a failed write counts even
    // if the source reports success.
    return made && written;
}

// An error status of the picture library's script does not stop the music
// player's: only a script that is missing or had to be stopped does.
bool KQIPodPictureExport::RunScript(char const* script, char const* handler,
                                    std::vector<std::string> const& parameters)
{
    ScriptHost::Outcome const outcome = m_scripts.Call(script, handler, parameters);
    if (outcome == ScriptHost::Outcome::Done || outcome == ScriptHost::Outcome::Failed)
        return true;
    Tell(IPodString(IPodScriptFailure(outcome), Wide(script)));
    return false;
}

void KQIPodPictureExport::Tell(std::wstring const& text)
{
    if (m_alert)
        m_alert(text, IPodString(EIPodString::Caption), kAlertOK);
}
