// The MindManager reader's two passes over a document of 10,000 topics
// (each with a text element, its attributes and a note that pass 0
// unloads), dispatched through the tests' small schema; the same document
// taken from its zip container (inflated into memory) first; and a map of
// 10,000 topics with notes, icons, 500 relationships and 20 level groups
// read by the reader's own schema through the library's exported entry, as
// the application calls it (goal: under 2 s).

#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CMMan5XmlSerializer.h"
#include "MM5EventSchema.h"
#include "MM5Import.h"
#include "MindMapArchive.h"
#include "MindMapWriter.h"
#include "TempFolder.h"
#include "VORERecords.h"

namespace {

// Times three ways into the reader: XML held in memory, the same XML inside a container file, and
// a richer map passed to a function looked up in a shared library at run time. LargeMap and
// SchemaMap generate the inputs, which are built and written to disk before the loops start. Each
// iteration reads into a fresh root record, so no run sees topics left by the one before. The
// entry's own benchmark also counts the main topics, as a return value alone wouldn't show that
// they arrived.
constexpr int kMains = 100;
constexpr int kPerMain = 99;

std::string LargeMap()
{
    std::string body = "<ap:OneTopic><ap:Topic><ap:Text PlainText=\"Centre\"/><ap:SubTopics>";
    for (int main = 0; main < kMains; ++main) {
        body += "<ap:Topic><ap:Text PlainText=\"Main " + std::to_string(main) + "\" F=\"1,2\"/><ap:SubTopics>";
        // The ids are unique because n stays below 1,000: sub-topic 5 of main 2 gets 2005.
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
        // A new schema for each iteration, initialised before the load, so that its log holds the
        // events of a single load.
        MM5EventSchema schema;
        schema.Initialize();
        CMMan5XmlSerializer serializer;
        VORE_CENTRAL_TOPIC root;
        if (!serializer.LoadDocument(xml, "Document.xml", &schema, &root))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(schema.log.size());
    }
    // Gives a throughput figure next to the time. It counts the XML text once per iteration,
    // although each load makes two passes over it.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_TwoPassesInMemory)->Unit(benchmark::kMillisecond);

void BM_ImportFromContainer(benchmark::State& state)
{
    TempFolder folder;
    // Written once before the loop. The folder object stays in scope until the loop is over, and
    // each iteration opens the file by its path again.
    std::filesystem::path const path = folder.Write("large.mmap", mind_map_archive::Archive(LargeMap()));
    for (auto _ : state) {
        MM5EventSchema schema;
        VORE_CENTRAL_TOPIC root;
        if (ImportMindManagerDocument(path.c_str(), &root, schema) != 1)
            state.SkipWithError("the import failed");
    }
}
BENCHMARK(BM_ImportFromContainer)->Unit(benchmark::kMillisecond);


// The central topic, 99 main topics and 100 below each: 10,000 topics.
constexpr int kSchemaMains = 99;
constexpr int kSchemaPerMain = 100;
constexpr int kSchemaRelations = 500;
constexpr int kSchemaLevels = 20;

std::string SchemaMap()
{
    using namespace mind_map_writer;
    std::string style = Element("ap:RootTopicDefaultsGroup", {},
                                DefaultText("Central", Font({{"Name", "Sans"}, {"Size", "18"}})) +
                                    Element("ap:DefaultColor", {{"FillColor", "ffeeeeff"}, {"LineColor", "ff000080"}}));
    // The font size falls by one every second level: 14 for levels 0 and 1, 5 for level 19. It
    // would reach zero at level 28, so kSchemaLevels can't grow freely without a change to this
    // formula.
    for (int level = 0; level < kSchemaLevels; ++level)
        style += LevelGroup(std::to_string(level),
                            DefaultText("Level " + std::to_string(level),
                                        Font({{"Name", "Serif"}, {"Size", std::to_string(14 - level / 2)}})) +
                                Element("ap:DefaultColor", {{"FillColor", "ffddeeff"}, {"LineColor", "ff004000"}}) +
                                Element("ap:DefaultSubTopicShape", {{"SubTopicShape", "urn:RoundedRectangle"}}));
    Topic central;
    central.id = "central";
    central.text = "Central topic";
    // Made once and shared: every main and every topic below it carries the same note and icons.
    std::string const notes = Notes("<p>A note of the topic</p>");
    std::string const icons = Icons({"Check", "FlagRed"});
    for (int m = 0; m < kSchemaMains; ++m) {
        Topic main;
        main.id = "m" + std::to_string(m);
        main.text = "Main topic " + std::to_string(m);
        main.inner = notes + icons;
        for (int n = 0; n < kSchemaPerMain; ++n) {
            Topic topic;
            // Relationships name their ends by this pattern, main number, dot, topic number, so a
            // change here must be made in the relationship loop too.
            topic.id = "t" + std::to_string(m) + "." + std::to_string(n);
            topic.text = "Topic " + std::to_string(n);
            topic.fonts = FontRange({{"From", "0"}, {"To", "4"}, {"Bold", "true"}});
            topic.inner = notes + icons + Task({{"TaskPercentage", "50"}, {"StartDate", "2007-12-03T08:00:00"}});
            main.subTopics.push_back(std::move(topic));
        }
        // Moved into the central topic after its own sub-topics have been added; main is empty
        // from here on and a new one is made on the next turn.
        central.subTopics.push_back(std::move(main));
    }
    std::vector<Relationship> relations;
    for (int r = 0; r < kSchemaRelations; ++r) {
        Relationship relation;
        // The remainders keep both ends among existing topics. For r = 150 the line runs from
        // t51.50 to t63.50. As 99 and 100 share no factor, the sources would first repeat after
        // 9,900 relationships.
        relation.from = "t" + std::to_string(r % kSchemaMains) + "." + std::to_string(r % kSchemaPerMain);
        relation.to = "t" + std::to_string((r * 7 + 3) % kSchemaMains) + "." + std::to_string((r * 13) % kSchemaPerMain);
        relation.color = "ff808080";
        relation.dash = "urn:Dash";
        relations.push_back(relation);
    }
    return Map(central, StyleGroup(style), Relationships(relations),
               DocumentGroup("Ann", "ann@example.org", "Orchards"));
}

// A unique_ptr doesn't call its deleter for a null pointer, so dlclose isn't reached when the
// library failed to load.
struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};

void BM_SchemaImportThroughTheEntry(benchmark::State& state)
{
    // RTLD_NOW resolves every symbol at once, so a missing one shows up here as a null handle and
    // not in the middle of a timed run. Declared first, the handle is closed last, after all else
    // in this function has been destroyed.
    std::unique_ptr<void, LibraryCloser> const library(dlopen(FOREIGN_MAP_READER_FILE, RTLD_NOW | RTLD_LOCAL));
    using Entry = int (*)(char const*, VORE_CENTRAL_TOPIC*);
    // The cast states the entry's signature and the compiler can't check it; Entry must be kept in
    // step with the exported function by hand. The null test below covers both a library that
    // didn't load and a name that wasn't found.
    auto const import = library ? reinterpret_cast<Entry>(dlsym(library.get(), "ImportVOreXmlFile")) : nullptr;
    if (import == nullptr) {
        state.SkipWithError("the reader library could not be loaded");
        return;
    }
    TempFolder folder;
    std::filesystem::path const path = folder.Write("schema.mmap", mind_map_writer::Mmap(SchemaMap()));
    for (auto _ : state) {
        auto root = std::make_unique<VORE_CENTRAL_TOPIC>();
        if (import(path.c_str(), root.get()) != 1 || root->m_arChildren.size() != kSchemaMains)
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_SchemaImportThroughTheEntry)->Unit(benchmark::kMillisecond);

}  // namespace
