/*
 * Locates the program's data by climbing from the executable's folder: for /opt/x/bin/app it tries
 * /opt/x/bin, /opt/x, /opt and the root.
 */
#include "DataFolder.h"

#include <system_error>

namespace {

const std::filesystem::path kDataFolder = std::filesystem::path("share") / "ventomap";

}  // namespace

std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& executable)
{
    std::error_code error;
    for (std::filesystem::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const std::filesystem::path candidate = folder / kDataFolder;
        // With the error code a folder that cannot be read counts as no match instead of throwing.
        if (std::filesystem::is_directory(candidate, error)) return std::filesystem::canonical(candidate, error);
        // The root is its own parent, so the loop would never end without this.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> RunningExecutable()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return executable;
}
