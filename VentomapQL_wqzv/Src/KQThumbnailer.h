#pragma once
// The file manager's thumbnail of a map: `ventomap-thumbnailer -s SIZE
// INPUT OUTPUT` writes the preview a map keeps at its start, scaled to fit
// SIZE x SIZE (never enlarged), as a PNG file. INPUT is a path or a file
// URI. It reads no preferences, fonts or data folder, so it runs inside a
// desktop's thumbnailer sandbox; only a regular file is read, and OUTPUT
// appears whole or not at all.

#include <memory>
#include <optional>
#include <string>

#include "GYBMContext.h"

class KQThumbnailer {
public:
    struct Arguments {
        int size = 0;
        std::string input;
        std::string output;
    };
    static constexpr int kLargestSize = 4096;

    // None for anything but "-s SIZE INPUT OUTPUT" with SIZE from 1 to
    // kLargestSize.
    static std::optional<Arguments> Parse(int argc, char const* const* argv);
    // A path as it is, a "file://" URI as its path (percent-escapes
    // decoded); none for another scheme or a host other than localhost.
    static std::optional<std::string> LocalPath(std::string const& input);
    // The preview of the map at the path; null for anything but a regular
    // file holding a map with a preview.
    static std::unique_ptr<GYBMContext> ReadPreview(std::string const& path);
    // The picture scaled to fit size x size, its sides in proportion; a
    // picture that fits already keeps its size.
    static std::unique_ptr<GYBMContext> Fit(GYBMContext const& picture, int size);
    // Writes the picture as PNG beside the output and renames it over;
    // false leaves any file there as it was.
    static bool WritePng(GYBMContext const& picture, std::string const& output);

    // The whole command: 0 when the thumbnail was written, 1 otherwise.
    static int Run(int argc, char const* const* argv);
};
