#include "DocumentModelFixture.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>

#include "CKQOpenDocument.h"
#include "CQKArch.h"
#include "CQKDocInfoPictureItem.h"
#include "CVJImageList.h"
#include "CQKDocInfoStringItem.h"
#include "CQKSerializationManager.h"
#include "CQKSerializeDocInfo.h"
#include "CQKMemoryFile.h"
#include "IQKMemoryFile.h"
#include "IQKSerializationItem.h"
#include "CKQViewManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KJClassID.h"
#include "KJProject.h"
#include "KJTreeItemManager.h"
#include "KJProjectManager.h"
#include "KQSingleHyperLink.h"
#include "QKKernelProperty.h"

namespace document_model_test {

using NativeFileTest = DocumentModelTest;

namespace {

std::unique_ptr<CKQDocument> Load(fs::path const& path, int& result, int& newer)
{
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    newer = 0;
    result = document->DoLoadDocument(WidePath(path), newer);
    return document;
}

// The bytes an item of the document writes, alone.
std::string ItemBytes(IQKSerializationItem& item)
{
    CQKArch store(nullptr, 0, CQKArch::smStore);
    item.Serialize(&store);
    store.Flush();
    auto const* data = static_cast<char const*>(store.GetMemoryFile()->GetBuffer());
    return std::string(data, store.GetLength());
}

void PutInt(std::string& bytes, std::size_t offset, std::int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

std::string GetLink(IKJTask* task)
{
    CKQSingleHyperLink links;
    if (!links.LoadString(task->GetHyperlink()) || links.GetByIdx(0) == nullptr)
        return {};
    std::wstring const& link = links.GetByIdx(0)->GetLink();
    return std::string(link.begin(), link.end());
}

void SetLink(IKJTask* task, fs::path const& target, EKQHyperLinkSaveMode mode)
{
    CKQSingleHyperLink links;
    links.Add(CKQHyperLink(WidePath(target), eKQHyperLinkFile, mode));
    task->SetHyperlink(links.MakeString(), -1);
}

}  // namespace

TEST_F(NativeFileTest, SaveThenLoadGivesTheMapBackWithNothingToUndo)
{
    auto document = NewMap();
    document->AddPage({0.0, 0.0});
    Rename(*document, L"Holiday");
    fs::path const path = File("two pages.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetFileName(), WidePath(path));

    std::string const bytes = ReadFile(path);
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 16), std::string("WQZV\x0B\0\0\0\x08\0\0\0\x01\0\0\0", 16));

    int result = 0;
    int newer = 0;
    auto loaded = Load(path, result, newer);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(newer, 0);
    EXPECT_EQ(loaded->GetLoadError(), CKQDocument::ELoadError::None);
    EXPECT_EQ(loaded->GetPageCount(), 2);
    EXPECT_EQ(loaded->GetDocumentTitle(), L"Holiday");
    EXPECT_FALSE(loaded->CanUndo());
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_EQ(loaded->GetFileName(), WidePath(path));
    EXPECT_EQ(loaded->GetViewManager()->GetPages().size(), 2u);

    // Saved again, the file holds the same bytes.
    ASSERT_EQ(loaded->DoSaveDocument(WidePath(path), L""), 0);
    EXPECT_TRUE(ReadFile(path) == bytes);
    auto again = Load(path, result, newer);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(again->GetPageCount(), 2);
    EXPECT_EQ(again->GetDocumentTitle(), L"Holiday");
}

// The file is read a part at a time: a map many times larger than the part
// held comes back whole, and saved again gives the same bytes.
TEST_F(NativeFileTest, AMapLargerThanTheReadWindowComesBackWhole)
{
    auto document = NewMap();
    IKJProject* page = document->GetPage(0);
    CKQBranchManager& branches = *KQBranchManagerOf(document->GetKernel());
    document->GetDocumentKernel()->BeginUpdate();
    for (int index = 0; index < 400; ++index) {
        IKQBranchPos* topic = branches.CreateBranchPos(branches.FindMainIdea(page), 0.0, 0.0, true, nullptr);
        ASSERT_NE(topic, nullptr);
        topic->GetBranch()->GetTask()->SetName(L"Topic " + std::to_wstring(index));
        topic->GetBranch()->GetTask()->SetNote(std::wstring(200, static_cast<wchar_t>(L'a' + index % 26)));
    }
    document->GetDocumentKernel()->EndUpdate();
    fs::path const path = File("large.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    std::string const bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 4 * CQKMemoryFile::kDefaultWindow);

    int result = 0;
    int newer = 0;
    auto loaded = Load(path, result, newer);
    ASSERT_EQ(result, 1);
    IKQBranch* central = KQBranchManagerOf(loaded->GetKernel())->FindMainIdea(loaded->GetPage(0))->GetBranch();
    EXPECT_EQ(central->GetTask()->GetSubTaskCount(), 400);
    ASSERT_EQ(loaded->DoSaveDocument(WidePath(path), L""), 0);
    EXPECT_TRUE(ReadFile(path) == bytes);
}

// The read records no history: what it made holds only its state, the
// history recording is on again afterwards, and the first edit is an undo
// step of its own that goes back to what the file held.
TEST_F(NativeFileTest, LoadingRecordsNoHistoryButTheNextEditIsUndoable)
{
    auto document = NewMap();
    Rename(*document, L"Read back");
    fs::path const path = File("history.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);

    int result = 0;
    int newer = 0;
    auto loaded = Load(path, result, newer);
    ASSERT_EQ(result, 1);
    CQKStateUndoManager* undo = loaded->GetStateUndoManager();
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_FALSE(loaded->CanUndo());
    EXPECT_EQ(undo->GetTouchedCount(), 0u);
    auto* central = dynamic_cast<CQKStateUndoObject*>(CentralTopic(*loaded));
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(central->GetRecordCount(), 1u);
    EXPECT_EQ(central->GetReferenceRecord(), central->GetWorkingRecord());

    Rename(*loaded, L"Edited");
    ASSERT_TRUE(loaded->CanUndo());
    ASSERT_TRUE(loaded->Undo());
    EXPECT_EQ(CentralTopic(*loaded)->GetName(), L"Read back");
    EXPECT_FALSE(loaded->CanUndo());
    ASSERT_TRUE(loaded->Redo());
    EXPECT_EQ(CentralTopic(*loaded)->GetName(), L"Edited");
}

TEST_F(NativeFileTest, AFailedSaveChangesNothingAndAnswersFailure)
{
    auto document = NewMap();
    fs::path const path = File("kept.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    std::string const before = ReadFile(path);
    Rename(*document, L"A change that does not fit");
    document->Autosave();
    ASSERT_EQ(Copies().size(), 1u);

    {
        // The disk fills after the header: the write itself fails.
        FileSizeLimit full(20);
        EXPECT_EQ(document->DoSaveDocument(WidePath(path), L""), 1);
    }
    EXPECT_EQ(document->DoSaveDocument(L"/dev/full", L""), 1);
    EXPECT_EQ(document->DoSaveDocument(WidePath(File("no such folder/map.wqzv")), L""), 1);

    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetFileName(), WidePath(path));
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_TRUE(CQKAutosaveStore::Lookup(WidePath(path)).has_value());
    EXPECT_EQ(fs::directory_iterator(File("")) == fs::directory_iterator(), false);
    // Nothing but the saved file is left in its folder.
    int files = 0;
    for ([[maybe_unused]] auto const& entry : fs::directory_iterator(File("")))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(NativeFileTest, LoadingFromAnotherFolderRebasesLinksThatFollowTheDocument)
{
    fs::create_directories(File("old"));
    fs::create_directories(File("new"));
    auto document = NewMap();
    document->AddPage({0.0, 0.0});
    Edit(*document, [&] {
        SetLink(CentralTopic(*document, 0), File("old/picture.png"), eKQHyperLinkSaveRelative);
        SetLink(CentralTopic(*document, 1), File("old/fixed.png"), eKQHyperLinkSaveAbsolute);
    });
    ASSERT_EQ(document->DoSaveDocument(WidePath(File("old/map.wqzv")), L""), 0);
    fs::copy_file(File("old/map.wqzv"), File("new/map.wqzv"));

    int result = 0;
    int newer = 0;
    auto moved = Load(File("new/map.wqzv"), result, newer);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(GetLink(CentralTopic(*moved, 0)), File("new/picture.png").string());
    EXPECT_EQ(GetLink(CentralTopic(*moved, 1)), File("old/fixed.png").string());
    EXPECT_FALSE(moved->CanUndo());
    // A loaded document autosaves under its own path.
    Rename(*moved, L"Moved");
    moved->Autosave();
    EXPECT_TRUE(CQKAutosaveStore::Lookup(WidePath(File("new/map.wqzv"))).has_value());
    moved.reset();
    EXPECT_FALSE(CQKAutosaveStore::Lookup(WidePath(File("new/map.wqzv"))).has_value());

    // An autosaved copy restored for the document keeps the links where the
    // document is, not where the copy lies.
    document->Autosave();
    auto const copy = CQKAutosaveStore::Lookup(WidePath(File("old/map.wqzv")));
    ASSERT_TRUE(copy.has_value());
    auto restored = std::make_unique<CKQDocument>();
    restored->Initialize();
    ASSERT_EQ(restored->LoadDocumentAs(*copy, WidePath(File("old/map.wqzv")), newer), 1);
    restored->Restore(WidePath(File("old/map.wqzv")).c_str());
    EXPECT_EQ(GetLink(CentralTopic(*restored, 0)), File("old/picture.png").string());
    EXPECT_EQ(restored->GetFileName(), WidePath(File("old/map.wqzv")));
    EXPECT_TRUE(restored->IsModified());
}

// A damaged file may hold a page whose tree names no object (-1): loaded
// from another folder, the links of the pages that have one still follow
// the document and the tree-less page is passed over.
TEST_F(NativeFileTest, RebasingLinksPassesOverAPageWithoutItsTree)
{
    fs::create_directories(File("old"));
    fs::create_directories(File("new"));
    auto document = NewMap();
    document->AddPage({0.0, 0.0});
    Edit(*document, [&] { SetLink(CentralTopic(*document, 1), File("old/picture.png"), eKQHyperLinkSaveRelative); });
    ASSERT_EQ(document->DoSaveDocument(WidePath(File("old/map.wqzv")), L""), 0);
    std::string bytes = ReadFile(File("old/map.wqzv"));

    // The first page's record: its class, its ID, then its tree's ID.
    auto* first = dynamic_cast<CKJProject*>(document->GetPage(0));
    ASSERT_NE(first, nullptr);
    std::string record(12, '\0');
    PutInt(record, 0, static_cast<std::int32_t>(KJClassID::Project));
    PutInt(record, 4, static_cast<std::int32_t>(first->GetID()));
    PutInt(record, 8, static_cast<std::int32_t>(first->GetTreeItemManagerIn()->GetID()));
    std::size_t const at = bytes.find(record);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(record, at + 1), std::string::npos);
    PutInt(bytes, at + 8, -1);
    WriteBytes(File("new/map.wqzv"), bytes);

    int result = 0;
    int newer = 0;
    auto moved = Load(File("new/map.wqzv"), result, newer);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(moved->GetPageCount(), 2);
    EXPECT_EQ(moved->GetPage(0)->GetTreeItemManager(), nullptr);
    EXPECT_EQ(GetLink(CentralTopic(*moved, 1)), File("new/picture.png").string());
}

// Where item 420 starts in the document's file: after the header, each
// item is its code and its own bytes, in ascending code order.
std::size_t PageItemStart(CKQDocument& document)
{
    std::size_t offset = 12;
    for (QKLong code : {1, 30, 60})
        offset += 4 + ItemBytes(*document.GetSerializationManager()->GetItemByCode(code)).size();
    return offset;
}

// The kernel lists the pages in one order, their records name another (a
// cycle of all four): the records win.
TEST_F(NativeFileTest, PagesComeBackInTheOrderTheirRecordsName)
{
    auto document = NewMap();
    for (int page = 1; page < 4; ++page)
        document->AddPage({0.0, 0.0});
    std::vector<std::wstring> const names = {L"A", L"B", L"C", L"D"};
    Edit(*document, [&] {
        for (int page = 0; page < 4; ++page)
            CentralTopic(*document, page)->SetName(names[static_cast<std::size_t>(page)]);
    });
    ASSERT_EQ(document->DoSaveDocument(WidePath(File("kernel order.wqzv")), L""), 0);
    std::string const kernelOrder = ReadFile(File("kernel order.wqzv"));
    std::size_t const kernelPart = PageItemStart(*document);

    // B, C, D, A: every page one place from where the kernel has it.
    CKJProjectManager* projects = KQProjectManagerOf(document->GetKernel());
    Edit(*document, [&] {
        for (int page = 0; page < 3; ++page)
            projects->Swap(document->GetPage(page), document->GetPage(page + 1));
    });
    std::vector<std::wstring> const cycled = {L"B", L"C", L"D", L"A"};
    for (int page = 0; page < 4; ++page)
        ASSERT_EQ(CentralTopic(*document, page)->GetName(), cycled[static_cast<std::size_t>(page)]);
    ASSERT_EQ(document->DoSaveDocument(WidePath(File("record order.wqzv")), L""), 0);
    std::string const recordOrder = ReadFile(File("record order.wqzv"));
    std::size_t const recordPart = PageItemStart(*document);

    WriteBytes(File("mixed.wqzv"), kernelOrder.substr(0, kernelPart) + recordOrder.substr(recordPart));
    int result = 0;
    int newer = 0;
    auto loaded = Load(File("mixed.wqzv"), result, newer);
    ASSERT_EQ(result, 1);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(CentralTopic(*loaded, page)->GetName(), cycled[static_cast<std::size_t>(page)]) << page;
    EXPECT_FALSE(loaded->CanUndo());
    EXPECT_FALSE(loaded->IsModified());

    // A file whose kernel and records agree keeps its order.
    auto same = Load(File("kernel order.wqzv"), result, newer);
    ASSERT_EQ(result, 1);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(CentralTopic(*same, page)->GetName(), names[static_cast<std::size_t>(page)]) << page;
}

TEST_F(NativeFileTest, StickyModeAndPictureFormatComeFromTheDocumentInformation)
{
    auto document = NewMap();
    KQBranchManagerOf(document->GetKernel())->SetAutomaticReposition();
    document->GetDocInfo().AddString(L"Picture format", L"2");
    EXPECT_FALSE(document->IsOldPictureSaveFmt());
    ASSERT_EQ(document->DoSaveDocument(WidePath(File("sticky.wqzv")), L""), 0);

    int result = 0;
    int newer = 0;
    auto loaded = Load(File("sticky.wqzv"), result, newer);
    ASSERT_EQ(result, 1);
    EXPECT_TRUE(KQBranchManagerOf(loaded->GetKernel())->IsAutomaticReposition());
    EXPECT_FALSE(loaded->IsOldPictureSaveFmt());
    auto const* savePath = dynamic_cast<CQKDocInfoStringItem*>(loaded->GetDocInfo().GetItem(L"Save path"));
    ASSERT_NE(savePath, nullptr);
    EXPECT_EQ(std::wstring(savePath->GetString()), WidePath(File("sticky.wqzv")));
}

// A damaged file is refused with its reason, without touching the file or
// the autosave copies, and without a crash under the sanitizers.
TEST_F(NativeFileTest, DamagedFilesAreRefusedWithAClearReason)
{
    auto document = NewMap();
    document->AddPage({0.0, 0.0});
    Rename(*document, L"Original");
    fs::path const good = File("good.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(good), L""), 0);
    document->Autosave();
    std::vector<fs::path> const copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    std::string const copyBytes = ReadFile(copies[0]);
    std::string const bytes = ReadFile(good);

    // Where each item starts: after the header, each item is its code and
    // its own bytes, in ascending code order.
    std::vector<std::size_t> starts;
    std::vector<QKLong> const codes = {1, 30, 60, 420, 430, 440, 450, 460};
    std::size_t offset = 12;
    for (QKLong code : codes) {
        starts.push_back(offset);
        IQKSerializationItem* item = document->GetSerializationManager()->GetItemByCode(code);
        ASSERT_NE(item, nullptr) << code;
        offset += 4 + ItemBytes(*item).size();
    }
    ASSERT_EQ(offset, bytes.size());

    struct SDamage {
        std::string name;
        std::string bytes;
        CKQDocument::ELoadError error;
        int newer;
    };
    std::vector<SDamage> cases;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::string const item = std::to_string(codes[i]);
        cases.push_back({"item " + item + " missing", bytes.substr(0, starts[i] + 4), CKQDocument::ELoadError::Damaged, 0});
        cases.push_back({"item " + item + " cut", bytes.substr(0, starts[i] + 9), CKQDocument::ELoadError::Damaged, 0});
    }
    for (std::size_t cut = 13; cut < bytes.size(); cut += bytes.size() / 97 + 1)
        cases.push_back({"cut at " + std::to_string(cut), bytes.substr(0, cut), CKQDocument::ELoadError::Damaged, 0});
    std::string inflated = bytes;
    PutInt(inflated, 8, 1000000);
    cases.push_back({"inflated item count", inflated, CKQDocument::ELoadError::Damaged, 0});
    std::string entries = bytes;
    PutInt(entries, starts[0] + 8, 0x7FFFFFFF);
    cases.push_back({"inflated entry count", entries, CKQDocument::ELoadError::Damaged, 0});
    std::string unknown = bytes;
    PutInt(unknown, starts[1], 999);
    cases.push_back({"unknown item", unknown, CKQDocument::ELoadError::Damaged, 0});
    std::string repeated = bytes;
    PutInt(repeated, 8, 9);
    repeated += bytes.substr(starts[2], starts[3] - starts[2]);
    cases.push_back({"repeated item", repeated, CKQDocument::ELoadError::Damaged, 0});
    std::string version = bytes;
    PutInt(version, 4, 12);
    cases.push_back({"version 12", version, CKQDocument::ELoadError::Newer, 1});
    std::string type = bytes;
    type[0] = 'X';
    cases.push_back({"another kind of file", type, CKQDocument::ELoadError::NotNative, 0});
    cases.push_back({"empty file", "", CKQDocument::ELoadError::Unreadable, 0});

    fs::path const damaged = File("damaged.wqzv");
    for (SDamage const& test : cases) {
        WriteBytes(damaged, test.bytes);
        int result = -1;
        int newer = 0;
        auto loaded = Load(damaged, result, newer);
        EXPECT_EQ(result, 0) << test.name;
        EXPECT_EQ(newer, test.newer) << test.name;
        EXPECT_EQ(loaded->GetLoadError(), test.error) << test.name;
        EXPECT_FALSE(loaded->IsModified()) << test.name;
        EXPECT_FALSE(loaded->IsProgressShown()) << test.name;
        loaded.reset();
        EXPECT_EQ(ReadFile(damaged), test.bytes) << test.name;
    }
    int result = -1;
    int newer = 0;
    auto missing = Load(File("missing.wqzv"), result, newer);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(missing->GetLoadError(), CKQDocument::ELoadError::Unreadable);
    fs::create_directory(File("folder.wqzv"));
    auto folder = Load(File("folder.wqzv"), result, newer);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder->GetLoadError(), CKQDocument::ELoadError::Unreadable);

    EXPECT_EQ(ReadFile(good), bytes);
    EXPECT_EQ(Copies(), copies);
    EXPECT_EQ(ReadFile(copies[0]), copyBytes);
}

TEST_F(NativeFileTest, AnUntitledDocumentKeepsOneNumberAndOneEntry)
{
    auto document = NewMap();
    Rename(*document, L"First");
    document->Autosave();
    std::vector<std::wstring> const keys = CQKAutosaveStore::Keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_NE(keys[0].find(CQKAutosaveStore::kUntitledMarker), std::wstring::npos);
    auto const first = CQKAutosaveStore::Lookup(keys[0]);
    ASSERT_TRUE(first.has_value());

    Rename(*document, L"Second");
    document->Autosave();
    EXPECT_EQ(CQKAutosaveStore::Keys(), keys);
    auto const second = CQKAutosaveStore::Lookup(keys[0]);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *first);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(WidePath(Copies()[0]), *second);
    EXPECT_EQ(document->GetFileName(), std::wstring());

    // The copy holds the last autosave.
    auto restored = std::make_unique<CKQDocument>();
    restored->Initialize();
    int newer = 0;
    ASSERT_EQ(restored->LoadDocumentAs(*second, L"", newer), 1);
    EXPECT_EQ(CentralTopic(*restored)->GetName(), L"Second");

    // Saved under a name, the untitled entry and its copy go.
    ASSERT_EQ(document->DoSaveDocument(WidePath(File("named.wqzv")), L""), 0);
    EXPECT_TRUE(CQKAutosaveStore::Keys().empty());
    EXPECT_TRUE(Copies().empty());
    Rename(*document, L"Third");
    document->Autosave();
    EXPECT_TRUE(CQKAutosaveStore::Lookup(WidePath(File("named.wqzv"))).has_value());
}

TEST_F(NativeFileTest, AFailedAutosaveKeepsThePreviousCopyListed)
{
    auto document = NewMap();
    Rename(*document, L"Kept");
    document->Autosave();
    std::vector<std::wstring> const keys = CQKAutosaveStore::Keys();
    ASSERT_EQ(keys.size(), 1u);
    auto const kept = CQKAutosaveStore::Lookup(keys[0]);
    ASSERT_TRUE(kept.has_value());
    std::string const keptBytes = ReadFile(*platform::filesystem::ToFileSystem(*kept));

    Rename(*document, L"Lost");
    {
        FileSizeLimit full(20);
        document->Autosave();
    }
    EXPECT_TRUE(document->IsModifiedAfterAutosave());
    EXPECT_EQ(CQKAutosaveStore::Lookup(keys[0]), kept);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(ReadFile(Copies()[0]), keptBytes);
}

TEST_F(NativeFileTest, ADocumentRemovesOnlyTheCopiesItWrote)
{
    fs::path const path = File("shared.wqzv");
    ASSERT_EQ(NewMap()->DoSaveDocument(WidePath(path), L""), 0);
    // A copy an earlier run left under the file's path, kept for the
    // restore offer.
    std::wstring const earlier = CQKAutosaveStore::CreateCopyFile();
    ASSERT_TRUE(CQKAutosaveStore::Record(WidePath(path), earlier));

    {
        int result = 0;
        int newer = 0;
        auto opened = Load(path, result, newer);
        ASSERT_EQ(result, 1);
    }
    {
        WriteBytes(File("broken.wqzv"), "WQZV");
        ASSERT_TRUE(CQKAutosaveStore::Record(WidePath(File("broken.wqzv")), earlier));
        int result = 0;
        int newer = 0;
        auto failed = Load(File("broken.wqzv"), result, newer);
        ASSERT_EQ(result, 0);
    }
    EXPECT_EQ(CQKAutosaveStore::Lookup(WidePath(path)), earlier);
    EXPECT_TRUE(fs::exists(*platform::filesystem::ToFileSystem(earlier)));

    {
        auto document = NewMap();
        Rename(*document, L"Written here");
        document->Autosave();
        EXPECT_EQ(Copies().size(), 2u);
    }
    // The untitled document's own copy went with it.
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_TRUE(fs::exists(*platform::filesystem::ToFileSystem(earlier)));
}

TEST_F(NativeFileTest, SavingOverAReadOnlyFileIsRefusedWithTheReason)
{
    auto document = NewMap();
    fs::path const path = File("read only.wqzv");
    ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    std::string const before = ReadFile(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Rename(*document, L"Changed since");

    EXPECT_EQ(document->DoSaveDocument(WidePath(path), L""), 1);
    EXPECT_EQ(document->GetSaveFailure(), CQKDocument::ESaveFailure::ReadOnly);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Saved by format code, the failure says why.
    CKQOpenDocument open;
    int newer = 0;
    ASSERT_EQ(open.DoLoadDocument(WidePath(path), newer), 1);
    EXPECT_EQ(open.DoSaveDocument(WidePath(path), L""), 1);
    EXPECT_EQ(open.GetLastError(), L"The file is read-only, so it was not replaced. Save the map under another name, "
                                   L"or allow changes to the file first.");
    EXPECT_EQ(ReadFile(path), before);

    // Allowed again, the same save goes through.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
    EXPECT_EQ(document->GetSaveFailure(), CQKDocument::ESaveFailure::None);
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(ReadFile(path), before);
}

namespace {

std::vector<fs::path> SaveTemporaries(fs::path const& folder, std::string const& name)
{
    std::vector<fs::path> found;
    for (auto const& entry : fs::directory_iterator(folder)) {
        std::string const file = entry.path().filename().string();
        if (file.starts_with("." + name + ".") && file.ends_with(".saving"))
            found.push_back(entry.path());
    }
    return found;
}

// As if the save had died long ago.
void Age(fs::path const& path)
{
    std::time_t const then = std::time(nullptr) - 3600;
    timespec const times[2] = {{then, 0}, {then, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

// A real save of a big map, killed by SIGKILL while its temporary file is
// being filled: the file is left beside the document, the document is as
// it was, and the next opening of the document, or its next save, removes
// what was left.
TEST_F(NativeFileTest, ASaveKilledBeforeItsRenameLeavesATemporaryThatTheNextOpeningOrSaveRemoves)
{
    fs::path const path = File("big.wqzv");
    std::string const name = path.filename().string();
    auto original = NewMap();
    ASSERT_EQ(original->DoSaveDocument(WidePath(path), L""), 0);
    std::string const saved = ReadFile(path);

    for (bool const reopen : {true, false}) {
        std::vector<fs::path> left;
        for (int attempt = 0; attempt < 10 && left.empty(); ++attempt) {
            pid_t const child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto document = NewMap();
                IKJProject* page = document->GetPage(0);
                CKQBranchManager& branches = *KQBranchManagerOf(document->GetKernel());
                document->GetDocumentKernel()->BeginUpdate();
                for (int index = 0; index < 400; ++index) {
                    IKQBranchPos* topic = branches.CreateBranchPos(branches.FindMainIdea(page), 0.0, 0.0, true, nullptr);
                    topic->GetBranch()->GetTask()->SetNote(std::wstring(2000, L'n'));
                }
                document->GetDocumentKernel()->EndUpdate();
                // Saved over and over, each time into a temporary of its
                // own, so a save is under way whenever the parent looks.
                for (;;)
                    document->DoSaveDocument(WidePath(path), L"");
            }
            // Killed as soon as a temporary of the document has bytes in it.
            auto const start = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
                std::vector<fs::path> const writing = SaveTemporaries(File(""), name);
                std::error_code error;
                if (!writing.empty() && fs::file_size(writing[0], error) > 0 && !error)
                    break;
                usleep(200);
            }
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            left = SaveTemporaries(File(""), name);
            // Killed just after a rename: the document is the child's now.
            if (left.empty())
                WriteBytes(path, saved);
        }
        ASSERT_EQ(left.size(), 1u) << "the killed save's temporary beside the document";
        EXPECT_GT(fs::file_size(left[0]), 0u);
        // The child may have finished earlier saves; the document is whole
        // either way.
        int result = 0;
        int newer = 0;
        auto check = Load(path, result, newer);
        ASSERT_EQ(result, 1);
        check.reset();
        EXPECT_EQ(SaveTemporaries(File(""), name), left) << "too fresh to tell from a save just starting";

        Age(left[0]);
        auto document = NewMap();
        if (reopen) {
            document = Load(path, result, newer);
            EXPECT_EQ(result, 1);
        } else {
            EXPECT_EQ(document->DoSaveDocument(WidePath(path), L""), 0);
        }
        EXPECT_TRUE(SaveTemporaries(File(""), name).empty()) << (reopen ? "opened" : "saved");
        EXPECT_TRUE(fs::exists(path));
        WriteBytes(path, saved);
    }
}

// Property 297 chooses the picture a saved file carries for file managers:
// 1 (the default) a picture of the page, 2 the chosen picture of the
// background list, anything else none.
TEST_F(NativeFileTest, TheSavedFileCarriesThePreviewItsDocumentAsksFor)
{
    auto document = NewMap();
    auto* chosen = new GYBMContext;
    ASSERT_TRUE(chosen->Create(24, 16, GYPF_ARGB_PREMULTIPLIED));
    int const chosenID = document->GetBackgroundPictures()->AddNewImage(chosen);
    struct Case {
        int kind;
        int pictureID;
        int width;  // of the preview read back; 0 for none
        int height;
    };
    for (Case const c : {Case{1, -1, 640, 480}, Case{0, -1, 0, 0}, Case{2, chosenID, 24, 16}, Case{2, 12345, 0, 0},
                         Case{3, chosenID, 0, 0}, Case{1, -1, 640, 480}}) {
        Edit(*document, [&] {
            auto* properties = KQPropertiesOf(document->GetKernel());
            properties->SetPropertyValue(297, c.kind);
            properties->SetPropertyValue(298, c.pictureID);
        });
        fs::path const path = File("preview.wqzv");
        ASSERT_EQ(document->DoSaveDocument(WidePath(path), L""), 0) << c.kind;
        int result = 0;
        int newer = 0;
        auto loaded = Load(path, result, newer);
        ASSERT_EQ(result, 1) << c.kind;
        auto const* entry = dynamic_cast<CQKDocInfoPictureItem const*>(loaded->GetDocInfo().GetItem(L"PreviewImage"));
        if (c.width == 0) {
            EXPECT_EQ(entry, nullptr) << c.kind << " " << c.pictureID;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.kind;
        GYBMContext const* preview = entry->GetContext();
        ASSERT_NE(preview, nullptr) << c.kind;
        EXPECT_EQ(preview->GetWidth(), c.width) << c.kind;
        EXPECT_EQ(preview->GetHeight(), c.height) << c.kind;
    }
}

}  // namespace document_model_test

namespace document_model_test {

// A child process autosaves a named document in a loop and reports each
// completed autosave through a pipe; it is killed at a random moment. The
// listed copy must then load and hold the last reported autosave (or the
// one after it, completed but not yet reported).
TEST_F(NativeFileTest, AutosaveKilledAtRandomMomentsLeavesTheLastCompletedCopy)
{
    fs::path const path = File("killed.wqzv");
    std::wstring const key = WidePath(path);
    std::srand(53);
    // Each round starts from an empty autosave folder and no entry, also
    // after a child that died before it reported anything.
    auto clearRound = [&] {
        if (auto const listed = CQKAutosaveStore::Lookup(key))
            CQKAutosaveStore::DeleteCopy(*listed);
        CQKAutosaveStore::Forget(key);
        for (fs::path const& stray : Copies())
            fs::remove(stray);
        // Saved now, so that the next child's entries are not overwritten by
        // this process's older view of the preferences.
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, L"Document Model Test");
    };
    for (int round = 0; round < 6; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t const child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            auto document = NewMap();
            if (document->DoSaveDocument(key, L"") != 0)
                _exit(1);
            for (int n = 1;; ++n) {
                Rename(*document, L"Autosave " + std::to_wstring(n));
                document->Autosave();
                if (document->IsModifiedAfterAutosave())
                    _exit(2);
                if (write(report[1], &n, sizeof n) != sizeof n)
                    _exit(3);
            }
        }
        close(report[1]);
        usleep(static_cast<useconds_t>(20000 + std::rand() % 80000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " status " << status;
        int last = 0;
        for (int n = 0; read(report[0], &n, sizeof n) == sizeof n;)
            last = n;
        close(report[0]);
        if (last == 0) {
            clearRound();  // killed before it reported an autosave
            continue;
        }

        // What the next session finds (this process reads the preferences
        // afresh: its store was dropped at the end of the last round).
        auto const copy = CQKAutosaveStore::Lookup(key);
        ASSERT_TRUE(copy.has_value()) << "round " << round;
        auto restored = std::make_unique<CKQDocument>();
        restored->Initialize();
        int newer = 0;
        ASSERT_EQ(restored->LoadDocumentAs(*copy, key, newer), 1) << "round " << round;
        std::wstring const name = CentralTopic(*restored)->GetName();
        EXPECT_TRUE(name == L"Autosave " + std::to_wstring(last) || name == L"Autosave " + std::to_wstring(last + 1))
            << "round " << round << " after " << last;
        // Beside the listed copy may lie the one being written when the
        // child died and the previous one it had not yet removed; neither is
        // listed, and the next session removes them.
        EXPECT_LE(Copies().size(), 3u);
        CQKAutosaveStore::RemoveUnlistedCopies(std::chrono::seconds(0));
        ASSERT_EQ(Copies().size(), 1u) << "round " << round;
        EXPECT_EQ(WidePath(Copies()[0]), *copy);
        restored.reset();
        clearRound();
    }
}

}  // namespace document_model_test
