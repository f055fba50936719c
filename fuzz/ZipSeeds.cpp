// Writes the seeds of the zip extraction's fuzz target with our own zip
// layer: an empty archive, one with folders, a stored and a deflated
// entry and a UTF-8 name, and the same rewritten with one entry replaced.
// Usage: ZipSeeds FOLDER

#include <filesystem>
#include <string>

#include "CZIPCompression.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    auto bytes = [](std::wstring name, std::string content) {
        CZipEntry entry;
        entry.name = std::move(name);
        entry.bytes = std::move(content);
        entry.modified = 1588748890;
        return entry;
    };
    CZIPCompression zip;
    if (zip.CreateArchive(folder / "empty.zip", {}) != EZipResult::Ok)
        return 1;
    std::vector<CZipEntry> const entries = {bytes(L"Plan Gr\u00FC\u00DFe.wqzv", std::string(2000, 'm') + "end"),
                                            bytes(L"notes/a.txt", "note"), bytes(L"c.gz", "stored")};
    if (zip.CreateArchive(folder / "three.zip", entries) != EZipResult::Ok)
        return 1;
    std::filesystem::copy_file(folder / "three.zip", folder / "rewritten.zip");
    if (zip.ModifyArchive(folder / "rewritten.zip", {bytes(L"notes/a.txt", "new note")}) != EZipResult::Ok)
        return 1;
    return 0;
}
