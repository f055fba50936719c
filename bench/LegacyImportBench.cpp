// An older document of 5,000 shapes on 3 pages, with 500 bitmaps and 300
// relation lines, imported through the loader library's ImportZV4 and
// freed by ShutdownImportZV4, as the application does (goal: under 2 s).

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <fstream>
#include <vector>

#include "MindMapSamples.h"
#include "TempFolder.h"
#include "VORERecords.h"

namespace {

using Pages = std::vector<std::vector<VORE_TOPIC*>*>;

constexpr int kShapes = 5000;
constexpr int kPages = 3;
// Bitmaps and relations are totals for the document, not per page: the check after the loop
// expects 300 relations and 500 + 3 = 503 pictures.
constexpr int kBitmaps = 500;
constexpr int kRelations = 300;

struct Counts {
    int topics = 0;
    int relations = 0;
    int pictures = 0;
};

// Walks the topics with its own stack instead of recursion, so deep trees do not use up the call
// stack. The visiting order does not matter, as only sums are kept. A root with two free topics
// and three children, all without children of their own, adds 6 topics.
Counts Count(Pages const& pages)
{
    Counts counts;
    std::vector<VORE_TOPIC const*> pending;
    for (auto const* roots : pages) {
        for (VORE_TOPIC const* topic : *roots) {
            pending.push_back(topic);
            // The cast is unchecked: every entry in a page's list must be a central topic. Free
            // and floating topics are taken from these roots alone, children from every topic in
            // the loop below.
            auto const* root = static_cast<VORE_CENTRAL_TOPIC const*>(topic);
            pending.insert(pending.end(), root->m_arFreeTopics.begin(), root->m_arFreeTopics.end());
            pending.insert(pending.end(), root->m_arFloatingTopics.begin(), root->m_arFloatingTopics.end());
        }
    }
    while (!pending.empty()) {
        VORE_TOPIC const* topic = pending.back();
        pending.pop_back();
        ++counts.topics;
        counts.relations += static_cast<int>(topic->m_arRelations.size());
        counts.pictures += topic->m_pPicture != nullptr ? 1 : 0;
        pending.insert(pending.end(), topic->m_arChildren.begin(), topic->m_arChildren.end());
    }
    return counts;
}

void BM_ImportAnOlderMindMap(benchmark::State& state)
{
    // RTLD_NOW binds the library's functions here, so no symbol lookup falls into the timed loop.
    void* library = dlopen(LEGACY_DOC_LOADER_FILE, RTLD_NOW | RTLD_LOCAL);
    auto const import = library != nullptr
                            ? reinterpret_cast<int (*)(char const*, Pages*)>(dlsym(library, "ImportZV4"))
                            : nullptr;
    auto const shutdown =
        library != nullptr ? reinterpret_cast<void (*)()>(dlsym(library, "ShutdownImportZV4")) : nullptr;
    if (import == nullptr || shutdown == nullptr) {
        state.SkipWithError("the loader library has no import entries");
        return;
    }
    TempFolder folder;
    std::string const path = (folder.Path() / "large.wqd").string();
    legacy_writer::Bytes const bytes =
        legacy_writer::WriteDocument(legacy_writer::ShapesDocument(kShapes, kPages, kBitmaps, kRelations));
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the first import reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), bytes.size());
    Counts counts;
    for (auto _ : state) {
        Pages pages;
        if (import(path.c_str(), &pages) != 1) {
            state.SkipWithError("the document did not import");
            break;
        }
        // Counting is not part of the measured work, but it has to come before the shutdown call,
        // which frees the topics that pages points to. The counts are plain numbers and stay valid
        // afterwards.
        state.PauseTiming();
        counts = Count(pages);
        state.ResumeTiming();
        // Runs with the clock on again, so each pass measures import and release together.
        shutdown();
    }
    // Each page's main idea is drawn as a picture too.
    if (counts.relations != kRelations || counts.pictures != kBitmaps + kPages)
        state.SkipWithError("relations or pictures went missing");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["topics"] = counts.topics;
    state.counters["relations"] = counts.relations;
    state.counters["pictures"] = counts.pictures;
    // Unloading comes last, because the import and shutdown pointers lead into the library and
    // must not be called after this.
    dlclose(library);
}

}  // namespace

BENCHMARK(BM_ImportAnOlderMindMap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
