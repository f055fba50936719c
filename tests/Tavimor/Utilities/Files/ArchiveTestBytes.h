#pragma once
// Helpers shared by the archive tests: the bytes a memory archive holds, and
// a load-mode archive over given bytes.

#include <cstdint>
#include <memory>
#include <vector>

#include "CQKArch.h"
#include "IQKMemoryFile.h"

namespace archive_test {

using Bytes = std::vector<unsigned char>;

inline Bytes BytesOf(CQKArch& archive)
{
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    return Bytes(data, data + archive.GetLength());
}

// What an object that serialises through an archive pointer writes.
template <class Object>
Bytes StoredBytes(Object& object)
{
    CQKArch store(nullptr, 0, CQKArch::smStore);
    object.Serialize(&store);
    return BytesOf(store);
}

// The bytes stay owned by the caller and must outlive the archive.
inline std::unique_ptr<CQKArch> LoadArchive(Bytes& bytes)
{
    return std::make_unique<CQKArch>(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
}

inline void PutInt(Bytes& bytes, std::int32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> shift));
}

} // namespace archive_test
