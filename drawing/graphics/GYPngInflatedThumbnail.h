#pragma once
// The quick road to a PNG's thumbnail, for the plain kinds nearly every
// photo and picture is (8 bits a sample, not interlaced: grey, grey with
// alpha, RGB, RGBA, palette; transparency chunks included): the pixel
// chunks are gathered and inflated at once by libdeflate, then each row is
// unfiltered and averaged into the small picture as GYPngThumbnail's
// streaming reader does, to the same pixels.
//
// It reads only what it can vouch for: another kind, a chunk out of its
// order, a damaged checksum, short or extra pixel data, a picture whose
// inflated rows would pass kMaxInflatedBytes: nothing, and the streaming
// reader decides (and refuses what is damaged). Every length is checked
// against the bytes given before anything is read or allocated.

#include <cstddef>
#include <optional>

#include "GYPngThumbnail.h"

class GYPngInflatedThumbnail {
public:
    static constexpr std::size_t kMaxInflatedBytes = std::size_t{96} << 20;

    static std::optional<GYPngThumbnail::SPicture> Read(unsigned char const* bytes, std::size_t length, int maxSide);
    // Gives back what the calling thread keeps from one picture to the
    // next (a photo's inflated rows among it).
    static void ReleaseThreadScratch();
};
