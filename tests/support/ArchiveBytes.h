/*
 * Captures what a callback stores in a memory archive as a byte vector. OwnedLoadArchive opens
 * such a vector for loading. AppendInt and IntAt handle single integers in it, low byte first on
 * any host.
 */
#pragma once
// Memory archives for the object-system tests of every library: write into
// bytes, read from bytes.

#include <cstring>
#include <vector>

#include "CQKArch.h"
#include "IQKMemoryFile.h"

namespace archive_bytes {

using Bytes = std::vector<unsigned char>;

template <class Write>
Bytes StoreBytes(Write&& write)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    write(&archive);
    IQKMemoryFile* memory = archive.GetMemoryFile();
    auto const* data = static_cast<unsigned char const*>(memory->GetBuffer());
    return Bytes(data, data + memory->GetLength());
}

// A load-mode archive over a private copy of the bytes.
class OwnedLoadArchive {
public:
    // Empty input still gets one byte of storage, so the archive has a real buffer while its size
    // stays 0.
    explicit OwnedLoadArchive(Bytes bytes)
        : m_size(static_cast<QKULong>(bytes.size())),
          m_bytes(bytes.empty() ? Bytes(1, 0) : std::move(bytes)),
          m_archive(m_bytes.data(), m_size, CQKArch::smLoad)
    {
    }
    CQKArch* operator->() { return &m_archive; }
    CQKArch* get() { return &m_archive; }

private:
    // Declaration order matters: the size is read before the bytes are moved, and the archive
    // points into m_bytes.
    QKULong m_size;
    Bytes m_bytes;
    CQKArch m_archive;
};

inline void AppendInt(Bytes& bytes, QKLong value)
{
    unsigned char raw[4];
    std::uint32_t const u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        raw[i] = static_cast<unsigned char>(u >> (8 * i));
    bytes.insert(bytes.end(), raw, raw + 4);
}

// Throws std::out_of_range unless four bytes follow offset; 01 02 00 00 gives 513.
inline QKLong IntAt(Bytes const& bytes, std::size_t offset)
{
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | bytes.at(offset + i);
    return static_cast<QKLong>(u);
}

} // namespace archive_bytes
