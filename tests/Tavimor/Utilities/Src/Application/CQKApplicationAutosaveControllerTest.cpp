/*
 * Checks when the autosave controller runs its timer, what a tick writes, and how copies and their
 * listed entries follow a document through edits, saves and failures. Most tests call OnTick or
 * AutosaveAllDocuments directly; where real time matters, RunUntil and RunFor turn the fixture's
 * private main context. The results are read from the document's counters, the copies on disk and
 * the autosave store. Documents are removed from the controller before they go out of scope.
 */
#include "CQKApplicationAutosaveController.h"

#include "AppTestSupport.h"
#include "CQKAutosaveStore.h"
#include "CQKPreferencesArch.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <functional>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using apptest::TextDocument;

// Each test turns a main context of its own, so the controller's timer
// fires only while the test runs it.
class AutosaveTest : public apptest::IsolatedUserFolders {
protected:
    void SetUp() override
    {
        IsolatedUserFolders::SetUp();
        m_context = g_main_context_new();
        // Must come before a test builds its controller, so that a source attached to the thread's
        // default context lands in this one.
        g_main_context_push_thread_default(m_context);
    }
    void TearDown() override
    {
        // Pops before dropping the reference, mirroring SetUp. The controllers are locals of the
        // test bodies and are already gone by now.
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
        IsolatedUserFolders::TearDown();
    }

    // The monotonic clock counts microseconds, hence the division; changes to the wall clock do
    // not move a deadline.
    static gint64 NowMs() { return g_get_monotonic_time() / 1000; }

    bool RunUntil(std::function<bool()> const& done, int milliseconds)
    {
        gint64 const deadline = NowMs() + milliseconds;
        while (!done() && NowMs() < deadline) {
            // FALSE keeps an iteration from blocking, so the loop dispatches what is ready and
            // returns to the deadline check. The short sleep below avoids spinning.
            while (g_main_context_iteration(m_context, FALSE)) {
            }
            g_usleep(1000);
        }
        // Asks once more, so a condition met in the last round before the deadline still counts.
        return done();
    }
    void RunFor(int milliseconds)
    {
        // The condition is never met, so the loop runs for the whole time.
        RunUntil([] { return false; }, milliseconds);
    }

    static std::optional<std::wstring> Entry(std::wstring const& key) { return CQKAutosaveStore::Lookup(key); }

private:
    GMainContext* m_context = nullptr;
};

TEST_F(AutosaveTest, TimerRunsWhileEnabledWithADocumentAndAPositiveInterval)
{
    CQKApplicationAutosaveController controller;
    // The defaults: enabled, with an interval of 180, yet no timer until a document arrives.
    EXPECT_TRUE(controller.GetEnabled());
    EXPECT_EQ(controller.GetAutosaveInterval(), 180);
    EXPECT_FALSE(controller.IsTimerRunning());

    TextDocument document;
    // Null is ignored both ways: adding it does not start the timer, and removing it does not stop
    // a running one.
    controller.AddDocument(nullptr);
    EXPECT_FALSE(controller.IsTimerRunning());
    controller.AddDocument(&document);
    EXPECT_TRUE(controller.IsTimerRunning());
    controller.RemoveDocument(nullptr);
    EXPECT_TRUE(controller.IsTimerRunning());
    controller.RemoveDocument(&document);
    EXPECT_FALSE(controller.IsTimerRunning());
    EXPECT_TRUE(controller.GetDocuments().empty());

    // The list is empty by now, yet enabling starts the timer. So an empty list stops it at the
    // moment of removal but does not hold it back here.
    controller.SetEnabled(true);
    EXPECT_TRUE(controller.IsTimerRunning());
    controller.SetEnabled(false);
    EXPECT_FALSE(controller.IsTimerRunning());

    EXPECT_EQ(controller.GetNextUntitledID(), 1);
    EXPECT_EQ(controller.GetNextUntitledID(), 2);
    // The path is only expected to read back as given.
    controller.SetFolderPath(L"/kept/but/unused");
    EXPECT_STREQ(controller.GetFolderPath(), L"/kept/but/unused");
}

TEST_F(AutosaveTest, AnIntervalOfZeroIsAutosaveOff)
{
    CQKApplicationAutosaveController controller;
    TextDocument document;
    controller.AddDocument(&document);
    ASSERT_TRUE(controller.IsTimerRunning());

    // A negative interval is clamped, so -5 reads back as 0 and stops the timer. Enabling again
    // does not bring it back.
    controller.SetAutosaveInterval(-5);
    EXPECT_EQ(controller.GetAutosaveInterval(), 0);
    EXPECT_FALSE(controller.IsTimerRunning());
    controller.SetEnabled(true);
    EXPECT_FALSE(controller.IsTimerRunning());

    document.Edit("changed");
    // Even a tick called by hand must write nothing at interval 0, so the rule cannot rest on the
    // stopped timer alone.
    controller.OnTick();
    RunFor(50);
    EXPECT_EQ(document.autosaveCalls, 0);

    // A new period takes effect at once.
    controller.SetAutosaveInterval(60);
    EXPECT_TRUE(controller.IsTimerRunning());
    // The document is declared after the controller and so is destroyed first; removing it keeps
    // the controller from holding a pointer to a dead object.
    controller.RemoveDocument(&document);
}

TEST_F(AutosaveTest, ATickWithAutosaveOffWritesNothing)
{
    CQKApplicationAutosaveController controller;
    TextDocument document;
    controller.AddDocument(&document);
    document.Edit("changed");
    controller.SetEnabled(false);
    controller.OnTick();
    EXPECT_EQ(document.autosaveCalls, 0);
    EXPECT_TRUE(Copies().empty());

    // The edit made while autosave was off is still pending, so the first tick after enabling
    // writes it.
    controller.SetEnabled(true);
    controller.OnTick();
    EXPECT_EQ(document.autosaveCalls, 1);
    controller.OnTick();
    EXPECT_EQ(document.autosaveCalls, 1) << "unchanged since the last autosave";
    controller.RemoveDocument(&document);
}

// A tick that comes while the window layer runs a nested loop (an alert)
// or a change is open waits for the next one, so no copy is written from a
// model in the middle of a change.
TEST_F(AutosaveTest, ATickTheGuardRefusesWritesNothingAndTheNextOneWrites)
{
    CQKApplicationAutosaveController controller;
    TextDocument document;
    controller.AddDocument(&document);
    document.Edit("changed");
    bool busy = true;
    // The guard returns true to let a tick through. It captures busy by reference, so changing the
    // variable is enough to open it.
    controller.SetTickGuard([&] { return !busy; });
    controller.OnTick();
    EXPECT_EQ(document.autosaveCalls, 0);
    EXPECT_TRUE(Copies().empty());
    busy = false;
    controller.OnTick();
    EXPECT_EQ(document.autosaveCalls, 1);
    controller.RemoveDocument(&document);
}

TEST_F(AutosaveTest, UnderTheMainLoopAChangedDocumentIsWrittenOncePerIntervalAndListed)
{
    CQKApplicationAutosaveController controller;
    // The shortest positive interval keeps the test brief; the 3000 ms limits below leave room for
    // a late tick.
    controller.SetAutosaveInterval(1);
    TextDocument document;
    controller.AddDocument(&document);
    document.Edit("first words");

    ASSERT_TRUE(RunUntil([&] { return document.writes == 1; }, 3000));
    RunFor(1300);  // at least one more tick: nothing changed, nothing written
    EXPECT_EQ(document.writes, 1);
    // Autosaving does not count as saving: the document stays modified, and only the mark for
    // changes since the last autosave is cleared.
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.IsModifiedAfterAutosave());

    std::wstring const key = document.GetAutosaveKey();
    EXPECT_EQ(key, CQKAutosaveStore::UntitledKey(1));
    auto const first = Entry(key);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, document.GetAutosaveCopyPath());
    EXPECT_EQ(apptest::ReadAll(Bytes(*first)), "first words");

    document.Edit("second words");
    ASSERT_TRUE(RunUntil([&] { return document.writes == 2; }, 3000));
    // The same key, a new copy, and the previous copy gone.
    EXPECT_EQ(document.GetAutosaveKey(), key);
    auto const second = Entry(key);
    ASSERT_TRUE(second);
    // A new path shows that the second copy was not written over the first, so a good copy exists
    // until its successor is complete.
    EXPECT_NE(*second, *first);
    EXPECT_EQ(apptest::ReadAll(Bytes(*second)), "second words");
    EXPECT_FALSE(fs::exists(Bytes(*first)));
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_EQ(CQKAutosaveStore::Keys().size(), 1u);
    controller.RemoveDocument(&document);
}

TEST_F(AutosaveTest, CopiesArePrivateAndUnpredictable)
{
    CQKApplicationAutosaveController controller;
    TextDocument a;
    TextDocument b;
    controller.AddDocument(&a);
    controller.AddDocument(&b);
    a.Edit("a");
    b.Edit("b");
    controller.AutosaveAllDocuments();

    struct stat info {};
    // lstat examines the entry itself, so a symbolic link would not be mistaken for its target.
    ASSERT_EQ(::lstat(AutosaveFolder().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: 0700 is access for the owner
    // alone, as is 0600 for the files below.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(AutosaveFolder().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A set merges equal names, so a size of 2 proves that the copies are named differently.
    std::set<std::string> names;
    for (fs::path const& copy : Copies()) {
        ASSERT_EQ(::lstat(copy.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(copy.extension(), ".wqmt");
        names.insert(copy.filename().string());
    }
    EXPECT_EQ(names.size(), 2u);
    EXPECT_NE(a.GetAutosaveKey(), b.GetAutosaveKey());
    controller.RemoveDocument(&a);
    controller.RemoveDocument(&b);
}

TEST_F(AutosaveTest, AnOpenFolderIsClosedAndAForeignLinkRefused)
{
    fs::create_directories(AutosaveFolder());
    ::chmod(AutosaveFolder().c_str(), 0777);
    // Asking for the folder is what tightens it: the existing directory goes from 0777 to 0700.
    auto const folder = CQKAutosaveStore::Folder();
    ASSERT_TRUE(folder);
    struct stat info {};
    ASSERT_EQ(::lstat(folder->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The real folder has to go first to free its name for the link.
    fs::remove_all(AutosaveFolder());
    fs::create_directories(Root() / "elsewhere");
    fs::create_directory_symlink(Root() / "elsewhere", AutosaveFolder());
    // The link leads to a usable directory and is still refused, and without a folder no copy file
    // is created: its path comes back empty.
    EXPECT_FALSE(CQKAutosaveStore::Folder());
    EXPECT_TRUE(CQKAutosaveStore::CreateCopyFile().empty());
}

TEST_F(AutosaveTest, ADocumentWithAPathIsListedUnderItAndSavingDropsTheCopy)
{
    CQKApplicationAutosaveController controller;
    fs::path const target = Root() / "plan.wqm";
    TextDocument document;
    // The file name and the controller's path are set separately, and both name the target, as for
    // a document opened from disk.
    document.SetName(Wide(target).c_str(), static_cast<EQKDocumentFileType>(1));
    document.Controller().SetPathFileName(Wide(target).c_str());
    controller.AddDocument(&document);
    document.Edit("draft");
    controller.AutosaveAllDocuments();
    ASSERT_TRUE(Entry(Wide(target)));
    std::wstring const copy = document.GetAutosaveCopyPath();
    ASSERT_TRUE(fs::exists(Bytes(copy)));

    // The copy's path was noted beforehand so that the file can still be checked after the save
    // has dropped its entry.
    ASSERT_TRUE(document.Save());
    EXPECT_FALSE(Entry(Wide(target)));
    EXPECT_FALSE(fs::exists(Bytes(copy)));
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(document.IsModifiedAfterAutosave());
    // Nothing changed since the save, so this adds no write and the count stays at 1 + 1 = 2.
    controller.AutosaveAllDocuments();
    EXPECT_EQ(document.writes, 2) << "one autosave, one save";
    controller.RemoveDocument(&document);
}

TEST_F(AutosaveTest, AFailedAutosaveKeepsThePreviousCopyAndTriesAgain)
{
    CQKApplicationAutosaveController controller;
    TextDocument document;
    controller.AddDocument(&document);
    document.Edit("good");
    controller.AutosaveAllDocuments();
    std::wstring const good = document.GetAutosaveCopyPath();

    document.Edit("bad");
    document.failWrites = true;
    controller.AutosaveAllDocuments();
    EXPECT_TRUE(document.IsModifiedAfterAutosave());
    // The entry still names the earlier copy, so a failed attempt must not touch the listing
    // before its own file is written.
    EXPECT_EQ(*Entry(document.GetAutosaveKey()), good);
    EXPECT_EQ(apptest::ReadAll(Bytes(good)), "good");
    // One file means that the failed attempt left no partial copy behind.
    EXPECT_EQ(Copies().size(), 1u);

    document.failWrites = false;
    // No new edit is needed: the failure left the document marked as changed since its last good
    // autosave.
    controller.AutosaveAllDocuments();
    EXPECT_FALSE(document.IsModifiedAfterAutosave());
    controller.RemoveDocument(&document);
}

TEST_F(AutosaveTest, AnUntitledNumberStillListedFromAnEarlierSessionIsSkipped)
{
    // Recorded before the controller exists, as a leftover would be. Number 1 is then taken, so
    // the new document gets 2 and the old entry keeps its path.
    ASSERT_TRUE(CQKAutosaveStore::Record(CQKAutosaveStore::UntitledKey(1), L"/kept/copy.wqmt"));
    CQKApplicationAutosaveController controller;
    TextDocument document;
    controller.AddDocument(&document);
    document.Edit("new");
    controller.AutosaveAllDocuments();
    EXPECT_EQ(document.GetAutosaveKey(), CQKAutosaveStore::UntitledKey(2));
    EXPECT_EQ(*Entry(CQKAutosaveStore::UntitledKey(1)), L"/kept/copy.wqmt");
    controller.RemoveDocument(&document);
}

}  // namespace
