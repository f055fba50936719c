// Writes the seeds of the older-document target with our writer: the
// golden documents and a few more chunks and gates, each behind the byte
// that names it a template (1) or a document (0).
// Usage: LegacyDocumentSeeds FOLDER

#include <filesystem>

#include "GoldenDocuments.h"
#include "SeedFile.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    using namespace legacy_writer;
    for (GoldenDocument const& golden : GoldenDocuments()) {
        bool const isTemplate = golden.document.templateHeader;
        fuzz::WriteSeed(folder, golden.name, isTemplate ? 1 : 0, WriteDocument(golden.document));
    }
    for (int version : {1, 4, 5, 6, 7}) {
        MindChunk mind;
        mind.version = version;
        Document document;
        document.version = 24;
        document.pages.front().root.children = {Shape(1, "Mind"), Shape(2, "Map")};
        document.pages.front().root.children[0].paint.link = Hyperlink(1, 1, "a", -1);
        document.chunks = {Chunk(0x444E494D, WriteMindChunk(mind)),
                           Chunk(0x4859504C, WriteLinkChunk({LinkEntry(1, 1, "b"), LinkEntry(2, 0), LinkEntry(-666)}))};
        fuzz::WriteSeed(folder, "mind-" + std::to_string(version), 0, WriteDocument(document));
    }
    return 0;
}
