#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "KQSaveTarget.h"
#include "KQSaveWaiting.h"

namespace fs = std::filesystem;

TEST(KQSaveTargetTest, TheProposedNameIsTheTitleOfAnUntitledMapUnlessItIsTheDefault)
{
    struct SCase {
        wchar_t const* title;
        bool hasFile;
        wchar_t const* proposed;
    };
    for (SCase const row : {SCase{L"Garden plan", false, L"Garden plan"},
                            SCase{L"Main Idea", false, L"Untitled"},
                            SCase{L"", false, L"Untitled"},
                            SCase{L"Garden plan", true, L"Untitled"},
                            SCase{L"Two\u2028lines", false, L"Two lines"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.title)));
        EXPECT_EQ(ProposedSaveName(row.title, L"Untitled", row.hasFile, L"Main Idea"), row.proposed);
    }
}

TEST(KQSaveTargetTest, TheFileTypesExtensionIsAddedUnlessTheNameHasIt)
{
    EXPECT_EQ(WithExtension(L"/a/Plan", L"wqzv"), L"/a/Plan.wqzv");
    EXPECT_EQ(WithExtension(L"/a/Plan.wqzv", L"wqzv"), L"/a/Plan.wqzv");
    EXPECT_EQ(WithExtension(L"/a/Plan.WQZV", L"wqzv"), L"/a/Plan.WQZV");
    EXPECT_EQ(WithExtension(L"/a/Plan.txt", L"wqzv"), L"/a/Plan.txt.wqzv");
    EXPECT_EQ(WithExtension(L"/a.wqzv/.wqzv", L"wqzv"), L"/a.wqzv/.wqzv.wqzv");
    EXPECT_EQ(WithExtension(L"/a/Mine.wqzv", L"wqmt"), L"/a/Mine.wqzv.wqmt");
}

TEST(KQSaveTargetTest, TheFolderOfAPathKeepsItsLastSlash)
{
    EXPECT_EQ(FolderOfPath(L"/home/a/Plan.wqzv"), L"/home/a/");
    EXPECT_EQ(FolderOfPath(L"/Plan.wqzv"), L"/");
    EXPECT_EQ(FolderOfPath(L"Plan.wqzv"), L"");
}

// The reason names what stood in the way: a folder where the file was, a
// missing folder, a folder that takes no file; else the writer's reason.
TEST(KQSaveTargetTest, TheFailureReasonNamesWhatStoodInTheWay)
{
    fs::path const folder = fs::temp_directory_path() / ("kq-save-target-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Plan.wqzv");
    std::wstring const writer = L"not written";
    std::wstring const base = folder.wstring();
    EXPECT_NE(SaveFailureReason(base + L"/Plan.wqzv", writer).find(L"is a folder"), std::wstring::npos);
    EXPECT_NE(SaveFailureReason(base + L"/Gone/Plan.wqzv", writer).find(L"does not exist"), std::wstring::npos);
    EXPECT_NE(SaveFailureReason(L"/proc/Plan.wqzv", writer).find(L"takes no new file"), std::wstring::npos);
    EXPECT_EQ(SaveFailureReason(base + L"/Other.wqzv", writer), writer);
    // The probe leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

// Each waiting action belongs to the one save it waited for: it runs when
// that save wrote, and is gone after it whatever the result.
TEST(KQSaveWaitingTest, AWaitingActionRunsOnlyAfterAWrittenSaveAndOnlyOnce)
{
    struct SCase {
        bool written;
        int runs;
    };
    for (SCase const row : {SCase{true, 1}, SCase{false, 0}}) {
        SCOPED_TRACE(row.written);
        KQSaveWaiting waiting;
        int runs = 0;
        std::wstring saved;
        waiting.Wait([&](std::wstring const& path) {
            ++runs;
            saved = path;
        });
        EXPECT_TRUE(waiting.IsWaiting());
        waiting.SaveEnded(row.written, L"/tmp/Plan.wqzv");
        EXPECT_FALSE(waiting.IsWaiting());
        waiting.SaveEnded(true, L"/tmp/Later.wqzv");
        EXPECT_EQ(runs, row.runs);
        EXPECT_EQ(saved, row.runs != 0 ? L"/tmp/Plan.wqzv" : L"");
    }
}

// An action that starts another save does not run again at its end.
TEST(KQSaveWaitingTest, AnActionThatSavesAgainWaitsOnlyForItsOwnActions)
{
    KQSaveWaiting waiting;
    int runs = 0;
    waiting.Wait([&](std::wstring const&) {
        ++runs;
        waiting.SaveEnded(true, L"/tmp/Again.wqzv");
    });
    waiting.SaveEnded(true, L"/tmp/Plan.wqzv");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(waiting.IsWaiting());
}
