// 10,000 one-line texts (topic titles of a few words, several faces and
// sizes) drawn on a 4,000 x 4,000 bitmap through the graphics device and,
// as the yardstick, with PangoCairo alone doing the same work: a layout
// per text in the same font map, the font and colour set per text, the
// text's width read, the layout shown at its place. The device should stay
// within 1.3 times the PangoCairo time.

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CGYBrush.h"
#include "CGYFont.h"
#include "CGYQuartzDraw.h"
#include "GYBMContext.h"
#include "GYFontMap.h"
#include "GYTextStyle.h"
#include "Utf16Text.h"

namespace {

constexpr int kSide = 4000;
constexpr int kTexts = 10000;

wchar_t const* const kWords[] = {L"Project", L"plan",   L"Budget", L"Résumé",  L"Meeting", L"notes",
                                 L"Q3",      L"review", L"Design", L"Ελληνικά", L"Тест",   L"launch",
                                 L"Risks",   L"and",    L"issues", L"Timeline"};
wchar_t const* const kFaces[] = {L"Lucida Grande", L"Helvetica", L"Times", L"Courier New"};

// Keeps each text in both encodings, because the device is handed the wide string and Pango the
// UTF-8 one.
struct Text {
    std::wstring wide;
    std::string utf8;
    int face;
    double x, y;
    std::uint8_t red, green, blue;
};

// Texts refer to their font by index, so moving the scene or growing the font list leaves no text
// with a dangling pointer.
struct Scene {
    std::vector<Text> texts;
    std::vector<CGYFont> fonts;
};

// Starts from a fixed seed and takes every random value from one sequence, so both benchmarks get
// the same 10,000 texts. Adding, dropping or reordering a call to next changes all the values
// after it.
Scene MakeScene()
{
    Scene scene;
    // 4 faces, 3 sizes and 2 flag values give 24 fonts. The list has to be complete before the
    // texts are made, since their font index is drawn from its size.
    for (wchar_t const* face : kFaces)
        for (double size : {9.0, 12.0, 18.0})
            for (int flags : {0, int{CGYFont::kBold}})
                scene.fonts.emplace_back(face, size, flags);
    std::uint32_t state = 12345;
    auto next = [&](int range) {
        // Unsigned arithmetic wraps at 2^32. The low 8 bits are shifted away because they repeat
        // quickly in a generator of this kind. From the seed the state becomes 87628868, shifted
        // 342300, so the first next(4) gives 0 and the first text has one word.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < kTexts; ++i) {
        Text text;
        int const words = 1 + next(4);
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text.wide += L' ';
            text.wide += kWords[next(std::size(kWords))];
        }
        // Converted here, outside the timed loops, so the PangoCairo time holds no conversion.
        text.utf8 = platform::text::WideToUtf8(text.wide);
        text.face = next(static_cast<int>(scene.fonts.size()));
        text.x = next(kSide - 200);
        text.y = next(kSide - 30);
        text.red = static_cast<std::uint8_t>(next(256));
        text.green = static_cast<std::uint8_t>(next(256));
        text.blue = static_cast<std::uint8_t>(next(256));
        scene.texts.push_back(std::move(text));
    }
    return scene;
}

void BM_TextsThroughDevice(benchmark::State& state)
{
    Scene const scene = MakeScene();
    GYBMContext bitmap;
    bitmap.Create(kSide, kSide, GYPF_ARGB_PREMULTIPLIED);
    double total = 0;
    for (auto _ : state) {
        // Made anew in each pass, as the yardstick makes its cairo context, so both times include
        // that setup.
        CGYQuartzDraw device(&bitmap);
        for (Text const& text : scene.texts) {
            GY_COLOR colour;
            colour.SetColorRGB({0, text.red, text.green, text.blue});
            CGYBrush const brush(CGYBrush::kSolid, colour, colour);
            double width = 0;
            device.DrawString(text.x, text.y, text.wide.c_str(), -1, &scene.fonts[text.face], &brush, &width);
            total += width;
        }
        // Makes cairo finish pending drawing inside the timed pass; the yardstick ends its pass
        // the same way.
        cairo_surface_flush(bitmap.GetSurface());
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextsThroughDevice)->Unit(benchmark::kMillisecond);

void BM_TextsWithPangoCairo(benchmark::State& state)
{
    Scene const scene = MakeScene();
    GYBMContext bitmap;
    bitmap.Create(kSide, kSide, GYPF_ARGB_PREMULTIPLIED);
    GYFontMap const& map = GYFontMap::Shared();
    double total = 0;
    for (auto _ : state) {
        cairo_t* context = cairo_create(bitmap.GetSurface());
        for (Text const& text : scene.texts) {
            PangoLayout* layout = pango_layout_new(map.Context());
            pango_layout_set_font_description(layout,
                                              GYTextStyle::Of(&scene.fonts[text.face]).Description());
            // The length counts bytes, not characters: "Résumé" has 6 characters but 8 bytes.
            pango_layout_set_text(layout, text.utf8.data(), static_cast<int>(text.utf8.size()));
            int width = 0;
            // Pango reports the width in units of 1/PANGO_SCALE, hence the division before it is
            // added up.
            pango_layout_get_size(layout, &width, nullptr);
            total += static_cast<double>(width) / PANGO_SCALE;
            cairo_set_source_rgb(context, text.red / 255.0, text.green / 255.0, text.blue / 255.0);
            cairo_move_to(context, text.x, text.y);
            pango_cairo_show_layout(context, layout);
            // Drops the reference that pango_layout_new returned; without this each pass would
            // leak 10,000 layouts.
            g_object_unref(layout);
        }
        cairo_destroy(context);
        cairo_surface_flush(bitmap.GetSurface());
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextsWithPangoCairo)->Unit(benchmark::kMillisecond);

}  // namespace
