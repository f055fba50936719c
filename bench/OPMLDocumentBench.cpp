// An OPML file of 10,000 topics, 2,000 of them linking to other topics,
// opened as a document through the document object (the page made,
// styled and arranged, topic links resolved by id), and that document
// written as OPML again.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CKQDocument.h"
#include "CQKRichTextService.h"
#include "LinkedMapDocument.h"

namespace {

using linked_map_document::ImportedDocument;
using linked_map_document::WriteOpml;

void BM_ImportOPMLOf10000TopicsWith2000Links(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const path = WriteOpml();
    for (auto _ : state) {
        if (ImportedDocument(path) == nullptr)
            state.SkipWithError("the OPML file was not read");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ImportOPMLOf10000TopicsWith2000Links)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportOPMLOf10000TopicsWith2000Links(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const input = WriteOpml();
    std::unique_ptr<CKQDocument> document = ImportedDocument(input);
    std::filesystem::remove(input);
    if (document == nullptr) {
        state.SkipWithError("the OPML file was not read");
        return;
    }
    std::wstring const path = (std::filesystem::temp_directory_path() / "ventomap-bench-out.opml").wstring();
    for (auto _ : state) {
        if (document->DoExportOPML(path) != 0)
            state.SkipWithError("the OPML file was not written");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportOPMLOf10000TopicsWith2000Links)->Unit(benchmark::kMillisecond);

}  // namespace
