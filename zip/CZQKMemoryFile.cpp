/*
 * Keeps a growable buffer with one position for writing and a separate mark for the furthest byte
 * written. Write gets room from CheckSizeCapacity, copies at the position and advances both; Seek
 * moves the position alone, so going back to overwrite earlier bytes does not shorten what Written
 * returns. Close drops the buffer for good.
 */
#include "CZQKMemoryFile.h"

#include <algorithm>
#include <cstring>

CZQKMemoryFile::CZQKMemoryFile(std::size_t capacity, std::size_t step)
    : m_buffer(capacity), m_step(step == 0 ? kDefaultStep : step)
{
}

bool CZQKMemoryFile::CheckSizeCapacity(std::size_t size)
{
    if (!m_open)
        return false;
    if (m_buffer.size() - std::min(m_position, m_buffer.size()) > size)
        return true;
    // Room that fits exactly grows too: capacity 10, position 5, 5 more bytes gives 10 + 5 + 4096
    // = 4111.
    m_buffer.resize(m_buffer.size() + size + m_step * (size / m_step + 1));
    return true;
}

std::size_t CZQKMemoryFile::Write(void const* data, std::size_t size)
{
    if (!CheckSizeCapacity(size) || data == nullptr || m_position >= m_buffer.size())
        return 0;
    std::size_t const count = std::min(size, m_buffer.size() - m_position);
    std::memcpy(m_buffer.data() + m_position, data, count);
    m_position += count;
    m_size = std::max(m_size, m_position);
    return count;
}

bool CZQKMemoryFile::Seek(long long offset, ESeekOrigin origin)
{
    if (!m_open)
        return false;
    long long const from = origin == eBegin ? 0 : origin == eCurrent ? static_cast<long long>(m_position)
                                                                      : static_cast<long long>(m_size);
    long long const to = std::clamp(from + offset, 0LL, static_cast<long long>(m_buffer.size()));
    m_position = static_cast<std::size_t>(to);
    return true;
}

void CZQKMemoryFile::Close()
{
    m_buffer = {};
    m_position = 0;
    m_size = 0;
    m_open = false;
}
