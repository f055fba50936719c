// Writes the seed files of the PNG thumbnail fuzz target with our own
// writer: a small picture, opaque with a translucent part, as the
// thumbnail cache stores it (with its texts) and without texts.
// Usage: PngThumbnailSeeds FOLDER

#include <cairo.h>

#include <cstdio>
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
    };
    bool written = true;
    for (Seed const& seed : seeds) {
        std::optional<std::string> const bytes = GYPngThumbnail::Encode(picture.get(), seed.texts);
        std::ofstream out(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
        if (bytes)
            out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        written = written && bytes && out;
    }
    return written ? 0 : 1;
}
