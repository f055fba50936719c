/*
 * Pins down how cdstring behaves, from its shared storage to searching, editing and formatting.
 * Copies share one counted buffer until one of them is written or locked, and the tests see this
 * by comparing character pointers and by reading the header that lies in front of the characters.
 * Many editing tests therefore keep a second copy and check at the end that it did not change.
 */
#include "cdstring.h"

#include <gtest/gtest.h>

namespace {

// The header sits directly before the first character, so stepping back one cdstringData from the
// text pointer reaches it.
const cdstringData* Header(const cdstring& s) { return reinterpret_cast<const cdstringData*>(static_cast<const wchar_t*>(s)) - 1; }

}  // namespace

TEST(cdstring, EmptyStringsShareTheStaticBuffer)
{
    cdstring a, b(L""), c(static_cast<const wchar_t*>(nullptr)), d("");
    for (const cdstring* s : {&a, &b, &c, &d}) EXPECT_EQ(static_cast<const wchar_t*>(*s), AfxGetEmptyString());
    // Four strings use the static buffer here and its count is still -1: it is not reference
    // counted.
    EXPECT_EQ(Header(a)->nRefs, -1);
    EXPECT_EQ(Header(a)->nAllocLength, 0);
}

TEST(cdstring, CopiesShareUntilWritten)
{
    cdstring first(L"shared");
    cdstring second(first);
    EXPECT_EQ(static_cast<const wchar_t*>(first), static_cast<const wchar_t*>(second));
    EXPECT_EQ(Header(first)->nRefs, 2);

    // Writing gives second a buffer of its own, so the count of the old one falls from 2 to 1.
    second.SetAt(0, L'S');
    EXPECT_EQ(first, L"shared");
    EXPECT_EQ(second, L"Shared");
    EXPECT_EQ(Header(first)->nRefs, 1);

    second.Empty();
    EXPECT_EQ(static_cast<const wchar_t*>(second), AfxGetEmptyString());
}

TEST(cdstring, LockedBuffersAreNeverShared)
{
    cdstring locked(L"mine");
    wchar_t* buffer = locked.LockBuffer();
    cdstring copy(locked);
    EXPECT_NE(static_cast<const wchar_t*>(copy), buffer);
    cdstring assigned;
    assigned = locked;
    EXPECT_NE(static_cast<const wchar_t*>(assigned), buffer);
    locked = copy;  // a locked target keeps its own buffer
    EXPECT_EQ(static_cast<const wchar_t*>(locked), buffer);
    // Once unlocked, the same buffer can be shared again, as the next copy shows.
    locked.UnlockBuffer();
    cdstring shared(locked);
    EXPECT_EQ(static_cast<const wchar_t*>(shared), buffer);
}

TEST(cdstring, ConstructionFromNarrowAndRepeatedCharacters)
{
    EXPECT_EQ(cdstring("caf\xC3\xA9"), L"caf\u00E9");
    // The byte FF cannot occur in UTF-8 and becomes the replacement character instead of ending
    // the conversion.
    EXPECT_EQ(cdstring("ab\xFF"), L"ab\uFFFD");
    EXPECT_EQ(cdstring("abcdef", 3), L"abc");
    EXPECT_EQ(cdstring(L'x', 3), L"xxx");
    EXPECT_EQ(cdstring(L'x', 0), L"");
}

TEST(cdstring, Concatenation)
{
    cdstring s(L"ab");
    s += L"cd";
    s += L'e';
    // The source is the string's own buffer, which may have to grow during the append; 5
    // characters become 10.
    s += s;
    EXPECT_EQ(s, L"abcdeabcde");
    EXPECT_EQ(L'<' + cdstring(L"x") + L">" + cdstring(L"y") + L'!', cdstring(L"<x>y!"));

    cdstring grown;
    grown.Concat(3, L"abc");
    EXPECT_EQ(grown, L"abc");
    // Three characters put into an empty string leave room for 6, so the two added next fit
    // without a new buffer.
    EXPECT_EQ(Header(grown)->nAllocLength, 6);
    const wchar_t* before = grown;
    grown.Concat(2, L"de");
    EXPECT_EQ(static_cast<const wchar_t*>(grown), before) << "appended in place";
    EXPECT_EQ(grown, L"abcde");
}

TEST(cdstring, ExtractionClipsPositions)
{
    const cdstring s(L"Hello World");
    EXPECT_EQ(s.Mid(6), L"World");
    // The negative start is moved to 0 but the count stays 5, so the result is Hello and not its
    // first two letters.
    EXPECT_EQ(s.Mid(-3, 5), L"Hello");
    EXPECT_EQ(s.Mid(6, 100), L"World");
    EXPECT_EQ(s.Mid(20), L"");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Right(5), L"World");
    EXPECT_EQ(s.Right(50), s);
    EXPECT_EQ(s.SpanIncluding(L"HeloW"), L"Hello");
    EXPECT_EQ(s.SpanExcluding(L" "), L"Hello");
}

TEST(cdstring, Searching)
{
    const cdstring s(L"abcabc");
    EXPECT_EQ(s.Find(L'c'), 2);
    EXPECT_EQ(s.Find(L'c', 3), 5);
    // The length is 6. A start at 6 finds no character but does find the empty string there; a
    // start at 7 finds nothing.
    EXPECT_EQ(s.Find(L'a', 6), -1);
    EXPECT_EQ(s.Find(L"bc", 2), 4);
    EXPECT_EQ(s.Find(L"", 6), 6);
    EXPECT_EQ(s.Find(L"a", 7), -1);
    EXPECT_EQ(s.ReverseFind(L'a'), 3);
    EXPECT_EQ(s.FindOneOf(L"xc"), 2);
    EXPECT_EQ(s.FindOneOf(L"xyz"), -1);
}

TEST(cdstring, ChangesInPlaceCopyASharedBufferFirst)
{
    cdstring original(L"  a-b-a  ");
    cdstring s(original);
    s.TrimLeft();
    s.TrimRight();
    EXPECT_EQ(s, L"a-b-a");
    EXPECT_EQ(s.Remove(L'-'), 2);
    EXPECT_EQ(s, L"aba");
    EXPECT_EQ(s.Replace(L'a', L'x'), 2);
    EXPECT_EQ(s, L"xbx");
    EXPECT_EQ(original, L"  a-b-a  ");

    cdstring t(L"xxabxx");
    t.TrimLeft(L'x');
    // The argument is a set of characters, not a suffix: x, x and b are each taken off the end of
    // abxx.
    t.TrimRight(L"bx");
    EXPECT_EQ(t, L"a");

    cdstring r(L"aaaa");
    EXPECT_EQ(r.Replace(L"aa", L"b"), 2) << "non-overlapping, left to right";
    EXPECT_EQ(r, L"bb");
    cdstring once(L"one two two");
    // With two cdstring arguments only the first occurrence is replaced and its index returned, or
    // -1 if there is none; the pointer form above replaces all and returns a count.
    EXPECT_EQ(once.Replace(cdstring(L"two"), cdstring(L"2")), 4);
    EXPECT_EQ(once, L"one 2 two");
    EXPECT_EQ(once.Replace(cdstring(L"zzz"), cdstring(L"2")), -1);

    cdstring ins(L"ac");
    EXPECT_EQ(ins.Insert(1, L'b'), 3);
    // The index 99 is cut back to the end of the text, and the result is the new length.
    EXPECT_EQ(ins.Insert(99, L"de"), 5);
    EXPECT_EQ(ins, L"abcde");
    EXPECT_EQ(ins.Delete(1, 2), 5);
    EXPECT_EQ(ins, L"ade");
    ins.MakeUpper();
    ins.MakeReverse();
    EXPECT_EQ(ins, L"EDA");
}

TEST(cdstring, LineEnds)
{
    cdstring s(L"a\r\nb\nc\rd");
    cdstring copy(s);
    s.SN2SR();
    EXPECT_EQ(s, L"a\rb\rc\rd");
    s.SR2SN();
    EXPECT_EQ(s, L"a\nb\nc\nd");
    EXPECT_EQ(copy, L"a\r\nb\nc\rd");
}

TEST(cdstring, DirectBufferAccess)
{
    cdstring s(L"abc");
    cdstring shared(s);
    wchar_t* buffer = s.GetBuffer(10);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_GE(Header(s)->nAllocLength, 10);
    // The text grows past its old length inside the room asked for; ReleaseBuffer without an
    // argument then finds the new length at the terminator.
    buffer[3] = L'd';
    buffer[4] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"abcd");
    EXPECT_EQ(shared, L"abc");
    s.FreeExtra();
    EXPECT_EQ(Header(s)->nAllocLength, 4);
    wchar_t* set = s.GetBufferSetLength(2);
    EXPECT_EQ(set[2], 0);
    EXPECT_EQ(s, L"ab");
    s.ReleaseBuffer(1);
    EXPECT_EQ(s, L"a");
}

TEST(cdstring, Formatting)
{
    cdstring s;
    s.Format(L"%s=%d %.2f", L"n", 42, 1.5);
    EXPECT_EQ(s, L"n=42 1.50");
    std::wstring big(1000, L'z');
    s.Format(L"<%s>", big.c_str());
    EXPECT_EQ(s.GetLength(), 1002);
    // A number as first argument selects the overload taking a string ID, which leaves the string
    // empty here.
    s.Format(7, 1, 2);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.LoadString(3));
    EXPECT_TRUE(s.LoadString(L"Untitled"));
    EXPECT_EQ(s, L"Untitled");
}
