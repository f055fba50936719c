#pragma once
// Zip archives over minizip: made from files or bytes, rewritten with some
// entries replaced or added, listed and unpacked below a base folder.
// Entries carry UTF-8 names with the language-encoding flag and their
// modification times. Nothing here throws; every operation answers an
// EZipResult. No name or path is held in a buffer of fixed size.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "CZQKMemoryFile.h"
#include "CZipEntry.h"
#include "EZipResult.h"

struct SZipListedEntry {
    std::wstring name;
    std::string storedName;
    bool directory = false;
    bool utf8Flag = false;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::time_t modified = 0;
};

// A file entry unpacked into memory: its restored name, folder parts kept
// ("notes/a.txt"), and its bytes.
struct SZipMemoryBlock {
    std::wstring name;
    std::string bytes;
};

class CZIPCompression {
public:
    // An entry that states more, or inflates to more, is refused.
    static constexpr std::uint64_t kDefaultEntryLimit = std::uint64_t(1) << 31;

    // Makes the archive anew (replacing a file at the path only once it is
    // complete); an empty list makes a valid archive without entries.
    EZipResult CreateArchive(std::filesystem::path const& archive, std::vector<CZipEntry> const& entries) const;

    // The archive in memory: the stream starts with room for the entries'
    // bytes and a tenth more, and grows as needed; its written bytes are
    // the archive. Entries from files are read as for a file archive.
    EZipResult CreateArchive(CZQKMemoryFile& archive, std::vector<CZipEntry> const& entries) const;
    static std::size_t InitialMemoryCapacity(std::vector<CZipEntry> const& entries);

    // Rewrites the archive: an entry named like a new one is replaced by
    // it, every other entry is copied as it is stored (compressed bytes,
    // checksum, time), and new names are appended. Through a new file in
    // the same folder that replaces the archive only when complete.
    EZipResult ModifyArchive(std::filesystem::path const& archive, std::vector<CZipEntry> const& entries) const;

    // An archive held in memory, rewritten the same way into a stream with
    // room for the old archive, the entries' bytes and a tenth of those;
    // the archive's bytes are replaced only on success.
    EZipResult ModifyArchive(std::string& archive, std::vector<CZipEntry> const& entries) const;

    // The entries in stored order.
    EZipResult ListArchive(std::filesystem::path const& archive, std::vector<SZipListedEntry>& entries) const;
    EZipResult ListArchive(std::string const& archive, std::vector<SZipListedEntry>& entries) const;

    // Unpacks every file entry below the base folder (made when missing),
    // folder parts as folders. A name that is absolute, has a ".." part, a
    // backslash or a NUL, or that would reach through a link out of the
    // base, stops the extraction; so does an entry that inflates past its
    // stated size or the limit. The files written are listed.
    EZipResult ExtractArchive(std::filesystem::path const& archive, std::filesystem::path const& base,
                              std::vector<std::filesystem::path>* written = nullptr,
                              std::uint64_t entryLimit = kDefaultEntryLimit) const;

    // Unpacks every file entry of an archive held in memory into a block
    // of its own, in stored order, refusing the names and sizes that the
    // extraction to disk refuses; the limit bounds every entry and all
    // blocks together. On failure no block is kept.
    EZipResult ExtractArchive(std::string const& archive, std::vector<SZipMemoryBlock>& blocks,
                              std::uint64_t limit = kDefaultEntryLimit) const;

    // The entry or block at the index; IndexOutOfRange past the end.
    template <typename Item>
    static EZipResult EntryAt(std::vector<Item> const& items, std::size_t index, Item const*& item)
    {
        item = index < items.size() ? &items[index] : nullptr;
        return item != nullptr ? EZipResult::Ok : EZipResult::IndexOutOfRange;
    }
};
