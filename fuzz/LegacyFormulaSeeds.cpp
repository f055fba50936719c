// Writes the seeds of the formula target: the texts of the formula tests'
// tables, each behind the byte that chooses the owning paint and the kind
// of cell.
// Usage: LegacyFormulaSeeds FOLDER

#include <filesystem>
#include <string>

#include "FormulaPage.h"
#include "SeedFile.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    int index = 0;
    for (std::string const& text : legacy_writer::FormulaSeedTexts()) {
        auto const choice = static_cast<std::uint8_t>(index % 16);
        legacy_writer::Bytes const bytes(text.begin(), text.end());
        fuzz::WriteSeed(folder, "formula-" + std::to_string(index++), choice, bytes);
    }
    return 0;
}
