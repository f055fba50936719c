/*
 * Reads one entry of a zip archive into a string, up to a byte limit, and reports failure by a
 * result code. ReadArchiveEntry finds and opens the entry, and Inflate unpacks it block by block.
 * After a failure the caller's string is empty.
 */
#include "MM5DocumentEntry.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kExactCase = 1;
constexpr int kIgnoreCase = 2;
constexpr std::size_t kInflateBlock = 64 * 1024;

// Lets the unique_ptr close the archive on each early return.
struct UnzipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

EMM5EntryResult Inflate(unzFile zip, std::string& xml, std::uint64_t limit)
{
    std::vector<char> block(kInflateBlock);
    std::string bytes;
    for (;;) {
        int const count = unzReadCurrentFile(zip, block.data(), static_cast<unsigned>(block.size()));
        if (count < 0)
            return EMM5EntryResult::Damaged;
        if (count == 0)
            break;
        // The unpacked bytes are counted as well as the declared size: with a limit of 100 and 90
        // bytes held, a block of 20 is refused.
        if (bytes.size() + static_cast<std::size_t>(count) > limit)
            return EMM5EntryResult::TooLarge;
        bytes.append(block.data(), static_cast<std::size_t>(count));
    }
    xml = std::move(bytes);
    return EMM5EntryResult::Ok;
}

}  // namespace

EMM5EntryResult ReadDocumentEntry(char const* zipPath, std::string& xml, std::uint64_t limit)
{
    return ReadArchiveEntry(zipPath, kMM5DocumentEntry, xml, limit, true);
}

EMM5EntryResult ReadArchiveEntry(char const* zipPath, char const* entry, std::string& xml, std::uint64_t limit,
                                 bool ignoreCase)
{
    xml.clear();
    if (zipPath == nullptr || zipPath[0] == '\0')
        return EMM5EntryResult::NotOpened;
    std::unique_ptr<void, UnzipCloser> const zip(unzOpen64(zipPath));
    if (!zip)
        return EMM5EntryResult::NotOpened;
    if (entry == nullptr || unzLocateFile(zip.get(), entry, ignoreCase ? kIgnoreCase : kExactCase) != UNZ_OK)
        return EMM5EntryResult::NoEntry;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return EMM5EntryResult::NoEntry;
    if (info.uncompressed_size > limit)
        return EMM5EntryResult::TooLarge;
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return EMM5EntryResult::NoEntry;
    EMM5EntryResult const inflated = Inflate(zip.get(), xml, limit);
    // Closing checks the checksum of an entry read to its end.
    int const closed = unzCloseCurrentFile(zip.get());
    // The unpacking result is tested first, so that TooLarge or Damaged is reported whatever the
    // close returned.
    if (inflated != EMM5EntryResult::Ok) {
        xml.clear();
        return inflated;
    }
    if (closed != UNZ_OK) {
        xml.clear();
        return EMM5EntryResult::Damaged;
    }
    return EMM5EntryResult::Ok;
}
