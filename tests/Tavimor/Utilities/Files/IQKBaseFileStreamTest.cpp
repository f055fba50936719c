// Every primitive's bytes, produced by both stream kinds and read back by
// both, in all four pairings.

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "CQKFile.h"
#include "CQKMemoryFile.h"
#include "StreamTestSupport.h"

namespace {

// One encoding to pin down. The write function must produce exactly the listed bytes, and
// readAndCheck must get the values back from them in the same order. The name becomes part of the
// generated test name, so it has to be unique and made of characters valid in an identifier.
struct EncodingCase {
    const char* name;
    std::function<void(IQKBaseFileStream&)> write;
    Bytes bytes;
    std::function<void(IQKBaseFileStream&)> readAndCheck;
};

// A marker after a value proves the reader left the position just past it.
constexpr unsigned short kMarker = 0xBEEF;

// The marker variable starts at 0, so a read that stores nothing fails the comparison just as a
// read from the wrong position does.
void ExpectMarker(IQKBaseFileStream& stream)
{
    unsigned short marker = 0;
    stream >> marker;
    EXPECT_EQ(marker, kMarker);
}

// Numbers are laid out with the lowest byte first. Strings written as objects start with a
// four-byte count of bytes, not characters. A single wide character takes two bytes, while the raw
// wide text in the last case takes four per character, its closing zero not being written.
const EncodingCase kCases[] = {
    {"BoolsAndNegativeInt", [](IQKBaseFileStream& s) { s << true << false << -2; },
     {0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF},
     [](IQKBaseFileStream& s) {
         // Each variable starts with the opposite of the value expected, so a read that leaves its
         // target untouched cannot pass.
         bool first = false, second = true;
         int third = 0;
         s >> first >> second >> third;
         EXPECT_TRUE(first);
         EXPECT_FALSE(second);
         EXPECT_EQ(third, -2);
     }},
    {"Double", [](IQKBaseFileStream& s) { s << 1.0; },
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F},
     [](IQKBaseFileStream& s) {
         // 1.0 is 0x3FF0000000000000 as a 64-bit double; with the lowest byte first, the two
         // non-zero bytes F0 3F come last.
         double value = 0;
         s >> value;
         EXPECT_EQ(value, 1.0);
     }},
    {"Float", [](IQKBaseFileStream& s) { s << 1.0f; },
     {0x00, 0x00, 0x80, 0x3F},
     [](IQKBaseFileStream& s) {
         float value = 0;
         s >> value;
         EXPECT_EQ(value, 1.0f);
     }},
    {"UnsignedShort", [](IQKBaseFileStream& s) { s << static_cast<unsigned short>(0x1234); },
     {0x34, 0x12},
     [](IQKBaseFileStream& s) {
         unsigned short value = 0;
         s >> value;
         EXPECT_EQ(value, 0x1234);
     }},
    {"CharUnsignedCharShort", [](IQKBaseFileStream& s) { s << 'x' << static_cast<unsigned char>(0xFF) << static_cast<short>(-1); },
     {0x78, 0xFF, 0xFF, 0xFF},
     [](IQKBaseFileStream& s) {
         // The bytes FF, FF, FF are shared between two values: the first is the unsigned char 255,
         // the other two form the short -1.
         char c = 0;
         unsigned char u = 0;
         short sh = 0;
         s >> c >> u >> sh;
         EXPECT_EQ(c, 'x');
         EXPECT_EQ(u, 0xFF);
         EXPECT_EQ(sh, -1);
     }},
    {"WideStringAB", [](IQKBaseFileStream& s) { s << std::wstring(L"AB") << kMarker; },
     {0x04, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42, 0x00, 0xEF, 0xBE},
     [](IQKBaseFileStream& s) {
         // The count is 4 for two characters, because each goes out as a 16-bit unit.
         std::wstring value;
         s >> value;
         EXPECT_EQ(value, L"AB");
         ExpectMarker(s);
     }},
    {"EmptyWideString", [](IQKBaseFileStream& s) { s << std::wstring() << kMarker; },
     {0x00, 0x00, 0x00, 0x00, 0xEF, 0xBE},
     [](IQKBaseFileStream& s) {
         // Starts with text in it to show that a zero count empties the target instead of leaving
         // the old contents.
         std::wstring value = L"stale";
         s >> value;
         EXPECT_EQ(value, L"");
         ExpectMarker(s);
     }},
    {"NarrowStringAB", [](IQKBaseFileStream& s) { s << std::string("AB") << kMarker; },
     {0x02, 0x00, 0x00, 0x00, 0x41, 0x42, 0xEF, 0xBE},
     [](IQKBaseFileStream& s) {
         std::string value;
         s >> value;
         EXPECT_EQ(value, "AB");
         ExpectMarker(s);
     }},
    {"NarrowStringCutAtZero", [](IQKBaseFileStream& s) { s << std::string("A\0B", 3) << kMarker; },
     {0x03, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42, 0xEF, 0xBE},
     [](IQKBaseFileStream& s) {
         // All three characters are written and counted, but the reader keeps only the text before
         // the zero. It still has to consume the full count, or the marker would be read from the
         // leftover 0x42.
         std::string value;
         s >> value;
         EXPECT_EQ(value, "A");
         ExpectMarker(s);
     }},
    {"WideCharBeyond16Bits", [](IQKBaseFileStream& s) { s << static_cast<wchar_t>(0x1F600); },
     {0x00, 0xF6},
     [](IQKBaseFileStream& s) {
         // Only the low 16 bits travel: 0x1F600 is written as 0xF600 and comes back as that value,
         // not as the original character.
         wchar_t value = 0;
         s >> value;
         EXPECT_EQ(value, static_cast<wchar_t>(0xF600));
     }},
    {"WideStringCutAtZeroPositionPastAll", [](IQKBaseFileStream& s) { s << std::wstring(L"A\0B", 3) << kMarker; },
     // Units after the first zero character go out as zero units.
     {0x06, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0xEF, 0xBE},
     [](IQKBaseFileStream& s) {
         // The count stays 6 for three units although just the first carries text, so the reader
         // must skip four more bytes to reach the marker.
         std::wstring value;
         s >> value;
         EXPECT_EQ(value, L"A");
         ExpectMarker(s);
     }},
    {"WideStringCharactersBeyond16Bits", [](IQKBaseFileStream& s) { s << std::wstring(1, static_cast<wchar_t>(0x12345)); },
     {0x02, 0x00, 0x00, 0x00, 0x45, 0x23},
     [](IQKBaseFileStream& s) {
         // The character is cut to its low 16 bits, 0x2345, and not split into a surrogate pair.
         // That is why the count is 2 and not 4.
         std::wstring value;
         s >> value;
         EXPECT_EQ(value, std::wstring(1, static_cast<wchar_t>(0x2345)));
     }},
    // The 64-bit long of this platform still travels as 4 bytes.
    {"LongsAreFourBytes",
     [](IQKBaseFileStream& s) { s << -2L << 0xFFFFFFFFUL << 0x7FFFFFFFL; },
     {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
     [](IQKBaseFileStream& s) {
         // Reading has to widen four bytes to the platform's long: FE FF FF FF must be
         // sign-extended to give -2, while FF FF FF FF read as unsigned must stay 4294967295.
         long negative = 0, largest = 0;
         unsigned long unsignedAll = 0;
         s >> negative >> unsignedAll >> largest;
         EXPECT_EQ(negative, -2L);
         EXPECT_EQ(unsignedAll, 0xFFFFFFFFUL);
         EXPECT_EQ(largest, 0x7FFFFFFFL);
     }},
    {"UnsignedIntAndWideCharacter", [](IQKBaseFileStream& s) { s << 0x01020304u << L'Z'; },
     {0x04, 0x03, 0x02, 0x01, 0x5A, 0x00},
     [](IQKBaseFileStream& s) {
         unsigned int value = 0;
         wchar_t character = 0;
         s >> value >> character;
         EXPECT_EQ(value, 0x01020304u);
         EXPECT_EQ(character, L'Z');
     }},
    // Raw texts carry no length and are not read back.
    {"RawTexts", [](IQKBaseFileStream& s) { s << "AB" << L"C"; },
     {0x41, 0x42, 0x43, 0x00, 0x00, 0x00},
     [](IQKBaseFileStream&) {}},
};

enum class StreamKind { File, Memory };

// Supplies the words used in the generated test names, where a scoped enum would not print by
// itself.
std::ostream& operator<<(std::ostream& out, StreamKind kind)
{
    return out << (kind == StreamKind::File ? "File" : "Memory");
}

using Pairing = std::tuple<std::size_t, StreamKind, StreamKind>;

class EncodingTest : public ::testing::TestWithParam<Pairing> {
protected:
    // Returns the bytes the chosen stream kind produced for the case, taken from the memory buffer
    // or from the finished file on disk.
    Bytes WriteWith(StreamKind kind, const EncodingCase& encoding)
    {
        if (kind == StreamKind::Memory) {
            CQKMemoryFile memory(4, 4);
            encoding.write(memory);
            return MemoryContents(memory);
        }
        const auto path = m_folder.Path("written");
        {
            // The inner block ends the stream's lifetime before the file is read back, so nothing
            // still held by the open stream can be missed.
            CQKFile file(path.wstring().c_str(), IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary | IQKBaseFileStream::omCreate);
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
            // method returns bytes.
            EXPECT_TRUE(file.IsOpen());
            encoding.write(file);
        }
        return ReadWholeFile(path);
    }

    // Takes its own copy of the bytes, which outlives the memory stream built on top of them.
    void ReadWith(StreamKind kind, const EncodingCase& encoding, Bytes bytes)
    {
        if (kind == StreamKind::Memory) {
            CQKMemoryFile memory(bytes.data(), static_cast<QKULong>(bytes.size()));
            encoding.readAndCheck(memory);
            return;
        }
        const auto path = m_folder.Path("read");
        WriteWholeFile(path, bytes);
        CQKFile file(path.wstring().c_str(), IQKBaseFileStream::omRead | IQKBaseFileStream::omBinary);
        ASSERT_TRUE(file.IsOpen());
        encoding.readAndCheck(file);
    }

    ScratchFolder m_folder;
};

TEST_P(EncodingTest, BytesAndReadBack)
{
    const auto& [index, writer, reader] = GetParam();
    const EncodingCase& encoding = kCases[index];
    // The reader gets what the writer really produced, not the table's bytes. A mistake made the
    // same way in both directions is caught by the comparison with the table.
    const Bytes bytes = WriteWith(writer, encoding);
    EXPECT_EQ(bytes, encoding.bytes);
    ReadWith(reader, encoding, bytes);
}

// Runs each case four times, once for every combination of writer and reader kind.
INSTANTIATE_TEST_SUITE_P(
    AllValues, EncodingTest,
    ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kCases)), ::testing::Values(StreamKind::File, StreamKind::Memory),
                       ::testing::Values(StreamKind::File, StreamKind::Memory)),
    [](const ::testing::TestParamInfo<Pairing>& info) {
        // Builds names such as Double_FileToMemory, which tell the case, the writer and the reader
        // apart when one fails.
        std::ostringstream name;
        name << kCases[std::get<0>(info.param)].name << "_" << std::get<1>(info.param) << "To" << std::get<2>(info.param);
        return name.str();
    });

// ---- Damaged counts --------------------------------------------------------

// An archive-like stream that forwards Read and Write but cannot tell how
// much remains, so readers must fall back to reading in pieces.
class OpaqueStream final : public IQKBaseFileStream {
public:
    // Holds only a reference, so the inner stream must outlive this one.
    explicit OpaqueStream(IQKBaseFileStream& inner) : m_inner(inner) {}
    bool Lock(QKULong timeout) override { return m_inner.Lock(timeout); }
    bool Unlock(QKULong count, QKULong* previous) override { return m_inner.Unlock(count, previous); }
    bool IsLocked() const override { return m_inner.IsLocked(); }
    bool IsOpen() const override { return m_inner.IsOpen(); }
    bool IsEOF() const override { return m_inner.IsEOF(); }
    QKULong GetLength() const override { return m_inner.GetLength(); }
    QKULong Read(void* b, QKULong n, EQKDataType t) override
    {
        // Records the size asked for, not the size delivered, since the request shows how much
        // storage the reader set aside.
        m_largestRead = std::max(m_largestRead, n);
        return m_inner.Read(b, n, t);
    }
    QKULong Write(const void* b, QKULong n, EQKDataType t) override { return m_inner.Write(b, n, t); }
    wint_t GetChar() override { return m_inner.GetChar(); }
    bool UngetChar(wchar_t c) override { return m_inner.UngetChar(c); }
    bool PutChar(wchar_t c) override { return m_inner.PutChar(c); }
    QKULong ReadString(wchar_t* b, QKULong n) override { return m_inner.ReadString(b, n); }
    QKULong WriteString(const wchar_t* t) override { return m_inner.WriteString(t); }
    bool Flush() override { return m_inner.Flush(); }
    bool Seek(QKLong o, EQKSeekPosition p) override { return m_inner.Seek(o, p); }
    QKULong Tell() const override { return m_inner.Tell(); }
    void Close() override { m_inner.Close(); }
    QKULong GetOpenMode() const override { return m_inner.GetOpenMode(); }

    QKULong m_largestRead = 0;

private:
    IQKBaseFileStream& m_inner;
};

// A count near 4 GiB followed by three bytes of text.
Bytes DamagedString(bool wide)
{
    // The count is 0xFFFFFFFE, or 4294967294. It is even, so it is also a whole number of 16-bit
    // units. The wide text ends in half a unit.
    Bytes bytes = {0xFE, 0xFF, 0xFF, 0xFF};
    if (wide)
        bytes.insert(bytes.end(), {0x41, 0x00, 0x42, 0x00, 0x43});
    else
        bytes.insert(bytes.end(), {0x41, 0x42, 0x43});
    return bytes;
}

TEST(DamagedStreamTest, HugeCountsReadWhatRemainsFromFileAndMemory)
{
    ScratchFolder folder;
    for (const bool wide : {false, true}) {
        Bytes bytes = DamagedString(wide);
        WriteWholeFile(folder.Path("damaged"), bytes);
        CQKFile file(folder.WidePath("damaged").c_str(), IQKBaseFileStream::omRead | IQKBaseFileStream::omBinary);
        CQKMemoryFile memory(bytes.data(), static_cast<QKULong>(bytes.size()));
        // The casts give both list elements one pointer type, which the braced list needs. Both
        // streams hold the same bytes and must behave alike.
        for (IQKBaseFileStream* stream : {static_cast<IQKBaseFileStream*>(&file), static_cast<IQKBaseFileStream*>(&memory)}) {
            if (wide) {
                std::wstring text;
                *stream >> text;
                EXPECT_EQ(text, L"AB");
            } else {
                std::string text;
                *stream >> text;
                EXPECT_EQ(text, "ABC");
            }
            // The wide reader takes two whole units and leaves the odd fifth byte, so 1 remains;
            // the narrow one takes all three. The fallback 99 makes an unknown remainder fail.
            EXPECT_EQ(stream->GetRemainingLength().value_or(99), wide ? 1u : 0u);
        }
    }
}

TEST(DamagedStreamTest, UnknownRemainderIsReadInBoundedPieces)
{
    for (const bool wide : {false, true}) {
        Bytes bytes = DamagedString(wide);
        CQKMemoryFile memory(bytes.data(), static_cast<QKULong>(bytes.size()));
        OpaqueStream opaque(memory);
        // Precondition of the test: if the remainder were known, the reader could cut the count
        // down to it and would not need to read in pieces.
        ASSERT_FALSE(opaque.GetRemainingLength());
        if (wide) {
            std::wstring text;
            opaque >> text;
            EXPECT_EQ(text, L"AB");
        } else {
            std::string text;
            opaque >> text;
            EXPECT_EQ(text, "ABC");
        }
        // The storage asked for follows the pieces, never the count.
        EXPECT_LE(opaque.m_largestRead, 128u * 1024u);
    }
}

TEST(DamagedStreamTest, TruncatedValuesReadAsZero)
{
    Bytes bytes = {0x01, 0x02, 0x03};
    CQKMemoryFile memory(bytes.data(), static_cast<QKULong>(bytes.size()));
    // Three bytes are too few for an int. The value must become 0, neither keeping 77 nor holding
    // the bytes that were there.
    int value = 77;
    memory >> value;
    EXPECT_EQ(value, 0);
    // A double needs eight bytes, so this read falls short however many of the three the int read
    // used up.
    double real = 5.0;
    memory >> real;
    EXPECT_EQ(real, 0.0);
}

TEST(DamagedStreamTest, AnyNonZeroByteIsTrue)
{
    // Neither byte is 1, and 0x80 has only its top bit set, so a test for equality with 1 or of
    // the lowest bit would fail.
    Bytes bytes = {0x02, 0x80};
    CQKMemoryFile memory(bytes.data(), static_cast<QKULong>(bytes.size()));
    bool first = false, second = false, third = true;
    memory >> first >> second >> third;
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(third);  // nothing left
}

}  // namespace

namespace {

TEST(WideStringReadTest, TextAfterAZeroUnitIsSkippedButConsumed)
{
    ScratchFolder folder;
    // Six bytes of text hold A, a zero unit and B. The streams' own writer sends zeros after the
    // first zero, so this input has to be built by hand.
    Bytes bytes = {0x06, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00, 0xEF, 0xBE};
    WriteWholeFile(folder.Path("foreign"), bytes);
    CQKFile file(folder.WidePath("foreign").c_str(), IQKBaseFileStream::omRead | IQKBaseFileStream::omBinary);
    CQKMemoryFile memory(bytes.data(), static_cast<QKULong>(bytes.size()));
    for (IQKBaseFileStream* stream : {static_cast<IQKBaseFileStream*>(&file), static_cast<IQKBaseFileStream*>(&memory)}) {
        std::wstring text;
        *stream >> text;
        EXPECT_EQ(text, L"A");
        ExpectMarker(*stream);
    }
}

}  // namespace
