#pragma once
// A stream over memory: a heap buffer of its own that grows as it is
// written, or a caller's buffer of fixed size. Every operation takes the
// memory file's own recursive mutex for its duration, unless the owner has
// declared the memory file unshared.
//
// It can also be a window over another stream (a file): it then holds a
// part of that stream at a time and slides along as it is read, so values
// are read from memory without the whole stream being held there. A
// window is for reading values: it writes nothing, and reads no text lines
// or single characters.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "CQKSingleLock.h"
#include "IQKMemoryFile.h"
#include "QKStreamEncoding.h"

class CQKMemoryFile final : public IQKMemoryFile, public CQKSingleLock {
public:
    explicit CQKMemoryFile(QKULong size = 0, QKULong growth = kDefaultGrowth);
    CQKMemoryFile(void* buffer, QKULong size);
    // A window over the whole of `source`: the stream reads as the
    // source's bytes up to its length when opened (or up to where it
    // ended, when it ended sooner), then `zeroTail` zero bytes.
    // `windowSize` bytes are held at a time (at least kSmallestWindow).
    CQKMemoryFile(std::unique_ptr<IQKBaseFileStream> source, QKULong zeroTail, QKULong windowSize = kDefaultWindow);
    static constexpr QKULong kDefaultWindow = 256 * 1024;
    static constexpr QKULong kSmallestWindow = 32;
    // Literal sizes (a 0 above all) must not be taken for a null buffer.
    CQKMemoryFile(int size, int growth) : CQKMemoryFile(static_cast<QKULong>(size), static_cast<QKULong>(growth)) {}
    ~CQKMemoryFile() override;

    bool IsOpen() const override { return m_buffer != nullptr; }
    bool IsEOF() const override;
    QKULong GetLength() const override;
    QKULong Read(void* buffer, QKULong size, EQKDataType type) override;
    QKULong Write(const void* buffer, QKULong size, EQKDataType type) override;
    // Characters are single 16-bit units in the processor's byte order.
    wint_t GetChar() override;
    bool UngetChar(wchar_t character) override;
    bool PutChar(wchar_t character) override;
    QKULong ReadString(wchar_t* buffer, QKULong maxCount) override;
    QKULong WriteString(const wchar_t* text) override;
    bool Flush() override;
    // Origin spEnd counts from the capacity, not from the end of the data.
    bool Seek(QKLong offset, EQKSeekPosition origin) override;
    QKULong Tell() const override;
    void Close() override;
    QKULong GetOpenMode() const override;
    std::optional<QKULong> GetRemainingLength() const override;

    bool AttachBuffer(void* buffer, QKULong size) override;
    void* DetachBuffer() override;
    bool ReallocBuffer(QKULong size) override;
    void* GetBuffer() override;
    QKULong GetCapacity() const override;
    bool CheckSizeCapacity(QKULong byteCount) override;
    void SetUnshared() override;
    bool IsUnshared() const { return m_unshared; }

    // Read for any type but wide text, by the one user of an unshared file
    // on a little-endian host (where values need no conversion), without
    // the call through the interface: a page read makes some five million
    // reads of a few bytes.
    QKULong ReadUnshared(void* buffer, QKULong size, std::size_t width)
    {
        if (m_source != nullptr && m_length - m_position < size)
            return ReadFromWindow(buffer, size, width);
        if (m_buffer == nullptr || m_position >= m_capacity || buffer == nullptr) return 0;
        const QKULong available = m_length > m_position ? m_length - m_position : 0;
        const QKULong count = size < available ? size : available;
        const unsigned char* source = m_buffer + m_position;
        m_position += count;
        qk_stream::CopyValueBytes(buffer, source, count);
        // As Read: a value cut short counts for nothing.
        return count % width == 0 ? count : 0;
    }

    // One whole value of T, as ReadUnshared(&value, sizeof value, sizeof value)
    // answers it: true when it was all there, else what was left is taken.
    template <class T>
    bool ReadWholeUnshared(T& value)
    {
        if (m_buffer != nullptr && m_length > m_position && m_length - m_position >= sizeof value) {
            std::memcpy(&value, m_buffer + m_position, sizeof value);
            m_position += static_cast<QKULong>(sizeof value);
            return true;
        }
        return ReadUnshared(&value, sizeof value, sizeof value) == sizeof value;
    }

    // One whole value of T written at the cursor, as Write(&value, sizeof
    // value, type) writes it on a little-endian host, by the one user of an
    // unshared file: a copy of a page writes some five million values of a
    // few bytes. Where the room is short (or the file reads a window of
    // another stream) the general Write decides, growing the buffer or
    // writing what fits.
    template <class T>
    QKULong WriteWholeUnshared(T const& value, EQKDataType type)
    {
        if (m_source == nullptr && m_buffer != nullptr && m_position < m_capacity &&
            m_capacity - m_position > sizeof value) {
            if (m_position > m_length) ZeroUpTo(m_position);
            std::memcpy(m_buffer + m_position, &value, sizeof value);
            m_position += static_cast<QKULong>(sizeof value);
            if (m_position > m_length) m_length = m_position;
            return static_cast<QKULong>(sizeof value);
        }
        return Write(&value, static_cast<QKULong>(sizeof value), type);
    }

    // The cursor for the one user of an unshared file, without the lock or
    // the call through the interface: a page read asks for it a million times.
    QKULong TellUnshared() const { return m_windowStart + m_position; }
    QKULong RemainingUnshared() const
    {
        if (m_source != nullptr)
            return WindowEnd() - TellUnshared();
        return m_length > m_position ? m_length - m_position : 0;
    }
    // As Seek from the start.
    bool SeekUnshared(QKULong position)
    {
        if (m_buffer == nullptr)
            return false;
        if (m_source != nullptr)
            return MoveWindowTo(position);
        m_position = position < m_capacity ? position : m_capacity;
        return true;
    }
    // One whole value of T without taking it; false (value untouched) when
    // fewer bytes are left.
    template <class T>
    bool PeekWholeUnshared(T& value)
    {
        if (m_buffer == nullptr)
            return false;
        if ((m_length <= m_position || m_length - m_position < sizeof value) && !HoldAhead(sizeof value))
            return false;
        std::memcpy(&value, m_buffer + m_position, sizeof value);
        return true;
    }

    // The next size bytes, taken, where they can be held at the cursor all
    // at once (a window slides to hold them); null, and nothing taken,
    // otherwise. For the one user of an unshared file, who reads them in
    // place before the next read.
    unsigned char const* TakeHeldUnshared(QKULong size)
    {
        if (m_buffer == nullptr)
            return nullptr;
        if ((m_length <= m_position || m_length - m_position < size) && !HoldAhead(size))
            return nullptr;
        unsigned char const* const bytes = m_buffer + m_position;
        m_position += size;
        return bytes;
    }

private:
    class OperationGuard;

    explicit CQKMemoryFile(std::unique_ptr<IQKSyncObject> mutex);

    void CloseLocked();
    bool ReallocLocked(QKULong size);
    bool EnsureRoom(QKULong byteCount);
    void AdvanceTo(QKULong position);
    // Zeroes the bytes between the length and end (nothing when end is
    // not beyond the length), before they become data.
    void ZeroUpTo(QKULong end);
    // The unit at offset; 0 beyond the length.
    std::uint16_t UnitAt(QKULong offset) const;
    // ---- The window (m_source set) ----
    // The stream's end: the source's bytes and the zero tail.
    QKULong WindowEnd() const { return m_sourceLength + m_zeroTail; }
    // Reads as ReadUnshared, sliding the window as often as it takes.
    QKULong ReadFromWindow(void* buffer, QKULong size, std::size_t width);
    // Wide text: `byteCount` bytes of 16-bit units into wchar_t.
    QKULong ReadWideFromWindow(wchar_t* buffer, QKULong byteCount);
    // Makes `count` bytes after the position (or all that are left) held;
    // true when `count` are. Always false for a memory file that is no window.
    bool HoldAhead(QKULong count);
    // Puts the position at `position` of the stream (at most its end),
    // refilling the window when that is not held.
    bool MoveWindowTo(QKULong position);
    // Makes the window start at `start`, keeps what it holds of the stream
    // from there and fills the rest.
    void RefillFrom(QKULong start);
    void FillWindow();
    void CloseWindow();
    // Hands the caller the next bytes of the stream, at most `count`,
    // sliding the window when fewer are held. A unit (2 for wide text) is
    // never cut at the window's end, only at the stream's.
    QKULong TakeHeld(QKULong count, QKULong unit, unsigned char const*& bytes);

    std::unique_ptr<IQKSyncObject> m_mutex;
    bool m_unshared = false;
    bool m_ownsBuffer = false;
    unsigned char* m_buffer = nullptr;
    QKULong m_capacity = 0;
    QKULong m_position = 0;
    QKULong m_length = 0;
    bool m_growable = false;
    QKULong m_growth = kDefaultGrowth;
    std::unique_ptr<IQKBaseFileStream> m_source;
    QKULong m_windowStart = 0;   // where the buffer starts in the stream
    QKULong m_sourceLength = 0;  // the source's bytes that the stream holds
    QKULong m_sourceAt = 0;      // the source's own position
    QKULong m_zeroTail = 0;
};
