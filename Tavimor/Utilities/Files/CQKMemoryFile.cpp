/*
 * Keeps a stream in memory in one of two forms: a readable and writable buffer, owned or the
 * caller's, or a read-only window that moves over a source stream and its zero tail. With a
 * buffer, the position may stand past m_length until a write clears the gap. With a window,
 * m_position and m_length count from m_windowStart, and reads go through TakeHeld, which refills
 * the window as needed. Character and string calls work on buffers only. Guarded methods leave the
 * work to unguarded helpers such as CloseLocked and ReallocLocked.
 */
#include "CQKMemoryFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "IQKThreadManager.h"
#include "QKStreamEncoding.h"
#include "QKSyncGuard.h"

namespace {

constexpr QKULong kOpenMode = IQKBaseFileStream::omRead | IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary;
constexpr std::uint64_t kLargestCapacity = 0xFFFFFFFFu;

std::uint16_t LoadUnit(const unsigned char* bytes)
{
    std::uint16_t unit;
    // Copied as bytes because the position may be odd, where a direct 16-bit access would be
    // misaligned.
    std::memcpy(&unit, bytes, sizeof unit);
    return unit;
}

void StoreUnit(unsigned char* bytes, wchar_t character)
{
    const auto unit = static_cast<std::uint16_t>(static_cast<std::uint32_t>(character) & 0xFFFFu);
    std::memcpy(bytes, &unit, sizeof unit);
}

bool IsLineEnd(std::uint16_t unit)
{
    return unit == u'\n' || unit == u'\r';
}

}  // namespace

// One operation's hold on the mutex; none once the memory file is unshared.
class CQKMemoryFile::OperationGuard : public QKOptionalSyncGuard {
public:
    explicit OperationGuard(CQKMemoryFile const& file) : QKOptionalSyncGuard(file.m_unshared ? nullptr : file.m_mutex.get()) {}
};

// ---- Construction -------------------------------------------------------

CQKMemoryFile::CQKMemoryFile(std::unique_ptr<IQKSyncObject> mutex)
    : CQKSingleLock(mutex.get(), false), m_mutex(std::move(mutex))
{
}

CQKMemoryFile::CQKMemoryFile(QKULong size, QKULong growth)
    : CQKMemoryFile(IQKThreadManager::GetInstance().CreateMutex(false))
{
    // A growth of 0 must not remain, because EnsureRoom divides by it. The allocation below asks
    // for at least one byte, since calloc may return null for zero bytes, which would look like a
    // failure.
    m_growth = growth == 0 ? kDefaultGrowth : growth;
    // Zero-filled, so that nothing left over in the heap ever reads back.
    m_buffer = static_cast<unsigned char*>(std::calloc(std::max<QKULong>(size, 1), 1));
    if (m_buffer == nullptr) return;
    m_capacity = size;
    m_ownsBuffer = true;
    m_growable = true;
}

CQKMemoryFile::CQKMemoryFile(void* buffer, QKULong size)
    : CQKMemoryFile(IQKThreadManager::GetInstance().CreateMutex(false))
{
    AttachBuffer(buffer, size);
}

CQKMemoryFile::CQKMemoryFile(std::unique_ptr<IQKBaseFileStream> source, QKULong zeroTail, QKULong windowSize)
    : CQKMemoryFile(IQKThreadManager::GetInstance().CreateMutex(false))
{
    // An unusable source is destroyed along with the argument, and the file stays without a
    // buffer, so that reads return 0.
    if (source == nullptr || !source->IsOpen()) return;
    const QKULong size = std::max(windowSize, kSmallestWindow);
    m_buffer = static_cast<unsigned char*>(std::malloc(size));
    if (m_buffer == nullptr) return;
    m_capacity = size;
    m_ownsBuffer = true;
    m_sourceLength = source->GetLength();
    m_sourceAt = source->Tell();
    // Positions are 32-bit: the tail stops where they end.
    m_zeroTail = static_cast<QKULong>(std::min<std::uint64_t>(zeroTail, kLargestCapacity - m_sourceLength));
    m_source = std::move(source);
    FillWindow();
}

CQKMemoryFile::~CQKMemoryFile()
{
    CloseLocked();
    ReleaseSyncObject();
}

std::unique_ptr<IQKMemoryFile> IQKMemoryFile::Create(QKULong size, QKULong growth)
{
    return std::make_unique<CQKMemoryFile>(size, growth);
}

std::unique_ptr<IQKMemoryFile> IQKMemoryFile::Create(QKULong size)
{
    return std::make_unique<CQKMemoryFile>(size, kDefaultGrowth);
}

std::unique_ptr<IQKMemoryFile> IQKMemoryFile::Create(void* buffer, QKULong size)
{
    return std::make_unique<CQKMemoryFile>(buffer, size);
}

// ---- The buffer -----------------------------------------------------------

bool CQKMemoryFile::AttachBuffer(void* buffer, QKULong size)
{
    OperationGuard guard(*this);
    CloseLocked();
    m_buffer = static_cast<unsigned char*>(buffer);
    // The whole of a caller's buffer counts as data. It is not freed here and writes do not
    // enlarge it, so it must outlive its use, and writes stop at its end.
    m_capacity = m_length = buffer != nullptr ? size : 0;
    m_position = 0;
    m_ownsBuffer = false;
    m_growable = false;
    return buffer != nullptr;
}

// Ownership passes to the caller, who has to release a buffer allocated here with std::free.
// Writes store nothing afterwards until a buffer is attached or ReallocBuffer makes one.
void* CQKMemoryFile::DetachBuffer()
{
    OperationGuard guard(*this);
    void* buffer = m_buffer;
    m_buffer = nullptr;
    m_ownsBuffer = false;
    m_capacity = m_position = m_length = 0;
    CloseWindow();
    return buffer;
}

void CQKMemoryFile::Close()
{
    OperationGuard guard(*this);
    CloseLocked();
}

void CQKMemoryFile::CloseLocked()
{
    if (m_ownsBuffer) std::free(m_buffer);
    m_buffer = nullptr;
    m_ownsBuffer = false;
    m_capacity = m_position = m_length = 0;
    CloseWindow();
}

void CQKMemoryFile::CloseWindow()
{
    m_source.reset();
    m_windowStart = m_sourceLength = m_sourceAt = m_zeroTail = 0;
}

bool CQKMemoryFile::ReallocBuffer(QKULong size)
{
    OperationGuard guard(*this);
    // With a source the capacity is the window's size, so it is not the caller's to change.
    if (m_source != nullptr) return false;
    return ReallocLocked(size);
}

// Turns a caller's buffer into an owned copy and leaves the original alone. If memory runs out
// while there is an old buffer, the result is still true, so a caller that needs the room must
// check the capacity, as EnsureRoom does. Shrinking also cuts the position and length.
bool CQKMemoryFile::ReallocLocked(QKULong size)
{
    const std::size_t bytes = std::max<QKULong>(size, 1);
    unsigned char* buffer = nullptr;
    if (m_ownsBuffer) {
        buffer = static_cast<unsigned char*>(std::realloc(m_buffer, bytes));
    } else {
        buffer = static_cast<unsigned char*>(std::malloc(bytes));
        if (buffer != nullptr && m_buffer != nullptr) std::memcpy(buffer, m_buffer, std::min(size, m_length));
    }
    if (buffer == nullptr) return m_buffer != nullptr;  // the old buffer stays as it was
    // Bytes beyond the length are left as they come: nothing reads them
    // before ZeroUpTo has cleared them.
    m_buffer = buffer;
    m_ownsBuffer = true;
    m_capacity = size;
    m_position = std::min(m_position, size);
    m_length = std::min(m_length, size);
    return true;
}

void CQKMemoryFile::SetUnshared()
{
    OperationGuard guard(*this);
    m_unshared = true;
}

bool CQKMemoryFile::CheckSizeCapacity(QKULong byteCount)
{
    OperationGuard guard(*this);
    return EnsureRoom(byteCount);
}

bool CQKMemoryFile::EnsureRoom(QKULong byteCount)
{
    if (!m_ownsBuffer || m_buffer == nullptr || m_source != nullptr) return false;
    // Strictly greater, so that the position stays below the capacity after the write: with
    // capacity 100 and position 90, ten bytes already make the buffer grow.
    if (m_capacity - m_position > byteCount) return true;
    // At least one growth step more than the write needs, and never less
    // than double: appending n bytes one value at a time costs O(n) copying.
    const std::uint64_t stepped = std::uint64_t{m_capacity} + byteCount + std::uint64_t{m_growth} * (byteCount / m_growth + 1);
    // With capacity 100, growth 64 and ten bytes, the step gives 100 + 10 + 64 = 174 and doubling
    // 200, so 200 is taken. The sums are 64-bit so that they cannot wrap before the limit is
    // applied.
    const std::uint64_t doubled = std::uint64_t{m_capacity} * 2;
    const auto capacity = static_cast<QKULong>(std::min(std::max(stepped, doubled), kLargestCapacity));
    return ReallocLocked(capacity) && m_capacity - m_position >= byteCount;
}

// Clears the gap left by a Seek past the data: with length 10 and a write at 50, bytes 10 to 49
// become zeros. The end must lie within the capacity. The length is not raised here; AdvanceTo
// does that once the data is stored.
void CQKMemoryFile::ZeroUpTo(QKULong end)
{
    if (end > m_length) std::memset(m_buffer + m_length, 0, end - m_length);
}

std::uint16_t CQKMemoryFile::UnitAt(QKULong offset) const
{
    return offset + 2 <= m_length ? LoadUnit(m_buffer + offset) : 0;
}

void CQKMemoryFile::AdvanceTo(QKULong position)
{
    m_position = position;
    m_length = std::max(m_length, position);
}

// ---- The window -------------------------------------------------------------

void CQKMemoryFile::FillWindow()
{
    // A pass adds bytes, shortens the source or returns, so the loop ends. If a source announced
    // as 1000 bytes stops at 600, m_sourceLength becomes 600 and the zero tail starts there.
    while (m_length < m_capacity) {
        const QKULong next = m_windowStart + m_length;
        if (next >= WindowEnd()) return;
        const QKULong room = m_capacity - m_length;
        if (next >= m_sourceLength) {
            const QKULong zeros = std::min(room, WindowEnd() - next);
            std::memset(m_buffer + m_length, 0, zeros);
            m_length += zeros;
            continue;
        }
        const QKULong wanted = std::min(room, m_sourceLength - next);
        QKULong got = 0;
        // Seeks only when the source stands elsewhere, so reading straight through needs no seeks.
        if (m_sourceAt == next || m_source->Seek(static_cast<QKLong>(next), spBegin)) {
            m_sourceAt = next;
            got = m_source->Read(m_buffer + m_length, wanted, dtBytes);
            m_sourceAt += got;
            m_length += got;
        }
        // A source that ends sooner than it said (a file cut meanwhile)
        // ends the stream there: what follows is the zero tail.
        if (got < wanted) m_sourceLength = next + got;
    }
}

// Starts the window at a new place and keeps the bytes that both windows share, which saves
// reading them again. With 800 bytes held from 1000 on, a start of 1700 moves the last 100 to the
// front. The ranges can overlap, hence memmove.
void CQKMemoryFile::RefillFrom(QKULong start)
{
    const QKULong held = m_windowStart + m_length;
    if (start >= m_windowStart && start <= held) {
        const QKULong kept = held - start;
        std::memmove(m_buffer, m_buffer + (start - m_windowStart), kept);
        m_length = kept;
    } else {
        m_length = 0;
    }
    m_windowStart = start;
    m_position = 0;
    FillWindow();
}

// Tries to hold count bytes from the position on; false means that the window or the stream is too
// short, though what could be held is there. In a full window of 4096 bytes at position 4000, 512
// bytes stay behind the position, so 608 are kept and the rest is read.
bool CQKMemoryFile::HoldAhead(QKULong count)
{
    if (m_source == nullptr) return false;
    if (m_length - m_position >= count) return true;
    // A little of what was read stays held: readers step back over a count
    // or a record's head they have looked at.
    const QKULong behind = std::min(m_position, m_capacity / 8);
    RefillFrom(TellUnshared() - behind);
    m_position = behind;
    return m_length - m_position >= count;
}

bool CQKMemoryFile::MoveWindowTo(QKULong position)
{
    position = std::min(position, WindowEnd());
    // Within the held bytes, their end included, only the position moves and the source is left
    // alone.
    if (position >= m_windowStart && position - m_windowStart <= m_length)
        m_position = position - m_windowStart;
    else
        RefillFrom(position);
    return true;
}

// Hands out a pointer into the window that holds good only until the next refill. It may give less
// than asked, so callers loop until they get 0. With seven bytes held of ten wanted, unit 2 and
// more to come, it takes six and leaves the seventh for the next filling.
QKULong CQKMemoryFile::TakeHeld(QKULong count, QKULong unit, unsigned char const*& bytes)
{
    if (m_length - m_position < count) HoldAhead(count);
    const QKULong held = m_length - m_position;
    QKULong taken = std::min(count, held);
    // A unit cut by the window's end is taken whole from the next filling;
    // only at the stream's end does a part of one count.
    if (taken < count && TellUnshared() + held < WindowEnd()) taken -= taken % unit;
    bytes = m_buffer + m_position;
    m_position += taken;
    return taken;
}

QKULong CQKMemoryFile::ReadFromWindow(void* buffer, QKULong size, std::size_t width)
{
    if (m_buffer == nullptr || buffer == nullptr) return 0;
    auto* target = static_cast<unsigned char*>(buffer);
    QKULong count = 0;
    while (count < size) {
        unsigned char const* bytes = nullptr;
        const QKULong taken = TakeHeld(size - count, 1, bytes);
        if (taken == 0) break;
        std::memcpy(target + count, bytes, taken);
        count += taken;
    }
    // The position has moved on even when a value cut short makes the result 0.
    return count % width == 0 ? count : 0;
}

QKULong CQKMemoryFile::ReadWideFromWindow(wchar_t* buffer, QKULong byteCount)
{
    // As from a whole buffer: the characters end at the first zero unit,
    // though all the units are taken.
    QKULong count = 0;
    bool ended = false;
    while (count < byteCount) {
        unsigned char const* bytes = nullptr;
        const QKULong taken = TakeHeld(byteCount - count, 2, bytes);
        if (taken == 0) break;
        // Fewer units converted than given means a zero unit was met; later pieces are then taken
        // without being converted.
        if (!ended) ended = qk_stream::UnitsToWide(bytes, taken / 2, buffer + count / 2) < taken / 2;
        count += taken;
    }
    return 2 * count;
}

// ---- State ----------------------------------------------------------------

bool CQKMemoryFile::IsEOF() const
{
    OperationGuard guard(*this);
    // For a buffer the end is its capacity, the same end that Seek uses, not the length of its
    // data.
    return m_source != nullptr ? TellUnshared() >= WindowEnd() : m_position >= m_capacity;
}

QKULong CQKMemoryFile::GetLength() const
{
    OperationGuard guard(*this);
    return m_source != nullptr ? WindowEnd() : m_length;
}

std::optional<QKULong> CQKMemoryFile::GetRemainingLength() const
{
    OperationGuard guard(*this);
    return RemainingUnshared();
}

// With a source this is just the part now held. The pointer goes stale when the buffer grows or is
// closed.
void* CQKMemoryFile::GetBuffer()
{
    return m_buffer;
}

QKULong CQKMemoryFile::GetCapacity() const
{
    return m_capacity;
}

QKULong CQKMemoryFile::GetOpenMode() const
{
    return kOpenMode;
}

bool CQKMemoryFile::Flush()
{
    return true;
}

QKULong CQKMemoryFile::Tell() const
{
    OperationGuard guard(*this);
    return TellUnshared();
}

bool CQKMemoryFile::Seek(QKLong offset, EQKSeekPosition origin)
{
    OperationGuard guard(*this);
    if (m_buffer == nullptr) return false;
    // With a capacity of 100, an offset of -10 from spEnd gives 90, and 500 from spBegin gives
    // 100. An unknown origin leaves the position alone and still returns true.
    const std::int64_t end = m_source != nullptr ? WindowEnd() : m_capacity;
    std::int64_t base = 0;
    switch (origin) {
    case spBegin: base = 0; break;
    case spCurrent: base = TellUnshared(); break;
    case spEnd: base = end; break;
    default: return true;
    }
    // Targets before the start stop at the start, beyond the capacity at the capacity.
    const auto target = static_cast<QKULong>(std::clamp<std::int64_t>(base + offset, 0, end));
    if (m_source != nullptr) return MoveWindowTo(target);
    m_position = target;
    return true;
}

// ---- Typed reading and writing --------------------------------------------

QKULong CQKMemoryFile::Read(void* buffer, QKULong size, EQKDataType type)
{
    OperationGuard guard(*this);
    const bool wide = type == dtWideText;
    if (m_source != nullptr && buffer != nullptr) {
        if (wide) return ReadWideFromWindow(static_cast<wchar_t*>(buffer), size / sizeof(wchar_t) * 2);
        const std::size_t width = qk_stream::ValueWidth(type);
        const QKULong count = ReadFromWindow(buffer, size, width);
        qk_stream::ToLittleEndian(static_cast<unsigned char*>(buffer), count, width);
        return count;
    }
    if (m_buffer == nullptr || m_position >= m_capacity || buffer == nullptr) return 0;
    // The size counts wchar_t bytes, the stream two bytes per unit: with a four-byte wchar_t, 40
    // becomes 20 stream bytes, and 40 is returned again.
    const QKULong wanted = wide ? size / sizeof(wchar_t) * 2 : size;
    // A Seek can leave the position past the data, where the unsigned difference would wrap.
    const QKULong available = m_length > m_position ? m_length - m_position : 0;
    const QKULong count = std::min(wanted, available);
    const unsigned char* source = m_buffer + m_position;
    m_position += count;
    if (wide) {
        qk_stream::UnitsToWide(source, count / 2, static_cast<wchar_t*>(buffer));
        return 2 * count;
    }
    qk_stream::CopyValueBytes(buffer, source, count);
    const std::size_t width = qk_stream::ValueWidth(type);
    // As with files: a value cut short stays unconverted and counts for nothing.
    if (count % width != 0) return 0;
    qk_stream::ToLittleEndian(static_cast<unsigned char*>(buffer), count, width);
    return count;
}

QKULong CQKMemoryFile::Write(const void* buffer, QKULong size, EQKDataType type)
{
    OperationGuard guard(*this);
    if (m_source != nullptr) return 0;
    const bool wide = type == dtWideText;
    const QKULong streamBytes = wide ? size / sizeof(wchar_t) * 2 : size;
    // Comes before the target address is taken, because growing can move the buffer. If there is
    // still too little room, or the buffer is the caller's, the write is cut to what fits.
    if (m_growable) EnsureRoom(streamBytes);
    if (m_buffer == nullptr || m_position >= m_capacity || buffer == nullptr) return 0;
    // Only whole values (whole units of wide text) are stored.
    const std::size_t width = wide ? 2 : qk_stream::ValueWidth(type);
    QKULong count = std::min(streamBytes, m_capacity - m_position);
    // Ten bytes of room take eight bytes of four-byte values.
    count -= static_cast<QKULong>(count % width);
    ZeroUpTo(m_position);
    unsigned char* target = m_buffer + m_position;
    if (wide) {
        qk_stream::WideToUnits(static_cast<const wchar_t*>(buffer), count / 2, target);
    } else {
        qk_stream::CopyValueBytes(target, buffer, count);
        qk_stream::ToLittleEndian(target, count, width);
    }
    AdvanceTo(m_position + count);
    return wide ? 2 * count : count;
}

// ---- Characters: 16-bit units in the processor's order --------------------

wint_t CQKMemoryFile::GetChar()
{
    OperationGuard guard(*this);
    if (m_source != nullptr) return 0;
    // Even a read makes a growable file larger: at the end of the data it gives a zero unit and
    // raises the length by two.
    if (m_growable) EnsureRoom(2);
    if (m_buffer == nullptr || m_position > m_capacity || m_capacity - m_position < 2) return 0;
    // Reading past the data raises the length, so what it passes reads as zeros.
    ZeroUpTo(m_position + 2);
    const std::uint16_t unit = LoadUnit(m_buffer + m_position);
    AdvanceTo(m_position + 2);
    return unit;
}

bool CQKMemoryFile::PutChar(wchar_t character)
{
    OperationGuard guard(*this);
    if (m_source != nullptr) return false;
    if (m_growable) EnsureRoom(2);
    if (m_buffer == nullptr || m_position > m_capacity || m_capacity - m_position < 2) return false;
    ZeroUpTo(m_position);
    StoreUnit(m_buffer + m_position, character);
    AdvanceTo(m_position + 2);
    return true;
}

// Steps back one unit and stores the character there, so returning a different character changes
// the data.
bool CQKMemoryFile::UngetChar(wchar_t character)
{
    OperationGuard guard(*this);
    if (m_source != nullptr) return false;
    if (m_buffer == nullptr || m_position < 2) return false;
    m_position -= 2;
    ZeroUpTo(m_position);
    StoreUnit(m_buffer + m_position, character);
    // The unit stored here is data now, even if it lay beyond the length.
    m_length = std::max(m_length, m_position + 2);
    return true;
}

// Stores no terminating zero and returns characters, not bytes. Without enough room, only the
// whole units that fit are stored.
QKULong CQKMemoryFile::WriteString(const wchar_t* text)
{
    OperationGuard guard(*this);
    if (text == nullptr || m_source != nullptr) return 0;
    const std::size_t length = std::wcslen(text);
    if (m_growable) EnsureRoom(static_cast<QKULong>(std::min<std::size_t>(length * 2, kLargestCapacity)));
    if (m_buffer == nullptr || m_position > m_capacity) return 0;
    const std::size_t fits = std::min<std::size_t>(length, (m_capacity - m_position) / 2);
    ZeroUpTo(m_position);
    for (std::size_t index = 0; index < fits; ++index) StoreUnit(m_buffer + m_position + 2 * index, text[index]);
    AdvanceTo(m_position + static_cast<QKULong>(2 * fits));
    return static_cast<QKULong>(fits);
}

// Returns bytes with the terminator included, unlike CQKFile::ReadString, which counts units: ab,
// CR, LF gives 6 and moves the position by 8. A null buffer or a maxCount of 0 only measures, up
// to maxCount units, and leaves the position where it was.
QKULong CQKMemoryFile::ReadString(wchar_t* buffer, QKULong maxCount)
{
    OperationGuard guard(*this);
    if (m_source != nullptr) return 0;
    if (m_buffer == nullptr || m_position > m_capacity) return 0;
    const QKULong unitsLeft = (m_capacity - m_position) / 2;
    const QKULong start = m_position;
    const auto unitAt = [&](QKULong index) { return UnitAt(start + 2 * index); };
    const bool measuring = buffer == nullptr || maxCount == 0;
    // Room for the terminating zero character is kept in the buffer.
    const QKULong limit = measuring ? std::min(maxCount, unitsLeft) : std::min(maxCount - 1, unitsLeft);
    QKULong copied = 0;
    // Units past the data read as zero, which is not a line end, so copying goes on to the limit.
    while (copied < limit && !IsLineEnd(unitAt(copied))) {
        if (!measuring) buffer[copied] = static_cast<wchar_t>(unitAt(copied));
        ++copied;
    }
    if (measuring) return 2 * copied + 2;
    buffer[copied] = L'\0';
    QKULong consumed = copied;
    // A line that exactly filled the buffer has its line end taken here too, so the next call does
    // not begin with an empty line.
    if (consumed < unitsLeft && IsLineEnd(unitAt(consumed))) {
        const bool carriageReturn = unitAt(consumed) == u'\r';
        ++consumed;
        if (carriageReturn && consumed < unitsLeft && unitAt(consumed) == u'\n') ++consumed;
    }
    m_position += 2 * consumed;
    return 2 * copied + 2;
}
