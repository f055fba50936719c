#include "GYPngUnfilter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gy_png_unfilter {

enum EFilter : unsigned { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// The predictors as types, so that each loop has its own inlined.
struct SPaeth {
    unsigned operator()(unsigned a, unsigned b, unsigned c) const
    {
        int const pa = std::abs(static_cast<int>(b) - static_cast<int>(c));
        int const pb = std::abs(static_cast<int>(a) - static_cast<int>(c));
        int const pc = std::abs(static_cast<int>(a + b) - 2 * static_cast<int>(c));
        if (pa <= pb && pa <= pc)
            return a;
        return pb <= pc ? b : c;
    }
};

struct SSub {
    unsigned operator()(unsigned left, unsigned, unsigned) const { return left; }
};

struct SAverage {
    unsigned operator()(unsigned left, unsigned up, unsigned) const { return (left + up) >> 1; }
};

// Up, sixteen bytes at a time: the sums wrap as the filter's do.
void AddAbove(unsigned char* row, unsigned char const* above, std::size_t bytes)
{
    using Bytes16 = unsigned char __attribute__((vector_size(16)));
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        Bytes16 sum, add;
        std::memcpy(&sum, row + i, 16);
        std::memcpy(&add, above + i, 16);
        sum += add;
        std::memcpy(row + i, &sum, 16);
    }
    for (; i < bytes; ++i)
        row[i] = static_cast<unsigned char>(row[i] + above[i]);
}

// The filters that predict from the pixel to the left: each sample's
// neighbours are carried in registers (reading them back from the row
// just written would wait on every store), one carry per sample of a
// pixel, so that a pixel's samples go side by side. Left of the first
// pixel is zero.
template <std::size_t Bpp, typename Predictor, std::size_t... Sample>
void UnfilterFromLeft(unsigned char* row, unsigned char const* above, std::size_t bytes, Predictor predict,
                      std::index_sequence<Sample...>)
{
    std::array<unsigned, Bpp> left{};
    std::array<unsigned, Bpp> aboveLeft{};
    for (std::size_t i = 0; i + Bpp <= bytes; i += Bpp) {
        auto const step = [&](std::size_t k) {
            unsigned const up = above[i + k];
            unsigned const sample = (row[i + k] + predict(left[k], up, aboveLeft[k])) & 0xFF;
            row[i + k] = static_cast<unsigned char>(sample);
            left[k] = sample;
            aboveLeft[k] = up;
        };
        // Written out for each sample, so that the carries stay in
        // registers.
        (step(Sample), ...);
    }
}

template <std::size_t Bpp, typename Predictor>
void UnfilterFromLeft(unsigned char* row, unsigned char const* above, std::size_t bytes, Predictor predict)
{
    UnfilterFromLeft<Bpp>(row, above, bytes, predict, std::make_index_sequence<Bpp>{});
}

template <typename Predictor>
void UnfilterFromLeft(unsigned char* row, unsigned char const* above, std::size_t bytes, std::size_t bpp,
                      Predictor predict)
{
    switch (bpp) {
    case 1:
        return UnfilterFromLeft<1>(row, above, bytes, predict);
    case 2:
        return UnfilterFromLeft<2>(row, above, bytes, predict);
    case 3:
        return UnfilterFromLeft<3>(row, above, bytes, predict);
    default:
        return UnfilterFromLeft<4>(row, above, bytes, predict);
    }
}

// The bytes from at on, after the vector loop: their left neighbours are
// in the row already.
template <typename Predictor>
void UnfilterRest(unsigned char* row, unsigned char const* above, std::size_t at, std::size_t bytes,
                  std::size_t bpp, Predictor predict)
{
    for (std::size_t i = at; i < bytes; ++i) {
        unsigned const left = i >= bpp ? row[i - bpp] : 0;
        unsigned const aboveLeft = i >= bpp ? above[i - bpp] : 0;
        row[i] = static_cast<unsigned char>(row[i] + predict(left, above[i], aboveLeft));
    }
}

#if defined(__SSE2__)

// Sub, a block of sixteen bytes at a time (five whole RGB pixels or four
// RGBA ones): each pixel is shifted down to the register's first lanes,
// added to the pixel to its left (carried in a register, never read back
// from memory), and shifted back into place. Only the first Bpp lanes of
// a step's result count.
struct SSubLanes {
    __m128i left = _mm_setzero_si128();

    __m128i Next(__m128i difference, __m128i)
    {
        left = _mm_add_epi8(left, difference);
        return left;
    }
};

template <std::size_t Bpp>
__m128i FirstPixelLanes()
{
    alignas(16) unsigned char mask[16] = {};
    std::memset(mask, 0xFF, Bpp);
    return _mm_load_si128(reinterpret_cast<__m128i const*>(mask));
}

// The lanes of a block past its whole pixels (the last byte for RGB),
// which belong to the next block and stay as they are.
template <std::size_t Used>
__m128i LanesPast()
{
    alignas(16) unsigned char mask[16] = {};
    std::memset(mask + Used, 0xFF, 16 - Used);
    return _mm_load_si128(reinterpret_cast<__m128i const*>(mask));
}

template <std::size_t Bpp, typename Lanes, std::size_t... Pixel>
__m128i UnfilterBlock(Lanes& lanes, __m128i differences, __m128i above, __m128i firstPixel, __m128i out,
                      std::index_sequence<Pixel...>)
{
    auto const step = [&](auto pixel) {
        constexpr int kAt = static_cast<int>(decltype(pixel)::value * Bpp);
        __m128i const sample =
            lanes.Next(_mm_srli_si128(differences, kAt), _mm_srli_si128(above, kAt));
        out = _mm_or_si128(out, _mm_slli_si128(_mm_and_si128(sample, firstPixel), kAt));
    };
    (step(std::integral_constant<std::size_t, Pixel>{}), ...);
    return out;
}

// The row's whole blocks of sixteen bytes; returns where the plain loop
// takes over.
template <std::size_t Bpp, typename Lanes>
std::size_t UnfilterBlocks(unsigned char* row, unsigned char const* above, std::size_t bytes, Lanes lanes)
{
    constexpr std::size_t kPixels = 16 / Bpp;
    constexpr std::size_t kUsed = kPixels * Bpp;
    __m128i const firstPixel = FirstPixelLanes<Bpp>();
    __m128i const past = LanesPast<kUsed>();
    auto const load = [](unsigned char const* at) { return _mm_loadu_si128(reinterpret_cast<__m128i const*>(at)); };
    std::size_t at = 0;
    if (bytes < 16)
        return at;
    // An RGB block's last byte is the next one's first: the next block is
    // loaded before this one is stored, as a load from a store still on
    // its way cannot take its bytes from it and waits for it to land.
    __m128i differences = load(row);
    for (; at + 16 <= bytes; at += kUsed) {
        __m128i const following = at + kUsed + 16 <= bytes ? load(row + at + kUsed) : differences;
        __m128i const up = load(above + at);
        __m128i const out = UnfilterBlock<Bpp>(lanes, differences, up, firstPixel, _mm_and_si128(differences, past),
                                               std::make_index_sequence<kPixels>{});
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + at), out);
        differences = following;
    }
    return at;
}

inline __m128i Load32(unsigned char const* at)
{
    std::int32_t value;
    std::memcpy(&value, at, 4);
    return _mm_cvtsi32_si128(value);
}

inline void Store32(unsigned char* at, __m128i pixel)
{
    std::int32_t const value = _mm_cvtsi128_si32(pixel);
    std::memcpy(at, &value, 4);
}

// Average, a pixel loaded and stored at a time as four bytes (no
// shuffle): floor((left + up) / 2) is the complement of the rounding-up
// average of the complements, so carrying the complement of the left
// pixel leaves two instructions between one pixel and the next. An RGB
// pixel's fourth byte is the next one's first: a block's differences are
// all loaded before its pixels are stored, the next block's first with
// them, and the byte past the last block is put back.
template <std::size_t Bpp, std::size_t... Pixel>
std::size_t AverageBlocks(unsigned char* row, unsigned char const* above, std::size_t bytes,
                          std::index_sequence<Pixel...>)
{
    constexpr std::size_t kPixels = sizeof...(Pixel);
    constexpr std::size_t kUsed = kPixels * Bpp;
    if (bytes < 16)
        return 0;
    __m128i const ones = _mm_set1_epi8(-1);
    __m128i notLeft = ones;
    __m128i first = Load32(row);
    std::size_t at = 0;
    unsigned char past = 0;
    for (; at + 16 <= bytes; at += kUsed) {
        __m128i differences[kPixels] = {(Pixel == 0 ? first : Load32(row + at + Pixel * Bpp))...};
        if (at + kUsed + 16 <= bytes)
            first = Load32(row + at + kUsed);
        if constexpr (kUsed < 16)
            past = row[at + kUsed];
        __m128i results[kPixels];
        auto const step = [&](std::size_t k) {
            __m128i const notUp = _mm_xor_si128(Load32(above + at + k * Bpp), ones);
            notLeft = _mm_sub_epi8(_mm_avg_epu8(notLeft, notUp), differences[k]);
            results[k] = _mm_xor_si128(notLeft, ones);
        };
        (step(Pixel), ...);
        (Store32(row + at + Pixel * Bpp, results[Pixel]), ...);
    }
    if constexpr (kUsed < 16)
        row[at] = past;
    return at;
}

// Paeth's pixel from its neighbours, in 16-bit lanes (the predictor's
// distances need more than eight bits): the left pixel's lanes, carried.
inline __m128i PaethPixel(__m128i left, __m128i up, __m128i aboveLeft, __m128i difference)
{
    __m128i const zero = _mm_setzero_si128();
    auto const distance = [zero](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    __m128i const fromUp = _mm_sub_epi16(up, aboveLeft);
    __m128i const fromLeft = _mm_sub_epi16(left, aboveLeft);
    __m128i const pa = distance(fromUp);
    __m128i const pb = distance(fromLeft);
    __m128i const pc = distance(_mm_add_epi16(fromUp, fromLeft));
    __m128i const notLeft = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    __m128i const notUp = _mm_cmpgt_epi16(pb, pc);
    __m128i const upOrAboveLeft = _mm_or_si128(_mm_andnot_si128(notUp, up), _mm_and_si128(notUp, aboveLeft));
    __m128i const predicted = _mm_or_si128(_mm_andnot_si128(notLeft, left), _mm_and_si128(notLeft, upOrAboveLeft));
    return _mm_and_si128(_mm_add_epi16(difference, predicted), _mm_set1_epi16(0xFF));
}

// Bytes widened to sixteen bits, and back.
inline void Widen(unsigned char const* bytes, std::size_t count, std::uint16_t* out)
{
    __m128i const zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const*>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
    for (; i < count; ++i)
        out[i] = bytes[i];
}

inline void Narrow(std::uint16_t const* words, std::size_t count, unsigned char* out)
{
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i const low = _mm_loadu_si128(reinterpret_cast<__m128i const*>(words + i));
        __m128i const high = _mm_loadu_si128(reinterpret_cast<__m128i const*>(words + i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i)
        out[i] = static_cast<unsigned char>(words[i]);
}

// Paeth, the row a stretch at a time: the stretch's differences and the
// row above (from one pixel before it) widened to sixteen bits on the
// stack, so that each pixel's neighbours are plain loads and its result a
// plain store, with no shuffle between one pixel and the next; then the
// results narrowed back into the row.
template <std::size_t Bpp>
void PaethStretches(unsigned char* row, unsigned char const* above, std::size_t bytes)
{
    // A multiple of both pixel sizes; four lanes over for the last
    // pixel's fourth.
    constexpr std::size_t kStretch = 240;
    alignas(16) std::uint16_t differences[kStretch + 4] = {};
    alignas(16) std::uint16_t up[Bpp + kStretch + 4] = {};
    alignas(16) std::uint16_t results[kStretch + 4];
    __m128i left = _mm_setzero_si128();
    for (std::size_t from = 0; from < bytes; from += kStretch) {
        std::size_t const count = std::min(kStretch, bytes - from);
        Widen(row + from, count, differences);
        if (from >= Bpp)
            Widen(above + from - Bpp, count + Bpp, up);
        else
            Widen(above, count, up + Bpp);
        if (count < kStretch) {
            std::fill(differences + count, differences + kStretch + 4, 0);
            std::fill(up + Bpp + count, up + Bpp + kStretch + 4, 0);
        }
        for (std::size_t i = 0; i < count; i += Bpp) {
            auto const load = [](std::uint16_t const* at) {
                return _mm_loadl_epi64(reinterpret_cast<__m128i const*>(at));
            };
            left = PaethPixel(left, load(up + Bpp + i), load(up + i), load(differences + i));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(results + i), left);
        }
        Narrow(results, count, row + from);
    }
}

template <std::size_t Bpp>
bool UnfilterInLanes(unsigned filter, unsigned char* row, unsigned char const* above, std::size_t bytes)
{
    switch (filter) {
    case kSub:
        UnfilterRest(row, above, UnfilterBlocks<Bpp>(row, above, bytes, SSubLanes{}), bytes, Bpp, SSub{});
        return true;
    case kAverage:
        UnfilterRest(row, above, AverageBlocks<Bpp>(row, above, bytes, std::make_index_sequence<16 / Bpp>{}), bytes, Bpp,
                     SAverage{});
        return true;
    case kPaeth:
        PaethStretches<Bpp>(row, above, bytes);
        return true;
    default:
        return GYPngUnfilterPlain(filter, row, above, bytes, Bpp);
    }
}

#endif

}  // namespace gy_png_unfilter

bool GYPngUnfilterPlain(unsigned filter, unsigned char* row, unsigned char const* above, std::size_t bytes,
                        std::size_t bytesPerPixel)
{
    using namespace gy_png_unfilter;
    switch (filter) {
    case kNone:
        return true;
    case kSub:
        UnfilterFromLeft(row, above, bytes, bytesPerPixel, SSub{});
        return true;
    case kUp:
        AddAbove(row, above, bytes);
        return true;
    case kAverage:
        UnfilterFromLeft(row, above, bytes, bytesPerPixel, SAverage{});
        return true;
    case kPaeth:
        UnfilterFromLeft(row, above, bytes, bytesPerPixel, SPaeth{});
        return true;
    default:
        return false;
    }
}

bool GYPngUnfilter(unsigned filter, unsigned char* row, unsigned char const* above, std::size_t bytes,
                   std::size_t bytesPerPixel)
{
#if defined(__SSE2__)
    if (bytesPerPixel == 3)
        return gy_png_unfilter::UnfilterInLanes<3>(filter, row, above, bytes);
    if (bytesPerPixel == 4)
        return gy_png_unfilter::UnfilterInLanes<4>(filter, row, above, bytes);
#endif
    return GYPngUnfilterPlain(filter, row, above, bytes, bytesPerPixel);
}
