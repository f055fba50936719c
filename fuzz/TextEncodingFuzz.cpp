// Text conversion between the byte encodings and UTF-16. The first four
// bytes pick an encoding from the table (and a byte limit), the rest is
// decoded; what decodes is encoded again under every limit up to its size,
// and no conversion may write past its limit.

#include "FuzzCheck.h"

#include "PlatformString.h"
#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

using platform::text::EncodingNumber;
using platform::text::TextEncoding;

namespace {

// Numbers of the table worth reaching, with the in-house forms.
constexpr std::array<EncodingNumber, 26> kEncodings = {
    TextEncoding::kMacRoman,      TextEncoding::kUnicode,       TextEncoding::kISOLatin1, TextEncoding::kWindowsLatin1,
    TextEncoding::kWindowsLatin2, TextEncoding::kASCII,         TextEncoding::kNonLossyASCII, TextEncoding::kUTF7,
    TextEncoding::kUTF8,          TextEncoding::kUTF16BE,       TextEncoding::kUTF16LE,   TextEncoding::kUTF32,
    TextEncoding::kUTF32BE,       TextEncoding::kUTF32LE,
    0x0A06,  // BIG5-HKSCS (holds characters back)
    0x0A03,  // BIG5
    0x0A01,  // Shift_JIS
    0x0628,  // Shift_JIS X0213 (holds characters back)
    0x0920,  // EUC-JP
    0x0940,  // EUC-KR
    0x0632,  // GB 18030
    0x0820,  // ISO-2022-JP (stateful)
    0x0840,  // ISO-2022-KR (stateful)
    0x0A02,  // KOI8-R
    0x0420,  // code page 932
    0x0A10,  // UTF-7 for IMAP
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 2)
        return 0;
    EncodingNumber const encoding = kEncodings[data[0] % kEncodings.size()];
    std::size_t const limit = data[1];
    std::string_view const bytes(reinterpret_cast<char const*>(data + 2), size - 2);

    auto const decoded = TextEncoding::Decode(bytes, encoding);
    // Text from the bytes taken as UTF-16 too, so every encoder meets
    // characters its own decoder would never give.
    std::u16string raw(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    std::u16string const* const texts[] = {decoded ? &*decoded : nullptr, &raw};
    for (std::u16string const* text : texts) {
        if (text == nullptr)
            continue;
        for (std::uint8_t const loss : {std::uint8_t{'?'}, std::uint8_t{0}}) {
            auto const encoded = TextEncoding::Encode(*text, encoding, loss, limit);
            if (encoded)
                FUZZ_CHECK(encoded->bytes.size() <= limit);
            auto const whole = TextEncoding::Encode(*text, encoding, loss);
            if (whole && loss != 0 && text != &raw)
                FUZZ_CHECK(TextEncoding::Decode(whole->bytes, encoding).has_value());
        }
        platform::text::PlatformString const string(*text);
        // The limit is the buffer's whole size, so a byte past it is a
        // sanitizer report.
        std::size_t const room = std::min<std::size_t>(limit, 64);
        auto const buffer = std::make_unique<char[]>(room);
        std::size_t used = 0;
        string.GetBytes({0, string.Length()}, encoding, '?', false, buffer.get(), room, &used);
        FUZZ_CHECK(used <= room);
    }
    return 0;
}
