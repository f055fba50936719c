#pragma once
// What the vector-picture tests share: a text measurer of fixed metrics
// (every character half the font size wide, a line the font size high),
// a raster store in memory, bitmaps of one colour, and archive round trips.

#include <memory>
#include <string>

#include "../graphics/BitmapTestSupport.h"
#include "ArchiveBytes.h"
#include "CGYFont.h"
#include "IQKDTextMeasurer.h"
#include "QKDVFMemoryRasterImages.h"
#include "QKDVectorFormat.h"

namespace vectortest {

using archive_bytes::Bytes;

class FixedMetricMeasurer : public IQKDTextMeasurer {
public:
    TQKRect<double> Measure(std::wstring const& text, CGYFont const& font, int flags, double width,
                            double height) const override
    {
        double const size = font.GetSize();
        double const lineWidth = static_cast<double>(text.size()) * size / 2;
        if (!(width > 0))
            return TQKRect<double>(0, 0, lineWidth, size);
        // Whole characters per line; the lines stacked from the top.
        int const perLine = std::max(1, static_cast<int>(width / (size / 2)));
        int const lines = std::max(1, static_cast<int>((text.size() + perLine - 1) / perLine));
        double const used = std::min(lineWidth, perLine * size / 2);
        double left = 0;
        if (((flags >> 16) & 3) == 1)
            left = (width - used) / 2;
        double top = 0;
        if (((flags >> 18) & 3) == 1)
            top = (height - lines * size) / 2;
        return TQKRect<double>(left, top, left + used, top + lines * size);
    }
};

inline std::shared_ptr<GYBMContext> SolidBitmap(int width, int height, bitmap_test::Rgba colour)
{
    std::shared_ptr<GYBMContext> bitmap = bitmap_test::NewBitmap(width, height);
    bitmap_test::Paint(*bitmap, 0, 0, width, height, colour);
    return bitmap;
}

inline Bytes SavePicture(CQKDVectorFormat& picture)
{
    return archive_bytes::StoreBytes([&](CQKArch* archive) { picture.Serialize(*archive); });
}

// Reads into the picture; whether it read and the archive's error.
inline bool LoadPicture(CQKDVectorFormat& picture, Bytes const& bytes, EQKArchError* error = nullptr)
{
    archive_bytes::OwnedLoadArchive archive(bytes);
    bool const loaded = picture.Serialize(*archive.get());
    if (error != nullptr)
        *error = archive->GetError();
    return loaded;
}

inline std::vector<VF_TYPE> TypesOf(CQKDVectorFormat const& picture)
{
    std::vector<VF_TYPE> types;
    for (std::size_t i = 0; i < picture.GetRecordCount(); ++i)
        types.push_back(picture.GetType(i));
    return types;
}

template <class Record>
Record const& RecordAt(CQKDVectorFormat const& picture, std::size_t index)
{
    return static_cast<Record const&>(*picture.GetRecord(index));
}

}  // namespace vectortest
