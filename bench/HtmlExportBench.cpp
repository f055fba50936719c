// The web exports of a 10,000-topic document whose topics carry notes,
// task information and, every fifth, a link to another topic: the outline
// page written whole, and the image-map areas of the page's 10,000 topic
// drawings (the page picture, drawn by the page pictures' own code, left
// out).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "CKQDocument.h"
#include "CKQHtmlMapExport.h"
#include "CKQVozuDevViewController.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "CVJExportHtmlOutlineData.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "LinkedMapDocument.h"

namespace {

// Start, finish, duration and completion shown on every topic.
constexpr int kAllTaskInformation = 1 | 2 | 4 | 16;

// Gives null when the import yields no document, so both benchmarks test the result before their
// timed loops. Otherwise the caller owns the document.
std::unique_ptr<CKQDocument> DocumentWithTaskInformation()
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const input = linked_map_document::WriteOpml();
    std::unique_ptr<CKQDocument> document = linked_map_document::ImportedDocument(input);
    // Removed before the null test, so the OPML file does not stay behind when the import fails.
    std::filesystem::remove(input);
    if (document == nullptr)
        return nullptr;
    CKQVozuDevViewController* page = document->GetPageController(document->GetPage(0));
    // A single BeginUpdate and EndUpdate pair encloses the flag changes of all placed topics,
    // instead of one pair per topic. The mask passed is 1 + 2 + 4 + 16 = 23, so bit 8 is not in
    // it.
    document->GetDocumentKernel()->BeginUpdate();
    for (auto const& placed : page->PlacedTopicsByID())
        placed.position->GetBranch()->SetTaskFlags(kAllTaskInformation, true);
    document->GetDocumentKernel()->EndUpdate();
    return document;
}

void BM_HtmlOutlineOf10000TopicsWithNotesLinksAndTasks(benchmark::State& state)
{
    std::unique_ptr<CKQDocument> document = DocumentWithTaskInformation();
    if (document == nullptr) {
        state.SkipWithError("the document was not made");
        return;
    }
    // The folder is deleted with everything in it after the loop, so nothing else may be kept
    // under this name.
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "ventomap-bench-html";
    std::filesystem::create_directories(folder);
    std::wstring const path = (folder / "Outline.html").wstring();
    for (auto _ : state) {
        // A return of 0 means success. Every pass is given the same path.
        if (document->SaveHTMLOutline(CVJExportHtmlOutlineData{}, path) != 0)
            state.SkipWithError("the outline page was not written");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HtmlOutlineOf10000TopicsWithNotesLinksAndTasks)->Unit(benchmark::kMillisecond);

void BM_ImageMapAreasOf10000TopicsWith2000Links(benchmark::State& state)
{
    std::unique_ptr<CKQDocument> document = DocumentWithTaskInformation();
    if (document == nullptr) {
        state.SkipWithError("the document was not made");
        return;
    }
    IKJProject* page = document->GetPage(0);
    // Gathered once before the loop, so neither the walk over the topics nor the casts are timed.
    std::vector<IQKDDrawing*> drawings;
    for (auto const& placed : document->GetPageController(page)->PlacedTopicsByID())
        drawings.push_back(dynamic_cast<IQKDDrawing*>(placed.drawing));
    std::wstring const path = (std::filesystem::temp_directory_path() / "Map.html").wstring();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new exporter in each pass means that its construction and NamePages are timed along
        // with Areas, and that no state held in the exporter carries over to the next pass.
        CKQHtmlMapExport exporter(*document, CVJExportHtmlMapData{});
        exporter.NamePages(path);
        bytes = exporter.Areas(100, page, drawings).size();
        benchmark::DoNotOptimize(bytes);
    }
    // The size of the areas from the last pass.
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ImageMapAreasOf10000TopicsWith2000Links)->Unit(benchmark::kMillisecond);

}  // namespace
