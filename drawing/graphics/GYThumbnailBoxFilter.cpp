#include "GYThumbnailBoxFilter.h"

#include "GYPixelMath.h"
#include "GYPngThumbnail.h"

#include <cstddef>
#include <utility>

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
    for (int t = 0; t <= targetWidth; ++t)
        m_columns[static_cast<std::size_t>(t)] = static_cast<int>(std::int64_t{t} * width / targetWidth);
    m_sums.assign(static_cast<std::size_t>(targetWidth) * 4, 0);
    m_bandEnd = RowStart(1);
    return true;
}

void GYThumbnailBoxFilter::AddRow(unsigned char const* row, int channels)
{
    std::uint64_t* sum = m_sums.data();
    for (int t = 0; t < m_targetWidth; ++t, sum += 4) {
        int const from = m_columns[static_cast<std::size_t>(t)];
        int const to = m_columns[static_cast<std::size_t>(t) + 1];
        std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
        if (channels == 3) {
            for (unsigned char const *p = row + from * 3, *end = row + to * 3; p < end; p += 3) {
                red += p[0];
                green += p[1];
                blue += p[2];
            }
            alpha = 255u * static_cast<std::uint32_t>(to - from);
        } else {
            for (unsigned char const *p = row + from * 4, *end = row + to * 4; p < end; p += 4) {
                unsigned const a = p[3];
                if (a == 255) {
                    red += p[0];
                    green += p[1];
                    blue += p[2];
                } else {
                    red += GYPremultiply(p[0], a);
                    green += GYPremultiply(p[1], a);
                    blue += GYPremultiply(p[2], a);
                }
                alpha += a;
            }
        }
        sum[0] += red;
        sum[1] += green;
        sum[2] += blue;
        sum[3] += alpha;
    }
    if (++m_row == m_bandEnd)
        EndBand();
}

GYSurfacePtr GYThumbnailBoxFilter::Take()
{
    cairo_surface_mark_dirty(m_picture.get());
    return std::move(m_picture);
}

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
            return static_cast<std::uint32_t>((total + count / 2) / count);
        };
        out[t] = mean(sum[3]) << 24 | mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
        sum[0] = sum[1] = sum[2] = sum[3] = 0;
    }
    ++m_band;
    m_bandEnd = m_band < m_targetHeight ? RowStart(m_band + 1) : m_height + 1;
}
