// The file manager's thumbnail of a 10,000-topic map of several megabytes
// at 256 pixels: the command reads the file's header and its document
// information alone, scales the stored preview and writes the PNG.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CQKRichTextService.h"
#include "KQThumbnailer.h"
#include "LinkedMapDocument.h"

namespace {

void BM_ThumbnailOf10000TopicMapAt256(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "ventomap-bench-thumbnail";
    std::filesystem::create_directories(folder);
    std::filesystem::path const input = linked_map_document::WriteOpml();
    std::unique_ptr<CKQDocument> document = linked_map_document::ImportedDocument(input);
    std::filesystem::remove(input);
    std::filesystem::path const map = folder / "Big.wqzv";
    if (document == nullptr || document->DoSaveDocument(map.wstring(), map.wstring()) != 0) {
        state.SkipWithError("the map was not saved");
        return;
    }
    document.reset();
    std::string const output = (folder / "thumb.png").string();
    std::string const size = "256";
    char const* argv[] = {"ventomap-thumbnailer", "-s", size.c_str(), map.c_str(), output.c_str()};
    for (auto _ : state) {
        if (KQThumbnailer::Run(5, argv) != 0)
            state.SkipWithError("no thumbnail");
    }
    state.counters["map_MB"] = static_cast<double>(std::filesystem::file_size(map)) / (1 << 20);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ThumbnailOf10000TopicMapAt256)->Unit(benchmark::kMillisecond);

}  // namespace
