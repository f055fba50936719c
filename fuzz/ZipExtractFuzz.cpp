// An archive unpacked below a base folder: whatever its names and sizes
// claim, nothing is written beside the base, no file below it is larger
// than the limit, and a listing of the same bytes never fails where the
// extraction succeeded.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CZIPCompression.h"
#include "FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kLimit = 1 << 20;

// A folder of its own for the whole run, holding the archive and the
// base; removed when the run ends.
class RunFolderOwner {
public:
    RunFolderOwner()
    {
        std::string pattern = (fs::temp_directory_path() / "ZipExtractFuzz.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~RunFolderOwner()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path const& Path() const { return m_path; }

private:
    fs::path m_path;
};

fs::path const& RunFolder()
{
    static RunFolderOwner const folder;
    return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fs::path const archive = RunFolder() / "archive.zip";
    fs::path const base = RunFolder() / "base";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    }
    CZIPCompression zip;
    EZipResult const extracted = zip.ExtractArchive(archive, base, nullptr, kLimit);
    for (auto const& item : fs::directory_iterator(RunFolder()))
        FUZZ_CHECK(item.path() == archive || item.path() == base);
    std::error_code error;
    for (auto const& item : fs::recursive_directory_iterator(base, error)) {
        FUZZ_CHECK(!item.is_symlink());
        if (item.is_regular_file())
            FUZZ_CHECK(item.file_size() <= kLimit);
    }
    std::vector<SZipListedEntry> entries;
    if (extracted == EZipResult::Ok)
        FUZZ_CHECK(zip.ListArchive(archive, entries) == EZipResult::Ok);
    fs::remove_all(base, error);
    return 0;
}
