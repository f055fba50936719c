/*
 * Makes strings from bytes and bytes from strings by passing both directions to TextEncoding. The
 * factories for C strings and UTF-8 end in FromBytes. Ranges are cut by Clamp before they are
 * read, so a range past the end gives fewer units or none rather than an error.
 */
#include "PlatformString.h"

#include <algorithm>
#include <cstring>

namespace platform::text {

std::optional<PlatformString> PlatformString::FromBytes(std::string_view bytes, EncodingNumber encoding)
{
    auto units = TextEncoding::Decode(bytes, encoding);
    if (!units) return std::nullopt;
    return PlatformString(std::move(*units));
}

std::optional<PlatformString> PlatformString::FromCString(const char* bytes, EncodingNumber encoding)
{
    if (!bytes) return std::nullopt;
    return FromBytes(std::string_view(bytes, std::strlen(bytes)), encoding);
}

std::optional<PlatformString> PlatformString::FromUtf8(std::string_view utf8)
{
    return FromBytes(utf8, TextEncoding::kUTF8);
}

TextRange PlatformString::Clamp(TextRange range) const
{
    // Location first: the subtraction below cannot wrap then. In a string of 5 units {3, 10}
    // becomes {3, 2} and {9, 1} becomes {5, 0}.
    const std::size_t location = std::min(range.location, m_units.size());
    return {location, std::min(range.length, m_units.size() - location)};
}

std::u16string_view PlatformString::UnitsOfRange(TextRange range) const
{
    const TextRange inside = Clamp(range);
    return std::u16string_view(m_units).substr(inside.location, inside.length);
}

std::size_t PlatformString::GetBytes(TextRange range, EncodingNumber encoding, std::uint8_t lossByte,
                                     bool externalRepresentation, char* buffer, std::size_t maxBufferLength,
                                     std::size_t* usedBufferLength) const
{
    // Set before the early returns, so that a failed call reports 0 bytes.
    if (usedBufferLength) *usedBufferLength = 0;
    // Measuring ignores maxBufferLength.
    const std::size_t limit = buffer ? maxBufferLength : TextEncoding::kNoLimit;
    const auto encoded = TextEncoding::Encode(UnitsOfRange(range), encoding, lossByte, limit, externalRepresentation);
    if (!encoded) return 0;
    // Never more than the buffer holds, whatever the encoder answered.
    if (buffer && encoded->bytes.size() > maxBufferLength) return 0;
    if (buffer && !encoded->bytes.empty()) std::memcpy(buffer, encoded->bytes.data(), encoded->bytes.size());
    if (usedBufferLength) *usedBufferLength = encoded->bytes.size();
    return encoded->unitsConverted;
}

std::optional<std::string> PlatformString::ToBytes(EncodingNumber encoding, std::uint8_t lossByte) const
{
    auto encoded = TextEncoding::Encode(m_units, encoding, lossByte);
    if (!encoded) return std::nullopt;
    return std::move(encoded->bytes);
}

std::string PlatformString::ToUtf8() const
{
    // UTF-8 is built into TextEncoding and needs no iconv, so there is a result to dereference; an
    // unpaired surrogate comes out as "?".
    return *ToBytes(TextEncoding::kUTF8);
}

}  // namespace platform::text
