#pragma once
// An archive written one entry at a time, for writers that make their
// entries as they go and keep none of them: each Add packs its bytes at
// once. Close writes the central directory; an archive not closed is
// incomplete, so the caller writes it into a file it discards on failure
// (a safe save's temporary file). Nothing here throws.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "EZipResult.h"

class CZipStreamWriter {
public:
    // Makes the archive at the path (truncating a file there).
    explicit CZipStreamWriter(std::filesystem::path const& archive);
    ~CZipStreamWriter();
    CZipStreamWriter(CZipStreamWriter const&) = delete;
    CZipStreamWriter& operator=(CZipStreamWriter const&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    // Packs one entry, deflated or (for bytes already compressed, such as
    // PNG) stored as they are. WriteFailed once any write failed.
    EZipResult Add(std::wstring_view name, std::string_view bytes, bool deflate);
    // Writes the central directory; Ok only when every entry and the
    // directory were written.
    EZipResult Close();

private:
    struct Closer {
        void operator()(void* zip) const;
    };
    std::unique_ptr<void, Closer> m_zip;
    unsigned long m_dosTime = 0;
    bool m_failed = false;
};
