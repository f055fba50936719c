/*
 * Checks the wildcard matcher strmatch against a table of names and patterns, then against a
 * pattern built to make plain backtracking very slow.
 */
#include "QKWildcard.h"

#include <gtest/gtest.h>

#include <string>

using QKStr::strmatch;

TEST(QKWildcard, MatchesWholeNamesRegardlessOfCase)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* pattern;
        bool match;
    };
    // A star may match nothing, as in a* on a, while a question mark needs exactly one character,
    // so a?c rejects ac.
    const Case cases[] = {
        {L"Notes.TXT", L"*.txt", true}, {L".txt", L"*.txt", true},     {L"Notes.txt.bak", L"*.txt", false},
        {L"ABC", L"a?c", true},         {L"ac", L"a?c", false},         {L"", L"*", true},
        {L"a", L"a*", true},            {L"", L"", true},               {L"a", L"", false},
        {L"", L"?", false},             {L"abcbc", L"a*bc", true},      {L"abcbd", L"a*bc", false},
        {L"x.y.z", L"*.*", true},       {L"theme", L"*.*", false},      {L"\u00E9T\u00C9", L"\u00C9t\u00E9", true},
        {L"a**b", L"a**b", true},       {L"ab", L"a**b", true},
    };
    for (const Case& c : cases) EXPECT_EQ(strmatch(c.name, c.pattern), c.match) << c.pattern;
    EXPECT_FALSE(strmatch(nullptr, L"*"));
}

TEST(QKWildcard, ManyStarsStayFast)
{
    // The name holds no b, so the match must fail; retrying every earlier star would multiply the
    // 4000 positions at each one.
    const std::wstring name(4000, L'a');
    const std::wstring pattern = L"*a*a*a*a*a*a*a*a*a*a*a*a*b";
    EXPECT_FALSE(strmatch(name.c_str(), pattern.c_str()));
}
