#pragma once
// The platform string: an immutable sequence of UTF-16 units, made from bytes
// in an encoding and turned back into bytes of any encoding. It stands where
// the framework handed texts to and from the Mac string services.

#include "TextEncoding.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// A range of UTF-16 units.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
};

class PlatformString {
public:
    PlatformString() = default;
    explicit PlatformString(std::u16string units) : m_units(std::move(units)) {}

    // No string for bytes that are not valid in the encoding (or an unknown
    // encoding); FromCString reads up to the first NUL byte.
    static std::optional<PlatformString> FromBytes(std::string_view bytes, EncodingNumber encoding);
    static std::optional<PlatformString> FromCString(const char* bytes, EncodingNumber encoding);
    static std::optional<PlatformString> FromUtf8(std::string_view utf8);

    std::size_t Length() const { return m_units.size(); }
    bool IsEmpty() const { return m_units.empty(); }
    const std::u16string& Units() const { return m_units; }
    // The part of the range that lies inside the string.
    TextRange Clamp(TextRange range) const;
    std::u16string_view UnitsOfRange(TextRange range) const;

    // The units of the range (clamped to the string) in an encoding: writes
    // at most maxBufferLength bytes, never part of a character; a null buffer
    // only measures. Answers the units converted and stores the bytes they
    // took in usedBufferLength. See TextEncoding::Encode for the loss byte.
    std::size_t GetBytes(TextRange range, EncodingNumber encoding, std::uint8_t lossByte,
                         bool externalRepresentation, char* buffer, std::size_t maxBufferLength,
                         std::size_t* usedBufferLength) const;
    // The whole string; no result for an unknown encoding.
    std::optional<std::string> ToBytes(EncodingNumber encoding, std::uint8_t lossByte = '?') const;
    std::string ToUtf8() const;

    bool HasPrefix(std::u16string_view prefix) const { return std::u16string_view(m_units).starts_with(prefix); }
    // Unit by unit, as the platform compares without options.
    friend bool operator==(const PlatformString&, const PlatformString&) = default;
    friend std::strong_ordering operator<=>(const PlatformString& a, const PlatformString& b)
    {
        return a.m_units <=> b.m_units;
    }

private:
    std::u16string m_units;
};

}  // namespace platform::text
