/*
 * Checks the list that holds at most one hyperlink and the string it is stored as: the link text,
 * the type and the save mode, separated by \r and ended by \r\n. The tests cover writing, the
 * limit of one link, reading damaged strings, and the slash conversion on saving and loading.
 */
#include "KQSingleHyperLink.h"

#include <gtest/gtest.h>

namespace {

CKQHyperLink const kUrl(L"abc", eKQHyperLinkURL, eKQHyperLinkSaveNone);

TEST(SingleHyperLink, TheLinkStringOfOneLink)
{
    CKQSingleHyperLink list;
    EXPECT_EQ(list.MakeString(), L"");
    list.Add(CKQHyperLink(L"", eKQHyperLinkURL, eKQHyperLinkSaveNone));
    EXPECT_EQ(list.MakeString(), L"") << "a link without text is never written";
    list.SetByIdx(0, kUrl);
    EXPECT_EQ(list.MakeString(), L"abc\r1\r0\r\n");
    // Line breaks in the text would clash with the separators, so \r\n and a lone \r each become
    // one space. A lone \n separates nothing and stays.
    list.SetByIdx(0, CKQHyperLink(L"a\r\nb\rc\nd", eKQHyperLinkURL, eKQHyperLinkSaveNone));
    EXPECT_EQ(list.MakeString(), L"a b c\nd\r1\r0\r\n");
    ASSERT_TRUE(list.LoadString(list.MakeString()));
    EXPECT_EQ(list.GetByIdx(0)->GetLink(), L"a b c\nd");
}

TEST(SingleHyperLink, OneLinkAtMost)
{
    CKQSingleHyperLink list;
    list.Add(kUrl);
    // With one link held, a second Add and any change at index 1 are ignored without disturbing
    // the first link.
    list.Add(CKQHyperLink(7, eKQHyperLinkTopic, eKQHyperLinkSaveNone));
    list.SetByIdx(1, CKQHyperLink(7, eKQHyperLinkTopic, eKQHyperLinkSaveNone));
    list.Delete(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetByIdx(0)->GetLink(), L"abc");
    EXPECT_EQ(list.GetByIdx(1), nullptr);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
    // Leading blanks are skipped and reading stops at the first character that is not a digit;
    // text without a number gives 0.
    EXPECT_EQ(CKQHyperLink(L"  -42x", eKQHyperLinkTopic, eKQHyperLinkSaveNone).GetLinkToInt(), -42);
    EXPECT_EQ(CKQHyperLink(L"x", eKQHyperLinkTopic, eKQHyperLinkSaveNone).GetLinkToInt(), 0);
}

TEST(SingleHyperLink, ReadingALinkString)
{
    struct Case {
        wchar_t const* text;
        bool parses;
        wchar_t const* link;
        EKQHyperLinkType type;
        EKQHyperLinkSaveMode mode;
    };
    // An unknown, negative or overflowing number still parses and reads as None for that field
    // alone. Further records and extra fields are ignored. A missing mode or a missing final \r\n
    // makes the whole read fail.
    for (Case const& c : {
             Case{L"x\r3\r2\r\n", true, L"x", eKQHyperLinkFile, eKQHyperLinkSaveAbsolute},
             Case{L"x\r9\r3\r\n", true, L"x", eKQHyperLinkNone, eKQHyperLinkSaveNone},
             Case{L"x\r-1\r1\r\n", true, L"x", eKQHyperLinkNone, eKQHyperLinkSaveRelative},
             Case{L"x\r1\r0\r\ny\r3\r0\r\n", true, L"x", eKQHyperLinkURL, eKQHyperLinkSaveNone},
             Case{L"x\r1\r0\r7\r\n", true, L"x", eKQHyperLinkURL, eKQHyperLinkSaveNone},
             Case{L"x\r1\r0", false, L"abc", eKQHyperLinkURL, eKQHyperLinkSaveNone},
             Case{L"x\r1\r\n", false, L"abc", eKQHyperLinkURL, eKQHyperLinkSaveNone},
             Case{L"x\r99999999999999999999\r0\r\n", true, L"x", eKQHyperLinkNone, eKQHyperLinkSaveNone},
         }) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CKQSingleHyperLink list;
        // The list starts with a link, so a failed read can be seen to leave it in place: those
        // cases expect abc.
        list.Add(kUrl);
        EXPECT_EQ(list.LoadString(c.text), c.parses);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.GetByIdx(0)->GetLink(), c.link);
        EXPECT_EQ(list.GetByIdx(0)->GetType(), c.type);
        EXPECT_EQ(list.GetByIdx(0)->GetSaveMode(), c.mode);
    }
}

// Only a Windows path turns its backslashes into slashes: a path of ours
// may hold a backslash inside a name.
TEST(SingleHyperLink, SlashesOnlyForWindowsPaths)
{
    struct Case {
        CKQHyperLink link;
        wchar_t const* saved;
    };
    // A drive letter or a leading double backslash marks a Windows path. The other two links keep
    // their backslashes.
    for (Case const& c : {
             Case{{L"C:\\Docs\\a.txt", eKQHyperLinkFile, eKQHyperLinkSaveAbsolute}, L"C:/Docs/a.txt\r3\r2\r\n"},
             Case{{L"\\\\server\\share", eKQHyperLinkFolder, eKQHyperLinkSaveRelative}, L"//server/share\r4\r1\r\n"},
             Case{{L"/home/a\\b.txt", eKQHyperLinkFile, eKQHyperLinkSaveAbsolute}, L"/home/a\\b.txt\r3\r2\r\n"},
             Case{{L"http://x\\y", eKQHyperLinkURL, eKQHyperLinkSaveNone}, L"http://x\\y\r1\r0\r\n"},
         }) {
        CKQSingleHyperLink list;
        list.Add(c.link);
        EXPECT_EQ(list.MakeForSave(), c.saved);
        EXPECT_EQ(list.GetByIdx(0)->GetLink(), c.link.GetLink()) << "the held link stays";
        CKQSingleHyperLink read;
        // Loading must reach the same text as saving, whichever side meets the backslashes.
        read.LoadFromSave(CKQSingleHyperLink::MakeLinkString(c.link));
        EXPECT_EQ(read.MakeString(), c.saved);
    }
}

}  // namespace
