/*
 * Exercises a serialization manager by feeding it byte sequences and comparing the bytes, results
 * and hook calls that come back. The fixture fills one manager with seven journal items and a
 * document info item; the journal items log their hooks into a shared journal, which tests clear
 * between passes to look at one pass alone. Write captures a stored document, while Header,
 * PutItem and Document build input by hand, so counts, codes and lengths can be made to disagree.
 * A read goes through header, items and completion, and the tests check how far it got from the
 * journal. The last fixture repeats this with a real file in a temporary folder.
 */
#include "CQKSerializationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../../../Tavimor/Utilities/Files/ArchiveTestBytes.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKDocInfoStringItem.h"
#include "DocumentTestItems.h"

using namespace archive_test;
using namespace document_test;

namespace {

// Holds the same codes as kAscendingCodes in another order. Items are added in this order, so
// output in ascending order can only come from the manager's sorting.
constexpr QKLong kOtherCodes[] = {460, 30, 440, 60, 450, 420, 430};  // scrambled on purpose
constexpr QKLong kAscendingCodes[] = {30, 60, 420, 430, 440, 450, 460};

class SerializationManagerTest : public ::testing::Test {
protected:
    // The manager receives raw pointers, so the fixture keeps the objects alive: info as a member,
    // the journal items through unique_ptr. Growing the vector moves the pointers but not the
    // items, so addresses already added stay valid.
    void SetUp() override
    {
        MakeMapDocument(manager);
        manager.AddItem(&info);
        for (QKLong code : kOtherCodes) {
            items.push_back(std::make_unique<JournalItem>(code, journal));
            manager.AddItem(items.back().get());
        }
    }

    // The cast is unchecked. Pass only codes from kOtherCodes; code 1 belongs to info, which is
    // not a JournalItem.
    JournalItem& Item(QKLong code)
    {
        return *static_cast<JournalItem*>(manager.GetItemByCode(code));
    }

    // Runs a full pass, so the journal gains its hooks too. A failed pass is recorded as a test
    // failure, but the bytes stored so far are still returned.
    Bytes Write()
    {
        CQKArch store(nullptr, 0, CQKArch::smStore);
        EXPECT_EQ(1, manager.Serialize(&store, nullptr));
        return BytesOf(store);
    }

    // Bytes and archive stay in members so that LastArchive can examine the error after the call.
    // Each call replaces both, and LastArchive must not be used before the first one.
    int Read(Bytes bytes, int* newer = nullptr)
    {
        m_bytes = std::move(bytes);
        m_load = LoadArchive(m_bytes);
        return manager.Serialize(m_load.get(), newer);
    }
    CQKArch& LastArchive() { return *m_load; }

    // Matches a whole entry, hook and code together, such as "read 30".
    bool JournalHas(std::string const& entry) const
    {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    bool AnyAfterSerialize() const
    {
        return std::any_of(journal.begin(), journal.end(), [](std::string const& e) { return e.starts_with("after"); });
    }

    Journal journal;
    CQKSerializationManager manager;
    CQKDocInfoSerializationItem info;
    std::vector<std::unique_ptr<JournalItem>> items;

private:
    Bytes m_bytes;
    std::unique_ptr<CQKArch> m_load;
};

// The count is passed in rather than derived, so a test can announce more or fewer items than
// follow, or a negative number.
Bytes Header(QKLong version, QKLong count, QKLong type = CQKSerializationManager::kMapDocumentFileType)
{
    Bytes bytes;
    PutInt(bytes, type);
    PutInt(bytes, version);
    PutInt(bytes, count);
    return bytes;
}

// A journal item's record: its code, then its value.
void PutItem(Bytes& bytes, QKLong code)
{
    PutInt(bytes, code);
    PutInt(bytes, code + 1000);
}

// The count follows from the codes: {30, 999} gives a count of 2 and two 8-byte records, 30 with
// 1030 and 999 with 1999. Codes no item has get a record as well.
Bytes Document(std::initializer_list<QKLong> codes, QKLong version = 11)
{
    Bytes bytes = Header(version, static_cast<QKLong>(codes.size()));
    for (QKLong code : codes)
        PutItem(bytes, code);
    return bytes;
}

TEST_F(SerializationManagerTest, WritesTheMapDocumentHeaderThenTheItemsByCode)
{
    // The count is 8: the seven journal items plus info. Info comes first because its code is 1;
    // its record is that code, the list marker and an entry count of 0.
    Bytes expected{0x57, 0x51, 0x5A, 0x56, 0x0B, 0, 0, 0, 0x08, 0, 0, 0,
                   0x01, 0, 0, 0, 0x49, 0x50, 0x44, 0, 0, 0, 0, 0};
    for (QKLong code : kAscendingCodes)
        PutItem(expected, code);
    EXPECT_EQ(Write(), expected);
}

// Without setup the manager writes the default file type and version 4; MakeMapDocument changes
// these to the map type and version 11. The read version is -1 as long as nothing was read.
TEST(SerializationManagerHeaderTest, AManagerWithoutItemsWritesTheHeaderAlone)
{
    CQKSerializationManager neutral;
    EXPECT_EQ(neutral.GetReadVersion(), -1);
    CQKArch neutralStore(nullptr, 0, CQKArch::smStore);
    ASSERT_EQ(1, neutral.Serialize(&neutralStore, nullptr));
    EXPECT_EQ(BytesOf(neutralStore), (Bytes{0x63, 0x85, 0x89, 0x37, 4, 0, 0, 0, 0, 0, 0, 0}));

    CQKSerializationManager map;
    MakeMapDocument(map);
    CQKArch mapStore(nullptr, 0, CQKArch::smStore);
    ASSERT_EQ(1, map.Serialize(&mapStore, nullptr));
    EXPECT_EQ(BytesOf(mapStore), (Bytes{0x57, 0x51, 0x5A, 0x56, 0x0B, 0, 0, 0, 0, 0, 0, 0}));
}

// Every item's hooks over one pass: BeforeSerialize by ascending code,
// the pass itself (write or read) by ascending code, AfterSerialize by
// descending code.
Journal PassJournal(char const* pass)
{
    Journal journal;
    // The hook loop is the outer one: all seven "before" entries precede the first entry of the
    // pass itself. Info logs nothing, so a pass makes 21 entries.
    for (char const* hook : {"before", pass}) {
        for (QKLong code : kAscendingCodes)
            journal.push_back(std::string(hook) + " " + std::to_string(code));
    }
    for (auto code = std::rbegin(kAscendingCodes); code != std::rend(kAscendingCodes); ++code)
        journal.push_back("after " + std::to_string(*code));
    return journal;
}

TEST_F(SerializationManagerTest, HooksRunInAscendingAndDescendingCodeOrderWritingAndReading)
{
    Bytes written = Write();
    EXPECT_EQ(journal, PassJournal("write"));
    journal.clear();
    ASSERT_EQ(1, Read(written));
    EXPECT_EQ(journal, PassJournal("read"));
    EXPECT_EQ(Item(450).GetRead(), 1450);
}

// The hook for the end of the items runs once a read has read them all,
// before any item completes; never for a write or a read that failed.
TEST_F(SerializationManagerTest, TheEndOfTheItemsIsToldBetweenTheReadAndTheCompletion)
{
    auto const mark = [this] { journal.push_back("items read"); };
    CQKArch store(nullptr, 0, CQKArch::smStore);
    ASSERT_EQ(1, manager.Serialize(&store, nullptr, mark));
    EXPECT_FALSE(JournalHas("items read"));
    Bytes written = BytesOf(store);

    journal.clear();
    Bytes bytes = written;
    auto archive = LoadArchive(bytes);
    ASSERT_EQ(1, manager.Serialize(archive.get(), nullptr, mark));
    Journal expected = PassJournal("read");
    // The offset is 2 × 7 = 14, behind the "before" and "read" entries and right in front of
    // "after 460".
    expected.insert(expected.begin() + 2 * static_cast<std::ptrdiff_t>(std::size(kAscendingCodes)), "items read");
    EXPECT_EQ(journal, expected);

    journal.clear();
    // No item has code 999, so the read breaks off after item 30 and never reaches the end of the
    // items.
    Bytes unknown = Document({30, 999});
    auto failing = LoadArchive(unknown);
    EXPECT_EQ(0, manager.Serialize(failing.get(), nullptr, mark));
    EXPECT_FALSE(JournalHas("items read"));
}

TEST_F(SerializationManagerTest, VersionsAboveTheWriteVersionAreRefusedAsNewer)
{
    struct Case {
        QKLong version;
        int result;
        int newer;
    };
    // The write version is 11, so 12 is the first version refused, and 0 shows that old versions
    // are accepted. The read version is reported even for the refused document, so a caller can
    // tell which version it met.
    for (Case const& c : {Case{12, 0, 1}, Case{11, 1, 0}, Case{10, 1, 0}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.version);
        journal.clear();
        int newer = 0;
        EXPECT_EQ(Read(Document({30}, c.version), &newer), c.result);
        EXPECT_EQ(newer, c.newer);
        EXPECT_EQ(manager.GetReadVersion(), c.version);
        EXPECT_EQ(JournalHas("read 30"), c.result == 1);
        EXPECT_EQ(AnyAfterSerialize(), c.result == 1);
    }
    // A caller may pass null for the newer flag; the document is refused all the same.
    EXPECT_EQ(Read(Document({30}, 12), nullptr), 0);
}

TEST_F(SerializationManagerTest, OnlyTheApplicationTypeAndAddedTypesAreRead)
{
    Bytes other = Header(11, 1, CQKSerializationManager::kDefaultFileType);
    PutItem(other, 30);
    // 7 is neither of the flag's two answers, so any write to it would show. A foreign file type
    // must leave it alone, and the read version stays at -1 although the header carries 11.
    int newer = 7;
    EXPECT_EQ(Read(other, &newer), 0);
    EXPECT_EQ(newer, 7);
    EXPECT_EQ(manager.GetReadVersion(), -1);
    EXPECT_FALSE(JournalHas("read 30"));

    manager.AddApplicationReadFileType(CQKSerializationManager::kDefaultFileType);
    EXPECT_EQ(Read(other, &newer), 1);
    EXPECT_EQ(Item(30).GetRead(), 1030);
}

TEST_F(SerializationManagerTest, ItemsAreReadInTheOrderOfTheFile)
{
    // Item 30 comes before item 1, the reverse of what a write produces. The reader has to pick
    // each item by the code it finds, not by its own sorted order.
    Bytes bytes = Header(11, 2);
    PutItem(bytes, 30);
    PutInt(bytes, 1);
    // Item 1's list: marker, one entry, type 0, a name of 2 bytes ("T") and a value of 4 bytes
    // ("ab"). Lengths count bytes, two for each character.
    Bytes const title{0x49, 0x50, 0x44, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'T', 0, 4, 0, 0, 0, 'a', 0, 'b', 0};
    bytes.insert(bytes.end(), title.begin(), title.end());

    ASSERT_EQ(Read(bytes), 1);
    EXPECT_EQ(Item(30).GetRead(), 1030);
    auto const* entry = dynamic_cast<CQKDocInfoStringItem const*>(info.GetDocInfo().GetItem(L"T"));
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->GetString(), L"ab");
}

TEST_F(SerializationManagerTest, ACountOfZeroOrBelowReadsNoItem)
{
    // This entry must survive both passes: item 1 is not in the document, so its list is neither
    // cleared nor extended.
    info.GetDocInfo().AddString(L"Title", L"kept");
    for (QKLong count : {0, -3}) {
        SCOPED_TRACE(count);
        journal.clear();
        Bytes bytes = Header(11, count);
        PutItem(bytes, 30);  // not announced by the count
        EXPECT_EQ(Read(bytes), 1);
        EXPECT_FALSE(JournalHas("read 30"));
        // The read counts as successful, so the items are completed even though none was read.
        EXPECT_TRUE(JournalHas("after 30"));
        EXPECT_EQ(info.GetDocInfo().GetCount(), 1u);
    }
}

TEST_F(SerializationManagerTest, AnUnknownCodeFailsThereWithTheItemsBeforeItRead)
{
    EXPECT_EQ(Read(Document({30, 999, 60})), 0);
    EXPECT_TRUE(JournalHas("read 30"));
    EXPECT_FALSE(JournalHas("read 60"));
    EXPECT_FALSE(AnyAfterSerialize());
    // The error is left on the archive, where a caller can tell an unknown item from damaged
    // bytes. Item 30 keeps what it read; nothing is rolled back.
    EXPECT_EQ(LastArchive().GetError(), EQKArchError::UnknownClass);
}

TEST_F(SerializationManagerTest, DamagedDocumentsFailAndNoItemIsCompleted)
{
    struct Case {
        char const* name;
        std::function<Bytes()> bytes;
        // How item 60 misbehaves in this case; None leaves the failure to the bytes alone.
        JournalItem::Failure failure60;
    };
    using F = JournalItem::Failure;
    Case const cases[] = {
        {"an item code twice", [] { return Document({30, 60, 30}); }, F::None},
        {"a count beyond the bytes", [] {
             Bytes b = Header(11, 1000);
             PutItem(b, 30);
             return b;
         }, F::None},
        {"a header cut short", [] { return Bytes{0x57, 0x51, 0x5A, 0x56, 0x0B, 0}; }, F::None},
        {"an item code cut short", [] {
             // A record takes 8 bytes, so dropping 6 keeps only 2 of the 4 bytes of the second
             // code.
             Bytes b = Document({30, 60});
             b.resize(b.size() - 6);
             return b;
         }, F::None},
        {"an item that sets the archive's error", [] { return Document({30, 60, 420}); }, F::SetsError},
        {"an item that throws", [] { return Document({30, 60, 420}); }, F::Throws},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Item(60).FailWith(c.failure60);
        // An exception from an item must not leave Serialize: the throwing case expects the same 0
        // as the damaged bytes.
        EXPECT_EQ(Read(c.bytes()), 0);
        EXPECT_FALSE(AnyAfterSerialize());
        EXPECT_FALSE(JournalHas("read 420"));
        // The items live through all cases, so the failure is switched off again before the next
        // one.
        Item(60).FailWith(F::None);
    }
}

TEST_F(SerializationManagerTest, AWriteThatFailsAnswersZeroAndCompletesNoItem)
{
    // Item 440 throws after items with lower codes were written, so part of the document is
    // already in the archive when the write fails.
    Item(440).FailWith(JournalItem::Failure::Throws);
    CQKArch store(nullptr, 0, CQKArch::smStore);
    EXPECT_EQ(manager.Serialize(&store, nullptr), 0);
    EXPECT_FALSE(AnyAfterSerialize());
}

TEST_F(SerializationManagerTest, AFullDiskFailsTheWrite)
{
    // Small enough to sit in the stream's buffer until the end, and large
    // enough to meet the full disk on the way.
    for (std::size_t length : {std::size_t{10}, std::size_t{150'000}}) {
        SCOPED_TRACE(length);
        journal.clear();
        info.GetDocInfo().AddString(L"Comments", std::wstring(length, L'x').c_str());
        // On Linux this device opens normally but refuses every write for lack of space, hence the
        // check that the archive is open. With 10 characters the error appears only when the
        // buffer is flushed, so Serialize must flush before it answers.
        CQKArch full("/dev/full", CQKArch::smStore);
        ASSERT_TRUE(full.IsOpen());
        EXPECT_EQ(manager.Serialize(&full, nullptr), 0);
        EXPECT_FALSE(AnyAfterSerialize());
    }
}

class SerializationManagerFileTest : public SerializationManagerTest {
protected:
    void SetUp() override
    {
        SerializationManagerTest::SetUp();
        std::string pattern = ::testing::TempDir() + "docXXXXXX";
        // mkdtemp replaces the X's within the string itself, so pattern holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string PathOf(char const* name) const { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

TEST_F(SerializationManagerFileTest, AReaderOfTheLeadingItemStopsAfterItem1)
{
    info.GetDocInfo().AddString(L"Title", L"Plan");
    std::string const path = PathOf("map.wqzv");
    {
        // The block destroys the storing archive before the same path is opened for reading.
        CQKArch store(path.c_str(), CQKArch::smStore);
        ASSERT_EQ(manager.Serialize(&store, nullptr), 1);
    }

    // What a thumbnailer does: no kernels, only the header and item 1.
    CQKSerializationManager reader;
    // The reader has no items but still needs the map file type and version, or ReadHeader would
    // refuse the file.
    MakeMapDocument(reader);
    CQKDocInfoSerializationItem leading;
    CQKArch load(path.c_str(), CQKArch::smLoad);
    QKLong count = 0;
    ASSERT_TRUE(reader.ReadHeader(&load, nullptr, count));
    EXPECT_EQ(count, 8);
    QKLong code = 0;
    load >> code;
    ASSERT_EQ(code, CQKDocInfoSerializationItem::kCode);
    // The code was consumed by hand above, because an item's Serialize starts behind it, at the
    // list marker.
    leading.Serialize(&load);
    EXPECT_FALSE(load.HasError());
    auto const* title = dynamic_cast<CQKDocInfoStringItem const*>(leading.GetDocInfo().GetItem(L"Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetString(), L"Plan");
    QKLong next = 0;
    load >> next;
    // Item records carry no length, so finding the next code here proves that item 1 consumed
    // exactly its own bytes.
    EXPECT_EQ(next, 30);
}

} // namespace
