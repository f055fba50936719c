/*
 * Drives CQKApplicationRestoreController::DoRestore over the autosave copies that an earlier
 * session left behind. CrashedSession autosaves two documents and then calls Relaunch, so their
 * entries and copies are what the next launch finds. A FixedAnswer delegate then decides what
 * happens to them, and a StandInBridge holds the documents that get opened. The tests compare the
 * entry list in CQKAutosaveStore, the copy files on disk and the bridge's documents. The
 * controller is given only the delegate's address, so the delegate has to outlive the DoRestore
 * call.
 */
#include "CQKApplicationRestoreController.h"

#include "AppTestSupport.h"
#include "CQKApplication.h"
#include "CQKApplicationAutosaveController.h"
#include "CQKAutosaveStore.h"
#include "IQKRestoreDelegate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using apptest::TextDocument;

// Answers every record with one action, and remembers what it was offered.
class FixedAnswer : public IQKRestoreDelegate {
public:
    FixedAnswer(QKLong action, bool proceed) : m_action(action), m_proceed(proceed) {}
    bool WaitForUserReaction(std::vector<CQKDocRestoreInfo>& records) override
    {
        ++calls;
        // Copied before the loop writes the answers, so offered shows the records as the
        // controller passed them in, including the action they had by default.
        offered = records;
        for (CQKDocRestoreInfo& record : records)
            record.m_Action = m_action;
        // False stands for a user who declined; the actions written above must then have no
        // effect.
        return m_proceed;
    }
    int calls = 0;
    std::vector<CQKDocRestoreInfo> offered;

private:
    QKLong m_action;
    bool m_proceed;
};

// Ties the process-wide application to a bridge of this fixture for the length of one test, and
// remembers where the two copies of the simulated session were written.
class RestoreTest : public apptest::IsolatedUserFolders {
protected:
    void SetUp() override
    {
        IsolatedUserFolders::SetUp();
        m_application = static_cast<CQKApplication*>(IQKApplication::GetApplication());
        m_application->SetBridge(&m_bridge);
    }
    void TearDown() override
    {
        // The application outlives the fixture while m_bridge is a member of it, so the pointer
        // must be cleared before the member is destroyed.
        m_application->SetBridge(nullptr);
        IsolatedUserFolders::TearDown();
    }

    // A session that leaves one untitled document and one saved document
    // with unsaved changes behind, as a crash would.
    void CrashedSession()
    {
        CQKApplicationAutosaveController controller;
        TextDocument untitled;
        TextDocument named;
        // The path given here is also the key the named document is listed under, as the lookups
        // by that path further down show. The untitled document has no path and is listed under
        // UntitledKey(1).
        named.SetName(Wide(Root() / "plan.wqm").c_str(), static_cast<EQKDocumentFileType>(1));
        named.Controller().SetPathFileName(Wide(Root() / "plan.wqm").c_str());
        controller.AddDocument(&untitled);
        controller.AddDocument(&named);
        untitled.Edit("untitled work");
        named.Edit("plan work");
        controller.AutosaveAllDocuments();
        // The paths are taken while the documents still exist; the tests need them after both are
        // gone.
        m_untitledCopy = untitled.GetAutosaveCopyPath();
        m_namedCopy = named.GetAutosaveCopyPath();
        // Both documents are taken out before they and the controller go out of scope. Removing
        // them leaves their entries and copies in place, which is what makes this look like a
        // crash and not like an orderly close.
        controller.RemoveDocument(&untitled);
        controller.RemoveDocument(&named);
        Relaunch();
    }

    apptest::StandInBridge m_bridge;
    CQKApplication* m_application = nullptr;
    std::wstring m_untitledCopy;
    std::wstring m_namedCopy;
};

TEST_F(RestoreTest, WithoutADelegateNothingIsRead)
{
    CrashedSession();
    CQKApplicationRestoreController controller;
    // With no one to ask, nothing is restored and both entries stay listed for a later launch.
    EXPECT_FALSE(controller.DoRestore());
    EXPECT_EQ(CQKAutosaveStore::Keys().size(), 2u);
}

TEST_F(RestoreTest, EntriesWhoseCopiesAreGoneAreDroppedAndOnlyTheOthersOffered)
{
    CrashedSession();
    // Only the file goes; its entry is still listed, so DoRestore has to notice that the copy is
    // missing.
    fs::remove(Bytes(m_namedCopy));
    CQKApplicationRestoreController controller;
    FixedAnswer keep(qkRestoreKeep, true);
    controller.SetDelegate(&keep);
    // The delegate agreed to proceed, yet the result is false: the result tells whether a document
    // was restored, and keeping an entry restores none.
    EXPECT_FALSE(controller.DoRestore());
    ASSERT_EQ(keep.offered.size(), 1u);
    // The record carries the raw store key, not the name shown to users, which DisplayName derives
    // from it.
    EXPECT_EQ(keep.offered[0].m_Name, CQKAutosaveStore::UntitledKey(1));
    EXPECT_EQ(keep.offered[0].m_Path, m_untitledCopy);
    // Because offered was copied before the answer, this checks the controller's own default: an
    // entry the delegate leaves alone is kept.
    EXPECT_EQ(keep.offered[0].m_Action, qkRestoreKeep);

    // Kept entries come back at the next launch unchanged.
    Relaunch();
    // One key is left of the two: the named entry was dropped in the first run and must not return
    // after the relaunch.
    EXPECT_EQ(CQKAutosaveStore::Keys(), std::vector<std::wstring>{CQKAutosaveStore::UntitledKey(1)});
    FixedAnswer again(qkRestoreKeep, true);
    controller.SetDelegate(&again);
    controller.DoRestore();
    EXPECT_EQ(again.offered.size(), 1u);
    EXPECT_TRUE(fs::exists(Bytes(m_untitledCopy)));

    // With nothing left the delegate is not asked.
    fs::remove(Bytes(m_untitledCopy));
    // Answers with restore, so that a wrongly offered record would not pass quietly as a kept one.
    FixedAnswer never(qkRestoreRestore, true);
    controller.SetDelegate(&never);
    EXPECT_FALSE(controller.DoRestore());
    EXPECT_EQ(never.calls, 0);
    EXPECT_TRUE(CQKAutosaveStore::Keys().empty());
}

TEST_F(RestoreTest, ADelegateThatDeclinesChangesNothing)
{
    CrashedSession();
    CQKApplicationRestoreController controller;
    // Pairs the most destructive action with a refusal. If DoRestore looked at the actions before
    // the result, the entries and copies would be gone.
    FixedAnswer declines(qkRestoreDelete, false);
    controller.SetDelegate(&declines);
    EXPECT_FALSE(controller.DoRestore());
    EXPECT_EQ(CQKAutosaveStore::Keys().size(), 2u);
    EXPECT_TRUE(fs::exists(Bytes(m_untitledCopy)));
    EXPECT_TRUE(m_bridge.documents.empty());
}

TEST_F(RestoreTest, DeleteRemovesTheEntryAndTheCopy)
{
    CrashedSession();
    CQKApplicationRestoreController controller;
    FixedAnswer remove(qkRestoreDelete, true);
    controller.SetDelegate(&remove);
    // Deleting succeeds here, but no document was opened, so the result is still false.
    EXPECT_FALSE(controller.DoRestore());
    EXPECT_TRUE(CQKAutosaveStore::Keys().empty());
    EXPECT_TRUE(Copies().empty());
    // Looks at the list again after a relaunch, since the removal has to last beyond the running
    // session.
    Relaunch();
    EXPECT_TRUE(CQKAutosaveStore::Keys().empty());
}

// The list lives in the preferences: a path there that is not one of our
// copies is dropped from it and never opened nor deleted.
TEST_F(RestoreTest, ListedPathsThatAreNotOurCopiesAreDroppedAndNeverDeleted)
{
    CrashedSession();
    fs::path const folder = fs::path(Bytes(m_untitledCopy)).parent_path();
    fs::path const outside = Root() / "precious.txt";
    std::ofstream(outside) << "keep me";
    // The name has the form of a real copy and the place is right, but it is a symbolic link to a
    // file elsewhere. Following it would expose the target to being opened or deleted.
    fs::path const lookalike = folder / "AutosaveABCDEF.wqmt";
    fs::create_symlink(outside, lookalike);
    fs::path const misnamed = folder / "notes.txt";
    std::ofstream(misnamed) << "not a copy";
    // The path begins with the autosave folder as text, but the ".." step leads beside it, so a
    // plain prefix comparison would accept it.
    fs::path const escaping = folder / ".." / "AutosaveQWERTY.wqmt";
    std::ofstream(escaping) << "beside the folder";
    struct Entry {
        std::wstring key;
        fs::path path;
    };
    Entry const entries[] = {{L"outside", outside}, {L"link", lookalike}, {L"misnamed", misnamed},
                             {L"escaping", escaping}};
    for (Entry const& entry : entries) {
        // Record takes any path; the ownership check belongs to IsOwnCopy and DeleteCopy, which
        // must both refuse it here.
        ASSERT_TRUE(CQKAutosaveStore::Record(entry.key, Wide(entry.path)));
        EXPECT_FALSE(CQKAutosaveStore::IsOwnCopy(Wide(entry.path))) << entry.path;
        EXPECT_FALSE(CQKAutosaveStore::DeleteCopy(Wide(entry.path))) << entry.path;
    }
    EXPECT_TRUE(CQKAutosaveStore::IsOwnCopy(m_untitledCopy));

    CQKApplicationRestoreController controller;
    FixedAnswer remove(qkRestoreDelete, true);
    controller.SetDelegate(&remove);
    controller.DoRestore();
    // Six entries are listed, two from the session and four recorded above, and only the first two
    // reach the delegate.
    EXPECT_EQ(remove.offered.size(), 2u);  // the two real copies
    EXPECT_TRUE(CQKAutosaveStore::Keys().empty());
    // symlink_status looks at the link itself. A plain exists would follow it and report on the
    // target instead.
    for (Entry const& entry : entries)
        EXPECT_TRUE(fs::exists(fs::symlink_status(entry.path))) << entry.path;
    EXPECT_TRUE(fs::exists(outside));
}

// A session killed while it autosaved leaves copies no entry lists. The
// next launch removes those; not a listed copy, not one a live writer still
// holds, not one made a moment ago, and nothing not named as our copies.
TEST_F(RestoreTest, UnlistedCopiesADeadSessionLeftGoAtTheNextLaunch)
{
    CrashedSession();
    // Sets the last write an hour back, so that a file's recent date is not what protects it from
    // the cleanup.
    auto age = [](fs::path const& path) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    std::wstring const stray = CQKAutosaveStore::CreateCopyFile();
    std::wstring const fresh = CQKAutosaveStore::CreateCopyFile();
    int lock = -1;
    // The lock stays held through DoRestore and stands for another process that is still writing
    // its copy.
    std::wstring const writing = CQKAutosaveStore::CreateLockedCopyFile(lock);
    ASSERT_GE(lock, 0);
    fs::path const misnamed = AutosaveFolder() / "notes.txt";
    std::ofstream(misnamed) << "not a copy";
    fs::path const outside = Root() / "precious.txt";
    std::ofstream(outside) << "keep me";
    fs::path const lookalike = AutosaveFolder() / "AutosaveABCDEF.wqmt";
    fs::create_symlink(outside, lookalike);
    // The fresh copy is left out on purpose: its recent date alone must save it. The others are
    // aged, so each has to survive, or go, for a different reason.
    for (std::wstring const& copy : {stray, writing, m_untitledCopy, m_namedCopy})
        age(Bytes(copy));
    age(misnamed);

    CQKApplicationRestoreController controller;
    FixedAnswer keep(qkRestoreKeep, true);
    controller.SetDelegate(&keep);
    controller.DoRestore();
    // The unlisted files are never offered; the delegate sees just the two listed copies.
    EXPECT_EQ(keep.offered.size(), 2u);
    EXPECT_FALSE(fs::exists(Bytes(stray)));
    for (std::wstring const& kept : {fresh, writing, m_untitledCopy, m_namedCopy})
        EXPECT_TRUE(fs::exists(Bytes(kept))) << Bytes(kept);
    EXPECT_TRUE(fs::exists(misnamed));
    EXPECT_TRUE(fs::exists(fs::symlink_status(lookalike)));

    // Its writer gone, the copy it held goes too; so does any stray when no
    // age is asked for.
    CQKAutosaveStore::ReleaseCopyLock(lock);
    // ReleaseCopyLock takes the variable by reference and resets it to -1, the value that stands
    // for no lock.
    EXPECT_EQ(lock, -1);
    // With an age of zero the date protects nothing. The two removed are writing, now unlocked,
    // and fresh; stray went during DoRestore.
    EXPECT_EQ(CQKAutosaveStore::RemoveUnlistedCopies(std::chrono::seconds(0)), 2);
    EXPECT_FALSE(fs::exists(Bytes(writing)));
    EXPECT_FALSE(fs::exists(Bytes(fresh)));
    EXPECT_EQ(Copies().size(), 4u);  // the two listed copies, the note, the link
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(RestoreTest, ARestoredDocumentIsModifiedAndKeepsItsCopyUntilAutosavedAgain)
{
    CrashedSession();
    CQKApplicationRestoreController controller;
    FixedAnswer restore(qkRestoreRestore, true);
    controller.SetDelegate(&restore);
    // The one answer in this fixture that yields true: documents were really opened.
    EXPECT_TRUE(controller.DoRestore());
    ASSERT_EQ(m_bridge.documents.size(), 2u);

    TextDocument* untitled = nullptr;
    TextDocument* named = nullptr;
    // Tells the two apart by their contents, so the test does not depend on the order in which
    // they were opened.
    for (auto const& document : m_bridge.documents)
        (document->contents == "untitled work" ? untitled : named) = document.get();
    ASSERT_NE(untitled, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->contents, "plan work");

    // The untitled document gets its display name, not the store key and not the path of the copy
    // it was read from.
    EXPECT_STREQ(untitled->GetPathFileName(), L"Untitled1.wqzv");
    EXPECT_STREQ(named->GetPathFileName(), Wide(Root() / "plan.wqm").c_str());
    for (TextDocument* document : {untitled, named}) {
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(document->IsRestored());
        EXPECT_TRUE(document->Controller().mark);
    }

    // A second crash now loses nothing: both copies are still listed.
    Relaunch();
    EXPECT_EQ(*CQKAutosaveStore::Lookup(CQKAutosaveStore::UntitledKey(1)), m_untitledCopy);
    EXPECT_EQ(*CQKAutosaveStore::Lookup(Wide(Root() / "plan.wqm")), m_namedCopy);
    EXPECT_TRUE(fs::exists(Bytes(m_untitledCopy)));

    // The next autosave replaces the copy under the same key.
    CQKApplicationAutosaveController autosave;
    autosave.AddDocument(untitled);
    // New text makes the next copy differ from the old one, so the contents check below can tell
    // them apart.
    untitled->Edit("more untitled work");
    autosave.AutosaveAllDocuments();
    EXPECT_EQ(untitled->GetAutosaveKey(), CQKAutosaveStore::UntitledKey(1));
    auto const replaced = CQKAutosaveStore::Lookup(CQKAutosaveStore::UntitledKey(1));
    ASSERT_TRUE(replaced);
    // The replacement is a new file at a new path. The key stays, the entry moves to the new path,
    // and only the old file is deleted.
    EXPECT_NE(*replaced, m_untitledCopy);
    EXPECT_FALSE(fs::exists(Bytes(m_untitledCopy)));
    EXPECT_EQ(apptest::ReadAll(Bytes(*replaced)), "more untitled work");
    // The bridge's document outlives the local autosave controller, so it is taken out before the
    // controller goes.
    autosave.RemoveDocument(untitled);

    // Saving the other one drops its copy and entry.
    named->SetName(Wide(Root() / "plan.wqm").c_str(), static_cast<EQKDocumentFileType>(1));
    // Writes the recovered text to plan.wqm, a file that did not exist until now, because the
    // earlier session only autosaved.
    ASSERT_TRUE(named->Save());
    EXPECT_FALSE(CQKAutosaveStore::Lookup(Wide(Root() / "plan.wqm")));
    EXPECT_FALSE(fs::exists(Bytes(m_namedCopy)));
    EXPECT_EQ(apptest::ReadAll(Root() / "plan.wqm"), "plan work");
}

TEST_F(RestoreTest, ACopyThatCannotBeOpenedStaysForALaterLaunch)
{
    CrashedSession();
    // Makes the bridge refuse to open documents. The delegate chose restore, so only the failure
    // keeps the entries and copies.
    m_bridge.failOpen = true;
    CQKApplicationRestoreController controller;
    FixedAnswer restore(qkRestoreRestore, true);
    controller.SetDelegate(&restore);
    EXPECT_FALSE(controller.DoRestore());
    EXPECT_EQ(CQKAutosaveStore::Keys().size(), 2u);
    EXPECT_TRUE(fs::exists(Bytes(m_untitledCopy)));
}

TEST(CQKApplicationRestoreControllerTest, UntitledKeysShowAsUntitled)
{
    // The number is carried over from the key: 3 gives Untitled3.wqzv. Any other key, such as the
    // path below, comes back unchanged.
    EXPECT_EQ(CQKApplicationRestoreController::DisplayName(CQKAutosaveStore::UntitledKey(3)), L"Untitled3.wqzv");
    EXPECT_EQ(CQKApplicationRestoreController::DisplayName(L"/home/u/plan.wqm"), L"/home/u/plan.wqm");
    EXPECT_EQ(&CQKApplicationRestoreController::GetSharedApplicationRestoreController(),
              &CQKApplicationRestoreController::GetSharedApplicationRestoreController());
}

}  // namespace
