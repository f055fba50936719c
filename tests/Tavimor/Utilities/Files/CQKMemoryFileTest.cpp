/*
 * Exercises the in-memory stream by comparing return values, stored bytes, position, length and
 * capacity after writes, reads and seeks. Position, length and capacity are separate: a seek may
 * pass the data up to the capacity, and reading starts where the last call left the position,
 * hence the seek back to the start after writing. Storage is either owned by the file and grows,
 * or belongs to the caller and keeps its size.
 */
#include "CQKMemoryFile.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "StreamTestSupport.h"

namespace {

TEST(CQKMemoryFileTest, GrowsByAtLeastTheStepFormulaAndKeepsTheBytes)
{
    CQKMemoryFile memory(5120, 5120);
    std::vector<unsigned char> before(5116);
    for (std::size_t index = 0; index < before.size(); ++index) before[index] = static_cast<unsigned char>(index * 7);
    ASSERT_EQ(memory.Write(before.data(), 5116, IQKBaseFile::dtBytes), 5116u);
    EXPECT_EQ(memory.GetCapacity(), 5120u);
    // These four bytes would just fit, 5116 + 4 = 5120, yet the test expects growth, so reaching
    // the capacity exactly already counts as needing more room.
    memory << 0x01020304;
    // capacity + n + growth * (n / growth + 1) = 5120 + 4 + 5120.
    EXPECT_GE(memory.GetCapacity(), 10244u);
    EXPECT_EQ(memory.GetLength(), 5120u);
    Bytes expected(before.begin(), before.end());
    expected.insert(expected.end(), {4, 3, 2, 1});
    EXPECT_EQ(MemoryContents(memory), expected);
}

TEST(CQKMemoryFileTest, GrowsGeometrically)
{
    CQKMemoryFile memory(0, 4);
    std::set<QKULong> capacities;
    for (int value = 0; value < 100000; ++value) {
        memory << value;
        // The set keeps distinct capacities only. The step formula alone would add 4 + 4 * (4 / 4
        // + 1) = 12 bytes at a time and leave over 33000 entries.
        capacities.insert(memory.GetCapacity());
    }
    // Doubling from a handful of bytes to 400 kB takes under twenty steps.
    EXPECT_LT(capacities.size(), 25u);
    memory.Seek(0, IQKBaseFile::spBegin);
    for (int expected = 0; expected < 100000; ++expected) {
        int value = -1;
        memory >> value;
        ASSERT_EQ(value, expected);
    }
}

TEST(CQKMemoryFileTest, AttachedBufferCutsWritesAtItsCapacity)
{
    unsigned char buffer[10] = {};
    CQKMemoryFile memory(buffer, sizeof buffer);
    const unsigned char data[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(memory.Write(data, 12, IQKBaseFile::dtBytes), 10u);
    EXPECT_EQ(memory.Tell(), 10u);
    EXPECT_TRUE(memory.IsEOF());
    EXPECT_EQ(buffer[9], 10);
    EXPECT_EQ(memory.GetCapacity(), 10u);
    // Typed writes store whole values only.
    memory.Seek(7, IQKBaseFile::spBegin);
    const unsigned short units[2] = {0xAAAA, 0xBBBB};
    // Three bytes remain from position 7, enough for one two-byte unit; the second is dropped
    // rather than split.
    EXPECT_EQ(memory.Write(units, 4, IQKBaseFile::dt16Bit), 2u);
    EXPECT_EQ(memory.Tell(), 9u);
}

TEST(CQKMemoryFileTest, SeekStopsAtTheCapacity)
{
    CQKMemoryFile memory(64, 16);
    memory << 1 << 2;
    EXPECT_TRUE(memory.Seek(1000, IQKBaseFile::spBegin));
    EXPECT_EQ(memory.Tell(), 64u);
    // spEnd counts from the capacity, not from the 8 bytes of data, and moving there does not
    // lengthen the data.
    EXPECT_TRUE(memory.Seek(0, IQKBaseFile::spEnd));
    EXPECT_EQ(memory.Tell(), 64u);
    EXPECT_EQ(memory.GetLength(), 8u);
    EXPECT_TRUE(memory.IsEOF());
    EXPECT_TRUE(memory.Seek(-100, IQKBaseFile::spCurrent));
    EXPECT_EQ(memory.Tell(), 0u);
    // An origin outside the enum answers true but moves nothing; taken as spBegin it would give 4.
    EXPECT_TRUE(memory.Seek(4, static_cast<IQKBaseFile::EQKSeekPosition>(9)));
    EXPECT_EQ(memory.Tell(), 0u);
}

TEST(CQKMemoryFileTest, ReadsStopAtTheEndOfTheData)
{
    CQKMemoryFile memory(64, 16);
    memory << static_cast<unsigned short>(7);
    memory.Seek(0, IQKBaseFile::spBegin);
    // Starting at 5 shows that a short read clears the value, neither leaving it alone nor
    // delivering the partial 7, while the two bytes present are still consumed.
    int value = 5;
    memory >> value;  // two bytes of data, four wanted
    EXPECT_EQ(value, 0);
    EXPECT_EQ(memory.Tell(), 2u);
    EXPECT_EQ(memory.GetRemainingLength(), 0u);
}

TEST(CQKMemoryFileTest, WideStringsLeaveBothPositionsAfterTheirUnits)
{
    CQKMemoryFile memory(8, 8);
    memory << std::wstring(L"hello") << 99;
    // A 4-byte count, five units of 2 bytes and the int make 18, whatever the width of wchar_t.
    EXPECT_EQ(memory.Tell(), 4u + 10u + 4u);
    memory.Seek(0, IQKBaseFile::spBegin);
    std::wstring text;
    int after = 0;
    memory >> text;
    EXPECT_EQ(memory.Tell(), 14u);
    memory >> after;
    EXPECT_EQ(text, L"hello");
    EXPECT_EQ(after, 99);
}

TEST(CQKMemoryFileTest, CharactersAreUnitsInProcessorOrder)
{
    unsigned char buffer[6] = {};
    CQKMemoryFile memory(buffer, sizeof buffer);
    EXPECT_TRUE(memory.PutChar(L'a'));
    // Only the low 16 bits are kept, so 0x1F600 reads back as 0xF600.
    EXPECT_TRUE(memory.PutChar(static_cast<wchar_t>(0x1F600)));
    EXPECT_TRUE(memory.PutChar(L'c'));  // the last unit of the buffer is usable
    EXPECT_FALSE(memory.PutChar(L'd'));
    memory.Seek(0, IQKBaseFile::spBegin);
    EXPECT_EQ(memory.GetChar(), static_cast<wint_t>(L'a'));
    EXPECT_EQ(memory.GetChar(), 0xF600u);
    EXPECT_EQ(memory.GetChar(), static_cast<wint_t>(L'c'));
    EXPECT_EQ(memory.GetChar(), 0u);
    // Stepping back from the end stores z over the c read before, so the character put back need
    // not be the one that was read.
    EXPECT_TRUE(memory.UngetChar(L'z'));
    EXPECT_EQ(memory.GetChar(), static_cast<wint_t>(L'z'));
    EXPECT_EQ(memory.WriteString(L"xyz"), 0u);
}

TEST(CQKMemoryFileTest, ReadStringEndsLinesAndMeasures)
{
    CQKMemoryFile memory(4, 4);
    EXPECT_EQ(memory.WriteString(L"ab\r\nc\rd\ne"), 9u);
    memory.Seek(0, IQKBaseFile::spBegin);
    // WriteString counted characters, but ReadString answers in bytes with the terminator
    // included: (2 + 1) * 2 = 6 for "ab". A null buffer only measures and leaves the position
    // alone.
    EXPECT_EQ(memory.ReadString(nullptr, 100), 6u);
    EXPECT_EQ(memory.ReadString(nullptr, 0), 2u);
    EXPECT_EQ(memory.Tell(), 0u);
    wchar_t buffer[8];
    EXPECT_EQ(memory.ReadString(buffer, 8), 6u);
    EXPECT_EQ(std::wstring(buffer), L"ab");
    // Finding c here shows that CR LF was consumed as one line end. It is put back so the next
    // read gets its whole line, which a lone CR ends.
    EXPECT_EQ(memory.GetChar(), static_cast<wint_t>(L'c'));
    memory.UngetChar(L'c');
    EXPECT_EQ(memory.ReadString(buffer, 8), 4u);
    EXPECT_EQ(std::wstring(buffer), L"c");
    // A small buffer keeps room for its terminator.
    EXPECT_EQ(memory.ReadString(buffer, 1), 2u);
    EXPECT_EQ(std::wstring(buffer), L"");
    EXPECT_EQ(memory.ReadString(buffer, 2), 4u);
    EXPECT_EQ(std::wstring(buffer), L"d");
}

TEST(CQKMemoryFileTest, AttachDetachAndRealloc)
{
    CQKMemoryFile memory(16, 16);
    memory << 1 << 2 << 3;
    // Shrinking below the 12 bytes written cuts off the third int and pulls position and length
    // back to 8.
    ASSERT_TRUE(memory.ReallocBuffer(8));
    EXPECT_EQ(memory.GetCapacity(), 8u);
    EXPECT_EQ(memory.Tell(), 8u);
    EXPECT_EQ(memory.GetLength(), 8u);
    // Ownership passes to the caller, who must release the block with std::free; the file is
    // closed afterwards.
    void* owned = memory.DetachBuffer();
    ASSERT_NE(owned, nullptr);
    EXPECT_FALSE(memory.IsOpen());
    EXPECT_EQ(memory.Write("x", 1, IQKBaseFile::dtBytes), 0u);
    EXPECT_EQ(static_cast<unsigned char*>(owned)[4], 2);
    std::free(owned);

    EXPECT_FALSE(memory.AttachBuffer(nullptr, 10));
    EXPECT_EQ(memory.GetCapacity(), 0u);
    unsigned char buffer[4] = {5, 6, 7, 8};
    EXPECT_TRUE(memory.AttachBuffer(buffer, 4));
    EXPECT_EQ(memory.GetLength(), 4u);
    EXPECT_EQ(memory.GetOpenMode(), 7u);
    EXPECT_FALSE(memory.CheckSizeCapacity(100));  // not ours to grow
    EXPECT_EQ(memory.DetachBuffer(), buffer);
}

TEST(CQKMemoryFileTest, CreatorsFollowTheirArguments)
{
    const auto sized = IQKMemoryFile::Create(10);
    EXPECT_EQ(sized->GetCapacity(), 10u);
    EXPECT_EQ(sized->GetLength(), 0u);
    unsigned char buffer[3] = {1, 2, 3};
    const auto attached = IQKMemoryFile::Create(buffer, 3);
    EXPECT_EQ(attached->GetLength(), 3u);
    // The unsigned zeros select the size and growth overload, and even a growth step of 0 must
    // make room for the 8-byte double.
    const auto empty = IQKMemoryFile::Create(0u, 0u);
    *empty << 1.5;
    EXPECT_EQ(empty->GetLength(), 8u);
}

}  // namespace

namespace {

TEST(CQKMemoryFileGapTest, BytesSkippedOverReadAsZeros)
{
    CQKMemoryFile memory(8, 8);
    memory << 0x11111111;
    // Grown storage is not cleared up front; whatever a seek skips must
    // still read back as zeros once it lies inside the data.
    for (int round = 0; round < 3; ++round) memory.ReallocBuffer(memory.GetCapacity() * 4);
    // The capacity went from 8 to 32, 128 and 512, so the seek is not held back. The next write
    // turns bytes 4 to 99 into data.
    memory.Seek(100, IQKBaseFile::spBegin);
    memory << 0x22222222;
    EXPECT_EQ(memory.GetLength(), 104u);
    const Bytes contents = MemoryContents(memory);
    EXPECT_EQ(Bytes(contents.begin() + 4, contents.begin() + 100), Bytes(96, 0));
    EXPECT_EQ(memory.GetChar(), 0u);  // past the data, within the capacity
    // Reading the unit at 104 also drew its two zero bytes into the data, so a read can lengthen
    // the stream.
    EXPECT_EQ(memory.GetLength(), 106u);
    const Bytes grown = MemoryContents(memory);
    ASSERT_EQ(grown.size(), 106u);
    EXPECT_EQ(grown[105], 0);
    memory.Seek(200, IQKBaseFile::spBegin);
    EXPECT_EQ(memory.ReadString(nullptr, 5), 12u);  // five zero units, no line end
}

}  // namespace
