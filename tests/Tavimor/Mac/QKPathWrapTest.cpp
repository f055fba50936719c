/*
 * Runs the wrappers that take wide paths and call the C file functions with UTF-8 names. Files are
 * made in a scratch folder under accented and emoji names, then looked up by their UTF-8 bytes to
 * prove which name reached the disk. Null paths must answer each function's usual failure value.
 */
#include "QKPathWrap.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../Utilities/Files/StreamTestSupport.h"

namespace {

TEST(QKPathWrapTest, OpensRenamesAndRemovesByUtf8Names)
{
    ScratchFolder folder;
    const std::wstring name = folder.Root().wstring() + L"/gr\u00FC\u00DFe \xD83D\xDE00.txt";
    std::FILE* file = QK_FOPEN_WRAP(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(std::filesystem::exists(folder.Root() / "gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80.txt"));

    const std::wstring moved = folder.Root().wstring() + L"/moved";
    EXPECT_EQ(QK_RENAME_WRAP(name.c_str(), moved.c_str()), 0);
    // The first rename took the old name away, so the same call now has to fail.
    EXPECT_NE(QK_RENAME_WRAP(name.c_str(), moved.c_str()), 0);
    EXPECT_EQ(QK_ONE_PARAM_PATH_FUNC(&std::remove, moved.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "moved"));
}

TEST(QKPathWrapTest, PathsWithoutAFormFail)
{
    EXPECT_EQ(QK_FOPEN_WRAP(nullptr, "rb"), nullptr);
    EXPECT_EQ(QK_FOPEN_WRAP(L"", "rb"), nullptr);
    EXPECT_NE(QK_RENAME_WRAP(nullptr, L"/x"), 0);
    EXPECT_NE(QK_ONE_PARAM_PATH_FUNC(&std::remove, nullptr), 0);
}

TEST(QKPathWrapTest, FileSystemRepresentationRoundTrip)
{
    const wchar_t* path = L"/tmp/caf\u00E9";
    // Nine characters and a terminator, with four bytes for each, the most UTF-8 needs for one
    // character.
    char bytes[(9 + 1) * 4];
    ASSERT_EQ(fileSystemRepresentationWithPath(path, bytes, sizeof bytes), bytes);
    EXPECT_STREQ(bytes, "/tmp/caf\xC3\xA9");
    char small[4];
    // The path takes ten bytes and a terminator; a buffer that is too small gives null, not a
    // shortened path.
    EXPECT_EQ(fileSystemRepresentationWithPath(path, small, sizeof small), nullptr);
    EXPECT_EQ(fileSystemRepresentationWithPath(nullptr, bytes, sizeof bytes), nullptr);

    wchar_t wide[16];
    // The length may include the terminating NUL.
    EXPECT_EQ(stringWithFileSystemRepresentation(bytes, std::strlen(bytes) + 1, wide, 16), wide);
    EXPECT_EQ(std::wstring(wide), path);
    // \xFF cannot occur in UTF-8, and the failed conversion leaves an empty string instead of the
    // old text.
    stringWithFileSystemRepresentation("bad\xFF", 4, wide, 16);
    EXPECT_EQ(std::wstring(wide), L"");
}

}  // namespace

namespace {

TEST(QKPathWrapTest, AccessAndStatReachTheFileByItsUtf8Name)
{
    ScratchFolder folder;
    const std::wstring name = folder.Root().wstring() + L"/\u00E9t\u00E9.wqzv";
    std::FILE* file = QK_FOPEN_WRAP(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Four bytes, the size that the stat call below must report.
    std::fputs("WQZV", file);
    std::fclose(file);

    EXPECT_EQ(QK_ACCESS_WRAP(name.c_str(), R_OK | W_OK), 0);
    struct stat info {};
    ASSERT_EQ(QK_STAT_WRAP(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 4);
    EXPECT_TRUE(S_ISREG(info.st_mode));

    const std::wstring missing = folder.Root().wstring() + L"/missing";
    EXPECT_EQ(QK_ACCESS_WRAP(missing.c_str(), F_OK), -1);
    EXPECT_EQ(QK_STAT_WRAP(missing.c_str(), &info), -1);
    EXPECT_EQ(QK_ACCESS_WRAP(nullptr, F_OK), -1);
    EXPECT_EQ(QK_STAT_WRAP(nullptr, &info), -1);
    // Null for the result structure fails too, even though the file exists.
    EXPECT_EQ(QK_STAT_WRAP(name.c_str(), nullptr), -1);
}

}  // namespace
