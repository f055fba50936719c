/*
 * Checks the binary form of a document info list, an ordered list of named texts and pictures, in
 * both directions. Small helpers assemble lists byte by byte, so a test can state counts and
 * lengths that do not fit the data. Reads expected to work go through Read, which plants a
 * sentinel behind the list to prove that it was consumed exactly; Describe then turns the entries
 * into comparable lines. Damaged lists are loaded directly and must leave the archive's error set
 * and the existing entries as they were.
 */
#include "CQKSerializeDocInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../../Tavimor/Utilities/Files/ArchiveTestBytes.h"
#include "CQKDocInfoPictureItem.h"
#include "CQKDocInfoStringItem.h"

using namespace archive_test;

namespace {

// Stands right behind a list; a read that takes too few or too many bytes finds something else
// here.
constexpr QKLong kSentinel = 0x12345678;

// The length in front counts bytes, not characters: "Ab" gives 4, then 41 00 62 00. Each unit goes
// out low byte first, and no terminator follows.
void PutText(Bytes& bytes, std::u16string const& text)
{
    PutInt(bytes, static_cast<std::int32_t>(2 * text.size()));
    for (char16_t unit : text) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
}

void PutTextEntry(Bytes& bytes, std::u16string const& name, std::u16string const& text)
{
    PutInt(bytes, 0);
    PutText(bytes, name);
    PutText(bytes, text);
}

// The count is free of what follows, so lists with too many, too few or negative counts can be
// built.
Bytes ListHeader(QKLong count, QKLong marker = CQKSerializeDocInfo::kMarker)
{
    Bytes bytes;
    PutInt(bytes, marker);
    PutInt(bytes, count);
    return bytes;
}

// Reads a list from the bytes into `info`; afterwards the archive must
// stand on the sentinel that follows them. False when the read failed.
bool Read(Bytes bytes, CQKSerializeDocInfo& info, EQKArchError* error = nullptr)
{
    // The bytes were taken by value, so the sentinel goes onto a copy and the caller's list stays
    // unchanged.
    PutInt(bytes, kSentinel);
    auto load = LoadArchive(bytes);
    info.Serialize(load.get());
    if (error != nullptr)
        *error = load->GetError();
    // After a failure the position in the archive means nothing, so the sentinel is not looked
    // for.
    if (load->HasError())
        return false;
    QKLong next = 0;
    *load >> next;
    EXPECT_EQ(next, kSentinel) << "the list was not read to its end";
    return true;
}

std::wstring TextOf(CQKSerializeDocInfo const& info, std::size_t index)
{
    // A picture entry makes the cast null and yields the placeholder, so a wrong entry type shows
    // up as a mismatch instead of a crash.
    auto const* entry = dynamic_cast<CQKDocInfoStringItem const*>(info.GetItemAt(index));
    return entry != nullptr ? entry->GetString() : L"<not a text>";
}

// Name and, for texts, the value of every entry, in list order.
std::vector<std::wstring> Describe(CQKSerializeDocInfo const& info)
{
    std::vector<std::wstring> lines;
    for (std::size_t i = 0; i < info.GetCount(); ++i) {
        CQKDocInfoCustomItem const* entry = info.GetItemAt(i);
        std::wstring line = entry->GetName();
        // Gives "Title=Ab" for a text and "PreviewImage (picture)" for a picture; an empty text
        // still shows its equals sign.
        line += entry->GetType() == CQKDocInfoStringItem::kType ? L"=" + TextOf(info, i) : L" (picture)";
        lines.push_back(line);
    }
    return lines;
}

TEST(CQKSerializeDocInfoTest, WritesTheMarkerTheCountAndEachEntryAsTypeNameValue)
{
    CQKSerializeDocInfo info;
    info.AddString(L"Title", L"Ab");
    info.AddBitmap(L"PreviewImage", nullptr);

    // 0x0A is 10 bytes for the five letters of "Title", and 0x18 is 24 bytes for the twelve of
    // "PreviewImage". The type before each name is 0 for a text and 1 for a picture.
    Bytes expected{0x49, 0x50, 0x44, 0x00, 0x02, 0, 0, 0,
                   0x00, 0, 0, 0, 0x0A, 0, 0, 0, 'T', 0, 'i', 0, 't', 0, 'l', 0, 'e', 0,
                   0x04, 0, 0, 0, 'A', 0, 'b', 0,
                   0x01, 0, 0, 0, 0x18, 0, 0, 0};
    for (char c : std::string("PreviewImage")) {
        expected.push_back(static_cast<unsigned char>(c));
        expected.push_back(0);
    }
    expected.insert(expected.end(), 12, 0);  // a picture entry without a bitmap: 0 × 0, no PNG
    EXPECT_EQ(StoredBytes(info), expected);
}

TEST(CQKSerializeDocInfoTest, EntriesRoundTripInOrderAndWriteBackUnchanged)
{
    CQKSerializeDocInfo info;
    // The list holds the cases a careless container would lose: a name used twice, an empty value
    // and a picture between texts.
    info.AddString(L"Title", L"first");
    info.AddString(L"Subject", L"");
    info.AddString(L"Author", L"Ren\u00E9e \xD83D\xDE00");  // a character beyond the BMP as its two units
    info.AddString(L"Title", L"second");
    info.AddBitmap(L"PreviewImage", nullptr);
    info.AddString(L"Picture format", L"2");
    Bytes const written = StoredBytes(info);

    CQKSerializeDocInfo back;
    ASSERT_TRUE(Read(written, back));
    EXPECT_EQ(Describe(back), Describe(info));
    EXPECT_STREQ(static_cast<CQKDocInfoStringItem*>(back.GetItem(L"Title"))->GetString(), L"first");
    EXPECT_NE(back.GetItem(L"Picture format"), nullptr);
    // Comparing the stored bytes covers what Describe leaves out, such as the picture's record.
    EXPECT_EQ(StoredBytes(back), written);
}

TEST(CQKSerializeDocInfoTest, ReadsExactlyTheEntriesTheCountAnnounces)
{
    Bytes one = ListHeader(1);
    PutTextEntry(one, u"A", u"b");
    CQKSerializeDocInfo info;
    ASSERT_TRUE(Read(one, info));
    EXPECT_EQ(Describe(info), std::vector<std::wstring>{L"A=b"});

    // Entry i has i letters as its value, from none to nine, so a lost, swapped or shifted entry
    // changes the description.
    CQKSerializeDocInfo ten;
    for (int i = 0; i < 10; ++i)
        ten.AddString(std::to_wstring(i).c_str(), std::wstring(static_cast<std::size_t>(i), L'v').c_str());
    CQKSerializeDocInfo tenBack;
    ASSERT_TRUE(Read(StoredBytes(ten), tenBack));
    EXPECT_EQ(Describe(tenBack), Describe(ten));
}

TEST(CQKSerializeDocInfoTest, ACountOfZeroOrBelowIsAnEmptyListAndTheMarkerIsNotChecked)
{
    // Zero and negative counts succeed with the sentinel directly behind the header, so the count
    // must not be turned into a huge unsigned number.
    for (QKLong count : {0, -1, std::numeric_limits<QKLong>::min()}) {
        SCOPED_TRACE(count);
        CQKSerializeDocInfo info;
        EXPECT_TRUE(Read(ListHeader(count), info));
        EXPECT_EQ(info.GetCount(), 0u);
    }
    // Any marker is accepted on reading; the entry behind it is still read as usual.
    Bytes otherMarker = ListHeader(1, static_cast<QKLong>(0xDEADBEEF));
    PutTextEntry(otherMarker, u"Title", u"t");
    CQKSerializeDocInfo info;
    EXPECT_TRUE(Read(otherMarker, info));
    EXPECT_EQ(Describe(info), std::vector<std::wstring>{L"Title=t"});
}

TEST(CQKSerializeDocInfoTest, ReadingAppendsToTheEntriesAlreadyThere)
{
    CQKSerializeDocInfo info;
    info.AddString(L"Title", L"old");
    Bytes bytes = ListHeader(1);
    PutTextEntry(bytes, u"Title", u"new");
    // Reading does not clear the list first. To load a fresh list, start with an empty object; an
    // entry of the same name is added beside the old one, not merged into it.
    ASSERT_TRUE(Read(bytes, info));
    EXPECT_EQ(Describe(info), (std::vector<std::wstring>{L"Title=old", L"Title=new"}));
}

TEST(CQKSerializeDocInfoTest, APictureThatDoesNotDecodeReadsAsNoneAndWritesTheEmptyRecord)
{
    // The record claims a 2 × 1 picture in 4 bytes that hold no image. The read must still step
    // over those 4 bytes, or the sentinel would not be found.
    Bytes bytes = ListHeader(1);
    PutInt(bytes, 1);
    PutText(bytes, u"PreviewImage");
    PutInt(bytes, 2);
    PutInt(bytes, 1);
    PutInt(bytes, 4);
    bytes.insert(bytes.end(), {'j', 'u', 'n', 'k'});

    CQKSerializeDocInfo info;
    ASSERT_TRUE(Read(bytes, info));
    ASSERT_EQ(info.GetCount(), 1u);
    auto const* picture = dynamic_cast<CQKDocInfoPictureItem const*>(info.GetItem(L"PreviewImage"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetContext(), nullptr);

    Bytes const written = StoredBytes(info);
    // Size and byte count are all written as 0: the claimed 2 × 1 is not kept once the picture is
    // lost. Reading and writing this again changes nothing more.
    EXPECT_EQ(Bytes(written.end() - 12, written.end()), Bytes(12, 0));
    CQKSerializeDocInfo again;
    ASSERT_TRUE(Read(written, again));
    EXPECT_EQ(StoredBytes(again), written);
}

TEST(CQKSerializeDocInfoTest, ADamagedListFailsWithTheArchivesErrorAndAppendsNothing)
{
    struct Case {
        char const* name;
        std::function<Bytes()> bytes;
        EQKArchError error;
    };
    // Announced and present byte counts are separate, so a picture can promise far more than
    // follows. 0xFFFFFFF0 would be -16 as a signed number; the expected error shows that it must
    // count as too large.
    auto withPicture = [](QKULong byteCount, std::size_t present) {
        Bytes b = ListHeader(1);
        PutInt(b, 1);
        PutText(b, u"PreviewImage");
        PutInt(b, 1);
        PutInt(b, 1);
        PutInt(b, static_cast<std::int32_t>(byteCount));
        b.insert(b.end(), present, 0x89);
        return b;
    };
    Case const cases[] = {
        {"marker and count cut short", [] { return Bytes{0x49, 0x50, 0x44, 0, 1, 0}; }, EQKArchError::CountTooLarge},
        {"a count beyond the bytes", [] {
             Bytes b = ListHeader(1000);
             PutTextEntry(b, u"Title", u"t");
             return b;
         }, EQKArchError::CountTooLarge},
        {"an entry type that cannot be stepped over", [] {
             // The first entry is valid, but type 2 has no known layout and so no known end. The
             // whole read fails, and the valid entry is not added either.
             Bytes b = ListHeader(2);
             PutTextEntry(b, u"Title", u"t");
             PutInt(b, 2);
             PutText(b, u"Title");
             PutText(b, u"t");
             return b;
         }, EQKArchError::InvalidValue},
        {"a name of an odd byte count", [] {
             // All three announced bytes are present, so the length check passes and the odd count
             // itself is the error: a UTF-16 unit takes two bytes.
             Bytes b = ListHeader(1);
             PutInt(b, 0);
             PutInt(b, 3);
             b.insert(b.end(), {'a', 0, 'b', 4, 0, 0, 0, 'x', 0});
             return b;
         }, EQKArchError::InvalidValue},
        {"a name longer than the bytes left", [] {
             // The length is positive and even, so only the comparison with the bytes left can
             // refuse it, before a buffer of that size is needed.
             Bytes b = ListHeader(1);
             PutInt(b, 0);
             PutInt(b, 0x7FFFFFF0);
             PutText(b, u"t");
             return b;
         }, EQKArchError::CountTooLarge},
        {"a text cut short", [] {
             // The name is complete, but the value announces 10 bytes and only 2 follow.
             Bytes b = ListHeader(1);
             PutInt(b, 0);
             PutText(b, u"Title");
             PutInt(b, 10);
             b.insert(b.end(), {'a', 0});
             return b;
         }, EQKArchError::CountTooLarge},
        {"a picture longer than the bytes left", [&] { return withPicture(0xFFFFFFF0u, 8); }, EQKArchError::CountTooLarge},
        {"a picture record cut short", [] {
             // The record ends after the first of its three numbers, leaving no second dimension
             // and no byte count.
             Bytes b = ListHeader(1);
             PutInt(b, 1);
             PutText(b, u"PreviewImage");
             PutInt(b, 2);
             return b;
         }, EQKArchError::CountTooLarge},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CQKSerializeDocInfo info;
        info.AddString(L"Title", L"kept");
        Bytes bytes = c.bytes();
        // Read would not do here: its sentinel adds 4 bytes, enough to complete the count that the
        // six-byte header cuts short.
        auto load = LoadArchive(bytes);
        info.Serialize(load.get());
        EXPECT_EQ(load->GetError(), c.error);
        // Only the entry from before the read is left, even where a good entry preceded the
        // damage, so new entries may join the list only after the whole list was read.
        EXPECT_EQ(Describe(info), std::vector<std::wstring>{L"Title=kept"});
    }
}

TEST(CQKSerializeDocInfoTest, LookUpAndRemoveTakeTheFirstEntryOfAName)
{
    CQKSerializeDocInfo info;
    info.AddString(L"Title", L"one");
    info.AddString(L"Title", L"two");
    // A null name and value are stored as empty strings, so this entry is found under the empty
    // name and described as "=".
    info.AddString(nullptr, nullptr);
    info.AddString(L"Author", L"a");

    // Names are compared with their case, so "title" does not find "Title".
    EXPECT_EQ(info.GetItem(L"title"), nullptr);
    EXPECT_NE(info.GetItem(L""), nullptr);
    EXPECT_TRUE(info.RemoveItem(L"Title"));
    EXPECT_EQ(Describe(info), (std::vector<std::wstring>{L"Title=two", L"=", L"Author=a"}));
    EXPECT_FALSE(info.RemoveItem(L"Manager"));
    // An unsigned argument selects removal by index. Three entries are left, with indexes 0 to 2,
    // so 3 is just past the end and nothing is removed; 1 is the nameless entry.
    EXPECT_FALSE(info.RemoveItem(3u));
    EXPECT_TRUE(info.RemoveItem(1u));
    EXPECT_EQ(Describe(info), (std::vector<std::wstring>{L"Title=two", L"Author=a"}));
}

} // namespace
