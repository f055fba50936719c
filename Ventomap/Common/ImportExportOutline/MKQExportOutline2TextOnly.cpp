/*
 * Encodes outline lines as UTF-16 and passes them through a memory buffer to a safe file save.
 * Open must succeed before Write or Close, which return false while no file is held. One failed
 * write latches m_failed until the next Open, so later chunks are dropped and Close does not
 * commit a partial file.
 */
#include "MKQExportOutline2TextOnly.h"

#include "CQKSafeFileSave.h"

namespace {

// The lines gather in memory and reach the file in chunks of this size.
constexpr std::size_t kOutlineFlushSize = 1 << 16;

void AppendUnit(std::string& bytes, unsigned unit)
{
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
}

}  // namespace

MKQExportOutline2TextOnly::MKQExportOutline2TextOnly() = default;

// An outline left open was not finished: its temporary file goes, and the
// target stays as it was.
MKQExportOutline2TextOnly::~MKQExportOutline2TextOnly() = default;

std::string MKQExportOutline2TextOnly::EncodeUnits(std::wstring const& text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (wchar_t const character : text) {
        auto const value = static_cast<std::uint32_t>(character);
        if (value > 0x10FFFF) {
            AppendUnit(bytes, 0xFFFD);
        } else if (value > 0xFFFF) {
            // U+1F600 leaves 0xF600 after the subtraction: its upper ten bits give the unit
            // 0xD83D, its lower ten 0xDE00.
            AppendUnit(bytes, 0xD800 + ((value - 0x10000) >> 10));
            AppendUnit(bytes, 0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            AppendUnit(bytes, value);
        }
    }
    return bytes;
}

bool MKQExportOutline2TextOnly::Open(std::wstring const& path)
{
    m_file = std::make_unique<CQKSafeFileSave>(path);
    m_pending.clear();
    m_failed = false;
    if (!m_file->IsReady()) {
        m_file.reset();
        return false;
    }
    // The mark waits in the buffer like any text, so an outline without lines still gets it at
    // Close.
    m_pending = "\xFF\xFE";
    return true;
}

bool MKQExportOutline2TextOnly::Write(std::wstring const& line)
{
    if (m_file == nullptr)
        return false;
    m_pending += EncodeUnits(line);
    if (m_pending.size() >= kOutlineFlushSize)
        Flush();
    return !m_failed;
}

bool MKQExportOutline2TextOnly::Close()
{
    if (m_file == nullptr)
        return false;
    // The flush hands over the tail still below the chunk size; if it or an earlier chunk failed,
    // Commit is skipped.
    bool const complete = Flush() && m_file->Commit();
    m_file.reset();
    return complete;
}

bool MKQExportOutline2TextOnly::Flush()
{
    if (!m_failed && !m_file->Write(m_pending))
        m_failed = true;
    m_pending.clear();
    return !m_failed;
}
