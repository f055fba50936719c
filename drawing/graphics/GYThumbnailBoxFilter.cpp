/*
 * Shrinks a picture while its rows arrive, keeping only running sums and the small result. Start
 * fixes the column boundaries and the first band, then AddRow takes the source rows from top to
 * bottom. Samples pass through three stages: 16-bit sums per source column, 64-bit sums per target
 * pixel, and the rounded mean written to the picture when a band ends. Take hands the picture over
 * once Complete answers true.
 */
#include "GYThumbnailBoxFilter.h"

#include "GYPixelMath.h"
#include "GYPngThumbnail.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Sizes and clears all the sums, so a filter can be started again for another picture. The
// divisions here and in EndBand need a target of at least one pixel and no larger than the source,
// so that each box holds a pixel.
bool GYThumbnailBoxFilter::Start(int width, int height, int maxSide)
{
    auto const [targetWidth, targetHeight] = GYPngThumbnail::FittedSize(width, height, maxSide);
    m_width = width;
    m_height = height;
    m_targetWidth = targetWidth;
    m_targetHeight = targetHeight;
    m_row = 0;
    m_band = 0;
    m_picture = GYNewWorkingSurface(targetWidth, targetHeight);
    if (!m_picture)
        return false;
    m_columns.resize(static_cast<std::size_t>(targetWidth) + 1);
    // Ten source columns into four give the boundaries 0, 2, 5, 7, 10; the extra entry closes the
    // last column. The product is taken in 64 bits because width times target width may not fit an
    // int.
    for (int t = 0; t <= targetWidth; ++t)
        m_columns[static_cast<std::size_t>(t)] = static_cast<int>(std::int64_t{t} * width / targetWidth);
    m_sums.assign(static_cast<std::size_t>(targetWidth) * 4, 0);
    m_columnSums.assign(static_cast<std::size_t>(width) * 4, 0);
    m_columnRows = 0;
    m_bandEnd = RowStart(1);
    return true;
}

namespace gy_thumbnail_box_filter {

// Sixteen samples at a time (eight elsewhere than x86-64), widened to
// sixteen bits.
void AddSamples(unsigned char const* row, std::uint16_t* sums, std::size_t count)
{
    using Bytes8 = unsigned char __attribute__((vector_size(8)));
    using Words8 = std::uint16_t __attribute__((vector_size(16)));
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i const zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        __m128i const samples = _mm_loadu_si128(reinterpret_cast<__m128i const*>(row + i));
        auto* const low = reinterpret_cast<__m128i*>(sums + i);
        auto* const high = reinterpret_cast<__m128i*>(sums + i + 8);
        // Interleaving with zero bytes widens the samples to 16 bits: the low eight go to the
        // first half of the sums, the high eight to the second.
        _mm_storeu_si128(low, _mm_add_epi16(_mm_loadu_si128(low), _mm_unpacklo_epi8(samples, zero)));
        _mm_storeu_si128(high, _mm_add_epi16(_mm_loadu_si128(high), _mm_unpackhi_epi8(samples, zero)));
    }
#endif
    for (; i + 8 <= count; i += 8) {
        Bytes8 samples;
        Words8 sum;
        // Copying through memcpy allows rows and sums at any alignment.
        std::memcpy(&samples, row + i, 8);
        std::memcpy(&sum, sums + i, 16);
        sum += __builtin_convertvector(samples, Words8);
        std::memcpy(sums + i, &sum, 16);
    }
    // The samples left over after the last full group of eight are added one by one.
    for (; i < count; ++i)
        sums[i] = static_cast<std::uint16_t>(sums[i] + row[i]);
}

}  // namespace gy_thumbnail_box_filter

void GYThumbnailBoxFilter::AddRow(unsigned char const* row, int channels)
{
    // Column sums are packed by the channel count of their rows, so sums of the other layout must
    // be carried across before this row is added.
    if (m_columnRows > 0 && channels != m_columnChannels)
        SumColumns();
    m_columnChannels = channels;
    std::uint16_t* const sums = m_columnSums.data();
    std::size_t const width = static_cast<std::size_t>(m_width);
    if (channels == 3) {
        gy_thumbnail_box_filter::AddSamples(row, sums, width * 3);
    } else {
        // Premultiplying leaves an opaque pixel's components as they are.
        for (std::size_t x = 0; x < width; ++x) {
            unsigned char const* const p = row + x * 4;
            std::uint16_t* const sum = sums + x * 4;
            unsigned const a = p[3];
            sum[0] = static_cast<std::uint16_t>(sum[0] + GYPremultiply(p[0], a));
            sum[1] = static_cast<std::uint16_t>(sum[1] + GYPremultiply(p[1], a));
            sum[2] = static_cast<std::uint16_t>(sum[2] + GYPremultiply(p[2], a));
            sum[3] = static_cast<std::uint16_t>(sum[3] + a);
        }
    }
    // A tall band is carried across in parts: one of 600 rows is summed after 257, 514 and 600
    // rows.
    if (++m_columnRows == kRowsInColumnSums)
        SumColumns();
    if (++m_row == m_bandEnd) {
        // EndBand reads only the target sums, so the column sums have to be carried across first.
        // If that has just happened above, this call returns at once.
        SumColumns();
        EndBand();
    }
}

void GYThumbnailBoxFilter::SumColumns()
{
    if (m_columnRows == 0)
        return;
    std::size_t const channels = static_cast<std::size_t>(m_columnChannels);
    std::uint16_t const* const columns = m_columnSums.data();
    std::uint64_t* sum = m_sums.data();
    for (int t = 0; t < m_targetWidth; ++t, sum += 4) {
        std::size_t const from = static_cast<std::size_t>(m_columns[static_cast<std::size_t>(t)]);
        std::size_t const to = static_cast<std::size_t>(m_columns[static_cast<std::size_t>(t) + 1]);
        std::uint64_t red = 0, green = 0, blue = 0, alpha = 0;
        // For the second target column of the ten-into-four example, from is 2 and to is 5, so RGB
        // rows contribute samples 6 to 14 in steps of three.
        for (std::uint16_t const *p = columns + from * channels, *end = columns + to * channels; p < end;
             p += channels) {
            red += p[0];
            green += p[1];
            blue += p[2];
            if (channels == 4)
                alpha += p[3];
        }
        // RGB rows carry no alpha, so each source pixel counts as opaque: three columns over two
        // rows add 255 * 6 = 1530.
        if (channels == 3)
            alpha = std::uint64_t{255} * (to - from) * static_cast<std::uint64_t>(m_columnRows);
        sum[0] += red;
        sum[1] += green;
        sum[2] += blue;
        sum[3] += alpha;
    }
    // Only the part the current layout used is cleared; the rest is still zero from Start or an
    // earlier clearing.
    std::fill(m_columnSums.begin(), m_columnSums.begin() + static_cast<std::ptrdiff_t>(m_width * channels), 0);
    m_columnRows = 0;
}

// The pixels were written directly, so Cairo is told before the surface leaves. Ownership goes to
// the caller and the filter is left without a picture until the next Start.
GYSurfacePtr GYThumbnailBoxFilter::Take()
{
    cairo_surface_mark_dirty(m_picture.get());
    return std::move(m_picture);
}

// Uses the same rounding as the columns: ten rows into four bands start at 0, 2, 5 and 7, and band
// 4 gives 10, the end of the last one. Neighbouring bands therefore meet without gap or overlap.
int GYThumbnailBoxFilter::RowStart(int band) const
{
    return static_cast<int>(std::int64_t{band} * m_height / m_targetHeight);
}

void GYThumbnailBoxFilter::EndBand()
{
    unsigned char* const pixels = cairo_image_surface_get_data(m_picture.get());
    auto* out = reinterpret_cast<std::uint32_t*>(
        pixels + static_cast<std::ptrdiff_t>(m_band) * cairo_image_surface_get_stride(m_picture.get()));
    std::uint64_t const rows = static_cast<std::uint64_t>(m_bandEnd - RowStart(m_band));
    std::uint64_t* sum = m_sums.data();
    for (int t = 0; t < m_targetWidth; ++t, sum += 4) {
        std::uint64_t const count =
            rows * static_cast<std::uint64_t>(m_columns[static_cast<std::size_t>(t) + 1] -
                                              m_columns[static_cast<std::size_t>(t)]);
        auto const mean = [count](std::uint64_t total) {
            // Half the count is added to round to nearest: a total of 10 over 4 pixels gives 12 /
            // 4 = 3.
            return static_cast<std::uint32_t>((total + count / 2) / count);
        };
        // Cairo's ARGB32 is a native-endian 32-bit word with alpha on top and premultiplied
        // colour, which the sums already hold, so no further conversion is needed.
        out[t] = mean(sum[3]) << 24 | mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
        // The next band adds into the same sums, so they must start from zero.
        sum[0] = sum[1] = sum[2] = sum[3] = 0;
    }
    ++m_band;
    m_bandEnd = m_band < m_targetHeight ? RowStart(m_band + 1) : m_height + 1;
}
