#pragma once
// A PNG read straight into a small picture, for grids of many photos: each
// row is averaged into the picture as it is inflated (a box filter), so
// no full-size picture is ever held and nothing is read twice. The plain
// kinds nearly every photo is take a quicker road (GYPngInflatedThumbnail:
// inflated at once by libdeflate, to the same pixels). Only what
// the picture needs is read: no gamma or colour conversion, ancillary
// chunks other than transparency skipped unchecked (their checksums
// included), the text chunks kept only when asked for (a thumbnail
// cache's file names its original in them).
//
// The pixel chunks' checksums stay (the compressed stream's second one,
// its Adler-32, is not computed): a damaged or truncated picture is
// refused, as GYPngCodec refuses it. Inflating is most of a photo's time.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GYSurface.h"

class GYPngThumbnail {
public:
    struct SPicture {
        // Working layout, fitted into the square asked for with its
        // proportions kept (a smaller picture keeps its size).
        GYSurfacePtr picture;
        int fileWidth = 0;
        int fileHeight = 0;
        // Keyword to text, when asked for.
        std::map<std::string, std::string> texts;
    };
    using Texts = std::vector<std::pair<std::string, std::string>>;

    // Reads from an open file, from where it stands: a plain file whole
    // (its pictures without texts may take the quick road), else in
    // blocks, and then never with its texts (nothing when asked).
    static std::optional<SPicture> ReadFile(int file, int maxSide, bool withTexts = false);
    // A picture without texts by GYPngInflatedThumbnail when it can, else
    // by the streaming reader.
    static std::optional<SPicture> Read(unsigned char const* bytes, std::size_t length, int maxSide,
                                        bool withTexts = false);
    // Always the streaming reader (libpng's, row by row): any PNG.
    static std::optional<SPicture> ReadStreaming(unsigned char const* bytes, std::size_t length, int maxSide,
                                                 bool withTexts = false);
    // Gives back what the calling thread keeps from one picture to the
    // next (a whole file, a photo's inflated rows): a folder's decoders
    // call it when the folder is done.
    static void ReleaseThreadScratch();
    // A working-layout picture as an RGBA PNG with the text chunks before
    // its pixels; nothing on failure.
    static std::optional<std::string> Encode(cairo_surface_t* picture, Texts const& texts);
    // The size a picture of that size takes in a square of maxSide.
    static std::pair<int, int> FittedSize(int width, int height, int maxSide);
};
