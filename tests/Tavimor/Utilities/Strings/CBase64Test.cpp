/*
 * Checks a Base64 codec through its static string forms and its buffer forms. The two small
 * helpers turn text into bytes and back, so most checks compare plain strings. The buffer checks
 * put marker bytes just past the expected output and look at them after the call. Between them the
 * tests fix the returned counts, the handling of padding and foreign characters, and the size
 * limits a caller may rely on.
 */
#include "CBase64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& bytes)
{
    // Pointer and length are passed together so that zero bytes inside the string count as data.
    return CBase64::EncodeToString({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

std::string Decode(const std::string& text)
{
    std::vector<unsigned char> bytes = CBase64::DecodeToBytes(text);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(CBase64, Rfc4648Vectors)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Encode(bytes), text) << bytes;
        EXPECT_EQ(Decode(text), bytes) << text;
    }
}

TEST(CBase64, EncodeWritesExactlyFourCharactersPerGroupWithoutTerminator)
{
    CBase64 codec;
    const unsigned char bytes[3] = {0xFF, 0x00, 0xFE};
    // One, two and three bytes all fill one group: FF gives "/w==", FF 00 gives "/wA=" and FF 00
    // FE gives "/wD+". Decoding must return the original length, not 3.
    for (QKLong length : {1, 2, 3}) {
        char out[6] = {'#', '#', '#', '#', '#', '#'};
        EXPECT_EQ(codec.Encode(bytes, out, length), 4);
        EXPECT_EQ(out[4], '#') << "no byte past the group";
        unsigned char back[4] = {};
        EXPECT_EQ(codec.Decode(out, back, 4), length);
        EXPECT_EQ(std::vector<unsigned char>(back, back + length), std::vector<unsigned char>(bytes, bytes + length));
    }
    EXPECT_EQ(codec.Encode(nullptr, nullptr, 3), 0);
    char out[4];
    EXPECT_EQ(codec.Encode(bytes, out, 0), 0);
    unsigned char back[4];
    EXPECT_EQ(codec.Decode(nullptr, back, 4), 0);
    EXPECT_EQ(codec.Decode("Zm9v", back, 0), 0);
}

TEST(CBase64, DecodeSkipsForeignCharactersAndStopsAtPad)
{
    EXPECT_EQ(Decode("Zm9v\r\nYm Fy"), "foobar");
    EXPECT_EQ(Decode(" Z m 9 v \t"), "foo");
    EXPECT_EQ(Decode("Zg==Zm9v"), "f");
    // The fifth character carries only six bits, too few for a byte.
    EXPECT_EQ(Decode("Zm9vY"), "foo") << "a single leftover character gives nothing";
    EXPECT_EQ(Decode("Zm9vYg"), "foob") << "padding may be missing";
}

TEST(CBase64, HostileInputStaysWithinBounds)
{
    // Bytes with the high bit set index the digit table as unsigned values.
    std::string hostile;
    for (int c = 0; c < 256; ++c) hostile += static_cast<char>(c);
    hostile += hostile;
    std::vector<unsigned char> bytes = CBase64::DecodeToBytes(hostile);
    EXPECT_LE(bytes.size(), CBase64::MaxDecodedLength(hostile.size()));

    // A caller's buffer is never overrun, whatever the text holds.
    unsigned char small[4] = {0, 0, 0, 0xAA};
    // The text holds six bytes, but the capacity of 3 admits only the first group.
    EXPECT_EQ(CBase64::DecodeInto("Zm9vYmFy", 8, small, 3), 3u);
    EXPECT_EQ(small[3], 0xAA);
    EXPECT_EQ(CBase64::DecodeInto("Zm9vYg", 6, small, 3), 3u) << "the partial group does not fit";
    EXPECT_EQ(small[3], 0xAA);

    // The three-argument form needs no more than MaxDecodedLength.
    CBase64 codec;
    const std::string text = "QUJD\xC3\xA9RE\xFF\x80Zg";
    // Twelve characters, of which eight are digits, decode to at most six bytes.
    std::vector<unsigned char> exact(CBase64::MaxDecodedLength(text.size()));
    EXPECT_LE(static_cast<std::size_t>(codec.Decode(text.data(), exact.data(), static_cast<QKLong>(text.size()))),
              exact.size());
}

TEST(CBase64, AlphabetEndsWithPad)
{
    EXPECT_EQ(std::string(CBase64::s_Alphabet).size(), 65u);
    EXPECT_EQ(CBase64::s_Alphabet[64], '=');
    // Four bytes need two groups, the second one padded.
    EXPECT_EQ(CBase64::EncodedLength(4), 8u);
}
