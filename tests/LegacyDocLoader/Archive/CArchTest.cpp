/*
 * Builds old-format records byte by byte, reads them back through CArch and checks the value
 * delivered, the position reached and the error flag. Targets start with a recognisable value, so
 * a read that delivers nothing shows as that value still being there. The table-driven tests
 * construct a fresh archive per case, because position and error state belong to the archive. A
 * separate suite covers the reference counting of CQKHandle, the type that block reads fill. Both
 * suites run through the locale macro at the end.
 */
#include "CArch.h"

#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"

#include "CStringText.h"

#include "ArchiveValues.h"
#include "CSheetItem_B.h"
#include "CSheetItem_D.h"
#include "CSheetItem_I.h"
#include "CSheetItem_Str.h"
#include "OldFormatBytes.h"
#include "TempFolder.h"

namespace {

class OldFormatArchive : public NumericLocaleTest {};
class MemoryHandle : public NumericLocaleTest {};

using old_format::ByteWriter;
using old_format::Bytes;

// An archive over its own copy of the bytes.
class BytesArchive {
public:
    // Data() and Size() are evaluated after the argument has moved into m_bytes, so they describe
    // the member and not the emptied parameter.
    explicit BytesArchive(Bytes bytes) : m_bytes(std::move(bytes)), m_archive(Data(), Size(), CArch::load) {}
    CArch& operator*() { return m_archive; }
    CArch* operator->() { return &m_archive; }

private:
    // data() of an empty vector may or may not be null, so the empty case is pinned to a null
    // pointer with size 0.
    void* Data() { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    int Size() const { return static_cast<int>(m_bytes.size()); }

    // Must stay declared before m_archive: members are initialised in declaration order and
    // destroyed in reverse, so the bytes exist before the archive is built and outlive it.
    Bytes m_bytes;
    CArch m_archive;
};

struct ArchiveTextCase {
    char const* name;
    Bytes bytes;
    std::string expected;
    // Position after the read, counting the length bytes: "abc" gives 4 + 3 = 7, while a refused
    // length of 4 with three bytes left stops at 4.
    QKULong consumed;
    bool error;
};

TEST_P(OldFormatArchive, TextsTakeTheirLengthAndKeepTheTargetWhenEmpty)
{
    ArchiveTextCase const cases[] = {
        {"length 0", ByteWriter().Int(0).Chars("zz").Get(), "before", 4, false},
        {"length -5", ByteWriter().Int(-5).Chars("zz").Get(), "before", 4, false},
        {"three bytes", ByteWriter().Text("abc").Chars("z").Get(), "abc", 7, false},
        {"MacRoman bytes stay bytes", ByteWriter().Text("\x8A\xA5").Get(), "\x8A\xA5", 6, false},
        {"one beyond the bytes left", ByteWriter().Int(4).Chars("abc").Get(), "before", 4, true},
        {"a huge length", ByteWriter().Int(std::numeric_limits<std::int32_t>::max()).Get(), "before", 4, true},
        {"a cut length", Bytes{3, 0}, "before", 2, true},
    };
    for (ArchiveTextCase const& c : cases) {
        BytesArchive archive(c.bytes);
        CString text("before");
        *archive >> text;
        EXPECT_EQ(TextOf(text), c.expected) << c.name;
        EXPECT_EQ(archive->Tell(), c.consumed) << c.name;
        EXPECT_EQ(archive->HasError(), c.error) << c.name;
    }
}

TEST_P(OldFormatArchive, ValuesAtTheEndTakeOnlyTheBytesLeft)
{
    BytesArchive archive(ByteWriter().Byte(0x11).Byte(0x22).Get());
    std::int32_t value = 0x7F7F7F7F;
    *archive >> value;
    // The bytes fill the value from its low end: 0x11 and 0x22 replace the two lowest bytes of
    // 0x7F7F7F7F.
    EXPECT_EQ(value, 0x7F7F2211) << "two bytes delivered, the rest kept";
    double number = 2.5;
    *archive >> number;
    EXPECT_EQ(number, 2.5);
    EXPECT_FALSE(archive->HasError()) << "reading past the end raises nothing";
}

TEST_P(OldFormatArchive, AnArchiveOverNoBytesReadsNothing)
{
    // The null pointer outweighs the claimed 100 bytes, so the length has to come out as 0.
    CArch archive(nullptr, 100, CArch::load);
    EXPECT_EQ(archive.GetLength(), 0u);
    EXPECT_TRUE(archive.IsEOF());
    std::int32_t value = 5;
    archive >> value;
    EXPECT_EQ(value, 5);
    CArch negative(nullptr, -4, CArch::load);
    EXPECT_EQ(negative.GetLength(), 0u);
}

TEST_P(OldFormatArchive, ColoursUseTheLowBytesOfThreeWords)
{
    BytesArchive archive(ByteWriter().Colour(0x1FF, 0x280, 0x3C0).Get());
    std::uint32_t colour = 0;
    SerializeColorRef(*archive, colour);
    // The words keep FF, 80 and C0; the first lands in the lowest byte, so the result reads C0 80
    // FF from the top.
    EXPECT_EQ(colour, 0xC080FFu);
    EXPECT_EQ(archive->Tell(), 12u);
}

struct MemoryBlockCase {
    char const* name;
    Bytes bytes;
    QKULong consumed;
    std::uint32_t size;
    bool error;
};

TEST_P(OldFormatArchive, MemoryBlocks)
{
    MemoryBlockCase const cases[] = {
        {"size -1", ByteWriter().Int(-1).Chars("abc").Get(), 4, 1, false},
        {"size 0", ByteWriter().Int(0).Chars("abc").Get(), 4, 1, false},
        {"size 3", ByteWriter().Int(3).Chars("abcd").Get(), 7, 3, false},
        {"one beyond the bytes left", ByteWriter().Int(5).Chars("abcd").Get(), 4, 1, true},
        {"a huge size", ByteWriter().Int(0x7FFFFFF0).Get(), 4, 1, true},
        {"size -2", ByteWriter().Int(-2).Get(), 4, 1, true},
    };
    for (MemoryBlockCase const& c : cases) {
        BytesArchive archive(c.bytes);
        CQKHandle handle;
        // One byte is held beforehand, so a size of 1 afterwards means the read left the old block
        // alone. Sizes 0 and -1 do that without an error, -2 and sizes beyond the data with one.
        handle.Allocate(1);
        ReadHandle(*archive, handle);
        EXPECT_EQ(archive->Tell(), c.consumed) << c.name;
        EXPECT_EQ(handle.GetSize(), c.size) << c.name;
        EXPECT_EQ(handle.GetReferences(), 1) << c.name;
        EXPECT_EQ(archive->HasError(), c.error) << c.name;
    }
    BytesArchive archive(ByteWriter().Int(3).Chars("xyz").Get());
    CQKHandle handle;
    ReadHandle(*archive, handle);
    ASSERT_EQ(handle.GetSize(), 3u);
    EXPECT_EQ(std::string(static_cast<char const*>(handle.GetData()), 3), "xyz");
}

TEST_P(MemoryHandle, SharedBlocksAreCountedAndResizedAlone)
{
    CQKHandle first;
    auto* data = static_cast<char*>(first.Allocate(4));
    ASSERT_NE(data, nullptr);
    std::memcpy(data, "abcd", 4);
    CQKHandle second;
    second.Attach(first);
    EXPECT_EQ(first.GetReferences(), 2);
    // Both handles share a block here, so this allocation has to give second its own; resizing in
    // place would have changed first as well.
    ASSERT_NE(second.Allocate(2), nullptr) << "a shared block is let go";
    EXPECT_EQ(first.GetReferences(), 1);
    EXPECT_EQ(std::string(static_cast<char const*>(first.GetData()), 4), "abcd");
    auto* grown = static_cast<char*>(first.Allocate(6));
    // The explicit length 6 is needed: built from the bare literal, the string would end at the
    // first zero byte.
    EXPECT_EQ(std::string(grown, 6), std::string("abcd\0\0", 6)) << "kept and zero-filled";
    // Deallocate drops the bytes but keeps the reference, whereas Free gives the reference up and
    // returns how many remain.
    first.Deallocate();
    EXPECT_EQ(first.GetSize(), 0u);
    EXPECT_EQ(first.GetReferences(), 1);
    EXPECT_EQ(first.Free(), 0);
    EXPECT_TRUE(first.IsEmpty());
    CQKHandle third(second);
    EXPECT_EQ(third.Free(), 1);
}

struct CellRecordCase {
    char const* name;
    std::function<CSheetItem*()> make;
    Bytes bytes;
    double value;
    std::uint8_t flags;
    std::string formula;
    // Bytes taken by the number, the flags byte and, with flag 0x01, the text: 4 + 1 + 4 + 8 = 17
    // for "=Width*2". With 0x02 the text stays unread and the count is 5.
    QKULong consumed;
};

TEST_P(OldFormatArchive, CellRecords)
{
    CellRecordCase const cases[] = {
        {"double", [] { return new CSheetItem_D; }, ByteWriter().Double(1.5).Byte(0x04).Get(), 1.5, 0x04, "", 9},
        {"int with a formula", [] { return new CSheetItem_I; },
         ByteWriter().Int(-3).Byte(0x01).Text("=Width*2").Get(), -3, 0x01, "=Width*2", 17},
        {"flags 0x02 without text", [] { return new CSheetItem_I; }, ByteWriter().Int(4).Byte(0x02).Text("x").Get(), 4,
         0x02, "", 5},
        {"a raw boolean byte", [] { return new CSheetItem_B; }, ByteWriter().Byte(0x07).Byte(0x04).Get(), 7, 0x04, "",
         2},
        {"double at the end", [] { auto* c = new CSheetItem_D; c->SetDataDouble(6.25); return c; }, Bytes{}, 6.25, 0x04,
         "", 0},
    };
    for (CellRecordCase const& c : cases) {
        BytesArchive archive(c.bytes);
        std::unique_ptr<CSheetItem> cell(c.make());
        cell->Serialize(&*archive);
        EXPECT_EQ(cell->GetDataDouble(), c.value) << c.name;
        EXPECT_EQ(cell->GetFormulaFlags(), c.flags) << c.name;
        EXPECT_EQ(TextOf(cell->GetFormulaText()), c.formula) << c.name;
        EXPECT_EQ(cell->GetStateFlags(), 0x05) << c.name << ": never from the file";
        EXPECT_EQ(archive->Tell(), c.consumed) << c.name;
    }
    BytesArchive archive(ByteWriter().Text("abc").Byte(0).Get());
    CSheetItem_Str text;
    text.Serialize(&*archive);
    EXPECT_EQ(TextOf(text.GetDataString()), "abc");
}

TEST_P(OldFormatArchive, AFileOpensForLoadingAndATruncatedOneFailsItsText)
{
    TempFolder folder;
    std::string const path = (folder.Path() / "old.wqd").string();
    Bytes const bytes = ByteWriter().Int(40).Chars("only this").Get();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the archive opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), bytes.size());
    CArch archive(path.c_str(), CArch::load);
    ASSERT_TRUE(archive.IsOpen());
    EXPECT_TRUE(archive.IsLoading());
    EXPECT_EQ(TextOf(archive.GetPath()), path);
    EXPECT_EQ(archive.GetLength(), bytes.size());
    CString text("kept");
    archive >> text;
    EXPECT_EQ(TextOf(text), "kept");
    EXPECT_TRUE(archive.HasError());
    CArch missing((folder.Path() / "none").string().c_str(), CArch::load);
    EXPECT_FALSE(missing.IsOpen());
}

INSTANTIATE_NUMERIC_LOCALES(OldFormatArchive);
INSTANTIATE_NUMERIC_LOCALES(MemoryHandle);

}  // namespace
