#pragma once
// One entry to pack: a file on disk, or bytes in memory, under a name. The
// name may hold folder parts ("a/b.txt").

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

struct CZipEntry {
    std::wstring name;
    // The file to pack; without one, `bytes` are packed.
    std::optional<std::filesystem::path> file;
    std::string bytes;
    // The stored modification time; a file's own when not given, the time
    // of packing for bytes.
    std::optional<std::time_t> modified;
};
