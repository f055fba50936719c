/*
 * Runs the file search on a real temporary folder that is built before each test and removed after
 * it. A search starts with FindFirst and goes on with FindNext until an empty name marks the end,
 * while the other getters describe the current entry. Null is a separate answer from the empty
 * name: FindFirst gives it for a null or empty pattern.
 */
#include "CQKFindFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

class CQKFindFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be a writable array, because mkdtemp replaces the X characters in place.
        char folder[] = "/tmp/qkfindXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_Folder = folder;
        for (const char* name : {"one.txt", "Two.TXT", "three.txt.bak", "caf\xC3\xA9.txt", "bad\xFF.txt"})
            std::ofstream(m_Folder / name) << "x";
        // A folder whose name matches *.txt, so that only the IsDirectory check keeps it out of
        // the file list.
        fs::create_directory(m_Folder / "sub.txt");
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    std::wstring Pattern(const wchar_t* name) const { return m_Folder.wstring() + L"/" + name; }

    // The callers' loop: files only.
    std::set<std::wstring> Files(IQKFindFile& find, const std::wstring& pattern)
    {
        // A set makes the comparison independent of the order in which the system lists entries.
        std::set<std::wstring> files;
        // Reads the first character without a null check, so the pattern must be neither null nor
        // empty.
        for (const wchar_t* name = find.FindFirst(pattern.c_str()); *name != 0; name = find.FindNext()) {
            if (!find.IsDots() && !find.IsDirectory()) files.insert(find.GetFilePath());
        }
        return files;
    }

    fs::path m_Folder;
};

TEST_F(CQKFindFileTest, ListsMatchingFilesWithTheirPaths)
{
    auto find = IQKFindFile::Create();
    const std::wstring dir = m_Folder.wstring() + L"/";
    // Matching ignores case, which lets Two.TXT in, and covers the whole name, which keeps
    // three.txt.bak out. The name with the byte 0xFF, which is not valid UTF-8, is not listed
    // either.
    EXPECT_EQ(Files(*find, Pattern(L"*.txt")),
              (std::set<std::wstring>{dir + L"one.txt", dir + L"Two.TXT", dir + L"caf\u00E9.txt"}));
    EXPECT_EQ(*find->FindNext(), 0) << "the end stays the end";
    EXPECT_EQ(*find->FindNext(), 0);
}

TEST_F(CQKFindFileTest, DotsAndFoldersAreReportedAsSuch)
{
    CQKFindFile find;
    std::set<std::wstring> dots, folders;
    for (const wchar_t* name = find.FindFirst(Pattern(L"*")); *name != 0; name = find.FindNext()) {
        // Asked before IsDirectory because "." and ".." are folders too and would otherwise be
        // able to land in the second set.
        if (find.IsDots()) dots.insert(name);
        else if (find.IsDirectory()) folders.insert(name);
    }
    EXPECT_EQ(dots, (std::set<std::wstring>{L".", L".."}));
    EXPECT_EQ(folders, std::set<std::wstring>{L"sub.txt"});
    // The folder path, with its closing slash, remains available after the loop has reached the
    // end.
    EXPECT_EQ(std::wstring(find.GetDirPath()), m_Folder.wstring() + L"/");
}

TEST_F(CQKFindFileTest, MissingFolderAndClosedSearch)
{
    CQKFindFile find;
    EXPECT_EQ(find.FindFirst(static_cast<const wchar_t*>(nullptr)), nullptr);
    EXPECT_EQ(find.FindFirst(L""), nullptr);
    const wchar_t* none = find.FindFirst(L"/no/such/folder/*.txt");
    ASSERT_NE(none, nullptr);
    // A folder that can't be found looks like a search without matches, but leaves no current
    // entry, so the getters below give null or false.
    EXPECT_EQ(*none, 0);
    EXPECT_EQ(*find.FindNext(), 0);
    EXPECT_EQ(find.GetFileName(), nullptr);
    EXPECT_EQ(find.GetFilePath(), nullptr);
    EXPECT_EQ(find.GetDirPath(), nullptr);
    EXPECT_FALSE(find.IsDirectory());
    EXPECT_FALSE(find.IsDots());
    // The same object can start a new search after a failed one.
    EXPECT_EQ(*find.FindFirst(Pattern(L"*.none")), 0);
}

TEST_F(CQKFindFileTest, PatternWithoutFolderSearchesTheWorkingDirectory)
{
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process, so it is saved first and put back at the
    // end, before TearDown deletes the folder.
    fs::current_path(m_Folder);
    CQKFindFile find;
    const std::wstring name = find.FindFirst(L"one.*");
    EXPECT_EQ(name, L"one.txt");
    // The path is absolute although the pattern named no folder.
    EXPECT_EQ(std::wstring(find.GetFilePath()), m_Folder.wstring() + L"/one.txt");
    find.FindClose();
    fs::current_path(m_Folder.parent_path());
    // A relative folder in the pattern is resolved against the working directory, which is now the
    // parent.
    EXPECT_EQ(std::wstring(find.FindFirst((m_Folder.filename().wstring() + L"/T*").c_str())), L"Two.TXT");
    fs::current_path(before);
}
