// The clipart manager's loads, measured as the user meets them: a folder of
// 2,000 photos (1600 x 1200 PNG) chosen in the browser must hand the main
// loop back at once (the listing only), have every thumbnail within
// seconds and never hold the main loop long while the thumbnails come in
// (each batch the browser restages is timed); a collection of 30 pictures
// loads off the main thread. Counters: main_ms (AddImagesFromFolder's
// return), all_s (until the last thumbnail), worst_stall_ms (the longest
// main-thread delivery of a batch, the browser's refresh included). One
// photo's decoding, by the general decoder and by our PNG codec, shows
// where a thumbnail's time goes.

#include "CKQClipartManager.h"
#include "CKQClipartViewDlgController.h"
#include "CVJImageList.h"
#include "CVJImageListControl.h"
#include "GYImage.h"
#include "GYPngCodec.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "KQClipartBrowser.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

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

private:
    Folders()
    {
        char pattern[] = "/tmp/ventomap-clipart-benchXXXXXX";
        m_root = mkdtemp(pattern);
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

void BM_ChooseAFolderOf2000Photos(benchmark::State& state)
{
    UseFolders();
    double worstMain = 0.0;
    double worstAll = 0.0;
    double worstStall = 0.0;
    for (auto _ : state) {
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
        double stall = 0.0;
        for (;;) {
            auto const before = Clock::now();
            clipart.DeliverLoadNotifications();
            stall = std::max(stall, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            CVJImageList shown(false, 0);
            if (clipart.GetPictures(&shown) == clipart.GetMyPicturesCount())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        auto const done = Clock::now();
        clipart.DeliverLoadNotifications();
        if (browser.Grid().GetCount() != 2000)
            state.SkipWithError("the grid does not show every photo");
        worstMain = std::max(worstMain, std::chrono::duration<double, std::milli>(returned - start).count());
        worstAll = std::max(worstAll, std::chrono::duration<double>(done - start).count());
        worstStall = std::max(worstStall, stall);
        state.SetIterationTime(std::chrono::duration<double>(done - start).count());
        controller.SetDialog(nullptr);
    }
    state.counters["main_ms"] = worstMain;
    state.counters["all_s"] = worstAll;
    state.counters["worst_stall_ms"] = worstStall;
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
