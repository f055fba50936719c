// Writes the seeds of ThemeFileHeaderFuzz with our own writer: heads of
// every version this program reads, names with accents, a character beyond
// the Basic Multilingual Plane and many characters, each followed by a few
// bytes of the body a real theme file goes on with.
// Usage: ThemeFileHeaderSeeds FOLDER

#include "CKQThemeFileHeader.h"
#include "CQKArch.h"
#include "IQKMemoryFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: ThemeFileHeaderSeeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    struct Seed {
        QKLong version;
        QKULong styles;
        std::wstring name;
    };
    const Seed seeds[] = {
        {1002, 11, L"Default"},
        {1001, 3, L"Oc\u00E9an"},
        {1000, 0, L"Kr\u00E4ftig \xD83C\xDF08"},
        {1002, 4096, std::wstring(300, L'W')},
    };
    int number = 0;
    for (const Seed& seed : seeds) {
        CKQThemeFileHeader header;
        header.version = seed.version;
        header.styleCount = seed.styles;
        header.name = seed.name;
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        header.Write(archive);
        archive << static_cast<std::int32_t>(5) << static_cast<std::int32_t>(0) << static_cast<std::int32_t>(12);
        IQKMemoryFile* memory = archive.GetMemoryFile();
        std::ofstream(folder / ("theme" + std::to_string(++number) + ".zvsp"), std::ios::binary)
            .write(static_cast<const char*>(memory->GetBuffer()), static_cast<std::streamsize>(memory->GetLength()));
    }
    return 0;
}
