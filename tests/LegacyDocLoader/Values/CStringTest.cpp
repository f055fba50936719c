/*
 * Pins down how CString behaves at its edges: positions outside the text, null and empty
 * arguments, shared buffers, direct buffer access and number formatting. Substrings, edits,
 * searches and counts run from tables of small functions, while the stateful sequences are written
 * out step by step. Results are compared through TextOf as std::string, so that length and zero
 * bytes count too.
 */
#include "CString.h"

#include <cstring>
#include <functional>
#include <string>

#include "CStringText.h"
#include "NumericLocaleTest.h"

namespace {

class OldModelText : public NumericLocaleTest {};

// The function runs only in the loop and works on its own copy, so no row can disturb another.
struct StringEditCase {
    char const* name;
    std::function<CString()> make;
    // A std::string because the "units" row expects a zero byte inside its four characters. There
    // the 16-bit values 0x4241 and 0x0043 are taken low byte first: A, B, C, zero.
    std::string expected;
};

TEST_P(OldModelText, SubstringsAndEditsOfASixLetterText)
{
    CString const pqrstu("pqrstu");
    // Positions are clamped and counts are kept: Mid(-1, 2) starts at 0 and still takes two
    // characters, and Delete(-2, 2) still removes two. Replace does not look at overlapping
    // matches, so "aaaa" holds "aa" twice, and a null replacement deletes the matches. MakeLower
    // leaves bytes outside ASCII alone. A pointer as small as 0x1234 is a resource number and must
    // not be read as an address.
    StringEditCase const cases[] = {
        {"Mid(2, 10)", [&] { return pqrstu.Mid(2, 10); }, "rstu"},
        {"Mid(9, 1)", [&] { return pqrstu.Mid(9, 1); }, ""},
        {"Mid(-1, 2)", [&] { return pqrstu.Mid(-1, 2); }, "pq"},
        {"Mid(3)", [&] { return pqrstu.Mid(3); }, "stu"},
        {"Left(-3)", [&] { return pqrstu.Left(-3); }, ""},
        {"Left(2)", [&] { return pqrstu.Left(2); }, "pq"},
        {"Right(4)", [&] { return pqrstu.Right(4); }, "rstu"},
        {"Right(9)", [&] { return pqrstu.Right(9); }, "pqrstu"},
        {"+ char", [&] { return pqrstu + 'v'; }, "pqrstuv"},
        {"char +", [&] { return 'o' + pqrstu; }, "opqrstu"},
        {"+ null", [&] { return pqrstu + static_cast<char const*>(nullptr); }, "pqrstu"},
        {"Insert past the end", [&] { CString s = pqrstu; s.Insert(99, "!"); return s; }, "pqrstu!"},
        {"Insert before", [&] { CString s = pqrstu; s.Insert(-4, 'o'); return s; }, "opqrstu"},
        {"Delete(-2, 2)", [&] { CString s = pqrstu; s.Delete(-2, 2); return s; }, "rstu"},
        {"Delete(5, 9)", [&] { CString s = pqrstu; s.Delete(5, 9); return s; }, "pqrst"},
        {"Replace(aa, b)", [] { CString s("aaaa"); s.Replace("aa", "b"); return s; }, "bb"},
        {"Replace(a, null)", [] { CString s("banana"); s.Replace("a", nullptr); return s; }, "bnn"},
        {"Replace(a, o)", [] { CString s("banana"); s.Replace('a', 'o'); return s; }, "bonono"},
        {"MakeLower", [] { CString s("AbC\xC4Z"); s.MakeLower(); return s; }, "abc\xC4z"},
        {"units", [] { unsigned short u[] = {0x4241, 0x0043}; return CString(u, 2); }, std::string("ABC\0", 4)},
        {"repeated", [] { return CString('x', 3); }, "xxx"},
        {"resource number", [] { return CString(reinterpret_cast<char const*>(0x1234)); }, ""},
        {"self append", [] { CString s("ab"); s += s; return s; }, "abab"},
    };
    for (StringEditCase const& c : cases)
        EXPECT_EQ(TextOf(c.make()), c.expected) << c.name;
}

struct StringCountCase {
    char const* name;
    std::function<int()> count;
    int expected;
};

TEST_P(OldModelText, SearchesAndCounts)
{
    CString const pqrstu("pqrstu");
    // FindOneOf returns the earliest position in the text, not the first hit in the set: with
    // "xts" the s at 3 comes before the t at 4. A start at or beyond the end finds nothing. Insert
    // returns the new length, but Delete returns the old one.
    StringCountCase const cases[] = {
        {"Find(rs, 7)", [&] { return pqrstu.Find("rs", 7); }, -1},
        {"Find(rs, 1)", [&] { return pqrstu.Find("rs", 1); }, 2},
        {"Find(rs, 6)", [&] { return pqrstu.Find("rs", 6); }, -1},
        {"Find(t)", [&] { return pqrstu.Find('t'); }, 4},
        {"Find(p, 1)", [&] { return pqrstu.Find('p', 1); }, -1},
        {"ReverseFind(u)", [&] { return pqrstu.ReverseFind('u'); }, 5},
        {"FindOneOf(xts)", [&] { return pqrstu.FindOneOf("xts"); }, 3},
        {"FindOneOf(xyz)", [&] { return pqrstu.FindOneOf("xyz"); }, -1},
        {"Delete returns the old length", [&] { CString s = pqrstu; return s.Delete(-2, 2); }, 6},
        {"Replace count", [] { CString s("aaaa"); return s.Replace("aa", "b"); }, 2},
        {"Replace empty", [] { CString s("aaaa"); return s.Replace("", "b"); }, 0},
        {"Insert length", [&] { CString s = pqrstu; return s.Insert(1, "xy"); }, 8},
        {"CompareNoCase", [&] { return pqrstu.CompareNoCase("PQRSTU"); }, 0},
        {"LoadString", [] { CString s; return s.LoadString(12); }, 0},
    };
    for (StringCountCase const& c : cases)
        EXPECT_EQ(c.count(), c.expected) << c.name;
    EXPECT_TRUE(pqrstu == "pqrstu");
    // The texts first differ at index 3, where s sorts before t; the greater length of the left
    // side plays no part.
    EXPECT_TRUE(pqrstu < CString("pqrt"));
    EXPECT_TRUE(CString("b") > "a");
}

TEST_P(OldModelText, ChangingOneOfTwoSharingTextsLeavesTheOther)
{
    CString const original("shared");
    CString copy = original;
    EXPECT_EQ(static_cast<char const*>(copy), static_cast<char const*>(original)) << "one buffer";
    // The first write must give the copy a buffer of its own, otherwise the original would change
    // with it.
    copy.SetAt(0, 'S');
    copy.MakeLower();
    copy += "!";
    EXPECT_EQ(TextOf(original), "shared");
    EXPECT_EQ(TextOf(copy), "shared!");
    CString other = original;
    // GetBuffer hands out a writable pointer, so it has to separate the shared text before the
    // caller writes.
    char* buffer = other.GetBuffer(10);
    buffer[0] = 'X';
    other.ReleaseBuffer();
    EXPECT_EQ(TextOf(original), "shared");
    EXPECT_EQ(TextOf(other), "Xhared");
}

TEST_P(OldModelText, ReleaseBufferTakesTheWrittenLength)
{
    CString s;
    char* buffer = s.GetBuffer(10);
    ASSERT_NE(buffer, nullptr);
    // Three bytes, to include the terminating zero: ReleaseBuffer(-1) measures the text by it.
    std::memcpy(buffer, "ab", 3);
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s.GetLength(), 2);
    buffer = s.GetBuffer(4);
    // No zero is copied this time, so the length must be passed to ReleaseBuffer.
    std::memcpy(buffer, "wxyz", 4);
    s.ReleaseBuffer(4);
    EXPECT_EQ(TextOf(s), "wxyz");
    s.GetBuffer(4);
    s.ReleaseBuffer(400);  // beyond the buffer: its own strlen
    EXPECT_EQ(TextOf(s), "wxyz");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST_P(OldModelText, PositionsOutsideTheTextAreNotTouched)
{
    CString s("abc");
    // Reading at the length, before the start or far beyond the end gives a zero character.
    EXPECT_EQ(s.GetAt(3), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    EXPECT_EQ(s[100000], '\0');
    s.SetAt(3, 'x');
    s.SetAt(-1, 'x');
    // A huge position must neither be written to nor make the text grow.
    s.SetAt(1 << 30, 'x');
    EXPECT_EQ(TextOf(s), "abc");
    CString empty;
    empty.SetAt(0, 'x');
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_P(OldModelText, NumbersTakeAPointInEveryLocale)
{
    CString s;
    // The 'f' and 'e' conversions have to print a point even where the locale uses a comma.
    s.Format("%f|%0.1e|%d|%s", 2.5, 12345.0, -7, "x");
    EXPECT_EQ(TextOf(s), "2.500000|1.2e+04|-7|x");
    // A thousand characters make sure that Format does not depend on a small fixed buffer.
    std::string const longText(1000, 'y');
    s.Format("%s%.3f", longText.c_str(), 0.5);
    EXPECT_EQ(TextOf(s), longText + "0.500");
}

INSTANTIATE_NUMERIC_LOCALES(OldModelText);

}  // namespace
