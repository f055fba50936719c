// Opening an older document of 10,000 drawing objects: 100 topic groups of
// 100 shapes each, with texts and a hyperlink on every shape, and a
// hyperlink chunk naming every linked object (each entry looked up by its
// object ID through the page's index).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "CPlenvarDoc.h"
#include "LegacyDocWriter.h"

namespace {

constexpr int kGroups = 100;
constexpr int kShapesPerGroup = 100;

legacy_writer::Bytes LargeDocument()
{
    using namespace legacy_writer;
    Document document;
    document.version = 37;
    Page& page = document.pages.front();
    std::vector<LinkEntry> entries;
    std::int32_t id = 1;
    for (int g = 0; g < kGroups; ++g) {
        Object group(1);
        group.paint.id = id++;
        for (int s = 0; s < kShapesPerGroup; ++s) {
            Object shape = Shape(id, "Topic " + std::to_string(id));
            shape.paint.link = Hyperlink(1, 1, "http://example.com/" + std::to_string(id), -1);
            entries.emplace_back(id, 1, "Second " + std::to_string(id));
            group.children.push_back(shape);
            ++id;
        }
        page.root.children.push_back(group);
    }
    page.counter = id;
    entries.emplace_back(-666);
    document.chunks = {Chunk(CPlenvarDoc::kLinkTag, WriteLinkChunk(entries))};
    return WriteDocument(document);
}

void BM_OpenTenThousandObjects(benchmark::State& state)
{
    legacy_writer::Bytes const bytes = LargeDocument();
    for (auto _ : state) {
        CPlenvarDoc document;
        bool const opened = document.OpenBytes(bytes.data(), bytes.size(), "large.wqd");
        benchmark::DoNotOptimize(opened);
        if (!opened)
            state.SkipWithError("the document did not open");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OpenTenThousandObjects)->Unit(benchmark::kMillisecond);

// Every object looked up by ID once: through the page's index, and by
// the depth-first walk of the root that it answers for.
void LookupEveryID(benchmark::State& state, bool index)
{
    legacy_writer::Bytes const bytes = LargeDocument();
    CPlenvarDoc document;
    if (!document.OpenBytes(bytes.data(), bytes.size(), "large.wqd")) {
        state.SkipWithError("the document did not open");
        return;
    }
    CPageData* page = document.GetPage(0);
    int const last = kGroups * (kShapesPerGroup + 1);
    for (auto _ : state)
        for (int id = 1; id <= last; ++id)
            benchmark::DoNotOptimize(index ? page->FindPaint(id) : page->GetRoot()->GetPaintByID(id));
}

void BM_LookupEveryIDByIndex(benchmark::State& state)
{
    LookupEveryID(state, true);
}
BENCHMARK(BM_LookupEveryIDByIndex)->Unit(benchmark::kMillisecond);

void BM_LookupEveryIDByWalk(benchmark::State& state)
{
    LookupEveryID(state, false);
}
BENCHMARK(BM_LookupEveryIDByWalk)->Unit(benchmark::kMillisecond);

}  // namespace
