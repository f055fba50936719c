/*
 * Checks that CanonicalDocumentPath brings different spellings of one file's name to the same
 * absolute path, and that a name it cannot use comes back with a reason. Each test gets its own
 * folder on disk, holding a file and a symlink to it, which the fixture removes afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "KQDocumentPath.h"

namespace fs = std::filesystem;

namespace {

class KQDocumentPathTest : public ::testing::Test {
protected:
    KQDocumentPathTest()
    {
        // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/ventomap-docpath-XXXXXX";
        folder = mkdtemp(pattern);
        fs::create_directory(folder / "maps");
        std::ofstream(folder / "maps" / "Plan.wqzv") << "x";
        fs::create_symlink(folder / "maps" / "Plan.wqzv", folder / "Link.wqzv");
    }
    ~KQDocumentPathTest() override { fs::remove_all(folder); }

    fs::path folder;
};

}  // namespace

TEST_F(KQDocumentPathTest, EveryNameOfAFileGivesOneCanonicalPath)
{
    std::wstring const real = (folder / "maps" / "Plan.wqzv").wstring();
    for (fs::path const& name : {folder / "maps" / "Plan.wqzv", folder / "Link.wqzv",
                                 folder / "maps" / ".." / "maps" / "." / "Plan.wqzv"}) {
        SCOPED_TRACE(name);
        SKQDocumentPath const found = CanonicalDocumentPath(name.string());
        EXPECT_EQ(found.refusal, EKQPathRefusal::None);
        EXPECT_EQ(found.path, real);
    }
    // The working folder belongs to the whole process, so it is put back before the fixture
    // deletes the folder it points into.
    fs::path const before = fs::current_path();
    fs::current_path(folder / "maps");
    EXPECT_EQ(CanonicalDocumentPath("Plan.wqzv").path, real);
    fs::current_path(before);
}

TEST_F(KQDocumentPathTest, AMissingFileKeepsItsAbsoluteNameAndBadNamesAreRefused)
{
    SKQDocumentPath const missing = CanonicalDocumentPath((folder / "maps" / ".." / "Gone.wqzv").string());
    EXPECT_EQ(missing.refusal, EKQPathRefusal::None);
    EXPECT_EQ(missing.path, (folder / "Gone.wqzv").wstring());

    // The byte E9 opens a multi-byte UTF-8 sequence, but a plain dot follows it, so the name does
    // not decode.
    EXPECT_EQ(CanonicalDocumentPath("/tmp/caf\xE9.wqzv").refusal, EKQPathRefusal::NotUtf8);
    EXPECT_TRUE(CanonicalDocumentPath("/tmp/caf\xE9.wqzv").path.empty());
    EXPECT_EQ(CanonicalDocumentPath("").refusal, EKQPathRefusal::Empty);
}
