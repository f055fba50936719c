// The bitmaps' stream form against plain libpng on the same pixels: a
// 4,000 × 4,000 map-like picture (white page, rounded topic boxes in a few
// fills, outlines and connecting curves). Plain libpng uses its default
// settings on straight RGBA rows; the stream form adds the archive, the
// premultiplied-to-straight conversion and the record around the PNG.

#include <benchmark/benchmark.h>

#include <png.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CQKArch.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"

namespace {

// One picture as RGBA is 4000 * 4000 * 4 = 64,000,000 bytes; the row offsets in the plain encoder
// and decoder rest on this side too.
constexpr int kSide = 4000;

// Adds the outline to the path and leaves filling and stroking to the caller. The arcs run
// clockwise from the upper right corner, and cairo joins them with the straight sides. The new
// sub-path keeps a line from being drawn from an earlier point to the first arc.
void RoundedBox(cairo_t* context, double x, double y, double width, double height, double radius)
{
    cairo_new_sub_path(context);
    cairo_arc(context, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(context, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(context, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(context, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(context);
}

std::unique_ptr<GYBMContext> MapLikeBitmap()
{
    auto bitmap = std::make_unique<GYBMContext>();
    bitmap->Create(kSide, kSide, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = bitmap->GetContext();
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    double const fills[][3] = {{0.98, 0.91, 0.71}, {0.80, 0.90, 0.98}, {0.85, 0.95, 0.82}, {0.97, 0.82, 0.82}};
    cairo_set_line_width(context, 2);
    // The last box starts at 60 + 11 * 330 = 3690 and 40 + 39 * 98 = 3862, so with its 220 x 60 it
    // still ends inside the 4000 pixels.
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 12; ++column) {
            double const x = 60 + column * 330, y = 40 + row * 98;
            // Leaves out one cell in five: columns 0, 5 and 10 in row 0, and 96 of the 480 in all.
            if ((row * 7 + column * 3) % 5 == 0)
                continue;  // gaps, as maps have
            // A curve to the next box, then the box over it.
            cairo_set_source_rgb(context, 0.35, 0.35, 0.45);
            // Runs from the middle of this box's right side to the middle of the left side of the
            // box one column on and one row down: 330 is the column step, and 128 is the row step
            // of 98 plus half the height.
            cairo_move_to(context, x + 220, y + 30);
            cairo_curve_to(context, x + 270, y + 30, x + 280, y + 80, x + 330, y + 128);
            cairo_stroke(context);
            double const* fill = fills[(row + column) % 4];
            RoundedBox(context, x, y, 220, 60, 12);
            cairo_set_source_rgb(context, fill[0], fill[1], fill[2]);
            // Keeps the path, so the stroke below outlines the same box.
            cairo_fill_preserve(context);
            cairo_set_source_rgb(context, 0.2, 0.3, 0.5);
            cairo_stroke(context);
            // A line of "text": short dark runs.
            cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
            // The widths come out as 28, 23, 18, 24 and 19, so the runs are not all alike.
            for (int word = 0; word < 5; ++word)
                cairo_rectangle(context, x + 20 + word * 38, y + 24, 28 - (word * 5) % 11, 10);
            cairo_fill(context);
        }
    }
    // Drawing must have reached the pixels before StraightRgba reads them directly.
    cairo_surface_flush(bitmap->GetSurface());
    return bitmap;
}

// The same picture as straight RGBA rows, as plain libpng takes it.
std::vector<unsigned char> StraightRgba(GYBMContext const& bitmap)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
    unsigned char const* pixels = bitmap.GetImagePixels();
    // The source holds blue, green, red, alpha, so bytes 0 and 2 change places. Nothing is divided
    // by alpha: the page is painted opaque first, and at full alpha premultiplied and straight
    // colours are equal. The rows are taken as lying end to end without padding.
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = pixels[i + 2];
        rgba[i + 1] = pixels[i + 1];
        rgba[i + 2] = pixels[i];
        rgba[i + 3] = pixels[i + 3];
    }
    return rgba;
}

void Append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// The string has nothing pending to flush.
void NoFlush(png_structp) {}

std::string PlainEncode(std::vector<unsigned char> const& rgba)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error inside libpng jumps back here with a value other than 0, which skips the writing
    // and goes on to the clean-up.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, Append, NoFlush);
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < kSide; ++y)
            png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * kSide * 4);
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Source {
    std::string const* bytes;
    std::size_t offset;
};

void ReadFrom(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    source->bytes->copy(reinterpret_cast<char*>(out), length, source->offset);
    // The offset is the decoder's only place in the bytes, so it must advance by what was asked
    // for.
    source->offset += length;
}

bool PlainDecode(std::string const& bytes, std::vector<unsigned char>& rgba)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Source source{&bytes, 0};
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, ReadFrom);
        png_read_info(png, info);
        rgba.resize(static_cast<std::size_t>(png_get_image_width(png, info)) * png_get_image_height(png, info) * 4);
        for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y)
            png_read_row(png, rgba.data() + static_cast<std::size_t>(y) * kSide * 4, nullptr);
        png_read_end(png, nullptr);
        // Reached only once the end of the PNG has been read, so an error anywhere before it
        // leaves the result false.
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// The order of the members matters: the rows are made from the bitmap, which must be initialised
// first.
struct Fixture {
    std::unique_ptr<GYBMContext> bitmap = MapLikeBitmap();
    std::vector<unsigned char> rgba = StraightRgba(*bitmap);
};

// Built at the first call and kept. The benchmarks call this ahead of their timed loops, so the
// drawing is not measured, and all of them work on the same pixels.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// The rate counts raw pixel bytes, not PNG bytes, so encoders with different output sizes stay
// comparable. The cast comes first because 34 runs of 64,000,000 bytes already exceed a 32-bit
// int.
void SetBytes(benchmark::State& state, std::size_t size)
{
    state.counters["png_bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide * 4);
}

void SaveToStream(benchmark::State& state)
{
    Fixture& fixture = Shared();
    std::size_t size = 0;
    for (auto _ : state) {
        // A new archive for each run, so the length is that of one picture.
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        if (!GYBMContext::SaveToStream(fixture.bitmap.get(), &archive))
            state.SkipWithError("not saved");
        size = archive.GetLength();
    }
    SetBytes(state, size);
}

void PlainLibpngEncode(benchmark::State& state)
{
    Fixture& fixture = Shared();
    std::size_t size = 0;
    for (auto _ : state)
        size = PlainEncode(fixture.rgba).size();
    SetBytes(state, size);
}

void LoadFromStream(benchmark::State& state)
{
    Fixture& fixture = Shared();
    CQKArch saved(nullptr, 0, CQKArch::smStore);
    GYBMContext::SaveToStream(fixture.bitmap.get(), &saved);
    // Points into the memory file of the saved archive, which must therefore live until the loop
    // ends. Each run reads the same bytes through an archive of its own, from the start.
    auto* data = static_cast<unsigned char*>(saved.GetMemoryFile()->GetBuffer());
    QKULong const length = saved.GetLength();
    for (auto _ : state) {
        CQKArch archive(data, length, CQKArch::smLoad);
        auto loaded = GYBMContext::LoadFromStream(&archive);
        if (!loaded)
            state.SkipWithError("not loaded");
    }
    SetBytes(state, length);
}

void PlainLibpngDecode(benchmark::State& state)
{
    Fixture& fixture = Shared();
    std::string const png = PlainEncode(fixture.rgba);
    for (auto _ : state) {
        // Allocated anew in each run, so the cost of the pixel memory is part of the time.
        std::vector<unsigned char> rgba;
        if (!PlainDecode(png, rgba))
            state.SkipWithError("not decoded");
        // Keeps the compiler from treating the decoded pixels as unused.
        benchmark::DoNotOptimize(rgba.data());
    }
    SetBytes(state, png.size());
}

}  // namespace

BENCHMARK(SaveToStream)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLibpngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromStream)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLibpngDecode)->Unit(benchmark::kMillisecond);
