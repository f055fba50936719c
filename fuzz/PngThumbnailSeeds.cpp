// Writes the seed files of the PNG thumbnail fuzz target with our own
// writer: a small picture, opaque with a translucent part, as the
// thumbnail cache stores it (with its texts) and without texts, and a
// small photo-like one.
// Usage: PngThumbnailSeeds FOLDER

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "GYPngThumbnail.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    GYSurfacePtr const picture = GYNewWorkingSurface(13, 9);
    cairo_t* context = cairo_create(picture.get());
    cairo_set_source_rgb(context, 0.9, 0.1, 0.1);
    cairo_rectangle(context, 0, 0, 13, 4);
    cairo_fill(context);
    cairo_set_source_rgba(context, 0.1, 0.2, 0.9, 0.5);
    cairo_rectangle(context, 3, 4, 8, 5);
    cairo_fill(context);
    cairo_destroy(context);
    struct Seed {
        char const* name;
        GYPngThumbnail::Texts texts;
    };
    Seed const seeds[] = {
        {"cached.png", {{"Thumb::URI", "file:///pictures/a%20b.png"}, {"Thumb::MTime", "1700000000"}}},
        {"plain.png", {}},
        {"photo.png", {}},
    };
    // Smooth light with grain, as a photo compresses: every row filter
    // has its turn.
    GYSurfacePtr const photo = GYNewWorkingSurface(40, 30);
    unsigned char* const pixels = cairo_image_surface_get_data(photo.get());
    unsigned grain = 7;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            grain = grain * 1103515245u + 12345u;
            unsigned const noise = (grain >> 16) % 24;
            std::uint32_t const pixel = 0xFF000000u | ((x * 5 + noise) & 0xFF) << 16 | ((y * 6 + noise) & 0xFF) << 8 |
                                        ((x + y + 60 + noise) & 0xFF);
            std::memcpy(pixels + y * cairo_image_surface_get_stride(photo.get()) + x * 4, &pixel, 4);
        }
    cairo_surface_mark_dirty(photo.get());
    bool written = true;
    for (Seed const& seed : seeds) {
        cairo_surface_t* const source = std::string(seed.name) == "photo.png" ? photo.get() : picture.get();
        std::optional<std::string> const bytes = GYPngThumbnail::Encode(source, seed.texts);
        std::ofstream out(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
        if (bytes)
            out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        written = written && bytes && out;
    }
    return written ? 0 : 1;
}
