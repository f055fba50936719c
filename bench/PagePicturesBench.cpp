// Pictures of a map page of 10,000 topics (the central topic, 100 main
// topics with 99 subtopics each: shapes, texts and branch lines) with 200
// relations, laid out and drawn with the real text service: the page as a
// 2,000 x 1,500 PNG file, encoding and writing included, and all its
// branch pictures at 320 x 240, each dropped before the next is made.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CKQPagePictures.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"

namespace page_pictures_bench {

using page_views_test::PageDocument;

// Times only the making of pictures: each benchmark builds its own map before its loop.
// PicturePage supplies the document and the page's view controller, and both cases draw through
// that controller, the first by exporting a file, the second through CKQPagePictures and a
// callback that takes over each picture. Neither loop edits the map, so every pass has the same
// content to draw.
constexpr int kMainTopics = 100;
constexpr int kSubtopics = 99;
constexpr int kRelations = 200;

// Owns the document. The controller is a plain pointer obtained from the document's views, so it
// must not be used once this object is gone.
class PicturePage {
public:
    PicturePage()
    {
        page = doc.NewPage();
        CKJTask* central = doc.NewTopic(page);
        std::vector<CKJTask*> const topics = doc.AddTree(central, kMainTopics, kSubtopics);
        IKQBranchManager* branches = doc.Branches();
        auto* relations = dynamic_cast<IKQRelationManager*>(
            doc.GetTopicKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
        doc.Edit([&] {
            for (int n = 0; n < kRelations; ++n) {
                // Spreads the relations repeatably, without random numbers. With 10,000 topics, n
                // = 1 joins topic 47 to 1060, and n = 199 joins 9353 to 366, because 9353 + 1013
                // wraps round.
                std::size_t const from = static_cast<std::size_t>(n) * 47 % topics.size();
                std::size_t const to = (from + 1013) % topics.size();
                relations->NewRelation(branches->GetBranch(topics[from]), branches->GetBranch(topics[to]));
            }
        });
        controller = doc.Views().GetController(page);
    }

    PageDocument doc;
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;
};

void BM_PagePictureToPng(benchmark::State& state)
{
    PicturePage map;
    std::filesystem::path const folder =
        std::filesystem::temp_directory_path() / ("page_pictures_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    CKQVozuDevViewController::SKQImageExportOptions options;
    options.m_nSizeMode = 0;
    options.m_nWidth = 2000;
    options.m_nHeight = 1500;
    // The path is given without an extension, yet the result is looked up below as Page.PNG; the
    // capitals matter where file names are case-sensitive.
    options.m_sPath = (folder / "Page").wstring();
    for (auto _ : state)
        if (map.controller->DoExportGraphicFile(options, &map.doc.Views()) != 0)
            state.SkipWithError("the picture was not written");
    state.counters["drawings"] = static_cast<double>(map.controller->GetVozuDevDrawManager()->drSize());
    state.counters["PNG bytes"] = static_cast<double>(std::filesystem::file_size(folder / "Page.PNG"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PagePictureToPng)->Unit(benchmark::kMillisecond);

void BM_BranchPicturesOneAtATime(benchmark::State& state)
{
    PicturePage map;
    CKQPagePictures const pictures(map.controller);
    CKQPagePictures::SKQPictureFormat const format{320.0, 240.0, -1.0, true};
    int made = 0;
    int alive = 0;
    int mostAlive = 0;
    for (auto _ : state) {
        // Starts again in each pass, so the counter reports the pictures of one pass and not the
        // sum over all iterations.
        made = 0;
        bool const done = pictures.MakeExportPictures(format, [&](std::unique_ptr<GYBMContext> picture) {
            ++made;
            mostAlive = std::max(mostAlive, ++alive);
            benchmark::DoNotOptimize(picture->GetImagePixels());
            // Frees the bitmap before the count goes down; left to the parameter, it would still
            // exist when alive is lowered.
            picture.reset();
            --alive;
            return true;
        });
        if (!done)
            state.SkipWithError("a picture was not made");
    }
    state.counters["pictures"] = made;
    state.counters["bitmaps alive at most"] = mostAlive;
}
BENCHMARK(BM_BranchPicturesOneAtATime)->Unit(benchmark::kMillisecond);

}  // namespace page_pictures_bench
