// Writes the seeds of the map kernel's fuzz target with our own writer: a
// rich map and a new one as documents (first byte 0), and copied topics
// as pastes (first byte 1, or 3 to paste at the front).
// Usage: MapKernelSeeds FOLDER

#include "MapKernelFuzzSupport.h"
#include "SeedFile.h"

#include <filesystem>
#include <fstream>
#include <string>

using fuzz::WriteSeed;

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    fuzz::RichMap rich;
    using R = fuzz::RichMap;
    WriteSeed(folder, "map", 0, rich.kernel.Save());
    WriteSeed(folder, "new-map", 0, fuzz::MapKernel().Save());
    WriteSeed(folder, "paste-subtree", 1, rich.kernel.Copy({R::ItemID(rich.a), R::ItemID(rich.a1)}));
    WriteSeed(folder, "paste-related", 3, rich.kernel.Copy({R::ItemID(rich.a), R::ItemID(rich.b)}));
    WriteSeed(folder, "paste-host", 1, rich.kernel.Copy({R::ItemID(rich.host)}));
    // Crafted: the branch manager's record with a negative count in its
    // second map, the last field of the record.
    fuzz::Bytes const record = fuzz::Store([&](CQKArch& archive) { rich.kernel.Branches()->Serialize(&archive); });
    fuzz::Bytes maps = fuzz::Written(static_cast<QKLong>(0));
    fuzz::Bytes const negative = fuzz::Written(static_cast<QKLong>(-1));
    maps.insert(maps.end(), negative.begin(), negative.end());
    WriteSeed(folder, "branch-map-count-negative", 0, fuzz::Replaced(rich.kernel.Save(), record, maps));
    return 0;
}
