// A recorded vector picture read from outside bytes, as a document's draw
// kernel and the clipboard hand one over: read with a raster store that
// holds two bitmaps, then walked, measured into paths, drawn into a small
// bitmap, scaled and copied. Whatever reads must write, and what it writes
// must read and write to the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "IQKDTextMeasurer.h"
#include "QKDVFMemoryRasterImages.h"
#include "QKDVectorFormat.h"
#include "QKDVectorPainter.h"
#include "QKDVectorPaths.h"
#include "QKDVectorStyleDefaults.h"

namespace {

// Text bounds without a layout per text: the fuzzer is after the reader.
class VectorFuzzMeasurer : public IQKDTextMeasurer {
public:
    TQKRect<double> Measure(std::wstring const& text, CGYFont const& font, int, double, double) const override
    {
        return TQKRect<double>(0, 0, static_cast<double>(text.size()) * font.GetSize() / 2, font.GetSize());
    }
};

fuzz::Bytes SaveVectorPicture(CQKDVectorFormat& picture)
{
    return fuzz::Store([&picture](CQKArch& archive) { picture.Serialize(archive); });
}

bool LoadVectorPicture(CQKDVectorFormat& picture, fuzz::Bytes const& bytes)
{
    fuzz::LoadArchive archive(bytes);
    return picture.Serialize(*archive);
}

std::shared_ptr<GYBMContext> VectorFuzzBitmap()
{
    auto bitmap = std::make_shared<GYBMContext>();
    bitmap->Create(4, 4, GYPF_ARGB_PREMULTIPLIED);
    return bitmap;
}

}  // namespace

// Texts are drawn through Pango: fontconfig holds parts of its fonts' data
// through offsets the leak checker cannot follow, and loses a little each
// time it parses the system's configuration; no caller can avoid either.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    CQKDVFMemoryRasterImages store;
    store.AddImage(VectorFuzzBitmap());
    store.AddImage(VectorFuzzBitmap());

    CQKDVectorFormat picture(1.0, true);
    picture.setRasterImagesManager(&store);
    if (!LoadVectorPicture(picture, fuzz::Bytes(data, data + size)))
        return 0;

    VectorFuzzMeasurer const measurer{};
    CQKDVectorStyleDefaults const defaults{};
    CQKDVectorPaths paths(&measurer);
    paths.Build(picture, defaults);
    TQKRect<double> const bounds = paths.GetLogicBounds();
    for (auto const& group : paths.GetGroups())
        group->outline->PointInPath(bounds.left, bounds.top);

    GYBMContext canvas;
    canvas.Create(32, 32, GYPF_ARGB_PREMULTIPLIED);
    if (std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(&canvas))
        CQKDVectorPainter(picture, defaults).Draw(*graphics);

    fuzz::Bytes const first = SaveVectorPicture(picture);
    CQKDVectorFormat again(1.0, true);
    FUZZ_CHECK(LoadVectorPicture(again, first));
    fuzz::Bytes const second = SaveVectorPicture(again);
    FUZZ_CHECK(second == first);

    CQKDVectorFormat copy(1.0, true);
    copy.setRasterImagesManager(&store);
    copy.CopyData(&again);
    copy.Scale(2.0, 0.5);
    SaveVectorPicture(copy);
    return 0;
}
