// A presentation of 100 map pictures of 1040 x 720 written through the
// presentation library as the application loads it: each picture drawn
// (a page colour, topics with texts, branch lines), handed over and
// dropped before the next is made, so at most two are ever alive; PNG
// encoding, the package and the file's safe save included.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "CQKLibraryLoader.h"
#include "DeckformRecords.h"
#include "GYBMContext.h"

namespace deckform_bench {

// Times the writing of a whole presentation file through three entry points of a library loaded at
// run time. Each iteration begins a deck, draws and adds the pictures one by one and finishes the
// deck, so the drawing is part of the measured time. The pictures count themselves as they are
// made and destroyed, and the peak is reported beside the file size and the memory growth.
constexpr int kPictures = 100;
constexpr int kWidth = 1040;
constexpr int kHeight = 720;
constexpr int kTopics = 12;

// Neither counter is reset, so g_mostAlive covers all iterations together. They are plain
// integers, so pictures must be made and destroyed on one thread.
int g_alive = 0;
int g_mostAlive = 0;

// Copying is ruled out because a copy would lower g_alive in its destructor without having raised
// it.
struct CountedPicture {
    CountedPicture() { g_mostAlive = std::max(g_mostAlive, ++g_alive); }
    ~CountedPicture() { --g_alive; }
    CountedPicture(CountedPicture const&) = delete;
    CountedPicture& operator=(CountedPicture const&) = delete;
    GYBMContext bitmap;
};

// A page picture: its colour, a central topic and topics around it with
// their lines and texts, varied from picture to picture.
std::unique_ptr<CountedPicture> MapPicture(int index)
{
    auto picture = std::make_unique<CountedPicture>();
    picture->bitmap.Create(kWidth, kHeight, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = picture->bitmap.GetContext();
    cairo_set_source_rgb(context, 0.95, 0.96 - 0.002 * (index % 50), 0.9);
    cairo_paint(context);
    double const cx = kWidth / 2.0;
    double const cy = kHeight / 2.0;
    cairo_set_line_width(context, 2.0);
    cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, 14.0);
    for (int topic = 0; topic < kTopics; ++topic) {
        // The topics stand 30 degrees apart on an ellipse, and each picture turns them by another
        // 0.01 radian. For index 0, topic 3 has the angle 1.5708 and lands at about (520, 610).
        double const angle = 6.2831853 * topic / kTopics + 0.01 * index;
        double const x = cx + 380.0 * std::cos(angle);
        double const y = cy + 250.0 * std::sin(angle);
        cairo_set_source_rgb(context, 0.3, 0.4, 0.6);
        cairo_move_to(context, cx, cy);
        cairo_curve_to(context, (cx + x) / 2, cy, (cx + x) / 2, y, x, y);
        cairo_stroke(context);
        cairo_set_source_rgb(context, 0.55 + 0.03 * topic, 0.75, 0.95 - 0.04 * topic);
        cairo_rectangle(context, x - 70, y - 18, 140, 36);
        cairo_fill(context);
        cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
        cairo_move_to(context, x - 60, y + 5);
        std::string const text = "Topic " + std::to_string(index) + "." + std::to_string(topic);
        cairo_show_text(context, text.c_str());
    }
    cairo_set_source_rgb(context, 0.9, 0.5, 0.2);
    cairo_rectangle(context, cx - 110, cy - 35, 220, 70);
    cairo_fill(context);
    // Cairo may hold drawing back, so it is flushed before the pixels are read outside Cairo.
    cairo_surface_flush(picture->bitmap.GetSurface());
    return picture;
}

// ru_maxrss is a high-water mark, in kilobytes on Linux. The difference of two readings stays zero
// unless the earlier peak was exceeded.
long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_HundredPicturePresentation(benchmark::State& state)
{
    CQKLibraryLoader library;
    if (!library.LoadFromFolder(DECKFORM_FOLDER, kDeckformLibraryName)) {
        state.SkipWithError("the presentation library did not load");
        return;
    }
    auto const begin = reinterpret_cast<BeginPPointFileFunction>(library.GetAddress(kBeginPPointFileEntry));
    auto const add = reinterpret_cast<AddPPointSlideFunction>(library.GetAddress(kAddPPointSlideEntry));
    auto const finish = reinterpret_cast<FinishPPointFileFunction>(library.GetAddress(kFinishPPointFileEntry));
    std::filesystem::path const folder = std::filesystem::temp_directory_path() /
                                         ("deckform-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::wstring const path = (folder / "maps.pptx").wstring();
    long const residentBefore = PeakResidentKilobytes();
    for (auto _ : state) {
        CKQDeck* deck = begin(path.c_str(), nullptr, nullptr);
        int added = 0;
        // The temporary picture lives until the end of the whole expression: add still has a valid
        // bitmap, and the picture is gone before the next index. The library must not use the
        // pointer after add returns.
        for (int index = 0; index < kPictures; ++index)
            added += add(deck, &MapPicture(index)->bitmap);
        // finish stands first in the condition, so the deck is finished even when some pictures
        // were not added.
        if (finish(deck, 1) == 0 || added != kPictures)
            state.SkipWithError("the presentation was not written");
    }
    state.counters["most_pictures_alive"] = g_mostAlive;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(folder / "maps.pptx")) / 1e6;
    state.counters["peak_growth_MB"] = static_cast<double>(PeakResidentKilobytes() - residentBefore) / 1024.0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HundredPicturePresentation)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace deckform_bench
