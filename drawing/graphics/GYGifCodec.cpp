/*
 * Turns rows of RGB bytes into a single-image GIF held in a string. A first pass over the pixels
 * chooses a palette of at most 256 colours; a second maps each pixel to a palette index and hands
 * the rows to giflib, which passes its output to a callback that appends to the string. Both
 * passes identify a colour by the same packed key. Any giflib failure discards what was written so
 * far.
 */
#include "GYGifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gif_codec {

constexpr int kPaletteSize = 256;
constexpr std::uint32_t kBuckets = 1u << 15;
constexpr int kCubeSide = 6;
// 216 entries, which leaves 256 - 216 = 40 places for the most used buckets.
constexpr int kCubeColours = kCubeSide * kCubeSide * kCubeSide;

struct Colour {
    unsigned char red, green, blue;
};

std::uint32_t Key(unsigned char const* p)
{
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// Keeps the top five bits of each channel, so a bucket gathers colours that differ just in their
// low three bits. For example (255, 128, 7) gives 31, 16 and 0, hence 31 * 1024 + 16 * 32 + 0 =
// 32256, below kBuckets.
std::uint32_t Bucket(std::uint32_t key)
{
    return ((key >> 19) & 0x1F) << 10 | ((key >> 11) & 0x1F) << 5 | ((key >> 3) & 0x1F);
}

// The exact colours when they fit. Else the most used 15-bit buckets
// (each the average of its colours) for the flat areas, and a 6 x 6 x 6
// cube so no colour is farther than half a cube step from an entry.
std::vector<Colour> ChoosePalette(unsigned char const* pixels, int width, int height, std::ptrdiff_t stride)
{
    std::unordered_map<std::uint32_t, int> exact;
    // Per bucket: the sums of red, green and blue, then the pixel count. They are 64 bits wide
    // because a large picture's channel sum can pass 32 bits.
    std::vector<std::array<std::uint64_t, 4>> sums(kBuckets, {0, 0, 0, 0});
    for (int y = 0; y < height; ++y) {
        unsigned char const* p = pixels + y * stride;
        for (int x = 0; x < width; ++x, p += 3) {
            std::uint32_t const key = Key(p);
            // Lets the map grow to 257 entries and then stops adding. That one extra entry is what
            // tells the test below that the exact colours don't fit, without keeping every colour
            // of a photograph.
            if (exact.size() <= kPaletteSize)
                ++exact[key];
            auto& sum = sums[Bucket(key)];
            sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], ++sum[3];
        }
    }
    std::vector<Colour> palette;
    if (exact.size() <= kPaletteSize) {
        for (auto const& [key, count] : exact)
            palette.push_back({static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 8),
                               static_cast<unsigned char>(key)});
        return palette;
    }
    std::vector<std::uint32_t> used;
    for (std::uint32_t b = 0; b < kBuckets; ++b)
        if (sums[b][3] != 0)
            used.push_back(b);
    // A picture can have more than 256 colours in fewer than 40 buckets, so the count is capped by
    // the buckets really used; the palette is then shorter than 256.
    std::size_t const kept = std::min<std::size_t>(used.size(), kPaletteSize - kCubeColours);
    // Just the first `kept` places need to be in order, so the rest of the buckets are left
    // unsorted.
    std::partial_sort(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(kept), used.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return sums[a][3] > sums[b][3]; });
    for (std::size_t n = 0; n < kept; ++n) {
        auto const& sum = sums[used[n]];
        // Only buckets with a nonzero count were put in `used`, so these divisions are defined.
        palette.push_back({static_cast<unsigned char>(sum[0] / sum[3]), static_cast<unsigned char>(sum[1] / sum[3]),
                           static_cast<unsigned char>(sum[2] / sum[3])});
    }
    // Steps of 51 run from 0 to 255 exactly (5 * 51), so black and white are among the entries.
    for (int r = 0; r < kCubeSide; ++r)
        for (int g = 0; g < kCubeSide; ++g)
            for (int b = 0; b < kCubeSide; ++b)
                palette.push_back({static_cast<unsigned char>(r * 51), static_cast<unsigned char>(g * 51),
                                   static_cast<unsigned char>(b * 51)});
    return palette;
}

// Linear search by squared distance in RGB, at most 3 * 255 * 255 = 195075, which fits an int. On
// a tie the earlier entry wins, so a bucket average is preferred to a cube colour. An empty
// palette would give 0.
int Nearest(std::vector<Colour> const& palette, unsigned char const* p)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t n = 0; n < palette.size(); ++n) {
        int const dr = palette[n].red - p[0], dg = palette[n].green - p[1], db = palette[n].blue - p[2];
        int const distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(n);
        }
    }
    return best;
}

// giflib's write callback. It must return the number of bytes taken, since giflib treats a
// different count as a write error.
int AppendToString(GifFileType* gif, GifByteType const* bytes, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<char const*>(bytes),
                                                      static_cast<std::size_t>(length));
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace gif_codec

std::optional<std::string> GYGifCodec::EncodeRgb(unsigned char const* pixels, int width, int height,
                                                 std::ptrdiff_t stride)
{
    using namespace gif_codec;
    // GIF stores width and height in 16 bits, hence the upper limit of 65535.
    if (pixels == nullptr || width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return std::nullopt;
    std::vector<Colour> const palette = ChoosePalette(pixels, width, height, stride);
    // giflib wants a colour count that is a power of two and reads that many entries, so the table
    // is padded with black to 256. Nearest searches the unpadded palette and can't pick the
    // padding.
    std::vector<GifColorType> colours(kPaletteSize, GifColorType{0, 0, 0});
    for (std::size_t n = 0; n < palette.size(); ++n)
        colours[n] = GifColorType{palette[n].red, palette[n].green, palette[n].blue};
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(kPaletteSize, colours.data()));
    if (!map)
        return std::nullopt;

    std::string bytes;
    int error = 0;
    // giflib keeps the address of `bytes` as its user data, so the string must outlive the handle,
    // up to and including EGifCloseFile.
    GifFileType* gif = EGifOpen(&bytes, AppendToString, &error);
    if (gif == nullptr)
        return std::nullopt;
    // The map is given as the screen's global one; the null map of the image description makes the
    // image use it. giflib copies the map, so ours is still freed by its own deleter.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map.get()) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // Maps repeat few colours over many pixels: each is matched once.
    std::unordered_map<std::uint32_t, GifPixelType> lookup;
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int y = 0; ok && y < height; ++y) {
        unsigned char const* p = pixels + y * stride;
        for (int x = 0; x < width; ++x, p += 3) {
            auto [entry, added] = lookup.try_emplace(Key(p), 0);
            if (added)
                entry->second = static_cast<GifPixelType>(Nearest(palette, p));
            row[static_cast<std::size_t>(x)] = entry->second;
        }
        ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
    }
    // Runs after a failed write too, because closing is what frees the handle. It also writes the
    // file's trailer, so a failure here means the GIF is incomplete.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok)
        return std::nullopt;
    return bytes;
}
