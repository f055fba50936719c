#pragma once
// Bytes a thread keeps from one picture to the next: a folder's photos
// come in like sizes, and fresh memory costs a page fault for each of its
// pages. What is larger than a photo's share is given back after use.

#include <cstddef>
#include <memory>
#include <new>

class GYScratchBytes {
public:
    static constexpr std::size_t kKept = std::size_t{24} << 20;

    // At least size bytes, not cleared; null when they cannot be had.
    unsigned char* Get(std::size_t size)
    {
        if (size > m_size || !m_bytes) {
            m_bytes.reset();
            m_size = 0;
            m_bytes.reset(new (std::nothrow) unsigned char[size > 0 ? size : 1]);
            if (!m_bytes)
                return nullptr;
            m_size = size;
        }
        return m_bytes.get();
    }
    void Release()
    {
        m_bytes.reset();
        m_size = 0;
    }
    // Done with the bytes for now.
    void Trim()
    {
        if (m_size > kKept) {
            m_bytes.reset();
            m_size = 0;
        }
    }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    std::size_t m_size = 0;
};
