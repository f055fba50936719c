// Writes the seed files of the picture file fuzz target with our own
// writers: one small picture, opaque with a translucent part, as PNG, JPEG,
// GIF, TIFF, BMP and ICO.
// Usage: PictureFileSeeds FOLDER

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "GYBMContext.h"
#include "GYPictureFile.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string const folder = argv[1];
    GYBMContext bitmap;
    bitmap.Create(13, 9, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = bitmap.GetContext();
    cairo_set_source_rgb(context, 0.9, 0.1, 0.1);
    cairo_rectangle(context, 0, 0, 13, 4);
    cairo_fill(context);
    cairo_set_source_rgba(context, 0.1, 0.2, 0.9, 0.5);
    cairo_rectangle(context, 3, 4, 8, 5);
    cairo_fill(context);
    struct Seed {
        char const* name;
        GYGraphicFileTypes type;
    };
    Seed const seeds[] = {{"picture.png", GYGFT_PNG}, {"picture.jpg", GYGFT_JPEG}, {"picture.gif", GYGFT_GIF},
                          {"picture.tif", GYGFT_TIFF}, {"picture.bmp", GYGFT_BMP}, {"picture.ico", GYGFT_ICO}};
    bool written = true;
    for (Seed const& seed : seeds) {
        std::optional<std::string> const bytes = GYPictureFile::Encode(bitmap.GetSurface(), seed.type, 0.8);
        std::ofstream out(folder + "/" + seed.name, std::ios::binary);
        if (bytes)
            out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        written = written && bytes && out;
    }
    return written ? 0 : 1;
}
