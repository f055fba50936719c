// The MindManager reader's two passes over a document of 10,000 topics
// (each with a text element, its attributes and a note that pass 0
// unloads), dispatched through the tests' small schema; and the same
// document taken from its zip container (inflated into memory) first.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "CMMan5XmlSerializer.h"
#include "MM5EventSchema.h"
#include "MM5Import.h"
#include "MindMapArchive.h"
#include "TempFolder.h"
#include "VORERecords.h"

namespace {

constexpr int kMains = 100;
constexpr int kPerMain = 99;

std::string LargeMap()
{
    std::string body = "<ap:OneTopic><ap:Topic><ap:Text PlainText=\"Centre\"/><ap:SubTopics>";
    for (int main = 0; main < kMains; ++main) {
        body += "<ap:Topic><ap:Text PlainText=\"Main " + std::to_string(main) + "\" F=\"1,2\"/><ap:SubTopics>";
        for (int n = 0; n < kPerMain; ++n)
            body += "<ap:Topic OId=\"" + std::to_string(main * 1000 + n) + "\"><ap:Text PlainText=\"Topic " +
                    std::to_string(n) + "\">text of the topic</ap:Text><ap:Notes><ap:Text PlainText=\"n\"/>"
                    "</ap:Notes></ap:Topic>";
        body += "</ap:SubTopics></ap:Topic>";
    }
    body += "</ap:SubTopics></ap:Topic></ap:OneTopic>";
    return mind_map_archive::Document(body);
}

void BM_TwoPassesInMemory(benchmark::State& state)
{
    std::string const xml = LargeMap();
    for (auto _ : state) {
        MM5EventSchema schema;
        schema.Initialize();
        CMMan5XmlSerializer serializer;
        VORE_CENTRAL_TOPIC root;
        if (!serializer.LoadDocument(xml, "Document.xml", &schema, &root))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(schema.log.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_TwoPassesInMemory)->Unit(benchmark::kMillisecond);

void BM_ImportFromContainer(benchmark::State& state)
{
    TempFolder folder;
    std::filesystem::path const path = folder.Write("large.mmap", mind_map_archive::Archive(LargeMap()));
    for (auto _ : state) {
        MM5EventSchema schema;
        VORE_CENTRAL_TOPIC root;
        if (ImportMindManagerDocument(path.c_str(), &root, schema) != 1)
            state.SkipWithError("the import failed");
    }
}
BENCHMARK(BM_ImportFromContainer)->Unit(benchmark::kMillisecond);

}  // namespace
