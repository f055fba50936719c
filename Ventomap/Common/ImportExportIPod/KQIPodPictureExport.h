#pragma once
// The map pictures for the iPod: every page picture (and the branch
// pictures behind it) rendered at one of four screen sizes, written as
// numbered JPEG or PNG files into a new folder, then handed to the picture
// library ("iPhotoImport", library road only) and the music player
// ("iTunesSync") through the script host. Whatever stops the export is
// told to the user; pictures written stay.

#include <functional>
#include <memory>
#include <string>

#include "IPodStrings.h"

class CKQExportMap2iPodDlgData;
class GYBMContext;
namespace platform::desktop {
class ScriptHost;
}

class KQIPodPictureExport {
public:
    // Where the pictures go: the synchronisation folder of the picture
    // library, or a folder of the user's choice ("~" is the home folder;
    // empty is ~/Documents).
    enum class Road { PictureLibrary = 0, Folder = 1 };

    // Renders the pictures at the size, handing each to the consumer in
    // order; a consumer's false stops it. False when a picture could not be
    // made or the consumer stopped.
    using Consumer = std::function<bool(std::unique_ptr<GYBMContext>)>;
    using PictureSource = std::function<bool(int width, int height, Consumer const& consumer)>;
    // Writes one picture to the path; false when it is not written.
    using PictureWriter = std::function<bool(std::wstring const& path, GYBMContext* picture)>;

    KQIPodPictureExport(platform::desktop::ScriptHost& scripts, KQIPodAlert alert, PictureSource pictures,
                        PictureWriter writer);

    // True when the pictures were written and both scripts ran.
    bool Export(CKQExportMap2iPodDlgData const& options, Road road, std::wstring const& chosenFolder);

    // The folder the pictures go to, without a final "/"; empty for an
    // unknown road.
    static std::wstring TargetFolder(CKQExportMap2iPodDlgData const& options, Road road,
                                     std::wstring const& chosenFolder);
    static std::wstring Extension(int imageFormat);
    // False for an unknown size.
    static bool PixelSize(int imageSize, int& width, int& height);

private:
    bool MakeFolder(std::wstring const& folder);
    bool WritePictures(std::wstring const& folderPath, std::wstring const& extension, int width, int height);
    bool RunScript(char const* script, char const* handler, std::vector<std::string> const& parameters);
    void Tell(std::wstring const& text);

    platform::desktop::ScriptHost& m_scripts;
    KQIPodAlert m_alert;
    PictureSource m_pictures;
    PictureWriter m_writer;
};
