// A save never replaces a file the user may not change, and the temporary
// file a save killed before its rename leaves is removed by a later save of
// the same file, never while a save still holds it and never a file that
// is not ours.

#include "CQKSafeFileSave.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace safe_file_save_test {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kLongAgo{3600};

// The file as a save that died an hour ago left it.
void MakeOld(fs::path const& path)
{
    timespec const times[2] = {{std::time(nullptr) - kLongAgo.count(), 0}, {std::time(nullptr) - kLongAgo.count(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::set<std::string> Names(fs::path const& folder)
{
    std::set<std::string> names;
    for (auto const& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The temporary files a save of "name" makes, as they are found there.
std::vector<fs::path> Temporaries(fs::path const& folder, std::string const& name)
{
    std::vector<fs::path> found;
    for (auto const& entry : fs::directory_iterator(folder)) {
        std::string const file = entry.path().filename().string();
        if (file.starts_with("." + name + ".") && file.ends_with(".saving"))
            found.push_back(entry.path());
    }
    return found;
}

TEST(CQKSafeFileSave, AFileTheUserMayNotChangeIsRefusedAndStaysAsItWas)
{
    struct Case {
        mode_t mode;
        bool refused;
    };
    // Root may write any file; one without any write permission is still
    // one the user made read-only.
    for (Case const c : {Case{0444, true}, Case{0400, true}, Case{0555, true}, Case{0644, false}, Case{0600, false},
                         Case{0200, false}}) {
        ScratchFolder folder;
        WriteWholeFile(folder.Path("map"), {'o', 'l', 'd'});
        ASSERT_EQ(::chmod(folder.Path("map").c_str(), c.mode), 0);
        {
            CQKSafeFileSave save(folder.WidePath("map"));
            EXPECT_EQ(save.IsReady(), !c.refused) << std::oct << c.mode;
            EXPECT_EQ(save.GetProblem() == CQKSafeFileSave::EProblem::ReadOnly, c.refused) << std::oct << c.mode;
            if (save.IsReady()) {
                ASSERT_TRUE(save.Write("new"));
                EXPECT_TRUE(save.Commit());
            } else {
                EXPECT_FALSE(save.Commit());
            }
        }
        struct stat info {};
        ::stat(folder.Path("map").c_str(), &info);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << "the file keeps its permissions";
        ::chmod(folder.Path("map").c_str(), 0600);
        EXPECT_EQ(ReadWholeFile(folder.Path("map")), c.refused ? (Bytes{'o', 'l', 'd'}) : (Bytes{'n', 'e', 'w'}))
            << std::oct << c.mode;
        EXPECT_EQ(Names(folder.Root()), (std::set<std::string>{"map"})) << "no temporary left";
    }
}

TEST(CQKSafeFileSave, OnlyOurStaleTemporariesOfTheTargetGo)
{
    ScratchFolder folder;
    WriteWholeFile(folder.Path("doc.wqzv"), {'d'});
    fs::create_directory(folder.Path("elsewhere"));
    WriteWholeFile(folder.Path("elsewhere/old"), {'o'});
    MakeOld(folder.Path("elsewhere/old"));

    std::string const stale = ".doc.wqzv.Ab12Cd.saving";
    std::string const fresh = ".doc.wqzv.Xy34Zw.saving";
    std::string const locked = ".doc.wqzv.Qq11Rr.saving";
    std::string const foreign = ".doc.wqzv.Nb99Uu.saving";
    // Named so, but not files a save of doc.wqzv makes.
    std::vector<std::string> const notOurs = {
        ".other.wqzv.Ab12Cd.saving", ".doc.wqzv.Ab12C.saving",  ".doc.wqzv.Ab12Cde.saving", ".doc.wqzv.Ab-2Cd.saving",
        "doc.wqzv.Ab12Cd.saving",    ".doc.wqzv.Ab12Cd",        ".doc.wqzv.Ab12Cd.saving~", ".doc.wqzv.Ab12Cd.sav",
        ".doc.wqzv..Ab12Cd.saving",  ".doc.wqz.Ab12Cd.saving",
    };
    for (std::string const& name : notOurs) {
        WriteWholeFile(folder.Path(name), {'x'});
        MakeOld(folder.Path(name));
    }
    for (std::string const& name : {stale, fresh, locked, foreign})
        WriteWholeFile(folder.Path(name), Bytes(4096, 'x'));
    for (std::string const& name : {stale, locked, foreign})
        MakeOld(folder.Path(name));
    // A folder and a link of the very name are not files of ours either.
    fs::create_directory(folder.Path(".doc.wqzv.Dd12Ee.saving"));
    MakeOld(folder.Path(".doc.wqzv.Dd12Ee.saving"));
    fs::create_symlink(folder.Path("elsewhere/old"), folder.Path(".doc.wqzv.Ln12Kk.saving"));
    MakeOld(folder.Path(".doc.wqzv.Ln12Kk.saving"));
    // Another user's file: only where this user can give one away.
    if (::chown(folder.Path(foreign).c_str(), 65534, 65534) == 0)
        MakeOld(folder.Path(foreign));
    else
        fs::remove(folder.Path(foreign));

    // A save still running holds its file locked.
    int const holder = ::open(folder.Path(locked).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    std::set<std::string> const before = Names(folder.Root());
    EXPECT_EQ(CQKSafeFileSave::RemoveStaleTemporaries(folder.WidePath("doc.wqzv")), 1);
    std::set<std::string> expected = before;
    expected.erase(stale);
    EXPECT_EQ(Names(folder.Root()), expected);
    EXPECT_FALSE(fs::exists(folder.Path(stale)));
    EXPECT_TRUE(fs::exists(folder.Path(fresh))) << "a fresh one may be a save just starting";
    EXPECT_TRUE(fs::exists(folder.Path(locked))) << "a save still running";
    EXPECT_TRUE(fs::exists(folder.Path("elsewhere/old"))) << "a link is never followed";

    // Let go, the locked one goes as soon as it is old enough.
    ::close(holder);
    EXPECT_EQ(CQKSafeFileSave::RemoveStaleTemporaries(folder.WidePath("doc.wqzv")), 1);
    EXPECT_FALSE(fs::exists(folder.Path(locked)));
    EXPECT_TRUE(fs::exists(folder.Path(fresh)));
    EXPECT_EQ(CQKSafeFileSave::RemoveStaleTemporaries(folder.WidePath("doc.wqzv"), std::chrono::seconds(0)), 1);
    EXPECT_FALSE(fs::exists(folder.Path(fresh)));
    for (std::string const& name : notOurs)
        EXPECT_TRUE(fs::exists(folder.Path(name))) << name;
    EXPECT_EQ(ReadWholeFile(folder.Path("doc.wqzv")), (Bytes{'d'}));
}

// A writer killed before its rename, for real: the child fills the
// temporary file and dies by SIGKILL before it commits.
TEST(CQKSafeFileSave, ASaveKilledBeforeItsRenameLeavesAFileTheNextSaveRemoves)
{
    ScratchFolder folder;
    WriteWholeFile(folder.Path("map"), {'o', 'l', 'd'});
    // Through a link, as a document opened by its link is saved.
    fs::create_symlink("map", folder.Path("link"));
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CQKSafeFileSave save(folder.WidePath("link"));
        if (!save.IsReady() || !save.Write(std::string(1 << 20, 'n')))
            ::_exit(1);
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    std::vector<fs::path> const left = Temporaries(folder.Root(), "map");
    ASSERT_EQ(left.size(), 1u) << "the killed save's file, beside the file the link leads to";
    EXPECT_EQ(fs::file_size(left[0]), std::uintmax_t{1} << 20);
    EXPECT_EQ(ReadWholeFile(folder.Path("map")), (Bytes{'o', 'l', 'd'}));

    // Just after, it might still be a save starting elsewhere: kept.
    {
        CQKSafeFileSave save(folder.WidePath("map"));
        ASSERT_TRUE(save.IsReady());
        EXPECT_TRUE(fs::exists(left[0]));
        // Our own save is locked while it lives, whatever its age.
        fs::path const own(platform::filesystem::ToFileSystem(save.GetTemporaryPath()).value());
        MakeOld(own);
        EXPECT_EQ(CQKSafeFileSave::RemoveStaleTemporaries(folder.WidePath("map"), std::chrono::seconds(0)), 1);
        EXPECT_TRUE(fs::exists(own));
        EXPECT_FALSE(fs::exists(left[0])) << "nobody holds the killed one";
        ASSERT_TRUE(save.Write("new"));
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_EQ(Names(folder.Root()), (std::set<std::string>{"link", "map"}));

    // Once it is old, the next save of the file removes it by itself.
    WriteWholeFile(left[0], Bytes(1 << 16, 'x'));
    MakeOld(left[0]);
    {
        CQKSafeFileSave save(folder.WidePath("link"));
        ASSERT_TRUE(save.IsReady());
        EXPECT_FALSE(fs::exists(left[0]));
        ASSERT_TRUE(save.Write("newer"));
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_EQ(Names(folder.Root()), (std::set<std::string>{"link", "map"}));
    EXPECT_EQ(ReadWholeFile(folder.Path("map")), (Bytes{'n', 'e', 'w', 'e', 'r'}));
}

}  // namespace safe_file_save_test
