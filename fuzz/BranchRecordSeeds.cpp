// Writes branch records with our writer, for BranchRecordFuzz: a copy of a
// page that fills every section, a copy of topics alone and one of a free
// picture alone.
// Usage: BranchRecordSeeds FOLDER

#include "BranchRecordSource.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void PutSeed(std::filesystem::path const& file, std::vector<unsigned char> const& bytes)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: BranchRecordSeeds <folder>\n";
        return 2;
    }
    std::filesystem::path const folder = argv[1];
    std::filesystem::create_directories(folder);
    branch_record_source::PictureDocument document;
    branch_record_source::RichPage source(document);
    source.Fill();
    PutSeed(folder / "every-section.record", source.Record());
    auto* map = source.controller->GetVozuDevDrawManager();
    document.Undo().BeginGroup(nullptr);
    map->ClearSelection();
    map->SelectDrawing(source.Drawing(source.first));
    map->SelectDrawing(source.Drawing(source.second));
    document.Undo().EndGroup();
    PutSeed(folder / "two-topics.record", source.Record());
    document.Undo().BeginGroup(nullptr);
    map->ClearSelection();
    map->SelectDrawing(source.picture);
    document.Undo().EndGroup();
    PutSeed(folder / "free-picture.record", source.Record());
    return 0;
}
