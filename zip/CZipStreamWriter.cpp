/*
 * Writes a zip file entry by entry through one minizip handle. The constructor opens it and takes
 * one DOS time that all entries share; Add opens, fills and closes an entry, and Close finishes
 * the archive. A failure in Add sticks: later calls to Add return at once, and Close reports
 * WriteFailed even if the directory was written.
 */
#include "CZipStreamWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>

#include "ZipEntryName.h"

namespace zip_stream_writer {

// Made on Unix, zip 2.0, regular files of mode 0644: as the archive maker's
// entries, so readers take the UTF-8 names as they are stored.
constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
constexpr uLong kRegularFileMode = 0100644u << 16;
constexpr std::size_t kChunk = 1u << 20;

// The MS-DOS date and time of the moment, local time, as entries store it.
uLong DosTimeNow()
{
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date counts years from 1980 in seven bits, hence the clamp to 2107.
    auto const year = static_cast<uLong>(std::clamp(local.tm_year + 1900, 1980, 2107) - 1980);
    uLong const date = (year << 9) | (static_cast<uLong>(local.tm_mon + 1) << 5) | static_cast<uLong>(local.tm_mday);
    // Seconds are halved to fit five bits, so 31 is stored as 15.
    uLong const time = (static_cast<uLong>(local.tm_hour) << 11) | (static_cast<uLong>(local.tm_min) << 5) |
                       (static_cast<uLong>(local.tm_sec) / 2);
    return (date << 16) | time;
}

}  // namespace zip_stream_writer

using zip_stream_writer::DosTimeNow;

void CZipStreamWriter::Closer::operator()(void* zip) const
{
    // Runs only for an archive never passed through Close, so the result is dropped.
    zipClose(zip, nullptr);
}

CZipStreamWriter::CZipStreamWriter(std::filesystem::path const& archive)
    : m_zip(zipOpen64(archive.c_str(), APPEND_STATUS_CREATE)), m_dosTime(DosTimeNow())
{
}

CZipStreamWriter::~CZipStreamWriter() = default;

EZipResult CZipStreamWriter::Add(std::wstring_view name, std::string_view bytes, bool deflate)
{
    if (!m_zip || m_failed)
        return EZipResult::WriteFailed;
    std::string const stored = zip_entry_name::Stored(name);
    zip_fileinfo info{};
    info.dosDate = m_dosTime;
    info.external_fa = kRegularFileMode;
    int const method = deflate ? Z_DEFLATED : 0;
    int const level = deflate ? Z_DEFAULT_COMPRESSION : 0;
    // Negative window bits give raw deflate without a zlib header, as zip requires; the last
    // argument turns on zip64 for sizes that 32-bit fields cannot hold.
    m_failed = zipOpenNewFileInZip4_64(m_zip.get(), stored.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                       level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                       kMadeOnUnix, zip_entry_name::kUtf8Flag, bytes.size() >= 0xFFFFFFFFu) != ZIP_OK;
    // minizip takes an unsigned length, so large input goes in 1 MiB pieces; empty bytes skip the
    // loop.
    for (std::size_t at = 0; !m_failed && at < bytes.size(); at += kChunk) {
        auto const size = static_cast<unsigned>(std::min(kChunk, bytes.size() - at));
        m_failed = zipWriteInFileInZip(m_zip.get(), bytes.data() + at, size) != ZIP_OK;
    }
    if (zipCloseFileInZip(m_zip.get()) != ZIP_OK)
        m_failed = true;
    return m_failed ? EZipResult::WriteFailed : EZipResult::Ok;
}

EZipResult CZipStreamWriter::Close()
{
    if (!m_zip)
        return EZipResult::CannotCreate;
    // zipClose frees the handle even on failure, so release keeps Closer from closing it twice.
    bool const closed = zipClose(m_zip.release(), nullptr) == ZIP_OK;
    return closed && !m_failed ? EZipResult::Ok : EZipResult::WriteFailed;
}
