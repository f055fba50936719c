#include "IQKBaseFileStream.h"

#include "QKStreamEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace {

// Where the remaining length is unknown, strings are read in pieces of this
// many bytes, so a damaged count costs no more memory than the data that
// actually arrives.
constexpr QKULong kUnboundedPiece = 64 * 1024;
constexpr QKULong kShortText = 1024;

// A string's 32-bit count, little-endian.
void StoreCount(unsigned char* bytes, QKULong count)
{
    for (int index = 0; index < 4; ++index) bytes[index] = static_cast<unsigned char>(count >> (8 * index));
}

}  // namespace

template <typename T>
void IQKBaseFileStream::WriteValue(T value, EQKDataType type)
{
    Write(&value, sizeof(T), type);
}

template <typename T>
T IQKBaseFileStream::ReadValue(EQKDataType type)
{
    T value{};
    if (Read(&value, sizeof(T), type) != sizeof(T)) return T{};
    return value;
}

IQKBaseFileStream::StringBudget IQKBaseFileStream::BoundedCount(QKULong count) const
{
    // Short texts cost no more than a scratch area, whatever remains; only
    // longer counts are worth the question (and the lock it takes).
    if (count <= kShortText) return {count, std::max<QKULong>(count, 1), false};
    const auto remaining = GetRemainingLength();
    if (!remaining) return {count, kUnboundedPiece, false};
    const QKULong bounded = std::min(count, *remaining);
    return {bounded, std::max<QKULong>(bounded, 1), true};
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(bool value)
{
    return *this << static_cast<unsigned char>(value ? 1 : 0);
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(char value)
{
    WriteValue(value, dtBytes);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(wchar_t value)
{
    return *this << static_cast<unsigned short>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(unsigned char value)
{
    WriteValue(value, dtBytes);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(unsigned short value)
{
    WriteValue(value, dt16Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(unsigned long value)
{
    WriteValue(static_cast<std::uint32_t>(value), dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(short value)
{
    WriteValue(value, dt16Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(long value)
{
    WriteValue(static_cast<std::int32_t>(value), dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(int value)
{
    WriteValue(static_cast<std::int32_t>(value), dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(unsigned int value)
{
    WriteValue(static_cast<std::uint32_t>(value), dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(float value)
{
    WriteValue(value, dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(double value)
{
    WriteValue(value, dt64Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(const char* value)
{
    if (value != nullptr) Write(value, static_cast<QKULong>(std::strlen(value)), dtBytes);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(const wchar_t* value)
{
    if (value != nullptr) Write(value, static_cast<QKULong>(std::wcslen(value) * sizeof(wchar_t)), dtBytes);
    return *this;
}

// Short strings go out in one Write of the finished bytes (count and text
// encoded here exactly as the typed writes would), so they cost one lock.
IQKBaseFileStream& IQKBaseFileStream::operator<<(const std::string& value)
{
    const auto count = static_cast<QKULong>(value.size());
    if (count <= kShortText) {
        unsigned char bytes[4 + kShortText];
        StoreCount(bytes, count);
        std::memcpy(bytes + 4, value.data(), count);
        Write(bytes, 4 + count, dtBytes);
        return *this;
    }
    *this << static_cast<unsigned int>(count);
    Write(value.data(), count, dtBytes);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator<<(const std::wstring& value)
{
    const auto characters = static_cast<QKULong>(value.size());
    if (2 * characters <= kShortText) {
        unsigned char bytes[4 + kShortText];
        StoreCount(bytes, 2 * characters);
        qk_stream::WideToUnits(value.data(), characters, bytes + 4);
        Write(bytes, 4 + 2 * characters, dtBytes);
        return *this;
    }
    *this << static_cast<unsigned int>(characters * 2);
    Write(value.data(), characters * sizeof(wchar_t), dtWideText);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(bool& value)
{
    value = ReadValue<unsigned char>(dtBytes) != 0;
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(char& value)
{
    value = ReadValue<char>(dtBytes);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(wchar_t& value)
{
    value = static_cast<wchar_t>(ReadValue<unsigned short>(dt16Bit));
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(unsigned char& value)
{
    value = ReadValue<unsigned char>(dtBytes);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(unsigned short& value)
{
    value = ReadValue<unsigned short>(dt16Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(unsigned long& value)
{
    value = ReadValue<std::uint32_t>(dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(short& value)
{
    value = ReadValue<short>(dt16Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(long& value)
{
    value = ReadValue<std::int32_t>(dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(int& value)
{
    value = ReadValue<std::int32_t>(dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(unsigned int& value)
{
    value = ReadValue<std::uint32_t>(dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(float& value)
{
    value = ReadValue<float>(dt32Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(double& value)
{
    value = ReadValue<double>(dt64Bit);
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(std::string& value)
{
    value.clear();
    const QKULong count = ReadValue<std::uint32_t>(dt32Bit);
    const StringBudget budget = BoundedCount(count);
    const QKULong piece = budget.piece;
    QKULong left = budget.count;
    while (left > 0) {
        const QKULong wanted = std::min(left, piece);
        const std::size_t start = value.size();
        value.resize(start + wanted);
        const QKULong got = Read(value.data() + start, wanted, dtBytes);
        value.resize(start + got);
        if (got < wanted) break;
        left -= got;
    }
    // The text ends at its first zero byte.
    value.resize(std::strlen(value.c_str()));
    return *this;
}

IQKBaseFileStream& IQKBaseFileStream::operator>>(std::wstring& value)
{
    value.clear();
    const QKULong byteCount = ReadValue<std::uint32_t>(dt32Bit);
    // A stray odd byte of a damaged count is not a unit and stays unread.
    const StringBudget budget = BoundedCount(byteCount - byteCount % 2);
    QKULong left = budget.count / 2;
    if (budget.count <= kShortText || budget.known) value.reserve(left);
    // Units go through a fixed scratch area, so the storage asked for
    // follows what arrives, never the count.
    constexpr QKULong kScratchUnits = 1024;
    wchar_t scratch[kScratchUnits + 1];
    bool ended = false;
    while (left > 0) {
        const QKULong wanted = std::min(left, kScratchUnits);
        scratch[0] = L'\0';
        // Every unit is read (so the position passes the whole text), but the
        // text itself ends at its first zero unit.
        const QKULong units = Read(scratch, wanted * sizeof(wchar_t), dtWideText) / 4;
        if (!ended) {
            const std::size_t taken = std::wcslen(scratch);
            value.append(scratch, taken);
            ended = taken < units;
        }
        if (units < wanted) break;
        left -= units;
    }
    return *this;
}
