/*
 * Checks percent-encoding of wide text and the cleaning of titles for use as file names. Encoding
 * goes through UTF-8, so one character can become several escapes. Titles have runs of unsuitable
 * characters reduced to one space and are then held to 64 characters.
 */
#include "QKURLEncoding.h"

#include <gtest/gtest.h>

using namespace QKStr;

TEST(QKURLEncoding, EncodesUnsafeCharactersAsUtf8)
{
    EXPECT_EQ(EncodeStr2UTF8URL(L"a b&c"), L"a%20b%26c");
    EXPECT_EQ(EncodeStr2UTF8URL(L"\u00E9"), L"%C3%A9");
    EXPECT_EQ(EncodeStr2UTF8URL(L"azAZ09-._'()*"), L"azAZ09-._'()*");
    // Everything after z is escaped, including the tilde, which many other encoders leave alone.
    EXPECT_EQ(EncodeStr2UTF8URL(L"{|}~\x7F"), L"%7B%7C%7D%7E%7F");
    EXPECT_EQ(EncodeStr2UTF8URL(L"\"<>%\\^[]`+$,@:;/!#?=&"),
              L"%22%3C%3E%25%5C%5E%5B%5D%60%2B%24%2C%40%3A%3B%2F%21%23%3F%3D%26");
    // A character outside the Basic Multilingual Plane travels as one pair.
    EXPECT_EQ(EncodeStr2UTF8URL(L"x\xD83D\xDE00y"), L"x%F0%9F%98%80y");
    // A surrogate without its partner has no UTF-8 form and is replaced by U+FFFD, whose bytes are
    // EF BF BD.
    EXPECT_EQ(EncodeStr2UTF8URL(L"\xD800"), L"%EF%BF%BD") << "a lone surrogate";
}

TEST(QKURLEncoding, UnsafeAndUnformattedSets)
{
    EXPECT_EQ(csUnsafeString.size(), 21u);
    EXPECT_EQ(csUnformattedString.size(), 12u);
    EXPECT_TRUE(isUnsafe(L' '));
    // Control characters count as unsafe, like the space.
    EXPECT_TRUE(isUnsafe(L'\x1F'));
    EXPECT_FALSE(isUnsafe(L'z'));
    EXPECT_TRUE(IsUnformatted(L'\t'));
    EXPECT_FALSE(IsUnformatted(L'%'));
}

TEST(QKURLEncoding, FileTitleTurnsRunsIntoOneSpace)
{
    // A space next to a replaced character joins the run, so "a/ b" gets one space, and a run at
    // the end leaves none.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"a/b", L"a b"},   {L"a/ b", L"a b"},   {L"a//b", L"a b"}, {L"a/", L"a"},
        {L"a:*?b", L"a b"}, {L"Plan\r\n2024", L"Plan 2024"},     {L"Title", L"Title"},
    };
    for (const auto& [title, expected] : cases) EXPECT_EQ(FormatFileTitle(title), expected) << title.size();
}

TEST(QKURLEncoding, LongFileTitlesAreCutAtABreak)
{
    const std::wstring exact(64, L'x');
    EXPECT_EQ(FormatFileTitle(exact), exact);

    std::wstring words;
    while (words.size() < 100) words += L"word ";
    std::wstring cut = FormatFileTitle(words);
    EXPECT_LE(cut.size(), 64u);
    // Each "word " takes five characters, so index 64 is the space after the thirteenth word and
    // the cut falls just before it.
    EXPECT_EQ(cut, words.substr(0, 64)) << "ends before the space after the last whole word";

    // Without a break to cut at, the title is cut at the limit itself.
    EXPECT_EQ(FormatFileTitle(std::wstring(80, L'y')), std::wstring(64, L'y'));

    // The pair sits at indexes 63 and 64, so a cut at 64 would keep only its first half; the title
    // ends at 63 instead.
    std::wstring pairs = std::wstring(63, L'z') + L"\xD83D\xDE00" + L"tail";
    EXPECT_EQ(FormatFileTitle(pairs), std::wstring(63, L'z')) << "a surrogate pair is not split";
}
