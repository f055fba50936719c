#pragma once
// An object stream of a grid kernel spelled out by hand, field by field,
// as the store's format states it: little-endian words, class records by
// name (32-bit byte count, then the bytes), wide strings as a byte count
// and UTF-16 units. The golden tests compare the kernel's store with it.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CQKArch.h"
#include "IQKMemoryFile.h"

class GridStoreBytes {
public:
    GridStoreBytes& I32(std::int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> shift));
        return *this;
    }
    GridStoreBytes& U8(unsigned char value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    GridStoreBytes& Bool(bool value) { return U8(value ? 1 : 0); }
    GridStoreBytes& F64(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            m_bytes.push_back(static_cast<unsigned char>(bits >> shift));
        return *this;
    }
    // A record head: class name and object ID.
    GridStoreBytes& Record(std::string const& className, std::int32_t id)
    {
        I32(static_cast<std::int32_t>(className.size()));
        m_bytes.insert(m_bytes.end(), className.begin(), className.end());
        return I32(id);
    }
    GridStoreBytes& WString(std::u16string const& text)
    {
        I32(static_cast<std::int32_t>(2 * text.size()));
        for (char16_t unit : text)
            U8(static_cast<unsigned char>(unit)).U8(static_cast<unsigned char>(unit >> 8));
        return *this;
    }
    // A colour of the RGB kind: kind byte, three kept bytes, alpha, r, g, b.
    GridStoreBytes& RgbColor(unsigned char r, unsigned char g, unsigned char b)
    {
        return U8(1).U8(0).U8(0).U8(0).U8(0).U8(r).U8(g).U8(b);
    }
    GridStoreBytes& VariantEmpty() { return I32(0); }
    GridStoreBytes& VariantInt(std::int32_t value) { return I32(5).I32(value); }
    GridStoreBytes& VariantDouble(double value) { return I32(6).F64(value); }
    // The variant's text is a count of characters, not of bytes.
    GridStoreBytes& VariantText(std::u16string const& text)
    {
        I32(4).I32(static_cast<std::int32_t>(text.size()));
        for (char16_t unit : text)
            U8(static_cast<unsigned char>(unit)).U8(static_cast<unsigned char>(unit >> 8));
        return *this;
    }

    std::vector<unsigned char> const& Get() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

inline std::vector<unsigned char> ArchiveBytes(CQKArch& archive)
{
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    return std::vector<unsigned char>(data, data + archive.GetMemoryFile()->GetLength());
}
