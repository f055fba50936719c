#pragma once
// The XML of a foreign map: its container is a zip archive whose entry
// "Document.xml" (found without regard to ASCII letter case) holds it. The
// entry is inflated into memory, never onto the disk, and at most `limit`
// bytes are taken: the limit is checked while inflating, so an entry that
// lies about its size cannot grow past it. A read or checksum error fails.

#include <cstdint>
#include <string>

enum class EMM5EntryResult {
    Ok,
    NotOpened,  // no zip archive at the path
    NoEntry,    // no "Document.xml", or it cannot be opened
    TooLarge,   // it states or inflates to more than the limit
    Damaged,    // a read error or a checksum that does not match
};

constexpr std::uint64_t kMM5DocumentLimit = std::uint64_t(256) << 20;
constexpr char kMM5DocumentEntry[] = "Document.xml";

EMM5EntryResult ReadDocumentEntry(char const* zipPath, std::string& xml, std::uint64_t limit = kMM5DocumentLimit);
// Any entry of the container under the same rules, its name compared
// exactly or without regard to ASCII letter case.
EMM5EntryResult ReadArchiveEntry(char const* zipPath, char const* entry, std::string& bytes, std::uint64_t limit,
                                 bool ignoreCase);
