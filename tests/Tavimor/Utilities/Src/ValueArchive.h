#pragma once
// Memory archives for the value-type tests: the exact bytes a value writes,
// and a load-mode archive over given bytes.

#include <cstdint>
#include <cstring>
#include <vector>

#include "CQKArch.h"
#include "IQKMemoryFile.h"

namespace value_archive {

using Bytes = std::vector<unsigned char>;

template <class Value>
Bytes Store(Value& value) {
  CQKArch archive(nullptr, 0, CQKArch::smStore);
  value.Serialize(archive);
  IQKMemoryFile* memory = archive.GetMemoryFile();
  auto const* data = static_cast<unsigned char const*>(memory->GetBuffer());
  return Bytes(data, data + memory->GetLength());
}

// A load-mode archive over its own copy of the bytes (an empty set of bytes
// still gets a buffer, of length 0).
class Loader {
 public:
  explicit Loader(Bytes bytes)
      : m_size(static_cast<QKULong>(bytes.size())),
        m_bytes(bytes.empty() ? Bytes(1, 0) : std::move(bytes)),
        m_archive(m_bytes.data(), m_size, CQKArch::smLoad) {}

  CQKArch& archive() { return m_archive; }
  QKULong Remaining() const { return m_size - m_archive.Tell(); }

 private:
  QKULong m_size;
  Bytes m_bytes;
  CQKArch m_archive;
};

inline void PutU32(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(value >> shift));
}

inline void PutDouble(Bytes& bytes, double value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<unsigned char>(bits >> shift));
}

}  // namespace value_archive
