/*
 * Checks that a theme file's head survives writing and reading, and that damaged heads are refused
 * with a reason. HeaderBytes supplies a real head plus four bytes of body, which the cases cut or
 * alter before ReadBytes parses them; ReadFile is run on a temporary folder. The opened flag is
 * separate from the header, so a missing file differs from a refused one.
 */
#include "CKQThemeFileHeader.h"
#include "TempFolder.h"
#include "ThemeFileWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using theme_test::HeaderBytes;

TEST(CKQThemeFileHeader, WritesTheMarkVersionCountAndNameAndReadsThemBack)
{
    const std::string bytes = HeaderBytes(L"Oc\u00E9an");
    // After the mark come three little-endian 32-bit numbers: 0x03EA is 1002, 0x0B is 11 styles,
    // and 0x0A is the name's length in bytes, five UTF-16 units of two. The length 16 + 10 = 26 is
    // passed because the zeros would end a C string. The literal is split before c and a, which
    // would otherwise extend the hex escape.
    const std::string expected("PSVZ\xEA\x03\x00\x00\x0B\x00\x00\x00\x0A\x00\x00\x00O\x00" "c\x00\xE9\x00" "a\x00n\x00", 26);
    EXPECT_EQ(bytes.substr(0, 26), expected);

    const CKQThemeFileHeader::ReadResult read = CKQThemeFileHeader::ReadBytes(bytes);
    ASSERT_TRUE(read.header) << read.error;
    EXPECT_EQ(read.header->name, L"Oc\u00E9an");
    EXPECT_EQ(read.header->version, 1002);
    EXPECT_EQ(read.header->styleCount, 11u);
    EXPECT_TRUE(read.error.empty());
}

TEST(CKQThemeFileHeader, OlderVersionsAreThemesToo)
{
    const CKQThemeFileHeader::ReadResult read = CKQThemeFileHeader::ReadBytes(HeaderBytes(L"Old", 1001));
    ASSERT_TRUE(read.header);
    EXPECT_EQ(read.header->version, 1001);
}

TEST(CKQThemeFileHeader, AnythingElseIsRefusedWithItsReason)
{
    std::string longName = HeaderBytes(L"Name");
    // Offset 12 is the low byte of the name length, 8 before this change.
    longName[12] = '\x7F';  // a name of 127 bytes in a file of a few
    std::string otherMark = HeaderBytes(L"Name");
    otherMark[0] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The fixed part is 16 bytes: 14 cut into it, while 20 leave 4 of the name's 8 bytes.
    const Case cases[] = {
        {"no bytes", "", "too short"},
        {"a head cut short", HeaderBytes(L"Name").substr(0, 14), "too short"},
        {"another mark", otherMark, "not a theme file"},
        {"a text file", "<?xml version='1.0'?><Root/>", "not a theme file"},
        {"a newer version", HeaderBytes(L"Name", 1003), "newer version (theme format 1003)"},
        {"a name beyond the end", longName, "past the end"},
        {"a name cut short", HeaderBytes(L"Name").substr(0, 20), "past the end"},
        {"no name", HeaderBytes(L""), "no name"},
    };
    for (const Case& c : cases) {
        const CKQThemeFileHeader::ReadResult read = CKQThemeFileHeader::ReadBytes(c.bytes);
        EXPECT_FALSE(read.header) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
        EXPECT_TRUE(read.opened);
    }
}

TEST(CKQThemeFileHeader, FilesAreReadAndAMissingOneIsToldApart)
{
    TempFolder folder;
    folder.Write("Bold.zvsp", HeaderBytes(L"Bold"));
    const auto read = CKQThemeFileHeader::ReadFile(folder.Wide() + L"Bold.zvsp");
    ASSERT_TRUE(read.header);
    EXPECT_EQ(read.header->name, L"Bold");

    const auto missing = CKQThemeFileHeader::ReadFile(folder.Wide() + L"None.zvsp");
    EXPECT_FALSE(missing.header);
    EXPECT_FALSE(missing.opened);
    const auto folderItself = CKQThemeFileHeader::ReadFile(folder.Wide());
    EXPECT_FALSE(folderItself.header);

    // A pipe would block the open until someone writes to it.
    const std::string pipe = (folder.Path() / "Pipe.zvsp").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto piped = CKQThemeFileHeader::ReadFile(folder.Wide() + L"Pipe.zvsp");
    EXPECT_FALSE(piped.header);
    EXPECT_EQ(piped.error, "not a file");
}

}  // namespace
