// Writes the seed archives of the bitmap stream fuzz target with our own
// writer: small pictures opaque, translucent and transparent, records in a
// row, and the empty record of a bitmap that could not be encoded.
// Usage: BitmapStreamSeeds FOLDER

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CQKArch.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"

namespace {

// Fills the upper half with red, then lays a blue disc of half the alpha over the lower part. At
// 16 by 12 the red ends at y = 6 and the disc, centred at y = 8.4 with radius 3, starts at 5.4, so
// the two blend in a thin strip.
std::unique_ptr<GYBMContext> Painted(int width, int height, double alpha)
{
    auto bitmap = std::make_unique<GYBMContext>();
    bitmap->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = bitmap->GetContext();
    cairo_set_source_rgba(context, 0.9, 0.1, 0.1, alpha);
    cairo_rectangle(context, 0, 0, width, height / 2.0);
    cairo_fill(context);
    cairo_set_source_rgba(context, 0.1, 0.2, 0.9, alpha / 2);
    // 6.3 is just over a full turn (about 6.283), so the circle closes.
    cairo_arc(context, width / 2.0, height * 0.7, height / 4.0, 0, 6.3);
    cairo_fill(context);
    return bitmap;
}

bool WriteSeed(std::string const& path, std::vector<GYBMContext const*> const& bitmaps)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    for (GYBMContext const* bitmap : bitmaps)
        GYBMContext::SaveToStream(bitmap, &archive);
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<char const*>(archive.GetMemoryFile()->GetBuffer()), archive.GetLength());
    // False if the file could not be opened, for instance in a folder that does not exist, or the
    // write failed.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string const folder = argv[1];
    auto const opaque = Painted(16, 12, 1.0);
    auto const translucent = Painted(9, 7, 0.5);
    // At alpha 0 both fills leave the pixels as Create made them.
    auto const transparent = Painted(5, 5, 0.0);
    // The rectangle is half a pixel high here, so even at alpha 1 it covers the pixel only in
    // part.
    auto const single = Painted(1, 1, 1.0);
    GYBMContext const empty;
    // The first failure stops the chain, leaving the earlier files in place. The last seed puts
    // the empty record between two painted ones.
    bool written = WriteSeed(folder + "/opaque.bin", {opaque.get()}) &&
                   WriteSeed(folder + "/translucent.bin", {translucent.get()}) &&
                   WriteSeed(folder + "/transparent.bin", {transparent.get()}) &&
                   WriteSeed(folder + "/single-pixel.bin", {single.get()}) &&
                   WriteSeed(folder + "/in-a-row.bin", {opaque.get(), &empty, translucent.get()});
    return written ? 0 : 1;
}
