/*
 * Checks conversion between bytes and UTF-16 for encodings named by number. Decoding is all or
 * nothing: one bad byte gives no result. Encoding goes as far as it can and reports both the bytes
 * and the units converted, with a loss byte for characters the encoding lacks and an optional
 * limit on the output. Much of the care goes to stateful encodings and to encoders that hold a
 * character back, since their bytes may come later than the character they belong to.
 */
#include "PlatformString.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstdio>
#include <string>

using namespace platform::text;
using TE = TextEncoding;

namespace {

std::u16string Decoded(std::string_view bytes, EncodingNumber encoding)
{
    // A marker instead of an empty string, so that a failed decoding can't pass for an empty text.
    return TE::Decode(bytes, encoding).value_or(u"<failed>");
}

std::string Encoded(std::u16string_view units, EncodingNumber encoding, std::size_t maxBytes = TE::kNoLimit)
{
    const auto result = TE::Encode(units, encoding, '?', maxBytes);
    return result ? result->bytes : "<unknown>";
}

}  // namespace

struct ByteCase {
    EncodingNumber encoding;
    // Sources with zero bytes are built with an explicit length, as a plain literal would end at
    // the first zero.
    std::string bytes;
    std::u16string text;
};

class EncodingRoundTrip : public testing::TestWithParam<ByteCase> {};

TEST_P(EncodingRoundTrip, DecodesAndEncodesBack)
{
    const ByteCase& c = GetParam();
    EXPECT_EQ(Decoded(c.bytes, c.encoding), c.text);
    // Encoding must give the very same bytes, so a case has to use the form the encoder writes.
    // ISO-2022-JP, for example, must end with the shift back to ASCII.
    EXPECT_EQ(Encoded(c.text, c.encoding), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    ByNumber, EncodingRoundTrip,
    testing::Values(
        ByteCase{TE::kMacRoman, "caf\x8E", u"caf\u00E9"},
        ByteCase{TE::kMacRoman, "\xDB\xF0\xC6\xBD", u"\u20AC\uF8FF\u2206\u03A9"},
        ByteCase{TE::kWindowsLatin1, "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
        ByteCase{TE::kWindowsLatin2, "\x8A", u"\u0160"},
        ByteCase{0x502, "\xC0", u"\u0410"},  // Windows Cyrillic
        ByteCase{TE::kISOLatin1, "\xE9\xFF", u"\u00E9\u00FF"},
        ByteCase{0x20F, "\xA4", u"\u20AC"},  // ISO Latin 9
        ByteCase{TE::kASCII, "plain", u"plain"},
        ByteCase{TE::kUTF8, "\xF0\x9F\x98\x80", u"\U0001F600"},
        ByteCase{TE::kUTF16BE, std::string("\xD8\x3D\xDE\x00", 4), u"\U0001F600"},
        ByteCase{TE::kUTF16LE, std::string("A\0\xE9\0", 4), u"A\u00E9"},
        ByteCase{TE::kUnicode, std::string("A\0", 2), u"A"},
        ByteCase{TE::kUTF32BE, std::string("\0\x01\xF6\0", 4), u"\U0001F600"},
        ByteCase{TE::kUTF32LE, std::string("\0\xF6\x01\0", 4), u"\U0001F600"},
        ByteCase{0xA01, "\x82\xA0", u"\u3042"},                 // Shift-JIS
        ByteCase{0x820, "\x1B$B$\"\x1B(B", u"\u3042"},          // ISO-2022-JP
        ByteCase{0x930, "\xC4\xE3", u"\u4F60"},                 // EUC-CN
        ByteCase{0xA03, "\xA7\x41", u"\u4F60"},                 // Big5
        ByteCase{0xA02, "\xC1", u"\u0430"},                     // KOI8-R
        ByteCase{TE::kNonLossyASCII, "a\\\\b\\u00e9", u"a\\b\u00E9"}));

TEST(TextEncoding, MacRomanAgreesWithItsTableForEveryHighByte)
{
    // Every byte decodes, and encoding the result gives the byte back.
    for (int b = 0x80; b <= 0xFF; ++b) {
        // The counter is an int because an unsigned char would wrap after 0xFF and the loop would
        // not end.
        const std::string byte(1, static_cast<char>(b));
        const auto text = TE::Decode(byte, TE::kMacRoman);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(Encoded(*text, TE::kMacRoman), byte) << b;
    }
}

TEST(TextEncoding, InvalidSourceGivesNoResultAtAll)
{
    // The valid "ok" before the bad byte is not returned either.
    EXPECT_FALSE(TE::Decode("ok\x80", TE::kASCII));
    EXPECT_FALSE(TE::Decode("\xC3", TE::kUTF8));
    EXPECT_FALSE(TE::Decode("\x81", TE::kWindowsLatin1));  // unassigned
    // Little-endian 0x00110000, the first value past U+10FFFF.
    EXPECT_FALSE(TE::Decode(std::string("\0\0\x11\0", 4), TE::kUTF32LE));
    EXPECT_FALSE(TE::Decode("abc", TE::kUTF16LE));  // odd length
    EXPECT_FALSE(TE::Decode("\x82", 0xA01));         // truncated double byte
    EXPECT_FALSE(TE::Decode("a\xE9", TE::kNonLossyASCII));
    EXPECT_FALSE(TE::Decode("a", 0x12345));
}

TEST(TextEncoding, ByteOrderMarks)
{
    EXPECT_EQ(Decoded("\xEF\xBB\xBFx", TE::kUTF8), u"x");
    EXPECT_EQ(Decoded(std::string("\xFE\xFF\0x", 4), TE::kUnicode), u"x");
    EXPECT_EQ(Decoded(std::string("\xFF\xFEx\0", 4), TE::kUnicode), u"x");
    // An encoding that names its byte order has no use for a mark and keeps it as the character
    // U+FEFF. kUnicode above picks the order from the mark and drops it.
    EXPECT_EQ(Decoded(std::string("\xFE\xFF\0x", 4), TE::kUTF16BE), u"\uFEFFx");
    EXPECT_EQ(Decoded(std::string("\0\0\xFE\xFF\0\0\0x", 8), TE::kUTF32), u"x");
    const auto withMark = TE::Encode(u"x", TE::kUnicode, '?', TE::kNoLimit, true);
    // The mark is written only when the last argument asks for it, and the order is little-endian,
    // as in the round trip of kUnicode without a mark.
    EXPECT_EQ(withMark->bytes, std::string("\xFF\xFEx\0", 4));
}

TEST(TextEncoding, UnrepresentableCharactersBecomeTheLossByte)
{
    EXPECT_EQ(Encoded(u"caf\u00E9", TE::kASCII), "caf?");
    EXPECT_EQ(Encoded(u"\U0001F600!", TE::kWindowsLatin1), "?!");  // one character, one "?"
    EXPECT_EQ(Encoded(u"\u4F60", TE::kMacRoman), "?");
    // The replacement for é is written in the ASCII state, before the shift to the double-byte
    // set, and the output ends with the shift back.
    EXPECT_EQ(Encoded(u"\u00E9\u3042", 0x820), "?\x1B$B$\"\x1B(B");
    // The shift controls of a stateful encoding would be read back as its
    // own shifts (a text with a stray escape came back undecodable).
    for (EncodingNumber const stateful : {EncodingNumber{0x820}, EncodingNumber{0x840}}) {
        for (char16_t const control : {u'\x1B', u'\x0E', u'\x0F'}) {
            // With the escape in the middle the text holds ESC ( B, the very sequence that shifts
            // to ASCII. Written unchanged it would vanish on decoding, so the control must become
            // "?" while "(B" stays as text.
            std::u16string const text = std::u16string(u"a") + control + u"(Bb";
            std::string const bytes = Encoded(text, stateful);
            EXPECT_EQ(Decoded(bytes, stateful), u"a?(Bb") << stateful << " " << int(control);
        }
    }
    // An unpaired surrogate is no character outside UTF-16.
    EXPECT_EQ(Encoded(u"a\xD800" "b", TE::kUTF8), "a?b");
    // UTF-16 itself can hold the lone unit, so it is written unchanged.
    EXPECT_EQ(Encoded(u"\xDC00", TE::kUTF16BE), std::string("\xDC\0", 2));
    // Without a loss byte the conversion stops before the character.
    const auto stopped = TE::Encode(u"ab\u00E9c", TE::kASCII, 0);
    EXPECT_EQ(stopped->bytes, "ab");
    // The count tells a caller where to go on: the é at index 2 was not consumed.
    EXPECT_EQ(stopped->unitsConverted, 2u);
}

TEST(TextEncoding, OutputStopsBeforeACharacterThatWouldPassTheLimit)
{
    const std::u16string text = u"a\u00E9\U0001F600";  // 1 + 2 + 4 bytes of UTF-8
    // With a limit of 2, "a" takes one byte and é would reach three, so the output stays at one.
    // With 6, the emoji would reach seven, so it stays at three. At 7 everything fits, and the
    // count is 4 because the emoji is two units.
    struct { std::size_t max; std::size_t bytes; std::size_t units; } cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {3, 3, 2}, {6, 3, 2}, {7, 7, 4}};
    for (const auto& c : cases) {
        const auto r = TE::Encode(text, TE::kUTF8, '?', c.max);
        EXPECT_EQ(r->bytes.size(), c.bytes) << c.max;
        EXPECT_EQ(r->unitsConverted, c.units) << c.max;
    }
    // A stateful encoding keeps room to return to its initial state.
    const auto jis = TE::Encode(u"\u3042\u3044", 0x820, '?', 8);
    // Shift in 3, character 2, shift back 3: exactly 8. A second character would make 10, so it is
    // left out, although its two bytes alone would have fitted before the shift back.
    EXPECT_EQ(jis->bytes, "\x1B$B$\"\x1B(B");
    EXPECT_EQ(jis->unitsConverted, 1u);
}

TEST(TextEncoding, EncodersThatHoldACharacterBackStayWithinTheLimit)
{
    // BIG5-HKSCS holds Ê back (it may combine with a following mark) and
    // SHIFT_JISX0213 holds か back (it may take a semi-voiced mark): their
    // bytes come only with the final flush.
    struct Case {
        EncodingNumber encoding;
        std::u16string text;
    };
    const Case cases[] = {{0x0A06, u"\u00CA"}, {0x0A06, u"a\u00CAb"}, {0x0628, u"\u304B"}, {0x0628, u"x\u304By"}};
    for (const Case& c : cases) {
        const auto whole = TE::Encode(c.text, c.encoding, '?');
        ASSERT_TRUE(whole) << c.encoding;
        // Tries every limit from nothing to the full length, so the cut falls at each place around
        // the character held back.
        for (std::size_t max = 0; max <= whole->bytes.size(); ++max) {
            const auto r = TE::Encode(c.text, c.encoding, '?', max);
            ASSERT_TRUE(r);
            EXPECT_LE(r->bytes.size(), max) << c.encoding << " " << max;
            // What the count says was converted is exactly what was written.
            const auto prefix = TE::Encode(std::u16string_view(c.text).substr(0, r->unitsConverted), c.encoding, '?');
            // Encoding just the converted units without a limit must give the same bytes. A
            // character counted when it was taken in, but whose held bytes no longer fitted, would
            // show up here.
            EXPECT_EQ(r->bytes, prefix->bytes) << c.encoding << " " << max;

            // A buffer of that size takes no byte more: the guard after it stays.
            std::vector<char> buffer(max + 1, '\x7F');
            std::size_t used = 0;
            PlatformString(c.text).GetBytes({0, c.text.size()}, c.encoding, '?', false, buffer.data(), max, &used);
            EXPECT_LE(used, max);
            EXPECT_EQ(buffer[max], '\x7F') << c.encoding << " " << max;
        }
    }
}

TEST(TextEncoding, NumbersOfOtherNamingSchemes)
{
    EXPECT_EQ(TE::FromCocoaEncoding(4), TE::kUTF8);
    EXPECT_EQ(TE::FromCocoaEncoding(30), TE::kMacRoman);
    EXPECT_EQ(TE::FromCocoaEncoding(0x90000100), TE::kUTF16BE);
    // A number unknown to the scheme gives kInvalid, not a default encoding.
    EXPECT_EQ(TE::FromCocoaEncoding(999), TE::kInvalid);
    EXPECT_EQ(TE::FromWindowsCodePage(1252), TE::kWindowsLatin1);
    EXPECT_EQ(TE::FromWindowsCodePage(10000), TE::kMacRoman);
    // Not 0xA01, the number used for Shift-JIS in the round trips: the code page has its own.
    EXPECT_EQ(TE::FromWindowsCodePage(932), 0x420u);
    EXPECT_EQ(TE::FromWindowsCodePage(0), TE::kInvalid);
}

TEST(TextEncoding, EveryTableEntryOpensInIconv)
{
    const EncodingNumber numbers[] = {0x7, 0x1D, 0x25, 0x98, 0x201, 0x210, 0x400, 0x423, 0x500, 0x508,
                                      0x510, 0x600, 0x628, 0x632, 0x840, 0x940, 0xA06, 0xA10, 0xC02, TE::kUTF7};
    // Printed in hex to match the list.
    for (EncodingNumber n : numbers) EXPECT_TRUE(TE::IsSupported(n)) << std::hex << n;
    EXPECT_FALSE(TE::IsSupported(1));  // MacJapanese has no iconv counterpart
    EXPECT_STREQ(TE::IconvName(TE::kWindowsLatin1), "CP1252");
    EXPECT_EQ(TE::SystemEncoding(), TE::kUTF8);
}
