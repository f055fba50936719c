#pragma once
// One file of a web export, built in memory and written whole: the file
// replaces the one at its path only when every byte is in, so a full disk
// or a folder that refuses new files fails the export and never leaves a
// page cut short.

#include <string>
#include <string_view>

class KQHtmlFile {
public:
    // Markup and other bytes as they stand.
    KQHtmlFile& operator<<(std::string_view bytes);
    // A text of the user's, escaped (KQHtmlText's Escaped).
    KQHtmlFile& operator<<(std::wstring_view text);
    KQHtmlFile& operator<<(long long number);
    KQHtmlFile& operator<<(int number) { return *this << static_cast<long long>(number); }

    std::string const& Bytes() const { return m_bytes; }
    // False when the file could not be written; the previous one stays.
    bool SaveTo(std::wstring const& path) const;

private:
    std::string m_bytes;
};
