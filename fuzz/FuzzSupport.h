#pragma once
// What the targets over archives share: memory archives over bytes.

#include "FuzzCheck.h"

#include "CQKArch.h"
#include "IQKMemoryFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

using Bytes = std::vector<unsigned char>;


// The bytes a store-mode memory archive received.
inline Bytes BytesOf(CQKArch& archive)
{
    IQKMemoryFile* memory = archive.GetMemoryFile();
    auto const* data = static_cast<unsigned char const*>(memory->GetBuffer());
    return Bytes(data, data + memory->GetLength());
}

template <class Write>
Bytes Store(Write&& write)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    write(archive);
    return BytesOf(archive);
}

// A crafted input made from what our writer wrote: the first run of
// `from` replaced by `to` (the bytes as they were when there is none).
inline Bytes Replaced(Bytes bytes, Bytes const& from, Bytes const& to)
{
    auto const at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end())
        return bytes;
    auto const after = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(after, to.begin(), to.end());
    return bytes;
}

// A value as an archive writes it.
template <class Value>
Bytes Written(Value value)
{
    return Store([value](CQKArch& archive) { archive << value; });
}

// A load-mode archive over its own copy of the bytes, so a read past the
// end shows as a sanitizer report, not as a read of the fuzzer's buffer.
class LoadArchive {
public:
    LoadArchive(std::uint8_t const* data, std::size_t size)
        : m_bytes(data, data + size), m_archive(Buffer(m_bytes), static_cast<QKULong>(size), CQKArch::smLoad)
    {
    }
    explicit LoadArchive(Bytes const& bytes) : LoadArchive(bytes.data(), bytes.size()) {}
    LoadArchive(LoadArchive const&) = delete;
    LoadArchive& operator=(LoadArchive const&) = delete;

    CQKArch& operator*() { return m_archive; }
    CQKArch* operator->() { return &m_archive; }
    CQKArch* get() { return &m_archive; }

private:
    // Without a buffer the archive would make a fresh one to write into.
    static void* Buffer(Bytes& bytes)
    {
        if (bytes.empty())
            bytes.push_back(0);
        return bytes.data();
    }

    Bytes m_bytes;
    CQKArch m_archive;
};

}  // namespace fuzz
