/*
 * Converts text between UTF-16 units and bytes in an encoding given by its number. The number is
 * looked up in kEntries, whose codec field picks the path: Mac Roman, the Unicode forms and
 * non-lossy ASCII are handled here, the rest go to IconvCodec by name. Decoding gives the whole
 * text or nothing. Encoding runs one character at a time through a Sink, so that it can stop at a
 * byte limit or put in a loss byte without splitting a surrogate pair, and reports how many units
 * it took. With a limit, Encode checks an iconv result again with its closing bytes included.
 */
#include "TextEncoding.h"

#include "IconvCodec.h"
#include "Utf16Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace platform::text {
namespace {

// How an entry is converted: through iconv under iconvName, or by the functions below.
enum class Codec { Iconv, MacRoman, Utf8, Utf16, Utf32, NonLossyAscii };
// For UTF-16 and UTF-32, Host means the machine's own order and also turns on byte-order marks:
// read and dropped when decoding, written on request when encoding.
enum class Order { Host, Big, Little };

// One encoding and how to convert it. Sink keeps a reference to its entry and Find hands out
// pointers, which holds because kEntries is static.
struct Entry {
    EncodingNumber number;
    Codec codec;
    const char* iconvName;   // Codec::Iconv only
    std::uint32_t codePage;  // the Windows code page naming it, 0 for none
    bool stateful;           // output has shift states (escape sequences)
    // Means something for UTF-16 and UTF-32 only; other entries leave it at Host.
    Order order = Order::Host;
};

// Core Foundation encoding number -> how this system converts it.
constexpr Entry kEntries[] = {
    {0x0000, Codec::MacRoman, nullptr, 10000, false},
    {0x0007, Codec::Iconv, "MAC-CYRILLIC", 10007, false},
    {0x001D, Codec::Iconv, "MAC-CENTRALEUROPE", 10029, false},
    {0x0025, Codec::Iconv, "MAC-IS", 10079, false},
    {0x0098, Codec::Iconv, "MACUKRAINIAN", 10017, false},
    {0x0100, Codec::Utf16, nullptr, 0, false, Order::Host},
    {0x0201, Codec::Iconv, "ISO-8859-1", 28591, false},
    {0x0202, Codec::Iconv, "ISO-8859-2", 28592, false},
    {0x0203, Codec::Iconv, "ISO-8859-3", 28593, false},
    {0x0204, Codec::Iconv, "ISO-8859-4", 28594, false},
    {0x0205, Codec::Iconv, "ISO-8859-5", 28595, false},
    {0x0206, Codec::Iconv, "ISO-8859-6", 28596, false},
    {0x0207, Codec::Iconv, "ISO-8859-7", 28597, false},
    {0x0208, Codec::Iconv, "ISO-8859-8", 28598, false},
    {0x0209, Codec::Iconv, "ISO-8859-9", 28599, false},
    {0x020A, Codec::Iconv, "ISO-8859-10", 0, false},
    {0x020B, Codec::Iconv, "ISO-8859-11", 0, false},
    {0x020D, Codec::Iconv, "ISO-8859-13", 28603, false},
    {0x020E, Codec::Iconv, "ISO-8859-14", 0, false},
    {0x020F, Codec::Iconv, "ISO-8859-15", 28605, false},
    {0x0210, Codec::Iconv, "ISO-8859-16", 0, false},
    {0x0400, Codec::Iconv, "CP437", 437, false},
    {0x0405, Codec::Iconv, "CP737", 737, false},
    {0x0406, Codec::Iconv, "CP775", 775, false},
    {0x0410, Codec::Iconv, "CP850", 850, false},
    {0x0411, Codec::Iconv, "CP851", 851, false},
    {0x0412, Codec::Iconv, "CP852", 852, false},
    {0x0413, Codec::Iconv, "CP855", 855, false},
    {0x0414, Codec::Iconv, "CP857", 857, false},
    {0x0415, Codec::Iconv, "CP860", 860, false},
    {0x0416, Codec::Iconv, "CP861", 861, false},
    {0x0417, Codec::Iconv, "CP862", 862, false},
    {0x0418, Codec::Iconv, "CP863", 863, false},
    {0x0419, Codec::Iconv, "CP864", 864, false},
    {0x041A, Codec::Iconv, "CP865", 865, false},
    {0x041B, Codec::Iconv, "CP866", 866, false},
    {0x041C, Codec::Iconv, "CP869", 869, false},
    {0x041D, Codec::Iconv, "CP874", 874, false},
    {0x0420, Codec::Iconv, "CP932", 932, false},
    {0x0421, Codec::Iconv, "CP936", 936, false},
    {0x0422, Codec::Iconv, "CP949", 949, false},
    {0x0423, Codec::Iconv, "CP950", 950, false},
    {0x0500, Codec::Iconv, "CP1252", 1252, false},
    {0x0501, Codec::Iconv, "CP1250", 1250, false},
    {0x0502, Codec::Iconv, "CP1251", 1251, false},
    {0x0503, Codec::Iconv, "CP1253", 1253, false},
    {0x0504, Codec::Iconv, "CP1254", 1254, false},
    {0x0505, Codec::Iconv, "CP1255", 1255, false},
    {0x0506, Codec::Iconv, "CP1256", 1256, false},
    {0x0507, Codec::Iconv, "CP1257", 1257, false},
    {0x0508, Codec::Iconv, "CP1258", 1258, false},
    {0x0510, Codec::Iconv, "JOHAB", 1361, false},
    {0x0600, Codec::Iconv, "ASCII", 20127, false},
    {0x0628, Codec::Iconv, "SHIFT_JISX0213", 0, false},
    {0x0631, Codec::Iconv, "GBK", 0, false},
    {0x0632, Codec::Iconv, "GB18030", 54936, false},
    {0x0820, Codec::Iconv, "ISO-2022-JP", 50220, true},
    {0x0821, Codec::Iconv, "ISO-2022-JP-2", 0, true},
    {0x0823, Codec::Iconv, "ISO-2022-JP-3", 0, true},
    {0x0830, Codec::Iconv, "ISO-2022-CN", 50227, true},
    {0x0831, Codec::Iconv, "ISO-2022-CN-EXT", 0, true},
    {0x0840, Codec::Iconv, "ISO-2022-KR", 50225, true},
    {0x0920, Codec::Iconv, "EUC-JP", 51932, false},
    {0x0930, Codec::Iconv, "EUC-CN", 51936, false},
    {0x0931, Codec::Iconv, "EUC-TW", 0, false},
    {0x0940, Codec::Iconv, "EUC-KR", 51949, false},
    {0x0A01, Codec::Iconv, "SHIFT_JIS", 0, false},
    {0x0A02, Codec::Iconv, "KOI8-R", 20866, false},
    {0x0A03, Codec::Iconv, "BIG5", 0, false},
    {0x0A06, Codec::Iconv, "BIG5-HKSCS", 0, false},
    {0x0A07, Codec::Iconv, "VISCII", 0, false},
    {0x0A08, Codec::Iconv, "KOI8-U", 21866, false},
    {0x0A10, Codec::Iconv, "UTF-7-IMAP", 0, true},
    {0x0BFF, Codec::NonLossyAscii, nullptr, 0, false},
    {0x0C02, Codec::Iconv, "IBM037", 37, false},
    {0x04000100, Codec::Iconv, "UTF-7", 65000, true},
    {0x08000100, Codec::Utf8, nullptr, 65001, false},
    {0x0C000100, Codec::Utf32, nullptr, 0, false, Order::Host},
    {0x10000100, Codec::Utf16, nullptr, 1201, false, Order::Big},
    {0x14000100, Codec::Utf16, nullptr, 1200, false, Order::Little},
    {0x18000100, Codec::Utf32, nullptr, 12001, false, Order::Big},
    {0x1C000100, Codec::Utf32, nullptr, 12000, false, Order::Little},
};

// Cocoa's own numbers for the encodings it names; every other Cocoa number
// is a Core Foundation number with the top bit set.
constexpr std::pair<std::uint32_t, EncodingNumber> kCocoaEncodings[] = {
    {1, 0x0600},  {2, 0x0B01},  {3, 0x0920},  {4, 0x08000100}, {5, 0x0201},  {6, 0x0006},
    {7, 0x0BFF},  {8, 0x0420},  {9, 0x0202},  {10, 0x0100},    {11, 0x0502}, {12, 0x0500},
    {13, 0x0503}, {14, 0x0504}, {15, 0x0501}, {21, 0x0820},    {30, 0x0000},
};

// Mac OS Roman, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// A number that is not in the table gives null, which callers turn into "no result";
// kCocoaEncodings can produce such numbers, 0x0B01 for one.
const Entry* Find(EncodingNumber number)
{
    const auto it = std::find_if(std::begin(kEntries), std::end(kEntries),
                                 [number](const Entry& e) { return e.number == number; });
    return it == std::end(kEntries) ? nullptr : it;
}

// Surrogates are code points but not scalar values: they have no UTF-8 or UTF-32 form.
bool IsScalar(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

bool IsBigEndian(Order order)
{
    return order == Order::Big || (order == Order::Host && std::endian::native == std::endian::big);
}

// Expects a scalar value. U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D,
// its lower ten, 0x200, give 0xDE00.
void AppendUnits(std::u16string& out, char32_t scalar)
{
    if (scalar < 0x10000) {
        out.push_back(static_cast<char16_t>(scalar));
    } else {
        scalar -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (scalar >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (scalar & 0x3FF)));
    }
}

// Expects a scalar value, which Sink::Append checks first. extra is the count of bytes after the
// lead: U+20AC needs 2, so the lead is 0xE0 | 0x2 = 0xE2, and the six-bit groups 0x02 and 0x2C
// follow as 0x82 and 0xAC.
void AppendUtf8(char32_t scalar, std::string& out)
{
    if (scalar < 0x80) {
        out.push_back(static_cast<char>(scalar));
        return;
    }
    const int extra = scalar < 0x800 ? 1 : scalar < 0x10000 ? 2 : 3;
    static constexpr std::uint8_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(kLead[extra] | (scalar >> (6 * extra))));
    for (int k = extra - 1; k >= 0; --k) out.push_back(static_cast<char>(0x80 | ((scalar >> (6 * k)) & 0x3F)));
}

// Writes the low bytes of value, highest first or lowest first: 0xFEFF in 2 bytes is FE FF
// big-endian and FF FE little-endian.
void AppendNumber(std::string& out, std::uint32_t value, int bytes, bool bigEndian)
{
    for (int i = 0; i < bytes; ++i) {
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The inverse of AppendNumber. The count bytes from at must lie inside bytes: nothing is checked
// here, and the callers test the length beforehand.
std::uint32_t ReadNumber(std::string_view bytes, std::size_t at, int count, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Without the cast a negative char would spread its sign bit over the higher bytes.
        const auto byte = static_cast<std::uint8_t>(bytes[at + i]);
        value |= static_cast<std::uint32_t>(byte) << (bigEndian ? 8 * (count - 1 - i) : 8 * i);
    }
    return value;
}

// One character of UTF-16 text: a surrogate pair, or a single unit (which
// may be an unpaired surrogate, not a scalar value).
struct Character {
    char32_t value;
    // 1 or 2: how far to step in the text.
    std::size_t units;
    bool IsScalarValue() const { return IsScalar(value); }
};

// i must be inside units. A high surrogate counts as half of a pair only when a low one follows
// it; last in the text or before another character it stands alone.
Character CharacterAt(std::u16string_view units, std::size_t i)
{
    const char32_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
        return {0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), 2};
    return {unit, 1};
}

// Where the character before end begins, so that a pair is given back whole. end must not be 0, or
// end - 1 would wrap.
std::size_t PreviousBoundary(std::u16string_view units, std::size_t end)
{
    if (end >= 2 && IsLowSurrogate(units[end - 1]) && IsHighSurrogate(units[end - 2])) return end - 2;
    return end - 1;
}

// ---- decoding ---------------------------------------------------------

std::u16string DecodeMacRoman(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        // The table has an entry for each byte from 0x80 (index 0) to 0xFF (index 127), so
        // decoding here cannot fail.
        out.push_back(byte < 0x80 ? char16_t(byte) : kMacRomanHigh[byte - 0x80]);
    }
    return out;
}

std::optional<std::u16string> DecodeUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return Utf8ToUtf16(bytes);
}

// The host-order forms read a byte-order mark and drop it; the explicit
// forms keep U+FEFF as a character, as it is part of the text there.
Order ReadByteOrderMark(std::string_view& bytes, int width, Order order)
{
    if (order != Order::Host || bytes.size() < static_cast<std::size_t>(width)) return order;
    // Read as big-endian whatever the machine: FE FF gives 0xFEFF and means big, FF FE gives
    // 0xFFFE and means little. In four bytes the second case is FF FE 00 00, or 0xFFFE0000.
    const std::uint32_t bom = ReadNumber(bytes, 0, width, true);
    const std::uint32_t swapped = width == 2 ? 0xFFFE : 0xFFFE0000;
    if (bom != 0xFEFF && bom != swapped) return order;
    bytes.remove_prefix(width);
    return bom == 0xFEFF ? Order::Big : Order::Little;
}

std::optional<std::u16string> DecodeUtf16(std::string_view bytes, Order order)
{
    if (bytes.size() % 2 != 0) return std::nullopt;
    // The mark goes first, as dropping it shortens bytes, from which out takes its size.
    const bool big = IsBigEndian(ReadByteOrderMark(bytes, 2, order));
    std::u16string out(bytes.size() / 2, u'\0');
    // Unpaired surrogates pass through unchanged, unlike in DecodeUtf32.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(ReadNumber(bytes, 2 * i, 2, big));
    return out;
}

std::optional<std::u16string> DecodeUtf32(std::string_view bytes, Order order)
{
    if (bytes.size() % 4 != 0) return std::nullopt;
    const bool big = IsBigEndian(ReadByteOrderMark(bytes, 4, order));
    std::u16string out;
    out.reserve(bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const char32_t value = ReadNumber(bytes, i, 4, big);
        if (!IsScalar(value)) return std::nullopt;
        AppendUnits(out, value);
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "\\" is a backslash, "\uXXXX" a UTF-16 unit, "\ooo" an octal byte value;
// any other backslash stands for itself. Bytes above 0x7F are not ASCII.
std::optional<std::u16string> DecodeNonLossyAscii(std::string_view bytes)
{
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte >= 0x80) return std::nullopt;
        if (byte != '\\') { out.push_back(byte); continue; }
        // What follows the backslash; empty when it is the last byte, which makes the tests below
        // fail and keeps the backslash.
        const std::string_view rest = bytes.substr(i + 1);
        if (rest.starts_with('\\')) { out.push_back(u'\\'); i += 1; continue; }
        if (rest.size() >= 5 && rest[0] == 'u' &&
            std::all_of(rest.begin() + 1, rest.begin() + 5, [](char c) { return HexValue(c) >= 0; })) {
            char16_t unit = 0;
            for (int k = 1; k <= 4; ++k) unit = static_cast<char16_t>(unit * 16 + HexValue(rest[k]));
            out.push_back(unit);
            // Past "u" and four digits; the loop's own step covers the backslash.
            i += 5;
            continue;
        }
        if (rest.size() >= 3 && rest[0] >= '0' && rest[0] <= '3' &&
            std::all_of(rest.begin(), rest.begin() + 3, [](char c) { return c >= '0' && c <= '7'; })) {
            // A first digit of at most 3 keeps the value in one byte: \351 is 3 * 64 + 5 * 8 + 1 =
            // 233.
            out.push_back(static_cast<char16_t>((rest[0] - '0') * 64 + (rest[1] - '0') * 8 + (rest[2] - '0')));
            i += 3;
            continue;
        }
        out.push_back(u'\\');
    }
    return out;
}

std::optional<std::u16string> DecodeIconv(const char* name, std::string_view bytes)
{
    const auto scalars = IconvCodec::Decode(name, bytes);
    if (!scalars) return std::nullopt;
    std::u16string out;
    out.reserve(scalars->size());
    for (char32_t c : *scalars) {
        // AppendUnits expects scalar values, so anything else from iconv refuses the input.
        if (!IsScalar(c)) return std::nullopt;
        AppendUnits(out, c);
    }
    return out;
}

// ---- encoding ---------------------------------------------------------

// Writes characters of one encoding; Append answers false for a character
// the encoding cannot hold, having written nothing.
class Sink {
public:
    // Opens a converter for an iconv entry; the other codecs need none and leave m_iconv null.
    explicit Sink(const Entry& entry) : m_entry(entry)
    {
        if (entry.codec == Codec::Iconv) m_iconv = std::make_unique<IconvCodec::Encoder>(entry.iconvName);
    }

    // To be checked before Append: with a converter that did not open, each character would fail
    // and look like one the encoding lacks.
    bool IsUsable() const { return !m_iconv || m_iconv->IsOpen(); }

    // c and units are the same character in two forms: codecs that need a code point use c, those
    // that write UTF-16 units use units.
    bool Append(Character c, std::u16string_view units, std::string& out)
    {
        switch (m_entry.codec) {
        case Codec::Iconv:
            // A stateful encoding's own shifts: written as text, they would
            // be read back as shifts, and the text no longer decodes.
            if (m_entry.stateful && (c.value == 0x1B || c.value == 0x0E || c.value == 0x0F)) return false;
            return c.IsScalarValue() && m_iconv->Append(c.value, out);
        case Codec::MacRoman: return AppendMacRoman(c.value, out);
        case Codec::Utf8:
            if (!c.IsScalarValue()) return false;
            AppendUtf8(c.value, out);
            return true;
        case Codec::Utf16:
            // Unit by unit, so an unpaired surrogate is written as it is and reads back the same.
            for (char16_t unit : units) AppendNumber(out, unit, 2, IsBigEndian(m_entry.order));
            return true;
        case Codec::Utf32:
            if (!c.IsScalarValue()) return false;
            AppendNumber(out, c.value, 4, IsBigEndian(m_entry.order));
            return true;
        case Codec::NonLossyAscii: AppendNonLossy(c.value, units, out); return true;
        }
        return false;
    }

    // A stateful encoding takes the loss byte through its encoder so that it
    // lands in the single-byte state; elsewhere it is written as it stands.
    void AppendLoss(std::uint8_t lossByte, std::string& out)
    {
        if (m_entry.stateful && lossByte < 0x80 && m_iconv->Append(lossByte, out)) return;
        out.push_back(static_cast<char>(lossByte));
    }

    void Finish(std::string& out)
    {
        if (m_iconv) m_iconv->Finish(out);
    }

private:
    static bool AppendMacRoman(char32_t value, std::string& out)
    {
        if (value < 0x80) {
            out.push_back(static_cast<char>(value));
            return true;
        }
        // The reverse of DecodeMacRoman: a match at index n is byte 0x80 + n. A value above 0xFFFF
        // equals no 16-bit entry, so it counts as missing.
        const auto it = std::find(kMacRomanHigh.begin(), kMacRomanHigh.end(), value);
        if (it == kMacRomanHigh.end()) return false;
        out.push_back(static_cast<char>(0x80 + (it - kMacRomanHigh.begin())));
        return true;
    }

    static void AppendNonLossy(char32_t value, std::u16string_view units, std::string& out)
    {
        if (value == '\\') {
            out += "\\\\";
        } else if (value < 0x80) {
            out.push_back(static_cast<char>(value));
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            for (char16_t unit : units) {
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
            }
        }
    }

    const Entry& m_entry;
    std::unique_ptr<IconvCodec::Encoder> m_iconv;
};

void AppendByteOrderMark(const Entry& entry, std::string& out)
{
    // UTF-8 and other entries also carry Host by default; the codec tests below keep them without
    // a mark.
    if (entry.order != Order::Host) return;
    if (entry.codec == Codec::Utf16) AppendNumber(out, 0xFEFF, 2, IsBigEndian(Order::Host));
    if (entry.codec == Codec::Utf32) AppendNumber(out, 0xFEFF, 4, IsBigEndian(Order::Host));
}

// Characters in order until the text ends, one will not fit, or (without a
// loss byte) one cannot be represented.
std::optional<TextEncoding::Encoded> EncodeWith(const Entry& entry, std::u16string_view units,
                                                std::uint8_t lossByte, std::size_t maxBytes,
                                                bool externalRepresentation)
{
    Sink sink(entry);
    if (!sink.IsUsable()) return std::nullopt;
    TextEncoding::Encoded result;
    if (externalRepresentation) AppendByteOrderMark(entry, result.bytes);
    // Not even the mark fits: nothing converted, which is a result and not a failure.
    if (result.bytes.size() > maxBytes) return TextEncoding::Encoded{};
    std::size_t i = 0;
    while (i < units.size()) {
        const Character c = CharacterAt(units, i);
        // Where to cut back to when this character, or its loss byte, passes the limit.
        const std::size_t before = result.bytes.size();
        if (!sink.Append(c, units.substr(i, c.units), result.bytes)) {
            // A loss byte of 0 means none: the text converted so far is the result.
            if (lossByte == 0) break;
            sink.AppendLoss(lossByte, result.bytes);
        }
        if (result.bytes.size() > maxBytes) {
            result.bytes.resize(before);
            break;
        }
        // A pair the encoding lacks costs one loss byte but counts as two units.
        i += c.units;
    }
    result.unitsConverted = i;
    // Comes after the limit test, so the bytes added here may pass maxBytes; Encode deals with
    // that.
    sink.Finish(result.bytes);
    return result;
}

}  // namespace

bool TextEncoding::IsSupported(EncodingNumber encoding)
{
    const Entry* entry = Find(encoding);
    // A table entry is not enough: iconv on this system must also know the name, so a Sink is
    // built to try it.
    return entry && Sink(*entry).IsUsable();
}

const char* TextEncoding::IconvName(EncodingNumber encoding)
{
    const Entry* entry = Find(encoding);
    return entry ? entry->iconvName : nullptr;
}

// Named numbers first, then the general rule: 0x80000A01 loses its top bit and becomes 0x0A01. The
// result need not be in kEntries; Decode and Encode then give nothing.
EncodingNumber TextEncoding::FromCocoaEncoding(std::uint32_t cocoaEncoding)
{
    for (const auto& [cocoa, number] : kCocoaEncodings)
        if (cocoa == cocoaEncoding) return number;
    if (cocoaEncoding & 0x80000000u) return cocoaEncoding & 0x7FFFFFFFu;
    return kInvalid;
}

// The first entry with the code page wins. 0 marks entries without one and so never matches.
// Compare the answer with kInvalid, not with 0: code page 10000 gives 0x0000, Mac Roman.
EncodingNumber TextEncoding::FromWindowsCodePage(std::uint32_t codePage)
{
    for (const Entry& entry : kEntries)
        if (codePage != 0 && entry.codePage == codePage) return entry.number;
    return kInvalid;
}

std::optional<std::u16string> TextEncoding::Decode(std::string_view bytes, EncodingNumber encoding)
{
    const Entry* entry = Find(encoding);
    if (!entry) return std::nullopt;
    switch (entry->codec) {
    case Codec::Iconv: return DecodeIconv(entry->iconvName, bytes);
    case Codec::MacRoman: return DecodeMacRoman(bytes);
    case Codec::Utf8: return DecodeUtf8(bytes);
    case Codec::Utf16: return DecodeUtf16(bytes, entry->order);
    case Codec::Utf32: return DecodeUtf32(bytes, entry->order);
    case Codec::NonLossyAscii: return DecodeNonLossyAscii(bytes);
    }
    return std::nullopt;
}

// No result means an unknown encoding or a converter that did not open; a limit that is too small
// gives fewer units instead, down to none.
std::optional<TextEncoding::Encoded> TextEncoding::Encode(std::u16string_view units, EncodingNumber encoding,
                                                          std::uint8_t lossByte, std::size_t maxBytes,
                                                          bool externalRepresentation)
{
    const Entry* entry = Find(encoding);
    if (!entry) return std::nullopt;
    auto result = EncodeWith(*entry, units, lossByte, maxBytes, externalRepresentation);
    if (!result || maxBytes == kNoLimit) return result;
    // These codecs add nothing at the end, so a first pass within the limit is complete.
    if (entry->codec != Codec::Iconv && result->bytes.size() <= maxBytes) return result;
    // iconv may hold a character back (BIG5-HKSCS, SHIFT_JISX0213 wait for
    // one that could combine with it) and a stateful encoding returns to its
    // initial shift state at the end: both put bytes out at the final flush,
    // after the check of each character, and a cut may fall between a held
    // character and its bytes. The closed form of the prefix decides: give
    // back characters until it fits.
    std::size_t end = result->unitsConverted;
    // Two kanji in ISO-2022-JP with a limit of 9: the first pass takes both at 3 + 2 + 2 = 7
    // bytes, but the closing escape makes 10. One is given back, and 3 + 2 + 3 = 8 fits.
    for (;;) {
        // A new encoder each time, as the state of the last one cannot be wound back.
        result = EncodeWith(*entry, units.substr(0, end), lossByte, kNoLimit, externalRepresentation);
        if (result && result->bytes.size() <= maxBytes) return result;
        // Even the empty prefix is too long.
        if (end == 0) break;
        end = PreviousBoundary(units, end);
    }
    return Encoded{};
}

}  // namespace platform::text
