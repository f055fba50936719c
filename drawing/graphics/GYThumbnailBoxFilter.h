#pragma once
// A picture's rows averaged into a small picture as they come (a box
// filter): target column t takes source columns [t * w / tw, (t + 1) * w /
// tw), rows alike, so no full-size picture is ever held. Sums are of
// premultiplied components, so a transparent pixel adds no colour. Rows
// are 8-bit RGB or RGBA, straight alpha.
//
// A row is added to its band's column sums first (sixteen bits a sample,
// sixteen samples at a time for RGB); the columns are summed across
// into the target's pixels once a band, or before the column sums could
// overflow.

#include <cstdint>
#include <vector>

#include "GYSurface.h"

class GYThumbnailBoxFilter {
public:
    // The small picture is the source's size fitted into a square of
    // maxSide; false when it cannot be made.
    bool Start(int width, int height, int maxSide);
    // The next source row, of 3 or 4 channels.
    void AddRow(unsigned char const* row, int channels);
    // Every row came in.
    bool Complete() const { return m_band == m_targetHeight; }
    GYSurfacePtr Take();

private:
    int RowStart(int band) const;
    void SumColumns();
    void EndBand();

    // 255 × 257 fits sixteen bits.
    static constexpr int kRowsInColumnSums = 257;

    int m_width = 0;
    int m_height = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    int m_row = 0;
    int m_band = 0;
    int m_bandEnd = 0;
    std::vector<int> m_columns;
    std::vector<std::uint64_t> m_sums;
    std::vector<std::uint16_t> m_columnSums;
    int m_columnRows = 0;
    int m_columnChannels = 3;
    GYSurfacePtr m_picture;
};
