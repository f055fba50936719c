/*
 * Checks the archive's byte format, its error answers and its handling of streams it does not own.
 * Many tests do the same work twice, once on an archive over its own memory and once on an archive
 * over another one's stream, and require the same values, positions and errors, so the direct path
 * cannot drift from the stream path. Byte lists spell out the stored form, low byte first. The
 * file fixture adds a temporary folder for archives opened by path.
 */
#include "CQKArch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArchiveTestBytes.h"
#include "CQKFile.h"
#include "TQKPoint.h"

using namespace archive_test;

namespace {

// Gives a test its own folder, removed with all it holds afterwards.
class CQKArchFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "archXXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs writable data, and pattern
        // holds the real name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string PathOf(char const* name) const { return (m_folder / name).string(); }
    std::wstring WidePathOf(char const* name) const
    {
        std::string const path = PathOf(name);
        return std::wstring(path.begin(), path.end());  // the test folder is ASCII
    }

    std::filesystem::path m_folder;
};

TEST(CQKArchTest, PointSerialisesAsTwoLittleEndianDoubles)
{
    CQKArch store(nullptr, 0, CQKArch::smStore);
    EXPECT_TRUE(store.IsStoring());
    TQKPoint<double> point(1.5, -2.0);
    point.Serialize(store);
    Bytes bytes = BytesOf(store);
    // As IEEE doubles 1.5 is 3FF8 and -2.0 is C000, followed by zeros; with the low byte first
    // those two bytes come last in each group of eight.
    EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}));

    auto load = LoadArchive(bytes);
    EXPECT_FALSE(load->IsStoring());
    TQKPoint<double> back;
    back.Serialize(*load);
    EXPECT_EQ(back.x, 1.5);
    EXPECT_EQ(back.y, -2.0);
}

TEST(CQKArchTest, MemoryArchiveStartsAt5120BytesAndGrowsInSteps)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    ASSERT_NE(archive.GetMemoryFile(), nullptr);
    EXPECT_EQ(archive.GetMemoryFile()->GetCapacity(), 5120u);
    std::string const chunk(5000, 'x');
    archive.Write(chunk.data(), static_cast<QKULong>(chunk.size()), IQKBaseFile::dtBytes);
    // The second 5000 bytes pass the first capacity of 5120, so the buffer must grow and keep what
    // it holds.
    archive.Write(chunk.data(), static_cast<QKULong>(chunk.size()), IQKBaseFile::dtBytes);
    EXPECT_EQ(archive.GetLength(), 10000u);
    EXPECT_GE(archive.GetMemoryFile()->GetCapacity(), 5120u + 4096u);
}

TEST(CQKArchTest, ForwardsPositionAndRemainingBytesToTheStream)
{
    Bytes bytes{1, 2, 3, 4, 5, 6};
    auto archive = LoadArchive(bytes);
    EXPECT_TRUE(archive->IsOpen());
    EXPECT_EQ(archive->GetRemainingLength(), std::optional<QKULong>(6));
    // Four of six bytes are skipped, which leaves the 2 expected below.
    EXPECT_TRUE(archive->Seek(4, IQKBaseFile::spBegin));
    EXPECT_EQ(archive->Tell(), 4u);
    EXPECT_EQ(archive->GetRemainingLength(), std::optional<QKULong>(2));
    unsigned short value = 0;
    *archive >> value;
    // The bytes 5 and 6 at offset 4, low byte first.
    EXPECT_EQ(value, 0x0605);
    EXPECT_EQ(archive->Tell(), archive->GetStream()->Tell());
}

// An archive reads values straight from its own memory file: each read,
// whole or cut short by the end of the data, answers and moves as the
// memory file's own read of the same bytes does.
TEST(CQKArchTest, ValuesReadFromItsMemoryAnswerAsTheMemoryFileDoes)
{
    Bytes bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    struct Step {
        QKULong size;
        IQKBaseFile::EQKDataType type;
    };
    // The first four steps take 10 of the 11 bytes. The 4-byte read then finds a single byte, and
    // the 8-byte read finds none.
    Step const steps[] = {{1, IQKBaseFile::dtBytes}, {2, IQKBaseFile::dt16Bit}, {4, IQKBaseFile::dt32Bit},
                          {3, IQKBaseFile::dtBytes}, {4, IQKBaseFile::dt32Bit}, {8, IQKBaseFile::dt64Bit}};
    auto archive = LoadArchive(bytes);
    // A second archive over the same bytes with a position of its own, read through its stream.
    auto viaStream = LoadArchive(bytes);
    for (Step const& step : steps) {
        SCOPED_TRACE(step.size);
        unsigned char direct[8] = {};
        unsigned char streamed[8] = {};
        EXPECT_EQ(archive->Read(direct, step.size, step.type),
                  viaStream->GetStream()->Read(streamed, step.size, step.type));
        // All eight bytes are compared, so whatever a short read leaves in the buffer must match
        // as well.
        EXPECT_EQ(Bytes(direct, direct + 8), Bytes(streamed, streamed + 8));
        EXPECT_EQ(archive->Tell(), viaStream->GetStream()->Tell());
    }
    // The last read found one byte of a 4-byte value, and counted nothing.
    EXPECT_EQ(archive->Tell(), 11u);
    unsigned char none = 0;
    EXPECT_EQ(archive->Read(&none, 1, IQKBaseFile::dtBytes), 0u);
    EXPECT_EQ(archive->Read(nullptr, 1, IQKBaseFile::dtBytes), 0u);
}

// Numbers a memory archive takes straight from its buffer come out as the
// stream's own reader gives them: the same values, the same position, and
// nothing (zero) for a value cut short at the end of the data.
TEST(CQKArchTest, NumbersReadFromItsMemoryAnswerAsTheStreamsReader)
{
    enum class Kind { Bool, Byte, Int, UInt, Double };
    struct Case {
        char const* name;
        std::vector<Kind> reads;
        std::size_t size;  // bytes of data
    };
    // Sizes in bytes: one of each kind makes 1 + 1 + 4 + 4 + 8 = 18, while 13 bytes hold one
    // double and five bytes of the next.
    Case const cases[] = {
        {"each kind once", {Kind::Bool, Kind::Byte, Kind::Int, Kind::UInt, Kind::Double}, 18},
        {"a double cut short", {Kind::Double, Kind::Double}, 13},
        {"an int cut short", {Kind::Bool, Kind::Int, Kind::Int}, 7},
        {"reads past the end", {Kind::UInt, Kind::Bool, Kind::Double, Kind::Int, Kind::Int, Kind::Byte}, 6},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes;
        // A varying pattern, so that a read from a wrong offset gives another value; it is then
        // cut to the size of the case.
        for (int n = 0; n < 40; ++n)
            bytes.push_back(static_cast<unsigned char>(n * 37 + 1));
        bytes.resize(c.size);
        auto direct = LoadArchive(bytes);
        auto memory = LoadArchive(bytes);
        // Works on the stream inside memory, which must outlive it. Their shared position is why a
        // separate archive serves for the direct reads.
        CQKArch viaStream(memory->GetStream(), CQKArch::smLoad);
        // The numbers start out non-zero, so a short read that leaves its variable alone differs
        // from one that sets it to zero.
        auto read = [](CQKArch& archive, Kind kind) -> double {
            switch (kind) {
            case Kind::Bool: { bool v = false; archive >> v; return v ? 1.0 : 0.0; }
            case Kind::Byte: { unsigned char v = 5; archive >> v; return v; }
            case Kind::Int: { int v = -1; archive >> v; return v; }
            case Kind::UInt: { unsigned int v = 7; archive >> v; return v; }
            case Kind::Double: { double v = -1.0; archive >> v; return v; }
            }
            return -2.0;
        };
        for (Kind kind : c.reads) {
            double const expected = read(viaStream, kind);
            double const got = read(*direct, kind);
            // The pattern can form a NaN, which is unequal to itself; two NaNs count as a match.
            EXPECT_TRUE(got == expected || (got != got && expected != expected)) << got << " vs " << expected;
            EXPECT_EQ(direct->Tell(), viaStream.Tell());
        }
    }
}

// Numbers written into an archive's own memory are the bytes, positions and
// failures the stream's writer gives: in a growing buffer and in a caller's
// buffer too small for the last values.
TEST(CQKArchTest, NumbersWrittenToItsMemoryAnswerAsTheStreamsWriter)
{
    enum class Kind { Bool, Byte, Int, UInt, Double };
    struct Case {
        char const* name;
        std::vector<Kind> writes;
        std::size_t room;  // 0: the archive's own growing buffer
    };
    std::vector<Kind> many;
    // 3000 values run through the five kinds 600 times, 18 bytes a round: 10800 bytes, well past
    // the first 5120.
    for (int n = 0; n < 3000; ++n)
        many.push_back(static_cast<Kind>(n % 5));
    // With 9 bytes of room the int takes 4 and the double's 8 no longer fit. With 6, the uint and
    // the bool leave one byte, too few for what follows.
    Case const cases[] = {
        {"each kind once", {Kind::Bool, Kind::Byte, Kind::Int, Kind::UInt, Kind::Double}, 0},
        {"past the first growth", many, 0},
        {"a double that does not fit", {Kind::Int, Kind::Double}, 9},
        {"an int that just fits", {Kind::Double, Kind::Int}, 12},
        {"writes past a full buffer", {Kind::UInt, Kind::Bool, Kind::Double, Kind::Int}, 6},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // One byte more than the archive is told about, so a write past the room changes a marker
        // and shows up in the comparison at the end.
        Bytes directRoom(c.room + 1, 0xAA), streamRoom(c.room + 1, 0xAA);
        auto open = [&c](Bytes& room) {
            return c.room == 0 ? std::make_unique<CQKArch>(nullptr, 0, CQKArch::smStore)
                               : std::make_unique<CQKArch>(room.data(), static_cast<QKULong>(c.room), CQKArch::smStore);
        };
        auto direct = open(directRoom);
        auto memory = open(streamRoom);
        // Writes through the stream inside memory, so its output is later read from memory itself.
        CQKArch viaStream(memory->GetStream(), CQKArch::smStore);
        auto write = [](CQKArch& archive, Kind kind, int n) {
            switch (kind) {
            case Kind::Bool: archive << (n % 2 == 0); break;
            case Kind::Byte: archive << static_cast<unsigned char>(n * 7); break;
            case Kind::Int: archive << -n * 1001; break;
            // Unsigned arithmetic wraps by definition, which gives widely spread values without
            // overflow trouble.
            case Kind::UInt: archive << static_cast<unsigned int>(n) * 2654435761u; break;
            case Kind::Double: archive << n / 3.0; break;
            }
        };
        int n = 0;
        for (Kind kind : c.writes) {
            write(viaStream, kind, n);
            write(*direct, kind, n);
            ++n;
            // Checked after each write, so a failure names the first one that differs; n has
            // already moved on and counts the writes done.
            ASSERT_EQ(direct->Tell(), viaStream.Tell()) << n;
            ASSERT_EQ(direct->GetError(), viaStream.GetError()) << n;
        }
        // Compares what the archives report as stored, while the next check covers the caller's
        // buffers with their spare byte.
        EXPECT_EQ(BytesOf(*direct), BytesOf(*memory));
        EXPECT_EQ(directRoom, streamRoom);
    }
}

// A look at the next number answers what reading it would, and leaves the
// archive where it was, on the memory path and on the stream path alike.
TEST(CQKArchTest, PeekedNumberIsTheOneReadNext)
{
    struct Case {
        char const* what;
        std::size_t size;  // bytes of data
        QKLong at;         // where the peek is made
        QKLong expected;
    };
    Case const cases[] = {
        {"a whole number", 8, 0, 0x04030201},
        {"the last whole number", 8, 4, 0x08070605},
        {"a number cut short", 6, 4, 0},
        {"at the end", 6, 6, 0},
        {"nothing at all", 0, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes{1, 2, 3, 4, 5, 6, 7, 8};
        bytes.resize(c.size);
        auto direct = LoadArchive(bytes);
        auto memory = LoadArchive(bytes);
        CQKArch viaStream(memory->GetStream(), CQKArch::smLoad);
        // The cast gives both list entries the same pointer type, which the braced list needs.
        for (CQKArch* archive : {direct.get(), static_cast<CQKArch*>(&viaStream)}) {
            archive->Seek(c.at, IQKBaseFile::spBegin);
            QKULong const before = archive->Tell();
            EXPECT_EQ(archive->PeekLong(), c.expected);
            // Compared with the position before the peek, since a number cut short must not move
            // the archive either.
            EXPECT_EQ(archive->Tell(), before);
            // Starts at -1, so the zero expected for missing data has to come from the read
            // itself.
            int read = -1;
            *archive >> read;
            EXPECT_EQ(read, c.expected);
        }
    }
}

TEST(CQKArchTest, StringCountBeyondTheDataFailsTheReadWithoutAllocating)
{
    struct Case {
        char const* what;
        Bytes bytes;
    };
    // The first four bytes are the count, low byte first: 4294967280 in one case and 3 in the
    // other, with two bytes of text behind them.
    Case const cases[] = {
        {"narrow count 4 billion", {0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
        {"narrow count one too many", {0x03, 0, 0, 0, 'a', 'b'}},
    };
    for (Case const& c : cases) {
        Bytes bytes = c.bytes;
        auto archive = LoadArchive(bytes);
        // Old content must be gone after a failed read, not left to look like a result.
        std::string text = "previous";
        *archive >> text;
        EXPECT_TRUE(text.empty()) << c.what;
        EXPECT_EQ(archive->GetError(), EQKArchError::CountTooLarge) << c.what;
    }

    // A count of 0x80000000 has its top bit set, so code that took it as signed would see a
    // negative number and could let it through.
    Bytes wide{0x00, 0x00, 0x00, 0x80, 'a', 0};
    auto archive = LoadArchive(wide);
    std::wstring text = L"previous";
    *archive >> text;
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(archive->GetError(), EQKArchError::CountTooLarge);
}

TEST(CQKArchTest, StringsWithinTheDataReadAsUsual)
{
    CQKArch store(nullptr, 0, CQKArch::smStore);
    store << std::string("AB") << std::wstring(L"AB") << std::string();
    Bytes bytes = BytesOf(store);
    // The count is in bytes, not characters: the wide text has two units of two bytes and so
    // stores 4. An empty text is a count of zero alone.
    EXPECT_EQ(bytes, (Bytes{2, 0, 0, 0, 'A', 'B', 4, 0, 0, 0, 'A', 0, 'B', 0, 0, 0, 0, 0}));

    auto load = LoadArchive(bytes);
    std::string narrow;
    std::wstring wide;
    std::string empty = "x";
    *load >> narrow >> wide >> empty;
    EXPECT_EQ(narrow, "AB");
    EXPECT_EQ(wide, L"AB");
    EXPECT_EQ(empty, "");
    EXPECT_FALSE(load->HasError());
}

// Wide texts and runs of doubles a memory archive reads in place come out
// as the stream's own reader gives them: the same text (ended at its first
// zero unit, every unit still taken), the same position (a stray odd byte of
// a count left unread), the same error for a count beyond the data, and the
// same numbers, zeros for those cut short at the end.
TEST(CQKArchTest, TextsAndNumbersReadInPlaceAnswerAsTheStreamsReader)
{
    struct Case {
        char const* name;
        Bytes bytes;
        int doubles;  // numbers read after the text, in one run
    };
    // One double's worth of bytes, repeated as often as a case needs.
    Bytes const number{1, 2, 3, 4, 5, 6, 7, 8};
    auto withNumbers = [&number](Bytes bytes, int count) {
        for (int n = 0; n < count; ++n)
            bytes.insert(bytes.end(), number.begin(), number.end());
        return bytes;
    };
    // In the odd case a count of 5 yields two units from four bytes; the x stays unread and
    // becomes the first byte of the following double. A count of 0x10 with two bytes left is the
    // error case.
    Case const cases[] = {
        {"a text and seven numbers", withNumbers({4, 0, 0, 0, 'A', 0, 'B', 0}, 7), 7},
        {"an empty text", withNumbers({0, 0, 0, 0}, 2), 2},
        {"a zero unit inside", withNumbers({6, 0, 0, 0, 'A', 0, 0, 0, 'C', 0}, 1), 1},
        {"an odd count", {5, 0, 0, 0, 'A', 0, 'B', 0, 'x', 9, 9, 9, 9, 9, 9, 9}, 1},
        {"a count beyond the data", {0x10, 0, 0, 0, 'A', 0}, 1},
        {"a text cut short of its count", {1, 0, 0, 0}, 1},
        {"numbers cut short", withNumbers({2, 0, 0, 0, 0xE9, 0x00, 1, 2, 3}, 1), 2},
        {"a unit beyond the basic plane's first byte", withNumbers({2, 0, 0, 0, 0x3A, 0xD8}, 1), 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = c.bytes;
        auto direct = LoadArchive(bytes);
        auto memory = LoadArchive(bytes);
        CQKArch viaStream(memory->GetStream(), CQKArch::smLoad);
        // Both start with old text, so a reader that leaves its target alone cannot pass as one
        // that empties it.
        std::wstring got = L"previous";
        std::wstring expected = L"previous";
        *direct >> got;
        viaStream >> expected;
        EXPECT_EQ(got, expected);
        EXPECT_EQ(direct->Tell(), viaStream.Tell());
        EXPECT_EQ(direct->GetError(), viaStream.GetError());
        std::vector<double> run(static_cast<std::size_t>(c.doubles), -1.0);
        // One call for the whole run here, against one read per number on the stream side.
        direct->ReadDoubles(run.data(), run.size());
        for (double value : run) {
            double one = -1.0;
            viaStream >> one;
            // Compared bit by bit, so NaNs match themselves and a zero of the other sign does not
            // slip through.
            EXPECT_EQ(std::memcmp(&value, &one, sizeof one), 0) << value << " vs " << one;
        }
        EXPECT_EQ(direct->Tell(), viaStream.Tell());
    }
}

TEST(CQKArchTest, ArchiveOverCallersStreamCompletesItsBlockAndLeavesTheStreamOpen)
{
    auto memory = IQKMemoryFile::Create(64);
    {
        // The inner scope destroys the archive first, so the checks below see the stream as the
        // destructor leaves it.
        CQKArch archive(memory.get(), CQKArch::smStore);
        archive.BeginBlock(1);
        archive << 5;
        archive.EndBlock();
    }
    EXPECT_TRUE(memory->IsOpen());
    // The int takes 4 of the 17 bytes, so the block's header takes 13.
    EXPECT_EQ(memory->Tell(), 17u);
    auto const* data = static_cast<unsigned char const*>(memory->GetBuffer());
    // Bytes 1 to 4 hold 17, the length of the whole block with its header, known once the block is
    // complete.
    EXPECT_EQ(Bytes(data, data + 5), (Bytes{1, 17, 0, 0, 0}));
}

TEST(CQKArchTest, CloseCompletesThePendingHeaderAndClosesTheStream)
{
    auto memory = IQKMemoryFile::Create(64);
    CQKArch archive(memory.get(), CQKArch::smStore);
    archive.BeginBlock(1);
    archive.EndBlock();
    archive.Close();
    // Unlike destruction, an explicit Close also closes a stream that belongs to the caller.
    EXPECT_FALSE(memory->IsOpen());
    EXPECT_FALSE(archive.IsOpen());
    archive << 1;  // finds a closed stream and does nothing
}

TEST(CQKArchTest, IsAnRTTIObjectOfItsOwnRecord)
{
    // Comes first because the kind queries below work on the class records.
    RegisterFrameworkClassRecords();
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    RTTIObject const* object = &archive;
    EXPECT_EQ(object->GetClassID(), &class_CQKArch);
    EXPECT_EQ(CQKArch::GetTypeID(), &class_CQKArch);
    EXPECT_TRUE(object->IsKindOf(&class_RTTIObject));
    EXPECT_FALSE(object->IsKindOf(&class_CQKNotification));
    // The cast starts from a base pointer and must come back to the very same object.
    EXPECT_EQ(QKRttiCast<CQKArch>(object), &archive);
    EXPECT_EQ(object->AddressOf(&class_RTTIObject), object);
}

TEST_F(CQKArchFileTest, LoadOnMissingPathIsClosedAndReadsNothing)
{
    CQKArch archive(WidePathOf("missing.bin").c_str(), CQKArch::smLoad);
    EXPECT_FALSE(archive.IsOpen());
    int value = 7;
    // The failed open is not reported by an exception; later reads just find nothing.
    archive >> value;
    EXPECT_EQ(archive.Read(&value, 4, IQKBaseFile::dt32Bit), 0u);
}

TEST_F(CQKArchFileTest, StoreOnExistingPathEmptiesTheFileFirst)
{
    // The temporary stream is destroyed at the end of the statement, so all 100 bytes are written
    // before the archive opens the file.
    std::ofstream(PathOf("old.bin"), std::ios::binary) << std::string(100, 'z');
    {
        CQKArch archive(PathOf("old.bin").c_str(), CQKArch::smStore);
        ASSERT_TRUE(archive.IsOpen());
        archive << 0x01020304;
    }
    // The archive has been destroyed and the file closed; 4 bytes, not 100, show that the old
    // content went first.
    EXPECT_EQ(std::filesystem::file_size(PathOf("old.bin")), 4u);

    // Opens by wide path what was written by narrow path, so both constructors must reach the same
    // file.
    CQKArch load(WidePathOf("old.bin").c_str(), CQKArch::smLoad);
    ASSERT_TRUE(load.IsOpen());
    int value = 0;
    load >> value;
    EXPECT_EQ(value, 0x01020304);
}

TEST_F(CQKArchFileTest, ArchiveOverCallersFileLeavesItOpen)
{
    CQKFile file(WidePathOf("kept.bin").c_str(), IQKBaseFileStream::omWrite | IQKBaseFileStream::omBinary |
                                                     IQKBaseFileStream::omCreate);
    ASSERT_TRUE(file.IsOpen());
    {
        CQKArch archive(&file, CQKArch::smStore);
        archive << 1.0;
    }
    EXPECT_TRUE(file.IsOpen());
    file << 2;
    // Closed before the size is asked, so nothing is still waiting in a buffer.
    file.Close();
    EXPECT_EQ(std::filesystem::file_size(PathOf("kept.bin")), 12u);
}

} // namespace
