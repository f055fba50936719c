#pragma once
// Bytes of the older document format: the primitive values, from which the
// tests spell records out and our writer (tests/LegacyDocLoader/Writer)
// builds whole documents.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace old_format {

using Bytes = std::vector<unsigned char>;

class ByteWriter {
public:
    ByteWriter& Int(std::int32_t value) { return Raw(&value, 4); }
    ByteWriter& UInt(std::uint32_t value) { return Raw(&value, 4); }
    ByteWriter& Byte(std::uint8_t value) { return Raw(&value, 1); }
    ByteWriter& Double(double value) { return Raw(&value, 8); }
    // A length, then the bytes (a length of its own may differ).
    ByteWriter& Text(std::string const& text) { return Int(static_cast<std::int32_t>(text.size())).Chars(text); }
    ByteWriter& Chars(std::string const& text) { return Raw(text.data(), text.size()); }
    ByteWriter& Colour(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
    {
        return UInt(red).UInt(green).UInt(blue);
    }
    ByteWriter& Raw(Bytes const& bytes) { return Raw(bytes.data(), bytes.size()); }
    Bytes const& Get() const { return m_bytes; }

private:
    ByteWriter& Raw(void const* value, std::size_t size)
    {
        auto const* bytes = static_cast<unsigned char const*>(value);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return *this;
    }

    Bytes m_bytes;
};

}  // namespace old_format
