// Writes the seeds of the older-document import target with our writer:
// mind maps with branches, callouts, symbols, tasks, links, relation
// lines, curves and bitmaps.
// Usage: LegacyImportSeeds FOLDER

#include <filesystem>
#include <fstream>
#include <string>

#include "MindMapSamples.h"

namespace {

// The target reads the whole file as the document.
void Write(std::filesystem::path const& folder, std::string const& name, legacy_writer::Bytes const& bytes)
{
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    using namespace legacy_writer;
    Write(folder, "sample", WriteDocument(ImportSample()));
    Write(folder, "shapes", WriteDocument(ShapesDocument(40, 2, 4, 6)));
    Document older = ImportSample();
    older.version = 24;
    Write(folder, "sample-24", WriteDocument(older));
    return 0;
}
