#pragma once
// A growable byte stream in memory, which an archive built in memory is
// written into. A write that does not fit grows the buffer by what it
// needs plus whole growth steps, so many small writes reallocate rarely.

#include <cstddef>
#include <string_view>
#include <vector>

class CZQKMemoryFile {
public:
    static constexpr std::size_t kDefaultStep = 4096;
    enum ESeekOrigin : int { eBegin = 0, eCurrent = 1, eEnd = 2 };

    explicit CZQKMemoryFile(std::size_t capacity, std::size_t step = kDefaultStep);

    // Bytes at the position, growing the buffer first; the count written
    // (0 when closed).
    std::size_t Write(void const* data, std::size_t size);
    // Makes room for `size` more bytes at the position: true when there
    // is (grown to capacity + size + step * (size / step + 1) when not).
    bool CheckSizeCapacity(std::size_t size);
    // From the start, the position or the end of what was written; the
    // position stays within the capacity. False when closed.
    bool Seek(long long offset, ESeekOrigin origin);
    std::size_t Tell() const { return m_position; }
    std::size_t Capacity() const { return m_buffer.size(); }
    // The bytes written, up to the furthest position reached.
    std::string_view Written() const { return {m_buffer.data(), m_size}; }
    bool IsOpen() const { return m_open; }
    bool IsEOF() const { return m_open && m_position >= m_buffer.size(); }
    void Close();

private:
    std::vector<char> m_buffer;
    std::size_t m_position = 0;
    std::size_t m_size = 0;
    std::size_t m_step;
    bool m_open = true;
};
