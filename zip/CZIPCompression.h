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

    // The entries in stored order.
    EZipResult ListArchive(std::filesystem::path const& archive, std::vector<SZipListedEntry>& entries) const;

    // Unpacks every file entry below the base folder (made when missing),
    // folder parts as folders. A name that is absolute, has a ".." part, a
    // backslash or a NUL, or that would reach through a link out of the
    // base, stops the extraction; so does an entry that inflates past its
    // stated size or the limit. The files written are listed.
    EZipResult ExtractArchive(std::filesystem::path const& archive, std::filesystem::path const& base,
                              std::vector<std::filesystem::path>* written = nullptr,
                              std::uint64_t entryLimit = kDefaultEntryLimit) const;

    // The entry at the index of a listing; IndexOutOfRange past its end.
    static EZipResult EntryAt(std::vector<SZipListedEntry> const& entries, std::size_t index,
                              SZipListedEntry const*& entry);
};
