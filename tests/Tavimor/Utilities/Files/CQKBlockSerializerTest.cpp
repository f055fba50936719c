/*
 * Checks how archive blocks are laid out, found and bounded. Streams are either written with
 * BeginBlock and EndBlock into a storing archive and taken out with BytesOf, or put together by
 * hand with ExtendedHeader and Concat when they must be damaged; LoadArchive then opens them for
 * reading and searching. Block ends and links are absolute offsets into the stream, so expected
 * numbers can be added up from the header sizes: 5 bytes for a plain block, 13 for an extended
 * one. The last two tests run an archive over memory and one over a stream side by side and expect
 * equal answers.
 */
#include "CQKBlockSerializer.h"

#include <gtest/gtest.h>

#include "ArchiveTestBytes.h"
#include "CQKArchException.h"

using namespace archive_test;

namespace {

// An extended block of type 1 holding two empty extended blocks of type 2.
Bytes WriteOuterWithTwoChildren()
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    archive.BeginBlock(1);
    archive.BeginBlock(2);
    archive.EndBlock();
    archive.BeginBlock(2);
    archive.EndBlock();
    archive.EndBlock();
    // Without this call the outer header would still hold its placeholders when the bytes are
    // taken.
    archive.CloseBlockInfo();
    return BytesOf(archive);
}

// One type byte and three 4-byte numbers, 13 bytes in all; -1 stands for no child or no sibling.
Bytes ExtendedHeader(unsigned char type, std::int32_t end, std::int32_t child, std::int32_t sibling)
{
    Bytes bytes{type};
    PutInt(bytes, end);
    PutInt(bytes, child);
    PutInt(bytes, sibling);
    return bytes;
}

// The parts are joined as they are: offsets inside a header are not shifted, so a caller must
// count them from the start of the joined stream.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (Bytes const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(CQKBlockSerializerTest, PlainBlockHeaderHoldsTypeAndEnd)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    EXPECT_TRUE(archive.BeginBlock(200));
    archive << 7;
    archive.EndBlock();
    // The end is an offset, not a length: 5 header bytes and the 4 of the number 7 give 9, stored
    // low byte first.
    EXPECT_EQ(BytesOf(archive), (Bytes{0xC8, 0x09, 0, 0, 0, 0x07, 0, 0, 0}));
    // EndBlock has taken the block off the list of open blocks.
    EXPECT_TRUE(archive.GetBlocks().empty());
}

TEST(CQKBlockSerializerTest, ExtendedBlocksLinkFirstChildAndNextSibling)
{
    // The outer header fills 0 to 13, so its first child is at 13. That child is empty and ends at
    // 26, where its sibling starts; the sibling ends at 39, and so does the outer block.
    Bytes const expected = Concat({ExtendedHeader(1, 39, 13, -1), ExtendedHeader(2, 26, -1, 26),
                                   ExtendedHeader(2, 39, -1, -1)});
    EXPECT_EQ(WriteOuterWithTwoChildren(), expected);
}

TEST(CQKBlockSerializerTest, OuterHeaderIsCompletedOnlyByCloseBlockInfo)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    archive.BeginBlock(1);
    archive.BeginBlock(2);
    archive.EndBlock();
    archive.BeginBlock(2);
    archive.EndBlock();
    archive.EndBlock();
    Bytes const pending = BytesOf(archive);
    // After its own EndBlock the outer header still says end 0, no child and no sibling, although
    // both children are already written behind it. Only the first 13 bytes are compared because
    // the children's headers follow.
    EXPECT_EQ(Bytes(pending.begin(), pending.begin() + 13), ExtendedHeader(1, 0, -1, -1));
    archive.CloseBlockInfo();
    Bytes const complete = BytesOf(archive);
    EXPECT_EQ(Bytes(complete.begin(), complete.begin() + 13), ExtendedHeader(1, 39, 13, -1));
}

TEST(CQKBlockSerializerTest, FindWalksChildrenBeforeSiblings)
{
    Bytes bytes = WriteOuterWithTwoChildren();
    auto archive = LoadArchive(bytes);
    // The same search object goes from FindFirst through the FindNext calls; -1 says that no
    // further block matches and is not an error.
    CQKBlockSerializer::SEARCH_BLOCK_INFO search;
    search.type = 2;
    EXPECT_EQ(archive->FindFirst(&search), 13);
    EXPECT_EQ(archive->FindNext(&search), 26);
    EXPECT_EQ(archive->FindNext(&search), -1);
    EXPECT_FALSE(archive->HasError());

    // A new search from the start, now for the outer type, must find the block at offset 0 itself
    // and not just what lies inside it.
    archive->Seek(0, IQKBaseFile::spBegin);
    search.type = 1;
    EXPECT_EQ(archive->FindFirst(&search), 0);
    EXPECT_EQ(archive->FindNext(&search), -1);

    // A found block is read by seeking to it and opening it.
    archive->Seek(26, IQKBaseFile::spBegin);
    // The second child has no content, so the position after its header, 26 + 13 = 39, is also its
    // end.
    EXPECT_TRUE(archive->BeginBlock(2));
    EXPECT_EQ(archive->Tell(), 39u);
}

TEST(CQKBlockSerializerTest, FindReachesGrandchildrenInStreamOrderAcrossPlainBlocks)
{
    CQKArch writer(nullptr, 0, CQKArch::smStore);
    std::vector<QKULong> starts;
    writer.BeginBlock(1);
    for (int i = 0; i < 2; ++i) {
        writer.BeginBlock(2);
        writer.BeginBlock(150);  // plain blocks are not linked but may hold linked ones
        writer << 42;
        // Noted just before BeginBlock, so it is the offset of the type 3 header, which is what a
        // search answers. The first is 13 + 13 for the two extended headers, 5 for the plain one
        // and 4 for the number: 35.
        starts.push_back(writer.Tell());
        writer.BeginBlock(3);
        writer << 1.5;
        writer.EndBlock();
        writer.EndBlock();
        writer.EndBlock();
    }
    writer.EndBlock();
    writer.CloseBlockInfo();
    Bytes bytes = BytesOf(writer);

    auto archive = LoadArchive(bytes);
    CQKBlockSerializer::SEARCH_BLOCK_INFO search;
    search.type = 3;
    EXPECT_EQ(archive->FindFirst(&search), static_cast<QKLong>(starts[0]));
    EXPECT_EQ(archive->FindNext(&search), static_cast<QKLong>(starts[1]));
    EXPECT_EQ(archive->FindNext(&search), -1);

    // And the nesting reads back block by block.
    archive->Seek(0, IQKBaseFile::spBegin);
    // Blocks must be opened in the order they were written, and each number read where it was
    // stored, between the headers of the plain block and the type 3 block.
    ASSERT_TRUE(archive->BeginBlock(1));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(archive->BeginBlock(2));
        ASSERT_TRUE(archive->BeginBlock(150));
        int value = 0;
        *archive >> value;
        EXPECT_EQ(value, 42);
        ASSERT_TRUE(archive->BeginBlock(3));
        double number = 0;
        *archive >> number;
        EXPECT_EQ(number, 1.5);
        archive->EndBlock();
        archive->EndBlock();
        archive->EndBlock();
    }
    archive->EndBlock();
    // With every block closed, the reader stands at the end of the data, so no header or content
    // byte was missed.
    EXPECT_EQ(archive->Tell(), bytes.size());
    EXPECT_FALSE(archive->HasError());
}

TEST(CQKBlockSerializerTest, BeginBlockOfAnotherTypeConsumesNothing)
{
    // The end is 17: the 13 header bytes and the four content bytes.
    Bytes bytes = Concat({ExtendedHeader(6, 17, -1, -1), {1, 2, 3, 4}});
    auto archive = LoadArchive(bytes);
    // A type that does not match is an ordinary answer, not an error: the position stays at the
    // header, so a reader can try one type after another.
    EXPECT_FALSE(archive->BeginBlock(5));
    EXPECT_EQ(archive->Tell(), 0u);
    EXPECT_TRUE(archive->BeginBlock(6));
    EXPECT_EQ(archive->Tell(), 13u);
    EXPECT_FALSE(archive->HasError());
}

TEST(CQKBlockSerializerTest, EndBlockSkipsTheUnreadRest)
{
    CQKArch writer(nullptr, 0, CQKArch::smStore);
    writer.BeginBlock(120);
    writer << 1 << 2 << 3;
    writer.EndBlock();
    writer << 99;
    Bytes bytes = BytesOf(writer);

    auto archive = LoadArchive(bytes);
    ASSERT_TRUE(archive->BeginBlock(120));
    int value = 0;
    *archive >> value;
    // Only the first number was read, which leaves the position at 9. EndBlock moves on to the
    // block's end at 5 + 12 = 17, where 99 is stored.
    archive->EndBlock();
    *archive >> value;
    EXPECT_EQ(value, 99);
}

TEST(CQKBlockSerializerTest, JumpToEndBlockKeepsTheBlockOpen)
{
    CQKArch writer(nullptr, 0, CQKArch::smStore);
    writer.BeginBlock(120);
    writer << 1 << 2;
    writer.EndBlock();
    Bytes bytes = BytesOf(writer);

    auto archive = LoadArchive(bytes);
    ASSERT_TRUE(archive->BeginBlock(120));
    // Moves to 5 + 8 = 13 but leaves the block on the list; unlike EndBlock it does not close it.
    archive->JumpToEndBlock();
    EXPECT_EQ(archive->Tell(), 13u);
    EXPECT_EQ(archive->GetBlocks().size(), 1u);
}

TEST(CQKBlockSerializerTest, GuardThrowsBeforeReadingPastTheBlock)
{
    Bytes bytes{0x80, 0x08, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD};  // plain, 3 content bytes, then more
    auto archive = LoadArchive(bytes);
    ASSERT_TRUE(archive->BeginBlock(0x80));
    // The block ends at 8 and its content starts at 5, so three bytes just fit. A fourth exists in
    // the stream but belongs to what follows the block.
    EXPECT_NO_THROW(archive->CheckEndBlockBeforeRead(3));
    EXPECT_FALSE(archive->HasError());
    try {
        archive->CheckEndBlockBeforeRead(4);
        FAIL() << "no exception";
    } catch (CQKArchException const& exception) {
        EXPECT_EQ(exception.GetCode(), 0);
    }
    // The overrun is reported twice, by the exception and by the archive's error state, so it
    // still shows after the exception is caught.
    EXPECT_EQ(archive->GetError(), EQKArchError::BlockOverrun);
}

TEST(CQKBlockSerializerTest, DamagedHeadersAreRefused)
{
    struct Case {
        char const* what;
        Bytes bytes;
    };
    // In order: 3 of 5 header bytes; an end of 2, inside the header itself; an end of 64 in 7
    // bytes of data; 7 of 13 header bytes.
    Case const cases[] = {
        {"header cut short", {0x80, 0x20, 0}},
        {"end before the content", {0x80, 0x02, 0, 0, 0}},
        {"end beyond the data", {0x80, 0x40, 0, 0, 0, 1, 2}},
        {"extended header cut short", {0x01, 0x0D, 0, 0, 0, 0xFF, 0xFF}},
    };
    for (Case const& c : cases) {
        Bytes bytes = c.bytes;
        auto archive = LoadArchive(bytes);
        // The type asked for is the one stored, so the refusal comes from the rest of the header
        // and not from a type mismatch. Unlike a mismatch it sets an error, but it too goes back
        // to the start of the header.
        EXPECT_FALSE(archive->BeginBlock(bytes[0])) << c.what;
        EXPECT_EQ(archive->Tell(), 0u) << c.what;
        EXPECT_EQ(archive->GetError(), EQKArchError::DamagedBlock) << c.what;
    }
}

TEST(CQKBlockSerializerTest, InnerBlockMayNotEndAfterItsEnclosingBlock)
{
    // The inner block starts at 5 and claims to end at 12, past the outer end at 10. The data runs
    // to 17, so the end of the data alone would not refuse it.
    Bytes bytes = Concat({{0x80, 0x0A, 0, 0, 0}, {0x81, 0x0C, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}});
    auto archive = LoadArchive(bytes);
    ASSERT_TRUE(archive->BeginBlock(0x80));
    EXPECT_FALSE(archive->BeginBlock(0x81));
    EXPECT_EQ(archive->GetError(), EQKArchError::DamagedBlock);
}

TEST(CQKBlockSerializerTest, SearchStopsOnLinksThatDoNotLeadForward)
{
    struct Case {
        char const* what;
        Bytes bytes;
    };
    // Links must lead to a later offset with a whole header behind it. A link to itself or back to
    // a parent would otherwise keep the search going round for ever.
    Case const cases[] = {
        {"sibling pointing at itself", ExtendedHeader(1, 13, -1, 0)},
        {"child pointing back at its parent",
         Concat({ExtendedHeader(1, 26, 13, -1), ExtendedHeader(1, 26, 0, -1)})},
        {"link beyond the data", ExtendedHeader(1, 13, 500, -1)},
        {"link into a cut header", Concat({ExtendedHeader(1, 16, 13, -1), {2, 3, 0}})},
    };
    for (Case const& c : cases) {
        Bytes bytes = c.bytes;
        auto archive = LoadArchive(bytes);
        CQKBlockSerializer::SEARCH_BLOCK_INFO search;
        // No block has type 9, so the search cannot stop early at a match and has to follow the
        // bad link.
        search.type = 9;
        EXPECT_EQ(archive->FindFirst(&search), -1) << c.what;
        // The error tells a damaged chain from a search that simply found nothing, which also
        // answers -1.
        EXPECT_EQ(archive->GetError(), EQKArchError::DamagedBlock) << c.what;
    }
}

TEST(CQKBlockSerializerTest, CountsAreBoundedByTheInnermostBlock)
{
    CQKArch writer(nullptr, 0, CQKArch::smStore);
    writer.BeginBlock(130);
    writer << 1 << 2;
    writer.EndBlock();
    writer << 3 << 4 << 5 << 6;
    Bytes bytes = BytesOf(writer);

    auto archive = LoadArchive(bytes);
    // Outside a block the whole stream counts: 5 + 8 + 16 = 29 bytes, enough for six numbers of 4
    // bytes.
    EXPECT_TRUE(archive->CheckCountBeforeRead(6, 4));
    ASSERT_TRUE(archive->BeginBlock(130));
    EXPECT_EQ(archive->GetReadableLength(), 8u);
    EXPECT_TRUE(archive->CheckCountBeforeRead(2, 4));
    EXPECT_FALSE(archive->HasError());
    // Three numbers need 12 bytes and the block has 8. The 16 bytes behind the block do not count.
    EXPECT_FALSE(archive->CheckCountBeforeRead(3, 4));
    EXPECT_EQ(archive->GetError(), EQKArchError::CountTooLarge);
    // No product overflow lets a huge count through.
    EXPECT_FALSE(archive->CheckCountBeforeRead(0x40000001u, 4));
}

// A text's count is bounded as any count: by the bytes after it, cut at the
// innermost block's end; the archive over its own memory and one over the
// same memory as a stream read alike, and a refused text leaves the
// position after its count.
TEST(CQKBlockSerializerTest, TextsAreBoundedByTheInnermostBlock)
{
    struct Case {
        char const* what;
        std::uint32_t count;  // bytes of units the text claims
        bool read;
    };
    // After the count the block has 4 bytes left and the stream 8 more. A claim of 12 would thus
    // fit the stream exactly, and only the block's end refuses it.
    Case const cases[] = {
        {"the block's last bytes", 4, true},
        {"one unit past the block", 6, false},
        {"the block and the bytes after it", 12, false},
        {"an empty text", 0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CQKArch writer(nullptr, 0, CQKArch::smStore);
        writer.BeginBlock(130);
        writer << 7 << c.count << std::int16_t{'a'} << std::int16_t{'b'};
        writer.EndBlock();
        writer << std::int32_t{0x00630063} << std::int32_t{0x00630063};
        Bytes bytes = BytesOf(writer);
        // Loaded twice so that the two archives do not share a position: reading through the
        // stream of one leaves the other where it was.
        auto direct = LoadArchive(bytes);
        auto memory = LoadArchive(bytes);
        CQKArch viaStream(memory->GetStream(), CQKArch::smLoad);
        for (CQKArch* archive : {direct.get(), static_cast<CQKArch*>(&viaStream)}) {
            ASSERT_TRUE(archive->BeginBlock(130));
            int first = 0;
            *archive >> first;
            QKULong const countAt = archive->Tell();
            std::wstring text = L"previous";
            *archive >> text;
            // A refused text comes back empty, not with its previous content. Units take 2 bytes,
            // so a count of 4 gives two characters.
            EXPECT_EQ(text, c.read ? std::wstring(L"ab").substr(0, c.count / 2) : std::wstring());
            EXPECT_EQ(archive->HasError(), !c.read);
            EXPECT_EQ(archive->Tell(), countAt + 4 + (c.read ? c.count : 0));
        }
    }
}

// A memory archive answers positions and readable lengths from its memory
// file's cursor; an archive over the same memory as a plain stream asks the
// stream. Both must agree everywhere: inside nested blocks, at and beyond
// their ends, and after seeks that the memory file clamps.
TEST(CQKBlockSerializerTest, MemoryArchiveBoundsAgreeWithTheStreams)
{
    // Offsets: 9 at 0, block 1 from 4 to 38 with its content at 17, block 130 from 21 to 34 with
    // its content at 26, and the last two numbers up to 46.
    CQKArch writer(nullptr, 0, CQKArch::smStore);
    writer << 9;
    writer.BeginBlock(1);
    writer << 1;
    writer.BeginBlock(130);
    writer << 2 << 3;
    writer.EndBlock();
    writer << 4;
    writer.EndBlock();
    writer.CloseBlockInfo();
    writer << 5 << 6;
    Bytes bytes = BytesOf(writer);
    auto const size = static_cast<QKLong>(bytes.size());

    auto direct = LoadArchive(bytes);
    auto memory = LoadArchive(bytes);
    CQKArch viaStream(memory->GetStream(), CQKArch::smLoad);
    auto const agreeEverywhere = [&](char const* where) {
        // Starts before the beginning and runs past the end, so that seeks out of range are
        // compared too.
        for (QKLong at = -2; at <= size + 2; ++at) {
            SCOPED_TRACE(testing::Message() << where << ", seek to " << at);
            EXPECT_EQ(direct->Seek(at, IQKBaseFile::spBegin), viaStream.Seek(at, IQKBaseFile::spBegin));
            EXPECT_EQ(direct->Tell(), viaStream.Tell());
            EXPECT_EQ(direct->GetReadableLength(), viaStream.GetReadableLength());
            for (QKULong count : {0u, 1u, 3u, 4u, 5u, 16u, 0x40000001u})
                EXPECT_EQ(direct->CheckCountBeforeRead(count, 4), viaStream.CheckCountBeforeRead(count, 4)) << count;
            // The largest count is refused on both sides and leaves an error, so the states are
            // compared with each other and not expected to be clear.
            EXPECT_EQ(direct->GetError(), viaStream.GetError());
        }
    };
    agreeEverywhere("outside the blocks");
    for (CQKArch* archive : {direct.get(), static_cast<CQKArch*>(&viaStream)}) {
        // The errors left by the first round do not keep BeginBlock from opening a block. Block 1
        // starts at 4; the later step of 4 passes over the number before block 130.
        archive->Seek(4, IQKBaseFile::spBegin);
        ASSERT_TRUE(archive->BeginBlock(1));
        archive->Seek(4, IQKBaseFile::spCurrent);
        ASSERT_TRUE(archive->BeginBlock(130));
    }
    agreeEverywhere("inside two blocks");
}

} // namespace
