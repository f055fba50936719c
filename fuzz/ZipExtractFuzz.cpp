// An archive unpacked below a base folder: whatever its names and sizes
// claim, nothing is written beside the base, no file below it is larger
// than the limit, and a listing of the same bytes never fails where the
// extraction succeeded. The same bytes held in memory: they list as the
// file does, unpack into blocks with safe names and within the limit (one
// per file entry), and a rewrite either leaves them untouched or makes an
// archive that lists with the new entry.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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

bool IsSafeName(std::wstring const& name)
{
    if (name.empty() || name.front() == L'/' || name.find(L'\\') != std::wstring::npos ||
        name.find(L'\0') != std::wstring::npos)
        return false;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t const end = std::min(name.find(L'/', start), name.size());
        if (std::wstring_view(name).substr(start, end - start) == L"..")
            return false;
        start = end + 1;
    }
    return true;
}

void CheckInMemory(std::string const& bytes, EZipResult listedFromFile, std::vector<SZipListedEntry> const& fromFile)
{
    CZIPCompression zip;
    std::vector<SZipListedEntry> entries;
    EZipResult const listed = zip.ListArchive(bytes, entries);
    FUZZ_CHECK(listed == listedFromFile);
    FUZZ_CHECK(entries.size() == fromFile.size());

    std::vector<SZipMemoryBlock> blocks;
    EZipResult const extracted = zip.ExtractArchive(bytes, blocks, kLimit);
    std::uint64_t total = 0;
    for (SZipMemoryBlock const& block : blocks) {
        FUZZ_CHECK(IsSafeName(block.name));
        total += block.bytes.size();
    }
    FUZZ_CHECK(total <= kLimit);
    if (extracted == EZipResult::Ok) {
        FUZZ_CHECK(listed == EZipResult::Ok);
        FUZZ_CHECK(static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](SZipListedEntry const& e) {
                       return !e.directory;
                   })) == blocks.size());
    } else {
        FUZZ_CHECK(blocks.empty());
    }

    std::string rewritten = bytes;
    CZipEntry added;
    added.name = L"added.txt";
    added.bytes = "added";
    if (zip.ModifyArchive(rewritten, {added}) != EZipResult::Ok) {
        FUZZ_CHECK(rewritten == bytes);
        return;
    }
    FUZZ_CHECK(zip.ListArchive(rewritten, entries) == EZipResult::Ok);
    FUZZ_CHECK(std::any_of(entries.begin(), entries.end(), [](SZipListedEntry const& e) { return e.name == L"added.txt"; }));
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
    EZipResult const listed = zip.ListArchive(archive, entries);
    if (extracted == EZipResult::Ok)
        FUZZ_CHECK(listed == EZipResult::Ok);
    fs::remove_all(base, error);
    CheckInMemory(std::string(reinterpret_cast<char const*>(data), size), listed, entries);
    return 0;
}
