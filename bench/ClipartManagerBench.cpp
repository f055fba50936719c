// The clipart manager's loads, measured as the user meets them: a folder of
// 2,000 photos (1600 x 1200 PNG) chosen in the browser must hand the main
// loop back at once (the listing only), have every thumbnail within
// seconds and never hold the main loop long while the thumbnails come in
// (each batch the browser restages is timed); a collection of 30 pictures
// loads off the main thread. Counters: main_ms (AddImagesFromFolder's
// return), all_s (until the last thumbnail), worst_stall_ms (the longest
// main-thread delivery of a batch, the browser's refresh included). One
// photo's decoding, by the general decoder, by our PNG codec and straight
// into a thumbnail (by the quick road, whole-buffer inflating, and by
// libpng's stream), shows where a thumbnail's time goes (inflating the
// pixel data is most of it).
//
// The thumbnails go through the desktop's thumbnail cache: the bench's own
// (HOME and XDG_CACHE_HOME are set to folders of its private folder, made
// under TMPDIR), emptied before each cold run and filled before the warm
// ones.

#include "CKQClipartManager.h"
#include "CKQClipartViewDlgController.h"
#include "CVJImageList.h"
#include "CVJImageListControl.h"
#include "GYImage.h"
#include "GYPngCodec.h"
#include "GYPngThumbnail.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "KQClipartBrowser.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A private folder with a photo folder and a clipart collection, made
// once: one noisy photo written, linked under 2,000 names (each is read
// and decoded as a file of its own).
class Folders {
public:
    static Folders& Get()
    {
        static Folders folders;
        return folders;
    }
    fs::path const& Root() const { return m_root; }
    fs::path Photos() const { return m_root / "Photos"; }
    fs::path Thumbnails() const { return m_root / "cache" / "thumbnails"; }

private:
    Folders()
    {
        std::string pattern = (fs::temp_directory_path() / "ventomap-clipart-benchXXXXXX").string();
        m_root = mkdtemp(pattern.data());
        // Never the user's thumbnails: a cache and a home of the bench's own.
        fs::create_directories(m_root / "home");
        fs::create_directories(m_root / "cache");
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
        fs::create_directories(Photos());
        WritePhoto(Photos() / "photo0000.png");
        for (int k = 1; k < 2000; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "photo%04d.png", k);
            fs::create_hard_link(Photos() / "photo0000.png", Photos() / name);
        }
        fs::path const collection = m_root / "Clipart" / "Thirty";
        fs::create_directories(collection);
        for (int k = 0; k < 30; ++k)
            WritePicture(collection / ("picture" + std::to_string(k) + ".png"), 64, k);
    }
    ~Folders()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    // Smooth light with grain, as a photo compresses.
    static void WritePhoto(fs::path const& file) { WritePicture(file, 0, 7); }
    static void WritePicture(fs::path const& file, int size, int seed)
    {
        int const width = size > 0 ? size : 1600;
        int const height = size > 0 ? size : 1200;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        unsigned char* pixels = cairo_image_surface_get_data(surface);
        int const stride = cairo_image_surface_get_stride(surface);
        std::mt19937 random(static_cast<unsigned>(seed));
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
            for (int x = 0; x < width; ++x) {
                unsigned const grain = random() % 24;
                unsigned const r = (x * 200 / width + grain) & 0xFF;
                unsigned const g = (y * 180 / height + grain) & 0xFF;
                unsigned const b = ((x + y) * 120 / (width + height) + 60 + grain) & 0xFF;
                row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
        cairo_surface_mark_dirty(surface);
        cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
    }

    fs::path m_root;
};

void UseFolders()
{
    IKQAppFunctions::ReleaseKQAppFunctions();
    dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions())
        ->SetAppPath(Folders::Get().Root().wstring() + L"/");
}

// How long choosing the photo folder takes, as the counters say; the
// iteration's time is until the last thumbnail.
struct SFolderRun {
    double main_ms = 0.0;
    double all_s = 0.0;
    double stall_ms = 0.0;
    int shown = 0;
};

// Asked every few milliseconds, so it copies nothing: the two cores the
// goal is measured on are the workers' too.
bool AllThumbnailsMade(CKQClipartManager const& clipart)
{
    int const count = clipart.GetMyPicturesCount();
    for (int index = count - 1; index >= 0; --index)
        if (clipart.IsThumbnailMissing(index))
            return false;
    return true;
}

SFolderRun ChooseThePhotoFolder()
{
    CKQClipartManager clipart;
    clipart.Initialize();
    CKQClipartViewDlgController controller(clipart);
    controller.Init();
    KQClipartBrowser browser(clipart);
    controller.SetDialog(&browser);
    browser.InitClipartView();
    controller.SetViewMode(KQClipartBrowser::kFolderView, eValueStateKeep);

    auto const start = Clock::now();
    browser.PreloadImages(Folders::Get().Photos().wstring());
    auto const returned = Clock::now();
    // The main loop: each told batch is delivered and the browser
    // restages its grid, as the window does on the wake-up.
    SFolderRun run;
    for (;;) {
        auto const before = Clock::now();
        clipart.DeliverLoadNotifications();
        run.stall_ms = std::max(run.stall_ms, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        if (AllThumbnailsMade(clipart))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto const done = Clock::now();
    clipart.DeliverLoadNotifications();
    run.shown = static_cast<int>(browser.Grid().GetCount());
    run.main_ms = std::chrono::duration<double, std::milli>(returned - start).count();
    run.all_s = std::chrono::duration<double>(done - start).count();
    controller.SetDialog(nullptr);
    return run;
}

void ChooseAFolderOf2000Photos(benchmark::State& state, bool warm)
{
    UseFolders();
    std::error_code ignored;
    if (warm && !fs::exists(Folders::Get().Thumbnails() / "normal", ignored))
        ChooseThePhotoFolder();
    SFolderRun worst;
    for (auto _ : state) {
        if (!warm)
            fs::remove_all(Folders::Get().Thumbnails(), ignored);
        SFolderRun const run = ChooseThePhotoFolder();
        if (run.shown != 2000)
            state.SkipWithError("the grid does not show every photo");
        worst.main_ms = std::max(worst.main_ms, run.main_ms);
        worst.all_s = std::max(worst.all_s, run.all_s);
        worst.stall_ms = std::max(worst.stall_ms, run.stall_ms);
        state.SetIterationTime(run.all_s);
    }
    state.counters["main_ms"] = worst.main_ms;
    state.counters["all_s"] = worst.all_s;
    state.counters["worst_stall_ms"] = worst.stall_ms;
}

// No thumbnail cached yet: every photo is decoded (and its thumbnail
// cached).
void BM_ChooseAFolderOf2000Photos(benchmark::State& state)
{
    ChooseAFolderOf2000Photos(state, false);
}

// Chosen again (or seen by another program before): every thumbnail comes
// from the cache.
void BM_ChooseAFolderOf2000CachedPhotos(benchmark::State& state)
{
    ChooseAFolderOf2000Photos(state, true);
}

void BM_LoadACollectionOf30OffTheMainThread(benchmark::State& state)
{
    UseFolders();
    for (auto _ : state) {
        CKQClipartManager clipart;
        clipart.Initialize();
        auto const start = Clock::now();
        clipart.LoadClipartImages(L"Thirty");
        clipart.WaitUntilIdle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (clipart.IsClipartLoad(L"Thirty") != 1 || clipart.GetImageByID(29) == nullptr)
            state.SkipWithError("the collection did not load");
    }
}

}  // namespace

BENCHMARK(BM_ChooseAFolderOf2000Photos)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseAFolderOf2000CachedPhotos)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadACollectionOf30OffTheMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);

namespace {

// One photo's thumbnail, split into its decoding and its scaling.
void BM_DecodeOnePhoto(benchmark::State& state)
{
    std::wstring const photo = (Folders::Get().Photos() / "photo0000.png").wstring();
    for (auto _ : state)
        benchmark::DoNotOptimize(GYImage::FromFile(photo.c_str()));
}

}  // namespace

BENCHMARK(BM_DecodeOnePhoto)->Unit(benchmark::kMillisecond);

namespace {

void BM_DecodeOnePhotoWithLibpng(benchmark::State& state)
{
    std::ifstream in(Folders::Get().Photos() / "photo0000.png", std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GYPngCodec::Decode(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size()));
}

}  // namespace

BENCHMARK(BM_DecodeOnePhotoWithLibpng)->Unit(benchmark::kMillisecond);

namespace {

// One photo's thumbnail as the folder's decoders make it: inflated whole,
// its rows unfiltered and averaged down.
void BM_ThumbnailOfOnePhoto(benchmark::State& state)
{
    int const file = ::open((Folders::Get().Photos() / "photo0000.png").c_str(), O_RDONLY | O_CLOEXEC);
    for (auto _ : state) {
        ::lseek(file, 0, SEEK_SET);
        auto thumbnail = GYPngThumbnail::ReadFile(file, 128);
        if (!thumbnail)
            state.SkipWithError("the photo did not decode");
        benchmark::DoNotOptimize(thumbnail);
    }
    ::close(file);
}

}  // namespace

BENCHMARK(BM_ThumbnailOfOnePhoto)->Unit(benchmark::kMillisecond);

namespace {

// The same thumbnail by libpng's stream (zlib's inflating, row by row),
// the road every PNG had before the quick one and the one the other kinds
// still take.
void BM_ThumbnailOfOnePhotoByLibpng(benchmark::State& state)
{
    std::ifstream in(Folders::Get().Photos() / "photo0000.png", std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) {
        auto thumbnail = GYPngThumbnail::ReadStreaming(reinterpret_cast<unsigned char const*>(bytes.data()),
                                                       bytes.size(), 128);
        if (!thumbnail)
            state.SkipWithError("the photo did not decode");
        benchmark::DoNotOptimize(thumbnail);
    }
}

}  // namespace

BENCHMARK(BM_ThumbnailOfOnePhotoByLibpng)->Unit(benchmark::kMillisecond);

namespace {

// The main thread's share of choosing the folder: its listing, read once
// for every picture format.
void BM_ListAFolderOf2000Photos(benchmark::State& state)
{
    UseFolders();
    std::wstring const folder = Folders::Get().Photos().wstring();
    for (auto _ : state) {
        std::vector<std::wstring> paths;
        IKQAppFunctions::GetKQAppFunctions()->GetPicturePaths(paths, folder);
        if (paths.size() != 2000)
            state.SkipWithError("the listing misses photos");
        benchmark::DoNotOptimize(paths);
    }
}

}  // namespace

BENCHMARK(BM_ListAFolderOf2000Photos)->Unit(benchmark::kMillisecond);
